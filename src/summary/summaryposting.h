#pragma once

#include <functional>

namespace kelvor {

class Dialogs;
class MedicineRecord;
class StayRecords;
class Connection;
struct ServerTime;
struct SummaryData;
struct MedicineData;
struct Session;
struct Stay;

// Posting the open summary ("POST CLINICAL SUMMARY"): the medicine record is
// stored first, silently, whatever the posting comes to; then the discharge
// and the six pages' checks in order, stopping at the first that fails; a
// confirmation (No drops what was typed since the last save); and the
// summary's row alone written posted, with the server's time. A refused
// write, or a failed read of the time, leaves a draft with every change
// pending. Its messages are shown here.
class SummaryPosting {
public:
    SummaryPosting(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
                   MedicineData& medicineData, const Session& session, Dialogs& dialogs,
                   StayRecords& records, MedicineRecord& medicines);

    // `reloadOrders` reads the stay's doctor's orders again for the check of
    // page 4; `checkPage` checks page 0 to 5, showing its warnings. True
    // when the summary was posted.
    bool post(const Stay& stay, const std::function<void()>& reloadOrders,
              const std::function<bool(int page)>& checkPage);

private:
    Connection& m_db;
    const ServerTime& m_serverTime;
    SummaryData& m_summaryData;
    MedicineData& m_medicineData;
    const Session& m_session;
    Dialogs& m_dialogs;
    StayRecords& m_records;
    MedicineRecord& m_medicines;
};

} // namespace kelvor
