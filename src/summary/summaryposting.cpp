#include "summary/summaryposting.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "data/connection.h"
#include "data/servertime.h"
#include "medication/medicationdata.h"
#include "medication/medicinerecord.h"
#include "summary/claimreadiness.h"
#include "summary/editordocuments.h"
#include "summary/stay.h"
#include "summary/stayrecords.h"
#include "summary/summarydata.h"
#include "users/session.h"

#include <QScopeGuard>

#include <utility>

namespace kelvor {

SummaryPosting::SummaryPosting(Connection& db, const ServerTime& serverTime,
                               SummaryData& summaryData, MedicineData& medicineData,
                               const Session& session, Dialogs& dialogs, StayRecords& records,
                               MedicineRecord& medicines)
    : m_db(db)
    , m_serverTime(serverTime)
    , m_summaryData(summaryData)
    , m_medicineData(medicineData)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_records(records)
    , m_medicines(medicines) {}

bool SummaryPosting::post(const Stay& stay, const std::function<void()>& reloadOrders,
                          const std::function<bool(int page)>& checkPage) {
    {
        try {
            m_medicines.update(StoreMessages::Hidden);
        } catch (const DbError& error) {
            m_dialogs.error(error.message());
            return false;
        }
    }
    if (!stay.discharged.isValid()) {
        m_dialogs.warning(s("Patient is not yet discharged! Cannot post CF4 at the moment."));
        return false;
    }
    // The orders of this stay, not those last loaded (which may be another
    // stay's when no page has changed since the opening).
    reloadOrders();
    for (int page = 0; page <= editorpages::drugs; ++page) {
        if (!checkPage(page)) {
            m_dialogs.warning(
                s("Pls. fill in all required fields! Cannot post CF4 at the moment."));
            return false;
        }
    }
    // What the insurer would refuse is told with the question: the physician
    // may still post, and correct it by unposting later.
    const QStringList warnings = claimReadiness(
        claimFactsOf(m_summaryData.qry_RFA, m_summaryData.qry_HospRec, m_medicineData.tb_Drugs));
    QString question = s("Note: No changes can be made after posting. Do you want to continue?");
    if (!warnings.isEmpty())
        question = s("The insurer would refuse this summary as it stands:\n\n") +
                   claimWarningsText(warnings) + s("\n\n") + question;
    if (!m_dialogs.confirm(question)) {
        m_records.dropUnsavedChanges();
        return false;
    }

    Dataset& summary = m_summaryData.qry_RFA;
    const QStringList postColumns = {s("CF4POSTED"), s("CF4POSTEDBY"), s("CF4POSTEDDATETIME")};
    QVariantList before;
    for (const QString& column : postColumns)
        before << summary.value(column);
    try {
        // The server's time is read before anything is marked posted.
        const QDateTime now = m_serverTime.serverDateTime();
        summary.edit();
        summary.setValue(postColumns[0], s("Y"));
        summary.setValue(postColumns[1], m_session.userid);
        summary.setValue(postColumns[2], now);
        // Only the summary's row is written, with what was typed on the
        // pages; the save's stamps, copies and record holder stay as the
        // last save left them.
        summary.post();
        m_db.applyUpdates({&summary});
    } catch (const DbError& error) {
        // Not posted: the summary stays a draft with every change pending.
        summary.edit();
        for (int i = 0; i < postColumns.size(); ++i)
            summary.setValue(postColumns[i], before[i]);
        m_dialogs.error(s("The clinical summary was not posted.\n\n") + error.message());
        return false;
    }
    summary.edit();
    m_dialogs.information(s("Patient Clinical Summary has been posted successfully!"));
    return true;
}

} // namespace kelvor
