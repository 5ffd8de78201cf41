// What a person waits for, with the real windows (offscreen) on the large
// database, next to the floor in the same run:
//   StartUp/ToLoginWindow        a new program's windows created and shown
//                                (connections, company record) until the
//                                login window is painted;
//   Login/<user>/ToListPainted   "&Login" pressed until the inpatient list is
//                                painted: both checks of the login, the first
//                                search, the grid;
//   Search/<list>/ToListPainted  Enter in the search field until the list is
//                                painted, in a logged-in window;
//   Floor/<list>                 the bare list statement, every value read;
//   Open/<list>                  the list read by the dataset layer (its
//                                computed columns are computed when shown),
//                                no statuses, no window.
// Every iteration of StartUp and Login is a new program (new connections).
// Counters, per iteration: login_ms from "&Login" to the search (both checks
// of the login, the window closing), search_ms the search itself (the list
// statement read into the dataset, summary statuses: the data layer), window_ms from the search's
// end to the list painted (model, grid, paint); VmHWM and VmRSS in MB (/proc/self/status) when the
// list is painted; for the searches also the size of the listed data (text in UTF-8, 8 bytes a
// number or a date) and how much VmRSS and VmHWM exceed VmRSS after the login (the default list
// painted), and the program's heap (glibc's mallinfo2) likewise: the embedded engine's page cache
// and sort memory count in VmRSS but not in the heap. Peak memory is the process's: run one
// benchmark per process for clean peaks, e.g. --benchmark_filter=Login/physician.
#include "app/application.h"
#include "app/inpatientsearch.h"
#include "benchdb.h"
#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "demodata.h"
#include "ui/app/fmainwindow.h"
#include "ui/base/kelvorapplication.h"
#include "ui/base/uidialogs.h"
#include "ui/users/floginwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace kelvor;

namespace {

// VmHWM and VmRSS of this process and its heap in use, in MB.
struct Memory {
    double peak = 0;
    double resident = 0;
    double heap = 0;
};

Memory memory() {
    QFile status(QStringLiteral("/proc/self/status"));
    Memory m;
    m.heap = double(bench::heapInUse()) / (1024 * 1024);
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "VmHWM:")
            m.peak = parts[1].toDouble() / 1024;
        else if (parts[0] == "VmRSS:")
            m.resident = parts[1].toDouble() / 1024;
    }
    return m;
}

void setMemoryCounters(benchmark::State& state) {
    const Memory m = memory();
    state.counters["VmHWM_MB"] = m.peak;
    state.counters["VmRSS_MB"] = m.resident;
}

double milliseconds(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

// Notes that a widget is being painted since arm(). The paint itself is done
// when the event loop's pass that delivered it returns.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    void arm() { m_painted = false; }
    bool painted() const { return m_painted; }

    // Runs the event loop until the watched widget has been painted since
    // arm(); false after 60 s.
    bool wait() {
        QElapsedTimer clock;
        clock.start();
        while (!m_painted && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return m_painted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_painted = false;
};

// One program as the person starts it: a working folder whose config.txt
// names the database, the application objects and the main window.
struct Program {
    explicit Program(const QString& database) {
        QFile config(dir.filePath(QStringLiteral("config.txt")));
        if (!config.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write config.txt");
        config.write("path_server:" + database.toUtf8() + "\n");
    }

    QTemporaryDir dir;
    UiDialogs dialogs;
    std::unique_ptr<Application> app;
    std::unique_ptr<MainWindow> window;
};

// Times of one start of the program, in ms from the window's creation.
struct StartTimes {
    double loginWindow = 0; // the login window painted
    double loginPressed = 0;
    double searchStarted = 0;
    double searchEnded = 0;
    double listPainted = 0;
};

// Starts `program`: creates and shows the main window, types the credentials
// into the login window once it is painted, presses "&Login" and waits until
// the list is painted. Throws when a message box appears or nothing is
// painted.
StartTimes start(Program& program, const fixture::DemoUser& user) {
    QElapsedTimer clock;
    clock.start();
    StartTimes times;
    program.app = std::make_unique<Application>(program.dialogs, systemClock(), program.dir.path());
    program.window = std::make_unique<MainWindow>(*program.app, program.dialogs);
    MainWindow& window = *program.window;
    LoginWindow* login = window.loginWindow();
    PaintWatch loginPainted(login);
    // The list counts as painted at the grid's first paint after the first
    // search (the login window closing repaints the empty grid before it).
    PaintWatch listPainted(window.grid()->viewport());
    QObject::connect(&program.app->f_Main, &Tf_Main::searching, &listPainted, [&](bool running) {
        if (running) {
            times.searchStarted = milliseconds(clock);
        } else {
            times.searchEnded = milliseconds(clock);
            listPainted.arm();
        }
    });
    QString message;

    // Plays the person: answers the login window once it is on screen; a
    // message box means the run went wrong.
    QTimer person;
    bool pressed = false;
    QObject::connect(&person, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            message = box->text();
            box->reject();
        } else if (modal == login && loginPainted.painted() && !pressed) {
            pressed = true;
            times.loginWindow = milliseconds(clock);
            auto* name = login->findChild<QLineEdit*>(QStringLiteral("userName"));
            auto* password = login->findChild<QLineEdit*>(QStringLiteral("password"));
            name->setText(QString::fromUtf8(user.login));
            emit name->textEdited(name->text());
            password->setText(QString::fromUtf8(user.password));
            emit password->textEdited(password->text());
            times.loginPressed = milliseconds(clock);
            login->findChild<QPushButton*>(QStringLiteral("login"))->click();
        }
    });
    person.start(0);
    window.showMaximized();

    QElapsedTimer limit;
    limit.start();
    Tf_Main& logic = program.app->f_Main;
    while (!(logic.updateTimer.isActive() && listPainted.painted()) && message.isEmpty() &&
           !program.dialogs.terminated() && limit.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    times.listPainted = milliseconds(clock);
    if (!message.isEmpty())
        throw std::runtime_error(message.toStdString());
    if (!logic.updateTimer.isActive() || !listPainted.painted())
        throw std::runtime_error("the list was not painted");
    return times;
}

const fixture::DemoUser& demoUser(const char* login) {
    for (const fixture::DemoUser& u : fixture::demoUsers)
        if (QByteArray(u.login) == login)
            return u;
    throw std::logic_error("no such demo user");
}

void startUp(benchmark::State& state, QString database) {
    const fixture::DemoUser& user = demoUser("drreyes");
    for (auto _ : state) {
        Program program(database);
        state.SetIterationTime(start(program, user).loginWindow / 1000);
    }
}

void loginToList(benchmark::State& state, QString database, const char* login) {
    const fixture::DemoUser& user = demoUser(login);
    int rows = 0;
    double loginMs = 0, searchMs = 0, windowMs = 0;
    for (auto _ : state) {
        Program program(database);
        const StartTimes times = start(program, user);
        state.SetIterationTime((times.listPainted - times.loginPressed) / 1000);
        loginMs += times.searchStarted - times.loginPressed;
        searchMs += times.searchEnded - times.searchStarted;
        windowMs += times.listPainted - times.searchEnded;
        rows = program.window->model()->rowCount();
        setMemoryCounters(state);
    }
    const double n = double(state.iterations());
    state.counters["login_ms"] = loginMs / n;
    state.counters["search_ms"] = searchMs / n;
    state.counters["window_ms"] = windowMs / n;
    state.counters["rows"] = rows;
}

// The filters of the lists searched: the window's default after the login,
// every stay discharged in the last month and in the last year.
enum class List { Default, DischargedMonth, DischargedYear };

void setFilter(Tf_Main& logic, List list) {
    const QDate today = QDate::currentDate();
    if (list == List::Default) {
        const Tf_Main::DateRange range = Tf_Main::defaultDates(QDateTime::currentDateTime());
        logic.setListStatus(0);
        logic.setDateFrom(range.from);
        logic.setDateTo(range.to);
    } else {
        logic.setListStatus(1);
        logic.setDateFrom(list == List::DischargedMonth ? today.addMonths(-1).addDays(1)
                                                        : today.addYears(-1).addDays(1));
        logic.setDateTo(today);
    }
    logic.setFilterColumn(0);
    logic.setSearchText(QString());
}

// The window's filter set for `list`, as the search's WHERE.
InpatientWhere listWhere(Tf_Main& logic, List list) {
    setFilter(logic, list);
    InpatientFilter filter;
    filter.discharged = logic.listStatus() == 1;
    filter.from = logic.dateFrom();
    filter.to = logic.dateTo();
    return inpatientWhere(filter);
}

// The listed data's size: text in UTF-8 bytes, 8 bytes for anything else.
double dataMegabytes(const Dataset& data) {
    qint64 bytes = 0;
    for (int row = 0; row < data.recordCount(); ++row)
        for (int column = 0; column < data.fields().size(); ++column) {
            const QVariant value = data.valueAt(row, column);
            if (value.isNull())
                continue;
            bytes += value.typeId() == QMetaType::QString ? value.toString().toUtf8().size() : 8;
        }
    return double(bytes) / (1024 * 1024);
}

// A physician logged in on a painted main window, shared by the search
// benchmarks; started by the first of them.
struct Shared {
    QString database;
    std::unique_ptr<Program> program;
    Memory afterLogin;                   // the default list painted
    std::unique_ptr<ProgramData> module; // a data module without a window

    Program& loggedIn() {
        if (!program) {
            program = std::make_unique<Program>(database);
            start(*program, demoUser("drreyes"));
            afterLogin = memory();
        }
        return *program;
    }
};

// The floor: the list's bare statement through libfbclient, every value read.
struct Floor {
    Dataset statement;
    bench::FbclientReader reader;

    Floor(Program& program, const QString& database, List list)
        : statement(program.app->dm_1.db_1, QStringLiteral("floor"), Dataset::Kind::ReadOnly,
                    program.app->dm_1.listData.brw_IpdList.sql())
        , reader(database, "WIN1252") {
        const InpatientWhere where = listWhere(program.app->f_Main, list);
        statement.setLine(3, where.text, where.values);
    }
    // Milliseconds.
    double read() {
        QElapsedTimer clock;
        clock.start();
        rows = reader.readAll(statement.statement(), statement.boundValues());
        return double(clock.nsecsElapsed()) / 1e6;
    }
    int rows = 0;
};

void bareList(benchmark::State& state, Shared* shared, List list) {
    Floor floor(shared->loggedIn(), shared->database, list);
    for (auto _ : state)
        floor.read();
    state.counters["rows"] = floor.rows;
}

// Enter in the main window's search field, as typed, until the list is
// painted.
class ListSearch {
public:
    ListSearch(Program& program, List list)
        : m_logic(program.app->f_Main)
        , m_painted(program.window->grid()->viewport()) {
        setFilter(m_logic, list);
        QCoreApplication::processEvents();
        // The main window's own search field, not the one of its Users dialog.
        for (QLineEdit* candidate :
             program.window->findChildren<QLineEdit*>(QStringLiteral("searchText"))) {
            if (candidate->window() == program.window.get())
                m_field = candidate;
        }
        // The busy cursor lets the loop run once as the search starts: the
        // list counts as painted at the grid's first paint after the search.
        QObject::connect(&m_logic, &Tf_Main::searching, &m_painted, [this](bool running) {
            (running ? m_searchStarted : m_searchEnded) = m_clock.nsecsElapsed();
            if (!running)
                m_painted.arm();
        });
    }

    // The wait in ms; false when nothing was painted.
    bool run(double& waited) {
        m_clock.start();
        m_painted.arm();
        m_searchEnded = 0;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(m_field, &enter);
        const bool painted = m_painted.wait();
        const qint64 end = m_clock.nsecsElapsed();
        waited = double(end) / 1e6;
        searchMs += double(m_searchEnded - m_searchStarted) / 1e6;
        windowMs += double(end - m_searchEnded) / 1e6;
        return painted;
    }

    double searchMs = 0, windowMs = 0;

private:
    Tf_Main& m_logic;
    QLineEdit* m_field = nullptr;
    PaintWatch m_painted;
    QElapsedTimer m_clock;
    qint64 m_searchStarted = 0, m_searchEnded = 0;
};

// The floor is read before each search, so that the ratio compares the two
// at the same moment of a machine whose speed drifts.
void searchToList(benchmark::State& state, Shared* shared, List list) {
    Program& program = shared->loggedIn();
    Floor floor(program, shared->database, list);
    ListSearch search(program, list);
    double floorMs = 0, waitedMs = 0;
    for (auto _ : state) {
        floorMs += floor.read();
        double waited = 0;
        if (!search.run(waited))
            state.SkipWithError("the list was not painted");
        state.SetIterationTime(waited / 1000);
        waitedMs += waited;
    }
    const double n = double(state.iterations());
    state.counters["search_ms"] = search.searchMs / n;
    state.counters["window_ms"] = search.windowMs / n;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["times_floor"] = waitedMs / floorMs;
    const Dataset& data = program.app->dm_1.listData.brw_IpdList;
    state.counters["rows"] = data.recordCount();
    setMemoryCounters(state);
    const Memory after = memory();
    state.counters["data_MB"] = dataMegabytes(data);
    state.counters["addedRSS_MB"] = after.resident - shared->afterLogin.resident;
    state.counters["addedPeak_MB"] = after.peak - shared->afterLogin.resident;
    state.counters["addedHeap_MB"] = after.heap - shared->afterLogin.heap;
}

// The first search of a session, after the login's default list: each time
// in a program started and logged in anew (not timed), its floor read just
// before it by a connection of its own.
void firstSearch(benchmark::State& state, QString database, List list) {
    double floorMs = 0, waitedMs = 0, searchMs = 0, windowMs = 0;
    int rows = 0;
    for (auto _ : state) {
        Program program(database);
        start(program, demoUser("drreyes"));
        Floor floor(program, database, list);
        floorMs += floor.read();
        ListSearch search(program, list);
        double waited = 0;
        if (!search.run(waited))
            state.SkipWithError("the list was not painted");
        state.SetIterationTime(waited / 1000);
        waitedMs += waited;
        searchMs += search.searchMs;
        windowMs += search.windowMs;
        rows = program.app->dm_1.listData.brw_IpdList.recordCount();
    }
    const double n = double(state.iterations());
    state.counters["search_ms"] = searchMs / n;
    state.counters["window_ms"] = windowMs / n;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["times_floor"] = waitedMs / floorMs;
    state.counters["rows"] = rows;
}

// The list read by the dataset layer, without the summary statuses and
// without a window (a module of its own).
void datasetOpen(benchmark::State& state, Shared* shared, List list) {
    if (!shared->module)
        shared->module = bench::openModule(shared->database);
    Program& program = shared->loggedIn();
    const InpatientWhere where = listWhere(program.app->f_Main, list);
    Dataset& data = shared->module->listData.brw_IpdList;
    for (auto _ : state) {
        data.close();
        data.setLine(3, where.text, where.values);
        data.open();
    }
    state.counters["rows"] = data.recordCount();
    const Memory after = memory();
    state.counters["addedRSS_MB"] = after.resident - shared->afterLogin.resident;
    state.counters["addedPeak_MB"] = after.peak - shared->afterLogin.resident;
    data.close();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KelvorApplication app(argc, argv);
    app.setStyle(QStringLiteral("Fusion"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const QString database = bench::largeDatabase(true);
    Shared shared{database, nullptr, {}, nullptr};
    auto manual = [](benchmark::internal::Benchmark* b) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
    };
    manual(benchmark::RegisterBenchmark("StartUp/ToLoginWindow", startUp, database));
    manual(benchmark::RegisterBenchmark("Login/physician/ToListPainted", loginToList, database,
                                        "drreyes"));
    manual(benchmark::RegisterBenchmark("Login/administrator/ToListPainted", loginToList, database,
                                        "admin"));
    const std::pair<const char*, List> lists[] = {{"Default", List::Default},
                                                  {"DischargedMonth", List::DischargedMonth},
                                                  {"DischargedYear", List::DischargedYear}};
    for (const auto& [name, list] : lists) {
        const std::string tag = name;
        benchmark::RegisterBenchmark(("Floor/" + tag).c_str(), bareList, &shared, list)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Open/" + tag).c_str(), datasetOpen, &shared, list)
            ->Unit(benchmark::kMillisecond);
        manual(benchmark::RegisterBenchmark(("Search/" + tag + "/ToListPainted").c_str(),
                                            searchToList, &shared, list));
    }
    for (const auto& [name, list] : lists) {
        if (list == List::Default)
            continue; // the login's own search
        benchmark::RegisterBenchmark(
            ("FirstSearch/" + std::string(name) + "/ToListPainted").c_str(), firstSearch, database,
            list)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections end before the application does.
    shared.program.reset();
    shared.module.reset();
    return 0;
}
