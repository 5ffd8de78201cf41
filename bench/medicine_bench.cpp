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
#include "summary/summaryrowstate.h"
#include "users/session.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

using namespace kelvor;

namespace {

constexpr int longStayLines = 2000;
constexpr int longStayReturns = 300;
constexpr int linesPerSale = 5;
// The long stay's own pharmacy items: most with a medicine code of the
// library, the rest untagged, so that the record holds hundreds of lines.
constexpr int codedItems = 300;
constexpr int untaggedItems = 100;

QVariant scalar(Transaction& transaction, const char* sql, const QVariantList& values = {}) {
    return transaction.select(QString::fromLatin1(sql), values).value(0).value(0);
}

// The items' IDs (INV_INVENTORY and INV_DESCRIPTION alike), made once.
QList<QVariant> benchItems(Transaction& transaction) {
    const char* const mine = "SELECT ID FROM INV_DESCRIPTION WHERE DESCRIPTION = 'BENCH ITEM' "
                             "ORDER BY ID";
    auto ids = [&] {
        QList<QVariant> result;
        for (const QVariantList& row : transaction.select(QString::fromLatin1(mine)))
            result << row.value(0);
        return result;
    };
    QList<QVariant> items = ids();
    if (!items.isEmpty())
        return items;
    const auto codes = transaction.select(QStringLiteral("SELECT DRUGCODE FROM LIB_MEDICINE"));
    const auto generics = transaction.select(QStringLiteral("SELECT ID FROM INV_GENERIC"));
    const QVariant route = scalar(transaction, "SELECT MIN(ID) FROM INV_ROUTE");
    const QVariant unit = scalar(transaction, "SELECT MIN(ID) FROM INV_ITEMUNIT");
    if (codes.isEmpty() || generics.isEmpty())
        throw std::runtime_error("the database has no medicine library");
    qlonglong id = std::max(scalar(transaction, "SELECT MAX(ID) FROM INV_DESCRIPTION").toLongLong(),
                            scalar(transaction, "SELECT MAX(ID) FROM INV_INVENTORY").toLongLong());
    for (int i = 0; i < codedItems + untaggedItems; ++i) {
        ++id;
        const bool coded = i < codedItems;
        transaction.execute(
            QStringLiteral("INSERT INTO INV_DESCRIPTION (ID, DESCRIPTION, MEDICINECODE, PRICE1, "
                           "ROUTEID, INVUNITID, GENERICID, CANCELLED) VALUES (?, 'BENCH ITEM', ?, "
                           "10, ?, ?, ?, 'N')"),
            {id, coded ? codes.at(i % codes.size()).value(0) : QVariant(), route, unit,
             coded ? QVariant() : generics.at(i % generics.size()).value(0)});
        transaction.execute(
            QStringLiteral("INSERT INTO INV_INVENTORY (ID, INVDESCRIPTIONID) VALUES (?, ?)"),
            {id, id});
    }
    return ids();
}

// Charges `stay` with the long stay's sales and returns, unless an earlier
// run did: its own items at 97 prices and three frequencies, so that the
// sales group into about as many rows as there are lines.
void addPharmacyRows(Connection& db, int stay, int salesLines, int returnLines) {
    Transaction transaction(db);
    const QVariantList forStay = {stay};
    if (scalar(transaction,
               "SELECT COUNT(*) FROM HIS_SALESDETAIL L JOIN HIS_SALES S ON S.ID = L.HEADERID "
               "JOIN INV_DESCRIPTION D ON D.ID = L.ITEMINVID WHERE S.REFID = ? AND "
               "D.DESCRIPTION = 'BENCH ITEM'",
               forStay)
            .toInt() == salesLines)
        return;
    transaction.execute(QStringLiteral("DELETE FROM HIS_SALESDETAIL WHERE HEADERID IN (SELECT ID "
                                       "FROM HIS_SALES WHERE REFID = ?)"),
                        forStay);
    transaction.execute(QStringLiteral("DELETE FROM HIS_SALES WHERE REFID = ?"), forStay);
    transaction.execute(QStringLiteral("DELETE FROM HIS_SALESRETURNDETAIL WHERE HEADERID IN "
                                       "(SELECT ID FROM HIS_SALESRETURN WHERE REFID = ?)"),
                        forStay);
    transaction.execute(QStringLiteral("DELETE FROM HIS_SALESRETURN WHERE REFID = ?"), forStay);
    const QList<QVariant> items = benchItems(transaction);
    const char* const frequencies[] = {"TID", "BID", "Q6H"};
    qlonglong sale = scalar(transaction, "SELECT MAX(ID) FROM HIS_SALES").toLongLong();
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
            {sale, items.at(line % items.size()), qty, price, qty * price,
             QString::fromLatin1(frequencies[line % 3])});
    }
    qlonglong back = scalar(transaction, "SELECT MAX(ID) FROM HIS_SALESRETURN").toLongLong();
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
                            {back, items.at((line * 7) % items.size())});
    }
    transaction.commit();
}

struct Setup {
    ProgramData* dm;
    MedicineRecord* record;
    QString path;
    // Stays charged with 500, 1,000 and 2,000 lines (returns in proportion).
    QMap<int, int> stayWithLines;
};

// Into an empty record, as the first "&Generate Medicine Record" of a stay.
void generateRecord(benchmark::State& state, const Setup* setup) {
    for (auto _ : state) {
        state.PauseTiming();
        setup->dm->medicineData.tb_Drugs.emptyTable();
        state.ResumeTiming();
        setup->record->generate();
    }
    state.counters["lines"] = setup->dm->medicineData.tb_Drugs.recordCount();
}

// Into the record the first generation made: every charge finds its line.
void generateAgain(benchmark::State& state, const Setup* setup) {
    setup->record->generate();
    for (auto _ : state)
        setup->record->generate();
    state.counters["lines"] = setup->dm->medicineData.tb_Drugs.recordCount();
}

// The same generation for stays of 500, 1,000 and 2,000 lines: the time
// grows with the lines, not with their square.
void generateByLines(benchmark::State& state, const Setup* setup) {
    const int lines = static_cast<int>(state.range(0));
    setup->record->load(setup->stayWithLines.value(lines));
    for (auto _ : state) {
        state.PauseTiming();
        setup->dm->medicineData.tb_Drugs.emptyTable();
        state.ResumeTiming();
        setup->record->generate();
    }
    state.SetComplexityN(lines);
    state.counters["lines"] = setup->dm->medicineData.tb_Drugs.recordCount();
    setup->record->load(setup->stayWithLines.value(longStayLines));
}

void bareStatements(benchmark::State& state, const Setup* setup) {
    ProgramData& dm = *setup->dm;
    setup->record->generate();
    QList<QPair<QString, QVariantList>> reads;
    for (Dataset* dataset : {&dm.medicineData.brw_Items, &dm.medicineData.brw_ReturnItems,
                             &dm.medicineData.brw_RetNoGeneric, &dm.medicineData.brw_NoGeneric})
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const QString path = bench::largeDatabase(true);
    auto dm = bench::openModule(path);
    Session session;
    session.loggedIn = true;
    session.userid = 2;
    session.username = QStringLiteral("REYES, JOSE MIGUEL S., MD");
    bench::SilentDialogs dialogs;
    SummaryRowState summary(dm->summaryData.qry_RFA);
    MedicineRecord record(dm->db_1, dm->serverTime, dm->medicineData, session, dialogs, summary);

    // A stay in the middle of the hospital's history.
    const auto found = dm->db_1.select(QStringLiteral(
        "SELECT FIRST 3 ID FROM HIS_HOSPITALRECORD WHERE ID >= (SELECT (MIN(ID) + MAX(ID)) / 2 "
        "FROM HIS_HOSPITALRECORD) ORDER BY ID"));
    if (found.size() < 3)
        return 1;
    static Setup setup{dm.get(), &record, path, {}};
    for (int i = 0; i < 3; ++i) {
        const int lines = longStayLines >> (2 - i);
        const int stay = found.at(i).at(0).toInt();
        addPharmacyRows(dm->db_1, stay, lines, longStayReturns * lines / longStayLines);
        setup.stayWithLines.insert(lines, stay);
    }
    record.load(setup.stayWithLines.value(longStayLines));

    benchmark::RegisterBenchmark("Generate/BareStatements", bareStatements, &setup)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Generate/IntoEmptyRecord", generateRecord, &setup)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Generate/IntoGeneratedRecord", generateAgain, &setup)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Generate/ByLines", generateByLines, &setup)
        ->Arg(longStayLines / 4)
        ->Arg(longStayLines / 2)
        ->Arg(longStayLines)
        ->Complexity()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
