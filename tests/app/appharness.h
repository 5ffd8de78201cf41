#pragma once

#include "app/application.h"
#include "scripteddialogs.h"
#include "testdb.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kelvor::test {

inline QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Writes `text` to `name` in `dir`.
inline void writeFile(const QString& dir, const QString& name, const QByteArray& text) {
    QFile file(dir + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// One workstation: a working directory whose config.txt names `database`,
// dialogs answered by script, and the program's objects on top.
struct Workstation {
    explicit Workstation(const QString& database, Clock clock = systemClock()) {
        writeFile(dir.path(), u8("config.txt"), "path_server:" + database.toUtf8() + "\n");
        app = std::make_unique<Application>(dialogs, std::move(clock), dir.path());
    }

    // The login window is answered by typing these credentials and pressing
    // "&Login"; the window closes when the login succeeds.
    void loginWith(const QString& user, const QString& password) {
        dialogs.onModal(ModalWindow::Login, [this, user, password] {
            app->f_Login.setUserName(user);
            app->f_Login.setPassword(password);
            return app->f_Login.loginAsTyped();
        });
    }

    // Start-up with the given login.
    void start(const QString& user, const QString& password) {
        loginWith(user, password);
        app->f_Main.start();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<Application> app;
};

} // namespace kelvor::test
