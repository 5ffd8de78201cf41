// Eight workstations at once against one server, beside one alone: the
// large database loaded into Debian's Firebird server on this machine
// (scripts/server.sh; needs root and "scripts/server.sh install"), each
// workstation a process of its own (kelvor-test-workstation) that, round
// after round, searches a month of discharges, opens a stay of its own,
// types, saves and closes it. The machine has 2 cores, so the wall time of
// eight measures the cores; what counts is the server's CPU time per
// operation (its process's user and system time, /proc) and its lock waits
// and conflicts (MON$RECORD_STATS of the database), which should not grow
// with the number of workstations.
//   Workstations/<n>   n workstations, 10 rounds of 4 operations each
// Counters: server_cpu_ms_per_op, wall_ms_per_op, record_waits,
// record_conflicts (during the run).
#include "base/childprocess.h"
#include "benchdb.h"
#include "benchserver.h"
#include "data/connection.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <functional>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace kelvor;

namespace {

constexpr int rounds = 10;
constexpr int operationsPerRound = 4; // search, open, save, close

struct Server {
    const bench::LargeServer& large;
    QString password;
    QString database;

    // The server process's user and system time.
    double cpuMs() const {
        QFile pidFile(large.dataFolder() + QStringLiteral("/server.pid"));
        if (!pidFile.open(QIODevice::ReadOnly))
            return 0;
        QFile stat(
            QStringLiteral("/proc/%1/stat").arg(QString::fromUtf8(pidFile.readAll()).trimmed()));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // utime and stime are fields 14 and 15; the split starts at field 3.
        const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
        return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
    }
};

class Station {
public:
    Station(const Server& server, const QString& user, const QString& password) {
        kelvor::startWithStandardChannelsOnly(m_process);
        m_process.start(QStringLiteral(KELVOR_TEST_WORKSTATION), {server.database, user});
        m_process.write(
            (server.password + QLatin1Char('\n') + password + QLatin1Char('\n')).toUtf8());
    }
    ~Station() {
        m_process.write("quit\n");
        if (!m_process.waitForFinished(30000))
            m_process.kill();
    }
    void send(const QString& command) { m_process.write((command + QLatin1Char('\n')).toUtf8()); }
    QString reply() {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(120000))
                return {};
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

private:
    QProcess m_process;
};

struct LockStats {
    qint64 waits = 0, conflicts = 0;
};

LockStats lockStats(Connection& monitor) {
    const QList<QVariantList> rows =
        monitor.select(QStringLiteral("SELECT R.MON$RECORD_WAITS, R.MON$RECORD_CONFLICTS FROM "
                                      "MON$DATABASE D JOIN MON$RECORD_STATS R ON "
                                      "R.MON$STAT_ID = D.MON$STAT_ID"));
    if (rows.isEmpty())
        return {};
    return {rows[0].value(0).toLongLong(), rows[0].value(1).toLongLong()};
}

void workstations(benchmark::State& state, Server* server, QList<int> stays) {
    const int count = int(state.range(0));
    Connection monitor;
    monitor.open(server->database, QStringLiteral("SYSDBA"), server->password);
    const QString from = QDate::currentDate().addMonths(-1).toString(Qt::ISODate);
    const QString to = QDate::currentDate().toString(Qt::ISODate);
    for (auto _ : state) {
        std::vector<std::unique_ptr<Station>> stations;
        for (int i = 0; i < count; ++i)
            stations.push_back(std::make_unique<Station>(*server, QStringLiteral("drreyes"),
                                                         QStringLiteral("reyes123")));
        for (auto& station : stations)
            if (station->reply() != QLatin1String("ready"))
                state.SkipWithError("a workstation did not log in");
        const auto all = [&](const std::function<QString(int)>& command, const QString& expected) {
            for (int i = 0; i < count; ++i)
                stations[i]->send(command(i));
            for (int i = 0; i < count; ++i) {
                const QString reply = stations[i]->reply();
                if (!reply.startsWith(expected)) {
                    std::fprintf(stderr, "unexpected reply: %s\n", qUtf8Printable(reply));
                    state.SkipWithError("a workstation gave an unexpected reply");
                }
            }
        };
        const LockStats before = lockStats(monitor);
        const double cpuBefore = server->cpuMs();
        QElapsedTimer clock;
        clock.start();
        for (int round = 0; round < rounds; ++round) {
            all([&](int) { return QStringLiteral("list %1 %2").arg(from, to); },
                QStringLiteral("list"));
            all([&](int i) { return QStringLiteral("open %1").arg(stays[i]); },
                QStringLiteral("opened"));
            all(
                [&](int i) {
                    return QStringLiteral("type BENCH ROUND %1 ON %2").arg(round).arg(i);
                },
                QStringLiteral("typed"));
            all([](int) { return QStringLiteral("save"); }, QStringLiteral("saved"));
            all([](int) { return QStringLiteral("close"); }, QStringLiteral("closed"));
        }
        const double wallMs = double(clock.nsecsElapsed()) / 1e6;
        const double cpuMs = server->cpuMs() - cpuBefore;
        const LockStats after = lockStats(monitor);
        state.SetIterationTime(wallMs / 1000);
        const double operations = double(count * rounds * operationsPerRound);
        state.counters["server_cpu_ms_per_op"] = cpuMs / operations;
        state.counters["wall_ms_per_op"] = wallMs / operations;
        state.counters["record_waits"] = double(after.waits - before.waits);
        state.counters["record_conflicts"] = double(after.conflicts - before.conflicts);
    }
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
    Server server{large, large.password(), QStringLiteral("localhost:") + large.path()};
    // A draft nobody holds for each workstation: no two claim one stay.
    QList<int> stays;
    {
        Connection connection;
        connection.open(server.database, QStringLiteral("SYSDBA"), server.password);
        for (const QVariantList& row : connection.select(
                 QStringLiteral("SELECT FIRST 8 HOSPITALRECORDID FROM HIS_PHICCF4 WHERE "
                                "RECORDHOLDERID IS NULL AND COALESCE(CF4POSTED, 'N') <> 'Y' "
                                "AND HOSPITALRECORDID IS NOT NULL ORDER BY ID DESC")))
            stays << row.value(0).toInt();
    }
    if (stays.size() < 8) {
        std::fprintf(stderr, "the database has fewer than 8 drafts\n");
        return 1;
    }
    benchmark::RegisterBenchmark("Workstations", workstations, &server, stays)
        ->Arg(1)
        ->Arg(8)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
