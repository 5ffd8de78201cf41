// The real program, started as a person or a desktop session would start it,
// and stopped by a signal; and its exit status when start-up fails.
#include "appharness.h"
#include "base/childprocess.h"
#include "base/literal.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <filesystem>

namespace kelvor::test {
namespace {

// Whether process `pid` has `path` open: the database is attached.
bool hasFileOpen(qint64 pid, const QString& path) {
    namespace fs = std::filesystem;
    const fs::path target = fs::canonical(path.toStdString());
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        std::error_code linkError;
        if (fs::read_symlink(fd.path(), linkError) == target)
            return true;
    }
    return false;
}

// Starts the program from `workingDir`, offscreen.
void startProgram(QProcess& program, const QString& workingDir) {
    program.setWorkingDirectory(workingDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(s("QT_QPA_PLATFORM"), s("offscreen"));
    program.setProcessEnvironment(env);
    kelvor::startWithStandardChannelsOnly(program);
    program.start(QStringLiteral(KELVOR_EXECUTABLE), {});
}

struct SignalCase {
    const char* name;
    int signal;
};

class ProgramStops : public ::testing::TestWithParam<SignalCase> {};

TEST_P(ProgramStops, OnSignalWhileTheLoginWindowWaits) {
    QTemporaryDir dir;
    const QString database = dir.filePath(s("hospital.fdb"));
    ASSERT_TRUE(QFile::copy(templatePath(TestDb::Template::Demo), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    writeFile(dir.path(), s("config.txt"), "path_server:" + database.toUtf8() + "\n");

    QProcess program;
    startProgram(program, dir.path());
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();

    // Once the database is attached, the login window is (about to be) up
    // and the database client library has installed its own handlers; the
    // embedded engine's threads are running.
    const QDeadlineTimer attached(60000);
    while (!hasFileOpen(program.processId(), database) && !attached.hasExpired() &&
           program.state() == QProcess::Running)
        QThread::msleep(50);
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    ASSERT_TRUE(hasFileOpen(program.processId(), database)) << "the database was never opened";
    QThread::msleep(500);

    ::kill(static_cast<pid_t>(program.processId()), GetParam().signal);
    const bool ended = program.waitForFinished(30000);
    if (!ended)
        program.kill();
    ASSERT_TRUE(ended) << "the program went on running after the signal";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramStops,
                         ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Int", SIGINT}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                             return std::string(info.param.name);
                         });

// A start-up that cannot open the database ends with a non-zero status, so
// that a script or a session manager sees the failure. The error message
// waits for the user; the stop signal stands in for closing it, and the
// failure's status stands.
struct FatalCase {
    const char* name;
    const char* config; // "%DB%" stands for a database file that does not exist
};

class ProgramExitStatus : public ::testing::TestWithParam<FatalCase> {};

TEST_P(ProgramExitStatus, DatabaseThatCannotBeOpenedEndsWithStatusOne) {
    QTemporaryDir dir;
    const QByteArray missing = dir.filePath(s("no/such/hospital.fdb")).toUtf8();
    writeFile(dir.path(), s("config.txt"), QByteArray(GetParam().config).replace("%DB%", missing));

    QProcess program;
    startProgram(program, dir.path());
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();

    // The failure is also written to the standard error while its message is up.
    QByteArray stderrText;
    const QDeadlineTimer shown(60000);
    while (!stderrText.contains("Kelvor will close.") && !shown.hasExpired() &&
           program.state() == QProcess::Running) {
        program.waitForReadyRead(200);
        stderrText += program.readAllStandardError();
    }
    ASSERT_TRUE(stderrText.contains("Kelvor will close.")) << stderrText.toStdString();
    ASSERT_EQ(program.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    const bool ended = program.waitForFinished(30000);
    if (!ended)
        program.kill();
    ASSERT_TRUE(ended);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramExitStatus,
                         ::testing::Values(FatalCase{"DatabaseFileMissing", "path_server:%DB%\n"},
                                           FatalCase{"NoDatabaseLine", "server=/x.fdb\n"}),
                         [](const ::testing::TestParamInfo<FatalCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace kelvor::test
