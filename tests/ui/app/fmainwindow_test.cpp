/*
 * Drives the real main window through start-up on a private demo database. Each test writes a
 * config.txt naming the database into a temporary folder and builds Application and MainWindow on
 * that folder. A polling User stands in for the person: it fills and submits the login window and
 * records and dismisses each message box. waitFor pumps the event loop until a condition holds or
 * a minute has passed. The tests cover a normal login and the list it shows, row heights that
 * follow wrapped text, start-up without a configuration file, and the placement of the login
 * window.
 */
#include "app/application.h"
#include "base/literal.h"
#include "data/datasetmodel.h"
#include "demodata.h"
#include "testdb.h"
#include "ui/app/fmainwindow.h"
#include "ui/base/uidialogs.h"
#include "ui/users/floginwindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace kelvor;
using kelvor::test::TestDb;

namespace {

// Plays the user in front of the screen: types the credentials into the login
// window when it appears, and closes (and records) any message box.
class User : public QObject {
public:
    // Credentials are kept and typed each time a login window comes up, so `logins` counts how
    // many times login was asked for.
    User(const QString& login, const QString& password)
        : m_login(login)
        , m_password(password) {
        connect(&m_timer, &QTimer::timeout, this, &User::look);
        // Polls every 20 ms because modal windows run their own event loops, and a timer still
        // fires inside them.
        m_timer.start(20);
    }
    QStringList messages;
    int logins = 0;

private:
    // Only the active modal widget is handled, one per tick. A message box is rejected after its
    // text is recorded, so a test can check that no message appeared.
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            box->reject();
        } else if (auto* login = qobject_cast<LoginWindow*>(modal)) {
            // A LoginWindow that is still modal but already hidden is skipped, so one login is not
            // counted or submitted twice.
            if (!login->isVisible())
                return;
            ++logins;
            auto* user = login->findChild<QLineEdit*>(s("userName"));
            auto* password = login->findChild<QLineEdit*>(s("password"));
            user->setText(m_login);
            // setText does not emit textEdited, which Qt sends only for user edits. The signal is
            // emitted by hand so that code listening for typing sees the credentials.
            emit user->textEdited(m_login);
            password->setText(m_password);
            emit password->textEdited(m_password);
            login->findChild<QPushButton*>(s("login"))->click();
        }
    }
    QString m_login;
    QString m_password;
    QTimer m_timer;
};

// Each pass processes events for at most 50 ms, and the loop stops after 60 s. The condition is
// checked once more at the end, so a condition that becomes true on the last pass still counts.
bool waitFor(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(60000);
    while (!condition() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}

TEST(MainWindowTest, StartUpLogsInAndShowsTheList) {
    TestDb db;
    QTemporaryDir dir;
    {
        QFile config(dir.filePath(s("config.txt")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // The configuration is a single "path_server:<database path>" line. The file is closed at
        // the end of the block, before Application reads it.
        config.write("path_server:" + db.path().toUtf8() + "\n");
    }
    const fixture::DemoUser& physician = fixture::demoUsers[1];

    UiDialogs dialogs;
    Application app(dialogs, systemClock(), dir.path());
    MainWindow window(app, dialogs);
    User user(s(physician.login), s(physician.password));
    window.show();

    // Start-up has finished once the list's update timer runs. It has failed once the dialogs
    // report termination. Either one ends the wait, and any recorded messages explain a timeout.
    ASSERT_TRUE(waitFor([&] { return app.f_Main.updateTimer.isActive() || dialogs.terminated(); }))
        << user.messages.join(s("\n")).toStdString();
    EXPECT_FALSE(dialogs.terminated());
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(s("\n")).toStdString();
    EXPECT_EQ(user.logins, 1);
    EXPECT_TRUE(
        window.windowTitle().endsWith(s(" Tessaly CF4 Template V1.02 Build 03/03/2021 11:00AM")));
    EXPECT_GT(window.model()->rowCount(), 0);
    EXPECT_EQ(window.model()->headerData(2, Qt::Horizontal).toString(), s("PATIENT NAME"));
    const QStringList status = [&] {
        QStringList texts;
        for (QLabel* label : window.statusBar()->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }();
    EXPECT_TRUE(status.contains(s("User : ") + s(physician.name)));
    auto* footer = window.findChild<QLabel*>(s("footer"));
    ASSERT_NE(footer, nullptr);
    // The footer must match the text Tf_Main builds from the row count the model actually holds.
    EXPECT_EQ(footer->text(), Tf_Main::footerText(window.model()->rowCount()));

    // Date-times as mm/dd/yyyy and the time as the forms write it, whatever
    // the workstation's locale.
    const QDateTime admitted =
        app.dm_1.listData.brw_IpdList
            .valueAt(0, app.dm_1.listData.brw_IpdList.fieldIndex(s("DATETIMEADMITTED")))
            .toDateTime();
    ASSERT_TRUE(admitted.isValid());
    const QString admittedText = window.model()->index(0, 4).data().toString();
    const QRegularExpression form(s(R"(^(\d\d)/(\d\d)/(\d{4}) (\d\d):(\d\d) (AM|PM)$)"));
    const QRegularExpressionMatch parts = form.match(admittedText);
    ASSERT_TRUE(parts.hasMatch()) << admittedText.toStdString();
    EXPECT_EQ(parts.captured(1).toInt(), admitted.date().month());
    EXPECT_EQ(parts.captured(2).toInt(), admitted.date().day());
    EXPECT_EQ(parts.captured(3).toInt(), admitted.date().year());
    const int hour = admitted.time().hour();
    // The model shows a 12-hour clock. Hour 0 reads as 12 AM, hour 12 as 12 PM, and hour 13 as 1
    // PM.
    EXPECT_EQ(parts.captured(4).toInt(), hour % 12 == 0 ? 12 : hour % 12);
    EXPECT_EQ(parts.captured(5).toInt(), admitted.time().minute());
    EXPECT_EQ(parts.captured(6), hour < 12 ? s("AM") : s("PM"));

    // A posted stay shows its patient name green and the posted icon.
    const double stay = window.model()->index(0, 0).data(Qt::EditRole).toDouble();
    const QString count = s("SELECT COUNT(*) FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?");
    // The first stay may or may not already have a summary row, so one is inserted with id 900000
    // or the existing row is updated. Either way CF4POSTED becomes 'Y'.
    if (db.scalar(count, {stay}).toInt() == 0)
        db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, CF4POSTED) VALUES (?, ?, 'Y')"),
                {900000, stay});
    else
        db.exec(s("UPDATE HIS_PHICCF4 SET CF4POSTED = 'Y' WHERE HOSPITALRECORDID = ?"), {stay});
    // The list is read again so that the posted flag changed directly in the database reaches the
    // model. The row is then found again by its stay id in column 0, because the re-read may
    // change row order.
    app.f_Main.search(QString());
    int row = 0;
    while (row < window.model()->rowCount() &&
           window.model()->index(row, 0).data(Qt::EditRole).toDouble() != stay)
        ++row;
    ASSERT_LT(row, window.model()->rowCount());
    EXPECT_EQ(window.model()->index(row, 2).data(Qt::BackgroundRole).value<QColor>(),
              QColor(0, 128, 0));
    // Column 9 carries the posted icon as decoration data, so any non-null decoration passes.
    EXPECT_FALSE(window.model()->index(row, 9).data(Qt::DecorationRole).isNull());
}

// Rows grow to fit a long admitting diagnosis, measured as they come into
// view: a row below the screen keeps the plain height until it is scrolled to.
// While the list is read, the window shows the busy cursor.
TEST(MainWindowTest, RowsGrowToTheirWrappedTextAsTheyComeIntoView) {
    TestDb db;
    QTemporaryDir dir;
    {
        QFile config(dir.filePath(s("config.txt")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("path_server:" + db.path().toUtf8() + "\n");
    }
    const fixture::DemoUser& physician = fixture::demoUsers[1];
    UiDialogs dialogs;
    Application app(dialogs, systemClock(), dir.path());
    MainWindow window(app, dialogs);
    User user(s(physician.login), s(physician.password));
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(waitFor([&] { return app.f_Main.updateTimer.isActive() || dialogs.terminated(); }))
        << user.messages.join(s("\n")).toStdString();
    ASSERT_FALSE(dialogs.terminated());

    // Every stay discharged in the last year: a few hundred rows.
    Tf_Main& logic = app.f_Main;
    // List status 1 with a one-year range is the discharged list. More than 100 rows are required
    // so that the row halfway down lies below the visible part of a window 800 pixels high.
    logic.setListStatus(1);
    logic.setDateFrom(QDate::currentDate().addYears(-1));
    logic.setDateTo(QDate::currentDate());
    logic.search(QString());
    QTableView* grid = window.grid();
    const int rows = window.model()->rowCount();
    ASSERT_GT(rows, 100);
    auto stayAt = [&](int row) {
        return window.model()->index(row, 0).data(Qt::EditRole);
    };
    const QString diagnosis = s("UPDATE HIS_HOSPITALRECORD SET ADMITINGDIAGNOSIS = ? WHERE ID = ?");
    const QString longText =
        s("COMMUNITY ACQUIRED PNEUMONIA, MODERATE RISK, WITH ACUTE EXACERBATION OF BRONCHIAL "
          "ASTHMA, HYPERTENSIVE CARDIOVASCULAR DISEASE, TYPE 2 DIABETES MELLITUS, "
          "UNCONTROLLED, AND CHRONIC KIDNEY DISEASE STAGE 3 SECONDARY TO DIABETIC NEPHROPATHY");
    // Rows 0 and 1 get a long and a one-word diagnosis, so that their heights can be compared. The
    // row at `below` also gets the long text, but is not yet in view.
    db.exec(diagnosis, {longText, stayAt(0)});
    db.exec(diagnosis, {s("FEVER"), stayAt(1)});
    const int below = rows / 2;
    db.exec(diagnosis, {longText, stayAt(below)});

    std::optional<Qt::CursorShape> cursorWhileSearching;
    // The cursor is read when the `searching` signal reports a start, since the override is gone
    // by the time search returns.
    QObject::connect(&logic, &Tf_Main::searching, &window, [&](bool running) {
        if (running && QGuiApplication::overrideCursor())
            cursorWhileSearching = QGuiApplication::overrideCursor()->shape();
    });
    logic.search(QString());
    ASSERT_EQ(window.model()->rowCount(), rows);
    EXPECT_EQ(cursorWhileSearching, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Processing events lets the view measure the rows now in view before their heights are read.
    QApplication::processEvents();
    const int plain = grid->verticalHeader()->defaultSectionSize();
    EXPECT_GT(grid->rowHeight(0), grid->rowHeight(1));
    EXPECT_GT(grid->rowHeight(0), plain);
    // An unmeasured row keeps the header's default section size. Only scrolling it into view makes
    // it grow.
    EXPECT_EQ(grid->rowHeight(below), plain);

    grid->scrollTo(window.model()->index(below, 0));
    QApplication::processEvents();
    EXPECT_GT(grid->rowHeight(below), grid->rowHeight(1));
    const QRect shown = grid->visualRect(window.model()->index(below, 0));
    // After growing, the scrolled-to row must still lie wholly inside the viewport.
    EXPECT_TRUE(grid->viewport()->rect().contains(shown));
}

// The temporary folder has no config.txt, so start-up must end with two messages, without ever
// asking for a login, and with the default title.
TEST(MainWindowTest, WithoutConfigurationTheProgramEndsAfterTwoMessages) {
    QTemporaryDir dir;
    UiDialogs dialogs;
    Application app(dialogs, systemClock(), dir.path());
    MainWindow window(app, dialogs);
    User user(s("unused"), s("unused"));
    window.show();

    ASSERT_TRUE(waitFor([&] { return dialogs.terminated(); }));
    ASSERT_EQ(user.messages.size(), 2) << user.messages.join(s("\n")).toStdString();
    EXPECT_EQ(user.messages[0], s("Config.txt not found. Please create a config textfile."));
    EXPECT_TRUE(user.messages[1].contains(s("config.txt"))) << user.messages[1].toStdString();
    EXPECT_EQ(user.logins, 0);
    EXPECT_EQ(window.windowTitle(), s("Kelvor - CF4 V2.02"));
}

// The login window opens centred on the desktop every time, wherever it was
// moved before.
TEST(MainWindowTest, LoginWindowOpensCentredEveryTime) {
    QTemporaryDir dir;
    UiDialogs dialogs;
    Application app(dialogs, systemClock(), dir.path());
    // The window is never shown, so the login window is opened directly without the start-up
    // sequence.
    MainWindow window(app, dialogs); // not shown: no start-up sequence
    LoginWindow* login = window.loginWindow();
    // The caption the start-up gives it reads whole in the title bar.
    app.f_Login.setCaption(s("Tessaly CF4 Template V1.02 Build 03/03/2021 11:00AM"));
    QFont titleFont = login->font();
    titleFont.setBold(true);
    // The bold title text plus 60 pixels of room must fit in the window width, so the caption is
    // not cut off in the title bar.
    EXPECT_GT(login->width(), QFontMetrics(titleFont).horizontalAdvance(login->windowTitle()) + 60);
    const QPoint centre = login->screen()->availableGeometry().center();
    for (int time = 0; time < 3; ++time) {
        SCOPED_TRACE(time);
        login->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(login));
        const QPoint shown = login->frameGeometry().center();
        // A Manhattan distance of up to 2 pixels allows for rounding when centring.
        EXPECT_LE((shown - centre).manhattanLength(), 2)
            << shown.x() << "," << shown.y() << " instead of " << centre.x() << "," << centre.y();
        EXPECT_EQ(login->minimumSize(), login->maximumSize());
        // Moving the window to (5, 5) before hiding it means the next show passes only if the
        // window is centred again.
        login->move(5, 5);
        login->hide();
    }
}

} // namespace
