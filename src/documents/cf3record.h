#pragma once

#include "documents/companiondocument.h"

namespace kelvor {

// The CF3 maternity care record (HIS_PHICCF3, qry_CF3). Its side-panel
// button always copies: the LMP (when the summary has one) and the six
// numbers of the obstetric history, empty ones included. The temperature of
// each prenatal visit is held in the hospital's table's width; the page
// limits the input to it.
class Cf3Record : public CompanionDocument {
public:
    Cf3Record(Tdm_1& dm, const Session& session);

    // A row started for a stay whose summary the opening created: the
    // orientation to the benefits reads "N" until answered.
    void markNewStay();

protected:
    void copyFromSummary() override;
};

} // namespace kelvor
