#pragma once

#include "data/catalogue.h"

namespace kelvor {

class Dataset;
class Tdm_1;
struct ServerTime;

// The companion documents' datasets and their entries of the catalogue.
Catalogue documentCatalogue();

// The companion documents (CF3, PCR, OB history, Discharge Summary, Medical
// Abstract), the tables their printouts fill, and the hospital as the
// printouts' letterhead and the CF4 name it (brw_CompanyInfo, brw_HCI), and
// the referral printouts' own (brw_refLetter, tb_refForm).
struct DocumentData {
    // `serverTime` dates a Medical Abstract not yet stored.
    DocumentData(const Tdm_1& dm, const ServerTime& serverTime);

    Dataset& brw_CompanyInfo;
    Dataset& brw_HCI;
    Dataset& qry_CF3;
    Dataset& qry_PCR;
    Dataset& qry_OB;
    Dataset& qry_DisSum;
    Dataset& qry_MedAbs;
    Dataset& tb_CF3;
    Dataset& tb_MedAbs;
    Dataset& tb_gender;
    Dataset& brw_refLetter;
    Dataset& tb_refForm;
};

} // namespace kelvor
