// Printing the CF4 on the large database, next to its floors, in one run:
//   Pdf/BlankPage          a blank 215.9 x 330.2 mm page written as a PDF at
//                          300 dpi: what the PDF writer costs at least;
//   Pdf/ThreeBlankPages    three of them, as many pages as a full CF4 has;
//   Pdf/OneWordTwoFonts    one word in each of two fonts: the fonts'
//                          embedding, which every document with text pays;
//   Pdf/Cf4Fonts           three pages with one word in each of the four
//                          faces a CF4 sets (regular, bold, italic, the
//                          tick's): the writer's floor for the CF4's fonts;
//   Pdf/Cf4                a full CF4 (a stay with 40 validated orders and
//                          30 medicine lines) written as a PDF;
//                          counter pages, orders, medicines;
//   Preview/ToFirstPage    "Print CF4" pressed in the real editor window
//                          (offscreen) until the preview has painted its
//                          first page;
//   Export/Month           kelvor-print's work for the stays discharged in
//                          the last whole month: each stay read, prepared
//                          and written; counters stays, skipped, stays_per_s,
//                          and VmRSS before and after in MB (it must not grow
//                          with the stays).
// The database is built once into KELVOR_BENCH_DIR (default /tmp/kelvor-bench).
#include "app/application.h"
#include "app/cf4export.h"
#include "app/consoledialogs.h"
#include "app/programdata.h"
#include "benchdb.h"
#include "data/connection.h"
#include "demodata.h"
#include "documents/companiondocuments.h"
#include "documents/freport.h"
#include "report/printcanvas.h"
#include "report/printout.h"
#include "summary/frfa.h"
#include "ui/documents/freportwindow.h"
#include "ui/summary/frfawindow.h"
#include "users/session.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace kelvor;

namespace {

double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && parts[0] == "VmRSS:")
            return parts[1].toDouble() / 1024;
    }
    return 0;
}

// A page with nothing on it.
class BlankPage : public Printout {
public:
    QSizeF paper() const override { return {215.9, 330.2}; }
    QString title() const override { return QStringLiteral("blank"); }
    void draw(PrintCanvas&) override {}
};

class ThreeBlankPages : public BlankPage {
public:
    void draw(PrintCanvas& canvas) override {
        canvas.newPage();
        canvas.newPage();
    }
};

// A page with one word in regular and one in bold type: what embedding the
// fonts costs a document.
class OneWordPage : public BlankPage {
public:
    void draw(PrintCanvas& canvas) override {
        TextStyle style;
        canvas.text(QRectF(20, 20, 100, 10), QStringLiteral("CF4"), style);
        canvas.text(QRectF(20, 40, 100, 10), QStringLiteral("CF4"), style.boldened());
    }
};

// Three pages, as a full CF4 has, each with the four faces a CF4 sets.
class Cf4FontsPages : public BlankPage {
public:
    void draw(PrintCanvas& canvas) override {
        for (int page = 0; page < 3; ++page) {
            if (page > 0)
                canvas.newPage();
            TextStyle style;
            canvas.text(QRectF(20, 20, 100, 10), QStringLiteral("CF4"), style);
            canvas.text(QRectF(20, 40, 100, 10), QStringLiteral("CF4"), style.boldened());
            TextStyle italic = style;
            italic.italic = true;
            canvas.text(QRectF(20, 60, 100, 10), QStringLiteral("CF4"), italic);
            canvas.tick(QRectF(20, 80, 4, 4), true);
        }
    }
};

void writeToMemory(Printout& printout) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    render(printout, writer);
}

// Messages fail the benchmark; the preview is shown by `onModal`.
class PreviewDialogs : public bench::SilentDialogs {
public:
    bool execModal(ModalWindow window) override { return onModal ? onModal(window) : false; }
    std::function<bool(ModalWindow)> onModal;
};

struct Setup {
    QString path;
    Application* app = nullptr;
    Stay stay;
};

void blankPage(benchmark::State& state, const Setup*) {
    BlankPage blank;
    for (auto _ : state)
        writeToMemory(blank);
}

void threeBlankPages(benchmark::State& state, const Setup*) {
    ThreeBlankPages blank;
    for (auto _ : state)
        writeToMemory(blank);
}

void oneWordPage(benchmark::State& state, const Setup*) {
    OneWordPage page;
    for (auto _ : state)
        writeToMemory(page);
}

void cf4FontsPages(benchmark::State& state, const Setup*) {
    Cf4FontsPages pages;
    for (auto _ : state)
        writeToMemory(pages);
}

// The stay's data is read once; what is timed is the drawing and writing.
void fullCf4(benchmark::State& state, const Setup* setup) {
    ProgramData& dm = setup->app->dm_1;
    dm.summaryData.qry_RFA.reopenWhere(QStringLiteral("WHERE HOSPITALRECORDID = ?"),
                                       {setup->stay.id});
    dm.summaryData.qry_HospRec.reopenWhere(QStringLiteral("WHERE H.ID = ? AND H.CANCELLED = 'N'"),
                                           {setup->stay.id});
    Dataset& drugs = dm.medicineData.tb_Drugs;
    if (!drugs.isOpen())
        drugs.open();
    drugs.emptyTable();
    for (int i = 0; i < 30; ++i) {
        drugs.append();
        drugs.setValue(QStringLiteral("GENERICDESCRIPTION"), QStringLiteral("MEDICINE %1").arg(i));
        drugs.setValue(QStringLiteral("QTY"), 10 + i);
        drugs.setValue(QStringLiteral("COST"), 12.5 * i);
        drugs.post();
    }
    Cf4Printout printout(dm.summaryData, dm.medicineData, dm.orderData, dm.documentData);
    printout.prepare(setup->stay.id, setup->stay.attendingPhysician);
    int pages = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        render(printout, writer);
        pages = int(buffer.data().count("/Type /Page\n") + buffer.data().count("/Type/Page\n"));
    }
    state.counters["orders"] = double(printout.orders().size());
    state.counters["medicines"] = double(printout.medicines().size());
    state.counters["pdf_pages"] = pages;
}

void previewToFirstPage(benchmark::State& state, const Setup* setup) {
    Application& app = *setup->app;
    PreviewDialogs dialogs;
    Tf_RFA editor(app.dm_1.db_1, app.dm_1.serverTime, app.dm_1.userData, app.dm_1.summaryData,
                  app.dm_1.medicineData, app.dm_1.orderData, app.session, dialogs,
                  [] { return QStringLiteral("10.0.0.1"); });
    CompanionDocuments documents(app.dm_1.db_1, app.dm_1.serverTime, app.dm_1.summaryData,
                                 app.dm_1.medicineData, app.dm_1.orderData, app.dm_1.documentData,
                                 app.session, dialogs);
    Tf_Report report(app.dm_1.serverTime, app.dm_1.summaryData, app.dm_1.medicineData,
                     app.dm_1.orderData, app.dm_1.diagnosisData, app.dm_1.documentData,
                     app.dm_1.referralData.qry_refForm, app.dm_1.referralData.qry_refLetter,
                     app.session, dialogs);
    editor.setDocuments(&documents);
    editor.setPrinter(&report);
    RfaWindow window(editor, app.dm_1.summaryData.qry_RFA, app.dm_1.summaryData.qry_HospRec,
                     app.dm_1.userData.brw_Kelvor, dialogs, &documents);
    ReportWindow preview(report, dialogs);
    if (!editor.openStay(setup->stay)) {
        state.SkipWithError("the stay did not open");
        return;
    }
    QPushButton* print = window.findChild<QPushButton*>(QStringLiteral("print"));
    QElapsedTimer clock;
    double painted = 0;
    dialogs.onModal = [&](ModalWindow) {
        preview.show();
        // Shown means painted: the preview draws its pages while showing.
        preview.findChild<QPrintPreviewWidget*>()->repaint();
        painted = double(clock.nsecsElapsed()) / 1e9;
        preview.hide();
        return true;
    };
    for (auto _ : state) {
        clock.start();
        print->click();
        state.SetIterationTime(painted);
    }
    editor.close();
}

void exportMonth(benchmark::State& state, const Setup* setup) {
    Cf4Export exporter(*setup->app);
    const auto last = setup->app->dm_1.db_1.select(
        QStringLiteral("SELECT MAX(DATETIMEDISCHARGED) FROM HIS_HOSPITALRECORD"));
    // The month before the last discharge's: the last one that is whole.
    const QDate end = last.first().at(0).toDateTime().date();
    const QDate from = QDate(end.year(), end.month(), 1).addMonths(-1);
    const QDate to = from.addMonths(1).addDays(-1);
    int stays = 0;
    int skipped = 0;
    double before = 0;
    double after = 0;
    double seconds = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        before = residentMb();
        QElapsedTimer clock;
        clock.start();
        const Cf4Export::Outcome outcome = exporter.discharged(from, to, folder.path());
        seconds = double(clock.nsecsElapsed()) / 1e9;
        after = residentMb();
        stays = outcome.written;
        skipped = int(outcome.skipped.size());
    }
    state.counters["stays"] = stays;
    state.counters["skipped"] = skipped;
    state.counters["stays_per_s"] = seconds > 0 ? stays / seconds : 0;
    state.counters["rss_before_mb"] = before;
    state.counters["rss_after_mb"] = after;
}

// Gives the stay `count` validated orders, a day apart, written once into
// the benchmark database.
bool topUpOrders(ProgramData& dm, int stayId, int count) {
    const QString validated = QStringLiteral(
        "SELECT COUNT(*), MIN(DATEORDERED) FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ? AND "
        "VALIDATE = ? AND CANCELLED = ?");
    const QVariantList which{stayId, QStringLiteral("Y"), QStringLiteral("N")};
    const QVariantList found = dm.db_1.select(validated, which).first();
    const QDateTime first =
        found.at(1).isNull() ? QDateTime(QDate(2026, 1, 1), QTime(8, 0)) : found.at(1).toDateTime();
    Transaction transaction(dm.db_1);
    for (int i = found.at(0).toInt(); i < count; ++i) {
        transaction.execute(
            QStringLiteral("INSERT INTO HIS_DOCTORSORDER (ID, HOSPITALRECNO, DOCTORSORDER, "
                           "CANCELLED, VALIDATE, DATEORDERED) VALUES (GEN_ID(HIS_DOCTORSORDERID, "
                           "1), ?, ?, ?, ?, ?)"),
            {stayId,
             QStringLiteral("IVF D5LR 1L x 8h; paracetamol 500 mg every 4 hours for fever "
                            "above 38.5; monitor vital signs (order %1)")
                 .arg(i + 1),
             QStringLiteral("N"), QStringLiteral("Y"), first.addDays(i)});
    }
    transaction.commit();
    return dm.db_1.select(validated, which).first().at(0).toInt() >= count;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    static Setup setup;
    setup.path = bench::largeDatabase(true);
    ConsoleDialogs console;
    QTemporaryDir workingDir;
    Application app(console, systemClock(), workingDir.path());
    app.dm_1.connectTo(setup.path, QString());
    const fixture::DemoUser& physician = fixture::demoUsers[1];
    if (!app.f_Login.login(QString::fromLatin1(physician.login),
                           QString::fromLatin1(physician.password)))
        return 1;
    setup.app = &app;
    // The discharged stay with the most validated orders, and a summary.
    const auto found = app.dm_1.db_1.select(QStringLiteral(
        "SELECT FIRST 1 O.HOSPITALRECNO FROM HIS_DOCTORSORDER O WHERE O.VALIDATE = 'Y' AND "
        "O.CANCELLED = 'N' AND EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = "
        "O.HOSPITALRECNO) GROUP BY O.HOSPITALRECNO ORDER BY COUNT(*) DESC"));
    if (found.isEmpty())
        return 1;
    const int stayId = found.first().at(0).toInt();
    if (!topUpOrders(app.dm_1, stayId, 40))
        return 1;
    Dataset& list = app.dm_1.listData.brw_IpdList;
    list.reopenWhere(QStringLiteral("WHERE D.ID = ?"), {stayId});
    setup.stay = stayOfListRow(list);

    benchmark::RegisterBenchmark("Pdf/BlankPage", blankPage, &setup)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Pdf/ThreeBlankPages", threeBlankPages, &setup)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Pdf/OneWordTwoFonts", oneWordPage, &setup)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Pdf/Cf4Fonts", cf4FontsPages, &setup)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Pdf/Cf4", fullCf4, &setup)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Preview/ToFirstPage", previewToFirstPage, &setup)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Export/Month", exportMonth, &setup)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
