#pragma once

#include "data/preparations.h"

#include <QList>
#include <QString>

#include <functional>

namespace kelvor {

class Cf4Controls;
class Dataset;
class Diagnoses;
class DoctorsOrders;
class MedicineRecord;
struct ServerTime;
struct UserData;
struct SummaryData;
struct MedicineData;
struct OrderData;
struct Session;

// The records of the stay the editor has open, as the editor reads and
// writes them: the summary the opening claimed (by its own key: a stay may
// have more than one), the stay's own record (its chief complaint), the
// record holder's columns, and the lists the pages show (the companion
// documents read their own rows). It knows nothing of windows or messages: the editor decides
// what is told.
class StayRecords {
public:
    // `workstationAddress` gives this workstation's IPv4 address, which the
    // record holder stores.
    StayRecords(const ServerTime& serverTime, UserData& userData, SummaryData& summaryData,
                MedicineData& medicineData, OrderData& orderData, const Session& session,
                std::function<QString()> workstationAddress);

    // The lists and pages loaded with a stay besides the summary's rows.
    void setPages(DoctorsOrders* orders, MedicineRecord* medicines, Diagnoses* diagnoses);

    // Reads every dataset the editor shows for `stayId`, whose summary
    // `summaryId` the opening claimed (`created`: the claim created it).
    // Throws DbError when a read fails.
    void load(int stayId, int summaryId, bool created);
    // Adds to `steps` the preparing of every statement load() runs (the
    // pages' too).
    void addLoadPreparations(Preparations& steps);
    int stayId() const { return m_stayId; }
    // The summary was created by the opening and not yet saved: its first
    // save stamps it as created.
    bool creating() const { return m_created; }

    // Posts what a save writes, with its stamps (server time), copy columns
    // and holder: the summary, the stay's record and the holder columns.
    // Returns the datasets to apply, in order. Reads the server's time and
    // the holder's row: throws DbError when a read fails.
    QList<Dataset*> stageSave(Cf4Controls& controls);
    // The save was written.
    void saved() { m_created = false; }
    // After a refused save: the rows are in editing again, every change
    // pending.
    void keepEditing();
    // Reads the two rows the editor writes again, as the opening does.
    void reopenEditedRows();
    // The summary's and the stay's rows return to their saved values.
    void dropUnsavedChanges();
    // How many times they did: what was typed before is gone.
    int drops() const { return m_drops; }
    // Empties the record holder of the stay's summaries and stops editing
    // the rows: what was typed since the last save is dropped.
    void releaseHolder();

private:
    const ServerTime& m_serverTime;
    UserData& m_userData;
    SummaryData& m_summaryData;
    MedicineData& m_medicineData;
    OrderData& m_orderData;
    const Session& m_session;
    std::function<QString()> m_workstationAddress;
    DoctorsOrders* m_orders = nullptr;
    MedicineRecord* m_medicines = nullptr;
    Diagnoses* m_diagnoses = nullptr;
    int m_stayId = 0;
    int m_summaryId = 0;
    bool m_created = false;
    int m_drops = 0;
};

} // namespace kelvor
