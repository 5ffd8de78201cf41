/*
 * Keeps a stay's live ICD diagnoses. load() reopens brw_icdrecord on the stay's uncancelled rows
 * and emits changed(). Adding and deleting write through the separate dataset qry_icdrecord, apply
 * the change to the database, then call load() again so the list and its listeners see it. Both do
 * nothing until load() has set a stay id above zero.
 */
#include "medication/diagnoses.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "data/servertime.h"
#include "medication/fbrwicd.h"
#include "medication/medicationdata.h"
#include "users/session.h"

namespace kelvor {

Diagnoses::Diagnoses(const ServerTime& serverTime, DiagnosisData& diagnosisData,
                     const Session& session, Dialogs& dialogs, Tf_brwICD& browser)
    : m_serverTime(serverTime)
    , m_diagnosisData(diagnosisData)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_browser(browser) {}

Dataset& Diagnoses::diagnoses() const {
    return m_diagnosisData.brw_icdrecord;
}

void Diagnoses::load(int stayId) {
    m_stayId = stayId;
    diagnoses().reopenWhere(s("WHERE HOSPITALRECORDID = ? AND CANCELLED ='N'"), {stayId});
    emit changed();
}

void Diagnoses::addLoadPreparations(Preparations& steps) {
    // The condition must stay identical to the one load() reopens with.
    steps.push_back(
        [this] { diagnoses().prepareWhere(s("WHERE HOSPITALRECORDID = ? AND CANCELLED ='N'")); });
}

bool Diagnoses::editable() const {
    return m_stayId > 0;
}

void Diagnoses::addDiagnosis() {
    if (!editable())
        return;
    Dataset& record = m_diagnosisData.qry_icdrecord;
    // The appended row is cancelled on every early return below, so no half-filled row is left
    // pending.
    record.reopenWhere(s("WHERE ID = 0"), {});
    record.append();
    m_browser.setCaption(s("Select ICD"));
    m_browser.formShow();
    if (!m_dialogs.execModal(ModalWindow::BrwICD) || !m_browser.hasChoice()) {
        record.cancel();
        return;
    }
    // What another workstation added meanwhile counts as well.
    load(m_stayId);
    const QString code = m_browser.chosenCode();
    // Only uncancelled rows were loaded, so a code that was cancelled earlier can be added again;
    // a live one is refused.
    if (diagnoses().locate(s("CODE"), code)) {
        m_dialogs.information(s("Diagnosis already exist"));
        record.cancel();
        return;
    }
    record.setValue(s("HOSPITALRECORDID"), m_stayId);
    record.setValue(s("ICDID"), m_browser.chosenId());
    record.setValue(s("CODE"), code);
    record.setValue(s("DESCRIPTION"), m_browser.chosenDescription());
    record.setValue(s("CREATEDBY"), m_session.userid);
    record.setValue(s("CREATEDDATETIME"), m_serverTime.serverDateTime());
    record.setValue(s("CANCELLED"), s("N"));
    record.post();
    record.applyUpdates();
    load(m_stayId);
}

void Diagnoses::deleteDiagnosis() {
    const Dataset& list = diagnoses();
    if (!editable() || !list.isOpen() || list.isEmpty())
        return;
    Dataset& record = m_diagnosisData.qry_icdrecord;
    // The current list row's ID selects the one row to change.
    record.reopenWhere(s("WHERE ID = ?"), {list.value(s("ID"))});
    if (record.isEmpty()) {
        // Deleted elsewhere meanwhile.
        load(m_stayId);
        return;
    }
    if (!m_dialogs.confirm(s("Continue to delete this record?")))
        return;
    const QDateTime now = m_serverTime.serverDateTime();
    // Deleting only marks the row cancelled, with who did it and when, so load() no longer lists
    // it.
    record.edit();
    record.setValue(s("CANCELLED"), s("Y"));
    record.setValue(s("CANCELLEDBY"), m_session.userid);
    record.setValue(s("CANCELLEDDATETIME"), now);
    record.post();
    record.applyUpdates();
    load(m_stayId);
}

} // namespace kelvor
