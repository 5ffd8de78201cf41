/*
 * Exercises the editor's companion documents offscreen against a fixture database, pressing
 * side-panel buttons the way a physician would. A Workstation builds the module data, session,
 * scripted dialogs, editor logic, companion documents and window in member order, then logs in and
 * links the logic to the documents. Each test opens a draft stay through openDraft before showing
 * the window. documentPages gives, per document, its mode, tab indices, print-button text,
 * widget-name prefix and expected texts. The tests then check tabs, texts, database rows and the
 * dialogs ScriptedDialogs records, and separately cover the CF3's special fields, the CF4 print
 * preview and the Discharge Summary's line count.
 */
#include "base/literal.h"
#include "data/dataset.h"
#include "documents/companiondocuments.h"
#include "documents/freport.h"
#include "scripteddialogs.h"
#include "summary/checklist.h"
#include "summary/frfa.h"
#include "summary/stay.h"
#include "testdb.h"
#include "ui/base/columnbinder.h"
#include "ui/base/datefield.h"
#include "ui/documents/companionpages.h"
#include "ui/documents/freportwindow.h"
#include "ui/summary/frfawindow.h"
#include "users/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::ScriptedDialogs;
using kelvor::test::TestDb;
using Kind = ScriptedDialogs::Kind;

namespace {

// One workstation with the editor's window and its companion documents,
// logged in as a physician of the fixture.
struct Workstation {
    // Members are built in declaration order, so module, session and dialogs already exist when
    // logic and documents are constructed over them. The window gets the documents as its last
    // argument, and the lambda gives the logic a fixed string.
    explicit Workstation(const TestDb& db)
        : module(db.openModule())
        , logic(module->db_1, module->serverTime, module->userData, module->summaryData,
                module->medicineData, module->orderData, session, dialogs,
                [] { return s("10.0.0.7"); })
        , documents(module->db_1, module->serverTime, module->summaryData, module->medicineData,
                    module->orderData, module->documentData, session, dialogs)
        , window(logic, module->summaryData.qry_RFA, module->summaryData.qry_HospRec,
                 module->userData.brw_Kelvor, dialogs, &documents) {
        // The session is filled after logic and documents are constructed with it; nothing in the
        // constructor opens a stay.
        session.loggedIn = true;
        session.userid = 2;
        session.username = s("REYES, JOSE MIGUEL S., MD");
        // Hands the logic the same documents object the window was built with, so the window and
        // the logic act on one set of documents.
        logic.setDocuments(&documents);
    }

    // Opens the first draft summary nobody holds, its documents removed.
    int openDraft(TestDb& db) {
        // Takes the lowest hospital-record id whose CF4 has no holder and is not posted, where a
        // null CF4POSTED counts as 'N'. When no row matches, MIN is null and converts to 0, which
        // the tests' ASSERT_GT on the result rejects.
        const int stay =
            db.scalar(s("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                        "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'"))
                .toInt();
        // Clears this stay's rows from the five companion tables so every document starts absent;
        // the first test relies on this when it expects a button press to leave exactly one row.
        for (const char* table : {"HIS_PHICDISCHARGESUMMARY", "HIS_PHICMEDABSTRACT", "HIS_PHICOB",
                                  "HIS_PHICPCR", "HIS_PHICCF3"})
            db.exec(s("DELETE FROM ") + s(table) + s(" WHERE HOSPRECID = ?"), {stay});
        Dataset& list = module->listData.brw_IpdList;
        list.setLine(2, s("WHERE D.ID = ?"), {stay});
        list.open();
        // EXPECT rather than ASSERT: a failed open is reported, yet the id is still returned to
        // the caller.
        EXPECT_TRUE(logic.openStay(stayOfListRow(list)));
        return stay;
    }

    // Both helpers search the whole widget tree under the window by object name and yield nullptr
    // when no match exists.
    QPushButton* button(const QString& name) const { return window.findChild<QPushButton*>(name); }
    template <typename T> T* control(const QString& name) const {
        return window.findChild<T*>(name);
    }

    // Declared first, so it is built first and destroyed last, outliving the logic, documents and
    // window that use its datasets.
    std::unique_ptr<ProgramData> module;
    Session session;
    ScriptedDialogs dialogs;
    Tf_RFA logic;
    CompanionDocuments documents;
    // Declared last, so it is built after, and destroyed before, the logic and documents it is
    // given.
    RfaWindow window;
};

// One document as the tests expect it: pages lists its tab indices, with the first being the tab
// its button opens. print is the print button's expected text, and dataset is the prefix of the
// document's widget names and of its copy button's name.
struct Page {
    DocumentMode mode;
    QList<int> pages;
    const char* print;
    const char* dataset;
    // Texts the page shows (labels, group titles, check boxes, buttons).
    QStringList texts;
};

// A function-local static, built on the first call and shared afterwards. The OB entry's print
// text holds a doubled ampersand because the test compares the button's raw text, where a literal
// ampersand is written doubled.
const QList<Page>& documentPages() {
    static const QList<Page> pages = {
        {DocumentMode::DischargeSummary,
         {6},
         "Print Discharge Summary",
         "qry_DisSum",
         {s("Copy Info from CF4"), s("1. CHIEF COMPLAINT(S)"),
          s("2. BRIEF CLINICAL HISTORY & PERTINENT P.E."),
          s("3. PERTINENT LAB FINDINGS (X-RAY, ECG, AND OTHER DIAGNOSTIC PROCEDURE"),
          s("4. COURSE IN THE WARD")}},
        {DocumentMode::MedicalAbstract,
         {8},
         "Print Medical Abstract",
         "qry_MedAbs",
         {s("Copy Info from CF4"), s("ORDER OF RECORDING"), s("1. BRIEF HISTORY"),
          s("2. PHYSICAL ASSESSMENT"), s("3. IMPRESSION"), s("4. MEDICATION"), s("5. PROCEDURES"),
          s("6. FINAL DIAGNOSIS"), s("7. RECOMMENDATION")}},
        {DocumentMode::ClinicalRecord,
         {9, 10},
         "Print PCR",
         "qry_PCR",
         {s("Copy Info from CF4"), s("Past Medical History"), s("Family History"),
          s("OB-Gyne/Pediatric/Surgical History"), s("Nutritional Status"), s("Immunizations"),
          s("Chief Complaint"), s("Brief History of Present Illness/Medico Legal Case"),
          s("Vital Signs"), s("Pain Assessment (if applicable)"),
          s("Neurologic Exam (if applicable)")}},
        {DocumentMode::ObHistory,
         {7},
         "Print OB History && PE",
         "qry_OB",
         {s("Copy Info from CF4"),
          s("LMP:"),
          s("EDC:"),
          s("AOG:"),
          s("OB"),
          s("SCORE"),
          s("G (GRAVIDA)"),
          s("L (CHILDREN ALIVE)"),
          s("HISTORY OF PRESENT ILLNESS"),
          s("PRENATAL HISTORY"),
          s("PHYSICAL EXAMINATION"),
          s("VITAL SIGNS"),
          s("WEIGHT:"),
          s("CHEST/LUNGS:"),
          s("CARDIOVASCULAR:"),
          s("EXTREMITIES:"),
          s("OB/HISTORY:"),
          s("PLACE OF CONFINEMENT"),
          s("MANNER OF DELIVERY"),
          s("COMPLICATIONS"),
          s("G5")}},
        {DocumentMode::Cf3,
         {11, 12},
         "Print CF3",
         "qry_CF3",
         {s("1. Initial Prenatal Consultation"), s("2. Clinical History and Physical Examination"),
          s("a. Vital signs are normal"), s("i. Premature contraction"),
          s("f. Moderate to server asthma"), s("YES"), s("NO"),
          s("7. Follow-up Prenatal Consultation"), s("12th"), s("d. Weight & Vital Signs:"),
          s("d.5. Temperature"), s("A. DELIVERY OUTCOME"), s("8. Date and Time of Delivery"),
          s("Birth Weight (grm)"), s("B. POSTPARTUM CARE"), s("DONE"), s("REMARKS"),
          s("18. Schedule the next postpartum follow-up")}},
    };
    return pages;
}

// Collects candidate texts from labels, group boxes, check boxes and buttons at any depth under
// the page. Check boxes are also QAbstractButtons and so appear twice, which is harmless because
// callers only test membership.
QStringList textsOn(QWidget* page) {
    QStringList texts;
    // As shown: a label with a buddy shows a doubled ampersand as one.
    for (auto* label : page->findChildren<QLabel*>())
        texts << (label->buddy() ? QString(label->text()).replace(s("&&"), s("&")) : label->text());
    for (auto* box : page->findChildren<QGroupBox*>())
        texts << box->title();
    for (auto* box : page->findChildren<QCheckBox*>())
        texts << box->text();
    for (auto* button : page->findChildren<QAbstractButton*>())
        texts << button->text();
    return texts;
}

// Through every document from its side-panel button, as the physician goes:
// its pages alone are shown and painted, with their texts; the copy button
// fills the document, typing edits it and "&Save" stores it.
TEST(CompanionPages, EveryDocumentOpensFillsEditsAndSaves) {
    TestDb db;
    Workstation ws(db);
    const int stay = ws.openDraft(db);
    ASSERT_GT(stay, 0);
    ws.window.show();
    QTabWidget* tabs = ws.window.pages();
    // The documents are walked in order on one stay and one window, so whatever an earlier
    // document wrote is still in place for the next.
    for (const Page& page : documentPages()) {
        SCOPED_TRACE(page.print);
        // Maps the document mode to its side-panel button index, and btnName gives that button's
        // object name.
        const int button = checklist::buttonOfDocumentMode(page.mode);
        ws.button(QString(checklist::btnName[button]))->click();
        // Lets the queued signals from the click run before the mode, print text and tabs are
        // read.
        QApplication::processEvents();
        EXPECT_EQ(ws.logic.documentMode(), page.mode);
        EXPECT_EQ(ws.button(s("print"))->text(), s(page.print));
        // The first listed tab is the one opened, and exactly the listed tabs are visible. For
        // example, the clinical record shows tabs 9 and 10 and hides every other tab.
        EXPECT_EQ(tabs->currentIndex(), page.pages.first());
        for (int i = 0; i < tabs->count(); ++i)
            EXPECT_EQ(tabs->isTabVisible(i), page.pages.contains(i)) << i;
        QStringList texts;
        for (int index : page.pages) {
            // Each tab is made current and its events processed before grabbing, so the grab
            // paints a laid-out page rather than a hidden one.
            tabs->setCurrentIndex(index);
            QApplication::processEvents();
            EXPECT_FALSE(tabs->currentWidget()->grab().isNull());
            texts << textsOn(tabs->widget(index));
        }
        // The expected texts need only be a subset of what the pages show; extra texts never fail
        // the check.
        for (const QString& text : page.texts)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        // The document's dataset names the table it updates. Since openDraft emptied that table,
        // pressing the button must have inserted exactly one row for this stay.
        const QString table = ws.documents.document(page.mode)->rows().updateTable();
        EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM ") + table + s(" WHERE HOSPRECID = ?"), {stay})
                      .toInt(),
                  1)
            << "its button created it";

        // The step runs only when a button named copy_ plus the dataset prefix exists; otherwise
        // the copy check is skipped for that document.
        if (auto* copy = ws.button(s("copy_") + s(page.dataset))) {
            tabs->setCurrentIndex(page.pages.first());
            // The scripted dialogs answer the next question with yes before the click, and exactly
            // one confirmation with this document's copy question must then have been asked.
            ws.dialogs.answer(true);
            copy->click();
            EXPECT_EQ(ws.dialogs.texts(Kind::Confirmation).size(), 1);
            EXPECT_EQ(ws.dialogs.texts(Kind::Confirmation).value(0),
                      CompanionDocuments::copyQuestion(page.mode));
            // Clears the recorded dialog texts so the error check after saving counts only new
            // dialogs.
            ws.dialogs.clear();
        }

        // Typing in the document's first memo, then "&Save".
        QPlainTextEdit* memo = nullptr;
        // Takes the first plain-text edit, searching the listed tabs in order, whose name starts
        // with the dataset prefix, and remembers its tab so that tab can be made current.
        int memoPage = -1;
        for (int index : page.pages) {
            for (auto* candidate : tabs->widget(index)->findChildren<QPlainTextEdit*>()) {
                if (!memo && candidate->objectName().startsWith(s(page.dataset))) {
                    memo = candidate;
                    memoPage = index;
                }
            }
        }
        ASSERT_NE(memo, nullptr);
        // The column is the object name minus the prefix; for example, qry_DisSumCOURSEINTHEWARD
        // minus qry_DisSum gives COURSEINTHEWARD.
        const QString column = memo->objectName().mid(int(qstrlen(page.dataset)));
        tabs->setCurrentIndex(memoPage);
        memo->setFocus();
        // Selecting everything first makes the typing replace whatever the copy put in the memo.
        memo->selectAll();
        QTest::keyClicks(memo, s("typed note"));
        // Saving must raise no error dialog; any error texts are joined and printed with the
        // failure.
        ws.button(s("save"))->click();
        EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty())
            << ws.dialogs.texts(Kind::Error).join(s("\n")).toStdString();
        // FIRST 1 reads a single row; there is exactly one for this stay, as checked after the
        // button press.
        const QString stored = db.scalar(s("SELECT FIRST 1 ") + column + s(" FROM ") + table +
                                             s(" WHERE HOSPRECID = ?"),
                                         {stay})
                                   .toString();
        // Case is ignored, so the check holds whether or not the stored text keeps the typed case.
        EXPECT_TRUE(stored.compare(s("typed note"), Qt::CaseInsensitive) == 0)
            << column.toStdString() << ": " << stored.toStdString();
        // Resets the recorded dialogs before the next document.
        ws.dialogs.clear();
    }
}

// The CF3's temperature boxes take what the hospital's table holds and say
// so; the orientation's YES and NO write at once.
TEST(CompanionPages, Cf3TemperatureAndOrientation) {
    TestDb db;
    Workstation ws(db);
    ASSERT_GT(ws.openDraft(db), 0);
    ws.window.show();
    ws.button(QString(checklist::btnName[checklist::buttonOfDocumentMode(DocumentMode::Cf3)]))
        ->click();
    QApplication::processEvents();
    // The width of the dataset's TEMP_2 field sets what the temperature boxes accept. The TEMP_5
    // box is checked against it, so the check assumes those columns share one size.
    Dataset& cf3 = ws.documents.document(DocumentMode::Cf3)->rows();
    const int width = cf3.fields().at(cf3.fieldIndex(s("TEMP_2"))).size;

    auto* temperature = ws.control<QLineEdit>(s("qry_CF3TEMP_5"));
    ASSERT_NE(temperature, nullptr);
    // The box's maximum length equals the field width; the hint shows that number and the box's
    // tooltip repeats the hint.
    EXPECT_EQ(temperature->maxLength(), width);
    auto* hint = ws.control<QLabel>(s("temperatureHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().contains(QString::number(width))) << hint->text().toStdString();
    EXPECT_EQ(temperature->toolTip(), hint->text());
    temperature->setFocus();
    QTest::keyClicks(temperature, s("37.5"));
    // Typing past maxLength is cut; with a width of 3, for example, typing 37.5 would leave 37. in
    // the box.
    EXPECT_EQ(temperature->text(), s("37.5").left(width));

    auto* yes = ws.control<QRadioButton>(s("qry_CF3DEVORIENTATIONY"));
    auto* no = ws.control<QRadioButton>(s("qry_CF3DEVORIENTATIONN"));
    ASSERT_TRUE(yes && no);
    // Tab 11 is the CF3's first page; it is made current so the radio buttons can receive clicks.
    ws.window.pages()->setCurrentIndex(11);
    QApplication::processEvents();
    // Each click writes DEVORIENTATION at once, as Y or N, with no save in between, and the two
    // buttons stay mutually exclusive.
    yes->click();
    EXPECT_EQ(cf3.asString(s("DEVORIENTATION")), s("Y"));
    EXPECT_TRUE(yes->isChecked());
    EXPECT_FALSE(no->isChecked());
    no->click();
    EXPECT_EQ(cf3.asString(s("DEVORIENTATION")), s("N"));
    EXPECT_FALSE(yes->isChecked());
    EXPECT_TRUE(no->isChecked());

    // The delivery's date and time: written the moment it changes.
    auto* time = ws.control<QDateTimeEdit>(s("qry_CF3DELIVERYTIME"));
    ASSERT_NE(time, nullptr);
    const QDateTime delivered(QDate(2026, 5, 6), QTime(14, 20));
    // setDateTime alone, with no focus change or save, must already reach the dataset.
    time->setDateTime(delivered);
    EXPECT_EQ(cf3.asDateTime(s("DELIVERYTIME")), delivered);
}

// What "CF3" copies from the clinical summary shows on the CF3 as the
// summary's: typed on the CF4's first page, seen on the CF3, where those
// fields refuse typing and say where they are edited. An LMP the summary
// lacks is typed on the CF3 and survives the next press; once the summary
// has one, the CF3 shows it instead.
TEST(CompanionPages, Cf3ShowsTheSummarysObstetricHistory) {
    TestDb db;
    Workstation ws(db);
    ASSERT_GT(ws.openDraft(db), 0);
    ws.window.show();
    QApplication::processEvents();
    // Presses a document's side-panel button and lets its signals run.
    const auto press = [&](DocumentMode mode) {
        ws.button(QString(checklist::btnName[checklist::buttonOfDocumentMode(mode)]))->click();
        QApplication::processEvents();
    };
    // For empty text, Delete clears the selection instead of typing. The closing Tab leaves the
    // field, so the field commits its value.
    const auto typeInto = [](QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    };

    // These controls sit on the CF4's first page and write the summary dataset qry_RFA.
    auto* notApplicable = ws.control<QCheckBox>(s("OBAPPLICABLE"));
    auto* gravidity = ws.control<QLineEdit>(s("GRAVIDITY"));
    auto* summaryLmp = ws.control<DateField>(s("LMP"));
    ASSERT_TRUE(notApplicable && gravidity && summaryLmp);
    // Unchecks the box if it starts checked, so the test always begins from the unchecked state.
    if (notApplicable->isChecked())
        notApplicable->click();
    typeInto(gravidity, s("3"));
    typeInto(summaryLmp, QString());
    // The CF3 part below relies on the summary holding no LMP, so emptying the field must leave
    // qry_RFA's LMP null.
    ASSERT_TRUE(ws.module->summaryData.qry_RFA.isNull(s("LMP")));

    press(DocumentMode::Cf3);
    ASSERT_EQ(ws.window.pages()->currentIndex(), 11);
    auto* copied = ws.control<QLineEdit>(s("qry_CF3CLIN_GRAVIDA"));
    auto* lmp = ws.control<DateField>(s("qry_CF3CLIN_C_LMP"));
    auto* hint = ws.control<QLabel>(s("copiedFromSummaryHint"));
    ASSERT_TRUE(copied && lmp && hint);
    EXPECT_EQ(copied->text(), s("3"));
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), ws.documents.cf3().fromSummaryHint());
    EXPECT_TRUE(hint->text().contains(s("no LMP"))) << hint->text().toStdString();
    EXPECT_EQ(copied->toolTip(), hint->text());
    // Each copied obstetric count refuses typing: both the field's text and the CF3 row's value
    // stay as they were before typing 9.
    for (const char* column : {"CLIN_GRAVIDA", "CLIN_PARITY", "CLIN_FULLTERM", "CLIN_PREMATURE",
                               "CLIN_ABORTION", "CLIN_LIVING"}) {
        SCOPED_TRACE(column);
        auto* field = ws.control<QLineEdit>(s("qry_CF3") + s(column));
        ASSERT_NE(field, nullptr);
        const QString before = field->text();
        typeInto(field, s("9"));
        EXPECT_EQ(field->text(), before) << "the field refuses typing";
        EXPECT_EQ(ws.documents.cf3().rows().asString(s(column)), before);
    }

    // The summary has no LMP: the CF3's own is typed and kept.
    EXPECT_FALSE(lmp->isReadOnly());
    // With no LMP on the summary, the CF3's own date field is editable and takes the typed date.
    typeInto(lmp, s("01022026"));
    EXPECT_EQ(lmp->date(), QDate(2026, 1, 2));
    // Pressing CF3 again recopies from the summary, yet keeps the CF3's own LMP while the summary
    // still has none.
    press(DocumentMode::Cf3);
    EXPECT_EQ(lmp->date(), QDate(2026, 1, 2)) << "a second press keeps it";
    EXPECT_EQ(copied->text(), s("3"));

    // An LMP typed on the CF4 is the summary's: the next press shows it.
    press(DocumentMode::Cf4);
    ASSERT_EQ(ws.window.pages()->currentIndex(), 0);
    typeInto(summaryLmp, s("04012026"));
    typeInto(gravidity, s("4"));
    // After this press, the LMP and gravidity both come from the summary. The LMP turns read-only,
    // with the hint as its tooltip, and the hint no longer mentions a missing LMP.
    press(DocumentMode::Cf3);
    EXPECT_EQ(lmp->date(), QDate(2026, 4, 1));
    EXPECT_EQ(copied->text(), s("4"));
    EXPECT_TRUE(lmp->isReadOnly());
    EXPECT_EQ(lmp->toolTip(), hint->text());
    EXPECT_FALSE(hint->text().contains(s("no LMP"))) << hint->text().toStdString();
    // Delete on the read-only copied date leaves it unchanged.
    typeInto(lmp, QString());
    EXPECT_EQ(lmp->date(), QDate(2026, 4, 1)) << "Delete empties no copied date";
    EXPECT_FALSE(ws.window.grab().isNull());
}

} // namespace

namespace {

// "Print CF4" shows the stay's CF4 in the preview, two long pages, drawn.
TEST(ReportWindow, PreviewsTheCf4) {
    TestDb db;
    Workstation ws(db);
    // A report built over the same module data, session and dialogs becomes the logic's printer.
    Tf_Report report(ws.module->serverTime, ws.module->summaryData, ws.module->medicineData,
                     ws.module->orderData, ws.module->diagnosisData, ws.module->documentData,
                     ws.module->referralData.qry_refForm, ws.module->referralData.qry_refLetter,
                     ws.session, ws.dialogs);
    ws.logic.setPrinter(&report);
    ReportWindow preview(report, ws.dialogs);
    int pages = 0;
    bool painted = false;
    // When the logic asks for the report window modally, this callback shows the preview and
    // records its page count and whether it paints. It then closes the preview and returns true.
    ws.dialogs.onModal(ModalWindow::Report, [&] {
        preview.show();
        QApplication::processEvents();
        auto* view = preview.findChild<QPrintPreviewWidget*>();
        // pages stays 0 when no preview widget is found.
        pages = view ? view->pageCount() : 0;
        painted = !preview.grab().isNull();
        preview.close();
        return true;
    });
    ASSERT_GT(ws.openDraft(db), 0);
    ws.window.show();
    auto* print = ws.button(s("print"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(), s("Print CF4"));
    ASSERT_TRUE(print->isEnabled());
    print->click();
    // Exactly one modal was requested, and it was the report window.
    EXPECT_EQ(ws.dialogs.texts(Kind::Modal), QStringList{s("f_Report")});
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(painted);
    EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty());

    // The Medical Abstract and the CF3 print too, on their own paper.
    ws.button(QString(checklist::btnName[2]))->click();
    EXPECT_EQ(print->text(), s("Print Medical Abstract"));
    EXPECT_TRUE(print->isEnabled());
    ws.dialogs.clear();
    print->click();
    EXPECT_EQ(ws.dialogs.texts(Kind::Modal), QStringList{s("f_Report")});
    EXPECT_GE(pages, 1);
    ws.button(QString(checklist::btnName[5]))->click();
    EXPECT_EQ(print->text(), s("Print CF3"));
    ASSERT_TRUE(print->isEnabled());
    ws.dialogs.clear();
    // Reset so the count checked below comes from the CF3 print alone.
    pages = 0;
    print->click();
    EXPECT_EQ(ws.dialogs.texts(Kind::Modal), QStringList{s("f_Report")});
    EXPECT_EQ(pages, 2);
}

} // namespace

namespace {

// The Discharge Summary's page count reads the lines its memo shows: a
// final line break opens no line; a long line wrapped counts as the lines
// it takes.
TEST(CompanionPages, CourseInTheWardLinesAsTheMemoShowsThem) {
    TestDb db;
    Workstation ws(db);
    ASSERT_GT(ws.openDraft(db), 0);
    ws.window.show();
    // Button 1 opens the Discharge Summary.
    ws.button(QString(checklist::btnName[1]))->click();
    QApplication::processEvents();
    Dataset& summary = ws.documents.document(DocumentMode::DischargeSummary)->rows();
    auto* memo = ws.control<QPlainTextEdit>(s("qry_DisSumCOURSEINTHEWARD"));
    ASSERT_NE(memo, nullptr);
    // Four CRLF-ended lines count 4, because the final break opens no line. A fifth unterminated
    // line makes 5, and an empty line between two others still counts, giving 3.
    const struct {
        QString text;
        int lines;
    } cases[] = {
        {s("A\r\nB\r\nC\r\nD\r\n"), 4},
        {s("A\r\nB\r\nC\r\nD\r\nE"), 5},
        {s("A\r\n\r\nB"), 3},
    };
    for (const auto& c : cases) {
        // The text is written into the dataset, not typed; processEvents lets the memo take the
        // value before the lines are counted.
        summary.setValue(s("COURSEINTHEWARD"), c.text);
        QApplication::processEvents();
        EXPECT_EQ(ws.window.companionPages()->courseInTheWardLines(), c.lines)
            << c.text.toStdString();
    }
    // One long line wraps in the memo: more than one line.
    summary.setValue(s("COURSEINTHEWARD"), QString(600, QLatin1Char('W')));
    QApplication::processEvents();
    EXPECT_GT(ws.window.companionPages()->courseInTheWardLines(), 1);
}

} // namespace
