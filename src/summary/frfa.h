#pragma once

#include "data/preparations.h"
#include "medication/medicinerecord.h"
#include "summary/cf4controls.h"
#include "summary/editordocuments.h"
#include "summary/stay.h"
#include "summary/summarydata.h"
#include "summary/summaryrowstate.h"
#include "summary/typingjournal.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kelvor {

class Cf4FileWriter;
class CompanionStores;
class DocumentPrinter;
class Dataset;
class Diagnoses;
class Dialogs;
class DoctorsOrders;
class StayRecords;
class SummaryPosting;
class Connection;
struct ServerTime;
struct UserData;
struct SummaryData;
struct MedicineData;
struct OrderData;
struct Session;

// What the editor's logic asks of its window: showing and hiding it. The
// window implements it; tests use a small recording view.
class SummaryEditorView {
public:
    virtual ~SummaryEditorView() = default;
    // Shows the window maximised, not modal, and brings it to the front.
    // Only shows: the logic has already loaded everything when it calls this.
    virtual void showEditor() = 0;
    // Hides the window. Must not call Tf_RFA::close() back.
    virtual void hideEditor() = 0;
};

// The clinical summary editor ("Patient's Clinical Summary"): one stay's
// summary (HIS_PHICCF4) held by the current user while it is open.
//
// How the window binds to it:
// - Check boxes and text fields of the CF4 pages bind BY COLUMN NAME (the
//   check box's objectName is its column, see summary/checklist.h) to the
//   current row of qry_RFA; the chief complaint binds to CHIEFCOMPLAINT
//   of qry_HospRec. Both are kept in editing while the editor is open, so
//   the window writes with Dataset::setValue at once: a check box click
//   writes "Y" or "N" (a null reads as cleared), a text field its text when
//   it is left. The window re-reads every bound control when either dataset
//   emits reset() (a save reloads them) and on changed().
// - Text fields take at most maxLength(dataset, column) characters and ask
//   unstorableCharacterHint(text) before handing a text over: a non-empty
//   hint is shown to the user (as a tool tip or a warning) and the text is
//   not written.
// - The window reports the tab it switches to with pageChanged(int) and
//   selects the tab that pageRequested(int) names; pageVisible(int) says
//   which tabs show. The side panel's document buttons call
//   selectDocument(mode) (checklist::documentModeOfButton).
// - "&Save" calls saveFromButton(), "&Close" and the close box call close().
// - Every column a control writes is reported with columnWritten(column), so
//   the rules of the CF4 pages follow (controls() holds what they decide:
//   enabled controls and required marks). Ticking "POST CLINICAL SUMMARY"
//   calls post(). The window hands what is being typed to the row before
//   each of these calls and before a page change.
// - Everything else the window shows (caption, header labels, what is
//   visible, read-only) is read from the state below after changed().
//
// The jobs behind it have their own units: the claim of a stay
// (stayclaim.h), the reading and writing of the stay's records and the
// record holder (stayrecords.h), posting (summaryposting.h), the pages of
// each document (editordocuments.h) and the CF4 pages' rules
// (cf4controls.h); Tf_RFA is the face the window talks to and decides what
// is told.
class Tf_RFA : public QObject {
    Q_OBJECT
public:
    static constexpr int pageCount = editorpages::count;

    // `workstationAddress` gives this workstation's IPv4 address, which the
    // record holder stores.
    Tf_RFA(Connection& db, const ServerTime& serverTime, UserData& userData,
           SummaryData& summaryData, MedicineData& medicineData, OrderData& orderData,
           const Session& session, Dialogs& dialogs, std::function<QString()> workstationAddress);
    ~Tf_RFA() override;

    void setView(SummaryEditorView* view) { m_view = view; }
    // The "Doctors Order" page and the diagnoses of the "Refferal Form"
    // page, loaded for each stay this editor opens.
    void setDoctorsOrders(DoctorsOrders* orders);
    DoctorsOrders* doctorsOrders() const { return m_orders; }
    void setDiagnoses(Diagnoses* diagnoses);
    Diagnoses* diagnoses() const { return m_diagnoses; }
    // The companion documents (Discharge Summary to CF3), opened with each
    // stay and stored with the saves.
    void setDocuments(CompanionStores* documents) { m_documents = documents; }
    // The printouts of the "Print" button.
    void setPrinter(DocumentPrinter* printer) { m_printer = printer; }
    // Where what is typed into the summary (its own columns and the chief
    // complaint) is kept against a power cut or a crash until it is saved;
    // without one nothing is kept.
    void setJournal(TypingJournal* journal) { m_journal = journal; }
    // The electronic CF4 of the "Export CF4 XML" button.
    void setCf4FileWriter(Cf4FileWriter* writer) { m_cf4File = writer; }

    // --- Opening and closing -------------------------------------------------

    // "&View Patient" on a stay of the list: claims the stay's summary for
    // the current user (creating it when the stay has none) in one short
    // step, loads the stay and shows the editor, which saves at once. False,
    // with a warning naming the holder, while another user holds it; false,
    // with a message, when a row of the stay stays locked by another program
    // (told within the connection's lock timeout) or a read fails. The
    // editor stays closed then, and a stay claimed but not loaded is
    // released again.
    bool openStay(const Stay& stay);
    // The preparing of what openStay runs, one statement a step: run while
    // the list is shown, so that the first opening of a session waits no
    // longer than a later one.
    Preparations openingPreparations();
    // "&Close" or the window's close box: releases the record holder (what
    // was typed since the last save is dropped), hides the window and emits
    // closed(). True when closed (also when nothing was open); false, with
    // the error shown and the editor still open, when the release failed.
    bool close();
    // Ending the program ("Exit Application", a stop signal, log off): the
    // editor's own close; the window is hidden even if the release failed.
    void shutDown();
    bool isOpen() const { return m_open; }
    // True while this editor has that stay open.
    bool isEditing(int stayId) const { return m_open && m_stay.id == stayId; }

    // --- Saving -------------------------------------------------------------

    // Writes the open summary with its stamps, copy columns and record
    // holder and the stay's record, in one transaction, then reloads both.
    // With `confirm`, "Created successfully" or "Updated successfully" after
    // the write. A refused write is shown as an error and everything typed
    // stays as it was; false then.
    // With `medicines`, the stay's medicine record is stored in the same
    // transaction (a refusal stores none of it and keeps every line).
    bool save(bool confirm = false, bool medicines = false);
    // "&Save": a draft is saved with its confirmation; a posted summary is
    // not written ("Saved successfully"). The companion document in view is
    // stored with either, when it was stored before.
    void saveFromButton();

    // The "Drugs and Medicine" page: the stay's medicine record, loaded with
    // the stay, stored by "&Save" and, silently, by the close.
    MedicineRecord& medicines() { return m_medicines; }
    // The open summary as the medication pages read and write it.
    SummaryState& summaryState() { return m_summaryState; }

    // --- Pages and documents -----------------------------------------------

    // The window switched to tab `page`. In the CF4 document, leaving a page
    // of an editable summary saves silently and warns about what the page
    // still lacks (the page change stands); entering a page runs its rules.
    void pageChanged(int page);
    int currentPage() const { return m_page; }
    bool pageVisible(int page) const;
    // The tab's caption (page 5 says when it is the Rx access view).
    QString pageCaption(int page) const;
    // A side-panel document button: saves silently, with the chosen
    // companion document in the same transaction (its row is created by
    // this; the CF3 also copies from the summary), then shows that
    // document's pages. A refused save is shown and the editor stays on the
    // document it showed. The referral menu's items show their pages
    // without saving. The first page change after a switch stores the
    // companion document in view once.
    void selectDocument(DocumentMode mode);
    DocumentMode documentMode() const { return m_report; }

    // --- State the window shows ----------------------------------------------

    QString caption() const { return QStringLiteral("Patient's Clinical Summary"); }
    int refid() const { return m_stay.id; }
    const Stay& stay() const { return m_stay; }
    // Header: "PATIENT NAME :" value.
    QString patientLine() const { return m_stay.patientLine(); }
    // "ADMITTED" value, in the workstation's date-time format.
    QString admittedText() const;
    // "DISCHARGED" caption and value show only when the stay has one.
    bool dischargedVisible() const { return m_stay.discharged.isValid(); }
    QString dischargedText() const;
    // "POST CLINICAL SUMMARY", "Print" and the document buttons but "CF4"
    // are hidden in a session with Rx access.
    bool postBoxVisible() const;
    bool printVisible() const { return postBoxVisible(); }
    // "Print": the document in view as it stands, typed or saved, in its
    // preview; nothing is stored. Enabled for a document with a printout.
    bool printEnabled() const;
    void print();
    QString printCaption() const { return m_printCaption; }
    // "Export CF4 XML", beside "Print" in the CF4: asks where to save the
    // electronic CF4 ("CF4-<stay>.xml" offered) and writes it, then tells
    // where it went or why nothing was written. Only a posted summary that
    // the insurer would accept (claimReadiness) is written; otherwise the
    // message says why (the warnings listed), and nothing is asked.
    bool exportVisible() const;
    bool exportEnabled() const { return m_open && m_cf4File && exportVisible(); }
    void exportCf4File();
    bool documentButtonVisible(int index) const;
    // The button of the document in view is drawn flat (none in an Rx
    // access session, nor for the referral letter, which has no button).
    bool documentButtonCurrent(int index) const;
    // The physician-on-duty lookup (KELVORID) is enabled only by a login
    // through the button beside it (overwrite()), until page 0's rule runs
    // again.
    bool physicianLookupEnabled() const { return m_open && m_controls.physicianLookupEnabled(); }
    // The button beside the lookup, while the summary is editable.
    bool overwriteEnabled() const { return m_open && !isPosted() && bool(m_login); }
    // The button beside the lookup: saves what was typed, shows the login
    // window, and enables the lookup for whoever logged in, who is the
    // session's user from then on. A login window closed without a valid
    // login ends the program: the editor then closes as it does at the end
    // of the program, releasing the summary.
    void overwrite();
    // Shows the login window modally; true when someone logged in.
    void setLogin(std::function<bool()> login) { m_login = std::move(login); }
    // A posted summary (CF4POSTED "Y") is read-only on the CF4 pages.
    bool isPosted() const;
    bool readOnly() const { return isPosted(); }
    // Enabled controls and required marks of the four CF4 pages.
    const Cf4Controls& controls() const { return m_controls; }

    // --- The CF4 pages' rules and posting ----------------------------------

    // A control wrote `column`: the rule that follows it runs, and the value
    // is journaled.
    void columnWritten(const QString& column);
    // A text field of `column` holds `text` after a key or a paste, before
    // it is written: journaled at once.
    void textTyped(const QString& column, const QString& text);
    // A control of a companion or referral document's page wrote `value`
    // into `column` of the document's dataset (named `dataset`), or a text
    // field there holds `value` as typed: journaled at once, whether the
    // summary is posted or not, since a document is stored either way.
    void documentTyped(const QString& dataset, const QString& column, const QVariant& value);
    // A document's "Copy Info from CF4" stored it, with what was typed.
    void documentStored(const QString& dataset);
    // The section check of page `page` (0 to 5): its warnings are shown;
    // true when the page is complete enough to post.
    bool checkPage(int page);
    // "POST CLINICAL SUMMARY" ticked: posts a discharged stay whose six pages
    // pass their checks, after a confirmation; a No drops what was changed
    // since the last save. The summary is read-only at once. False when it
    // was not posted (the box shows cleared again).
    bool post();

    // --- Text input -----------------------------------------------------------

    // The characters a text column holds (its declared size); 0 when it has
    // no limit (a text BLOB) or the column is not in the dataset.
    static int maxLength(const Dataset& dataset, const QString& column);
    // Empty when the database can store every character of `text`; else a
    // hint naming the first character it cannot store.
    QString unstorableCharacterHint(const QString& text) const;

signals:
    void changed();
    // The logic selects a tab (the first page of a document).
    void pageRequested(int page);
    // The editor has closed and released its summary (the list refreshes).
    void closed();

private:
    // Which companion document a save stores with the summary: the one a
    // side-panel button chose (created if new), or the one in view when it
    // was stored before.
    enum class DocumentStore { None, Selected, Update };
    bool write(bool confirm, bool medicines, DocumentMode document, DocumentStore store);
    // The companion document in view, alone, when it was stored before.
    bool storeDocumentInView();
    void tellStored(DocumentMode document);
    void formShow();
    void reloadAfterSave();
    void showPages(DocumentMode mode);
    void leavePage(int page);
    void enterPage(int page);
    // The open stay's doctor's orders, which the check of page 4 reads.
    void reloadDoctorsOrders();
    // The summary (qry_RFA) or, for the chief complaint, the stay's record.
    Dataset& datasetOf(const QString& column) const;
    void journal(const QString& column, const QVariant& value);
    void journalChange(const TypingJournal::Change& change);
    // What was typed into these datasets is stored: the journal lets it go.
    void forgetTyping(const QStringList& datasets);
    void tellJournalFailed();
    // The summary and the stay's record, which every save stores.
    QStringList summaryDatasets() const;
    // Puts the changes an earlier session typed into a document back into
    // its row; when the documents cannot be read, that is shown and the
    // changes are kept for the next opening.
    void restoreDocuments(const QList<TypingJournal::Change>& changes);
    // The summary's row as last saved: its key and latest stamp.
    QString summaryStamp() const;
    // Offers back what an earlier session of this user typed into the stay
    // and did not save; `stampAtOpening` is the summary as the opening read
    // it, before its own save.
    void offerTyping(const TypingJournal::Left& left, const QString& stampAtOpening);

    Connection& m_db;
    const ServerTime& m_serverTime;
    UserData& m_userData;
    SummaryData& m_summaryData;
    MedicineData& m_medicineData;
    OrderData& m_orderData;
    const Session& m_session;
    Dialogs& m_dialogs;
    std::function<QString()> m_workstationAddress;
    std::function<bool()> m_login;
    SummaryEditorView* m_view = nullptr;
    Cf4Controls m_controls;
    DoctorsOrders* m_orders = nullptr;
    Diagnoses* m_diagnoses = nullptr;
    CompanionStores* m_documents = nullptr;
    DocumentPrinter* m_printer = nullptr;
    TypingJournal* m_journal = nullptr;
    bool m_journalFailed = false; // told once a stay
    Cf4FileWriter* m_cf4File = nullptr;

    Stay m_stay;
    bool m_open = false;
    DocumentMode m_report = DocumentMode::None;
    bool m_saved = false;
    bool m_isShow = false;
    int m_page = 0;
    QString m_printCaption = QStringLiteral("Print");
    SummaryRowState m_summaryState{m_summaryData.qry_RFA};
    MedicineRecord m_medicines{m_db,      m_serverTime, m_medicineData,
                               m_session, m_dialogs,    m_summaryState};
    std::unique_ptr<StayRecords> m_records;
    std::unique_ptr<SummaryPosting> m_posting;
};

} // namespace kelvor
