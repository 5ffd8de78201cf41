// Opening the whole inpatient list (every stay) through the dataset layer,
// computed columns included, against iterating the same statement with a
// bare forward-only QSqlQuery that reads every value.
#include "benchdb.h"
#include "data/calcfields.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace kelvor;

namespace {

void bareQuery(benchmark::State& state, Tdm_1* dm) {
    Dataset& list = dm->brw_IpdList;
    int rows = 0;
    for (auto _ : state)
        rows = bench::readAll(dm->db_1.db(), list.statement(), list.boundValues());
    state.counters["rows"] = rows;
}

void datasetOpen(benchmark::State& state, Tdm_1* dm) {
    Dataset& list = dm->brw_IpdList;
    for (auto _ : state) {
        list.close();
        list.open();
    }
    state.counters["rows"] = list.recordCount();
}

// The same without the computed columns' row handler: the layer alone.
void datasetOpenNoHandler(benchmark::State& state, Tdm_1* dm) {
    Dataset& list = dm->brw_IpdList;
    list.close();
    list.setRowHandler({});
    datasetOpen(state, dm);
    installCalcFields(*dm);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Lines 2 to 4 empty: every stay.
    auto dm = bench::openModule(bench::largeDatabase(true));
    benchmark::RegisterBenchmark("FullList/BareQuery", bareQuery, dm.get())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FullList/Dataset", datasetOpen, dm.get())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FullList/DatasetWithoutComputed", datasetOpenNoHandler, dm.get())
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
