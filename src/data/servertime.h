#pragma once

#include "data/catalogue.h"

#include <QDateTime>

namespace kelvor {

class Dataset;
class Tdm_1;

// The datasets that read the server's clock, and their entries.
Catalogue serverTimeCatalogue();

// The database server's current time: no stamp comes from the workstation.
struct ServerTime {
    explicit ServerTime(const Tdm_1& dm);
    // Read through brw_ServerDateTime (brw_ST for the doctor's orders).
    QDateTime serverDateTime() const;
    QDateTime serverTime() const;

    Dataset& brw_ServerDateTime;
    Dataset& brw_ST;
};

} // namespace kelvor
