/*
 * Searches ICD codes for the browser and reports the grid's current row as the choice. search()
 * filters uncancelled rows on the upper-cased code or description, wrapping the filter in % on
 * both sides so it may match anywhere. The chosen* accessors read codes() only while hasChoice()
 * holds.
 */
#include "medication/fbrwicd.h"

#include "base/literal.h"
#include "medication/medicationdata.h"
#include "users/searchfilter.h"

namespace kelvor {

Tf_brwICD::Tf_brwICD(DiagnosisData& diagnosisData)
    : m_diagnosisData(diagnosisData) {}

Dataset& Tf_brwICD::codes() const {
    return m_diagnosisData.brw_icdcode;
}

void Tf_brwICD::search() {
    QString where;
    switch (m_mode) {
    case Mode::None:
        return;
    case Mode::Code:
        where = s("WHERE UPPER(Code) Like ? AND CANCELLED ='N'");
        break;
    case Mode::Description:
        where = s("WHERE UPPER(Description) Like ? AND CANCELLED ='N'");
        break;
    }
    // A filter the column cannot hold matches nothing instead of failing.
    openSearch(codes(), where, {QString(s("%") + m_filter + s("%"))});
    emit changed();
}

void Tf_brwICD::formShow() {
    // On the first showing the mode is still None, so this returns without searching; later
    // showings search with the mode and filter the previous showing left behind.
    search();
    m_mode = Mode::Code;
    m_filter.clear();
    emit changed();
}

bool Tf_brwICD::hasChoice() const {
    const Dataset& list = codes();
    return list.isOpen() && !list.isEmpty() && list.recNo() >= 0;
}

QVariant Tf_brwICD::chosenId() const {
    return hasChoice() ? codes().value(s("ID")) : QVariant();
}

QString Tf_brwICD::chosenCode() const {
    return hasChoice() ? codes().asString(s("CODE")) : QString();
}

QString Tf_brwICD::chosenDescription() const {
    return hasChoice() ? codes().asString(s("DESCRIPTION")) : QString();
}

} // namespace kelvor
