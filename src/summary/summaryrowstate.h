#pragma once

#include "medication/summarystate.h"

namespace kelvor {

class Dataset;

// The open summary's row (qry_RFA of the data module) as the medication
// pages see it: posted as isPostedMark() decides for CF4POSTED, and the
// no-medicine categories in OPD, NB and WB.
class SummaryRowState : public SummaryState {
public:
    // `summary` is qry_RFA.
    explicit SummaryRowState(Dataset& summary);

    bool posted() const override;
    bool noMedicineCategory(NoMedicineCategory category) const override;
    void setNoMedicineCategory(NoMedicineCategory category, bool ticked) override;

private:
    Dataset& m_summary;
};

} // namespace kelvor
