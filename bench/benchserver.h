#pragma once

// Debian's Firebird server on this machine for a benchmark, with the large
// database loaded into a data folder of its own (scripts/server.sh). Needs
// root and "scripts/server.sh install"; stopped when it goes.

#include "base/childprocess.h"
#include "benchdb.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace kelvor::bench {

class LargeServer {
public:
    // Starts the server and loads the large database; ready() tells whether
    // that worked (and why not, on standard error).
    LargeServer() {
        const QString secretFile = QStringLiteral("/etc/kelvor/sysdba.password");
        QFile secret(secretFile);
        if (geteuid() != 0 || !secret.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "needs root and the server installed by \"scripts/server.sh "
                                 "install\"\n");
            return;
        }
        m_password = QString::fromUtf8(secret.readAll()).trimmed();
        m_started = run({QStringLiteral("start")});
        if (!m_started ||
            !run({QStringLiteral("load"), largeDatabase(true), QStringLiteral("large")})) {
            std::fprintf(stderr, "the server did not start or load the database\n");
            return;
        }
        m_ready = true;
    }
    ~LargeServer() {
        if (m_started)
            run({QStringLiteral("stop")});
    }
    LargeServer(const LargeServer&) = delete;
    LargeServer& operator=(const LargeServer&) = delete;

    bool ready() const { return m_ready; }
    const QString& password() const { return m_password; }
    // The database file as the server names it.
    QString path() const { return m_data.path() + QStringLiteral("/large.fdb"); }
    QString dataFolder() const { return m_data.path(); }

private:
    bool run(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KELVOR_SERVER_DATA"), m_data.path());
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        kelvor::startWithStandardChannelsOnly(process);
        process.start(QStringLiteral("bash"),
                      QStringList{QStringLiteral(KELVOR_SOURCE_DIR "/scripts/server.sh")} +
                          arguments);
        process.waitForFinished(600000);
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QTemporaryDir m_data;
    QString m_password;
    bool m_started = false;
    bool m_ready = false;
};

} // namespace kelvor::bench
