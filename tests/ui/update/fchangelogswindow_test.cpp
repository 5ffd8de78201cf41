#include "app/application.h"
#include "base/literal.h"
#include "demodata.h"
#include "testdb.h"
#include "ui/app/fmainwindow.h"
#include "ui/base/uidialogs.h"
#include "ui/update/fchangelogswindow.h"
#include "ui/users/floginwindow.h"
#include "update/fchangelogs.h"
#include "update/systemupdate.h"
#include "versionserver.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace kelvor;
using namespace std::chrono_literals;
using kelvor::test::TestDb;
using kelvor::test::VersionServer;

namespace {

bool waitFor(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(30000);
    while (!condition() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

const QString handOverQuestion =
    s("Note: Application will be terminated and will automatically run after a short while. Do "
      "you want to continue?");

// A person at the screen: types the login when it comes up, answers a
// message by the keyboard (Escape: "No" to a question), and records the
// message with the window it belongs to.
class Person : public QObject {
public:
    Person(const QString& login = QString(), const QString& password = QString())
        : m_login(login)
        , m_password(password) {
        connect(&m_timer, &QTimer::timeout, this, &Person::look);
        m_timer.start(20);
    }
    struct Message {
        QString text;
        QPointer<QWidget> owner;
    };
    QList<Message> messages;
    // What to do in the change log when it comes up; it stays open without.
    std::function<void(ChangeLogsWindow&)> inChangeLog;

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (!box->isVisible())
                return;
            messages << Message{box->text(), box->parentWidget()};
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (auto* login = qobject_cast<LoginWindow*>(modal)) {
            if (!login->isVisible())
                return;
            auto* user = login->findChild<QLineEdit*>(s("userName"));
            auto* password = login->findChild<QLineEdit*>(s("password"));
            user->setText(m_login);
            emit user->textEdited(m_login);
            password->setText(m_password);
            emit password->textEdited(m_password);
            login->findChild<QPushButton*>(s("login"))->click();
        } else if (auto* logs = qobject_cast<ChangeLogsWindow*>(modal)) {
            if (logs->isVisible() && inChangeLog) {
                // Not from this timer's own tick: a timer does not fire again
                // while its tick runs, and the messages the change log asks
                // for must be answered meanwhile.
                QTimer::singleShot(
                    0, logs, [logs, act = std::exchange(inChangeLog, nullptr)] { act(*logs); });
            }
        }
    }
    QString m_login;
    QString m_password;
    QTimer m_timer;
};

// Whether a picture holds more than its background: something was painted.
bool paintedSomething(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

// The update check on a test version server, with its change log window,
// messages as real message boxes. The hand-over concerns a test name only.
struct ChangeLogStation {
    ChangeLogStation()
        : update(dialogs, changeLogs,
                 {Tf_Main::dateUpdated(), s("/nonexistent/Updater"),
                  s("kvtest-%1-ui").arg(QCoreApplication::applicationPid()), 2s})
        , changeLogs(dialogs, update)
        , window(changeLogs, dialogs) {
        dialogs.registerWindow(ModalWindow::ChangeLogs, &window);
        QObject::connect(&update, &SystemUpdate::checkFinished, [this] { ++checks; });
    }
    void check(const QByteArray& bugFixes, const QByteArray& whatsNew) {
        server.answer(s("/Kelvor/index.php?id=1"), "03/04/2021 09:30 AM");
        server.answer(s("/Kelvor/bugsfix.php?id=1"), bugFixes);
        server.answer(s("/Kelvor/updates.php?id=1"), whatsNew);
        update.setServer(server.address());
        update.tmr_UpdateTimer();
        ASSERT_TRUE(waitFor([this] { return checks > 0; }));
        ASSERT_TRUE(update.trayIconVisible());
    }

    VersionServer server;
    UiDialogs dialogs;
    SystemUpdate update;
    Tf_ChangeLogs changeLogs;
    ChangeLogsWindow window;
    int checks = 0;
};

struct LayoutCase {
    const char* name;
    QByteArray bugFixes;
    QByteArray whatsNew;
    const char* heading;
    int height;
    const char* first;
};

class ChangeLogsWindowLayout : public ::testing::TestWithParam<LayoutCase> {};

// Shown and painted as the balloon's click opens it; the person reads it
// with the keyboard, answers "UPDATE"'s question with No and is back in
// the change log where they were; a second click on the balloon meanwhile
// opens nothing; Escape closes it.
TEST_P(ChangeLogsWindowLayout, ShowsTheTextsAndIsUsedByKeyboard) {
    const LayoutCase& c = GetParam();
    ChangeLogStation f;
    f.check(c.bugFixes, c.whatsNew);
    ChangeLogsWindow& window = f.window;
    Person person;
    bool acted = false;
    person.inChangeLog = [&](ChangeLogsWindow& shown) {
        acted = true;
        EXPECT_EQ(&shown, &window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        EXPECT_EQ(shown.windowTitle(), s("Update Logs"));
        EXPECT_EQ(shown.findChild<QLabel*>(s("productLine"))->text(),
                  s("Kelvor CF4 Template V1.02"));
        EXPECT_EQ(shown.dateLabel()->text(), s("March 04, 2021 09:30 AM"));
        EXPECT_EQ(shown.updateButton()->text(), s("UPDATE"));
        EXPECT_EQ(shown.heading()->text(), s(c.heading));
        EXPECT_EQ(shown.firstMemo()->toPlainText(), s(c.first));
        EXPECT_TRUE(shown.firstMemo()->isReadOnly());
        const bool both = c.height == Tf_ChangeLogs::fullHeight;
        EXPECT_EQ(shown.secondMemo()->isVisible(), both);
        if (both) {
            EXPECT_EQ(shown.secondMemo()->toPlainText(), QString::fromUtf8(c.whatsNew));
        }
        EXPECT_EQ(shown.size(), QSize(shown.width(), c.height));
        EXPECT_EQ(shown.minimumSize(), shown.maximumSize()) << "fixed in size";
        EXPECT_TRUE(shown.updateButton()->geometry().right() >
                    shown.firstMemo()->geometry().center().x())
            << "UPDATE at the top right";
        EXPECT_TRUE(paintedSomething(shown.grab().toImage()));

        // The keyboard: UPDATE first, Tab through the memos and round.
        EXPECT_EQ(QApplication::focusWidget(), shown.updateButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), shown.firstMemo());
        QTest::keyClick(shown.firstMemo(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(),
                  both ? static_cast<QWidget*>(shown.secondMemo()) : shown.updateButton());
        if (both)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), shown.updateButton());

        // A second click on the balloon while the change log is open.
        f.update.TrayIcon1BalloonClick();
        EXPECT_EQ(QApplication::activeModalWidget(), &shown);
        EXPECT_TRUE(person.messages.isEmpty());

        // "UPDATE" asks over the change log; No leaves it where it was.
        QTest::keyClick(shown.updateButton(), Qt::Key_Space);
        ASSERT_EQ(person.messages.size(), 1);
        EXPECT_EQ(person.messages[0].text, handOverQuestion);
        EXPECT_EQ(person.messages[0].owner.data(), static_cast<QWidget*>(&shown));
        EXPECT_FALSE(f.dialogs.terminated());
        EXPECT_TRUE(shown.isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
        EXPECT_EQ(QApplication::activeWindow(), &shown);
        EXPECT_EQ(QApplication::focusWidget(), shown.updateButton());

        QTest::keyClick(&shown, Qt::Key_Escape);
    };
    f.update.TrayIcon1BalloonClick();
    EXPECT_TRUE(acted);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(f.changeLogs.isShowing());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeLogsWindowLayout,
    ::testing::Values(
        LayoutCase{"BothTexts", "Printout of the CF4 fixed\nLogin faster", "Referral letter",
                   "Bug Fixes", 420, "Printout of the CF4 fixed\nLogin faster"},
        LayoutCase{"BugFixesOnly", "Printout of the CF4 fixed", "", "Bug Fixes", 245,
                   "Printout of the CF4 fixed"},
        LayoutCase{"WhatsNewOnly", "", "Referral letter", "What's New", 245, "Referral letter"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// In the running program, "Settings" > "System Update" finds the newer build
// on the server config.txt names: where the desktop has no notification
// area, the notice stands in the status bar; the change log comes up over
// the list, and once it is closed the list is in front again with the
// focus where it was.
TEST(SystemUpdateInTheProgram, MenuShowsTheNoticeAndTheChangeLog) {
    TestDb db;
    VersionServer server;
    server.answer(s("/Kelvor/index.php?id=1"), "03/04/2021 09:30 AM");
    server.answer(s("/Kelvor/bugsfix.php?id=1"), "Printout of the CF4 fixed");
    server.answer(s("/Kelvor/updates.php?id=1"), "Referral letter");
    QTemporaryDir dir;
    {
        QFile config(dir.filePath(s("config.txt")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("path_server:" + db.path().toUtf8() +
                     "\nupdate_server:" + server.address().toUtf8() + "\n");
    }
    const fixture::DemoUser& physician = fixture::demoUsers[1];
    UiDialogs dialogs;
    Application app(dialogs, systemClock(), dir.path());
    MainWindow window(app, dialogs);
    Person person(s(physician.login), s(physician.password));
    window.show();
    ASSERT_TRUE(waitFor([&] { return app.f_Main.updateTimer.isActive() || dialogs.terminated(); }));
    ASSERT_FALSE(dialogs.terminated());
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "offscreen: no notification area";
    EXPECT_EQ(window.trayIcon(), nullptr);
    auto* notice = window.statusBar()->findChild<QLabel*>(s("updateNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());

    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The person is typing a name to search for.
    auto* search = window.centralWidget()->findChild<QLineEdit*>(s("searchText"));
    ASSERT_NE(search, nullptr);
    QTest::mouseClick(search, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == search; }));
    QApplication::processEvents();
    QTest::keyClicks(search, s("REY"));
    auto* systemUpdate = window.findChild<QAction*>(s("systemUpdate"));
    ASSERT_NE(systemUpdate, nullptr);
    EXPECT_EQ(systemUpdate->text(), s("System Update"));

    QString heading;
    QPointer<QWidget> over;
    person.inChangeLog = [&](ChangeLogsWindow& shown) {
        heading = shown.heading()->text();
        over = shown.parentWidget();
        EXPECT_TRUE(notice->isVisible());
        QTest::keyClick(&shown, Qt::Key_Escape);
    };
    systemUpdate->trigger();
    ASSERT_TRUE(waitFor([&] { return !heading.isEmpty(); }));
    EXPECT_EQ(heading, s("Bug Fixes"));
    EXPECT_EQ(over.data(), static_cast<QWidget*>(&window));
    EXPECT_EQ(notice->text(), s("New Update is Available as of 03/04/2021 09:30 AM"));
    EXPECT_TRUE(person.messages.isEmpty());
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &window; }));
    EXPECT_EQ(QApplication::focusWidget(), search);
    QTest::keyClicks(search, s("ES"));
    EXPECT_EQ(search->text(), s("REYES")) << "typing goes on where it was";
    EXPECT_FALSE(dialogs.terminated());
}

} // namespace
