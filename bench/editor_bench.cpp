// Opening a stay in the clinical summary editor on the large database (the
// claim of the record holder, every dataset the editor prepares, the save
// that ends the opening), against the sum of its bare statements: each
// SELECT read whole by a bare libfbclient fetch loop, and the claim's and the
// save's writes as plain statements in one transaction each.
//
// The large database is looked for in KELVOR_BENCH_DIR (default
// /tmp/kelvor-bench); a process cannot open a file another benchmark holds,
// so give each running benchmark a folder of its own.
#include "base/dialogs.h"
#include "benchdb.h"
#include "data/connection.h"
#include "documents/companiondocuments.h"
#include "summary/frfa.h"
#include "users/session.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace kelvor;

namespace {

struct Setup {
    ProgramData* dm;
    Tf_RFA* editor;
    QString path;
    Stay stay;
    int summaryId = 0;
};

void editorOpen(benchmark::State& state, const Setup* setup) {
    for (auto _ : state) {
        if (!setup->editor->openStay(setup->stay))
            state.SkipWithError("the stay did not open");
        state.PauseTiming();
        setup->editor->close();
        state.ResumeTiming();
    }
}

// Every statement the opening reads, as the datasets hold them after one
// opening; qry_HospRec and qry_RFA are read twice (opened, reloaded by the
// save), brw_ServerDateTime once and qry_RecordHolder once by the save.
QList<QPair<QString, QVariantList>> readStatements(const Setup& setup) {
    ProgramData& dm = *setup.dm;
    setup.editor->openStay(setup.stay);
    QList<QPair<QString, QVariantList>> statements;
    for (Dataset* dataset : {&dm.orderData.brw_DR,
                             &dm.userData.brw_Kelvor,
                             &dm.summaryData.brw_RFA,
                             &dm.summaryData.brw_Patient,
                             &dm.summaryData.qry_RoomRec,
                             &dm.orderData.brw_DocOrder,
                             &dm.medicineData.brw_Frequency,
                             &dm.medicineData.brw_Route,
                             &dm.medicineData.brw_DrugCode,
                             &dm.summaryData.qry_HospRec,
                             &dm.summaryData.qry_RFA,
                             &dm.documentData.qry_DisSum,
                             &dm.documentData.qry_OB,
                             &dm.documentData.qry_MedAbs,
                             &dm.documentData.qry_PCR,
                             &dm.documentData.qry_CF3,
                             &dm.serverTime.brw_ServerDateTime,
                             &dm.summaryData.qry_RecordHolder,
                             &dm.summaryData.qry_HospRec,
                             &dm.summaryData.qry_RFA})
        statements.append({dataset->statement(), dataset->boundValues()});
    setup.editor->close();
    return statements;
}

void bareStatements(benchmark::State& state, const Setup* setup) {
    const auto reads = readStatements(*setup);
    bench::FbclientReader reader(setup->path, qPrintable(setup->dm->db_1.characterSet()));
    Connection& db = setup->dm->db_1;
    const QVariant stay = setup->stay.id;
    const QVariant summary = setup->summaryId;
    const QVariant user = 2;
    const QString name = QStringLiteral("REYES, JOSE MIGUEL S., MD");
    const QString address = QStringLiteral("10.0.0.1");
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        {
            // A stay with a summary: its rows are locked, not the stay's.
            Transaction claim(db);
            claim.select(QStringLiteral("SELECT ID, RECORDHOLDERID, RECORDHOLDERNAME FROM "
                                        "HIS_PHICCF4 WHERE HOSPITALRECORDID = ? ORDER BY ID "
                                        "WITH LOCK"),
                         {stay});
            claim.execute(QStringLiteral("UPDATE HIS_PHICCF4 SET RECORDHOLDERID = ?, "
                                         "RECORDHOLDERNAME = ?, RECORDHOLDERIP = ?, "
                                         "RECORDHOLDERTIME = CURRENT_TIMESTAMP WHERE ID = ?"),
                          {user, name, address, summary});
            claim.commit();
        }
        for (const auto& [sql, values] : reads)
            rows += reader.readAll(sql, values);
        {
            Transaction save(db);
            save.execute(QStringLiteral("UPDATE HIS_PHICCF4 SET UPDATEDBY = ?, UPDATEDDATETIME = "
                                        "CURRENT_TIMESTAMP, PERTINENTMEDHISTORY = "
                                        "PERTINENTMEDHISTORY WHERE ID = ?"),
                         {user, summary});
            save.execute(QStringLiteral("UPDATE HIS_PHICCF4 SET RECORDHOLDERTIME = "
                                        "CURRENT_TIMESTAMP WHERE ID = ?"),
                         {summary});
            save.commit();
        }
    }
    state.counters["rows"] = rows;
    state.counters["statements"] = reads.size() + 5;
}

// What the opening spends on keys for the companion documents' new rows:
// one generator value each, in a read-only transaction of its own as
// Dataset::append takes them.
void generatorValues(benchmark::State& state, const Setup* setup) {
    for (auto _ : state) {
        for (const char* generator : {"HIS_PHICDISCHARGESUMMARYID", "HIS_PHICOBID",
                                      "HIS_PHICMEDABSTRACTID", "HIS_PHICPCRID", "HIS_PHICCF3ID"}) {
            Transaction transaction(setup->dm->db_1, Transaction::Mode::Read);
            transaction.executeRow(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE")
                                       .arg(QLatin1String(generator)));
            transaction.commit();
        }
    }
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
    Tf_RFA editor(dm->db_1, dm->serverTime, dm->userData, dm->summaryData, dm->medicineData,
                  dm->orderData, session, dialogs, [] { return QStringLiteral("10.0.0.1"); });
    // The companion documents open their rows with the stay, as in the program.
    CompanionDocuments documents(dm->db_1, dm->serverTime, dm->summaryData, dm->medicineData,
                                 dm->orderData, dm->documentData, session, dialogs);
    editor.setDocuments(&documents);

    // A stay in the middle of the hospital's history that has a summary.
    const auto found = dm->db_1.select(
        QStringLiteral("SELECT FIRST 1 C.HOSPITALRECORDID, C.ID FROM HIS_PHICCF4 C "
                       "WHERE C.ID >= (SELECT MAX(ID) / 2 FROM HIS_PHICCF4) ORDER BY C.ID"));
    if (found.isEmpty())
        return 1;
    static Setup setup{dm.get(), &editor, path, Stay(), found.first().at(1).toInt()};
    setup.stay.id = found.first().at(0).toInt();

    benchmark::RegisterBenchmark("OpenStay/BareStatements", bareStatements, &setup)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenStay/GeneratorValues", generatorValues, &setup)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenStay/Editor", editorOpen, &setup)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
