// What a physician waits for in the real window: the program itself
// (src/Kelvor) on a database, under Xvfb with openbox at 1366 x 768, driven
// by key presses and clicks sent with XTest. Each wait runs from the key
// press (or the click, or the program's start) until the screen has stopped
// changing:
//   the screen stopped changing = no change on the screen (XDamage on the
//   root window) for 100 ms while the program was idle (its threads together
//   ran less than 2 ms of those 100 ms, /proc/<pid>/task/*/schedstat) and,
//   behind the delaying proxy, no new round trip crossed it; and the window
//   the action leads to is on the screen (by its title). The wait ends at the
//   last change, so the 100 ms of quiet are not counted. A change narrower
//   than 7 pixels (a text cursor blinking) is no change.
// Actions, each run a new program on its own copy of the database:
//   start-up to the login window painted;
//   "&Login" (Alt+L) to the list painted;
//   Enter on a listed draft to the editor painted, the first time, and again
//     after "&Close" (later);
//   a page change (Ctrl+PgDown);
//   a companion document's button ("Discharge Summary", clicked);
//   "&Save" to its message;
//   "POST CLINICAL SUMMARY" (clicked) to its question, and Yes to the end;
//   "Print" on the CF4 to the preview painted;
//   a search of a month's discharges (Enter in the search field).
// Beside them, in the same run: the bare statement of the month's list
// (bench::FbclientReader, every value read) and, unless --no-offscreen, the
// offscreen figures of bench/window_bench (its binary beside this one).
//
// Usage: realwindow_bench [--runs N] [--delay D[,D...]] [--program PATH]
//                         [--database PATH] [--no-offscreen]
// Without --delay the program opens the database with the embedded engine.
// --delay 0,10,25 loads the large database into the Firebird server on this
// machine (scripts/server.sh; root, "scripts/server.sh install") and puts
// bench's delaying proxy between program and server, D ms each way, and
// counts the round trips of each action. Hold /tmp/kelvor-server.lock around
// such a run: the server is shared.
#include "app/inpatientsearch.h"
#include "app/programdata.h"
#include "benchdb.h"
#include "benchserver.h"
#include "data/dataset.h"
#include "delayproxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <vector>

// Last: Xlib defines macros (None, Status, Bool) that Qt's headers must not see.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

using namespace kelvor;

namespace {

constexpr qint64 quietMs = 100;
constexpr qint64 idleCpuNs = 2'000'000;
constexpr int cursorWidth = 7;

[[noreturn]] void fail(const QString& why) {
    throw std::runtime_error(why.toStdString());
}

// A window read while it goes (a message box closing) is no error: its
// title is then empty.
int ignoreXErrors(::Display*, XErrorEvent*) {
    return 0;
}

// The CPU time all threads of a process have run, in ns.
qint64 cpuNs(qint64 pid) {
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

// An X server of its own with openbox, at 1366 x 768.
class VirtualScreen {
public:
    VirtualScreen() {
        for (int n = 90; n < 140 && m_name.isEmpty(); ++n)
            if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
                !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                m_name = QStringLiteral(":%1").arg(n);
        m_xvfb.start(QStringLiteral("Xvfb"), {m_name, QStringLiteral("-screen"),
                                              QStringLiteral("0"), QStringLiteral("1366x768x24"),
                                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QElapsedTimer clock;
        clock.start();
        XSetErrorHandler(ignoreXErrors);
        while (!(m_display = XOpenDisplay(m_name.toLatin1().constData()))) {
            if (clock.elapsed() > 10000)
                fail(QStringLiteral("Xvfb did not start"));
            QThread::msleep(50);
        }
        int error = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error) ||
            !XTestQueryExtension(m_display, &error, &error, &major, &minor))
            fail(QStringLiteral("the X server has no DAMAGE or XTEST"));
        m_root = DefaultRootWindow(m_display);
        m_damage = XDamageCreate(m_display, m_root, XDamageReportRawRectangles);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_name);
        m_openbox.setProcessEnvironment(environment);
        m_openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        while (!windowManaged()) {
            if (clock.elapsed() > 10000)
                fail(QStringLiteral("openbox did not start"));
            QThread::msleep(50);
        }
    }
    ~VirtualScreen() {
        XCloseDisplay(m_display);
        for (QProcess* p : {&m_openbox, &m_xvfb}) {
            p->terminate();
            p->waitForFinished(5000);
        }
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    QString name() const { return m_name; }

    // Reads what the server sent; the time of the last change seen.
    void drain(const QElapsedTimer& clock) {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != m_damageEvent + XDamageNotify)
                continue;
            const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
            if (damage->area.width >= cursorWidth)
                m_lastChange = clock.nsecsElapsed();
            // The server keeps what was damaged until told: nothing needs it.
            XDamageSubtract(m_display, m_damage, None, None);
        }
    }
    // Waits up to `ms` for the server to send something.
    void wait(int ms) {
        XFlush(m_display);
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        if (!XPending(m_display))
            poll(&fd, 1, ms);
    }
    qint64 lastChange() const { return m_lastChange; }
    void forgetChanges() { m_lastChange = -1; }

    // The titles of the windows openbox manages.
    QStringList titles() {
        QStringList result;
        for (Window w : clients()) {
            const QString title = property(w, "_NET_WM_NAME");
            if (!title.isEmpty())
                result << title;
        }
        return result;
    }
    bool hasWindow(const QString& part) {
        const QStringList all = titles();
        return std::any_of(all.begin(), all.end(),
                           [&](const QString& t) { return t.contains(part); });
    }
    QString activeTitle() {
        const std::vector<Window> active = windows(m_root, "_NET_ACTIVE_WINDOW");
        return active.empty() || !active[0] ? QString() : property(active[0], "_NET_WM_NAME");
    }

    void key(KeySym symbol, std::initializer_list<KeySym> modifiers = {}) {
        for (KeySym m : modifiers)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, m), True, CurrentTime);
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, symbol), True, CurrentTime);
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, symbol), False, CurrentTime);
        for (KeySym m : modifiers)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, m), False, CurrentTime);
        XFlush(m_display);
    }
    // Letters, digits and '/' only, a key every 15 ms as a quick typist
    // (a date field's mask loses keys that come all at once).
    void type(const QString& text) {
        for (QChar c : text) {
            const KeySym symbol = c == QLatin1Char('/') ? XK_slash : KeySym(c.toLower().unicode());
            if (c.isUpper())
                key(symbol, {XK_Shift_L});
            else
                key(symbol);
            QThread::msleep(15);
        }
    }
    void click(int x, int y) {
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
    }

private:
    bool windowManaged() {
        Atom type;
        int format;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
        XGetWindowProperty(m_display, m_root, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data);
        if (data)
            XFree(data);
        return count > 0;
    }
    std::vector<Window> windows(Window w, const char* name) {
        Atom type;
        int format;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        std::vector<Window> result;
        if (XGetWindowProperty(m_display, w, XInternAtom(m_display, name, False), 0, 1024, False,
                               XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
            data) {
            const auto* ids = reinterpret_cast<const unsigned long*>(data);
            result.assign(ids, ids + count);
            XFree(data);
        }
        return result;
    }
    std::vector<Window> clients() { return windows(m_root, "_NET_CLIENT_LIST"); }
    QString property(Window w, const char* name) {
        Atom type;
        int format;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        QString result;
        if (XGetWindowProperty(m_display, w, XInternAtom(m_display, name, False), 0, 1024, False,
                               XInternAtom(m_display, "UTF8_STRING", False), &type, &format, &count,
                               &after, &data) == Success &&
            data) {
            result = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
            XFree(data);
        }
        return result;
    }

    QString m_name;
    QProcess m_xvfb;
    QProcess m_openbox;
    ::Display* m_display = nullptr;
    Window m_root = 0;
    int m_damageEvent = 0;
    Damage m_damage = 0;
    qint64 m_lastChange = -1;
};

// The program on a database, in a working folder of its own.
class Program {
public:
    Program(VirtualScreen& display, const QString& program, const QString& database,
            const QString& databasePassword)
        : m_display(display) {
        QFile config(m_dir.filePath(QStringLiteral("config.txt")));
        if (!config.open(QIODevice::WriteOnly))
            fail(QStringLiteral("cannot write config.txt"));
        config.write("path_server:" + database.toUtf8() + "\n");
        config.close();
        if (!databasePassword.isEmpty()) {
            QFile ini(m_dir.filePath(QStringLiteral("kelvor.ini")));
            if (!ini.open(QIODevice::WriteOnly))
                fail(QStringLiteral("cannot write kelvor.ini"));
            ini.write("[database]\nuser=SYSDBA\npassword=" + databasePassword.toUtf8() + "\n");
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display.name());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Typing journals and settings stay in this run's folder.
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           m_dir.filePath(QStringLiteral("config")));
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(m_dir.path());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setProgram(program);
    }
    ~Program() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }
    void start() {
        m_started = true;
        m_process.start();
        if (!m_process.waitForStarted(10000))
            fail(QStringLiteral("the program did not start"));
    }
    qint64 pid() const { return m_process.processId(); }
    // Not started yet counts as running.
    bool running() const { return m_process.state() == QProcess::Running || !m_started; }

private:
    VirtualScreen& m_display;
    QTemporaryDir m_dir;
    QProcess m_process;
    bool m_started = false;
};

// Times the actions of one program.
class Stopwatch {
public:
    Stopwatch(VirtualScreen& display, const Program& program, const test::DelayProxy* proxy)
        : m_display(display)
        , m_program(program)
        , m_proxy(proxy) {
        m_clock.start();
    }

    // Marks the action's start: right before its key press.
    void arm() {
        settle(0); // what came before has ended
        m_display.forgetChanges();
        m_trips = trips();
        m_start = m_clock.nsecsElapsed();
    }
    qint64 trips() const { return m_proxy ? m_proxy->roundTrips() : 0; }

    struct Wait {
        double ms = 0;
        qint64 trips = 0;
    };
    // Waits until `arrived` holds and the screen has stopped changing; the
    // time from arm() to the last change.
    Wait until(const std::function<bool()>& arrived, const QString& what) {
        const qint64 end = settle(60000, arrived);
        if (end < 0)
            fail(QStringLiteral("%1: not there after 60 s (windows: %2)")
                     .arg(what, m_display.titles().join(QStringLiteral(" | "))));
        Wait wait;
        wait.ms = double(std::max<qint64>(end - m_start, 0)) / 1e6;
        wait.trips = trips() - m_trips;
        return wait;
    }

private:
    struct Sample {
        qint64 at;
        qint64 cpu;
        qint64 trips;
    };
    // Runs until quiet and `arrived` holds; the time of the last change or
    // of the arrival, whichever came later; -1 after `limitMs`.
    qint64 settle(int limitMs, const std::function<bool()>& arrived = {}) {
        std::deque<Sample> samples;
        const qint64 begin = m_clock.nsecsElapsed();
        bool there = !arrived;
        qint64 arrivedAt = begin;
        for (;;) {
            m_display.wait(2);
            m_display.drain(m_clock);
            const qint64 now = m_clock.nsecsElapsed();
            if (!m_program.running())
                fail(QStringLiteral("the program ended"));
            samples.push_back({now, cpuNs(m_program.pid()), trips()});
            while (samples.size() > 2 && samples[1].at <= now - quietMs * 1'000'000)
                samples.pop_front();
            if (!there && arrived()) {
                there = true;
                arrivedAt = now;
            }
            const Sample& first = samples.front();
            const qint64 last = std::max(m_display.lastChange(), begin);
            const bool quiet =
                now - last >= quietMs * 1'000'000 && first.at <= now - quietMs * 1'000'000 &&
                samples.back().cpu - first.cpu < idleCpuNs && samples.back().trips == first.trips;
            if (there && quiet)
                return std::max(m_display.lastChange(), arrivedAt);
            if (limitMs > 0 && now - begin > qint64(limitMs) * 1'000'000)
                return -1;
            if (limitMs == 0 && now - begin > 60'000'000'000)
                return -1;
        }
    }

    VirtualScreen& m_display;
    const Program& m_program;
    const test::DelayProxy* m_proxy;
    QElapsedTimer m_clock;
    qint64 m_start = 0;
    qint64 m_trips = 0;
};

// Where what has no key is, the windows maximized at 1366 x 768 under
// openbox (measured on their screenshots).
struct Places {
    QPoint firstRow{300, 200};
    QPoint discharged{229, 66};
    QPoint dateFrom{180, 94};
    QPoint dateTo{330, 94};
    QPoint search{540, 94};
    QPoint dischargeSummary{96, 195};
    QPoint post{988, 49};
    QPoint print{1024, 736};
};

struct Action {
    const char* name;
    const char* goal;
};

enum Step {
    StartUp,
    Login,
    OpenFirst,
    PageChange,
    Document,
    CloseEditor,
    OpenLater,
    Save,
    SaveAnswered,
    Post,
    PostAnswered,
    Print,
    SearchMonth,
    stepCount
};

const Action actions[stepCount] = {
    {"start-up to the login window painted", "login window before connecting"},
    {"\"&Login\" to the list painted", "250 ms"},
    {"Enter on a listed stay to the editor painted, first time", "150 ms"},
    {"a page change (Ctrl+PgDown)", ""},
    {"\"Discharge Summary\" to its page", ""},
    {"\"&Close\" to the list", ""},
    {"Enter on the stay again to the editor painted (later)", "150 ms"},
    {"\"&Save\" to its first message", ""},
    {"that message answered to the next (\"Updated successfully\")", ""},
    {"\"POST CLINICAL SUMMARY\" to its question", ""},
    {"the question answered Yes, to the end", ""},
    {"\"Print CF4\" to the preview painted", "first page 50 ms"},
    {"Enter in the search field to a month of discharges painted", "1.5 x floor"},
};

struct Options {
    int runs = 3;
    std::vector<int> delays;
    QString program;
    QString database;
    bool offscreen = true;
    QString login = QStringLiteral("drreyes");
    QString password = QStringLiteral("reyes123");
};

// The dates typed into the panel for a month of discharges up to today.
std::pair<QString, QString> monthDates() {
    const QDate today = QDate::currentDate();
    const auto text = [](const QDate& d) {
        return d.toString(QStringLiteral("MMddyyyy"));
    };
    return {text(today.addMonths(-1).addDays(1)), text(today)};
}

// One run: a new program, every action once, on the `row`th row of the
// default list. Waits in ms and round trips, per step.
std::vector<Stopwatch::Wait> runOnce(VirtualScreen& display, const Options& options,
                                     const QString& database, const QString& databasePassword,
                                     const test::DelayProxy* proxy, int row) {
    const Places places;
    Program program(display, options.program, database, databasePassword);
    Stopwatch watch(display, program, proxy);
    std::vector<Stopwatch::Wait> waits(stepCount);
    const QString loginTitle = QStringLiteral("Tessaly CF4 Template V1.02");
    const QString mainTitle = QStringLiteral("Template V1.02 Build");
    const QString editorTitle = QStringLiteral("Patient's Clinical Summary");
    const QString previewTitle = QStringLiteral("Print Preview");
    const auto activeIs = [&](const QString& part) {
        return [&display, part] {
            return display.activeTitle().contains(part);
        };
    };
    const auto activeIsNot = [&](const QString& part) {
        return [&display, part] {
            const QString active = display.activeTitle();
            return !active.isEmpty() && !active.contains(part);
        };
    };
    // Enter on every message until `title` is the active window again.
    const auto answerAll = [&](const QString& title) {
        for (int i = 0; i < 5 && !display.activeTitle().contains(title); ++i) {
            display.key(XK_Return);
            watch.until({}, QStringLiteral("a message answered"));
        }
    };

    watch.arm();
    program.start();
    waits[StartUp] =
        watch.until([&] { return display.hasWindow(loginTitle) && !display.hasWindow(mainTitle); },
                    QStringLiteral("the login window"));

    display.type(options.login);
    display.key(XK_Tab);
    display.type(options.password);
    watch.arm();
    display.key(XK_l, {XK_Alt_L});
    waits[Login] = watch.until(activeIs(mainTitle), QStringLiteral("the list"));

    // The row chosen with the mouse and the keyboard, not timed.
    display.click(places.firstRow.x(), places.firstRow.y());
    for (int i = 0; i < row; ++i)
        display.key(XK_Down);
    watch.arm();
    display.key(XK_Return);
    waits[OpenFirst] = watch.until(activeIs(editorTitle), QStringLiteral("the editor"));

    watch.arm();
    display.key(XK_Next, {XK_Control_L});
    waits[PageChange] = watch.until({}, QStringLiteral("the next page"));

    watch.arm();
    display.click(places.dischargeSummary.x(), places.dischargeSummary.y());
    waits[Document] = watch.until({}, QStringLiteral("the Discharge Summary"));

    watch.arm();
    display.key(XK_c, {XK_Alt_L});
    waits[CloseEditor] = watch.until(activeIs(mainTitle), QStringLiteral("the list again"));
    answerAll(mainTitle);

    watch.arm();
    display.key(XK_Return);
    waits[OpenLater] = watch.until(activeIs(editorTitle), QStringLiteral("the editor again"));

    watch.arm();
    display.key(XK_s, {XK_Alt_L});
    waits[Save] = watch.until(activeIsNot(editorTitle), QStringLiteral("the save's message"));
    watch.arm();
    display.key(XK_Return);
    waits[SaveAnswered] = watch.until({}, QStringLiteral("the save's next message"));
    answerAll(editorTitle);

    watch.arm();
    display.click(places.post.x(), places.post.y());
    waits[Post] = watch.until(activeIsNot(editorTitle), QStringLiteral("the posting's question"));
    watch.arm();
    display.key(XK_Return);
    waits[PostAnswered] = watch.until({}, QStringLiteral("the posting"));
    answerAll(editorTitle);

    watch.arm();
    display.click(places.print.x(), places.print.y());
    waits[Print] = watch.until(activeIs(previewTitle), QStringLiteral("the preview"));
    display.key(XK_Escape);
    watch.until(activeIs(editorTitle), QStringLiteral("the preview closed"));
    display.key(XK_c, {XK_Alt_L});
    watch.until({}, QStringLiteral("the editor closed"));
    answerAll(mainTitle);

    // A month of discharges: "Discharged" and the dates typed in the panel,
    // then Enter in the search field.
    const auto [from, to] = monthDates();
    const auto typeDate = [&](const QPoint& field, const QString& date) {
        display.click(field.x(), field.y());
        watch.until({}, QStringLiteral("a date field"));
        display.key(XK_a, {XK_Control_L});
        display.type(date);
        display.key(XK_Tab);
        watch.until({}, QStringLiteral("a date typed"));
    };
    display.click(places.discharged.x(), places.discharged.y());
    watch.until({}, QStringLiteral("\"Discharged\""));
    typeDate(places.dateFrom, from);
    typeDate(places.dateTo, to);
    display.click(places.search.x(), places.search.y());
    watch.until({}, QStringLiteral("the search field"));
    const auto shot = [&](const char* name) {
        // KELVOR_BENCH_SHOTS names a folder for screenshots of the steps.
        const QString dir = qEnvironmentVariable("KELVOR_BENCH_SHOTS");
        if (dir.isEmpty())
            return;
        QProcess import;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display.name());
        import.setProcessEnvironment(environment);
        import.start(QStringLiteral("import"),
                     {QStringLiteral("-window"), QStringLiteral("root"),
                      dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")});
        import.waitForFinished(10000);
    };
    shot("before-search");
    watch.arm();
    display.key(XK_Return);
    waits[SearchMonth] = watch.until({}, QStringLiteral("the month's list"));
    shot("after-search");
    return waits;
}

QString option(const QStringList& arguments, const QString& name) {
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The medians of the runs, per action.
struct Figures {
    std::vector<double> ms;
    std::vector<double> lowest;
    std::vector<double> highest;
    std::vector<double> trips;
    double floorMs = 0; // the month's bare statement, median of the runs
};

// The month's list statement read bare (bench::FbclientReader) on `database`
// while no program has it open: the best of three reads, in ms.
double monthFloor(const QString& database) {
    std::unique_ptr<ProgramData> module = bench::openModule(database);
    Dataset statement(module->db_1, QStringLiteral("floor"), Dataset::Kind::ReadOnly,
                      module->listData.brw_IpdList.sql());
    InpatientFilter filter;
    filter.discharged = true;
    filter.from = QDate::currentDate().addMonths(-1).addDays(1);
    filter.to = QDate::currentDate();
    const InpatientWhere where = inpatientWhere(filter);
    statement.setLine(3, where.text, where.values);
    const QString sql = statement.statement();
    const QVariantList values = statement.boundValues();
    module.reset();
    bench::FbclientReader reader(database, "WIN1252");
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer clock;
        clock.start();
        reader.readAll(sql, values);
        best = std::min(best, double(clock.nsecsElapsed()) / 1e6);
    }
    return best;
}

Figures measure(VirtualScreen& display, const Options& options, const QString& source,
                const QString& databasePassword, const test::DelayProxy* proxy,
                const std::function<QString(const QString&)>& place) {
    std::vector<std::vector<double>> ms(stepCount), trips(stepCount);
    std::vector<double> floors;
    for (int run = 0; run < options.runs; ++run) {
        // Each run on a copy of its own: the actions write (a save, a posting).
        QTemporaryDir copyDir(bench::cacheDir() + QStringLiteral("/realwindow-XXXXXX"));
        const QString copy = copyDir.filePath(QStringLiteral("hospital.fdb"));
        if (!QFile::copy(source, copy))
            fail(QStringLiteral("cannot copy the database"));
        const auto waits = runOnce(display, options, place(copy), databasePassword, proxy, 0);
        for (int a = 0; a < stepCount; ++a) {
            ms[a].push_back(waits[a].ms);
            trips[a].push_back(double(waits[a].trips));
        }
        if (!proxy)
            floors.push_back(monthFloor(copy));
        std::fprintf(stderr, "run %d of %d done\n", run + 1, options.runs);
    }
    Figures f;
    for (int a = 0; a < stepCount; ++a) {
        f.ms.push_back(median(ms[a]));
        f.lowest.push_back(ms[a].empty() ? 0 : *std::min_element(ms[a].begin(), ms[a].end()));
        f.highest.push_back(ms[a].empty() ? 0 : *std::max_element(ms[a].begin(), ms[a].end()));
        f.trips.push_back(median(trips[a]));
    }
    f.floorMs = median(floors);
    return f;
}

double loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
}

// bench/window_bench's offscreen figures of the same actions, in ms by name.
std::map<QString, double> offscreenFigures() {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/window_bench"),
                  {QStringLiteral("--benchmark_filter=^(Login/physician|Search/DischargedMonth)"),
                   QStringLiteral("--benchmark_repetitions=3"),
                   QStringLiteral("--benchmark_report_aggregates_only=true"),
                   QStringLiteral("--benchmark_format=json")});
    std::map<QString, double> result;
    if (!process.waitForFinished(900000))
        return result;
    const QJsonArray runs = QJsonDocument::fromJson(process.readAllStandardOutput())
                                .object()
                                .value(QStringLiteral("benchmarks"))
                                .toArray();
    for (const QJsonValue& run : runs) {
        const QJsonObject o = run.toObject();
        if (o.value(QStringLiteral("aggregate_name")).toString() != QLatin1String("median"))
            continue;
        result[o.value(QStringLiteral("run_name")).toString()] =
            o.value(QStringLiteral("real_time")).toDouble();
        if (o.contains(QStringLiteral("floor_ms")))
            result[o.value(QStringLiteral("run_name")).toString() + QStringLiteral("/floor")] =
                o.value(QStringLiteral("floor_ms")).toDouble();
    }
    return result;
}

void print(const Figures& f, const char* title, bool trips) {
    std::printf("\n%s\n\n| Action | median | lowest-highest |%s goal |\n|---|---|---|%s---|\n",
                title, trips ? " round trips |" : "", trips ? "---|" : "");
    for (int a = 0; a < stepCount; ++a) {
        std::printf("| %s | %.0f ms | %.0f-%.0f ms |", actions[a].name, f.ms[a], f.lowest[a],
                    f.highest[a]);
        if (trips)
            std::printf(" %.0f |", f.trips[a]);
        std::printf(" %s |\n", actions[a].goal);
    }
    if (f.floorMs > 0)
        std::printf("\nthe month's bare statement (bench::FbclientReader, best of 3 after each "
                    "run): %.1f ms; the search painted: %.2f x\n",
                    f.floorMs, f.ms[SearchMonth] / f.floorMs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    Options options;
    if (const QString runs = option(arguments, QStringLiteral("--runs")); !runs.isEmpty())
        options.runs = runs.toInt();
    if (const QString delays = option(arguments, QStringLiteral("--delay")); !delays.isEmpty())
        for (const QString& d : delays.split(QLatin1Char(',')))
            options.delays.push_back(d.toInt());
    options.program = option(arguments, QStringLiteral("--program"));
    if (options.program.isEmpty())
        options.program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/Kelvor");
    options.database = option(arguments, QStringLiteral("--database"));
    options.offscreen = !arguments.contains(QStringLiteral("--no-offscreen"));

    try {
        const QString source =
            options.database.isEmpty() ? bench::largeDatabase(true) : options.database;
        std::printf("database: %s\nload average at the start: %.2f\n", qUtf8Printable(source),
                    loadAverage());
        VirtualScreen display;
        if (options.delays.empty()) {
            const Figures f = measure(display, options, source, QString(), nullptr,
                                      [](const QString& copy) { return copy; });
            print(f, "The embedded engine, no delay:", false);
        } else {
            // The server loads the database once; each run a copy of it in
            // the server's data folder.
            bench::LargeServer server;
            if (!server.ready())
                return 1;
            for (int delay : options.delays) {
                test::DelayProxy proxy(3050, delay);
                const auto place = [&](const QString& copy) {
                    const QString target = server.dataFolder() + QStringLiteral("/run.fdb");
                    QFile::remove(target);
                    QFile::copy(copy, target);
                    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ReadGroup | QFile::WriteGroup |
                                                      QFile::ReadOther | QFile::WriteOther);
                    return QStringLiteral("127.0.0.1/%1:%2").arg(proxy.port()).arg(target);
                };
                const Figures f =
                    measure(display, options, server.path(), server.password(), &proxy, place);
                const QByteArray title =
                    QStringLiteral("The server behind the proxy, %1 ms each way:")
                        .arg(delay)
                        .toUtf8();
                print(f, title.constData(), true);
            }
        }
        if (options.offscreen && options.delays.empty()) {
            const auto figures = offscreenFigures();
            std::printf("\nbench/window_bench offscreen, same run (medians of 3):\n");
            for (const auto& [name, ms] : figures)
                std::printf("  %s: %.1f ms\n", qUtf8Printable(name), ms);
        }
        std::printf("load average at the end: %.2f\n", loadAverage());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "realwindow_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
