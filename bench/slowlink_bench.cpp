// Workstations on a slow link: what a physician waits for on a ward that
// reaches the server over another building's line or Wi-Fi. The large
// database is loaded into Debian's Firebird server on this machine
// (scripts/server.sh; needs root and "scripts/server.sh install"), and a
// workstation's data module reaches it through a proxy that holds each chunk
// of data 10 ms in each direction, beside the same with no delay:
//   LoginToList/<delay>   connecting, "&Login" (both checks) and the first
//                         search of the window's default list;
//   Open/<delay>          a listed stay with a draft opened in the editor;
//   Save/<delay>          a typed history saved;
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

// One workstation through the proxy, logged in as a physician.
struct Workstation {
    bench::SilentDialogs dialogs;
    Application app;
    explicit Workstation(const QString& database, const QString& databasePassword)
        : app(dialogs, systemClock(), QDir::currentPath()) {
        app.dm_1.connectTo(database, databasePassword);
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

void loginToList(benchmark::State& state, const Server* server, int delayMs) {
    kelvor::test::DelayProxy proxy(3050, delayMs);
    const QString database = QStringLiteral("127.0.0.1/%1:%2").arg(proxy.port()).arg(server->path);
    double trips = 0, prepares = 0;
    for (auto _ : state) {
        const qint64 before = proxy.roundTrips();
        QElapsedTimer clock;
        clock.start();
        Workstation ws(database, server->password);
        searchInpatients(ws.app.dm_1, defaultFilter());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        trips += double(proxy.roundTrips() - before);
        prepares += double(ws.app.dm_1.db_1.prepares());
    }
    counters(state, trips, prepares);
}

// A listed stay whose summary is a draft nobody holds.
Stay draftStay(Tdm_1& dm) {
    Dataset& list = dm.brw_IpdList;
    const int status = list.fieldIndex(QStringLiteral("CF4POSTED"));
    for (int row = 0; row < list.recordCount(); ++row) {
        if (list.valueAt(row, status).toString() == QLatin1String("N")) {
            list.setRecNo(row);
            return stayOfListRow(list);
        }
    }
    throw std::runtime_error("no draft in the default list");
}

enum class Action { Open, Save, Refresh };

void editorAction(benchmark::State& state, const Server* server, int delayMs, Action action) {
    kelvor::test::DelayProxy proxy(3050, delayMs);
    const QString database = QStringLiteral("127.0.0.1/%1:%2").arg(proxy.port()).arg(server->path);
    Workstation ws(database, server->password);
    Tdm_1& dm = ws.app.dm_1;
    searchInpatients(dm, defaultFilter());
    const Stay stay = draftStay(dm);
    Measure measure{proxy, dm.db_1};
    double trips = 0, prepares = 0;
    int round = 0;
    // Once through before measuring: the first use of each statement on a
    // connection prepares it, which the login's measure shows.
    ws.app.f_RFA.openStay(stay);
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
            dm.qry_RFA.setValue(QStringLiteral("HISTORYOFPRESENTILLNESS"),
                                QStringLiteral("SLOW LINK %1").arg(++round));
            ws.app.f_RFA.columnWritten(QStringLiteral("HISTORYOFPRESENTILLNESS"));
            measure.start();
            if (!ws.app.f_RFA.save(false))
                state.SkipWithError("the save failed");
            measure.stop(state, trips, prepares);
            ws.app.f_RFA.close();
            break;
        case Action::Refresh:
            measure.start();
            searchInpatients(dm, defaultFilter());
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
        benchmark::RegisterBenchmark(("LoginToList" + tag).c_str(), loginToList, &server, delay)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        const std::pair<const char*, Action> actions[] = {
            {"Open", Action::Open}, {"Save", Action::Save}, {"Refresh", Action::Refresh}};
        for (const auto& [name, action] : actions)
            benchmark::RegisterBenchmark((name + tag).c_str(), editorAction, &server, delay, action)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
