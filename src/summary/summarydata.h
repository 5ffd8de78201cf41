#pragma once

#include "data/catalogue.h"

namespace kelvor {

class Dataset;
class Tdm_1;

// The clinical summary's datasets and their entries of the catalogue.
Catalogue summaryCatalogue();

// The clinical summary and its stay: the summary (qry_RFA, read-only
// brw_RFA, the holder columns qry_RecordHolder), the stay's record
// (qry_HospRec), its rooms and its printed header (brw_Patient), and the
// summary's print copy (tb_RFA).
struct SummaryData {
    explicit SummaryData(const Tdm_1& dm);

    Dataset& brw_Patient;
    Dataset& qry_HospRec;
    Dataset& qry_RoomRec;
    Dataset& qry_RFA;
    Dataset& brw_RFA;
    Dataset& qry_RecordHolder;
    Dataset& tb_RFA;
};

} // namespace kelvor
