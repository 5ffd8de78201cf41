/*
 * Builds and drives the clinical summary editor window: a header band, a side panel of document
 * buttons, a tab widget of pages and a bottom row of buttons, all laid out by the constructor.
 * Controls are named after their column and bound through two ColumnBinders to the summary and
 * stay rows. Their writes and typing go to Tf_RFA, and the optional companion and referral pages
 * report edits through documentTyped. Tf_RFA's changed signal runs refresh, which reads captions,
 * visibility and enabled states back from the logic. Every button or tab switch that hands over to
 * the logic first calls commitTyping, so text still being typed reaches the rows.
 */
#include "ui/summary/frfawindow.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "base/textguards.h"
#include "data/dataset.h"
#include "summary/checklist.h"
#include "ui/base/columnbinder.h"
#include "ui/base/datefield.h"
#include "ui/base/guarded.h"
#include "ui/base/textguard.h"
#include "ui/base/windowhelpers.h"
#include "ui/documents/companionpages.h"
#include "ui/medication/diagnosislist.h"
#include "ui/medication/doctorsorderspage.h"
#include "ui/medication/medicinerecordpage.h"
#include "ui/referrals/referralpages.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kelvor {

namespace cl = checklist;

namespace {

// Bold label at 1.2 times the default point size, so a 9 pt font becomes 10.8 pt.
QLabel* heading(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    return label;
}

// The object name is the column, which is how a binder finds the control. With setTabChangesFocus,
// Tab leaves the memo instead of inserting a tab, so the page's tab chain still works through
// memos.
QPlainTextEdit* memo(const QString& column) {
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(column);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setTabChangesFocus(true);
    return edit;
}

// Single-line field named after the column it is bound to.
QLineEdit* textField(const QString& column) {
    auto* edit = new QLineEdit;
    edit->setObjectName(column);
    return edit;
}

// Tab moves through a page's controls in the order they were laid out:
// down each column of a checklist, then to the text that goes with it.
void chainTabOrder(QWidget* page) {
    // Holds the last control accepted so far. Each accepted control is chained after it, and the
    // first accepted control gets no predecessor.
    QWidget* previous = nullptr;
    for (QWidget* control : page->findChildren<QWidget*>()) {
        // Named controls of the page only: a control's inner parts carry
        // Qt's own names, and a pop-up (a date field's calendar) is a window
        // of its own.
        const QString name = control->objectName();
        // Skips controls that take no focus, have no name, carry a Qt-internal "qt_" name, or sit
        // in a different top-level window. None of these enter the chain.
        if (control->focusPolicy() == Qt::NoFocus || name.isEmpty() ||
            name.startsWith(QLatin1String("qt_")) || control->window() != page->window())
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

// Marks a required field that is empty with a red border: the control
// alone, by its name, never the pop-ups and parts it holds.
QString requiredMark(const QWidget* control) {
    // An ID selector such as "#CHIEFCOMPLAINT { ... }" applies only to the widget with that object
    // name. Child widgets, which would inherit a plain rule, get no border.
    return QStringLiteral("#%1 { border: 2px solid red; }").arg(control->objectName());
}

} // namespace

// Both binders are children of the window. The logic, the dialogs and the physicians dataset are
// held by reference and must outlive the window.
RfaWindow::RfaWindow(Tf_RFA& logic, Dataset& summary, Dataset& stay, const Dataset& physicians,
                     Dialogs& dialogs, CompanionDocuments* documents, Referrals* referrals,
                     QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_logic(logic)
    , m_dialogs(dialogs)
    , m_summary(new ColumnBinder(summary, dialogs, this))
    , m_stay(new ColumnBinder(stay, dialogs, this))
    , m_physicians(physicians) {
    setObjectName(s("f_RFA"));
    setWindowTitle(m_logic.caption());
    setWindowModality(Qt::NonModal);
    // One character check is shared by both binders and by the companion and referral pages. For
    // each character it asks the logic for its unstorable-character hint.
    const auto unstorable = [&logic](const QString& character) {
        return logic.unstorableCharacterHint(character);
    };
    m_summary->setCharacterCheck(unstorable);
    m_stay->setCharacterCheck(unstorable);
    // Both page sets are optional. createPages substitutes empty widgets where they are absent, so
    // it must run after these are built.
    if (documents)
        m_companionPages = new CompanionPages(*documents, stay, dialogs, unstorable, this);
    if (referrals)
        m_referralPages = new ReferralPages(*referrals, dialogs, unstorable, this);

    m_pages = new QTabWidget;
    m_pages->setObjectName(s("pages"));
    // The tabs of a document scroll rather than widen the window.
    m_pages->setUsesScrollButtons(true);
    // Needs m_pages, m_companionPages and m_referralPages already set, and fills m_medicinesPage
    // and m_cf4Pages.
    createPages();

    auto* middle = new QHBoxLayout;
    middle->addWidget(createSidePanel());
    // The side panel keeps its size and the pages take all the extra width.
    middle->addWidget(m_pages, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createHeader());
    layout->addLayout(middle, 1);
    layout->addWidget(createButtons());

    createPageKeys();
    connectGuarded(m_dialogs, &m_logic, &Tf_RFA::changed, this, &RfaWindow::refresh);
    connectGuarded(m_dialogs, &m_logic, &Tf_RFA::pageRequested, this, &RfaWindow::showPage);
    // Only tab changes the logic did not make itself commit typing and report the page. Changes
    // made inside refresh or showPage run with m_syncing set and return early.
    connectGuarded(m_dialogs, m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (m_syncing)
            return;
        commitTyping();
        m_logic.pageChanged(page);
        // After the tab widget has handled the key, which gives the focus to
        // the tab bar when a warning has just taken it away.
        QTimer::singleShot(0, this, [this] { focusPage(m_pages->currentWidget()); });
    });
    // Summary and stay edits go to the logic by column. written fires for a stored value and typed
    // for text still in progress.
    for (ColumnBinder* binder : {m_summary, m_stay}) {
        connectGuarded(m_dialogs, binder, &ColumnBinder::written, this,
                       [this](const QString& column) { m_logic.columnWritten(column); });
        connectGuarded(m_dialogs, binder, &ColumnBinder::typed, this,
                       [this](const QString& column, const QString& text) {
                           m_logic.textTyped(column, text);
                       });
    }
    // What is typed into a document is journaled like the CF4's typing.
    QList<ColumnBinder*> documentBinders;
    if (m_companionPages) {
        documentBinders << m_companionPages->binders();
        connectGuarded(m_dialogs, m_companionPages, &CompanionPages::documentStored, this,
                       [this](const QString& dataset) { m_logic.documentStored(dataset); });
    }
    if (m_referralPages)
        documentBinders << m_referralPages->binders();
    // For document rows the logic receives the dataset's name, the column and a value. After a
    // write that is the row's stored value. While typing it is the text, and empty text is sent as
    // a null QVariant, so a cleared field reads as no value.
    for (ColumnBinder* binder : documentBinders) {
        const Dataset& rows = binder->dataset();
        connectGuarded(m_dialogs, binder, &ColumnBinder::written, this,
                       [this, &rows](const QString& column) {
                           m_logic.documentTyped(rows.name(), column, rows.value(column));
                       });
        connectGuarded(m_dialogs, binder, &ColumnBinder::typed, this,
                       [this, &rows](const QString& column, const QString& text) {
                           m_logic.documentTyped(rows.name(), column,
                                                 text.isEmpty() ? QVariant() : QVariant(text));
                       });
    }
    // Registered only after every control exists, so the logic never calls back into a half-built
    // view. refresh then fills the controls.
    m_logic.setView(this);
    refresh();
}

RfaWindow::~RfaWindow() {
    // Unregisters so the logic does not call back into a destroyed view.
    m_logic.setView(nullptr);
}

void RfaWindow::showEditor() {
    // Updates the controls from the logic before the window appears, so no stale header or tabs
    // are shown.
    refresh();
    showMaximized();
    raise();
    activateWindow();
    // The physician starts typing on the first page at once.
    QTimer::singleShot(0, this, [this] { focusPage(m_pages->currentWidget()); });
}

// Ctrl+Tab and Ctrl+Shift+Tab (or Ctrl+PgDown and Ctrl+PgUp) change the page
// wherever the focus is in the editor, also in the side panel and header.
void RfaWindow::createPageKeys() {
    // Walks from the current tab in the direction of `by`, skipping hidden tabs, and stops at
    // either end without wrapping. With current tab 4 and tab 5 hidden, Ctrl+Tab lands on 6. On
    // the last visible tab nothing changes.
    const auto step = [this](int by) {
        for (int page = m_pages->currentIndex() + by; page >= 0 && page < m_pages->count();
             page += by) {
            if (m_pages->isTabVisible(page)) {
                m_pages->setCurrentIndex(page);
                return;
            }
        }
    };
    // Qt reports Shift+Tab as Key_Backtab, so Ctrl+Shift+Tab is registered both ways.
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [sequence, by] : keys) {
        // The default window-wide shortcut context makes these fire from any child of this window.
        auto* shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, [step, by] { step(by); });
    }
}

void RfaWindow::hideEditor() {
    hide();
    // Back to the list the stay was opened from, with the keyboard there.
    if (QWidget* list = parentWidget(); list && list->isVisible())
        list->activateWindow();
}

void RfaWindow::closeEvent(QCloseEvent* event) {
    // The logic hides the window once it has released the summary; a close
    // that fails leaves it open.
    event->ignore();
    guarded(m_dialogs, [this] {
        // With a summary open the logic's close runs and does the hiding. Otherwise there is
        // nothing to release and the window hides itself.
        if (m_logic.isOpen())
            m_logic.close();
        else
            hide();
    });
}

// A page chosen from the keyboard (Ctrl+Tab) takes the focus with it, so
// the physician goes on typing there.
void RfaWindow::focusPage(QWidget* page) {
    // Returns when the focus is already inside the page, so a control the user chose keeps it.
    if (!page || page->isAncestorOf(focusWidget()))
        return;
    // Gives the focus to the first child that passes the same naming filter as chainTabOrder and
    // that accepts Tab, is enabled and is visible within the page.
    for (QWidget* control : page->findChildren<QWidget*>()) {
        if (!control->objectName().isEmpty() &&
            !control->objectName().startsWith(QLatin1String("qt_")) &&
            (control->focusPolicy() & Qt::TabFocus) && control->isEnabled() &&
            control->isVisibleTo(page)) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void RfaWindow::commitTyping() {
    // Commits in this order: stay, summary, then the optional companion and referral pages.
    m_stay->commit();
    m_summary->commit();
    if (m_companionPages)
        m_companionPages->commit();
    if (m_referralPages)
        m_referralPages->commit();
}

void RfaWindow::showPage(int page) {
    // The requested page may have just been made visible.
    refresh();
    // While m_syncing is set, the currentChanged handler neither commits nor reports the page back
    // to the logic that asked for it.
    m_syncing = true;
    m_pages->setCurrentIndex(page);
    m_syncing = false;
}

void RfaWindow::refresh() {
    const Tf_RFA& logic = m_logic;
    // Set for the whole refresh, because hiding the current tab with setTabVisible can move the
    // current index and emit currentChanged.
    m_syncing = true;
    setWindowTitle(logic.caption());
    m_patient->setText(logic.patientLine());
    m_admitted->setText(logic.admittedText());
    m_discharged->setText(logic.dischargedText());
    // The three labels of the discharge line show or hide together. Their retained size (set in
    // createHeader) keeps the header's height.
    for (QWidget* discharge :
         {static_cast<QWidget*>(m_dischargedCaption), static_cast<QWidget*>(m_dischargedColon),
          static_cast<QWidget*>(m_discharged)})
        discharge->setVisible(logic.dischargedVisible());
    m_post->setVisible(logic.postBoxVisible());
    m_post->setChecked(logic.isPosted());
    // The post box's enabled state comes from the same control rules as the columns, looked up by
    // its object name "CF4POSTED".
    m_post->setEnabled(logic.controls().isEnabled(m_post->objectName()));
    m_print->setVisible(logic.printVisible());
    m_print->setText(logic.printCaption());
    m_print->setEnabled(logic.printEnabled());
    m_export->setVisible(logic.exportVisible());
    m_export->setEnabled(logic.exportEnabled());
    for (int i = 0; i < m_documentButtons.size(); ++i) {
        m_documentButtons[i]->setVisible(logic.documentButtonVisible(i));
        // A flat button marks the document currently shown.
        m_documentButtons[i]->setFlat(logic.documentButtonCurrent(i));
    }
    m_physician->setEnabled(logic.physicianLookupEnabled());
    m_overwrite->setEnabled(logic.overwriteEnabled());
    showControlStates();
    for (int i = 0; i < pageCount; ++i) {
        // A doubled ampersand shows as one.
        m_pages->setTabText(i, logic.pageCaption(i));
        m_pages->setTabVisible(i, logic.pageVisible(i));
    }
    m_syncing = false;
}

// Enabled or not, and the red border of an empty required field, as the
// pages' rules left them.
void RfaWindow::showControlStates() {
    // Covers every bound column of both binders. The physician combo is left out here because
    // refresh sets it from physicianLookupEnabled.
    const Cf4Controls& controls = m_logic.controls();
    for (ColumnBinder* binder : {m_summary, m_stay}) {
        for (const QString& column : binder->columns()) {
            QWidget* control = binder->control(column);
            if (!control || control == m_physician)
                continue;
            control->setEnabled(controls.isEnabled(column));
            const QString style = controls.isMarked(column) ? requiredMark(control) : QString();
            // Assigns the style sheet only when it changes, so controls are not restyled on every
            // refresh.
            if (control->styleSheet() != style)
                control->setStyleSheet(style);
        }
    }
}

QWidget* RfaWindow::createHeader() {
    auto* band = new QFrame;
    band->setFrameShape(QFrame::StyledPanel);
    // Grid columns: captions in 0, colons in 1, values in 2, stretch in 3, and the post box and
    // physician row in 4.
    auto* grid = new QGridLayout(band);
    m_patient = new QLabel;
    m_patient->setObjectName(s("patientLine"));
    QFont bold = m_patient->font();
    bold.setBold(true);
    m_patient->setFont(bold);
    m_admitted = new QLabel;
    m_admitted->setObjectName(s("admitted"));
    m_dischargedCaption = new QLabel(s("DISCHARGED"));
    m_dischargedColon = new QLabel(s(":"));
    m_discharged = new QLabel;
    m_discharged->setObjectName(s("discharged"));
    // The header keeps its height for a stay still admitted, so the pages
    // below do not move from one stay to the next.
    for (QLabel* discharge : {m_dischargedCaption, m_dischargedColon, m_discharged}) {
        QSizePolicy policy = discharge->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        discharge->setSizePolicy(policy);
    }
    grid->addWidget(new QLabel(s("PATIENT NAME :")), 0, 0);
    // The patient line spans columns 1 to 3 because it has no separate colon label.
    grid->addWidget(m_patient, 0, 1, 1, 3);
    grid->addWidget(new QLabel(s("ADMITTED")), 1, 0);
    grid->addWidget(new QLabel(s(":")), 1, 1);
    grid->addWidget(m_admitted, 1, 2);
    grid->addWidget(m_dischargedCaption, 2, 0);
    grid->addWidget(m_dischargedColon, 2, 1);
    grid->addWidget(m_discharged, 2, 2);
    grid->setColumnStretch(3, 1);

    // Ticking posts the summary; the box then shows whether it is posted.
    m_post = new QCheckBox(s("POST CLINICAL SUMMARY"));
    m_post->setObjectName(s("CF4POSTED"));
    // Commits typing, then posts only when the box was ticked. An untick does nothing here, and
    // refresh resets the box to the logic's isPosted.
    connectGuarded(m_dialogs, m_post, &QCheckBox::clicked, this, [this](bool checked) {
        commitTyping();
        if (checked)
            m_logic.post();
        refresh();
    });
    grid->addWidget(m_post, 0, 4);
    m_physician = new QComboBox;
    m_physician->setObjectName(s("KELVORID"));
    m_physician->setMinimumContentsLength(30);
    // As wide as 30 characters, not as the longest physician's name: the
    // header stays on a small screen.
    m_physician->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Starts disabled; refresh enables it when the logic allows the physician lookup.
    m_physician->setEnabled(false);
    // Bound to the summary's "KELVORID" column through the physicians dataset's "ID" and "NAME"
    // columns.
    m_summary->bindLookup(m_physician, m_physicians, s("ID"), s("NAME"));
    m_overwrite = new QToolButton;
    m_overwrite->setObjectName(s("overwrite"));
    m_overwrite->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    m_overwrite->setToolTip(s("Log in to change the physician on duty"));
    m_overwrite->setEnabled(false);
    connectGuarded(m_dialogs, m_overwrite, &QToolButton::clicked, this, [this] {
        commitTyping();
        m_logic.overwrite();
        // The focus moves to the physician combo only when the overwrite has left the lookup
        // enabled.
        if (m_logic.physicianLookupEnabled())
            m_physician->setFocus(Qt::OtherFocusReason);
    });
    auto* physician = new QHBoxLayout;
    physician->addWidget(new QLabel(s("Kelvor")));
    physician->addWidget(m_physician);
    physician->addWidget(m_overwrite);
    grid->addLayout(physician, 1, 4);
    return band;
}

QWidget* RfaWindow::createSidePanel() {
    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(panel);
    // One button per entry of cl::btnName, captioned from cl::documentButtonCaptions at the same
    // index.
    for (int i = 0; i < int(cl::btnName.size()); ++i) {
        auto* button = new QPushButton(QString(cl::documentButtonCaptions[i]));
        button->setObjectName(QString(cl::btnName[i]));
        button->setMinimumHeight(36);
        layout->addWidget(button);
        m_documentButtons << button;
        // Every button except the last selects the document mode its index maps to. The last
        // button gets no click handler and opens the menu instead.
        if (i < int(cl::btnName.size()) - 1) {
            connectGuarded(m_dialogs, button, &QPushButton::clicked, this, [this, i] {
                commitTyping();
                m_logic.selectDocument(cl::documentModeOfButton(i));
            });
        }
    }
    // The last button opens the referral documents' menu.
    auto* referrals = new QMenu(m_documentButtons.last());
    const std::pair<const char*, DocumentMode> referralItems[] = {
        {"Refferal Letter", DocumentMode::ReferralLetter},
        {"Refferal Form", DocumentMode::ReferralForm}};
    // Both menu items commit typing and then select their referral document mode.
    for (const auto& [caption, mode] : referralItems) {
        QAction* item = referrals->addAction(s(caption));
        connectGuarded(m_dialogs, item, &QAction::triggered, this, [this, mode] {
            commitTyping();
            m_logic.selectDocument(mode);
        });
    }
    m_documentButtons.last()->setMenu(referrals);
    layout->addStretch(1);
    return panel;
}

QWidget* RfaWindow::createButtons() {
    auto* band = new QWidget;
    auto* layout = new QHBoxLayout(band);
    m_close = new QPushButton(s("&Close"));
    m_close->setObjectName(s("close"));
    m_save = new QPushButton(s("&Save"));
    m_save->setObjectName(s("save"));
    m_print = new QPushButton(s("Print"));
    m_print->setObjectName(s("print"));
    m_export = new QPushButton(s("Export CF4 &XML"));
    m_export->setObjectName(s("exportCf4Xml"));
    // The leading stretch pushes the buttons right, in the order Print, Export, Save, Close.
    layout->addStretch(1);
    layout->addWidget(m_print);
    layout->addWidget(m_export);
    layout->addWidget(m_save);
    layout->addWidget(m_close);
    connectGuarded(m_dialogs, m_save, &QPushButton::clicked, this, [this] {
        commitTyping();
        m_logic.saveFromButton();
    });
    connectGuarded(m_dialogs, m_close, &QPushButton::clicked, this, [this] { m_logic.close(); });
    connectGuarded(m_dialogs, m_print, &QPushButton::clicked, this, [this] {
        commitTyping();
        m_logic.print();
    });
    connectGuarded(m_dialogs, m_export, &QPushButton::clicked, this, [this] {
        commitTyping();
        m_logic.exportCf4File();
    });
    return band;
}

void RfaWindow::createPages() {
    // Pages are built by index. 0 to 3 are the CF4 pages, 4 is doctor's orders, 5 is medicines, 13
    // and 14 are the referral form and letter, and the rest come from the companion pages.
    for (int i = 0; i < pageCount; ++i) {
        QWidget* page = nullptr;
        switch (i) {
        case 0:
            page = reasonForAdmissionPage();
            break;
        case 1:
            page = signsAndSymptomsPage();
            break;
        case 2:
        case 3:
            page = physicalExaminationPage(i);
            break;
        case 4:
            page = doctorsOrderPage();
            break;
        case 5:
            m_medicinesPage = new MedicineRecordPage(m_logic.medicines(), *m_summary, m_dialogs);
            // The medicine record refreshes on every change the logic reports.
            connectGuarded(m_dialogs, &m_logic, &Tf_RFA::changed, m_medicinesPage,
                           &MedicineRecordPage::refresh);
            page = m_medicinesPage;
            break;
        case 13:
            page = referralFormPage();
            break;
        case 14:
            // Without referral pages the letter's tab gets an empty placeholder.
            page = m_referralPages ? m_referralPages->letterPage() : new QWidget;
            break;
        default:
            // A missing companion page, or a missing companion document set, leaves an empty
            // placeholder.
            page = m_companionPages ? m_companionPages->page(i) : nullptr;
            // The referral letter's page comes with the referral documents.
            if (!page)
                page = new QWidget;
            break;
        }
        // Names each page by its index, "page0" to "page14" for fifteen pages.
        page->setObjectName(QStringLiteral("page%1").arg(i));
        // Only the four CF4 pages get the chained tab order and go into m_cf4Pages.
        if (i < 4) {
            chainTabOrder(page);
            m_cf4Pages << page;
        }
        // Every page scrolls when the window is smaller than its controls (a
        // laptop's 1920 x 1080 at 150 % leaves 1280 x 720): what does not fit
        // is scrolled to, never pushed off the screen with the header and
        // "Close". A page without controls (a document this editor was built
        // without) stays as it is, a page that scrolls already is not wrapped
        // twice, and the medicine record, a grid that scrolls by itself and
        // sizes its lines to its columns, fits as it is.
        const bool scrolls = qobject_cast<QAbstractScrollArea*>(page) != nullptr;
        // An empty placeholder has no children, so it goes in unwrapped. So do a page that already
        // scrolls and the medicine record.
        const bool asItIs = scrolls || page == m_medicinesPage || page->children().isEmpty();
        m_pages->addTab(asItIs ? page : scrolling(page), m_logic.pageCaption(i));
    }
}

void RfaWindow::guardText(QWidget* field, bool vitalSign) {
    // The TextGuard is parented to nothing here; it is given the field and the vitalSign flag,
    // which the header describes.
    new TextGuard(field, m_dialogs, vitalSign);
}

QWidget* RfaWindow::doctorsOrderPage() {
    DoctorsOrders* orders = m_logic.doctorsOrders();
    // Without doctor's orders from the logic the tab gets an empty widget.
    if (!orders)
        return new QWidget;
    auto* page = new DoctorsOrdersPage(*orders, m_dialogs);
    // Posting and unposting change what the page allows.
    connectGuarded(m_dialogs, &m_logic, &Tf_RFA::changed, page, &DoctorsOrdersPage::refresh);
    return page;
}

// The referral form's receiving side above the stay's diagnoses.
QWidget* RfaWindow::referralFormPage() {
    QWidget* list = nullptr;
    // The diagnosis list exists only when the logic has diagnoses, and it refreshes on every
    // change.
    if (Diagnoses* diagnoses = m_logic.diagnoses()) {
        auto* diagnosisList = new DiagnosisList(*diagnoses, m_dialogs);
        connectGuarded(m_dialogs, &m_logic, &Tf_RFA::changed, diagnosisList,
                       &DiagnosisList::refresh);
        list = diagnosisList;
    }
    if (m_referralPages)
        return m_referralPages->formPage(list ? list : new QWidget);
    // Without referral pages the tab holds only the diagnosis list, if there is one.
    auto* page = new QWidget;
    if (list)
        (new QVBoxLayout(page))->addWidget(list, 1);
    return page;
}

QCheckBox* RfaWindow::checkBox(const QString& column, const QString& caption) {
    // The check box is named after its column and bound to the summary row.
    auto* box = new QCheckBox(caption);
    box->setObjectName(column);
    m_summary->bindCheckBox(box);
    return box;
}

QWidget* RfaWindow::reasonForAdmissionPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* texts = new QFormLayout;
    auto* complaint = memo(s("CHIEFCOMPLAINT"));
    // The chief complaint is the only field bound to the stay's row; every other field on this
    // page belongs to the summary.
    m_stay->bindTextEdit(complaint);
    guardText(complaint);
    auto* illness = memo(s("HISTORYOFPRESENTILLNESS"));
    m_summary->bindTextEdit(illness);
    guardText(illness);
    texts->addRow(s("Chief Complaint"), complaint);
    texts->addRow(s("History of Present Illness"), illness);
    layout->addLayout(texts);

    auto* history = new QGroupBox(s("Pertinent Past Medical History"));
    auto* historyGrid = new QGridLayout(history);
    for (int i = 0; i < int(cl::PastMed.size()); ++i) {
        // Each past-history box goes at the grid cell the checklist assigns to its index.
        const cl::GridCell cell = cl::pastMedCheckBoxCell(i);
        historyGrid->addWidget(
            checkBox(QString(cl::PastMed[i]), QString(cl::pastMedCheckBoxCaptions[i])), cell.row,
            cell.column);
    }
    // The "Others" box and its text share one row, spanning two grid columns at the cell of
    // pastMedOthersIndex.
    const cl::GridCell others = cl::pastMedCheckBoxCell(cl::pastMedOthersIndex);
    auto* othersRow = new QHBoxLayout;
    othersRow->addWidget(checkBox(s("PMH_OTHERS"), s("Others")));
    auto* othersText = textField(s("PMH_OTHERSTEXT"));
    m_summary->bindLineEdit(othersText);
    guardText(othersText);
    othersRow->addWidget(othersText, 1);
    historyGrid->addLayout(othersRow, others.row, others.column, 1, 2);
    layout->addWidget(history);

    auto* obgyn = new QGroupBox(s("OB/GYN History"));
    auto* obLayout = new QVBoxLayout(obgyn);
    obLayout->addWidget(checkBox(s("OBAPPLICABLE"), s("NOT APPLICABLE")));
    auto* obFields = new QGridLayout;
    const std::pair<const char*, const char*> obTexts[] = {
        {"GRAVIDITY", "GRAVIDITY"}, {"PARITY", "PARITY"},     {"FULLTERM", "FULL TERM"},
        {"PREMATURE", "PREMATURE"}, {"ABORTION", "ABORTION"}, {"LIVING", "LIVING"},
    };
    // Each OB field takes one grid column, caption in row 0 and field in row 1. The LMP date then
    // takes column 6.
    int column = 0;
    for (const auto& [name, caption] : obTexts) {
        auto* edit = textField(s(name));
        m_summary->bindLineEdit(edit);
        guardText(edit);
        obFields->addWidget(new QLabel(s(caption)), 0, column);
        obFields->addWidget(edit, 1, column);
        ++column;
    }
    auto* lmp = new DateField;
    lmp->setObjectName(s("LMP"));
    m_summary->bindDateField(lmp);
    obFields->addWidget(new QLabel(s("LAST MENSTRUATION PERIOD")), 0, column);
    obFields->addWidget(lmp, 1, column);
    obLayout->addLayout(obFields);
    layout->addWidget(obgyn);
    layout->addStretch(1);
    return page;
}

QWidget* RfaWindow::signsAndSymptomsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(s("Pertinent Signs and Symptoms /  Review of Systems")));
    auto* grid = new QGridLayout;
    // The last two entries are "Pain" and "Others" and get a text field beside them. With 20
    // entries, indices 0 to 17 are plain boxes, 18 is pain and 19 is others.
    const int pain = int(cl::ROS.size()) - 2;
    // Laid out down each column in turn, which is also the order Tab takes.
    QList<int> order;
    for (int i = 0; i < int(cl::ROS.size()); ++i)
        order << i;
    // Orders indices by (column, row) so creation, and therefore Tab, runs down each column. Cells
    // at row 0 col 0, row 0 col 1 and row 1 col 0 come out as col 0 row 0, col 0 row 1, col 1 row
    // 0. stable_sort keeps indices that share a cell in catalogue order.
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        const cl::GridCell x = cl::rosCheckBoxCell(a);
        const cl::GridCell y = cl::rosCheckBoxCell(b);
        return std::pair(x.column, x.row) < std::pair(y.column, y.row);
    });
    for (int i : order) {
        const cl::GridCell cell = cl::rosCheckBoxCell(i);
        QCheckBox* box = checkBox(QString(cl::ROS[i]), QString(cl::rosCheckBoxCaptions[i]));
        if (i < pain) {
            grid->addWidget(box, cell.row, cell.column);
            continue;
        }
        // "Pain" with its site, "Others" with what it is.
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        if (i == pain)
            row->addWidget(new QLabel(s("(site)")));
        auto* text = textField(i == pain ? s("PAIN_SITE") : s("PERTINENT_OTHERS_STATE"));
        m_summary->bindLineEdit(text);
        guardText(text);
        row->addWidget(text, 1);
        grid->addLayout(row, cell.row, cell.column);
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

QWidget* RfaWindow::vitalSigns() {
    auto* box = new QGroupBox(s("VITAL SIGNS"));
    auto* row = new QHBoxLayout(box);
    // A null caption adds no label. Each field is held between 60 and 90 pixels wide and guarded
    // as a vital sign.
    const auto field = [this, row](const char* caption, const char* column) {
        if (caption)
            row->addWidget(new QLabel(s(caption)));
        auto* edit = textField(s(column));
        edit->setMinimumWidth(60);
        edit->setMaximumWidth(90);
        m_summary->bindLineEdit(edit, QString(), true);
        guardText(edit, true);
        row->addWidget(edit);
    };
    field("BP:", "SYSTOLIC");
    // The "/" label puts the second blood pressure column right after "SYSTOLIC".
    field("/", "DIALOTIC");
    field("HR:", "VITALHR");
    field("RR:", "VITALRR");
    field("Temp:", "VITALTEMP");
    field("HEIGHT(cm):", "HEIGHT");
    field("WEIGHT(kg):", "WEIGHT");
    row->addStretch(1);
    return box;
}

QGroupBox* RfaWindow::physicalExaminationSection(int section) {
    auto* box = new QGroupBox(QString(cl::sectionLabel(section)));
    auto* layout = new QVBoxLayout(box);
    // Walks every position of the section and skips those without a check box in the catalogue.
    for (int position = 0; position < cl::peSectionSize; ++position) {
        const int index = cl::peIndex(section, position);
        if (!cl::hasCheckBox(index))
            continue;
        QCheckBox* item = checkBox(QString(cl::PE[index]), QString(cl::peCheckBoxCaptions[index]));
        // Only position 1 of the general survey gets an inline text field, bound to that section's
        // others-text column.
        if (section == cl::GeneralSurvey && position == 1) {
            // "Altered sensorium" with what is altered, in capitals.
            auto* row = new QHBoxLayout;
            row->addWidget(item);
            auto* text = textField(QString(cl::othersTextColumn(section)));
            m_summary->bindLineEdit(text, QString(), true);
            guardText(text);
            row->addWidget(text, 1);
            layout->addLayout(row);
        } else {
            layout->addWidget(item);
        }
    }
    // Every other section instead ends with an "Others" memo capped at 80 pixels high.
    if (section != cl::GeneralSurvey) {
        layout->addWidget(new QLabel(s("Others")));
        auto* others = memo(QString(cl::othersTextColumn(section)));
        others->setMaximumHeight(80);
        m_summary->bindTextEdit(others);
        guardText(others);
        layout->addWidget(others);
    }
    layout->addStretch(1);
    return box;
}

QWidget* RfaWindow::physicalExaminationPage(int page) {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    // Page 2 starts with the vital signs and the first heading; page 3 has only the continuation
    // heading.
    if (page == 2) {
        layout->addWidget(vitalSigns());
        layout->addWidget(heading(s("Physical Examination A (Pertinent Findings per System)")));
    } else {
        layout->addWidget(heading(s("Physical Examination (cont.)")));
    }
    auto* grid = new QGridLayout;
    const QList<int> sections = cl::sectionsOfPage(page);
    for (int i = 0; i < sections.size(); ++i)
        grid->addWidget(physicalExaminationSection(sections[i]), i / 2, i % 2);
    layout->addLayout(grid);
    layout->addStretch(1);
    return content;
}

} // namespace kelvor
