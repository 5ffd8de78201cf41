// Opening the inpatient list (every stay, and the stays discharged in the
// last year) through the dataset layer, against two floors that read every
// value of the same statement: Qt's QIBASE driver (a forward-only QSqlQuery)
// and a bare libfbclient fetch loop. All three run in the same process on the
// same database, interleaved by Google Benchmark.
//
// The layer is measured with and without the list's computed columns
// (names, addresses and dates, computed when read: "with" reads each of them
// on every row once, as if every row were shown); its memory is the heap
// that one open full list holds, reported against the bytes the rows take in
// the database's own form.
#include "app/inpatientsearch.h"
#include "benchdb.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace kelvor;

namespace {

struct Lists {
    ProgramData* dm;
    QString path;
    InpatientWhere where; // empty text: every stay
};

void setFilter(Dataset& list, const InpatientWhere& where) {
    list.close();
    list.setLine(3, where.text, where.values);
}

void qtFloor(benchmark::State& state, const Lists* lists) {
    Dataset& list = lists->dm->listData.brw_IpdList;
    setFilter(list, lists->where);
    bench::QtReader reader(lists->path);
    int rows = 0;
    for (auto _ : state)
        rows = reader.readAll(list.statement(), list.boundValues());
    state.counters["rows"] = rows;
}

void fbclientFloor(benchmark::State& state, const Lists* lists) {
    Dataset& list = lists->dm->listData.brw_IpdList;
    setFilter(list, lists->where);
    bench::FbclientReader reader(lists->path, qPrintable(lists->dm->db_1.characterSet()));
    int rows = 0;
    for (auto _ : state)
        rows = reader.readAll(list.statement(), list.boundValues());
    state.counters["rows"] = rows;
}

// Reads every computed column of every row; returns the characters read.
qsizetype readComputed(const Dataset& list) {
    qsizetype characters = 0;
    for (int row = 0; row < list.recordCount(); ++row)
        for (int column = 0; column < list.fields().size(); ++column)
            if (list.fields()[column].computed)
                characters += list.valueAt(row, column).toString().size();
    return characters;
}

void datasetOpen(benchmark::State& state, const Lists* lists, bool computed) {
    Dataset& list = lists->dm->listData.brw_IpdList;
    setFilter(list, lists->where);
    for (auto _ : state) {
        list.close();
        list.open();
        if (computed)
            benchmark::DoNotOptimize(readComputed(list));
    }
    state.counters["rows"] = list.recordCount();
    list.close();
}

// Heap held by one open full list, and the size of its rows as
// the database sends them (each value at its length, CHAR without padding).
void datasetMemory(benchmark::State& state, const Lists* lists, bool computed) {
    Dataset& list = lists->dm->listData.brw_IpdList;
    setFilter(list, lists->where);
    qint64 held = 0;
    for (auto _ : state) {
        list.close();
        const qint64 before = bench::heapInUse();
        list.open();
        if (computed)
            benchmark::DoNotOptimize(readComputed(list));
        held = bench::heapInUse() - before;
    }
    qint64 dataBytes = 0;
    for (int row = 0; row < list.recordCount(); ++row) {
        for (int column = 0; column < list.fields().size(); ++column) {
            if (list.fields()[column].computed)
                continue;
            const QVariant v = list.valueAt(row, column);
            if (v.isNull())
                continue;
            switch (list.fields()[column].type) {
            case FieldType::String:
            case FieldType::Memo:
                dataBytes += v.toString().size(); // one byte per character in WIN1252
                break;
            case FieldType::Single:
                dataBytes += 4;
                break;
            default:
                dataBytes += 8;
                break;
            }
        }
    }
    state.counters["rows"] = list.recordCount();
    state.counters["heldMB"] = static_cast<double>(held) / 1e6;
    state.counters["dataMB"] = static_cast<double>(dataBytes) / 1e6;
    list.close();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const QString path = bench::largeDatabase(true);
    auto dm = bench::openModule(path);
    // Lines 2 to 4 empty: every stay.
    static const Lists full{dm.get(), path, InpatientWhere()};
    static const Lists year{dm.get(), path, inpatientWhere(bench::dischargedYear())};
    for (const auto& [name, lists] : {std::pair{"FullList", &full}, std::pair{"OneYear", &year}}) {
        const std::string tag = name;
        benchmark::RegisterBenchmark((tag + "/QSqlQuery").c_str(), qtFloor, lists)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((tag + "/FbclientLoop").c_str(), fbclientFloor, lists)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((tag + "/Dataset").c_str(), datasetOpen, lists, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((tag + "/DatasetWithComputed").c_str(), datasetOpen, lists,
                                     true)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("FullList/Memory/Dataset", datasetMemory, &full, false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("FullList/Memory/DatasetWithComputed", datasetMemory, &full, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
