// The ICD-10 browser's search on a full catalogue: about 14,000 live codes
// (the demo hospital's own and generated ones in the shape of ICD-10:
// categories A00 to Z99 with subcategories .0 to .9, each with a title of
// several words). Each case is one search as the browser runs it when the
// user's typing pauses, on F3 or on Enter: the statement with the filter
// bound, every row read, and the first screen of the grid's cells made.
#include "benchdb.h"
#include "data/datasetmodel.h"
#include "demodata.h"
#include "medication/fbrwicd.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace kelvor;

namespace {

const char* const words[] = {"acute",        "chronic",   "fever",      "infection",
                             "disorder",     "fracture",  "neoplasm",   "syndrome",
                             "of lung",      "of liver",  "of kidney",  "of skin",
                             "unspecified",  "other",     "with coma",  "without complication",
                             "due to virus", "bacterial", "congenital", "injury"};

// The demo hospital with its ICD-10 catalogue filled up to `codes` codes.
QString catalogueDatabase(int codes) {
    const QString path = bench::cacheDir() + QStringLiteral("/icd-%1.fdb").arg(codes);
    if (QFile::exists(path))
        return path;
    std::fprintf(stderr, "Building %s...\n", qPrintable(path));
    const QString part = path + QStringLiteral(".part");
    fixture::BuildOptions options;
    fixture::buildDatabase(part, options);
    {
        Connection db;
        db.open(part, QStringLiteral("SYSDBA"), QString());
        Transaction transaction(db);
        int id = transaction.select(QStringLiteral("SELECT MAX(ID) FROM HIS_ICDCODE"))
                     .value(0)
                     .value(0)
                     .toInt();
        int have = transaction.select(QStringLiteral("SELECT COUNT(*) FROM HIS_ICDCODE"))
                       .value(0)
                       .value(0)
                       .toInt();
        for (int n = 0; have < codes; ++n, ++have) {
            const int category = n / 10;
            const QString code = QStringLiteral("%1%2.%3")
                                     .arg(QChar('A' + category / 100 % 26))
                                     .arg(category % 100, 2, 10, QChar('0'))
                                     .arg(n % 10);
            const QString title = QStringLiteral("%1 %2 %3, type %4")
                                      .arg(QString::fromLatin1(words[n % 20]),
                                           QString::fromLatin1(words[(n / 20) % 20]),
                                           QString::fromLatin1(words[(n / 7) % 20]))
                                      .arg(n);
            transaction.execute(QStringLiteral("INSERT INTO HIS_ICDCODE (ID, CODE, DESCRIPTION, "
                                               "CANCELLED) VALUES (?, ?, ?, ?)"),
                                {++id, code, title, QStringLiteral("N")});
        }
        transaction.commit();
    }
    QFile::rename(part, path);
    return path;
}

void search(benchmark::State& state, ProgramData* dm, Tf_brwICD::Mode mode, const char* filter) {
    Tf_brwICD browser(dm->diagnosisData);
    DatasetModel grid(browser.codes(),
                      {{QStringLiteral("CODE"), QStringLiteral("CODE")},
                       {QStringLiteral("DESCRIPTION"), QStringLiteral("DESCRIPTION")}});
    browser.setMode(mode);
    browser.setFilter(QString::fromLatin1(filter));
    for (auto _ : state) {
        browser.search();
        // The first screen of the grid.
        const int shown = std::min(grid.rowCount(), 30);
        for (int row = 0; row < shown; ++row)
            for (int column = 0; column < 2; ++column)
                benchmark::DoNotOptimize(grid.data(grid.index(row, column)));
    }
    state.counters["rows"] = browser.codes().recordCount();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    auto dm = bench::openModule(catalogueDatabase(14000));
    struct Case {
        const char* name;
        Tf_brwICD::Mode mode;
        const char* filter;
    };
    const Case cases[] = {
        {"Code/10", Tf_brwICD::Mode::Code, "10"},
        {"Code/J18.9", Tf_brwICD::Mode::Code, "J18.9"},
        {"Code/J", Tf_brwICD::Mode::Code, "J"},
        {"Code/Everything", Tf_brwICD::Mode::Code, ""},
        {"Description/FEVER", Tf_brwICD::Mode::Description, "FEVER"},
        {"Description/PNEUMONIA", Tf_brwICD::Mode::Description, "PNEUMONIA"},
    };
    for (const Case& c : cases)
        benchmark::RegisterBenchmark((std::string("Search/") + c.name).c_str(), search, dm.get(),
                                     c.mode, c.filter)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
