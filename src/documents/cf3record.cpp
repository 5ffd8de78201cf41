/*
 * Sets up the CF3 companion document over qry_CF3 and decides what its copy from the clinical
 * summary (qry_RFA) moves. The six obstetric numbers are always copied, while the LMP is copied
 * only when the summary holds one. copyFromSummary(), columnsFromSummary() and fromSummaryHint()
 * all test the summary's LMP with summaryHasLmp(), so what is copied, what the page locks and what
 * it tells the user stay in step.
 */
#include "documents/cf3record.h"

#include "base/literal.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/servertime.h"
#include "documents/documentdata.h"
#include "summary/summarydata.h"

namespace kelvor {

Cf3Record::Cf3Record(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
                     DocumentData& documentData, const Session& session)
    : CompanionDocument(db, serverTime, summaryData, session, documentData.qry_CF3,
                        {"CREATEDBY", "UPDATEDBY"}, s("the CF3"),
                        {{"CLIN_GRAVIDA", "Gravidity"},
                         {"CLIN_PARITY", "Parity"},
                         {"CLIN_FULLTERM", "Full Term"},
                         {"CLIN_PREMATURE", "Premature"},
                         {"CLIN_ABORTION", "Abortion"},
                         {"CLIN_LIVING", "Living"}}) {}

void Cf3Record::markNewStay() {
    // Acts only on a row that is open and not yet stored; an existing row keeps its stored answer.
    if (rows().isOpen() && rows().currentRowIsNew())
        set("DEVORIENTATION", s("N"));
}

namespace {

const char* const lmpColumn = "CLIN_C_LMP";

// The six numbers of the obstetric history: the CF3's column, the summary's.
const struct {
    const char* column;
    const char* from;
} obstetricCopies[] = {
    {"CLIN_GRAVIDA", "GRAVIDITY"},   {"CLIN_PARITY", "PARITY"},     {"CLIN_FULLTERM", "FULLTERM"},
    {"CLIN_PREMATURE", "PREMATURE"}, {"CLIN_ABORTION", "ABORTION"}, {"CLIN_LIVING", "LIVING"},
};

bool summaryHasLmp(const Dataset& summary) {
    // An LMP counts only when the summary is open, has a row and its LMP is not null.
    return summary.isOpen() && !summary.isEmpty() && !summary.isNull(s("LMP"));
}

} // namespace

QStringList Cf3Record::copiedColumns() {
    QStringList columns{s(lmpColumn)};
    for (const auto& copy : obstetricCopies)
        columns << s(copy.column);
    return columns;
}

QStringList Cf3Record::columnsFromSummary() const {
    QStringList columns = copiedColumns();
    // Without a summary LMP, the CF3's LMP stays editable and is left out of the locked columns.
    if (!summaryHasLmp(m_summaryData.qry_RFA))
        columns.removeOne(s(lmpColumn));
    return columns;
}

QString Cf3Record::fromSummaryHint() const {
    if (summaryHasLmp(m_summaryData.qry_RFA))
        return s("The LMP and the obstetric history are the clinical summary's, copied at every "
                 "press of \"CF3\": edit them on the CF4's first page, \"Reason for Admission\", "
                 "under \"OB/GYN History\".");
    return s("The obstetric history is the clinical summary's, copied at every press of \"CF3\": "
             "edit it on the CF4's first page, \"Reason for Admission\", under \"OB/GYN "
             "History\". The clinical summary has no LMP: the one typed here is kept.");
}

void Cf3Record::copyFromSummary() {
    const Dataset& summary = m_summaryData.qry_RFA;
    if (summaryHasLmp(summary))
        set(lmpColumn, summary.value(s("LMP")));
    // Null summary values are set too, so an empty number in the summary clears the CF3's value.
    for (const auto& copy : obstetricCopies)
        set(copy.column, summary.value(s(copy.from)));
}

} // namespace kelvor
