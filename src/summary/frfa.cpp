#include "summary/frfa.h"

#include "base/datetext.h"
#include "base/dialogs.h"
#include "base/literal.h"
#include "data/calcfields.h"
#include "data/connection.h"
#include "data/servertime.h"
#include "medication/diagnoses.h"
#include "medication/doctorsorders.h"
#include "medication/medicationdata.h"
#include "summary/cf4file.h"
#include "summary/checklist.h"
#include "summary/claimreadiness.h"
#include "summary/companionstores.h"
#include "summary/documentprinter.h"
#include "summary/sectionchecks.h"
#include "summary/stayclaim.h"
#include "summary/stayrecords.h"
#include "summary/summarydata.h"
#include "summary/summaryposting.h"
#include "summary/summaryrecord.h"
#include "users/session.h"
#include "users/userdata.h"

#include <QLocale>
#include <QScopeGuard>

#include <memory>
#include <utility>

namespace kelvor {

namespace {

// The documents of the side panel besides the CF4, stored by their button
// and by the first page change after it.
bool isCompanion(DocumentMode mode) {
    return mode >= DocumentMode::DischargeSummary && mode <= DocumentMode::Cf3;
}

QString busyText() {
    return s("This patient's record is being changed by another workstation or program. "
             "Please try again in a moment.");
}

} // namespace

Tf_RFA::Tf_RFA(Connection& db, const ServerTime& serverTime, UserData& userData,
               SummaryData& summaryData, MedicineData& medicineData, OrderData& orderData,
               const Session& session, Dialogs& dialogs,
               std::function<QString()> workstationAddress)
    : m_db(db)
    , m_serverTime(serverTime)
    , m_userData(userData)
    , m_summaryData(summaryData)
    , m_medicineData(medicineData)
    , m_orderData(orderData)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_workstationAddress(workstationAddress)
    , m_controls(summaryData.qry_RFA, summaryData.qry_HospRec)
    , m_records(std::make_unique<StayRecords>(serverTime, userData, summaryData, medicineData,
                                              orderData, session, std::move(workstationAddress)))
    , m_posting(std::make_unique<SummaryPosting>(db, serverTime, summaryData, medicineData, session,
                                                 dialogs, *m_records, m_medicines)) {
    m_records->setPages(m_orders, &m_medicines, m_diagnoses);
    // OBGYN_NAY ticks the printout's "not applicable" box of the OB history.
    m_summaryData.qry_RFA.setRowHandler([](Dataset& summary) {
        summary.setValue(s("OBGYN_NAY"), obgynNotApplicableMark(summary.value(s("OBAPPLICABLE"))));
    });
}

Tf_RFA::~Tf_RFA() = default;

void Tf_RFA::setDoctorsOrders(DoctorsOrders* orders) {
    m_orders = orders;
    m_records->setPages(m_orders, &m_medicines, m_diagnoses);
}

void Tf_RFA::setDiagnoses(Diagnoses* diagnoses) {
    m_diagnoses = diagnoses;
    m_records->setPages(m_orders, &m_medicines, m_diagnoses);
}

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
        m_dialogs.runWhileBusy([&] { claim = claimStay(m_db, stay.id, claimant); });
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
    m_controls.reset();
    try {
        m_records->load(stay.id, claim.summaryId, claim.created);
        if (m_documents)
            m_documents->open(stay, claim.created);
    } catch (const DbError& error) {
        // Claimed but not loaded: the stay must not stay held by an editor
        // that never opened. Should the release fail as well, the holder
        // stays until this user opens the stay again, as after a workstation
        // that ended without closing; the reading's failure is what is told.
        try {
            m_records->releaseHolder();
        } catch (const DbError&) {
        }
        m_dialogs.error(notOpened + error.message());
        return false;
    }
    std::optional<TypingJournal::Left> left;
    if (m_journal)
        left = m_journal->left(m_db.databaseName(), m_session.userid, stay.id);
    const QString stampAtOpening = summaryStamp();
    m_open = true;
    formShow();
    if (m_journal && m_open) {
        m_journalFailed = false;
        m_journal->start(m_db.databaseName(), m_session.userid, stay.id);
        m_journal->setSummaryStamp(summaryStamp());
        if (left)
            offerTyping(*left, stampAtOpening);
    }
    return true;
}

Preparations Tf_RFA::openingPreparations() {
    Preparations steps;
    addClaimPreparations(m_db, steps);
    m_records->addLoadPreparations(steps);
    return steps;
}

QString Tf_RFA::summaryStamp() const {
    const Dataset& summary = m_summaryData.qry_RFA;
    if (!summary.isOpen() || summary.isEmpty())
        return QString();
    QDateTime stamp = summary.asDateTime(s("UPDATEDDATETIME"));
    if (!stamp.isValid())
        stamp = summary.asDateTime(s("CREATEDDATETIME"));
    return summary.asString(s("ID")) + QLatin1Char(' ') + stamp.toString(Qt::ISODateWithMs);
}

// A posted summary takes nothing (its documents still do); a summary saved
// since the typing (on another workstation, or here after it) is told, and
// what is restored goes over it in the typed fields alone. Either way the
// physician reviews what is restored and saves it: nothing is written here.
// The question's default is Yes: an Enter must not throw the typing away.
void Tf_RFA::offerTyping(const TypingJournal::Left& left, const QString& stampAtOpening) {
    const QString when =
        datetext::date(left.typedAt) + QLatin1Char(' ') + datetext::time(left.typedAt);
    const QStringList summary = summaryDatasets();
    QList<TypingJournal::Change> summaryChanges;
    QList<TypingJournal::Change> documentChanges;
    for (const TypingJournal::Change& change : left.changes)
        (summary.contains(change.dataset) ? summaryChanges : documentChanges).append(change);
    if (isPosted() && !summaryChanges.isEmpty()) {
        summaryChanges.clear();
        m_dialogs.information(s("What was typed on %1 was not restored: the clinical summary "
                                "has been posted since.")
                                  .arg(when));
    }
    if (summaryChanges.isEmpty() && documentChanges.isEmpty()) {
        m_journal->clear();
        return;
    }
    QString question = s("Restore what was typed on %1?").arg(when);
    if (!summaryChanges.isEmpty() && left.summaryStamp != stampAtOpening)
        question += s("\n\nThe clinical summary has been saved since then. What is restored "
                      "replaces what it holds now in the fields that were typed.");
    if (!m_dialogs.confirm(question, Dialogs::Answer::Yes)) {
        m_journal->clear();
        return;
    }
    for (const TypingJournal::Change& change : summaryChanges) {
        Dataset& dataset = datasetOf(change.column);
        if (dataset.name() != change.dataset || !dataset.isOpen() || dataset.isEmpty() ||
            !dataset.hasField(change.column))
            continue;
        dataset.setValue(change.column, change.value);
        m_controls.written(change.column);
        journal(change.column, change.value);
    }
    if (!documentChanges.isEmpty())
        restoreDocuments(documentChanges);
    emit changed();
}

void Tf_RFA::restoreDocuments(const QList<TypingJournal::Change>& changes) {
    QList<Dataset*> rows;
    try {
        for (const TypingJournal::Change& change : changes)
            rows.append(m_documents ? m_documents->documentRows(change.dataset) : nullptr);
    } catch (const DbError& error) {
        // Kept as typed, so the next opening offers them again.
        for (const TypingJournal::Change& change : changes)
            journalChange(change);
        m_dialogs.error(s("What was typed into the documents was not restored; it is offered "
                          "again when this stay is next opened.\n\n") +
                        error.message());
        return;
    }
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const TypingJournal::Change& change = changes.at(i);
        Dataset* document = rows.at(i);
        if (!document || !document->isOpen() || document->isEmpty() ||
            !document->hasField(change.column))
            continue;
        if (document->state() == Dataset::State::Browse)
            document->edit();
        document->setValue(change.column, change.value);
        journalChange(change);
    }
}

// Everything is read by now: what follows shows it and saves.
void Tf_RFA::formShow() {
    if (m_view)
        m_view->showEditor();
    m_isShow = true;
    m_page = 0;
    emit pageRequested(0);
    selectDocument(DocumentMode::Cf4);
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
    try {
        // The medicine record is kept, silently, even when nothing else is.
        m_medicines.update(StoreMessages::Hidden);
        m_records->releaseHolder();
    } catch (const DbError& error) {
        m_medicines.setPageMessages(StoreMessages::Shown);
        m_dialogs.error(error.message());
        return false;
    }
    // From now on the page's own button reports its store.
    m_medicines.setPageMessages(StoreMessages::Shown);
    m_open = false;
    if (m_journal)
        m_journal->stop();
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
        if (m_journal)
            m_journal->stop();
        if (m_view)
            m_view->hideEditor();
    }
}

// --- Saving -------------------------------------------------------------------

bool Tf_RFA::save(bool confirm, bool medicines) {
    return write(confirm, medicines, DocumentMode::None, DocumentStore::None);
}

bool Tf_RFA::write(bool confirm, bool medicines, DocumentMode document, DocumentStore store) {
    if (!m_open)
        return false;
    const bool creating = m_records->creating();
    bool storingMedicines = false;
    // The documents this save stores: the one asked for, a referral
    // document in view, which every save of the editor stores, and the
    // document a side-panel button leaves, whose typing would otherwise go
    // unsaved without a word.
    QList<DocumentMode> storing;
    QList<Dataset*> written;
    try {
        written = m_records->stageSave(m_controls);
        // Only the CF4's "&Save" stores the medicine record with the summary,
        // and it reports the store.
        storingMedicines = medicines && m_medicines.stageStore(StoreMessages::Shown);
        if (storingMedicines)
            written << &m_medicineData.qry_Drugs;
        const bool referralInView =
            m_report == DocumentMode::ReferralForm || m_report == DocumentMode::ReferralLetter;
        const bool leavingDocument =
            store == DocumentStore::Selected && document != m_report && isCompanion(m_report);
        if (m_documents && (store != DocumentStore::None || referralInView)) {
            const QDateTime now = m_serverTime.serverDateTime();
            if (store != DocumentStore::None) {
                Dataset* staged = store == DocumentStore::Selected
                                      ? m_documents->stageSelected(document, now)
                                      : m_documents->stageUpdate(document, now);
                if (staged) {
                    written << staged;
                    storing << document;
                }
            }
            if ((referralInView || leavingDocument) && !storing.contains(m_report)) {
                if (Dataset* staged = m_documents->stageUpdate(m_report, now)) {
                    written << staged;
                    storing << m_report;
                }
            }
        }
        m_db.applyUpdates(written);
    } catch (const DbError& error) {
        // Nothing was written, whether a read before the write failed (the
        // server's time, the holder's row) or the write itself: every change
        // stays pending, and the fields keep what was typed.
        const QString reason =
            storingMedicines ? m_medicines.describeRefusal(error) : error.message();
        if (storingMedicines)
            m_medicines.abandonStore();
        QStringList titles;
        for (DocumentMode mode : storing) {
            m_documents->keepEditing(mode);
            titles << m_documents->title(mode);
        }
        m_records->keepEditing();
        m_dialogs.error((titles.isEmpty()
                             ? s("The clinical summary was not saved.\n\n")
                             : s("The clinical summary and ") + titles.join(s(" and ")) +
                                   s(" were not saved.\n\n")) +
                        reason);
        emit changed();
        return false;
    }
    if (storingMedicines)
        m_medicines.finishStore(StoreMessages::Shown);
    m_records->saved();
    QStringList stored = summaryDatasets();
    for (const Dataset* dataset : written)
        stored << dataset->name();
    forgetTyping(stored);
    if (confirm)
        m_dialogs.information(creating ? s("Created successfully") : s("Updated successfully"));
    reloadAfterSave();
    for (DocumentMode mode : storing)
        tellStored(mode);
    return true;
}

void Tf_RFA::tellStored(DocumentMode document) {
    const QString notice = m_documents->stored(document);
    if (!notice.isEmpty())
        m_dialogs.information(notice);
}

bool Tf_RFA::storeDocumentInView() {
    if (!m_open || !m_documents)
        return true;
    Dataset* staged = nullptr;
    try {
        staged = m_documents->stageUpdate(m_report, m_serverTime.serverDateTime());
        if (!staged)
            return true;
        m_db.applyUpdates({staged});
    } catch (const DbError& error) {
        if (staged)
            m_documents->keepEditing(m_report);
        QString what = m_documents->title(m_report);
        if (!what.isEmpty())
            what[0] = what[0].toUpper();
        m_dialogs.error(what + s(" was not saved.\n\n") + error.message());
        return false;
    }
    forgetTyping({staged->name()});
    tellStored(m_report);
    return true;
}

void Tf_RFA::reloadAfterSave() {
    m_records->reopenEditedRows();
    if (m_journal)
        m_journal->setSummaryStamp(summaryStamp());
    emit changed();
}

void Tf_RFA::saveFromButton() {
    if (!m_open)
        return;
    if (!isPosted()) {
        // The CF4's "&Save" stores the medicine record too, with its
        // messages.
        const bool medicines = m_report == DocumentMode::Cf4;
        const auto silentAgain =
            qScopeGuard([this] { m_medicines.setPageMessages(StoreMessages::Hidden); });
        write(true, medicines, m_report, DocumentStore::Update);
        return;
    }
    // A posted summary is not written again; the companion document in view
    // is.
    if (storeDocumentInView())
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
    if (m_open && m_report == DocumentMode::Cf4)
        enterPage(page);
    if (page == editorpages::doctorsOrder && m_orders)
        m_orders->updatePage();
    emit changed();
}

void Tf_RFA::leavePage(int page) {
    if (m_report == DocumentMode::Cf4) {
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
    // The companion document in view is stored once after it was chosen.
    if (!m_saved) {
        m_saved = true;
        storeDocumentInView();
    }
    // The orders page tells a physician from other users by this row.
    m_userData.brw_user1.reopenWhere(s("where ID = ?"), {m_session.userid});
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
        m_orderData.qry_DocOrder.reopenWhere(s("where CANCELLED = 'N' and HOSPITALRECNO = ?"),
                                             {m_stay.id});
}

void Tf_RFA::columnWritten(const QString& column) {
    if (!m_open)
        return;
    m_controls.written(column);
    const Dataset& dataset = datasetOf(column);
    if (dataset.isOpen() && !dataset.isEmpty() && dataset.hasField(column))
        journal(column, dataset.value(column));
    emit changed();
}

void Tf_RFA::textTyped(const QString& column, const QString& text) {
    if (m_open)
        journal(column, text.isEmpty() ? QVariant() : QVariant(text));
}

Dataset& Tf_RFA::datasetOf(const QString& column) const {
    return m_summaryData.qry_RFA.hasField(column) ? m_summaryData.qry_RFA
                                                  : m_summaryData.qry_HospRec;
}

void Tf_RFA::documentTyped(const QString& dataset, const QString& column, const QVariant& value) {
    if (!m_open)
        return;
    if (summaryDatasets().contains(dataset))
        journal(column, value);
    else
        journalChange({dataset, column, value});
}

void Tf_RFA::documentStored(const QString& dataset) {
    if (m_open)
        forgetTyping({dataset});
}

QStringList Tf_RFA::summaryDatasets() const {
    return {m_summaryData.qry_RFA.name(), m_summaryData.qry_HospRec.name()};
}

void Tf_RFA::journal(const QString& column, const QVariant& value) {
    if (!isPosted())
        journalChange({datasetOf(column).name(), column, value});
}

void Tf_RFA::forgetTyping(const QStringList& datasets) {
    if (m_journal && !m_journal->forget(datasets))
        tellJournalFailed();
}

void Tf_RFA::journalChange(const TypingJournal::Change& change) {
    if (m_journal && m_journal->isStarted() && !m_journal->record(change))
        tellJournalFailed();
}

// Once a stay: typing goes on, and the physician knows to save more often.
void Tf_RFA::tellJournalFailed() {
    if (m_journalFailed)
        return;
    m_journalFailed = true;
    m_dialogs.warning(s("What is typed cannot be kept on this workstation until it is "
                        "saved, so a power cut would lose it. Save often.\n\n") +
                      m_journal->error());
}

bool Tf_RFA::checkPage(int page) {
    const SectionCheck check =
        checkSection(page, {m_summaryData.qry_RFA, m_summaryData.qry_HospRec,
                            m_orderData.qry_DocOrder, m_medicineData.tb_Drugs});
    for (const SectionWarning& warning : check.warnings)
        m_dialogs.titledWarning(warning.title, warning.text);
    return check.passed;
}

bool Tf_RFA::post() {
    if (!m_open || isPosted())
        return false;
    const int drops = m_records->drops();
    const bool posted = m_posting->post(
        m_stay, [this] { reloadDoctorsOrders(); }, [this](int page) { return checkPage(page); });
    // Posted, or what was typed dropped by a No: nothing typed into the
    // summary is pending. What the documents hold is not posted.
    if (posted || m_records->drops() != drops)
        forgetTyping(summaryDatasets());
    if (posted) {
        m_page = 0;
        emit pageRequested(0);
        m_controls.refreshReasonForAdmission();
        m_controls.refreshSignsAndSymptoms();
        m_controls.refreshVitalSigns();
    }
    // Whatever it came to, the box shows the summary's state again.
    emit changed();
    return posted;
}

bool Tf_RFA::pageVisible(int page) const {
    return editorpages::visible(page, m_report, m_session.pharmacy);
}

QString Tf_RFA::pageCaption(int page) const {
    return editorpages::caption(page, m_session.pharmacy);
}

void Tf_RFA::selectDocument(DocumentMode mode) {
    if (editorpages::ofMode(mode).isEmpty())
        return;
    // The side panel's buttons save first, with the document they choose;
    // the referral menu's items and the opening of the editor do not.
    if (int(mode) <= int(DocumentMode::Cf3) && !m_isShow &&
        !write(false, false, mode, DocumentStore::Selected))
        return;
    // A referral item saves nothing but the companion document it leaves,
    // as typed.
    if (int(mode) > int(DocumentMode::Cf3) && !m_isShow && isCompanion(m_report) &&
        !storeDocumentInView())
        return;
    m_report = mode;
    m_saved = false;
    const QString print = editorpages::printCaption(mode);
    if (!print.isEmpty())
        m_printCaption = print;
    if (m_documents && m_open) {
        try {
            m_documents->chosen(mode);
        } catch (const DbError& error) {
            // The document is shown all the same, with what it held.
            m_dialogs.error(error.message());
        }
    }
    showPages(mode);
}

void Tf_RFA::showPages(DocumentMode mode) {
    const int first = editorpages::first(mode, m_session.pharmacy);
    m_page = first;
    if (mode == DocumentMode::Cf4)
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
    // What is typed from now on is the new user's.
    if (m_journal && m_journal->isStarted()) {
        m_journal->stop();
        m_journal->start(m_db.databaseName(), m_session.userid, m_stay.id);
        m_journal->setSummaryStamp(summaryStamp());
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
    return !m_session.pharmacy;
}

bool Tf_RFA::printEnabled() const {
    return m_open && m_printer && printVisible() && m_printer->canPrint(m_report);
}

void Tf_RFA::print() {
    if (printEnabled())
        m_printer->print(m_report, m_stay);
}

bool Tf_RFA::exportVisible() const {
    return editorpages::exportVisible(m_report, m_session.pharmacy);
}

void Tf_RFA::exportCf4File() {
    if (!exportEnabled())
        return;
    Cf4FileOutcome refused;
    if (!isPosted()) {
        refused.status = Cf4FileOutcome::Status::NotPosted;
    } else {
        refused.reasons = claimReadiness(claimFactsOf(
            m_summaryData.qry_RFA, m_summaryData.qry_HospRec, m_medicineData.tb_Drugs));
        if (!refused.reasons.isEmpty())
            refused.status = Cf4FileOutcome::Status::NotReady;
    }
    if (!refused.written()) {
        m_dialogs.warning(cf4FileMessage(refused, {}));
        return;
    }
    const QString path = m_dialogs.saveFileName(s("Export CF4 XML"), s("CF4-%1.xml").arg(m_stay.id),
                                                s("XML files (*.xml)"));
    if (path.isEmpty())
        return;
    Cf4FileOutcome outcome;
    try {
        outcome = m_cf4File->writeCf4File(m_stay.id, path);
    } catch (const DbError& error) {
        m_dialogs.error(s("The CF4 XML file was not written.\n\n") + error.message());
        return;
    }
    if (outcome.written())
        m_dialogs.information(cf4FileMessage(outcome, path));
    else
        m_dialogs.warning(cf4FileMessage(outcome, path));
}

bool Tf_RFA::documentButtonVisible(int index) const {
    return editorpages::documentButtonVisible(index, m_session.pharmacy);
}

bool Tf_RFA::documentButtonCurrent(int index) const {
    return editorpages::documentButtonCurrent(index, m_report, m_session.pharmacy);
}

bool Tf_RFA::isPosted() const {
    return m_open && m_summaryState.posted();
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
    return unstorableCharacterHintFor(m_db, text);
}

} // namespace kelvor
