/*
 * Loads, saves and releases the rows the summary editor works on for one stay. load() stores the
 * stay, the claimed summary and whether the claim created it, reopens the lists and the two edited
 * rows, then hands the stay to the pages given by setPages. stageSave() posts the summary, the
 * stay's record and the holder row and returns them for the caller to apply. keepEditing(),
 * dropUnsavedChanges() and releaseHolder() put the edited rows back into editing, back to their
 * saved values, or out of editing. The ids load() stores are what the later calls query by, so
 * load() comes first.
 */
#include "summary/stayrecords.h"

#include "base/literal.h"
#include "data/servertime.h"
#include "medication/diagnoses.h"
#include "medication/doctorsorders.h"
#include "medication/medicationdata.h"
#include "medication/medicinerecord.h"
#include "medication/namelistentry.h"
#include "summary/cf4controls.h"
#include "summary/summarydata.h"
#include "users/session.h"
#include "users/userdata.h"

#include <utility>

namespace kelvor {

// Holds references to the data modules, the session and the server time, so those must outlive
// this object; the pages stay null until setPages.
StayRecords::StayRecords(const ServerTime& serverTime, UserData& userData, SummaryData& summaryData,
                         MedicineData& medicineData, OrderData& orderData, const Session& session,
                         std::function<QString()> workstationAddress)
    : m_serverTime(serverTime)
    , m_userData(userData)
    , m_summaryData(summaryData)
    , m_medicineData(medicineData)
    , m_orderData(orderData)
    , m_session(session)
    , m_workstationAddress(std::move(workstationAddress)) {}

// Any of the three may be null; load() and addLoadPreparations() skip a null page.
void StayRecords::setPages(DoctorsOrders* orders, MedicineRecord* medicines, Diagnoses* diagnoses) {
    m_orders = orders;
    m_medicines = medicines;
    m_diagnoses = diagnoses;
}

// Every dataset the editor shows, in the order the editor has always
// prepared them.
void StayRecords::load(int stayId, int summaryId, bool created) {
    // Stored before any reading, because reopenEditedRows() queries by m_stayId and m_summaryId.
    m_stayId = stayId;
    m_summaryId = summaryId;
    m_created = created;
    const QVariantList stay = {stayId};
    // These filter texts repeat the ones addLoadPreparations() prepares for the same datasets;
    // when changing one, keep the other identical.
    m_orderData.brw_DR.reopenWhere(s("WHERE CANCELLED = 'N'"));
    m_userData.brw_Kelvor.reopenWhere(s("WHERE PFID > 0 AND CANCELLED = 'N'"));
    m_summaryData.brw_RFA.reopenWhere(s("WHERE HOSPITALRECORDID = ?"), stay);
    m_summaryData.brw_Patient.reopenWhere(s("WHERE D.ID = ?"), stay);
    m_summaryData.qry_RoomRec.reopenWhere(s("WHERE HIS_ROOMRECORD.HOSPITALRECORDID = ?"), stay);
    m_orderData.brw_DocOrder.reopenWhere(s("where CANCELLED = 'N' and HOSPITALRECNO = ?"), stay);
    openNameList(m_medicineData.brw_Frequency);
    openNameList(m_medicineData.brw_Route);
    // brw_DrugCode has no filter; closing and opening it reads it again.
    m_medicineData.brw_DrugCode.close();
    m_medicineData.brw_DrugCode.open();
    reopenEditedRows();

    if (m_orders)
        m_orders->load(stayId);
    if (m_medicines)
        m_medicines->load(stayId);
    if (m_diagnoses)
        m_diagnoses->load(stayId);
}

void StayRecords::addLoadPreparations(Preparations& steps) {
    // Each step captures the dataset by reference and the text as a pointer to a string literal,
    // so it can still run after this method returns.
    const auto where = [&](const Dataset& dataset, const char* text) {
        steps.push_back([&dataset, text] { dataset.prepareWhere(s(text)); });
    };
    where(m_orderData.brw_DR, "WHERE CANCELLED = 'N'");
    where(m_userData.brw_Kelvor, "WHERE PFID > 0 AND CANCELLED = 'N'");
    where(m_summaryData.brw_RFA, "WHERE HOSPITALRECORDID = ?");
    where(m_summaryData.brw_Patient, "WHERE D.ID = ?");
    where(m_summaryData.qry_RoomRec, "WHERE HIS_ROOMRECORD.HOSPITALRECORDID = ?");
    where(m_orderData.brw_DocOrder, "where CANCELLED = 'N' and HOSPITALRECNO = ?");
    // The named reference lets the lambdas capture the MedicineData itself instead of `this`.
    MedicineData& medicines = m_medicineData;
    steps.push_back([&medicines] { prepareNameList(medicines.brw_Frequency); });
    steps.push_back([&medicines] { prepareNameList(medicines.brw_Route); });
    steps.push_back([&medicines] { medicines.brw_DrugCode.prepare(); });
    where(m_summaryData.qry_HospRec, "WHERE H.ID = ? AND H.CANCELLED = 'N'");
    where(m_summaryData.qry_RFA, "WHERE ID = ?");
    // The holder's row, which an opening that stores the summary reads.
    where(m_summaryData.qry_RecordHolder, "WHERE ID = ?");
    // The pages add their steps after the editor's, in the same order load() calls them.
    if (m_orders)
        m_orders->addLoadPreparations(steps);
    if (m_medicines)
        m_medicines->addLoadPreparations(steps);
    if (m_diagnoses)
        m_diagnoses->addLoadPreparations(steps);
}

// The two rows the editor writes, in editing: the stay's record (a live
// stay's only) and the summary that the opening claimed, by its own key: a
// stay may have more than one.
void StayRecords::reopenEditedRows() {
    // A cancelled or missing stay leaves qry_HospRec empty and out of editing; the summary row is
    // put into editing either way.
    m_summaryData.qry_HospRec.reopenWhere(s("WHERE H.ID = ? AND H.CANCELLED = 'N'"), {m_stayId});
    if (!m_summaryData.qry_HospRec.isEmpty())
        m_summaryData.qry_HospRec.edit();
    m_summaryData.qry_RFA.reopenWhere(s("WHERE ID = ?"), {m_summaryId});
    m_summaryData.qry_RFA.edit();
}

QList<Dataset*> StayRecords::stageSave(Cf4Controls& controls) {
    Dataset& summary = m_summaryData.qry_RFA;
    Dataset& stayRecord = m_summaryData.qry_HospRec;
    const QVariant user = m_session.userid;
    const QDateTime now = m_serverTime.serverDateTime();

    summary.edit();
    // A summary the claim created gets the CREATED stamps on its first save; saved() then clears
    // m_created, so later saves stamp UPDATED instead.
    if (m_created) {
        summary.setValue(s("CREATEDBY"), user);
        summary.setValue(s("CREATEDDATETIME"), now);
    } else {
        summary.setValue(s("UPDATEDBY"), user);
        summary.setValue(s("UPDATEDDATETIME"), now);
    }
    // Copies the printouts and other programs read.
    summary.setValue(s("SYSTOLICBP"), summary.value(s("SYSTOLIC")));
    summary.setValue(s("DIASTOLICBP"), summary.value(s("DIALOTIC")));
    summary.setValue(s("PAINOTH"), summary.value(s("PAIN_SITE")));
    summary.setValue(s("SKINDECMO"), summary.value(s("SKINMUSCLES")));
    summary.setValue(s("HOSPITALRECORDID"), m_stayId);
    // Runs while the summary is still in editing, before it is posted.
    controls.rebuildPastMedicalHistory();
    summary.post();

    // The list order is the order the caller applies them in: summary, stay record, holder.
    QList<Dataset*> written = {&summary};
    // Posted only when a row was read, as in reopenEditedRows(), which leaves an empty one out of
    // editing.
    if (stayRecord.isOpen() && !stayRecord.isEmpty()) {
        stayRecord.post();
        written << &stayRecord;
    }
    // The holder columns are written against the row as it is now: the same
    // user on another workstation may have emptied them by closing, and a
    // save writes only what differs from what it read.
    Dataset& holder = m_summaryData.qry_RecordHolder;
    // Read by the summary's own key, so only the claimed summary gets the holder.
    holder.reopenWhere(s("WHERE ID = ?"), {m_summaryId});
    if (!holder.isEmpty()) {
        holder.edit();
        holder.setValue(s("RECORDHOLDERID"), user);
        holder.setValue(s("RECORDHOLDERNAME"), m_session.username);
        // Without an address function the IP column gets a null QString.
        holder.setValue(s("RECORDHOLDERIP"),
                        m_workstationAddress ? m_workstationAddress() : QString());
        holder.setValue(s("RECORDHOLDERTIME"), now);
        holder.post();
        written << &holder;
    }
    return written;
}

// Puts the rows back into editing without reading them again: always the summary, and the stay's
// record only when it is open and not empty.
void StayRecords::keepEditing() {
    m_summaryData.qry_RFA.edit();
    if (m_summaryData.qry_HospRec.isOpen() && !m_summaryData.qry_HospRec.isEmpty())
        m_summaryData.qry_HospRec.edit();
}

// The row returns to its saved values; the chief complaint, typed on the
// same page, goes with it.
void StayRecords::dropUnsavedChanges() {
    // Counted before the rows are looked at, so drops() grows even when neither row is open.
    ++m_drops;
    for (Dataset* dataset : {&m_summaryData.qry_RFA, &m_summaryData.qry_HospRec}) {
        if (dataset->isOpen() && !dataset->isEmpty()) {
            // cancel() discards the pending changes, and edit() starts editing again from the
            // saved values.
            dataset->cancel();
            dataset->edit();
        }
    }
}

void StayRecords::releaseHolder() {
    Dataset& holder = m_summaryData.qry_RecordHolder;
    // Queried by the stay and not the summary, so every summary of the stay loses its holder, not
    // only the claimed one.
    holder.reopenWhere(s("WHERE HOSPITALRECORDID = ?"), {m_stayId});
    for (holder.first(); !holder.eof(); holder.next()) {
        holder.edit();
        for (const char* column :
             {"RECORDHOLDERID", "RECORDHOLDERNAME", "RECORDHOLDERIP", "RECORDHOLDERTIME"})
            holder.setNull(s(column));
        holder.post();
    }
    // Applied here directly, unlike stageSave(), which leaves the applying to its caller.
    holder.applyUpdates();
    // The editor's rows are not written any more.
    for (Dataset* dataset : {&m_summaryData.qry_RFA, &m_summaryData.qry_HospRec}) {
        if (dataset->isOpen()) {
            dataset->cancel();
            dataset->close();
        }
    }
}

} // namespace kelvor
