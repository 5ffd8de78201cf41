/*
 * Tests the update check, its change log, the hand-over to the updater and KillTask against a
 * local VersionServer and scripted dialogs. UpdateStation wires a SystemUpdate to a Tf_ChangeLogs;
 * it counts finished checks, records each balloon, and records the change log's state each time it
 * comes up. tick and systemUpdateMenu start a check and spin the event loop until checkFinished
 * raises that count. NamedProcesses starts sleep processes under a chosen name so the hand-over
 * and KillTask can be seen ending them. Parameterized suites cover build-date texts, the server's
 * answers and the update_server line of config.txt.
 */
#include "../app/appharness.h"
#include "app/config.h"
#include "app/fmain.h"
#include "base/childprocess.h"
#include "base/literal.h"
#include "demodata.h"
#include "scripteddialogs.h"
#include "update/fchangelogs.h"
#include "update/processes.h"
#include "update/systemupdate.h"
#include "versionserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <pthread.h>
#include <unistd.h>

using namespace kelvor;
using namespace kelvor::test;
using namespace std::chrono_literals;
using Kind = ScriptedDialogs::Kind;

namespace {

// Compared exactly with the confirmation texts the scripted dialogs record.
const QString handOverQuestion =
    s("Note: Application will be terminated and will automatically run after a short while. Do "
      "you want to continue?");
// The three pages a check may request; the expected request lists keep this order.
const QString buildDatePath = s("/Kelvor/index.php?id=1");
const QString bugFixesPath = s("/Kelvor/bugsfix.php?id=1");
const QString whatsNewPath = s("/Kelvor/updates.php?id=1");

// Processes events in slices of up to 20 ms for at most 30 s, then evaluates the condition once
// more, so a condition that turns true at the deadline still counts.
bool waitFor(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(30000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// An empty string when the file cannot be opened, e.g. when the updater never ran.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A name no other process on the machine goes by.
QString uniqueName(const char* what) {
    // The process ID keeps names apart between test runs that happen at the same time.
    return s("kvtest-%1-%2").arg(QCoreApplication::applicationPid()).arg(s(what));
}

// Processes started under a test name: copies of sleep, reached through a
// symbolic link of that name, so that they name themselves by it.
class NamedProcesses {
public:
    // The link is made once per name, so a second process of the same name reuses it. sleep 300
    // keeps the process alive until it is killed.
    QProcess& start(const QString& name) {
        const QString link = m_dir.filePath(name);
        if (!QFile::exists(link)) {
            EXPECT_TRUE(QFile::link(s("/bin/sleep"), link));
        }
        // Each QProcess sits behind a unique_ptr so the references handed out stay valid when the
        // vector grows.
        auto& process = m_processes.emplace_back(std::make_unique<QProcess>());
        kelvor::startWithStandardChannelsOnly(*process);
        process->start(link, {s("300")});
        EXPECT_TRUE(process->waitForStarted());
        return *process;
    }
    // Kills and reaps whatever is still running, so no sleep outlives the test.
    ~NamedProcesses() {
        for (auto& process : m_processes) {
            process->kill();
            process->waitForFinished();
        }
    }

private:
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// QProcess reports CrashExit for a process ended by a signal; a sleep of 300 s would not finish
// normally within the 10 s wait.
bool endedByKill(QProcess& process) {
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::CrashExit;
}

// The update check with its change log, answered by script, against a test
// updater (a script that notes how it was started) and a test program name.
struct UpdateStation {
    UpdateStation()
        : update(dialogs, changeLogs,
                 {Tf_Main::dateUpdated(), dir.filePath(s("Updater")), uniqueName("program"), 1s})
        , changeLogs(dialogs, update) {
        // The test updater is written into the station's directory under the path the setup names,
        // "Updater".
        QFile updater(dir.filePath(s("Updater")));
        EXPECT_TRUE(updater.open(QIODevice::WriteOnly));
        // Its arguments, and which signals it starts with blocked.
        updater.write("#!/bin/sh\nblocked=$(grep SigBlk /proc/$$/status | cut -f2)\necho \"$* "
                      "$blocked\" >> \"$0.started\"\n");
        updater.close();
        // Owner execute permission lets the hand-over start the script directly.
        updater.setPermissions(updater.permissions() | QFile::ExeOwner);
        // checks is what tick and systemUpdateMenu wait on.
        QObject::connect(&update, &SystemUpdate::checkFinished, [this] { ++checks; });
        QObject::connect(&update, &SystemUpdate::balloonShown,
                         [this](const QString& title, const QString& text) {
                             balloons << title + s(" | ") + text;
                         });
        // What the change log shows when it comes up.
        dialogs.onModal(ModalWindow::ChangeLogs, [this] {
            // FormShow fills the change log's fields; its caption, date, heading, height and texts
            // are then copied so tests can read them after it closes.
            changeLogs.FormShow();
            shownLogs.push_back(Logs{changeLogs.caption(), changeLogs.dateText(),
                                     changeLogs.heading(), changeLogs.height(),
                                     changeLogs.firstText(), changeLogs.secondText(),
                                     changeLogs.secondVisible()});
            return false;
        });
    }

    // One tick of the update timer, waited for to its end.
    void tick() {
        // The count before the tick; the wait ends when checkFinished has raised it.
        const int before = checks;
        // Calls the timer's slot directly instead of waiting for the timer.
        update.tmr_UpdateTimer();
        ASSERT_TRUE(waitFor([&] { return checks > before; }));
    }
    // "Settings" > "System Update", waited for to the end of its check.
    void systemUpdateMenu() {
        const int before = checks;
        update.SystemUpdate1Click();
        ASSERT_TRUE(waitFor([&] { return checks > before; }));
    }
    // The script appends one line per start to its own path plus ".started".
    QString updaterStarts() const { return readText(dir.filePath(s("Updater.started"))); }

    struct Logs {
        QString caption, date, heading;
        int height;
        QString first, second;
        bool secondVisible;
    };
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    SystemUpdate update;
    Tf_ChangeLogs changeLogs;
    int checks = 0;
    QStringList balloons;
    std::vector<Logs> shownLogs;
};

// ---- the dates the version server may write --------------------------------

struct DateCase {
    const char* name;
    const char* body;
    const char* locale;
    QDateTime expected; // invalid: not a date, ignored
};

class BuildDateText : public ::testing::TestWithParam<DateCase> {};

TEST_P(BuildDateText, ReadOrRefused) {
    const DateCase& c = GetParam();
    // The locale decides day/month order for regional forms.
    EXPECT_EQ(readBuildDate(s(c.body), QLocale(s(c.locale))), c.expected);
}

// The year is fixed at 2021, as in every case below.
QDateTime at(int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(2021, month, day), QTime(hour, minute, second));
}

// In the C locale slash dates read month first, so "03/04/2021" is 4 March; in de_DE "04.03.2021"
// is the same day. A date alone reads as midnight. An impossible day, surrounding text or an HTML
// page gives an invalid QDateTime.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildDateText,
    ::testing::Values(
        DateCase{"BuildStampForm", "03/04/2021 11:00AM", "C", at(3, 4, 11, 0)},
        DateCase{"TwelveHourWithSeconds", "3/4/2021 11:00:05 PM", "C", at(3, 4, 23, 0, 5)},
        DateCase{"TwelveHourNoon", "03/04/2021 12:15 PM", "C", at(3, 4, 12, 15)},
        DateCase{"TwentyFourHour", "03/04/2021 14:30", "C", at(3, 4, 14, 30)},
        DateCase{"DateAlone", "03/04/2021", "C", at(3, 4, 0, 0)},
        DateCase{"Iso", "2021-03-04T11:00:00", "C", at(3, 4, 11, 0)},
        DateCase{"IsoWithBlank", "2021-03-04 11:00:00", "C", at(3, 4, 11, 0)},
        DateCase{"BlanksAndLineEnd", "  03/04/2021 09:30 AM \r\n", "C", at(3, 4, 9, 30)},
        DateCase{"ByteOrderMark",
                 "\xEF\xBB\xBF"
                 "03/04/2021 09:30 AM",
                 "C", at(3, 4, 9, 30)},
        DateCase{"RegionalDateAndTime", "04.03.2021 11:00", "de_DE", at(3, 4, 11, 0)},
        DateCase{"RegionalDate", "04.03.2021", "de_DE", at(3, 4, 0, 0)},
        DateCase{"Empty", "", "C", QDateTime()}, DateCase{"Word", "tomorrow", "C", QDateTime()},
        DateCase{"NoSuchDay", "02/30/2021 10:00 AM", "C", QDateTime()},
        DateCase{"ErrorPage", "<html><body>Service Unavailable</body></html>", "C", QDateTime()},
        DateCase{"DateWithTrailingText", "03/04/2021 11:00 AM build 7", "C", QDateTime()}),
    [](const ::testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

// ---- the check, and what "System Update" then shows ---------------------------

struct CheckCase {
    const char* name;
    QByteArray date; // the body of index.php
    int dateStatus;
    QByteArray bugFixes;
    QByteArray whatsNew;
    const char* balloon; // empty: none
    int requests;        // how many of the three pages the check asks for
    // What "System Update" shows next: the change log with this heading,
    // height and texts, or (heading empty) the hand-over's question.
    const char* heading;
    int height;
    const char* first;
    const char* second;
};

class CheckAgainstServer : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckAgainstServer, BalloonAndChangeLogFollowTheServer) {
    const CheckCase& c = GetParam();
    // Each page's body is set before the check; the date page also gets the case's HTTP status.
    VersionServer server;
    server.answer(buildDatePath, c.date, c.dateStatus);
    server.answer(bugFixesPath, c.bugFixes);
    server.answer(whatsNewPath, c.whatsNew);
    UpdateStation station;
    station.update.setServer(server.address());

    station.tick();
    EXPECT_TRUE(station.dialogs.shown().isEmpty()) << "a check never asks or tells anything";
    // mid(0, requests) keeps the first pages: with requests = 1 only the build-date page is
    // expected, i.e. a check that finds nothing newer stops there.
    const QStringList pages =
        QStringList{buildDatePath, bugFixesPath, whatsNewPath}.mid(0, c.requests);
    EXPECT_EQ(server.requests, pages);
    // An empty balloon text in the case means no balloon and a hidden tray icon.
    const bool found = *c.balloon != '\0';
    EXPECT_EQ(station.balloons,
              found ? QStringList{s("Kelvor CF4 Template | ") + s(c.balloon)} : QStringList());
    EXPECT_EQ(station.update.trayIconVisible(), found);
    EXPECT_EQ(station.update.balloonText(), s(c.balloon));

    // The balloon comes again at every check while the server reports the
    // newer build; the menu checks once more before it shows anything.
    station.dialogs.answer(false);
    station.systemUpdateMenu();
    // The menu's own check shows the balloon again, making two.
    EXPECT_EQ(station.balloons.size(), found ? 2 : 0);
    if (*c.heading == '\0') {
        EXPECT_TRUE(station.shownLogs.empty());
        EXPECT_EQ(station.dialogs.texts(Kind::Confirmation), QStringList{handOverQuestion});
    } else {
        ASSERT_EQ(station.shownLogs.size(), 1u);
        const UpdateStation::Logs& logs = station.shownLogs.front();
        EXPECT_EQ(logs.caption, s("Update Logs"));
        // The server's "03/04/2021 09:30 AM" shown as "March 04, 2021 09:30 AM".
        EXPECT_EQ(logs.date, s("March 04, 2021 09:30 AM"));
        EXPECT_EQ(logs.heading, s(c.heading));
        EXPECT_EQ(logs.height, c.height);
        EXPECT_EQ(logs.first, s(c.first));
        EXPECT_EQ(logs.second, s(c.second));
        // The second text is visible only at full height, i.e. when both texts arrived.
        EXPECT_EQ(logs.secondVisible, c.height == Tf_ChangeLogs::fullHeight);
        EXPECT_TRUE(station.dialogs.texts(Kind::Confirmation).isEmpty());
    }
    EXPECT_FALSE(station.dialogs.terminated());
}

const char* const later = "03/04/2021 09:30 AM";
const char* const laterBalloon = "New Update is Available as of 03/04/2021 09:30 AM";

// "03/03/2021 11:00AM" is the program's own build date, so it counts as not newer. Both texts give
// height 420, one text 245 with that text first, and no texts skip the change log for the
// hand-over's question.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckAgainstServer,
    ::testing::Values(
        CheckCase{"SameBuildDate", "03/03/2021 11:00AM", 200, "fixes", "news", "", 1, "", 0, "",
                  ""},
        CheckCase{"EarlierBuild", "2021-02-01 08:00:00", 200, "fixes", "news", "", 1, "", 0, "",
                  ""},
        CheckCase{"LaterWithBothTexts", later, 200, "Printout of the CF4 fixed\r\nLogin faster",
                  "Referral letter", laterBalloon, 3, "Bug Fixes", 420,
                  "Printout of the CF4 fixed\r\nLogin faster", "Referral letter"},
        CheckCase{"LaterWithBugFixesOnly", later, 200, "Printout of the CF4 fixed", "",
                  laterBalloon, 3, "Bug Fixes", 245, "Printout of the CF4 fixed", ""},
        CheckCase{"LaterWithWhatsNewOnly", later, 200, "", "Referral letter", laterBalloon, 3,
                  "What's New", 245, "Referral letter", ""},
        CheckCase{"LaterWithNoTexts", later, 200, "", "", laterBalloon, 3, "", 0, "", ""},
        CheckCase{"BodyNotADate", "<html>Service Unavailable</html>", 200, "fixes", "news", "", 1,
                  "", 0, "", ""},
        CheckCase{"ErrorStatus", later, 500, "fixes", "news", "", 1, "", 0, "", ""}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(UpdateCheck, ServerThatDoesNotAnswerShowsNothingAndTheNextTickTriesAgain) {
    // A silent server takes the request and never answers.
    VersionServer server;
    server.setSilent(true);
    UpdateStation station;
    station.update.setServer(server.address());
    station.tick();
    EXPECT_EQ(server.requests, QStringList{buildDatePath});
    EXPECT_TRUE(station.balloons.isEmpty());
    // With no answer, no build date is kept.
    EXPECT_FALSE(station.update.exactDate().isValid());

    // A port nobody listens on.
    QTcpServer closed;
    // Listening and then closing yields a local port with nothing listening on it.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    station.update.setServer(s("127.0.0.1:%1").arg(port));
    station.tick();
    EXPECT_TRUE(station.balloons.isEmpty());

    // After two failures the third tick succeeds, so failed checks leave nothing behind that
    // blocks later ones.
    server.setSilent(false);
    server.answer(buildDatePath, later);
    server.answer(bugFixesPath, "fixes");
    server.answer(whatsNewPath, "");
    station.update.setServer(server.address());
    station.tick();
    EXPECT_EQ(station.balloons, QStringList{s("Kelvor CF4 Template | ") + s(laterBalloon)});
    EXPECT_EQ(station.update.bugsfixed(), s("fixes"));
    EXPECT_TRUE(station.dialogs.shown().isEmpty());
}

// "System Update" whose check got no answer says so and offers nothing:
// neither the hand-over's question, whose Yes would end the program for
// nothing, nor the change log of a build an earlier check found.
TEST(UpdateCheck, SystemUpdateWithoutAnAnswerSaysSoAndOffersNothingToInstall) {
    const QString noAnswer =
        s("The version server did not answer, so whether a newer version exists is not known and "
          "there is nothing to install. Please try \"System Update\" again later, or ask IT "
          "whether the version server is running.");
    const struct {
        const char* name;
        bool portClosed;  // false: the server takes the request and never answers
        bool foundBefore; // an earlier check found a newer build with its texts
    } cases[] = {
        {"a server that hangs", false, false},
        {"a port nobody listens on", true, false},
        {"a server that hangs after it reported a newer build", false, true},
    };
    // SCOPED_TRACE puts the case's name on every failure inside the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VersionServer server;
        UpdateStation station;
        station.update.setServer(server.address());
        if (c.foundBefore) {
            server.answer(buildDatePath, later);
            server.answer(bugFixesPath, "fixes");
            server.answer(whatsNewPath, "news");
            station.tick();
            ASSERT_TRUE(station.update.trayIconVisible());
        }
        // Made silent only after any earlier check has found a build, so that check had its
        // answers.
        server.setSilent(true);
        QTcpServer closed;
        if (c.portClosed) {
            ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
            const quint16 port = closed.serverPort();
            closed.close();
            station.update.setServer(s("127.0.0.1:%1").arg(port));
        }
        // The warning is the only text shown: no question, no change log, no termination and no
        // updater start.
        station.systemUpdateMenu();
        EXPECT_EQ(station.dialogs.texts(Kind::Warning), QStringList{noAnswer});
        EXPECT_TRUE(station.dialogs.texts(Kind::Confirmation).isEmpty());
        EXPECT_TRUE(station.shownLogs.empty());
        EXPECT_FALSE(station.dialogs.terminated());
        EXPECT_TRUE(station.updaterStarts().isEmpty());

        // Once the server answers again, "System Update" offers what it has.
        if (!c.portClosed) {
            server.setSilent(false);
            // Clears what the dialogs recorded before the retry, so the retry's expectations see
            // only the retry.
            station.dialogs.clear();
            station.dialogs.answer(false);
            station.systemUpdateMenu();
            EXPECT_TRUE(station.dialogs.texts(Kind::Warning).isEmpty());
            // A build found earlier brings up its change log; otherwise the menu goes straight to
            // the hand-over's question.
            EXPECT_EQ(station.shownLogs.size(), c.foundBefore ? 1u : 0u);
            EXPECT_EQ(station.dialogs.texts(Kind::Confirmation),
                      c.foundBefore ? QStringList() : QStringList{handOverQuestion});
            EXPECT_FALSE(station.dialogs.terminated());
        }
    }
}

// The texts of an earlier check stay when a later check does not get that
// far, and a tick while a check runs starts no second one.
TEST(UpdateCheck, KeepsWhatEarlierChecksFetched) {
    VersionServer server;
    server.answer(buildDatePath, later);
    server.answer(bugFixesPath, "fixes");
    server.answer(whatsNewPath, "news");
    UpdateStation station;
    station.update.setServer(server.address());
    // Two ticks back to back: the second comes while the first check runs, and the expectations
    // below show that it starts nothing.
    station.update.tmr_UpdateTimer();
    station.update.tmr_UpdateTimer();
    ASSERT_TRUE(waitFor([&] { return station.checks > 0; }));
    EXPECT_EQ(station.checks, 1);
    // One check requested all three pages.
    EXPECT_EQ(server.requests.size(), 3);

    // The server now reports the program's own build date, so the next check stops after the first
    // page.
    server.answer(buildDatePath, "03/03/2021 11:00AM");
    station.tick();
    // The date goes back to the build date while the texts fetched before are kept.
    EXPECT_EQ(station.update.exactDate(), Tf_Main::dateUpdated());
    EXPECT_EQ(station.update.bugsfixed(), s("fixes"));
    EXPECT_EQ(station.update.updatelogs(), s("news"));
    EXPECT_TRUE(station.update.trayIconVisible()) << "stays visible once a build was found";
}

TEST(UpdateCheck, SecondBalloonClickWhileTheChangeLogIsOpenDoesNothing) {
    VersionServer server;
    server.answer(buildDatePath, later);
    server.answer(bugFixesPath, "fixes");
    server.answer(whatsNewPath, "news");
    UpdateStation station;
    station.update.setServer(server.address());
    station.tick();
    int clicksInside = 0;
    // Clicks the balloon again from inside the open change log.
    station.dialogs.onModal(ModalWindow::ChangeLogs, [&] {
        EXPECT_TRUE(station.changeLogs.isShowing());
        ++clicksInside;
        station.update.TrayIcon1BalloonClick();
        return false;
    });
    station.update.TrayIcon1BalloonClick();
    // The nested click did not open the change log a second time.
    EXPECT_EQ(clicksInside, 1);
    EXPECT_EQ(station.dialogs.texts(Kind::Modal), QStringList{s("f_ChangeLogs")});
    // Once the modal call has returned, the change log no longer reports itself showing.
    EXPECT_FALSE(station.changeLogs.isShowing());
    // Once it has closed, the balloon opens it again.
    station.update.TrayIcon1BalloonClick();
    EXPECT_EQ(clicksInside, 2);
}

// ---- the version server's address in config.txt ----------------------------

struct AddressCase {
    const char* name;
    QByteArray config;
    const char* url; // empty: no server
    bool refused;    // "System Update" says the address is wrong
};

class UpdateServerSetting : public ::testing::TestWithParam<AddressCase> {};

TEST_P(UpdateServerSetting, ReadFromConfigTxt) {
    const AddressCase& c = GetParam();
    QTemporaryDir dir;
    // path_server comes first, to show that adding update_server leaves the database line
    // readable.
    writeFile(dir.path(), s("config.txt"), "path_server:/db/h.fdb\n" + c.config);
    UpdateStation station;
    station.update.setServer(readConfig(dir.path()).updateServer);
    EXPECT_EQ(station.update.server(), QUrl(s(c.url)));
    EXPECT_EQ(readConfig(dir.path()).database, s("/db/h.fdb"));

    station.dialogs.answer(false);
    station.update.SystemUpdate1Click();
    if (c.refused) {
        ASSERT_EQ(station.dialogs.texts(Kind::Warning).size(), 1);
        const QString warning = station.dialogs.texts(Kind::Warning).front();
        EXPECT_TRUE(warning.startsWith(s("The version server's address \"")))
            << warning.toStdString();
        EXPECT_TRUE(warning.contains(s("update_server:"))) << warning.toStdString();
        EXPECT_TRUE(station.dialogs.texts(Kind::Confirmation).isEmpty());
    } else if (*c.url == '\0') {
        // No server: nothing newer is ever found, so the menu goes straight
        // to the hand-over's question.
        EXPECT_EQ(station.dialogs.texts(Kind::Confirmation), QStringList{handOverQuestion});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateServerSetting,
    ::testing::Values(AddressCase{"NoLine", "", "", false},
                      AddressCase{"Url", "update_server:http://updates.hospital.local/\n",
                                  "http://updates.hospital.local/", false},
                      AddressCase{"HostAndPortBlanksAround", "update_server:  10.0.0.5:8080 \r\n",
                                  "http://10.0.0.5:8080", false},
                      AddressCase{"LastLineWins",
                                  "update_server:first\nupdate_server:https://second\n",
                                  "https://second", false},
                      AddressCase{"CapitalKeyIgnored", "UPDATE_SERVER:http://x\n", "", false},
                      AddressCase{"BlankBeforeKeyIgnored", " update_server:http://x\n", "", false},
                      AddressCase{"NotHttp", "update_server:ftp://updates\n", "", true},
                      AddressCase{"NoHost", "update_server:http://\n", "", true},
                      AddressCase{"NotAnAddress", "update_server:two words\n", "", true}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

// ---- the hand-over ---------------------------------------------------------

TEST(HandOver, NoLeavesTheProgramRunningYesStartsTheUpdaterAndEndsEveryCopy) {
    UpdateStation station;
    NamedProcesses processes;
    // Two copies run under the program's test name, as if the program ran twice.
    QProcess& first = processes.start(station.update.setup().programName);
    QProcess& second = processes.start(station.update.setup().programName);

    station.dialogs.answer(false);
    // Answering No returns false and ends nothing.
    EXPECT_FALSE(station.update.SysUpdate());
    EXPECT_EQ(station.dialogs.texts(Kind::Confirmation), QStringList{handOverQuestion});
    EXPECT_FALSE(station.dialogs.terminated());
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(second.state(), QProcess::Running);

    // The program blocks SIGTERM and SIGINT; the updater must not inherit
    // that.
    sigset_t stops, before;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    // The mask is restored right after the hand-over, so only the hand-over itself runs with
    // SIGTERM and SIGINT blocked.
    pthread_sigmask(SIG_BLOCK, &stops, &before);
    station.dialogs.answer(true);
    const bool handedOver = station.update.SysUpdate();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    EXPECT_TRUE(handedOver);
    EXPECT_TRUE(endedByKill(first));
    EXPECT_TRUE(endedByKill(second));
    EXPECT_TRUE(station.dialogs.terminated());
    EXPECT_EQ(station.dialogs.exitStatus(), 0);
    ASSERT_TRUE(waitFor([&] { return !station.updaterStarts().isEmpty(); }));
    // A single line shows the updater started once; the script wrote its argument followed by its
    // blocked-signal mask.
    EXPECT_EQ(station.updaterStarts(), s("1 0000000000000000\n"))
        << "started once, with \"1\" and nothing blocked";
}

TEST(HandOver, WithoutUpdaterTheProgramStillEnds) {
    UpdateStation station;
    // With the updater gone, Yes still reports a hand-over and ends the program.
    QFile::remove(station.update.setup().updater);
    station.dialogs.answer(true);
    EXPECT_TRUE(station.update.SysUpdate());
    EXPECT_TRUE(station.dialogs.terminated());
}

TEST(KillTask, EndsEveryProcessOfTheNameAndNothingElse) {
    const QString name = uniqueName("killtask");
    NamedProcesses processes;
    QProcess& first = processes.start(name);
    QProcess& second = processes.start(name);
    QProcess& other = processes.start(name + s("-other"));
    QProcess& capitals = processes.start(name.toUpper());

    // Matching is on the exact name: a longer name or the same name in capitals survives. With
    // nothing left to end, KillTask returns false.
    EXPECT_TRUE(KillTask(name));
    EXPECT_TRUE(endedByKill(first));
    EXPECT_TRUE(endedByKill(second));
    EXPECT_EQ(other.state(), QProcess::Running);
    EXPECT_EQ(capitals.state(), QProcess::Running) << "Linux tells the cases apart";
    EXPECT_FALSE(KillTask(name)) << "nothing left to end";
    EXPECT_FALSE(KillTask(uniqueName("nobody")));
}

TEST(KillTask, TheProgramsOwnNames) {
    EXPECT_EQ(programFileName(), s("Kelvor"));
    EXPECT_EQ(updaterFileName(), s("Updater"));
}

// ---- the running program ---------------------------------------------------

// The program reads the server's address from config.txt at start-up and
// checks at each tick of its update timer; the updater is the one beside
// the executable.
TEST(UpdateCheckInTheProgram, ServerFromConfigTxtCheckedByTheTimer) {
    TestDb db;
    VersionServer server;
    server.answer(buildDatePath, later);
    server.answer(bugFixesPath, "fixes");
    server.answer(whatsNewPath, "news");
    // Workstation runs the whole program on the test database; config.txt then names both the
    // database and the version server.
    Workstation ws(db.path());
    writeFile(ws.dir.path(), s("config.txt"),
              "path_server:" + db.path().toUtf8() + "\nupdate_server:" + server.address().toUtf8() +
                  "\n");
    const fixture::DemoUser& physician = fixture::demoUsers[1];
    ws.start(s(physician.login), s(physician.password));
    SystemUpdate& update = ws.app->systemUpdate;
    EXPECT_EQ(update.server(), QUrl(server.address()));
    // The updater is looked for beside the test executable.
    EXPECT_EQ(update.setup().updater,
              QCoreApplication::applicationDirPath() + s("/") + updaterFileName());
    EXPECT_EQ(update.setup().programName, s("Kelvor"));
    EXPECT_EQ(update.setup().buildDate, Tf_Main::dateUpdated());
    EXPECT_FALSE(ws.app->f_Main.trayIconVisible());
    // Start-up alone makes no request.
    EXPECT_TRUE(server.requests.isEmpty()) << "the first check waits for the timer";

    // A 1 ms interval makes the timer fire at once; it is stopped after the first success so no
    // further checks run during teardown.
    ws.app->f_Main.updateTimer.setInterval(1);
    ASSERT_TRUE(waitFor([&] { return ws.app->f_Main.trayIconVisible(); }));
    ws.app->f_Main.updateTimer.stop();
    EXPECT_EQ(update.updatelogs(), s("news"));
    // The only modal window opened was the login.
    EXPECT_EQ(ws.dialogs.texts(Kind::Modal), QStringList{s("f_Login")}) << "nothing but the login";
}

} // namespace
