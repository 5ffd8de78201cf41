/*
 * Builds the Discharge Summary on qry_DisSum, with CREATEDBYID and UPDATEDBYID as its stamps and
 * its brief clinical history named in messages by its page label. Its copy rebuilds the course in
 * the ward from the stay's orders that are not cancelled, and takes the brief clinical history
 * from the clinical summary's history of present illness.
 */
#include "documents/dischargesummary.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "data/connection.h"
#include "data/servertime.h"
#include "documents/documentdata.h"
#include "medication/medicationdata.h"
#include "summary/summarydata.h"

namespace kelvor {

DischargeSummary::DischargeSummary(Connection& db, const ServerTime& serverTime,
                                   SummaryData& summaryData, DocumentData& documentData,
                                   OrderData& orderData, const Session& session)
    : CompanionDocument(db, serverTime, summaryData, session, documentData.qry_DisSum,
                        {"CREATEDBYID", "UPDATEDBYID"}, s("the Discharge Summary"),
                        {{"BRIEFCLINICALHISTORY", "2. BRIEF CLINICAL HISTORY & PERTINENT P.E."}})
    , m_orderData(orderData) {}

QString DischargeSummary::copyQuestion() {
    return s("Overwrite Brief Clinical History and Course in the Ward?");
}

void DischargeSummary::copyFromSummary() {
    Dataset& orders = m_orderData.qry_DocOrder;
    // Reloads the shared order dataset with just this stay's orders, leaving out those with
    // CANCELLED 'Y' or anything other than 'N'.
    orders.reopenWhere(s("where CANCELLED = 'N' and HOSPITALRECNO = ?"), {m_stay.id});
    const QString lineBreak = s("\r\n");
    QString course;
    // The field positions are found once, outside the loop, and read by row.
    const int date = orders.fieldIndex(s("DATEORDERED"));
    const int text = orders.fieldIndex(s("DOCTORSORDER"));
    for (int row = 0; row < orders.recordCount(); ++row) {
        // An order gives its formatted date, " - ", CRLF, its text and CRLF; two orders give two
        // such blocks, one after the other.
        course += datetext::date(orders.valueAt(row, date)) + s(" - ") + lineBreak +
                  orders.valueAt(row, text).toString() + lineBreak;
    }
    set("COURSEINTHEWARD", course);
    set("BRIEFCLINICALHISTORY", m_summaryData.qry_RFA.value(s("HISTORYOFPRESENTILLNESS")));
}

} // namespace kelvor
