// Generating a long stay's medicine record (2,000 pharmacy sales lines and
// 300 return lines) on the large database, against the bare four statements
// it reads (sales and returns, with and without a medicine code), each read
// whole by a bare libfbclient fetch loop.
//
// The large database is looked for in KELVOR_BENCH_DIR (default
// /tmp/kelvor-bench); the setup adds the stay's pharmacy rows to it once, so
// give this benchmark a copy of its own:
//   mkdir -p /tmp/kelvor-bench-drugs
//   cp /tmp/kelvor-bench/large-indexed.fdb /tmp/kelvor-bench-drugs/
//   KELVOR_BENCH_DIR=/tmp/kelvor-bench-drugs build-release/bench/medicine_bench
#include "base/dialogs.h"
#include "benchdb.h"
#include "data/connection.h"
#include "medication/medicinerecord.h"
#include "users/session.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace kelvor;

namespace {

// Messages of a benchmark run go nowhere; only the generation's own
// information is expected.
class SilentDialogs : public Dialogs {
public:
    void information(const QString&) override {}
    void warning(const QString& text) override { throw std::runtime_error(text.toStdString()); }
    bool confirm(const QString&) override { return true; }
    void error(const QString& text) override { throw std::runtime_error(text.toStdString()); }
    bool execModal(ModalWindow) override { return false; }
    void terminate(int) override {}
};

constexpr int salesLines = 2000;
constexpr int returnLines = 300;
constexpr int linesPerSale = 5;

// Charges `stay` with the long stay's sales and returns, unless an earlier
// run did. Items are the pharmacy's medicines, with and without a medicine
// code, at 97 prices and three frequencies, so that the sales group into
// about as many rows as there are lines.
void addPharmacyRows(Connection& db, int stay) {
    const QVariant marker = db.select(QStringLiteral("SELECT COUNT(*) FROM HIS_SALESDETAIL D JOIN "
                                                     "HIS_SALES S ON S.ID = D.HEADERID WHERE "
                                                     "S.REFID = ? AND D.SOAID = 4"),
                                      {stay})
                                .value(0)
                                .value(0);
    if (marker.toInt() >= salesLines)
        return;
    const auto items = db.select(
        QStringLiteral("SELECT I.ID FROM INV_INVENTORY I JOIN INV_DESCRIPTION D ON D.ID = "
                       "I.INVDESCRIPTIONID WHERE D.CANCELLED = 'N' AND (D.MEDICINECODE IS NOT "
                       "NULL OR D.GENERICID IS NOT NULL) ORDER BY I.ID"));
    if (items.isEmpty())
        throw std::runtime_error("the database has no pharmacy items");
    const char* const frequencies[] = {"TID", "BID", "Q6H"};
    Transaction transaction(db);
    qlonglong sale = transaction.select(QStringLiteral("SELECT MAX(ID) FROM HIS_SALES"))
                         .value(0)
                         .value(0)
                         .toLongLong();
    for (int line = 0; line < salesLines; ++line) {
        if (line % linesPerSale == 0) {
            ++sale;
            transaction.execute(QStringLiteral("INSERT INTO HIS_SALES (ID, SALESDATE, REFID, "
                                               "CANCELLED, TRANSTYPEID) VALUES (?, "
                                               "CURRENT_TIMESTAMP, ?, 'N', ?)"),
                                {sale, stay, 1 + line % 2});
        }
        const double price = 5 + (line % 97) * 0.25;
        const double qty = 1 + line % 7;
        transaction.execute(
            QStringLiteral("INSERT INTO HIS_SALESDETAIL (HEADERID, ITEMINVID, QTY, PRICE, AMOUNT, "
                           "DESCRIPTION, FREQ, FREQID, SOAID) VALUES (?, ?, ?, ?, ?, 'MEDICINE', "
                           "?, 1, 4)"),
            {sale, items.at(line % items.size()).value(0), qty, price, qty * price,
             QString::fromLatin1(frequencies[line % 3])});
    }
    qlonglong back = transaction.select(QStringLiteral("SELECT MAX(ID) FROM HIS_SALESRETURN"))
                         .value(0)
                         .value(0)
                         .toLongLong();
    for (int line = 0; line < returnLines; ++line) {
        if (line % linesPerSale == 0) {
            ++back;
            transaction.execute(QStringLiteral("INSERT INTO HIS_SALESRETURN (ID, RETURNDATE, "
                                               "REFID, CANCELLED) VALUES (?, CURRENT_TIMESTAMP, "
                                               "?, 'N')"),
                                {back, stay});
        }
        transaction.execute(QStringLiteral("INSERT INTO HIS_SALESRETURNDETAIL (HEADERID, "
                                           "ITEMINVID, QTY, PRICE, AMOUNT, SOAID) VALUES (?, ?, "
                                           "1, 5, 5, 4)"),
                            {back, items.at((line * 7) % items.size()).value(0)});
    }
    transaction.commit();
}

struct Setup {
    Tdm_1* dm;
    MedicineRecord* record;
    QString path;
};

// Into an empty record, as the first "&Generate Medicine Record" of a stay.
void generateRecord(benchmark::State& state, const Setup* setup) {
    for (auto _ : state) {
        state.PauseTiming();
        setup->dm->tb_Drugs.emptyTable();
        state.ResumeTiming();
        setup->record->generate();
    }
    state.counters["lines"] = setup->dm->tb_Drugs.recordCount();
}

// Into the record the first generation made: every charge finds its line.
void generateAgain(benchmark::State& state, const Setup* setup) {
    setup->record->generate();
    for (auto _ : state)
        setup->record->generate();
    state.counters["lines"] = setup->dm->tb_Drugs.recordCount();
}

void bareStatements(benchmark::State& state, const Setup* setup) {
    Tdm_1& dm = *setup->dm;
    setup->record->generate();
    QList<QPair<QString, QVariantList>> reads;
    for (Dataset* dataset :
         {&dm.brw_Items, &dm.brw_ReturnItems, &dm.brw_RetNoGeneric, &dm.brw_NoGeneric})
        reads.append({dataset->statement(), dataset->boundValues()});
    bench::FbclientReader reader(setup->path, qPrintable(dm.db_1.characterSet()));
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const auto& [sql, values] : reads)
            rows += reader.readAll(sql, values);
    }
    state.counters["rows"] = rows;
}

QString databasePath() {
    const QString dir =
        qEnvironmentVariable("KELVOR_BENCH_DIR", QStringLiteral("/tmp/kelvor-bench"));
    const QString indexed = dir + QStringLiteral("/large-indexed.fdb");
    return QFile::exists(indexed) ? indexed : bench::largeDatabase(true);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const QString path = databasePath();
    auto dm = bench::openModule(path);
    Session session;
    session.loggedIn = true;
    session.userid = 2;
    session.username = QStringLiteral("REYES, JOSE MIGUEL S., MD");
    SilentDialogs dialogs;
    MedicineRecord record(*dm, session, dialogs);

    // A stay in the middle of the hospital's history.
    const auto found = dm->db_1.select(QStringLiteral(
        "SELECT FIRST 1 ID FROM HIS_HOSPITALRECORD WHERE ID >= (SELECT (MIN(ID) + MAX(ID)) / 2 "
        "FROM HIS_HOSPITALRECORD) ORDER BY ID"));
    if (found.isEmpty())
        return 1;
    const int stay = found.first().at(0).toInt();
    addPharmacyRows(dm->db_1, stay);
    record.load(stay);
    static Setup setup{dm.get(), &record, path};

    benchmark::RegisterBenchmark("Generate/BareStatements", bareStatements, &setup)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Generate/IntoEmptyRecord", generateRecord, &setup)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Generate/IntoGeneratedRecord", generateAgain, &setup)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
