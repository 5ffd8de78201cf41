#pragma once

#include "app/application.h"
#include "base/literal.h"
#include "scripteddialogs.h"
#include "testdb.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kelvor::test {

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
        writeFile(dir.path(), s("config.txt"), "path_server:" + database.toUtf8() + "\n");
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

    // The workstation attaches as the program's own database account, as a
    // hospital that follows the README sets it up: the account has the
    // grants the program prints, and kelvor.ini names it. (The embedded
    // engine takes the name without a password and checks its privileges.)
    void useProgramsAccount(TestDb& db) {
        db.grantProgramAccess(programsAccount());
        writeFile(dir.path(), s("kelvor.ini"),
                  "[database]\nuser=" + programsAccount().toUtf8() + "\n");
    }
    static QString programsAccount() { return s("KELVOR_WARD"); }

    // Start-up with the given login.
    void start(const QString& user, const QString& password) {
        loginWith(user, password);
        app->f_Main.start();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<Application> app;
};

// A posted summary made one the insurer accepts: texts and vital signs as
// it wants them, no medicine needed, one validated order.
inline int readyPostedStay(TestDb& db) {
    const int stay = db.scalar(s("SELECT MIN(HOSPITALRECORDID) FROM HIS_PHICCF4 WHERE "
                                 "CF4POSTED = 'Y'"))
                         .toInt();
    db.exec(s("UPDATE HIS_PHICCF4 SET HISTORYOFPRESENTILLNESS = 'Fever for three days', "
              "VITALHR = '88', VITALRR = '18', VITALTEMP = '37.5', HEIGHT = 160, WEIGHT = 60, "
              "PMH_OTHERS = 'N', PERTINENT_OTHERS = 'N', HEENOTH = NULL, CHESOTHERS = NULL, "
              "CVSOTHERS = NULL, ABDOTHERS = NULL, GUOTHERS = NULL, SKINOTHERS = NULL, "
              "NEUROOTHERS = NULL, OPD = 'Y' WHERE HOSPITALRECORDID = ?"),
            {stay});
    db.exec(s("UPDATE HIS_HOSPITALRECORD SET CHIEFCOMPLAINT = 'FEVER', SEX = 'MALE' WHERE ID = ?"),
            {stay});
    db.exec(s("INSERT INTO HIS_DOCTORSORDER (ID, HOSPITALRECNO, DOCTORSORDER, CANCELLED, "
              "VALIDATE, DATEORDERED) VALUES (990001, ?, ?, ?, ?, ?)"),
            {stay, s("Admit"), s("N"), s("Y"), QDateTime(QDate(2026, 3, 5), QTime(8, 15))});
    return stay;
}

} // namespace kelvor::test
