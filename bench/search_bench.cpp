// The inpatient list's search on 100,000 stays and summaries, with and
// without the indexes that link summaries to their stay. Each case runs
// three ways:
//   Floor    the list statement alone through QSqlQuery, every value read;
//   Search   searchInpatients: the list with its computed columns and the
//            status of every listed stay, as every refresh after the first
//            runs it;
//   SearchFirst  the same with the workstation's map of deciding summaries
//            read whole, as the first search of a session (and one every few
//            minutes) runs it;
//   AllRows  the old way: every column of every summary read through the
//            dataset layer, then each listed stay's summary located in it.
#include "app/inpatientsearch.h"
#include "benchdb.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace kelvor;

namespace {

struct Case {
    const char* name;
    InpatientFilter filter;
};

// The window's default: admitted, from the first day of the month 90 days
// back to the end of this month.
InpatientFilter defaultFilter() {
    const QDate today = QDate::currentDate();
    const QDate back = today.addDays(-90);
    InpatientFilter f;
    f.from = QDate(back.year(), back.month(), 1);
    f.to = QDate(today.year(), today.month(), today.daysInMonth());
    return f;
}

void bareList(benchmark::State& state, ProgramData* dm, InpatientFilter filter) {
    Dataset& list = dm->listData.brw_IpdList;
    const InpatientWhere where = inpatientWhere(filter);
    list.close();
    list.setLine(3, where.text, where.values);
    bench::QtReader reader(dm->db_1.databaseName());
    int rows = 0;
    for (auto _ : state)
        rows = reader.readAll(list.statement(), list.boundValues());
    state.counters["rows"] = rows;
}

void search(benchmark::State& state, ProgramData* dm, InpatientFilter filter, bool first) {
    InpatientCounts counts;
    for (auto _ : state) {
        if (first)
            dm->listData.summaryStatuses.invalidate();
        counts = searchInpatients(dm->db_1, dm->serverTime, dm->userData.tb_TempID, dm->listData,
                                  filter);
    }
    state.counters["rows"] = dm->listData.brw_IpdList.recordCount();
    state.counters["empty"] = counts.empty;
    state.counters["draft"] = counts.draft;
    state.counters["posted"] = counts.posted;
}

void allRows(benchmark::State& state, ProgramData* dm, InpatientFilter filter) {
    Dataset& summaries = dm->summaryData.brw_RFA;
    Dataset& list = dm->listData.brw_IpdList;
    const InpatientWhere where = inpatientWhere(filter);
    int counts[3] = {};
    for (auto _ : state) {
        summaries.close();
        summaries.setLine(2, QString());
        summaries.open();
        summaries.disableControls();
        counts[0] = counts[1] = counts[2] = 0;
        list.close();
        list.setLine(3, where.text, where.values);
        list.open();
        for (list.first(); !list.eof(); list.next()) {
            if (!summaries.locate(QStringLiteral("HOSPITALRECORDID"),
                                  list.value(QStringLiteral("ID"))))
                ++counts[0];
            else if (summaries.asString(QStringLiteral("CF4POSTED")) == QLatin1String("Y"))
                ++counts[2];
            else
                ++counts[1];
        }
        summaries.enableControls();
    }
    state.counters["rows"] = list.recordCount();
    state.counters["empty"] = counts[0];
    state.counters["draft"] = counts[1];
    state.counters["posted"] = counts[2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const Case cases[] = {{"Default", defaultFilter()},
                          {"DischargedYear", bench::dischargedYear()}};
    std::vector<std::unique_ptr<ProgramData>> modules;
    for (const bool indexed : {true, false}) {
        modules.push_back(bench::openModule(bench::largeDatabase(indexed)));
        ProgramData* dm = modules.back().get();
        const std::string db = indexed ? "Indexed" : "NoIndex";
        for (const Case& c : cases) {
            const std::string tag = std::string(c.name) + "/" + db;
            benchmark::RegisterBenchmark(("Floor/" + tag).c_str(), bareList, dm, c.filter)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Search/" + tag).c_str(), search, dm, c.filter, false)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("SearchFirst/" + tag).c_str(), search, dm, c.filter, true)
                ->Unit(benchmark::kMillisecond);
            auto* old =
                benchmark::RegisterBenchmark(("AllRows/" + tag).c_str(), allRows, dm, c.filter)
                    ->Unit(benchmark::kMillisecond);
            // Locating each of 35,000 stays in 100,000 summaries takes long.
            if (c.filter.discharged)
                old->Iterations(1);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
