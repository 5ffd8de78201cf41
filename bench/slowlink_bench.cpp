// Workstations on a slow link: what a physician waits for on a ward that
// reaches the server over another building's line or Wi-Fi. The large
// database is loaded into Debian's Firebird server on this machine
// (scripts/server.sh; needs root and "scripts/server.sh install"), and a
// workstation's data module reaches it through a proxy that holds each chunk
// of data 10 ms in each direction, beside the same with no delay:
//   Connect/<delay>       the data module's connection, made at start-up
//                         before the login window shows;
//   LoginToList/<delay>   "&Login" (both checks) and the first search of the
//                         window's default list, on that connection;
//   Open/<delay>          a listed stay with a draft opened in the editor;
//   Document/<delay>      its "Discharge Summary" button pressed, the first
//                         companion document shown (they are read then);
//   Save/<delay>          a typed history saved;
//   Post/<delay>          a complete summary posted (the question answered
//                         Yes);
//   Refresh/<delay>       the default list searched again.
// Counters: round_trips per action (messages from the workstation after the
// server last spoke), prepares per action (statements prepared; a statement
// run before on the connection is not prepared again).
#include "app/application.h"
#include "app/fmain.h"
#include "app/inpatientsearch.h"
#include "base/clock.h"
#include "benchdb.h"
#include "benchserver.h"
#include "delayproxy.h"
#include "demodata.h"
#include "summary/checklist.h"
#include "summary/stay.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace kelvor;

namespace {

// The server as workstations reach it.
struct Server {
    QString password;
    QString path;
};

InpatientFilter defaultFilter() {
    const Tf_Main::DateRange range = Tf_Main::defaultDates(QDateTime::currentDateTime());
    InpatientFilter filter;
    filter.from = range.from;
    filter.to = range.to;
    return filter;
}

// One workstation through the proxy, connected; login() logs a physician in.
struct Workstation {
    bench::SilentDialogs dialogs;
    Application app;
    explicit Workstation(const QString& database, const QString& databasePassword)
        : app(dialogs, systemClock(), QDir::currentPath()) {
        app.dm_1.connectTo(database, databasePassword);
    }
    void login() {
        if (!app.f_Login.login(QStringLiteral("drreyes"), QStringLiteral("reyes123")))
            throw std::runtime_error("the login failed");
    }
};

struct Measure {
    const kelvor::test::DelayProxy& proxy;
    const Connection& connection;
    qint64 trips = 0, prepares = 0;
    QElapsedTimer clock = QElapsedTimer();
    void start() {
        trips = proxy.roundTrips();
        prepares = connection.prepares();
        clock.start();
    }
    void stop(benchmark::State& state, double& tripsSum, double& preparesSum) {
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        tripsSum += double(proxy.roundTrips() - trips);
        preparesSum += double(connection.prepares() - prepares);
    }
};

void counters(benchmark::State& state, double trips, double prepares) {
    const double n = double(state.iterations());
    state.counters["round_trips"] = trips / n;
    state.counters["prepares"] = prepares / n;
}

void connect(benchmark::State& state, const Server* server, int delayMs) {
    kelvor::test::DelayProxy proxy(3050, delayMs);
    const QString database = QStringLiteral("127.0.0.1/%1:%2").arg(proxy.port()).arg(server->path);
    double trips = 0;
    for (auto _ : state) {
        const qint64 before = proxy.roundTrips();
        QElapsedTimer clock;
        clock.start();
        Workstation ws(database, server->password);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        trips += double(proxy.roundTrips() - before);
    }
    counters(state, trips, 0);
}

// Each time on a connection of its own, as after a start-up: nothing is
// prepared yet.
void loginToList(benchmark::State& state, const Server* server, int delayMs) {
    kelvor::test::DelayProxy proxy(3050, delayMs);
    const QString database = QStringLiteral("127.0.0.1/%1:%2").arg(proxy.port()).arg(server->path);
    double trips = 0, prepares = 0;
    for (auto _ : state) {
        Workstation ws(database, server->password);
        Measure measure{proxy, ws.app.dm_1.db_1};
        measure.start();
        ws.login();
        searchInpatients(ws.app.dm_1.db_1, ws.app.dm_1.serverTime, ws.app.dm_1.userData.tb_TempID,
                         ws.app.dm_1.listData, defaultFilter());
        measure.stop(state, trips, prepares);
    }
    counters(state, trips, prepares);
}

// A listed stay whose summary is a draft nobody holds.
Stay draftStay(ProgramData& dm) {
    Dataset& list = dm.listData.brw_IpdList;
    const int status = list.fieldIndex(QStringLiteral("CF4POSTED"));
    for (int row = 0; row < list.recordCount(); ++row) {
        if (list.valueAt(row, status).toString() == QLatin1String("N")) {
            list.setRecNo(row);
            return stayOfListRow(list);
        }
    }
    throw std::runtime_error("no draft in the default list");
}

// What a physician fills before posting, as the CF4 pages write it.
void complete(Application& app) {
    ProgramData& dm = app.dm_1;
    const auto write = [&](const char* column, const QVariant& value) {
        dm.summaryData.qry_RFA.setValue(QString::fromUtf8(column), value);
        app.f_RFA.columnWritten(QString::fromUtf8(column));
    };
    dm.summaryData.qry_HospRec.setValue(QStringLiteral("CHIEFCOMPLAINT"), QStringLiteral("FEVER"));
    app.f_RFA.columnWritten(QStringLiteral("CHIEFCOMPLAINT"));
    write("HISTORYOFPRESENTILLNESS", QStringLiteral("Fever for three days"));
    write("PMH_ASTHMA", QStringLiteral("Y"));
    write("FEVER", QStringLiteral("Y"));
    for (int section = 0; section < checklist::peSectionCount; ++section)
        write(checklist::normalItem(section).data(), QStringLiteral("Y"));
    const std::pair<const char*, QVariant> vitals[] = {{"SYSTOLIC", QStringLiteral("120")},
                                                       {"DIALOTIC", QStringLiteral("80")},
                                                       {"VITALHR", QStringLiteral("80")},
                                                       {"VITALRR", QStringLiteral("18")},
                                                       {"VITALTEMP", QStringLiteral("37.5")},
                                                       {"HEIGHT", 160.0},
                                                       {"WEIGHT", 60.0}};
    for (const auto& [column, value] : vitals)
        write(column, value);
}

// A validated order and a medicine line for the stay, which posting needs.
void addOrderAndMedicine(ProgramData& dm, int stayId) {
    Transaction transaction(dm.db_1);
    transaction.execute(
        QStringLiteral("INSERT INTO HIS_DOCTORSORDER (ID, HOSPITALRECNO, DOCTORSORDER, "
                       "CANCELLED, VALIDATE) SELECT COALESCE(MAX(ID), 0) + 1, ?, ?, ?, ? "
                       "FROM HIS_DOCTORSORDER"),
        {stayId, QStringLiteral("IVF D5LR 1L x 8h"), QStringLiteral("N"), QStringLiteral("Y")});
    transaction.execute(
        QStringLiteral("INSERT INTO HIS_PHICDRUGS (ID, HOSPID, QTY, COST, DRUGCODE, GENERIC, "
                       "DOSSAGE, FREQNAME, ROUTENAME, CANCELLED) VALUES (GEN_ID(HIS_PHICDRUGSID, "
                       "1), ?, 1, 1, ?, ?, ?, ?, ?, ?)"),
        {stayId, QStringLiteral("TEST"), QStringLiteral("PARACETAMOL"), QStringLiteral("500mg"),
         QStringLiteral("TID"), QStringLiteral("ORAL"), QStringLiteral("N")});
    transaction.commit();
}

void unpost(ProgramData& dm, int stayId) {
    Transaction transaction(dm.db_1);
    transaction.execute(
        QStringLiteral("UPDATE HIS_PHICCF4 SET CF4POSTED = ? WHERE HOSPITALRECORDID = ?"),
        {QStringLiteral("N"), stayId});
    transaction.commit();
}

// A stay discharged this month whose draft posts once completed; left
// unposted.
Stay postableStay(Application& app) {
    InpatientFilter filter;
    filter.discharged = true;
    filter.from = QDate::currentDate().addMonths(-1);
    filter.to = QDate::currentDate();
    searchInpatients(app.dm_1.db_1, app.dm_1.serverTime, app.dm_1.userData.tb_TempID,
                     app.dm_1.listData, filter);
    Dataset& list = app.dm_1.listData.brw_IpdList;
    const int status = list.fieldIndex(QStringLiteral("CF4POSTED"));
    const int discharged = list.fieldIndex(QStringLiteral("DATETIMEDISCHARGED"));
    for (int row = 0; row < list.recordCount(); ++row) {
        if (list.valueAt(row, status).toString() != QLatin1String("N") ||
            list.valueAt(row, discharged).isNull())
            continue;
        list.setRecNo(row);
        const Stay stay = stayOfListRow(list);
        addOrderAndMedicine(app.dm_1, stay.id);
        bool posted = false;
        try {
            if (app.f_RFA.openStay(stay)) {
                complete(app);
                posted = app.f_RFA.post();
            }
        } catch (const std::runtime_error& refused) {
            // A check refused it (the bench's dialogs throw): the next one.
            std::fprintf(stderr, "stay %d: %s\n", stay.id, refused.what());
        }
        app.f_RFA.close();
        if (posted) {
            unpost(app.dm_1, stay.id);
            return stay;
        }
    }
    throw std::runtime_error("no draft in the default list posts");
}

enum class Action { Open, Document, Save, Post, Refresh };

void editorAction(benchmark::State& state, const Server* server, int delayMs, Action action) {
    kelvor::test::DelayProxy proxy(3050, delayMs);
    const QString database = QStringLiteral("127.0.0.1/%1:%2").arg(proxy.port()).arg(server->path);
    Workstation ws(database, server->password);
    ProgramData& dm = ws.app.dm_1;
    ws.login();
    searchInpatients(dm.db_1, dm.serverTime, dm.userData.tb_TempID, dm.listData, defaultFilter());
    Stay stay;
    try {
        stay = action == Action::Post ? postableStay(ws.app) : draftStay(dm);
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
        return;
    }
    Measure measure{proxy, dm.db_1};
    double trips = 0, prepares = 0;
    int round = 0;
    // Once through before measuring: the first use of each statement on a
    // connection prepares it, which the login's measure shows.
    ws.app.f_RFA.openStay(stay);
    ws.app.f_RFA.selectDocument(DocumentMode::DischargeSummary);
    ws.app.f_RFA.close();
    for (auto _ : state) {
        switch (action) {
        case Action::Open:
            measure.start();
            if (!ws.app.f_RFA.openStay(stay))
                state.SkipWithError("the stay did not open");
            measure.stop(state, trips, prepares);
            ws.app.f_RFA.close();
            break;
        case Action::Save:
            ws.app.f_RFA.openStay(stay);
            dm.summaryData.qry_RFA.setValue(QStringLiteral("HISTORYOFPRESENTILLNESS"),
                                            QStringLiteral("SLOW LINK %1").arg(++round));
            ws.app.f_RFA.columnWritten(QStringLiteral("HISTORYOFPRESENTILLNESS"));
            measure.start();
            if (!ws.app.f_RFA.save(false))
                state.SkipWithError("the save failed");
            measure.stop(state, trips, prepares);
            ws.app.f_RFA.close();
            break;
        case Action::Post:
            ws.app.f_RFA.openStay(stay);
            complete(ws.app);
            measure.start();
            if (!ws.app.f_RFA.post())
                state.SkipWithError("the posting failed");
            measure.stop(state, trips, prepares);
            ws.app.f_RFA.close();
            unpost(dm, stay.id);
            break;
        case Action::Document:
            ws.app.f_RFA.openStay(stay);
            measure.start();
            ws.app.f_RFA.selectDocument(DocumentMode::DischargeSummary);
            measure.stop(state, trips, prepares);
            ws.app.f_RFA.close();
            break;
        case Action::Refresh:
            measure.start();
            searchInpatients(dm.db_1, dm.serverTime, dm.userData.tb_TempID, dm.listData,
                             defaultFilter());
            measure.stop(state, trips, prepares);
            break;
        }
    }
    counters(state, trips, prepares);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::LargeServer large;
    if (!large.ready())
        return 1;
    const Server server{large.password(), large.path()};

    for (const int delay : {0, 10}) {
        const std::string tag = "/" + std::to_string(delay) + "ms";
        benchmark::RegisterBenchmark(("Connect" + tag).c_str(), connect, &server, delay)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LoginToList" + tag).c_str(), loginToList, &server, delay)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        const std::pair<const char*, Action> actions[] = {{"Open", Action::Open},
                                                          {"Document", Action::Document},
                                                          {"Save", Action::Save},
                                                          {"Post", Action::Post},
                                                          {"Refresh", Action::Refresh}};
        for (const auto& [name, action] : actions)
            benchmark::RegisterBenchmark((name + tag).c_str(), editorAction, &server, delay, action)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
