#include "app/application.h"
#include "base/literal.h"
#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "demodata.h"
#include "scripteddialogs.h"
#include "summary/checklist.h"
#include "summary/frfa.h"
#include "summary/stay.h"
#include "testdb.h"
#include "ui/app/fmainwindow.h"
#include "ui/base/columnbinder.h"
#include "ui/base/uidialogs.h"
#include "ui/summary/frfawindow.h"
#include "ui/summary/funpostremarkswindow.h"
#include "users/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::ScriptedDialogs;
using kelvor::test::TestDb;

namespace cl = kelvor::checklist;

namespace {

void click(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// One workstation with the editor's logic and its window, logged in as a
// physician of the fixture.
struct Workstation {
    explicit Workstation(const TestDb& db)
        : module(db.openModule())
        , logic(module->db_1, module->serverTime, module->userData, module->summaryData,
                module->medicineData, module->orderData, session, dialogs,
                [] { return s("10.0.0.7"); })
        , window(logic, module->summaryData.qry_RFA, module->summaryData.qry_HospRec,
                 module->userData.brw_Kelvor, dialogs) {
        session.loggedIn = true;
        session.userid = 2;
        session.username = s("REYES, JOSE MIGUEL S., MD");
        session.pfid = 1;
    }
    template <typename T> T* control(const char* name) const {
        return window.findChild<T*>(s(name));
    }

    std::unique_ptr<ProgramData> module;
    Session session;
    ScriptedDialogs dialogs;
    Tf_RFA logic;
    RfaWindow window;
};

// Opens, in the workstation's editor, the latest stay that has no summary yet.
Stay openNewStay(TestDb& db, Workstation& ws) {
    const int stayId =
        db.scalar(s("SELECT MAX(H.ID) FROM HIS_HOSPITALRECORD H WHERE H.CANCELLED = 'N' AND "
                    "NOT EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID)"))
            .toInt();
    Dataset& list = ws.module->listData.brw_IpdList;
    list.setLine(2, s("WHERE D.ID = ?"), {stayId});
    list.open();
    if (stayId <= 0 || list.recordCount() != 1) {
        ADD_FAILURE() << "no stay without a summary in the fixture";
        return {};
    }
    const Stay stay = stayOfListRow(list);
    EXPECT_TRUE(ws.logic.openStay(stay))
        << ws.dialogs.texts(ScriptedDialogs::Kind::Error).join(s("\n")).toStdString();
    return stay;
}

// Plays the user at the screen: answers each message box (recording its
// text) and types `remarks` into the unposting window, then clicks "Unpost".
class User : public QObject {
public:
    explicit User(const QString& remarks)
        : m_remarks(remarks) {
        connect(&m_timer, &QTimer::timeout, this, &User::look);
        m_timer.start(20);
    }
    QStringList messages;
    QStringList remarksCaptions;

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            box->accept();
        } else if (auto* window = qobject_cast<UnpostRemarksWindow*>(modal)) {
            if (!window->isVisible())
                return;
            remarksCaptions << window->windowTitle();
            QTest::keyClicks(window->remarks(), m_remarks);
            window->findChild<QPushButton*>(s("unpost"))->click();
        }
    }
    QString m_remarks;
    QTimer m_timer;
};

TEST(RfaWindow, PagesAreBuiltFromTheChecklistCatalogue) {
    TestDb db;
    Workstation ws(db);
    RfaWindow& window = ws.window;
    EXPECT_EQ(window.windowTitle(), s("Patient's Clinical Summary"));
    EXPECT_TRUE(window.isWindow());
    EXPECT_FALSE(window.isModal());

    QTabWidget* pages = window.pages();
    ASSERT_EQ(pages->count(), 15);
    const char* captions[] = {"Reason for Admission",   "Pertinent Signs and Symptoms / ROS",
                              "Physical Examination A", "Physical Examination B",
                              "Doctors Order",          "Drugs and Medicine"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pages->tabText(i), s(captions[i]));
    EXPECT_EQ(pages->tabText(12), s("Delivery Outcome && Postpartum Care"));
    for (int i = 4; i < 15; ++i) {
        if (i == 5)
            continue; // the medicine record's page
        SCOPED_TRACE(i);
        EXPECT_TRUE(pages->widget(i)->findChildren<QWidget*>().isEmpty()) << "not yet built";
    }

    // A check box for every catalogue entry that has one, bearing its column
    // and caption, on the page of its section.
    const auto expectBox = [&](QLatin1String column, QLatin1String caption, int page) {
        SCOPED_TRACE(column.data());
        auto* box = pages->widget(page)->findChild<QCheckBox*>(QString(column));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString(caption));
        EXPECT_EQ(window.summaryBinder().control(QString(column)), box) << "bound";
    };
    int peBoxes = 0;
    for (int i = 0; i < cl::peSize; ++i) {
        if (cl::PE[i].isEmpty())
            continue;
        if (cl::hasCheckBox(i)) {
            expectBox(cl::PE[i], cl::peCheckBoxCaptions[i], cl::pageOfSection(cl::sectionOf(i)));
            ++peBoxes;
        } else {
            EXPECT_EQ(window.findChild<QCheckBox*>(QString(cl::PE[i])), nullptr)
                << cl::PE[i].data() << " has no check box";
        }
    }
    EXPECT_EQ(peBoxes, 53);
    for (int i = 0; i < 36; ++i)
        expectBox(cl::ROS[i], cl::rosCheckBoxCaptions[i], 1);
    for (int i = 0; i < 24; ++i)
        expectBox(cl::PastMed[i], cl::pastMedCheckBoxCaptions[i], 0);
    expectBox(QLatin1String("PMH_OTHERS"), QLatin1String("Others"), 0);
    expectBox(QLatin1String("OBAPPLICABLE"), QLatin1String("NOT APPLICABLE"), 0);

    // The text fields, each on its page and bound to its column.
    const struct {
        const char* column;
        int page;
    } texts[] = {
        {"HISTORYOFPRESENTILLNESS", 0},
        {"PMH_OTHERSTEXT", 0},
        {"GRAVIDITY", 0},
        {"PARITY", 0},
        {"FULLTERM", 0},
        {"PREMATURE", 0},
        {"ABORTION", 0},
        {"LIVING", 0},
        {"LMP", 0},
        {"PAIN_SITE", 1},
        {"PERTINENT_OTHERS_STATE", 1},
        {"SYSTOLIC", 2},
        {"DIALOTIC", 2},
        {"VITALHR", 2},
        {"VITALRR", 2},
        {"VITALTEMP", 2},
        {"HEIGHT", 2},
        {"WEIGHT", 2},
        {"GENALTEREDSENSORIUMTXT", 2},
        {"HEENOTH", 2},
        {"CHESOTHERS", 2},
        {"CVSOTHERS", 2},
        {"ABDOTHERS", 3},
        {"GUOTHERS", 3},
        {"SKINOTHERS", 3},
        {"NEUROOTHERS", 3},
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.column);
        QWidget* control = window.summaryBinder().control(s(text.column));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(pages->widget(text.page)->isAncestorOf(control));
    }
    QWidget* complaint = window.stayBinder().control(s("CHIEFCOMPLAINT"));
    ASSERT_NE(complaint, nullptr) << "the chief complaint is the stay's";
    EXPECT_TRUE(pages->widget(0)->isAncestorOf(complaint));

    // The side panel's document buttons.
    for (int i = 0; i < 7; ++i) {
        auto* button = window.findChild<QPushButton*>(QString(cl::btnName[i]));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString(cl::documentButtonCaptions[i]));
    }
    EXPECT_NE(window.findChild<QPushButton*>(s("showReferral"))->menu(), nullptr);
}

TEST(RfaWindow, TabMovesDownEachChecklistColumn) {
    TestDb db;
    Workstation ws(db);
    openNewStay(db, ws);
    ASSERT_TRUE(ws.window.isVisible());
    QApplication::setActiveWindow(&ws.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ws.window));
    ws.window.pages()->setCurrentIndex(1);
    // The warning about page 0 took the focus for a moment.
    QApplication::setActiveWindow(&ws.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ws.window));
    // Down the first column of the review of systems, then on to the second.
    const char* order[] = {"ALTEREDMENTALSENSORIUM", "ABDOMINALCRAMP", "ANOREXIA"};
    ws.control<QCheckBox>(order[0])->setFocus();
    for (const char* next : {order[1], order[2]}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), s(next));
    }
    // The foot of the third column is "Pain"; its site is skipped while
    // "Pain" is cleared, and the fourth column follows.
    ws.control<QCheckBox>("ORTHOPNEA")->setFocus();
    for (const char* next : {"PAIN", "PALPITATIONS"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), s(next));
    }
    ws.control<QCheckBox>("WEIGHTLOSS")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), s("PERTINENT_OTHERS"));
    // "Pain", once checked, then its site.
    ws.control<QCheckBox>("PAIN")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), s("PAIN_SITE"));
    // The last column of the past medical history, then "Others" and its text.
    ws.window.pages()->setCurrentIndex(0);
    QApplication::setActiveWindow(&ws.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ws.window));
    ws.control<QCheckBox>("PMH_TYPHOIDFEVER")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), s("PMH_OTHERS"));
    // Its text is skipped while "Others" is cleared.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), s("OBAPPLICABLE"));
    ws.control<QCheckBox>("PMH_OTHERS")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), s("PMH_OTHERSTEXT"));
}

// A physician double-clicks a stay never opened before: the editor shows it
// with its header and the CF4 pages, a click writes into the summary's row,
// "&Save" stores what was typed, and closing releases the summary.
TEST(RfaWindow, OpensOnAStaySavesAndCloses) {
    TestDb db;
    Workstation ws(db);
    const Stay stay = openNewStay(db, ws);
    const int stayId = stay.id;
    RfaWindow& window = ws.window;
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(ws.control<QLabel>("patientLine")->text(), stay.patientLine());
    EXPECT_FALSE(ws.control<QLabel>("admitted")->text().isEmpty());
    EXPECT_EQ(ws.control<QLabel>("discharged")->isVisibleTo(&window), stay.discharged.isValid());
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(window.pages()->isTabVisible(i), i < 6) << "the CF4 document's pages";
    }
    EXPECT_EQ(window.pages()->currentIndex(), 0);
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), {stayId})
                  .toInt(),
              1)
        << "opening created the summary";

    window.pages()->setCurrentIndex(2);
    auto* heent = ws.control<QCheckBox>("HEENTEN");
    ASSERT_NE(heent, nullptr);
    EXPECT_FALSE(heent->isChecked());
    click(heent);
    EXPECT_EQ(ws.module->summaryData.qry_RFA.value(s("HEENTEN")).toString(), s("Y"));

    auto* illness = ws.control<QPlainTextEdit>("HISTORYOFPRESENTILLNESS");
    window.pages()->setCurrentIndex(0);
    illness->setFocus();
    // A character the hospital's database cannot store is refused as typed.
    QKeyEvent omega(QEvent::KeyPress, 0, Qt::NoModifier, s("Ω"));
    QApplication::sendEvent(illness, &omega);
    EXPECT_TRUE(illness->toPlainText().isEmpty());
    QTest::keyClicks(illness, s("Fever for three days"));
    ws.control<QPushButton>("save")->click();
    EXPECT_EQ(db.scalar(s("SELECT HISTORYOFPRESENTILLNESS || '|' || HEENTEN FROM HIS_PHICCF4 "
                          "WHERE HOSPITALRECORDID = ?"),
                        {stayId})
                  .toString(),
              s("Fever for three days|Y"))
        << "the text typed, still in its field, is saved with the click";
    EXPECT_EQ(illness->toPlainText(), s("Fever for three days")) << "shown after the reload";

    // A document button shows that document's pages alone.
    ws.control<QPushButton>("showDischargeSummary")->click(); // "Discharge Summary"
    EXPECT_EQ(window.pages()->currentIndex(), 6);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(window.pages()->isTabVisible(i), i == 6) << i;
    ws.control<QPushButton>("showCf4")->click(); // "CF4"
    EXPECT_EQ(window.pages()->currentIndex(), 0);
    EXPECT_TRUE(window.pages()->isTabVisible(3));

    ws.control<QPushButton>("close")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(ws.logic.isOpen());
    EXPECT_TRUE(
        db.scalar(s("SELECT RECORDHOLDERID FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), {stayId})
            .isNull())
        << "closing released the summary";
}

// From the inpatient list: a double click opens the editor on the stay;
// "Unpost" is refused while the editor has that stay open, and after it has
// closed takes the remarks from the remarks window.
TEST(RfaWindowFromTheList, DoubleClickOpensAndUnpostWaitsForTheClose) {
    TestDb db;
    QTemporaryDir dir;
    UiDialogs dialogs;
    Application app(dialogs, systemClock(), dir.path());
    MainWindow window(app, dialogs); // not shown: no start-up sequence
    app.dm_1.connectTo(db.path(), QString());
    const fixture::DemoUser& cruz = fixture::demoUsers[2]; // has the unpost right
    ASSERT_TRUE(app.f_Login.login(s(cruz.login), s(cruz.password)));
    app.f_Main.setListStatus(1);
    app.f_Main.setDateFrom(QDate(1990, 1, 1));
    app.f_Main.setDateTo(QDate::currentDate().addYears(1));
    app.f_Main.search(QString());
    ASSERT_GT(window.model()->rowCount(), 0);
    const QModelIndex first = window.model()->index(0, 0);
    const double stay = first.data(Qt::EditRole).toDouble();
    db.exec(s("DELETE FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), {stay});
    db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, CF4POSTED) VALUES (?, ?, 'Y')"),
            {900001, stay});

    User user(s("wrong discharge date"));
    emit window.grid()->doubleClicked(first);
    RfaWindow* editor = window.editorWindow();
    ASSERT_TRUE(editor->isVisible()) << user.messages.join(s("\n")).toStdString();
    EXPECT_EQ(editor->findChild<QLabel*>(s("patientLine"))->text(),
              stayOfListRow(app.dm_1.listData.brw_IpdList).patientLine());
    EXPECT_EQ(editor->findChild<QCheckBox*>(s("CF4POSTED"))->isChecked(), true);
    for (const char* control : {"HISTORYOFPRESENTILLNESS", "PMH_ASTHMA", "PAIN", "HEENTEN"})
        EXPECT_FALSE(editor->findChild<QWidget*>(s(control))->isEnabled())
            << control << ": a posted summary is read-only";

    QAction* unpost = window.findChild<QAction*>(s("unpost"));
    ASSERT_NE(unpost, nullptr);
    ASSERT_TRUE(unpost->isEnabled());
    unpost->trigger();
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.remarksCaptions.isEmpty());
    const QString posted = s("SELECT CF4POSTED FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?");
    EXPECT_EQ(db.scalar(posted, {stay}).toString(), s("Y"));

    editor->findChild<QPushButton*>(s("close"))->click();
    EXPECT_FALSE(editor->isVisible());
    unpost->trigger();
    EXPECT_EQ(user.remarksCaptions,
              QStringList{stayOfListRow(app.dm_1.listData.brw_IpdList).patientLine()});
    EXPECT_EQ(user.messages.value(1), s("Record has been unposted successfully!"));
    EXPECT_EQ(db.scalar(posted, {stay}).toString(), s("N"));
    EXPECT_EQ(
        db.scalar(s("SELECT UNPOSTREMARKS FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), {stay})
            .toString(),
        s("wrong discharge date"));
}

} // namespace

namespace {

// Presses Tab until `name` has the focus; false when the focus went round
// without reaching it.
bool tabTo(const char* name) {
    for (int i = 0; i < 200; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->objectName() == s(name))
            return true;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return false;
}

QWidget* focused() {
    return QApplication::focusWidget();
}

// The next page by Ctrl+Tab. The warnings about the page left are answered
// by message boxes, which the offscreen platform does not hand the
// activation back from.
void nextPage(QWidget* window) {
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier);
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

} // namespace

// A physician works through the CF4 pages without the mouse: Tab between the
// controls, Space on check boxes, typing into the fields, Ctrl+Tab to the
// next page; the pages' rules and guards follow at once.
TEST(RfaWindow, ThePagesByKeyboard) {
    TestDb db;
    Workstation ws(db);
    const Stay stay = openNewStay(db, ws);
    RfaWindow& window = ws.window;
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ProgramData& dm = *ws.module;

    // Page 0: the chief complaint first; an apostrophe is refused with the warning.
    ws.control<QPlainTextEdit>("CHIEFCOMPLAINT")->setFocus();
    // Whatever the stay's record says is replaced: all selected, deleted.
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focused(), Qt::Key_Delete);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused()->objectName(), s("CHIEFCOMPLAINT"));
    EXPECT_TRUE(ws.control<QPlainTextEdit>("CHIEFCOMPLAINT")->styleSheet().contains(s("red")))
        << "required and empty";
    QTest::keyClicks(focused(), s("FEVER'S"));
    EXPECT_EQ(ws.control<QPlainTextEdit>("CHIEFCOMPLAINT")->toPlainText(), s("FEVERS"));
    EXPECT_EQ(ws.dialogs.texts(ScriptedDialogs::Kind::Warning),
              QStringList{s("System cannot allow these special characters! [&&,<,\",']")});
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused()->objectName(), s("HISTORYOFPRESENTILLNESS"));
    // A paste does not bring in what typing may not.
    QApplication::clipboard()->setText(s("3 days \"high\" fever & chills"));
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ws.control<QPlainTextEdit>("HISTORYOFPRESENTILLNESS")->toPlainText(),
              s("3 days high fever  chills"));
    EXPECT_EQ(ws.dialogs.texts(ScriptedDialogs::Kind::Warning).size(), 2);
    EXPECT_EQ(dm.summaryData.qry_HospRec.asString(s("CHIEFCOMPLAINT")), s("FEVERS"))
        << "written when left";
    EXPECT_TRUE(ws.control<QPlainTextEdit>("CHIEFCOMPLAINT")->styleSheet().isEmpty());
    ASSERT_TRUE(tabTo("PMH_ASTHMA"));
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_EQ(dm.summaryData.qry_RFA.asString(s("PMH_ASTHMA")), s("Y"));
    EXPECT_EQ(dm.summaryData.qry_RFA.asString(s("PERTINENTMEDHISTORY")), s("ASTHMA; "));
    // "NOT APPLICABLE" cleared: the OB fields open and are marked.
    ASSERT_TRUE(tabTo("OBAPPLICABLE"));
    EXPECT_FALSE(ws.control<QLineEdit>("GRAVIDITY")->isEnabled());
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_TRUE(ws.control<QLineEdit>("GRAVIDITY")->isEnabled());
    EXPECT_TRUE(ws.control<QLineEdit>("GRAVIDITY")->styleSheet().contains(s("red")));
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_FALSE(ws.control<QLineEdit>("GRAVIDITY")->isEnabled());

    // Ctrl+Tab to page 1: leaving page 0 saves and warns, and the focus
    // moves into the new page.
    nextPage(&window);
    EXPECT_EQ(window.pages()->currentIndex(), 1);
    EXPECT_EQ(db.scalar(s("SELECT CHIEFCOMPLAINT FROM HIS_HOSPITALRECORD WHERE ID = ?"), {stay.id})
                  .toString(),
              s("FEVERS"));
    EXPECT_TRUE(ws.dialogs.titles.isEmpty()) << "page 0 is complete";
    ASSERT_TRUE(window.pages()->widget(1)->isAncestorOf(focused()));
    ASSERT_TRUE(tabTo("PAIN"));
    EXPECT_FALSE(ws.control<QLineEdit>("PAIN_SITE")->isEnabled());
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_TRUE(ws.control<QLineEdit>("PAIN_SITE")->isEnabled());
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused()->objectName(), s("PAIN_SITE"));
    QTest::keyClicks(focused(), s("epigastric"));

    // Page 2: the vital signs take numbers only.
    nextPage(&window);
    EXPECT_EQ(window.pages()->currentIndex(), 2);
    EXPECT_EQ(dm.summaryData.qry_RFA.asString(s("PAIN_SITE")), s("epigastric"));
    ASSERT_TRUE(tabTo("VITALTEMP"));
    auto* temperature = ws.control<QLineEdit>("VITALTEMP");
    EXPECT_TRUE(temperature->styleSheet().contains(s("red")));
    QTest::keyClicks(temperature, s(".-,37.5.x"));
    EXPECT_EQ(temperature->text(), s("37.5"));
    // A paste brings in no more than typing could.
    QApplication::clipboard()->setText(s("-1,2"));
    ASSERT_TRUE(tabTo("HEIGHT"));
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ws.control<QLineEdit>("HEIGHT")->text(), s("12"));
    EXPECT_FALSE(temperature->styleSheet().contains(s("red"))) << "written when left";

    // "Essentially normal" of HEENT locks its findings.
    ASSERT_TRUE(tabTo("HEENTEN"));
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_EQ(dm.summaryData.qry_RFA.asString(s("HEENTEN")), s("Y"));
    EXPECT_FALSE(ws.control<QCheckBox>("HEENTICTERIC")->isEnabled());
    EXPECT_FALSE(ws.control<QPlainTextEdit>("HEENOTH")->isEnabled());
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_NE(focused()->objectName(), s("HEENTICTERIC")) << "a locked item is skipped";

    // Page 3, then the post box: this stay cannot be posted yet.
    nextPage(&window);
    EXPECT_EQ(window.pages()->currentIndex(), 3);
    // Page 2 was left incomplete: its warnings, in their own boxes.
    ASSERT_EQ(ws.dialogs.titles.size(), 2);
    const QStringList warnings = ws.dialogs.texts(ScriptedDialogs::Kind::Warning).mid(2);
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[0].startsWith(s("The ff. systems are required")));
    EXPECT_TRUE(warnings[1].startsWith(s("Vital Signs have no data")));
    ASSERT_TRUE(window.pages()->widget(3)->isAncestorOf(focused()));
    auto* post = ws.control<QCheckBox>("CF4POSTED");
    post->setFocus();
    ws.dialogs.clear();
    QTest::keyClick(post, Qt::Key_Space);
    EXPECT_FALSE(post->isChecked());
    EXPECT_FALSE(ws.logic.isPosted());
    EXPECT_FALSE(ws.dialogs.texts(ScriptedDialogs::Kind::Warning).isEmpty());
}

// The heart rate's column is CHAR(100): the summary reads it blank-padded.
// Its field shows what was stored, takes what the physician types, and the
// row holds it padded again, as the printouts and the checks read it.
TEST(RfaWindow, AStoredHeartRateIsShownEditedAndKeptPadded) {
    TestDb db;
    Workstation ws(db);
    const Stay stay = openNewStay(db, ws);
    ws.control<QPushButton>("close")->click();
    ASSERT_FALSE(ws.logic.isOpen());
    db.exec(s("UPDATE HIS_PHICCF4 SET VITALHR = '98' WHERE HOSPITALRECORDID = ?"), {stay.id});
    ASSERT_TRUE(ws.logic.openStay(stay));
    RfaWindow& window = ws.window;
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Dataset& summary = ws.module->summaryData.qry_RFA;
    const QString padded98 = s("98").leftJustified(100, QLatin1Char(' '));
    ASSERT_EQ(summary.asString(s("VITALHR")), padded98) << "read as the forms expect it";

    window.pages()->setCurrentIndex(2); // "Physical Examination A"
    auto* rate = ws.control<QLineEdit>("VITALHR");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->text(), s("98"));
    EXPECT_FALSE(rate->styleSheet().contains(s("red"))) << "a stored rate is no empty field";

    // The physician corrects the last digit, where the cursor lands at the end.
    rate->setFocus();
    QTest::keyClick(rate, Qt::Key_End);
    QTest::keyClick(rate, Qt::Key_Backspace);
    QTest::keyClicks(rate, s("7"));
    EXPECT_EQ(rate->text(), s("97"));
    ws.control<QLineEdit>("VITALRR")->setFocus();
    EXPECT_EQ(summary.asString(s("VITALHR")), s("97").leftJustified(100, QLatin1Char(' ')));

    ws.control<QPushButton>("save")->click();
    EXPECT_EQ(db.scalar(s("SELECT TRIM(VITALHR) || '|' || CHAR_LENGTH(VITALHR) FROM HIS_PHICCF4 "
                          "WHERE HOSPITALRECORDID = ?"),
                        {stay.id})
                  .toString(),
              s("97|100"));
    EXPECT_EQ(rate->text(), s("97")) << "shown after the save's reload";
    EXPECT_EQ(summary.asString(s("VITALHR")), s("97").leftJustified(100, QLatin1Char(' ')));

    // Emptied, it is null again, as a rate never typed.
    rate->setFocus();
    rate->selectAll();
    QTest::keyClick(rate, Qt::Key_Delete);
    ws.control<QLineEdit>("VITALRR")->setFocus();
    EXPECT_TRUE(summary.isNull(s("VITALHR")));
}
