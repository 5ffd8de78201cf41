// The program as a person uses it: the real windows of the whole program on a
// fixture database, driven by keyboard (and, where a person would, a click),
// every page painted, and after every message the window that asked for it
// in front again with the focus where it was. These tests also run under a
// window manager on a virtual display (see with-window-manager.sh), where
// the window manager decides which window is in front.

#include "app/application.h"
#include "base/literal.h"
#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "demodata.h"
#include "summary/checklist.h"
#include "testdb.h"
#include "ui/app/fmainwindow.h"
#include "ui/base/datefield.h"
#include "ui/base/uidialogs.h"
#include "ui/medication/medicinerecordpage.h"
#include "ui/summary/frfawindow.h"
#include "ui/users/floginwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kelvor;
using kelvor::test::TestDb;

namespace cl = kelvor::checklist;

namespace {

bool waitFor(const std::function<bool()>& condition, int ms = 20000) {
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

QWidget* focused() {
    return QApplication::focusWidget();
}

QString nameOf(const QWidget* widget) {
    return widget ? widget->objectName() : s("(none)");
}

QString rectText(const QRect& rect) {
    return s("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// What of `window` a person cannot see on its screen: the window reaching
// past the screen's free area or needing more than it to show its controls
// uncut, or a control standing out of the widget holding it, where nothing
// scrolls it into view. A scroll area's content may be larger than its
// view: it scrolls. Empty when everything fits.
QStringList offScreen(const QWidget* window) {
    QStringList faults;
    const QScreen* screen = window->screen();
    if (!screen)
        return {s("%1: on no screen").arg(nameOf(window))};
    const QRect free = screen->availableGeometry();
    if (!free.contains(window->frameGeometry()))
        faults << s("%1: the window, %2, on a screen of %3")
                      .arg(nameOf(window), rectText(window->frameGeometry()), rectText(free));
    // The least the window can be made: a window manager keeps it at least
    // that large, whatever a maximised window of the test's platform shows.
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (least.width() + frame.width() > free.width() ||
        least.height() + frame.height() > free.height())
        faults << s("%1: the window needs at least %2x%3, on a screen of %4")
                      .arg(nameOf(window))
                      .arg(least.width())
                      .arg(least.height())
                      .arg(rectText(free));
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (control->isWindow() || !control->isVisible())
            continue;
        const QWidget* parent = control->parentWidget();
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (area && parent == area->viewport())
            continue;
        if (!parent->rect().contains(control->geometry())) {
            QString path = nameOf(control);
            for (const QWidget* above = parent; above && above != window;
                 above = above->parentWidget()) {
                if (!above->objectName().isEmpty())
                    path = above->objectName() + s("/") + path;
            }
            faults << s("%1/%2 (%3): %4 in %5")
                          .arg(nameOf(window), path,
                               QString::fromLatin1(control->metaObject()->className()),
                               rectText(control->geometry()), rectText(parent->rect()));
        }
    }
    return faults;
}

// The person at the screen. Answers what comes up modally, with the keyboard:
// types the credentials into the login window, answers a message box with
// Enter (or the letter of the scripted answer of a question), and hands any
// other modal window to a script, or closes it with Escape. Records each
// message with the window it belongs to, and paints every window it sees.
class Person : public QObject {
public:
    struct Seen {
        QString text;
        QString owner; // the object name of the window it belongs to
    };

    Person() {
        connect(&m_timer, &QTimer::timeout, this, &Person::look);
        m_timer.start(15);
    }

    void logInAs(const fixture::DemoUser& user) {
        m_login = s(user.login);
        m_password = s(user.password);
    }
    // The next questions are answered in this order (true: Yes).
    void answer(bool yes) { m_answers << yes; }
    // What to do in the modal window named `name` (its object name) when it
    // comes up; without a script it is closed with Escape.
    void onWindow(const QString& name, std::function<void(QDialog*)> script) {
        m_scripts[name] = std::move(script);
    }

    QList<Seen> messages;
    QStringList windows; // every modal window seen, by object name
    int unpainted = 0;   // windows whose picture came out empty
    // What of the windows seen lies off the screen (see offScreen).
    QStringList offScreenFaults;
    QString loggedInAs;

    QStringList texts() const {
        QStringList result;
        for (const Seen& seen : messages)
            result << seen.text;
        return result;
    }

private:
    void look() {
        // A window answered is left alone until it has gone: a button
        // pressed by its letter clicks a moment later.
        m_handled.removeIf(
            [](const QPointer<QWidget>& window) { return !window || !window->isVisible(); });
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || m_handled.contains(modal))
            return;
        // Typing goes where the focus is: wait until the window has it.
        if (!modal->isAncestorOf(focused()) && focused() != modal) {
            modal->activateWindow();
            return;
        }
        // One window at a time: what it opens is seen on the next look.
        m_handled << modal;
        if (modal->grab().isNull())
            ++unpainted;
        offScreenFaults << offScreen(modal);
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QWidget* owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
            messages << Seen{box->text(), nameOf(owner)};
            if (box->button(QMessageBox::Yes)) {
                const bool yes = m_answers.isEmpty() ? false : m_answers.takeFirst();
                QTest::keyClick(box, yes ? Qt::Key_Y : Qt::Key_N);
            } else {
                QTest::keyClick(box, Qt::Key_Return);
            }
        } else if (qobject_cast<LoginWindow*>(modal)) {
            windows << modal->objectName();
            loggedInAs = m_login;
            QTest::keyClicks(focused(), m_login);
            QTest::keyClick(focused(), Qt::Key_Return);
            QTest::keyClicks(focused(), m_password);
            QTest::keyClick(focused(), Qt::Key_Return);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            windows << modal->objectName();
            if (auto script = m_scripts.take(modal->objectName()))
                script(dialog);
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        }
    }

    QTimer m_timer;
    QList<QPointer<QWidget>> m_handled;
    QString m_login;
    QString m_password;
    QList<bool> m_answers;
    QMap<QString, std::function<void(QDialog*)>> m_scripts;
};

// The whole program on a private copy of the demo database, started as
// main() starts it, with `user` logging in at the login window.
struct Program {
    explicit Program(const fixture::DemoUser& user) {
        QFile config(dir.filePath(s("config.txt")));
        config.open(QIODevice::WriteOnly);
        config.write("path_server:" + db.path().toUtf8() + "\n");
        config.close();
        person.logInAs(user);
        app = std::make_unique<Application>(dialogs, systemClock(), dir.path());
        window = std::make_unique<MainWindow>(*app, dialogs);
        // As main() shows it: the whole screen, whichever the test runs on.
        window->showMaximized();
        started =
            waitFor([&] { return app->f_Main.updateTimer.isActive() || dialogs.terminated(); });
        // A window manager maximises a moment later: the list is laid out
        // on the whole screen before anything looks at it.
        const QRect free = window->screen()->availableGeometry();
        waitFor([&] { return window->grid()->viewport()->width() >= free.width() * 8 / 10; }, 5000);
        QApplication::processEvents();
    }
    ~Program() {
        app->f_RFA.shutDown();
        window.reset();
        app.reset();
    }

    RfaWindow& editor() const { return *window->editorWindow(); }
    template <typename T = QWidget> T* editorControl(const char* name) const {
        return editor().findChild<T*>(s(name));
    }

    // The list of discharged stays, the newest first, with the row of `stayId`
    // current; the focus in the list.
    void showDischargedStay(int stayId) {
        app->f_Main.setListStatus(1);
        app->f_Main.setDateFrom(QDate(1990, 1, 1));
        app->f_Main.setDateTo(QDate::currentDate().addYears(1));
        app->f_Main.search(QString());
        QTableView* grid = window->grid();
        grid->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(grid, Qt::Key_Home);
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->model()->index(row, 0).data(Qt::EditRole).toInt() == stayId)
                return;
            QTest::keyClick(grid, Qt::Key_Down);
        }
        ADD_FAILURE() << "stay " << stayId << " is not in the list";
    }

    // Enter on the list's current row.
    bool openWithEnter() {
        QTest::keyClick(window->grid(), Qt::Key_Return);
        return waitFor([&] { return editor().isVisible() && editorIsActive(); }, 5000);
    }

    bool editorIsActive() const { return QApplication::activeWindow() == &editor(); }

    TestDb db;
    QTemporaryDir dir;
    UiDialogs dialogs;
    Person person;
    std::unique_ptr<Application> app;
    std::unique_ptr<MainWindow> window;
    bool started = false;
};

// A stay of the fixture, discharged, with pharmacy charges and no summary yet.
int dischargedStayWithoutSummary(TestDb& db) {
    return db
        .scalar(s("SELECT MAX(H.ID) FROM HIS_HOSPITALRECORD H WHERE H.CANCELLED = 'N' AND "
                  "H.DATETIMEDISCHARGED IS NOT NULL AND NOT EXISTS (SELECT 1 FROM HIS_PHICCF4 "
                  "C WHERE C.HOSPITALRECORDID = H.ID) AND EXISTS (SELECT 1 FROM HIS_SALES S "
                  "WHERE S.REFID = H.ID AND S.CANCELLED = 'N')"))
        .toInt();
}

// A double-click as the mouse gives it: the press that a view needs first,
// then the second click.
void doubleClick(QWidget* widget, const QPoint& at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

// Presses Tab until `name` has the focus; false when it is not reached.
bool tabTo(const char* name) {
    for (int i = 0; i < 400; ++i) {
        // A message answered on the way gives the focus back a moment later.
        if (!waitFor([] { return focused() != nullptr; }, 5000))
            return false;
        if (focused()->objectName() == s(name))
            return true;
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    return false;
}

// Ctrl+Tab to the next page; the warnings about the page left are answered.
void nextPage(Program& program) {
    ASSERT_TRUE(waitFor([] { return focused() != nullptr; }, 5000));
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return program.editorIsActive(); }, 5000));
    QApplication::processEvents();
}

// Paints `widget`; with KELVOR_SCREENSHOTS naming a folder, the picture is
// kept there as `name`.png for a person to look at.
bool painted(QWidget* widget, const QString& name) {
    const QPixmap picture = widget->grab();
    const QString folder = qEnvironmentVariable("KELVOR_SCREENSHOTS");
    if (!folder.isEmpty())
        picture.save(folder + QLatin1Char('/') + name + s(".png"));
    return !picture.isNull();
}

// --- Every page of every window, for each kind of session ----------------------

class EveryPage : public ::testing::TestWithParam<int> {};

TEST_P(EveryPage, OfEveryWindowIsShownAndPainted) {
    const fixture::DemoUser& user = fixture::demoUsers[GetParam()];
    Program program(user);
    ASSERT_TRUE(program.started) << program.person.texts().join(s("\n")).toStdString();
    ASSERT_FALSE(program.dialogs.terminated());
    EXPECT_EQ(program.person.loggedInAs, s(user.login));
    EXPECT_TRUE(painted(program.window.get(), s(user.login) + s("-list")));
    EXPECT_EQ(offScreen(program.window.get()).join(s("\n")).toStdString(), "");

    const int stay = dischargedStayWithoutSummary(program.db);
    program.showDischargedStay(stay);
    ASSERT_TRUE(program.openWithEnter()) << program.person.texts().join(s("\n")).toStdString();
    RfaWindow& editor = program.editor();
    QTabWidget* pages = editor.pages();
    const bool pharmacy = user.pharmacy;

    // Each document of the side panel (and the two referral documents of its
    // menu), and each page it shows.
    QList<int> modes = {int(cl::documentModeOfButton(0))};
    if (!pharmacy)
        modes = {1, 2, 3, 4, 5, 6, 7, 8};
    QList<int> pagesSeen;
    for (int mode : modes) {
        SCOPED_TRACE(mode);
        program.app->f_RFA.selectDocument(DocumentMode(mode));
        QApplication::processEvents();
        for (int page = 0; page < pages->count(); ++page) {
            if (!pages->isTabVisible(page))
                continue;
            pages->setCurrentIndex(page);
            QApplication::processEvents();
            EXPECT_TRUE(
                painted(&editor, s("%1-mode%2-page%3").arg(s(user.login)).arg(mode).arg(page)));
            EXPECT_EQ(offScreen(&editor).join(s("\n")).toStdString(), "") << "page " << page;
            pagesSeen << page;
        }
    }
    std::sort(pagesSeen.begin(), pagesSeen.end());
    pagesSeen.erase(std::unique(pagesSeen.begin(), pagesSeen.end()), pagesSeen.end());
    if (pharmacy) {
        EXPECT_EQ(pagesSeen, QList<int>{5}) << "Rx access: the drugs page alone";
    } else {
        EXPECT_EQ(pagesSeen.size(), 15);
    }

    // The drugs page with its lines, and the windows it opens.
    pages->setCurrentIndex(5);
    MedicineRecordPage* medicines = editor.medicinesPage();
    medicines->findChild<QPushButton*>(s("generate"))->click();
    EXPECT_FALSE(medicines->findChild<QWidget*>(s("bands"))->grab().isNull());
    EXPECT_FALSE(editor.grab().isNull());
    medicines->findChild<QPushButton*>(s("addMedicine"))->click();
    EXPECT_TRUE(program.person.windows.contains(s("f_Meds")));
    // A line's charges, and the windows that add a frequency and a route.
    auto* drugs = medicines->findChild<QTableView*>(s("drugs"));
    if (drugs->model()->rowCount() > 0) {
        const QRect cell = drugs->visualRect(drugs->model()->index(0, DrugsModel::TotalCost));
        doubleClick(drugs->viewport(), cell.center());
        EXPECT_TRUE(program.person.windows.contains(s("f_Charges")));
    }
    if (!pharmacy) {
        program.app->f_RFA.medicines().addFrequency();
        program.app->f_RFA.medicines().addRoute();
        EXPECT_TRUE(program.person.windows.contains(s("f_Freq")));
        EXPECT_TRUE(program.person.windows.contains(s("f_Route")));
    }

    if (!pharmacy) {
        // The orders page's window, and the diagnoses' browser.
        pages->setCurrentIndex(4);
        program.app->f_RFA.selectDocument(DocumentMode::Cf4);
        pages->setCurrentIndex(4);
        if (auto* add = editor.findChild<QPushButton*>(s("addOrder")); add && add->isEnabled()) {
            add->click();
            EXPECT_TRUE(program.person.windows.contains(s("f_DoctorOrder")));
        }
        program.app->f_RFA.selectDocument(DocumentMode::ReferralForm);
        QApplication::processEvents();
        editor.findChild<QPushButton*>(s("addDiagnosis"))->click();
        EXPECT_TRUE(program.person.windows.contains(s("f_brwICD")));
    }
    EXPECT_EQ(program.person.unpainted, 0);

    editor.findChild<QPushButton*>(s("close"))->click();
    EXPECT_TRUE(waitFor([&] { return !editor.isVisible(); }));
    EXPECT_FALSE(program.window->grab().isNull());

    // The administrator's window of users.
    if (user.administrator) {
        QAction* users = program.window->findChild<QAction*>(s("users"));
        users->trigger();
        QWidget* usersWindow = program.window->findChild<QWidget*>(s("f_Users"));
        ASSERT_NE(usersWindow, nullptr);
        EXPECT_TRUE(waitFor([&] { return usersWindow->isVisible(); }));
        EXPECT_TRUE(painted(usersWindow, s("users")));
        EXPECT_EQ(offScreen(usersWindow).join(s("\n")).toStdString(), "");
        // The credentials of a new user.
        for (QPushButton* button : usersWindow->findChildren<QPushButton*>()) {
            if (button->text() == s("&Add"))
                button->click();
        }
        EXPECT_TRUE(program.person.windows.contains(s("f_UserTemp")));
        usersWindow->close();
    }
    // The password change, from the login window's F3.
    program.app->f_Login.setUserName(s(user.login));
    program.app->f_Login.setPassword(s(user.password));
    program.app->f_Login.changePassword();
    EXPECT_TRUE(program.person.windows.contains(s("f_ChangePassword")));
    EXPECT_EQ(program.person.unpainted, 0);
    // Every modal window seen on the way, on this screen.
    EXPECT_EQ(program.person.offScreenFaults.join(s("\n")).toStdString(), "");
}

// The administrator, a physician, a nurse and a pharmacy user.
INSTANTIATE_TEST_SUITE_P(Sessions, EveryPage, ::testing::Values(0, 1, 4, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(fixture::demoUsers[info.param].login);
                         });

// --- Messages and modal windows belong to the editor ----------------------------

TEST(Program, MessagesAndModalWindowsBelongToTheEditorAndGiveTheFocusBack) {
    Program program(fixture::demoUsers[1]);
    ASSERT_TRUE(program.started);
    program.showDischargedStay(dischargedStayWithoutSummary(program.db));
    ASSERT_TRUE(program.openWithEnter());
    RfaWindow& editor = program.editor();
    Person& person = program.person;

    // Each step puts the focus on a control of the editor and does what a
    // person does there; a message or modal window comes up over the editor,
    // and once it is answered the editor is in front with the focus back.
    const auto doubleClickFirstLine = [](QWidget* grid) {
        auto* view = static_cast<QTableView*>(grid);
        const QRect cell = view->visualRect(view->model()->index(0, DrugsModel::TotalCost));
        doubleClick(view->viewport(), cell.center());
    };
    const struct {
        const char* name;
        int page;
        const char* control;
        std::function<void(QWidget*)> act;
        const char* expected;                  // the message or window that comes up
        DocumentMode mode = DocumentMode::Cf4; // the document the page belongs to
    } steps[] = {
        {"a refused character", 0, "HISTORYOFPRESENTILLNESS",
         [](QWidget* field) { QTest::keyClicks(field, s("A'")); },
         "System cannot allow these special characters! [&&,<,\",']"},
        {"Save", 0, "save", [](QWidget* button) { QTest::keyClick(button, Qt::Key_Space); },
         "Updated successfully"},
        {"the order window", 4, "addOrder",
         [](QWidget* button) { QTest::keyClick(button, Qt::Key_Space); }, "f_DoctorOrder"},
        {"the generated medicine record", 5, "generate",
         [](QWidget* button) { QTest::keyClick(button, Qt::Key_Space); },
         "Generating medicine record complete."},
        {"the manual medicine window", 5, "addMedicine",
         [](QWidget* button) { QTest::keyClick(button, Qt::Key_Space); }, "f_Meds"},
        {"a line's charges", 5, "drugs", doubleClickFirstLine, "f_Charges"},
        {"the CF4's preview", 0, "print",
         [](QWidget* button) { QTest::keyClick(button, Qt::Key_Space); }, "f_Report"},
        {"a companion document's copy", 6, "copy_qry_DisSum",
         [](QWidget* button) { QTest::keyClick(button, Qt::Key_Space); },
         "Overwrite Brief Clinical History and Course in the Ward?",
         DocumentMode::DischargeSummary},
        {"the ICD-10 browser", 13, "addDiagnosis",
         [](QWidget* button) { QTest::keyClick(button, Qt::Key_Space); }, "f_brwICD",
         DocumentMode::ReferralForm},
        {"the referral letter's copy", 14, "copy_qry_refLetter",
         [](QWidget* button) { QTest::keyClick(button, Qt::Key_Space); }, "Copy into from CF4?",
         DocumentMode::ReferralLetter},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (program.app->f_RFA.documentMode() != step.mode)
            program.app->f_RFA.selectDocument(step.mode);
        editor.pages()->setCurrentIndex(step.page);
        QApplication::processEvents();
        QWidget* control = program.editorControl(step.control);
        ASSERT_NE(control, nullptr);
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitFor([&] { return focused() == control; }, 5000));
        const qsizetype messagesBefore = person.messages.size();
        const qsizetype windowsBefore = person.windows.size();

        step.act(control);
        ASSERT_TRUE(waitFor([&] { return QApplication::activeModalWidget() == nullptr; }));

        const QString expected = s(step.expected);
        if (expected.startsWith(s("f_"))) {
            ASSERT_GT(person.windows.size(), windowsBefore);
            EXPECT_EQ(person.windows.last(), expected);
            QWidget* window = editor.window()->findChild<QWidget*>(expected);
            ASSERT_NE(window, nullptr) << "the window belongs to the editor";
        } else {
            const QList<Person::Seen> shown = person.messages.mid(messagesBefore);
            QStringList texts;
            for (const Person::Seen& seen : shown) {
                texts << seen.text;
                EXPECT_EQ(seen.owner, s("f_RFA")) << seen.text.toStdString();
            }
            EXPECT_TRUE(texts.contains(expected)) << texts.join(s("\n")).toStdString();
        }
        EXPECT_TRUE(waitFor([&] { return program.editorIsActive(); }, 5000))
            << "in front: " << nameOf(QApplication::activeWindow()).toStdString();
        EXPECT_TRUE(waitFor([&] { return focused() == control; }, 5000))
            << "the focus is on " << nameOf(focused()).toStdString();
    }
}

// --- On a ward's 1366 x 768 screen ------------------------------------------------

TEST(Program, EverythingReadsOnAWardScreen) {
    Program program(fixture::demoUsers[1]);
    ASSERT_TRUE(program.started);
    const int stay = dischargedStayWithoutSummary(program.db);
    program.showDischargedStay(stay);
    QApplication::processEvents();

    // Every caption of the list fits its column, a word to a line.
    QHeaderView* header = program.window->grid()->horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics captions(bold);
    for (int column = 0; column < header->count(); ++column) {
        const QString caption =
            program.window->model()->headerData(column, Qt::Horizontal).toString();
        SCOPED_TRACE(caption.toStdString());
        for (const QString& word : caption.split(QLatin1Char(' ')))
            EXPECT_GE(header->sectionSize(column), captions.horizontalAdvance(word) + 8);
        EXPECT_GE(header->height(), 2 * captions.lineSpacing());
    }
    // The columns of the names share the room: each wider than the
    // admission's date and time.
    for (int column : {2, 6, 7})
        EXPECT_GT(header->sectionSize(column), header->sectionSize(4)) << column;

    // The editor's pages stand at the same height for a stay discharged and
    // a stay still admitted.
    ASSERT_TRUE(program.openWithEnter());
    RfaWindow& editor = program.editor();
    const int discharged = editor.pages()->mapTo(&editor, QPoint(0, 0)).y();
    EXPECT_TRUE(program.editorControl("discharged")->isVisible());
    program.editorControl<QPushButton>("close")->click();
    ASSERT_TRUE(waitFor([&] { return !editor.isVisible(); }));
    const int admitted =
        program.db
            .scalar(s("SELECT MAX(H.ID) FROM HIS_HOSPITALRECORD H WHERE H.CANCELLED = 'N' AND "
                      "H.DATETIMEDISCHARGED IS NULL AND NOT EXISTS (SELECT 1 FROM HIS_PHICCF4 C "
                      "WHERE C.HOSPITALRECORDID = H.ID AND C.RECORDHOLDERID IS NOT NULL)"))
            .toInt();
    program.app->f_Main.setListStatus(0);
    program.app->f_Main.search(QString());
    QTableView* grid = program.window->grid();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Home);
    while (grid->currentIndex().data(Qt::EditRole).toInt() != admitted &&
           grid->currentIndex().row() < grid->model()->rowCount() - 1)
        QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(grid->currentIndex().data(Qt::EditRole).toInt(), admitted);
    ASSERT_TRUE(program.openWithEnter())
        << program.person.texts().join(s("\n")).toStdString() << editor.isVisible() << " "
        << nameOf(QApplication::activeWindow()).toStdString();
    EXPECT_FALSE(program.editorControl("discharged")->isVisible());
    EXPECT_EQ(editor.pages()->mapTo(&editor, QPoint(0, 0)).y(), discharged);

    // A dosage longer than its cell is read whole in its tool tip.
    editor.pages()->setCurrentIndex(5);
    Dataset& drugs = program.app->dm_1.medicineData.tb_Drugs;
    drugs.append();
    const QString dosage = s("500 MG/100 ML SOLUTION FOR INTRAVENOUS INFUSION, 1 BOTTLE");
    drugs.setValue(s("DOSAGE"), dosage);
    drugs.post();
    QApplication::processEvents();
    auto* grid5 = editor.medicinesPage()->findChild<QTableView*>(s("drugs"));
    const QModelIndex cell = grid5->model()->index(drugs.recordCount() - 1, DrugsModel::Dosage);
    EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), dosage);
    EXPECT_GE(grid5->rowHeight(cell.row()) * grid5->columnWidth(DrugsModel::Dosage),
              QFontMetrics(grid5->font()).horizontalAdvance(dosage) *
                  QFontMetrics(grid5->font()).height())
        << "wrapped onto as many lines as it needs: row " << grid5->rowHeight(cell.row())
        << " column " << grid5->columnWidth(DrugsModel::Dosage) << " visible "
        << grid5->isVisible();
    drugs.cancel();
}

// --- A stay whose record another program keeps locked -----------------------------

TEST(Program, ALockedRecordIsToldOnceWhileTheListGoesOnPainting) {
    Program program(fixture::demoUsers[1]);
    ASSERT_TRUE(program.started);
    program.app->dm_1.db_1.setLockTimeout(2);
    // A discharged stay with a summary nobody holds, whose row another
    // program has changed and not yet committed.
    const int summary = program.db
                            .scalar(s("SELECT FIRST 1 C.ID FROM HIS_PHICCF4 C JOIN "
                                      "HIS_HOSPITALRECORD H ON H.ID = C.HOSPITALRECORDID WHERE "
                                      "H.CANCELLED = 'N' AND H.DATETIMEDISCHARGED IS NOT NULL "
                                      "AND C.RECORDHOLDERID IS NULL ORDER BY C.ID DESC"))
                            .toInt();
    const int stay =
        program.db.scalar(s("SELECT HOSPITALRECORDID FROM HIS_PHICCF4 WHERE ID = ?"), {summary})
            .toInt();
    program.showDischargedStay(stay);
    QSqlDatabase& other = program.db.db();
    ASSERT_TRUE(other.transaction());
    QSqlQuery hold(other);
    ASSERT_TRUE(hold.prepare(s("UPDATE HIS_PHICCF4 SET UPDATEDBY = 1 WHERE ID = ?")));
    hold.addBindValue(summary);
    ASSERT_TRUE(hold.exec());

    int ticks = 0;
    QTimer painter;
    QObject::connect(&painter, &QTimer::timeout, [&] {
        ++ticks;
        program.window->grab();
    });
    painter.start(50);
    QElapsedTimer waited;
    waited.start();
    QTest::keyClick(program.window->grid(), Qt::Key_Return);
    const qint64 elapsed = waited.elapsed();
    painter.stop();
    other.rollback();

    EXPECT_FALSE(program.editor().isVisible());
    const QString busy = s("This patient's record is being changed by another workstation or "
                           "program. Please try again in a moment.");
    EXPECT_EQ(program.person.texts(), QStringList{busy});
    EXPECT_EQ(program.person.messages.value(0).owner, s("f_Main"));
    EXPECT_LT(elapsed, 2 * 2000 * 13 / 10) << "told once, within about the lock timeout";
    // Blocked, the list would paint at most once, after the message.
    EXPECT_GE(ticks, 3) << "the list painted while the claim waited";
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == program.window.get(); }));
    EXPECT_EQ(focused(), program.window->grid());
}

// --- Typed dates ---------------------------------------------------------------

TEST(Program, ADateIsTypedIntoAnEmptyDateField) {
    Program program(fixture::demoUsers[1]);
    ASSERT_TRUE(program.started);
    // The list's first admission date, typed over the one it shows.
    auto* from = program.window->findChild<QWidget*>(s("dateFrom"));
    from->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(from, s("01/15/2025"));
    QTest::keyClick(from, Qt::Key_Tab);
    EXPECT_EQ(program.app->f_Main.dateFrom(), QDate(2025, 1, 15));

    const int stay = dischargedStayWithoutSummary(program.db);
    program.showDischargedStay(stay);
    ASSERT_TRUE(program.openWithEnter());

    // The OB history applies: its last menstruation period is typed.
    ASSERT_TRUE(tabTo("OBAPPLICABLE"));
    QTest::keyClick(focused(), Qt::Key_Space);
    auto* lmp = program.editorControl<DateField>("LMP");
    ASSERT_TRUE(lmp->isEnabled());
    EXPECT_FALSE(lmp->date().isValid());
    ASSERT_TRUE(tabTo("LMP"));
    QTest::keyClicks(focused(), s("11/01/2026"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(lmp->date(), QDate(2026, 11, 1));
    QTest::keyClick(program.editorControl("save"), Qt::Key_Space);
    EXPECT_TRUE(
        waitFor([&] { return program.person.texts().contains(s("Updated successfully")); }));
    EXPECT_EQ(program.db.scalar(s("SELECT LMP FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), {stay})
                  .toDateTime()
                  .date(),
              QDate(2026, 11, 1));
}

// --- From the list to a posted summary, by keyboard alone -----------------------

// The columns of the physical examination's "Essentially normal" items of a
// page (for the general survey, "Awake and alert").
QStringList normalItemsOfPage(int page) {
    QStringList columns;
    for (int section : cl::sectionsOfPage(page)) {
        for (int position = 0; position < cl::peSectionSize; ++position) {
            const int index = cl::peIndex(section, position);
            if (cl::hasCheckBox(index)) {
                columns << QString(cl::PE[index]);
                break;
            }
        }
    }
    return columns;
}

TEST(Program, APhysicianPostsACf4ByKeyboardAlone) {
    Program program(fixture::demoUsers[1]);
    ASSERT_TRUE(program.started);
    Person& person = program.person;
    const int stay = dischargedStayWithoutSummary(program.db);
    program.showDischargedStay(stay);
    ASSERT_TRUE(program.openWithEnter());
    ASSERT_TRUE(program.editor().pages()->widget(0)->isAncestorOf(focused()) ||
                tabTo("CHIEFCOMPLAINT"));

    // Page 0: the complaint, the history, one past illness.
    ASSERT_TRUE(tabTo("CHIEFCOMPLAINT"));
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), s("FEVER AND COUGH"));
    ASSERT_TRUE(tabTo("HISTORYOFPRESENTILLNESS"));
    QTest::keyClicks(focused(), s("3 DAYS OF FEVER"));
    ASSERT_TRUE(tabTo("PMH_ASTHMA"));
    QTest::keyClick(focused(), Qt::Key_Space);

    // Page 1: one sign.
    nextPage(program);
    ASSERT_EQ(program.editor().pages()->currentIndex(), 1);
    ASSERT_TRUE(tabTo(cl::ROS[0].data()));
    QTest::keyClick(focused(), Qt::Key_Space);

    // Page 2: the vital signs and every section examined.
    nextPage(program);
    ASSERT_EQ(program.editor().pages()->currentIndex(), 2);
    const std::pair<const char*, const char*> vitals[] = {
        {"SYSTOLIC", "120"},   {"DIALOTIC", "80"}, {"VITALHR", "88"}, {"VITALRR", "20"},
        {"VITALTEMP", "38.5"}, {"HEIGHT", "165"},  {"WEIGHT", "60"},
    };
    for (const auto& [column, value] : vitals) {
        ASSERT_TRUE(tabTo(column));
        QTest::keyClicks(focused(), s(value));
    }
    for (int page : {2, 3}) {
        if (page == 3)
            nextPage(program);
        ASSERT_EQ(program.editor().pages()->currentIndex(), page);
        for (const QString& column : normalItemsOfPage(page)) {
            ASSERT_TRUE(tabTo(column.toLatin1().constData())) << column.toStdString();
            QTest::keyClick(focused(), Qt::Key_Space);
        }
    }

    // Page 4: an order, validated, through the order window.
    nextPage(program);
    ASSERT_EQ(program.editor().pages()->currentIndex(), 4);
    person.onWindow(s("f_DoctorOrder"), [](QDialog* window) {
        ASSERT_TRUE(tabTo("validate"));
        QTest::keyClick(focused(), Qt::Key_Space);
        ASSERT_TRUE(tabTo("orderText"));
        QTest::keyClicks(focused(), s("PARACETAMOL 500 MG TAB Q4 PRN FOR FEVER"));
        // The physician who ordered it: the first of the list.
        ASSERT_TRUE(tabTo("requestedBy"));
        QTest::keyClick(focused(), Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
    });
    ASSERT_TRUE(tabTo("addOrder"));
    QTest::keyClick(focused(), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_TRUE(person.windows.contains(s("f_DoctorOrder")))
        << person.windows.join(s(" ")).toStdString();
    EXPECT_EQ(program.db
                  .scalar(s("SELECT COUNT(*) FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ? AND "
                            "VALIDATE = 'Y' AND CANCELLED = 'N'"),
                          {stay})
                  .toInt(),
              1)
        << person.texts().join(s("\n")).toStdString();

    // Page 5: no medicines, as an outpatient.
    nextPage(program);
    ASSERT_EQ(program.editor().pages()->currentIndex(), 5);
    ASSERT_TRUE(tabTo("OPD"));
    QTest::keyClick(focused(), Qt::Key_Space);

    // The post box, confirmed with Y.
    person.messages.clear();
    person.answer(true);
    ASSERT_TRUE(tabTo("CF4POSTED"));
    QTest::keyClick(focused(), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_TRUE(person.texts().contains(
        s("Note: No changes can be made after posting. Do you want to continue?")))
        << person.texts().join(s("\n")).toStdString();
    EXPECT_TRUE(
        person.texts().contains(s("Patient Clinical Summary has been posted successfully!")));
    EXPECT_EQ(
        program.db.scalar(s("SELECT CF4POSTED FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), {stay})
            .toString(),
        s("Y"));

    // Alt+X exports the electronic CF4: the person types where it goes; the
    // message belongs to the editor, which has the focus back.
    ASSERT_TRUE(waitFor([&] { return program.editorIsActive(); }, 5000));
    QPushButton* exportButton = program.editorControl<QPushButton>("exportCf4Xml");
    ASSERT_NE(exportButton, nullptr);
    EXPECT_TRUE(exportButton->isVisible() && exportButton->isEnabled());
    EXPECT_TRUE(painted(exportButton, s("export-button")));
    QTemporaryDir out;
    const QString path = out.filePath(s("claim.xml"));
    person.onWindow(s("saveFile"), [&](QDialog* window) {
        EXPECT_TRUE(painted(window, s("export-save-file")));
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused(), path);
        QTest::keyClick(focused(), Qt::Key_Return);
    });
    QWidget* before = focused();
    person.messages.clear();
    QTest::keyClick(&program.editor(), Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_TRUE(waitFor([&] { return !person.messages.isEmpty(); }, 5000));
    EXPECT_TRUE(person.windows.contains(s("saveFile")));
    ASSERT_EQ(person.messages.size(), 1);
    EXPECT_EQ(person.messages[0].text, s("The CF4 XML file has been written to %1.").arg(path));
    EXPECT_EQ(person.messages[0].owner, s("f_RFA"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(waitFor([&] { return program.editorIsActive(); }, 5000));
    EXPECT_TRUE(waitFor([&] { return focused() == before; }, 5000))
        << "the focus is on " << nameOf(focused()).toStdString();

    // Alt+C closes the editor; the list shows the stay posted.
    ASSERT_TRUE(waitFor([&] { return program.editorIsActive(); }, 5000));
    QTest::keyClick(&program.editor(), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return !program.editor().isVisible(); }));
    const QModelIndex current = program.window->grid()->currentIndex();
    EXPECT_EQ(program.window->model()->index(current.row(), 0).data(Qt::EditRole).toInt(), stay);
    EXPECT_FALSE(
        program.window->model()->index(current.row(), 9).data(Qt::DecorationRole).isNull());
    EXPECT_EQ(program.app->dm_1.listData.brw_IpdList.asString(s("CF4POSTED")), s("Y"));
}

// --- The list's filing deadline and the release of a stale holder ------------------

// The list's pop-up menu, opened from the keyboard on its current row; the
// entry `name` is chosen with the arrow keys and Enter.
void chooseFromListMenu(Program& program, const char* name) {
    QTableView* grid = program.window->grid();
    QAction* wanted = grid->findChild<QAction*>(s(name));
    ASSERT_NE(wanted, nullptr);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        shown = painted(menu, s("list-menu"));
        for (int step = 0; step < 10 && menu->activeAction() != wanted; ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QRect cell = grid->visualRect(grid->currentIndex());
    QContextMenuEvent event(QContextMenuEvent::Keyboard, cell.center(),
                            grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &event);
    EXPECT_TRUE(shown) << "the menu came up";
}

TEST(Program, AnAdministratorReleasesAStaleHolderFromTheListsMenu) {
    Program program(fixture::demoUsers[0]);
    ASSERT_TRUE(program.started);
    const int stay = 99501;
    program.db.exec(s("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, FIRSTNAME, "
                      "DATETIMEADMITTED, DATETIMEDISCHARGED, CANCELLED) VALUES (?, ?, ?, "
                      "CURRENT_TIMESTAMP - 3, CURRENT_TIMESTAMP - 1, ?)"),
                    {stay, s("STALE"), s("HOLDER"), s("N")});
    program.db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, CF4POSTED, RECORDHOLDERID, "
                      "RECORDHOLDERNAME, RECORDHOLDERIP, RECORDHOLDERTIME) VALUES "
                      "(GEN_ID(HIS_PHICCF4ID, 1), ?, ?, 3, ?, ?, ?)"),
                    {stay, s("N"), s("CRUZ, ANNA LIZA T., MD"), s("10.1.2.3"),
                     QDateTime(QDate(2026, 12, 13), QTime(9, 5))});
    program.showDischargedStay(stay);
    QTableView* grid = program.window->grid();
    ASSERT_EQ(focused(), grid);

    program.person.answer(true);
    chooseFromListMenu(program, "releaseRecordHolder");
    ASSERT_TRUE(waitFor([&] { return program.person.messages.size() == 2; }, 5000))
        << program.person.texts().join(s("\n")).toStdString();
    EXPECT_TRUE(program.person.messages[0].text.startsWith(
        s("The clinical summary of this stay is held by CRUZ, ANNA LIZA T., MD (workstation "
          "10.1.2.3, last saved on 12/13/2026 at 09:05 AM).")));
    EXPECT_EQ(program.person.messages[1].text,
              s("The clinical summary is released: it can be opened again."));
    for (const Person::Seen& seen : program.person.messages)
        EXPECT_EQ(seen.owner, s("f_Main"));
    EXPECT_TRUE(
        program.db
            .scalar(s("SELECT RECORDHOLDERID FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), {stay})
            .isNull());
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == program.window.get(); }));
    EXPECT_TRUE(waitFor([&] { return focused() == grid; }, 5000))
        << "the focus is on " << nameOf(focused()).toStdString();
}

TEST(Program, APhysicianHasNoReleaseInTheListsMenu) {
    Program program(fixture::demoUsers[1]);
    ASSERT_TRUE(program.started);
    QAction* release = program.window->grid()->findChild<QAction*>(s("releaseRecordHolder"));
    ASSERT_NE(release, nullptr);
    EXPECT_FALSE(release->isVisible());
    EXPECT_FALSE(release->isEnabled());
}

TEST(Program, TheStaysAtRiskOfMissingTheFilingDeadlineAreShownInRed) {
    Program program(fixture::demoUsers[1]);
    ASSERT_TRUE(program.started);
    // Discharged 45, 52 and 70 days before the server's date; the second
    // one's summary is posted.
    const QDateTime now =
        program.db.scalar(s("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE")).toDateTime();
    const int stays[] = {99601, 99602, 99603};
    const int daysAgo[] = {45, 52, 70};
    for (int i = 0; i < 3; ++i)
        program.db.exec(s("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, FIRSTNAME, "
                          "DATETIMEADMITTED, DATETIMEDISCHARGED, CANCELLED) VALUES (?, "
                          "'ZZLATECLAIM', 'TEST', ?, ?, 'N')"),
                        {stays[i], now.addDays(-daysAgo[i] - 5), now.addDays(-daysAgo[i])});
    program.db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, CF4POSTED) VALUES "
                      "(GEN_ID(HIS_PHICCF4ID, 1), 99602, 'Y')"));
    Tf_Main& main = program.app->f_Main;
    main.setListStatus(1);
    main.setDateFrom(now.date().addDays(-200));
    main.setDateTo(now.date());
    main.setSearchText(s("ZZLATECLAIM"));
    main.searchAsTyped();
    QTableView* grid = program.window->grid();
    DatasetModel* model = program.window->model();
    const int daysColumn = 10;
    ASSERT_EQ(model->headerData(daysColumn, Qt::Horizontal).toString(), s("DAYS TO FILE"));
    const auto rowOf = [&](int stay) {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(Qt::EditRole).toInt() == stay)
                return row;
        return -1;
    };
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(rowOf(99601), daysColumn).data().toString(), s("15"));
    EXPECT_FALSE(model->index(rowOf(99601), daysColumn).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model->index(rowOf(99603), daysColumn).data().toString(), s("-10"));
    EXPECT_EQ(model->index(rowOf(99603), daysColumn).data(Qt::BackgroundRole).value<QColor>(),
              Tf_Main::filingWarningColour());
    EXPECT_EQ(model->index(rowOf(99602), daysColumn).data().toString(), QString());

    // The filter, ticked from the keyboard: only the overdue draft shows.
    auto* atRisk = program.window->findChild<QCheckBox*>(s("atRiskOnly"));
    ASSERT_NE(atRisk, nullptr);
    atRisk->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitFor([&] { return focused() == atRisk; }, 5000));
    QTest::keyClick(atRisk, Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return main.atRiskOnly(); }, 5000));
    QApplication::processEvents();
    QList<int> shown;
    for (int row = 0; row < model->rowCount(); ++row)
        if (!grid->isRowHidden(row))
            shown << model->index(row, 0).data(Qt::EditRole).toInt();
    EXPECT_EQ(shown, QList<int>{99603});
    EXPECT_EQ(program.window->findChild<QLabel*>(s("footer"))->text(), s("No of Pat(s): 1"));
    // The legend under the list counts what it shows: the posted stay the
    // filter hides is not counted.
    QStringList legend;
    for (const char* label : {"legendEmpty", "legendDraft", "legendPosted"})
        legend << program.window->findChild<QLabel*>(s(label))->text();
    EXPECT_EQ(legend, (QStringList{s("Empty (1)"), s("Draft (0)"), s("Posted (0)")}));
    EXPECT_TRUE(painted(program.window.get(), s("list-at-risk")));
}

} // namespace
