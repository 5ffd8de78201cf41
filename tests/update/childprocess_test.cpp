// What a process the program starts inherits of it: standard input, output
// and error, and no socket, file or database attachment besides.
#include "base/childprocess.h"
#include "base/literal.h"
#include "testdb.h"
#include "update/processes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kelvor;
using kelvor::test::TestDb;

namespace {

// The descriptors of this process above standard error, each with what it
// refers to ("socket:[4711]", a path).
QMap<int, QString> ownDescriptors() {
    QMap<int, QString> open;
    const QDir dir(s("/proc/self/fd"));
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const int fd = name.toInt();
        char target[4096];
        const ssize_t length =
            ::readlink(QFile::encodeName(dir.filePath(name)).constData(), target, sizeof target);
        if (fd > 2 && length > 0)
            open.insert(fd, QString::fromLocal8Bit(target, length));
    }
    return open;
}

// A shell that writes, to the file it is given, one line for each
// descriptor it started with: the number and what it refers to; then "end".
const QString listDescriptors =
    s("exec > \"$0\"; cd /proc/$$/fd || exit 1; for f in *; do echo \"$f $(readlink \"$f\")\"; "
      "done; echo end");

QString waitForList(const QString& path) {
    QDeadlineTimer deadline(30000);
    QString text;
    while (!deadline.hasExpired()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            text = QString::fromLocal8Bit(file.readAll());
        if (text.endsWith(s("end\n")))
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return text;
}

struct StartCase {
    const char* name;
    // The updater at the hand-over (startUpdater), or a QProcess as the tests
    // and benchmarks start their programs.
    bool updater;
};

class ChildProcess : public ::testing::TestWithParam<StartCase> {};

// A socket and a file opened as libfbclient opens its own (not
// close-on-exec) and an attachment to the database: the child holds none of
// them.
TEST_P(ChildProcess, StartsWithTheStandardChannelsOnly) {
    TestDb db;
    const auto module = db.openModule();
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback), 0);
    ASSERT_EQ(::listen(socket, 1), 0);
    const int file = ::open(QFile::encodeName(db.path()).constData(), O_RDONLY);
    ASSERT_GE(file, 0);
    const QMap<int, QString> parent = ownDescriptors();
    ASSERT_TRUE(parent.value(socket).startsWith(s("socket:")))
        << parent.value(socket).toStdString();
    ASSERT_EQ(parent.value(file).toStdString(),
              QFileInfo(db.path()).canonicalFilePath().toStdString());

    QTemporaryDir dir;
    const QString list = dir.filePath(s("descriptors"));
    const QStringList arguments{s("-c"), listDescriptors, list};
    QProcess process;
    if (GetParam().updater) {
        ASSERT_TRUE(startUpdater(s("/bin/sh"), arguments));
    } else {
        startWithStandardChannelsOnly(process);
        process.start(s("/bin/sh"), arguments);
        ASSERT_TRUE(process.waitForStarted());
    }
    const QString text = waitForList(list);
    if (!GetParam().updater)
        process.waitForFinished();
    ::close(file);
    ::close(socket);
    ASSERT_TRUE(text.endsWith(s("end\n"))) << text.toStdString();

    QStringList inherited;
    for (const QString& line : text.split(s("\n"), Qt::SkipEmptyParts)) {
        const int fd = line.section(s(" "), 0, 0).toInt();
        const QString target = line.section(s(" "), 1);
        if (fd > 2 && !target.isEmpty() && parent.values().contains(target))
            inherited << line;
    }
    EXPECT_TRUE(inherited.isEmpty()) << inherited.join(s("; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, ChildProcess,
                         ::testing::Values(StartCase{"UpdaterAtTheHandOver", true},
                                           StartCase{"QProcess", false}),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
