#include "summary/frfa.h"

#include "base/dialogs.h"
#include "data/dm1.h"
#include "medication/diagnoses.h"
#include "medication/doctorsorders.h"
#include "medication/namelistentry.h"
#include "summary/checklist.h"
#include "summary/sectionchecks.h"
#include "summary/stayclaim.h"
#include "summary/summaryrecord.h"
#include "users/session.h"

#include <QLocale>
#include <QScopeGuard>

#include <utility>

namespace kelvor {

namespace {

QString s(const char* text) {
    return QString::fromLatin1(text);
}

// The pages of each document mode; the first is the one selected.
QList<int> pagesOfMode(int mode) {
    switch (mode) {
    case 1:
        return {0, 1, 2, 3, 4, 5};
    case 2:
        return {6};
    case 3:
        return {8};
    case 4:
        return {9, 10};
    case 5:
        return {7};
    case 6:
        return {11, 12};
    case 7:
        return {13};
    case 8:
        return {14};
    }
    return {};
}

constexpr int doctorsOrderPage = 4;
constexpr int drugsPage = 5;

QString busyText() {
    return s("This patient's record is being changed by another workstation or program. "
             "Please try again in a moment.");
}

} // namespace

Tf_RFA::Tf_RFA(Tdm_1& dm, const Session& session, Dialogs& dialogs,
               std::function<QString()> workstationAddress)
    : m_dm(dm)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_workstationAddress(std::move(workstationAddress))
    , m_controls(dm.qry_RFA, dm.qry_HospRec) {
    // OBGYN_NAY ticks the printout's "not applicable" box of the OB history.
    m_dm.qry_RFA.setRowHandler([](Dataset& summary) {
        summary.setValue(s("OBGYN_NAY"), obgynNotApplicableMark(summary.value(s("OBAPPLICABLE"))));
    });
}

Tf_RFA::~Tf_RFA() = default;

// --- Opening ---------------------------------------------------------------

bool Tf_RFA::openStay(const Stay& stay) {
    if (m_open && m_stay.id == stay.id) {
        if (m_view)
            m_view->showEditor();
        return true;
    }
    // Another stay is still open here: it is closed as its own close does,
    // so its holder does not stay behind.
    if (m_open && !close())
        return false;

    m_stay = stay;
    const QString notOpened = s("The clinical summary could not be opened.\n\n");
    StayClaim claim;
    const Claimant claimant{m_session.userid, m_session.username,
                            m_workstationAddress ? m_workstationAddress() : QString()};
    try {
        // A record another program keeps locked makes the claim wait up to
        // the lock timeout: the window paints meanwhile.
        m_dialogs.runWhileBusy([&] { claim = claimStay(m_dm.db_1, stay.id, claimant); });
    } catch (const DbError& error) {
        m_dialogs.error(notOpened + error.message());
        return false;
    }
    switch (claim.outcome) {
    case StayClaim::Outcome::HeldByAnother:
        m_dialogs.warning(claim.holder +
                          s(" is currently accessing this record! Cannot proceed at the moment."));
        return false;
    case StayClaim::Outcome::Busy:
        m_dialogs.warning(busyText());
        return false;
    case StayClaim::Outcome::Claimed:
        break;
    }
    m_summaryId = claim.summaryId;
    m_createdByOpening = claim.created;

    m_controls.reset();
    try {
        loadStay();
    } catch (const DbError& error) {
        // Claimed but not loaded: the stay must not stay held by an editor
        // that never opened. Should the release fail as well, the holder
        // stays until this user opens the stay again, as after a workstation
        // that ended without closing; the reading's failure is what is told.
        try {
            releaseHolder();
        } catch (const DbError&) {
        }
        m_dialogs.error(notOpened + error.message());
        return false;
    }
    m_open = true;
    formShow();
    return true;
}

// Every dataset the editor shows, in the order the editor has always
// prepared them.
void Tf_RFA::loadStay() {
    const QVariantList stay = {m_stay.id};
    m_dm.brw_DR.reopenWhere(s("WHERE CANCELLED = 'N'"));
    m_dm.brw_Kelvor.reopenWhere(s("WHERE PFID > 0 AND CANCELLED = 'N'"));
    m_dm.brw_RFA.reopenWhere(s("WHERE HOSPITALRECORDID = ?"), stay);
    m_dm.brw_Patient.reopenWhere(s("WHERE D.ID = ?"), stay);
    m_dm.qry_RoomRec.reopenWhere(s("WHERE HIS_ROOMRECORD.HOSPITALRECORDID = ?"), stay);
    m_dm.brw_DocOrder.reopenWhere(s("where CANCELLED = 'N' and HOSPITALRECNO = ?"), stay);
    openNameList(m_dm.brw_Frequency);
    openNameList(m_dm.brw_Route);
    m_dm.brw_DrugCode.close();
    m_dm.brw_DrugCode.open();
    openEditedRows();

    for (Dataset* companion :
         {&m_dm.qry_DisSum, &m_dm.qry_OB, &m_dm.qry_MedAbs, &m_dm.qry_PCR, &m_dm.qry_CF3})
        prepareCompanion(*companion);
    if (m_createdByOpening)
        m_dm.qry_CF3.setValue(s("DEVORIENTATION"), s("N"));
    if (m_orders)
        m_orders->load(m_stay.id);
    m_medicines.load(m_stay.id);
    if (m_diagnoses)
        m_diagnoses->load(m_stay.id);
}

// The two rows the editor writes, in editing: the stay's record (a live
// stay's only) and the summary that the opening claimed, by its own key: a
// stay may have more than one.
void Tf_RFA::openEditedRows() {
    m_dm.qry_HospRec.reopenWhere(s("WHERE H.ID = ? AND H.CANCELLED = 'N'"), {m_stay.id});
    if (!m_dm.qry_HospRec.isEmpty())
        m_dm.qry_HospRec.edit();
    m_dm.qry_RFA.reopenWhere(s("WHERE ID = ?"), {m_summaryId});
    m_dm.qry_RFA.edit();
}

// A companion document's row: edited when the stay has one, else a new one
// that the companion documents' save writes.
void Tf_RFA::prepareCompanion(Dataset& companion) {
    companion.reopenWhere(s("WHERE HOSPRECID = ?"), {m_stay.id});
    if (m_createdByOpening || companion.isEmpty())
        companion.append();
    else
        companion.edit();
}

// Everything is read by now: what follows shows it and saves.
void Tf_RFA::formShow() {
    if (m_view)
        m_view->showEditor();
    m_isShow = true;
    m_page = 0;
    emit pageRequested(0);
    selectDocument(cf4Mode);
    m_isShow = false;
    emit changed();
    // The first save writes a new summary's stamps and, for every summary,
    // the current user as its holder.
    save(false);
}

// --- Closing -----------------------------------------------------------------

bool Tf_RFA::close() {
    if (!m_open)
        return true;
    m_dm.promptSaveDrugs = false;
    try {
        // The medicine record is kept, silently, even when nothing else is.
        m_medicines.update();
        releaseHolder();
    } catch (const DbError& error) {
        m_dm.promptSaveDrugs = true;
        m_dialogs.error(error.message());
        return false;
    }
    m_dm.promptSaveDrugs = true;
    m_open = false;
    if (m_view)
        m_view->hideEditor();
    emit changed();
    emit closed();
    return true;
}

void Tf_RFA::shutDown() {
    if (!m_open)
        return;
    if (!close()) {
        // The program ends anyway; the holder stays until this user opens
        // the stay again.
        m_open = false;
        if (m_view)
            m_view->hideEditor();
    }
}

// Closing does not save: what was typed since the last save is dropped.
void Tf_RFA::releaseHolder() {
    Dataset& holder = m_dm.qry_RecordHolder;
    holder.reopenWhere(s("WHERE HOSPITALRECORDID = ?"), {m_stay.id});
    for (holder.first(); !holder.eof(); holder.next()) {
        holder.edit();
        for (const char* column :
             {"RECORDHOLDERID", "RECORDHOLDERNAME", "RECORDHOLDERIP", "RECORDHOLDERTIME"})
            holder.setNull(s(column));
        holder.post();
    }
    holder.applyUpdates();
    // The editor's rows are not written any more.
    for (Dataset* dataset : {&m_dm.qry_RFA, &m_dm.qry_HospRec}) {
        if (dataset->isOpen()) {
            dataset->cancel();
            dataset->close();
        }
    }
}

// --- Saving -------------------------------------------------------------------

bool Tf_RFA::save(bool confirm, bool medicines) {
    if (!m_open)
        return false;
    const bool creating = m_createdByOpening;
    bool storingMedicines = false;
    try {
        QList<Dataset*> written = stageSave(creating);
        storingMedicines = medicines && m_medicines.stageStore();
        if (storingMedicines)
            written << &m_dm.qry_Drugs;
        m_dm.db_1.applyUpdates(written);
    } catch (const DbError& error) {
        // Nothing was written, whether a read before the write failed (the
        // server's time, the holder's row) or the write itself: every change
        // stays pending, and the fields keep what was typed.
        const QString reason =
            storingMedicines ? m_medicines.describeRefusal(error) : error.message();
        if (storingMedicines)
            m_medicines.abandonStore();
        keepEditing();
        m_dialogs.error(s("The clinical summary was not saved.\n\n") + reason);
        emit changed();
        return false;
    }
    if (storingMedicines)
        m_medicines.finishStore();
    m_createdByOpening = false;
    if (confirm)
        m_dialogs.information(creating ? s("Created successfully") : s("Updated successfully"));
    reloadAfterSave();
    return true;
}

// The rows a save writes, posted with their stamps, copies and holder: the
// summary, the stay's record and the holder columns.
QList<Dataset*> Tf_RFA::stageSave(bool creating) {
    Dataset& summary = m_dm.qry_RFA;
    Dataset& stayRecord = m_dm.qry_HospRec;
    const QVariant user = m_session.userid;
    const QDateTime now = m_dm.serverDateTime();

    summary.edit();
    if (creating) {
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
    summary.setValue(s("HOSPITALRECORDID"), m_stay.id);
    m_controls.rebuildPastMedicalHistory();
    summary.post();

    QList<Dataset*> written = {&summary};
    if (stayRecord.isOpen() && !stayRecord.isEmpty()) {
        stayRecord.post();
        written << &stayRecord;
    }
    // The holder columns are written against the row as it is now: the same
    // user on another workstation may have emptied them by closing, and a
    // save writes only what differs from what it read.
    Dataset& holder = m_dm.qry_RecordHolder;
    holder.reopenWhere(s("WHERE ID = ?"), {m_summaryId});
    if (!holder.isEmpty()) {
        holder.edit();
        holder.setValue(s("RECORDHOLDERID"), user);
        holder.setValue(s("RECORDHOLDERNAME"), m_session.username);
        holder.setValue(s("RECORDHOLDERIP"),
                        m_workstationAddress ? m_workstationAddress() : QString());
        holder.setValue(s("RECORDHOLDERTIME"), now);
        holder.post();
        written << &holder;
    }
    return written;
}

void Tf_RFA::keepEditing() {
    m_dm.qry_RFA.edit();
    if (m_dm.qry_HospRec.isOpen() && !m_dm.qry_HospRec.isEmpty())
        m_dm.qry_HospRec.edit();
}

void Tf_RFA::reloadAfterSave() {
    openEditedRows();
    emit changed();
}

void Tf_RFA::saveFromButton() {
    if (!m_open)
        return;
    if (!isPosted()) {
        // The CF4's "&Save" stores the medicine record too, with its
        // messages.
        const bool medicines = m_report == cf4Mode;
        m_dm.promptSaveDrugs = medicines;
        const auto silentAgain = qScopeGuard([this] { m_dm.promptSaveDrugs = false; });
        save(true, medicines);
        return;
    }
    // A posted summary is not written again.
    m_dialogs.information(s("Saved successfully"));
}

// --- Pages and documents --------------------------------------------------------

void Tf_RFA::pageChanged(int page) {
    if (page == m_page)
        return;
    // The window shows `page` whatever leaving the other one comes to.
    const int left = std::exchange(m_page, page);
    if (m_open && !m_isShow)
        leavePage(left);
    if (m_open && m_report == cf4Mode)
        enterPage(page);
    if (page == doctorsOrderPage && m_orders)
        m_orders->updatePage();
    emit changed();
}

void Tf_RFA::leavePage(int page) {
    if (m_report == cf4Mode) {
        // The warnings only inform: the page change stands, and what was
        // typed is saved first. A save that failed has told why; the page
        // is not checked, nor anything read again.
        if (!isPosted()) {
            if (!save(false))
                return;
            checkPage(page);
        }
        reloadDoctorsOrders();
    }
    // The companion documents of the mode are saved once after it was chosen.
    m_saved = true;
    // The orders page tells a physician from other users by this row.
    m_dm.brw_user1.reopenWhere(s("where ID = ?"), {m_session.userid});
}

void Tf_RFA::enterPage(int page) {
    switch (page) {
    case 0:
        m_controls.refreshReasonForAdmission();
        break;
    case 1:
        m_controls.refreshSignsAndSymptoms();
        break;
    case 2:
    case 3:
        m_controls.enterPhysicalExamination(page);
        break;
    default:
        // The orders and drugs pages read the editable state as it stands.
        break;
    }
}

void Tf_RFA::reloadDoctorsOrders() {
    if (m_orders)
        m_orders->load(m_stay.id);
    else
        m_dm.qry_DocOrder.reopenWhere(s("where CANCELLED = 'N' and HOSPITALRECNO = ?"),
                                      {m_stay.id});
}

void Tf_RFA::columnWritten(const QString& column) {
    if (!m_open)
        return;
    m_controls.written(column);
    emit changed();
}

bool Tf_RFA::checkPage(int page) {
    const SectionCheck check =
        checkSection(page, {m_dm.qry_RFA, m_dm.qry_HospRec, m_dm.qry_DocOrder, m_dm.tb_Drugs});
    for (const SectionWarning& warning : check.warnings)
        m_dialogs.titledWarning(warning.title, warning.text);
    return check.passed;
}

bool Tf_RFA::post() {
    if (!m_open || isPosted())
        return false;
    // Whatever happens below, the box shows the summary's state again.
    const auto refused = [this](const QString& text) {
        if (!text.isEmpty())
            m_dialogs.warning(text);
        emit changed();
        return false;
    };
    // The medicine record is stored first, silently, whatever the posting
    // comes to: the page-5 check then reads what is stored.
    {
        const bool prompting = std::exchange(m_dm.promptSaveDrugs, false);
        const auto restore = qScopeGuard([&] { m_dm.promptSaveDrugs = prompting; });
        try {
            m_medicines.update();
        } catch (const DbError& error) {
            m_dialogs.error(error.message());
            return refused(QString());
        }
    }
    if (!m_stay.discharged.isValid())
        return refused(s("Patient is not yet discharged! Cannot post CF4 at the moment."));
    // The orders of this stay, not those last loaded (which may be another
    // stay's when no page has changed since the opening).
    reloadDoctorsOrders();
    for (int page = 0; page <= drugsPage; ++page) {
        if (!checkPage(page))
            return refused(s("Pls. fill in all required fields! Cannot post CF4 at the moment."));
    }
    if (!m_dialogs.confirm(
            s("Note: No changes can be made after posting. Do you want to continue?"))) {
        dropUnsavedChanges();
        return refused(QString());
    }

    Dataset& summary = m_dm.qry_RFA;
    const QStringList postColumns = {s("CF4POSTED"), s("CF4POSTEDBY"), s("CF4POSTEDDATETIME")};
    QVariantList before;
    for (const QString& column : postColumns)
        before << summary.value(column);
    try {
        // The server's time is read before anything is marked posted.
        const QDateTime now = m_dm.serverDateTime();
        summary.edit();
        summary.setValue(postColumns[0], s("Y"));
        summary.setValue(postColumns[1], m_session.userid);
        summary.setValue(postColumns[2], now);
        // Only the summary's row is written, with what was typed on the
        // pages; the save's stamps, copies and record holder stay as the
        // last save left them.
        summary.post();
        m_dm.db_1.applyUpdates({&summary});
    } catch (const DbError& error) {
        // Not posted: the summary stays a draft with every change pending.
        summary.edit();
        for (int i = 0; i < postColumns.size(); ++i)
            summary.setValue(postColumns[i], before[i]);
        m_dialogs.error(s("The clinical summary was not posted.\n\n") + error.message());
        return refused(QString());
    }
    summary.edit();
    m_dialogs.information(s("Patient Clinical Summary has been posted successfully!"));
    m_page = 0;
    emit pageRequested(0);
    m_controls.refreshReasonForAdmission();
    m_controls.refreshSignsAndSymptoms();
    m_controls.refreshVitalSigns();
    emit changed();
    return true;
}

// The row returns to its saved values; the chief complaint, typed on the
// same page, goes with it.
void Tf_RFA::dropUnsavedChanges() {
    for (Dataset* dataset : {&m_dm.qry_RFA, &m_dm.qry_HospRec}) {
        if (dataset->isOpen() && !dataset->isEmpty()) {
            dataset->cancel();
            dataset->edit();
        }
    }
}

bool Tf_RFA::pageVisible(int page) const {
    if (m_dm.pharmacyLoc)
        return page == drugsPage;
    return pagesOfMode(m_report).contains(page);
}

QString Tf_RFA::pageCaption(int page) const {
    static const char* const captions[pageCount] = {
        "Reason for Admission",
        "Pertinent Signs and Symptoms / ROS",
        "Physical Examination A",
        "Physical Examination B",
        "Doctors Order",
        "Drugs and Medicine",
        "Discharge Summary",
        "OB History and Physical Examination",
        "Medical Abstract",
        "Patient's Clinical Record I",
        "Patient's Clinical Record II",
        "Prenatal Consultation",
        "Delivery Outcome && Postpartum Care",
        "Refferal Form",
        "Refferal Letter",
    };
    if (page < 0 || page >= pageCount)
        return {};
    if (page == drugsPage && m_dm.pharmacyLoc)
        return s("Drugs and Medicine (Rx Access)");
    return s(captions[page]);
}

void Tf_RFA::selectDocument(int mode) {
    if (pagesOfMode(mode).isEmpty())
        return;
    // The side panel's buttons save first; the referral menu's items and
    // the opening of the editor do not.
    if (mode <= 6 && !m_isShow)
        save(false);
    m_report = mode;
    m_saved = false;
    if (mode == cf4Mode)
        m_printCaption = s("Print CF4");
    showPages(mode);
}

void Tf_RFA::showPages(int mode) {
    const int first = m_dm.pharmacyLoc ? drugsPage : pagesOfMode(mode).first();
    m_page = first;
    if (mode == cf4Mode)
        enterPage(first);
    emit pageRequested(first);
    emit changed();
}

// --- The physician on duty ----------------------------------------------------------

void Tf_RFA::overwrite() {
    if (!overwriteEnabled())
        return;
    // What was typed is kept whatever the login comes to.
    if (!save(false))
        return;
    if (!m_login()) {
        // The login window has ended the program.
        shutDown();
        return;
    }
    m_controls.enablePhysicianLookup();
    emit changed();
}

// --- State ------------------------------------------------------------------------

QString Tf_RFA::admittedText() const {
    return QLocale().toString(m_stay.admitted, QLocale::ShortFormat);
}

QString Tf_RFA::dischargedText() const {
    return dischargedVisible() ? QLocale().toString(m_stay.discharged, QLocale::ShortFormat)
                               : QString();
}

bool Tf_RFA::postBoxVisible() const {
    return !m_dm.pharmacyLoc;
}

bool Tf_RFA::documentButtonVisible(int index) const {
    return index == 0 || postBoxVisible();
}

bool Tf_RFA::documentButtonCurrent(int index) const {
    return !m_dm.pharmacyLoc && m_report != 8 && index == m_report - 1;
}

bool Tf_RFA::isPosted() const {
    const Dataset& summary = m_dm.qry_RFA;
    return m_open && summary.isOpen() && !summary.isEmpty() &&
           summary.asString(s("CF4POSTED")) == s("Y");
}

// --- Text input ---------------------------------------------------------------------

int Tf_RFA::maxLength(const Dataset& dataset, const QString& column) {
    const int index = dataset.fieldIndex(column);
    if (index < 0)
        return 0;
    const Field& field = dataset.fields().at(index);
    return field.type == FieldType::String ? field.size : 0;
}

QString Tf_RFA::unstorableCharacterHint(const QString& text) const {
    return unstorableCharacterHintFor(m_dm.db_1, text);
}

} // namespace kelvor
