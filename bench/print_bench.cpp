// Printing the CF4 on the large database, next to its floors, in one run:
//   Pdf/BlankPage          a blank 215.9 x 330.2 mm page written as a PDF at
//                          300 dpi: what the PDF writer costs at least;
//   Pdf/OneWordTwoFonts    one word in each of two fonts: the fonts'
//                          embedding, which every document with text pays;
//   Pdf/Cf4                a full CF4 (the stay with the most validated
//                          orders, 30 medicine lines) written as a PDF;
//                          counter pages, orders, medicines;
//   Preview/ToFirstPage    "Print CF4" pressed in the real editor window
//                          (offscreen) until the preview has painted its
//                          first page;
//   Export/Month           kelvor-print's work for the stays discharged in
//                          one month: each stay read, prepared and written;
//                          counters stays, stays_per_s, and VmRSS before and
//                          after in MB (it must not grow with the stays).
// The database is built once into KELVOR_BENCH_DIR (default /tmp/kelvor-bench).
#include "app/application.h"
#include "app/cf4export.h"
#include "app/consoledialogs.h"
#include "benchdb.h"
#include "data/dm1.h"
#include "demodata.h"
#include "documents/companiondocuments.h"
#include "documents/freport.h"
#include "documents/printcanvas.h"
#include "documents/printout.h"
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

void oneWordPage(benchmark::State& state, const Setup*) {
    OneWordPage page;
    for (auto _ : state)
        writeToMemory(page);
}

// The stay's data is read once; what is timed is the drawing and writing.
void fullCf4(benchmark::State& state, const Setup* setup) {
    Tdm_1& dm = setup->app->dm_1;
    dm.qry_RFA.reopenWhere(QStringLiteral("WHERE HOSPITALRECORDID = ?"), {setup->stay.id});
    dm.qry_HospRec.reopenWhere(QStringLiteral("WHERE H.ID = ? AND H.CANCELLED = 'N'"),
                               {setup->stay.id});
    Dataset& drugs = dm.tb_Drugs;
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
    Cf4Printout printout(dm);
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
    Tf_RFA editor(app.dm_1, app.session, dialogs, [] { return QStringLiteral("10.0.0.1"); });
    CompanionDocuments documents(app.dm_1, app.session, dialogs);
    Tf_Report report(app.dm_1, app.session, dialogs);
    editor.setDocuments(&documents);
    editor.setPrinter(&report);
    RfaWindow window(editor, app.dm_1.qry_RFA, app.dm_1.qry_HospRec, app.dm_1.brw_Kelvor, dialogs,
                     &documents);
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
    // The last full month of discharges in the database.
    const auto last = setup->app->dm_1.db_1.select(
        QStringLiteral("SELECT MAX(DATETIMEDISCHARGED) FROM HIS_HOSPITALRECORD"));
    const QDate end = last.first().at(0).toDateTime().date();
    const QDate from(end.year(), end.month(), 1);
    const QDate to = from.addMonths(1).addDays(-1);
    int stays = 0;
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
    }
    state.counters["stays"] = stays;
    state.counters["stays_per_s"] = seconds > 0 ? stays / seconds : 0;
    state.counters["rss_before_mb"] = before;
    state.counters["rss_after_mb"] = after;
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
    Dataset& list = app.dm_1.brw_IpdList;
    list.reopenWhere(QStringLiteral("WHERE D.ID = ?"), {found.first().at(0).toInt()});
    setup.stay = stayOfListRow(list);

    benchmark::RegisterBenchmark("Pdf/BlankPage", blankPage, &setup)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Pdf/OneWordTwoFonts", oneWordPage, &setup)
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
