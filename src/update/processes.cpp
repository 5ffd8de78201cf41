#include "update/processes.h"

#include "base/childprocess.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <shellapi.h>
#include <tlhelp32.h>
#else
#include <QFile>
#include <QList>

#include <csignal>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <vector>

extern char** environ;
#endif

namespace kelvor {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity nameCase = Qt::CaseInsensitive;
#else
// Linux tells "Kelvor" and "kelvor" apart: another program may be called so.
constexpr Qt::CaseSensitivity nameCase = Qt::CaseSensitive;
#endif

// The executable as a process names it, compared by its file name and as a
// whole.
bool namesExecutable(const QString& executable, const QString& name) {
    if (executable.isEmpty())
        return false;
    return executable.compare(name, nameCase) == 0 ||
           QFileInfo(executable).fileName().compare(name, nameCase) == 0;
}

} // namespace

#ifdef Q_OS_WIN

QString updaterFileName() {
    return QStringLiteral("Updater.exe");
}

QString programFileName() {
    return QStringLiteral("Kelvor.exe");
}

bool startUpdater(const QString& program, const QStringList& arguments) {
    // ShellExecute, not CreateProcess: an updater that must run as an
    // administrator gets Windows' prompt instead of failing.
    const QString native = QDir::toNativeSeparators(program);
    const QString parameters = arguments.join(QLatin1Char(' '));
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        nullptr, L"open", reinterpret_cast<const wchar_t*>(native.utf16()),
        reinterpret_cast<const wchar_t*>(parameters.utf16()), nullptr, SW_SHOWNORMAL));
    return result > 32;
}

bool KillTask(const QString& executableName) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    const DWORD self = GetCurrentProcessId();
    bool result = false;
    bool endSelf = false;
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        const QString executable = QString::fromWCharArray(entry.szExeFile);
        if (!namesExecutable(executable, executableName))
            continue;
        if (entry.th32ProcessID == self) {
            endSelf = true;
            continue;
        }
        HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
        result = process && TerminateProcess(process, 0);
        if (process)
            CloseHandle(process);
    }
    CloseHandle(snapshot);
    if (endSelf)
        TerminateProcess(GetCurrentProcess(), 0);
    return result;
}

#else

QString updaterFileName() {
    return QStringLiteral("Updater");
}

QString programFileName() {
    return QStringLiteral("Kelvor");
}

bool startUpdater(const QString& program, const QStringList& arguments) {
    const QByteArray path = QFile::encodeName(program);
    QList<QByteArray> texts{path};
    for (const QString& argument : arguments)
        texts << argument.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    // The program blocks SIGTERM and SIGINT in every thread, and a child
    // inherits that mask: the updater gets them unblocked. Its own session
    // keeps it out of whatever ends this program's process group.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
    // It outlives this program: it must not keep its attachments open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    pid_t child = 0;
    const int failed =
        startWithStandardChannelsOnly(actions)
            ? posix_spawn(&child, path.constData(), &actions, &attributes, argv.data(), environ)
            : -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return failed == 0;
}

namespace {

// The first argument a process was started with: the path it was started
// by (empty for a process that has ended but not been reaped).
QString startedAs(const QString& processDir) {
    QFile file(processDir + QStringLiteral("/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray arguments = file.readAll();
    return QFile::decodeName(arguments.left(arguments.indexOf('\0')));
}

// The executable file itself; one replaced on disk since it started reads
// "... (deleted)".
QString executableFile(const QString& processDir) {
    QString target = QFile::symLinkTarget(processDir + QStringLiteral("/exe"));
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

} // namespace

bool KillTask(const QString& executableName) {
    const pid_t self = getpid();
    bool result = false;
    bool endSelf = false;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number || pid <= 0)
            continue;
        const QString dir = proc.filePath(entry);
        if (!namesExecutable(startedAs(dir), executableName) &&
            !namesExecutable(executableFile(dir), executableName))
            continue;
        if (pid == self) {
            endSelf = true;
            continue;
        }
        result = ::kill(pid, SIGKILL) == 0;
    }
    if (endSelf)
        ::kill(self, SIGKILL);
    return result;
}

#endif

} // namespace kelvor
