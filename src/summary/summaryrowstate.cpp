/*
 * Presents qry_RFA's current row through the SummaryState interface: CF4POSTED for the posted
 * state, and one "Y"/"N" column for each no-medicine category.
 */
#include "summary/summaryrowstate.h"

#include "base/posted.h"
#include "data/dataset.h"
#include "summary/summaryrecord.h"

namespace kelvor {

namespace {

// Each category has its own column of the summary's row.
QString columnOf(NoMedicineCategory category) {
    switch (category) {
    case NoMedicineCategory::Outpatient:
        return QStringLiteral("OPD");
    case NoMedicineCategory::Newborn:
        return QStringLiteral("NB");
    case NoMedicineCategory::WellBaby:
        return QStringLiteral("WB");
    }
    // Reached only for a value outside the three cases, which gives an empty column name.
    return {};
}

} // namespace

SummaryRowState::SummaryRowState(Dataset& summary)
    : m_summary(summary) {}

// A closed or empty dataset reads as not posted, and no value is read from a missing row.
bool SummaryRowState::posted() const {
    return m_summary.isOpen() && !m_summary.isEmpty() &&
           isPostedMark(m_summary.value(QStringLiteral("CF4POSTED")));
}

bool SummaryRowState::noMedicineCategory(NoMedicineCategory category) const {
    return isChecked(m_summary.value(columnOf(category)));
}

void SummaryRowState::setNoMedicineCategory(NoMedicineCategory category, bool ticked) {
    // edit() comes first so the row takes the value. Unticking writes "N" rather than null, and
    // isChecked reads both as unticked.
    m_summary.edit();
    m_summary.setValue(columnOf(category), ticked ? QStringLiteral("Y") : QStringLiteral("N"));
}

} // namespace kelvor
