// Workstations in processes of their own against a real Firebird server on
// the loopback address, started for the test by scripts/server.sh. Needs
// root and Debian's server ("scripts/server.sh install"); the test setup
// (scripts/test.sh) provides both. The workstations attach as the program's
// own database account, made by "scripts/server.sh grant", as a hospital
// that follows the README does; one test keeps SYSDBA.

#include "app/application.h"
#include "app/cf4export.h"
#include "base/childprocess.h"
#include "base/literal.h"
#include "cf4station.h"
#include "data/connection.h"
#include "documents/companiondocument.h"
#include "scripteddialogs.h"
#include "summary/stay.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <unistd.h>

namespace kelvor::test {
namespace {

const QString script = s(KELVOR_SOURCE_DIR "/scripts/server.sh");
const QString secretFile = s("/etc/kelvor/sysdba.password");

// Whom a workstation attaches as, with the wire encryption it asks for
// ("required", "disabled"; empty: Firebird's choice).
struct Account {
    QString user;
    QString password;
    QString encryption;
};

// The program's own account of the tests.
const QString wardUser = s("KELVOR_TIER");
const QString wardPassword = s("Tier-7-Ward");

// The server, for one test, with its own data folder. `wireCrypt` starts it
// with that WireCrypt ("Enabled", "Disabled") instead of the machine's.
class Server {
public:
    explicit Server(const QString& wireCrypt = QString())
        : m_wireCrypt(wireCrypt) {
        if (geteuid() != 0 || !QFile::exists(s("/usr/sbin/firebird")) ||
            !QFile::exists(secretFile)) {
            m_missing = s("needs root and the server installed by \"scripts/server.sh install\"");
            return;
        }
        QFile secret(secretFile);
        if (secret.open(QIODevice::ReadOnly))
            m_password = QString::fromUtf8(secret.readAll());
        m_started = run({s("start")});
        if (!m_started)
            m_missing = s("the server did not start: ") + m_output;
    }
    ~Server() {
        if (!m_started)
            return;
        if (!m_granted.isEmpty()) {
            // The account lives in the server's security database, beside
            // the machine's other users: it goes with the test.
            try {
                Connection sysdba;
                sysdba.open(m_granted, s("SYSDBA"), m_password);
                sysdba.execute(s("DROP USER ") + wardUser);
            } catch (const DbError& error) {
                ADD_FAILURE() << error.message().toStdString();
            }
        }
        run({s("stop")});
    }

    // Why the server is not there; empty when it is.
    const QString& missing() const { return m_missing; }
    const QString& password() const { return m_password; }

    // Copies `file` in for the server; returns how workstations name it.
    QString load(const QString& file, const QString& name) {
        EXPECT_TRUE(run({s("load"), file, name})) << m_output.toStdString();
        return s("localhost:") + m_data.path() + s("/") + name + s(".fdb");
    }
    QString file(const QString& name) const { return m_data.path() + s("/") + name + s(".fdb"); }
    // Makes the program's own account and its grants on a loaded database,
    // with the one command IT runs.
    bool grant(const QString& name) {
        const bool done = run({s("grant"), name, wardUser});
        EXPECT_TRUE(done) << m_output.toStdString();
        if (done)
            m_granted = s("localhost:") + file(name);
        return done;
    }
    Account sysdba() const { return {s("SYSDBA"), m_password, QString()}; }
    Account ward(const QString& encryption = QString()) const {
        return {wardUser, wardPassword, encryption};
    }
    // Stops the server, as a power cut of the server room or an
    // administrator would, and starts it again.
    bool stop() { return run({s("stop")}); }
    bool start() { return run({s("start")}); }
    // Stops the server's process where it stands, and lets it go on: in
    // between it answers nothing and ends no connection, as a hung server or
    // a network that loses packets without a reset looks to a workstation.
    bool pause() { return signal(SIGSTOP); }
    bool resume() { return signal(SIGCONT); }

private:
    bool signal(int number) {
        QFile pidFile(m_data.path() + s("/server.pid"));
        if (!pidFile.open(QIODevice::ReadOnly))
            return false;
        const pid_t pid = pid_t(pidFile.readAll().trimmed().toInt());
        return pid > 0 && ::kill(pid, number) == 0;
    }
    bool run(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(s("KELVOR_SERVER_DATA"), m_data.path());
        environment.insert(s("KELVOR_PRINT"), s(KELVOR_PRINT_EXECUTABLE));
        environment.insert(s("KELVOR_USER_PASSWORD"), wardPassword);
        if (!m_wireCrypt.isEmpty())
            environment.insert(s("KELVOR_SERVER_WIRECRYPT"), m_wireCrypt);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        kelvor::startWithStandardChannelsOnly(process);
        process.start(s("bash"), QStringList{script} + arguments);
        process.waitForFinished(120000);
        m_output = QString::fromUtf8(process.readAll());
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QTemporaryDir m_data;
    QString m_wireCrypt;
    QString m_password;
    QString m_missing;
    QString m_output;
    QString m_granted; // a database the account was granted on
    bool m_started = false;
};

// One workstation process.
class Station {
public:
    Station(const QString& database, const Account& account, const QString& user,
            const QString& password) {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        kelvor::startWithStandardChannelsOnly(m_process);
        QStringList arguments{database, user, account.user};
        if (!account.encryption.isEmpty())
            arguments << account.encryption;
        m_process.start(s(KELVOR_TEST_WORKSTATION), arguments);
        m_process.write((account.password + s("\n") + password + s("\n")).toUtf8());
    }
    ~Station() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.write("quit\n");
            if (!m_process.waitForFinished(30000))
                m_process.kill();
        }
    }
    void send(const QString& command) { m_process.write((command + s("\n")).toUtf8()); }
    // Ends the process as a power cut or a crash would.
    void kill() {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    qint64 pid() const { return m_process.processId(); }
    // The next line it answers; empty when none comes.
    QString reply(int timeoutMs = 60000) {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(timeoutMs))
                return {};
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
};

// Users of their own for the racing workstations: a stay is held by a user,
// so twenty workstations need twenty users.
// The first stay whose summary is a draft that nobody holds.
int freeDraft(TestDb& db) {
    return db
        .scalar(s("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                  "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'"))
        .toInt();
}

QStringList addUsers(TestDb& db, int count) {
    QStringList columns;
    QSqlQuery fields(db.db());
    fields.exec(s("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                  "RDB$RELATION_NAME = 'USERADMIN' ORDER BY RDB$FIELD_POSITION"));
    while (fields.next()) {
        const QString name = fields.value(0).toString().trimmed();
        if (name != s("ID") && name != s("LOGINNAME") && name != s("NAME"))
            columns << name;
    }
    QStringList logins;
    for (int i = 0; i < count; ++i) {
        const QString login = s("race%1").arg(i);
        // A copy of an active nurse's row, under a new name.
        db.exec(s("INSERT INTO USERADMIN (ID, LOGINNAME, NAME, %1) SELECT ?, ?, ?, %1 FROM "
                  "USERADMIN WHERE ID = 5")
                    .arg(columns.join(s(", "))),
                {9000 + i, login, s("RACER %1").arg(i)});
        logins << login;
    }
    return logins;
}

// Twenty workstations racing to open stays nobody has opened: each round,
// exactly one user holds the stay, the stay has one summary, and the
// holder's save lands on that stay alone. Rounds:
// KELVOR_SOAK_ROUNDS, or three in the normal suite. The database then passes
// Firebird's validation.
TEST(ServerTier, WorkstationsRacingForANeverOpenedStayGiveOneHolderAndOneSummary) {
    Server server;
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    const int rounds = qEnvironmentVariableIsSet("KELVOR_SOAK_ROUNDS")
                           ? qEnvironmentVariableIntValue("KELVOR_SOAK_ROUNDS")
                           : 3;
    constexpr int stations = 20;
    TestDb db;
    const QStringList logins = addUsers(db, stations);
    // A long soak reuses the stays: after each round the stay's summary is
    // deleted, so that it is a stay nobody has opened again.
    QList<int> stays;
    QSqlQuery free(db.db());
    free.exec(s("SELECT FIRST 10 H.ID FROM HIS_HOSPITALRECORD H WHERE H.CANCELLED = 'N' AND "
                "NOT EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID) "
                "ORDER BY H.ID"));
    while (free.next())
        stays << free.value(0).toInt();
    ASSERT_FALSE(stays.isEmpty()) << "the fixture has no stay without a summary";
    const QString path = db.path();
    db.db().close();
    const QString database = server.load(path, s("race"));
    ASSERT_TRUE(server.grant(s("race")));

    std::vector<std::unique_ptr<Station>> workstations;
    for (int i = 0; i < stations; ++i)
        workstations.push_back(
            std::make_unique<Station>(database, server.ward(), logins[i], s("ana123")));
    for (auto& station : workstations)
        ASSERT_EQ(station->reply(), s("ready")) << station->errors().toStdString();

    // Reading back through the server, as one more workstation would.
    QSqlDatabase check = QSqlDatabase::addDatabase(s("QIBASE"), s("servertier"));
    check.setDatabaseName(database);
    check.setUserName(s("SYSDBA"));
    check.setPassword(server.password());
    ASSERT_TRUE(check.open());
    const auto scalar = [&check](const QString& sql, int stay) {
        QSqlQuery query(check);
        query.prepare(sql);
        query.addBindValue(stay);
        query.exec();
        return query.next() ? query.value(0) : QVariant();
    };

    for (int round = 0; round < rounds; ++round) {
        const int stay = stays[round % stays.size()];
        SCOPED_TRACE(QString(s("round %1, stay %2")).arg(round).arg(stay).toStdString());
        for (auto& station : workstations)
            station->send(s("open %1").arg(stay));
        std::set<int> opened;
        for (int i = 0; i < stations; ++i) {
            const QString reply = workstations[i]->reply();
            ASSERT_TRUE(reply == s("opened %1").arg(stay) || reply == s("refused %1").arg(stay))
                << reply.toStdString() << workstations[i]->errors().toStdString();
            if (reply.startsWith(s("opened")))
                opened.insert(i);
        }
        EXPECT_EQ(opened.size(), 1u) << "exactly one workstation holds the stay";
        EXPECT_EQ(
            scalar(s("SELECT COUNT(*) FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), stay).toInt(),
            1);
        if (opened.size() == 1) {
            const int holder = *opened.begin();
            EXPECT_EQ(scalar(s("SELECT RECORDHOLDERID FROM HIS_PHICCF4 WHERE "
                               "HOSPITALRECORDID = ?"),
                             stay)
                          .toInt(),
                      9000 + holder);
            // Its save lands on this stay and no other.
            const QString typed =
                s("ROUND %1 BY RACE%2 ON STAY %3").arg(round).arg(holder).arg(stay);
            workstations[holder]->send(s("type ") + typed);
            EXPECT_EQ(workstations[holder]->reply(), s("typed"));
            workstations[holder]->send(s("save"));
            EXPECT_EQ(workstations[holder]->reply(), s("saved"));
            EXPECT_EQ(scalar(s("SELECT HISTORYOFPRESENTILLNESS FROM HIS_PHICCF4 WHERE "
                               "HOSPITALRECORDID = ?"),
                             stay)
                          .toString()
                          .trimmed(),
                      typed);
            EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM HIS_PHICCF4 WHERE "
                               "HISTORYOFPRESENTILLNESS LIKE 'ROUND %' AND HOSPITALRECORDID <> ?"),
                             stay)
                          .toInt(),
                      0);
            workstations[holder]->send(s("close"));
            EXPECT_EQ(workstations[holder]->reply(), s("closed"));
            EXPECT_TRUE(scalar(s("SELECT RECORDHOLDERID FROM HIS_PHICCF4 WHERE "
                                 "HOSPITALRECORDID = ?"),
                               stay)
                            .isNull());
        }
        if (::testing::Test::HasFailure())
            break;
        QSqlQuery reset(check);
        reset.prepare(s("DELETE FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"));
        reset.addBindValue(stay);
        ASSERT_TRUE(reset.exec());
    }
    std::printf("%d rounds of %d workstations: one holder and one summary in each\n", rounds,
                stations);
    check.close();
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase(s("servertier"));
    workstations.clear();

    // Firebird's own validation finds nothing wrong.
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    kelvor::startWithStandardChannelsOnly(gfix);
    gfix.start(s("gfix"), {s("-validate"), s("-full"), s("-user"), s("SYSDBA"), s("-password"),
                           server.password(), database});
    ASSERT_TRUE(gfix.waitForFinished(120000));
    EXPECT_EQ(gfix.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(gfix.readAll()).trimmed(), QString());
}

// The faults of a ward: a workstation killed while it holds a stay keeps
// the stay held (another user is refused) until its user opens and closes
// it again; an attachment the server ends before a save makes that save
// fail with the typed text kept, and the next save reconnects and writes it.
TEST(ServerTier, AKilledWorkstationAndAnEndedAttachment) {
    Server server;
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    TestDb db;
    const int stay = freeDraft(db);
    const QString path = db.path();
    db.db().close();
    const QString database = server.load(path, s("faults"));
    ASSERT_TRUE(server.grant(s("faults")));
    QSqlDatabase check = QSqlDatabase::addDatabase(s("QIBASE"), s("faults"));
    check.setDatabaseName(database);
    check.setUserName(s("SYSDBA"));
    check.setPassword(server.password());
    ASSERT_TRUE(check.open());
    const auto holder = [&check, stay] {
        QSqlQuery query(check);
        query.prepare(s("SELECT RECORDHOLDERID FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"));
        query.addBindValue(stay);
        query.exec();
        return query.next() ? query.value(0) : QVariant();
    };

    {
        // Killed while holding: the stay stays held.
        Station reyes(database, server.ward(), s("drreyes"), s("reyes123"));
        ASSERT_EQ(reyes.reply(), s("ready")) << reyes.errors().toStdString();
        reyes.send(s("open %1").arg(stay));
        ASSERT_EQ(reyes.reply(), s("opened %1").arg(stay)) << reyes.errors().toStdString();
        reyes.kill();
    }
    EXPECT_EQ(holder().toInt(), 2);
    {
        Station cruz(database, server.ward(), s("drcruz"), s("cruz123"));
        ASSERT_EQ(cruz.reply(), s("ready"));
        cruz.send(s("open %1").arg(stay));
        EXPECT_EQ(cruz.reply(), s("refused %1").arg(stay));
    }
    {
        // Its user opens and closes it again: released.
        Station reyes(database, server.ward(), s("drreyes"), s("reyes123"));
        ASSERT_EQ(reyes.reply(), s("ready"));
        reyes.send(s("open %1").arg(stay));
        ASSERT_EQ(reyes.reply(), s("opened %1").arg(stay));
        reyes.send(s("close"));
        EXPECT_EQ(reyes.reply(), s("closed"));
    }
    EXPECT_TRUE(holder().isNull());

    // The attachment ended by the server before a save.
    Station cruz(database, server.ward(), s("drcruz"), s("cruz123"));
    ASSERT_EQ(cruz.reply(), s("ready"));
    cruz.send(s("open %1").arg(stay));
    ASSERT_EQ(cruz.reply(), s("opened %1").arg(stay));
    cruz.send(s("type HISTORY TYPED BEFORE THE CUT"));
    ASSERT_EQ(cruz.reply(), s("typed"));
    {
        QSqlQuery cut(check);
        cut.prepare(s("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                      "CURRENT_CONNECTION AND MON$REMOTE_PROCESS IS NOT NULL AND "
                      "MON$USER = ? AND MON$SYSTEM_FLAG = 0"));
        cut.addBindValue(wardUser);
        ASSERT_TRUE(cut.exec()) << cut.lastError().text().toStdString();
        ASSERT_EQ(cut.numRowsAffected(), 1);
    }
    cruz.send(s("save"));
    EXPECT_EQ(cruz.reply(), s("failed"));
    EXPECT_TRUE(cruz.errors().contains(s("cannot be reached")));
    cruz.send(s("save"));
    EXPECT_EQ(cruz.reply(), s("saved")) << cruz.errors().toStdString();
    QSqlQuery saved(check);
    saved.prepare(s("SELECT HISTORYOFPRESENTILLNESS FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"));
    saved.addBindValue(stay);
    ASSERT_TRUE(saved.exec() && saved.next());
    EXPECT_EQ(saved.value(0).toString().trimmed(), s("HISTORY TYPED BEFORE THE CUT"));
    cruz.send(s("close"));
    EXPECT_EQ(cruz.reply(), s("closed"));
    check.close();
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase(s("faults"));
}

// A connection of the test to the server, as SYSDBA.
QSqlDatabase connectTo(const QString& name, const QString& database, const QString& password) {
    QSqlDatabase db = QSqlDatabase::addDatabase(s("QIBASE"), name);
    db.setDatabaseName(database);
    db.setUserName(s("SYSDBA"));
    db.setPassword(password);
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    return db;
}

QVariant scalarOf(QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(db);
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
    return query.next() ? query.value(0) : QVariant();
}

// A server that stops answering: a save fails with "cannot be reached"
// within the lock timeout and the bound of an answer, instead of waiting
// for as long as the connection stays open; an attempt to connect again
// while it still answers nothing fails the same way. Once it answers again,
// the next save reconnects and writes what was typed.
TEST(ServerTier, AServerThatAnswersNothingGetsAnAnswerInBoundedTime) {
    Server server;
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    TestDb db;
    const int stay = freeDraft(db);
    const QString path = db.path();
    db.db().close();
    const QString database = server.load(path, s("silent"));

    // As SYSDBA, as every workstation attached before the program had an
    // account of its own.
    Station reyes(database, server.sysdba(), s("drreyes"), s("reyes123"));
    ASSERT_EQ(reyes.reply(), s("ready")) << reyes.errors().toStdString();
    reyes.send(s("open %1").arg(stay));
    ASSERT_EQ(reyes.reply(), s("opened %1").arg(stay)) << reyes.errors().toStdString();
    reyes.send(s("type HISTORY TYPED WHILE THE SERVER WAS SILENT"));
    ASSERT_EQ(reyes.reply(), s("typed"));

    ASSERT_TRUE(server.pause());
    const auto resumed = qScopeGuard([&] { server.resume(); });
    for (const char* what : {"save on the attachment", "save that connects again"}) {
        SCOPED_TRACE(what);
        reyes.send(s("save"));
        const QString reply = reyes.reply();
        const QString errors = reyes.errors();
        EXPECT_EQ(reply, s("failed")) << errors.toStdString();
        EXPECT_TRUE(errors.contains(s("cannot be reached"))) << errors.toStdString();
    }
    ASSERT_TRUE(server.resume());
    reyes.send(s("save"));
    EXPECT_EQ(reyes.reply(), s("saved")) << reyes.errors().toStdString();
    QSqlDatabase check = connectTo(s("silent"), database, server.password());
    EXPECT_EQ(scalarOf(check,
                       s("SELECT HISTORYOFPRESENTILLNESS FROM HIS_PHICCF4 WHERE "
                         "HOSPITALRECORDID = ?"),
                       {stay})
                  .toString()
                  .trimmed(),
              s("HISTORY TYPED WHILE THE SERVER WAS SILENT"));
    reyes.send(s("close"));
    EXPECT_EQ(reyes.reply(), s("closed"));
    check.close();
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase(s("silent"));
}

// Gives a write just sent time to reach the record another connection
// holds, where it then waits (for the lock timeout, 5 s at least).
void letItReachTheLock() {
    QThread::msleep(1500);
}

// Gives `stay` a summary ready for posting, saved and closed, and
// discharges it.
void completeAndDischarge(TestDb& db, int stay) {
    {
        Cf4Station ws(db, stay);
        ws.complete();
        ASSERT_TRUE(ws.editor.save(false));
        ASSERT_TRUE(ws.editor.close());
    }
    db.exec(s("UPDATE HIS_HOSPITALRECORD SET DATETIMEDISCHARGED = ? WHERE ID = ?"),
            {discharged, stay});
}

// What the server loses when it is cut from a workstation in the middle of
// a write: the attachment ended from the server (MON$ATTACHMENTS) while a
// save, a close and a posting wait on a record another connection holds, and
// the server stopped during a save and started again. Each time the write
// fails with the message that the database cannot be reached, nothing of it
// reaches the database (the summary and its stay record go together or not
// at all), what was typed is kept, and the next attempt reconnects and
// writes it.
TEST(ServerTier, CutsInTheMiddleOfASaveACloseAndAPostingWriteNothingHalfway) {
    Server server;
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    TestDb db;
    const int stay = newStays(db).value(0);
    ASSERT_GT(stay, 0);
    ASSERT_NO_FATAL_FAILURE(completeAndDischarge(db, stay));
    const QString path = db.path();
    db.db().close();
    const QString database = server.load(path, s("cuts"));
    ASSERT_TRUE(server.grant(s("cuts")));

    // `holder` holds records in a transaction of its own; `check` reads.
    Connection holder;
    holder.open(database, s("SYSDBA"), server.password());
    std::optional<Transaction> holding;
    QSqlDatabase check = connectTo(s("check"), database, server.password());
    const auto stored = [&](const char* sql) {
        return scalarOf(check, s(sql), {stay});
    };
    const auto history = [&] {
        return stored("SELECT HISTORYOFPRESENTILLNESS FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?")
            .toString()
            .trimmed();
    };
    const auto complaint = [&] {
        return stored("SELECT CHIEFCOMPLAINT FROM HIS_HOSPITALRECORD WHERE ID = ?")
            .toString()
            .trimmed();
    };
    const QString holdStay = s("UPDATE HIS_HOSPITALRECORD SET CHIEFCOMPLAINT = CHIEFCOMPLAINT "
                               "WHERE ID = ?");
    const QString holdSummary =
        s("UPDATE HIS_PHICCF4 SET CF4POSTED = CF4POSTED WHERE HOSPITALRECORDID = ?");
    const auto hold = [&](const QString& sql) {
        holding.emplace(holder);
        EXPECT_EQ(holding->execute(sql, {stay}), 1);
    };
    const auto cutAttachment = [&](qint64 pid) {
        QSqlQuery cut(check);
        cut.prepare(s("DELETE FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = ?"));
        cut.addBindValue(pid);
        EXPECT_TRUE(cut.exec()) << cut.lastError().text().toStdString();
    };

    Station reyes(database, server.ward(), s("drreyes"), s("reyes123"));
    ASSERT_EQ(reyes.reply(), s("ready")) << reyes.errors().toStdString();
    reyes.send(s("open %1").arg(stay));
    ASSERT_EQ(reyes.reply(), s("opened %1").arg(stay)) << reyes.errors().toStdString();
    const auto type = [&](const QString& text) {
        reyes.send(s("type HISTORY ") + text);
        ASSERT_EQ(reyes.reply(), s("typed"));
        reyes.send(s("complaint COMPLAINT ") + text);
        ASSERT_EQ(reyes.reply(), s("typed"));
    };
    const auto refusedAsUnreachable = [&](const char* what) {
        SCOPED_TRACE(what);
        const QString reply = reyes.reply();
        // What the workstation wrote tells where it stood when it did not answer.
        const QString errors = reyes.errors();
        EXPECT_EQ(reply, s("failed")) << errors.toStdString();
        EXPECT_TRUE(errors.contains(s("cannot be reached"))) << errors.toStdString();
    };

    // A save cut while it waits, once on the stay record and once on the
    // summary: whichever of the two it had written is undone with it.
    for (const QString& held : {holdStay, holdSummary}) {
        SCOPED_TRACE(held.toStdString());
        const QString text = held == holdStay ? s("CUT ON THE STAY") : s("CUT ON THE SUMMARY");
        const QString historyBefore = history();
        const QString complaintBefore = complaint();
        type(text);
        hold(held);
        reyes.send(s("save"));
        letItReachTheLock();
        cutAttachment(reyes.pid());
        refusedAsUnreachable("save");
        holding.reset();
        EXPECT_EQ(history(), historyBefore);
        EXPECT_EQ(complaint(), complaintBefore);
        reyes.send(s("save"));
        EXPECT_EQ(reyes.reply(), s("saved")) << reyes.errors().toStdString();
        EXPECT_EQ(history(), s("HISTORY ") + text);
        EXPECT_EQ(complaint(), s("COMPLAINT ") + text);
    }

    // The server stopped during a save and started again.
    type(s("BEFORE THE SERVER STOPPED"));
    hold(holdStay);
    reyes.send(s("save"));
    letItReachTheLock();
    check.close();
    ASSERT_TRUE(server.stop());
    holding.reset();
    refusedAsUnreachable("save while the server stops");
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(check.open()) << check.lastError().text().toStdString();
    holder.close();
    holder.open(database, s("SYSDBA"), server.password());
    EXPECT_EQ(history(), s("HISTORY CUT ON THE SUMMARY"));
    EXPECT_EQ(complaint(), s("COMPLAINT CUT ON THE SUMMARY"));
    reyes.send(s("save"));
    EXPECT_EQ(reyes.reply(), s("saved")) << reyes.errors().toStdString();
    EXPECT_EQ(history(), s("HISTORY BEFORE THE SERVER STOPPED"));
    EXPECT_EQ(complaint(), s("COMPLAINT BEFORE THE SERVER STOPPED"));

    // A close cut while it releases the summary: the summary stays held by
    // its user until a close gets through.
    hold(holdSummary);
    reyes.send(s("close"));
    letItReachTheLock();
    cutAttachment(reyes.pid());
    refusedAsUnreachable("close");
    holding.reset();
    const char* holderOf = "SELECT RECORDHOLDERID FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?";
    EXPECT_EQ(stored(holderOf).toInt(), 2);
    reyes.send(s("close"));
    EXPECT_EQ(reyes.reply(), s("closed")) << reyes.errors().toStdString();
    EXPECT_TRUE(stored(holderOf).isNull());

    // A posting cut while it writes: still a draft, then posted.
    reyes.send(s("open %1").arg(stay));
    ASSERT_EQ(reyes.reply(), s("opened %1").arg(stay)) << reyes.errors().toStdString();
    hold(holdSummary);
    reyes.send(s("post"));
    letItReachTheLock();
    cutAttachment(reyes.pid());
    refusedAsUnreachable("post");
    holding.reset();
    const char* postedOf = "SELECT TRIM(COALESCE(CF4POSTED, 'N')) FROM HIS_PHICCF4 WHERE "
                           "HOSPITALRECORDID = ?";
    EXPECT_EQ(stored(postedOf).toString(), s("N"));
    reyes.send(s("post"));
    EXPECT_EQ(reyes.reply(), s("posted")) << reyes.errors().toStdString();
    EXPECT_EQ(stored(postedOf).toString(), s("Y"));
    EXPECT_EQ(
        scalarOf(check, s("SELECT COUNT(*) FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), {stay})
            .toInt(),
        1);

    check.close();
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase(s("check"));
}

// Three physicians' workstations editing, saving, posting and unposting
// stays of one day of discharges, round after round: after every round the
// list's counts on a workstation are those the database gives, each stay
// has one summary holding the last history a workstation reported saved and
// the posted state it last reported, nobody holds a stay, and the summaries
// table grew by the stays that had none and were opened.
TEST(ServerTier, EditingSavingPostingAndUnpostingKeepTheListAndTheTablesTrue) {
    Server server;
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    TestDb db;
    const QList<int> fresh = newStays(db).mid(0, 5);
    ASSERT_EQ(fresh.size(), 5);
    // Three stays with a summary ready for posting, two with none.
    const QList<int> stays = fresh;
    for (int i = 0; i < 3; ++i) {
        Cf4Station ws(db, stays[i]);
        ws.complete();
        ASSERT_TRUE(ws.editor.save(false));
        ASSERT_TRUE(ws.editor.close());
    }
    for (int stay : stays)
        db.exec(s("UPDATE HIS_HOSPITALRECORD SET DATETIMEDISCHARGED = ? WHERE ID = ?"),
                {discharged, stay});
    const QString day = discharged.date().toString(Qt::ISODate);
    const QString path = db.path();
    db.db().close();
    const QString database = server.load(path, s("mixed"));
    ASSERT_TRUE(server.grant(s("mixed")));
    QSqlDatabase check = connectTo(s("mixed"), database, server.password());
    const auto count = [&](const QString& sql, const QVariantList& values = {}) {
        return scalarOf(check, sql, values).toInt();
    };
    const int summariesBefore = count(s("SELECT COUNT(*) FROM HIS_PHICCF4"));
    const int staysBefore = count(s("SELECT COUNT(*) FROM HIS_HOSPITALRECORD"));

    struct User {
        const char* login;
        const char* password;
    };
    const User users[] = {{"drreyes", "reyes123"}, {"drpena", "pena123"}, {"drcruz", "cruz123"}};
    std::vector<std::unique_ptr<Station>> stations;
    for (const User& user : users)
        stations.push_back(
            std::make_unique<Station>(database, server.ward(), s(user.login), s(user.password)));
    for (auto& station : stations)
        ASSERT_EQ(station->reply(), s("ready")) << station->errors().toStdString();

    QHash<int, bool> posted;   // as the workstations reported
    QHash<int, QString> saved; // the last history reported saved
    QSet<int> opened;
    int saves = 0, posts = 0, unposts = 0;
    std::mt19937 random(24);
    const int rounds = 10;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        // Each workstation a stay of its own this round.
        QList<int> order = stays;
        std::shuffle(order.begin(), order.end(), random);
        QList<QString> actions;
        for (int i = 0; i < 3; ++i) {
            const int stay = order[i];
            const bool isPosted = posted.value(stay);
            if (isPosted)
                actions << (i == 2 ? s("unpost") : s("view"));
            else
                actions << (random() % 2 ? s("post") : s("edit"));
        }
        // Every workstation acts at once, step by step.
        const auto step = [&](const std::function<QString(int)>& command) {
            QList<int> sent;
            for (int i = 0; i < 3; ++i) {
                const QString text = command(i);
                if (!text.isEmpty()) {
                    stations[i]->send(text);
                    sent << i;
                }
            }
            QHash<int, QString> replies;
            for (int i : sent)
                replies.insert(i, stations[i]->reply());
            return replies;
        };
        const auto first = step([&](int i) {
            return actions[i] == s("unpost") ? s("unpost %1").arg(order[i])
                                             : s("open %1").arg(order[i]);
        });
        for (int i = 0; i < 3; ++i) {
            const QString reply = first.value(i);
            if (actions[i] == s("unpost")) {
                EXPECT_EQ(reply, s("unposted")) << stations[i]->errors().toStdString();
                if (reply == s("unposted")) {
                    posted[order[i]] = false;
                    ++unposts;
                }
            } else {
                ASSERT_EQ(reply, s("opened %1").arg(order[i]))
                    << stations[i]->errors().toStdString();
                opened.insert(order[i]);
            }
        }
        const auto typed = step([&](int i) {
            return actions[i] == s("edit") ? s("type MIXED %1 BY %2").arg(round).arg(i) : QString();
        });
        for (const QString& reply : typed)
            EXPECT_EQ(reply, s("typed"));
        const auto written = step([&](int i) {
            return actions[i] == s("edit")   ? s("save")
                   : actions[i] == s("post") ? s("post")
                                             : QString();
        });
        for (auto it = written.cbegin(); it != written.cend(); ++it) {
            const int stay = order[it.key()];
            if (actions[it.key()] == s("edit")) {
                EXPECT_EQ(*it, s("saved")) << stations[it.key()]->errors().toStdString();
                if (*it == s("saved")) {
                    saved[stay] = s("MIXED %1 BY %2").arg(round).arg(it.key());
                    ++saves;
                }
            } else if (*it == s("posted")) {
                posted[stay] = true;
                ++posts;
            }
        }
        const auto closed =
            step([&](int i) { return actions[i] == s("unpost") ? QString() : s("close"); });
        for (const QString& reply : closed)
            EXPECT_EQ(reply, s("closed"));

        // The list on a workstation counts what the database holds.
        stations[0]->send(s("list %1 %2").arg(day, day));
        const QString counts = stations[0]->reply();
        const QString byDatabase =
            s("list %1 %2 %3")
                .arg(count(s("SELECT COUNT(*) FROM HIS_HOSPITALRECORD D WHERE D.CANCELLED = 'N' "
                             "AND CAST(D.DATETIMEDISCHARGED AS DATE) = ? AND NOT EXISTS "
                             "(SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = D.ID)"),
                           {discharged.date()}))
                .arg(count(s("SELECT COUNT(*) FROM HIS_HOSPITALRECORD D JOIN HIS_PHICCF4 C ON "
                             "C.ID = (SELECT MIN(X.ID) FROM HIS_PHICCF4 X WHERE "
                             "X.HOSPITALRECORDID = D.ID) WHERE D.CANCELLED = 'N' AND "
                             "CAST(D.DATETIMEDISCHARGED AS DATE) = ? AND "
                             "COALESCE(C.CF4POSTED, 'N') <> 'Y'"),
                           {discharged.date()}))
                .arg(count(s("SELECT COUNT(*) FROM HIS_HOSPITALRECORD D JOIN HIS_PHICCF4 C ON "
                             "C.ID = (SELECT MIN(X.ID) FROM HIS_PHICCF4 X WHERE "
                             "X.HOSPITALRECORDID = D.ID) WHERE D.CANCELLED = 'N' AND "
                             "CAST(D.DATETIMEDISCHARGED AS DATE) = ? AND C.CF4POSTED = 'Y'"),
                           {discharged.date()}));
        EXPECT_EQ(counts, byDatabase);

        for (int stay : stays) {
            SCOPED_TRACE(stay);
            const QVariantList key{stay};
            const bool hasSummary =
                stay == stays[0] || stay == stays[1] || stay == stays[2] || opened.contains(stay);
            EXPECT_EQ(count(s("SELECT COUNT(*) FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), key),
                      hasSummary ? 1 : 0);
            if (!hasSummary)
                continue;
            EXPECT_EQ(scalarOf(check,
                               s("SELECT TRIM(COALESCE(CF4POSTED, 'N')) FROM HIS_PHICCF4 "
                                 "WHERE HOSPITALRECORDID = ?"),
                               key)
                          .toString(),
                      posted.value(stay) ? s("Y") : s("N"));
            if (saved.contains(stay)) {
                EXPECT_EQ(scalarOf(check,
                                   s("SELECT HISTORYOFPRESENTILLNESS FROM HIS_PHICCF4 WHERE "
                                     "HOSPITALRECORDID = ?"),
                                   key)
                              .toString()
                              .trimmed(),
                          saved.value(stay));
            }
            EXPECT_TRUE(scalarOf(check,
                                 s("SELECT RECORDHOLDERID FROM HIS_PHICCF4 WHERE "
                                   "HOSPITALRECORDID = ?"),
                                 key)
                            .isNull());
        }
        if (::testing::Test::HasFailure())
            break;
    }
    int freshOpened = 0;
    for (int i = 3; i < 5; ++i)
        freshOpened += opened.contains(stays[i]) ? 1 : 0;
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM HIS_PHICCF4")), summariesBefore + freshOpened);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM HIS_HOSPITALRECORD")), staysBefore);
    // The mix went through every kind of write.
    EXPECT_GT(saves, 0);
    EXPECT_GT(posts, 0);
    EXPECT_GT(unposts, 0);
    std::printf("%d rounds: %d saves, %d postings, %d unpostings, %d new summaries\n", rounds,
                saves, posts, unposts, freshOpened);
    stations.clear();
    check.close();
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase(s("mixed"));
}

// A workstation in the test's own process, started as a person starts the
// program: config.txt names the database on the server, kelvor.ini the
// account (and what else `ini` adds), the dialogs are answered by script.
struct ProgramStation {
    ProgramStation(const QString& database, const Account& account, const QByteArray& ini = {}) {
        write(s("config.txt"), "path_server:" + database.toUtf8() + "\n");
        write(s("kelvor.ini"), "[database]\nuser=" + account.user.toUtf8() +
                                   "\npassword=" + account.password.toUtf8() + "\n" + ini);
        app = std::make_unique<Application>(dialogs, systemClock(), dir.path());
    }
    void write(const QString& name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    void loginWith(const QString& user, const QString& password) {
        dialogs.onModal(ModalWindow::Login, [this, user, password] {
            app->f_Login.setUserName(user);
            app->f_Login.setPassword(password);
            return app->f_Login.loginAsTyped();
        });
    }
    void start(const QString& user, const QString& password) {
        loginWith(user, password);
        app->f_Main.start();
    }
    // Opens a stay as the list's double click does.
    bool open(int stay) {
        Dataset& list = app->dm_1.listData.brw_IpdList;
        list.reopenWhere(s("WHERE D.ID = ?"), {stay});
        return !list.isEmpty() && app->f_RFA.openStay(stayOfListRow(list));
    }
    QStringList errors() const { return dialogs.texts(ScriptedDialogs::Kind::Error); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<Application> app;
};

// The message for a privilege the program's account lacks.
QString notGranted(const char* privilege, const char* table) {
    return s("The database account %1 has no permission for %2 on table %3.\n\nPlease ask IT "
             "to grant it: as SYSDBA, run \"GRANT %2 ON %3 TO %1;\", or apply the grants that "
             "\"kelvor-print --grants %1\" prints for this version of Kelvor.")
        .arg(wardUser, s(privilege), s(table));
}

// A physician's day on the server as the program's own account, made by
// "scripts/server.sh grant": the stay opened, saved, posted, printed and
// exported, a companion document and the referral form and letter stored
// and printed, the summary unposted by a physician who may, and users
// managed by the administrator. Nothing is refused for want of a grant.
TEST(ServerTier, APhysiciansDayAsTheProgramsOwnAccount) {
    Server server;
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    TestDb db;
    const QList<int> fresh = newStays(db);
    ASSERT_GE(fresh.size(), 2);
    const int stay = fresh[0];
    const int referred = fresh[1];
    ASSERT_NO_FATAL_FAILURE(completeAndDischarge(db, stay));
    const QString path = db.path();
    db.db().close();
    const QString database = server.load(path, s("day"));
    ASSERT_TRUE(server.grant(s("day")));
    Connection check;
    check.open(database, s("SYSDBA"), server.password());
    const auto stored = [&](const char* sql, const QVariant& key) {
        const QList<QVariantList> rows = check.select(s(sql), {key});
        return rows.isEmpty() ? QVariant() : rows[0].value(0);
    };

    ProgramStation ws(database, server.ward());
    ws.start(s("drreyes"), s("reyes123"));
    Application& app = *ws.app;
    ASSERT_TRUE(app.session.loggedIn) << ws.errors().join(s("\n")).toStdString();
    EXPECT_EQ(app.dm_1.db_1.select(s("SELECT TRIM(CURRENT_USER) FROM RDB$DATABASE"))
                  .value(0)
                  .value(0)
                  .toString(),
              wardUser);

    // Open, save, post.
    ASSERT_TRUE(ws.open(stay)) << ws.errors().join(s("\n")).toStdString();
    app.dm_1.summaryData.qry_RFA.setValue(s("HISTORYOFPRESENTILLNESS"), s("SAVED AS THE ACCOUNT"));
    ASSERT_TRUE(app.f_RFA.save(false)) << ws.errors().join(s("\n")).toStdString();
    EXPECT_EQ(
        stored("SELECT HISTORYOFPRESENTILLNESS FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?", stay)
            .toString()
            .trimmed(),
        s("SAVED AS THE ACCOUNT"));
    ws.dialogs.answer(true);
    ASSERT_TRUE(app.f_RFA.post())
        << ws.dialogs.texts(ScriptedDialogs::Kind::Warning).join(s("\n")).toStdString();
    ASSERT_TRUE(app.f_RFA.close());
    EXPECT_EQ(stored("SELECT CF4POSTED FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?", stay)
                  .toString()
                  .trimmed(),
              s("Y"));

    // Printed and exported; a companion document stored and printed.
    QTemporaryDir out;
    const Cf4Export::Outcome exported =
        Cf4Export(app, DocumentMode::Cf4, Cf4Export::Files::PdfAndXml).stay(stay, out.path());
    EXPECT_TRUE(QFile::exists(out.filePath(s("CF4-%1.pdf").arg(stay))));
    for (const QString& skipped : exported.skipped)
        EXPECT_FALSE(skipped.contains(s("permission"))) << skipped.toStdString();
    Stay opened;
    opened.id = stay;
    app.companionDocuments.open(opened, false);
    CompanionDocument* abstract = app.companionDocuments.document(DocumentMode::MedicalAbstract);
    abstract->rows().setValue(s("RECOMMENDATION"), s("STORED AS THE ACCOUNT"));
    abstract->store(false);
    EXPECT_EQ(stored("SELECT RECOMMENDATION FROM HIS_PHICMEDABSTRACT WHERE HOSPRECID = ?", stay)
                  .toString()
                  .trimmed(),
              s("STORED AS THE ACCOUNT"));
    const Cf4Export::Outcome printed =
        Cf4Export(app, DocumentMode::MedicalAbstract).stay(stay, out.path());
    EXPECT_EQ(printed.written, 1) << printed.skipped.join(s("\n")).toStdString();

    // The referral form and letter of a stay opened for the first time.
    ASSERT_TRUE(ws.open(referred)) << ws.errors().join(s("\n")).toStdString();
    app.f_RFA.selectDocument(DocumentMode::ReferralLetter);
    app.referrals.letter().rows().setValue(s("REFFEREDTO"), s("DR. SANTOS"));
    app.f_RFA.saveFromButton();
    app.f_RFA.selectDocument(DocumentMode::ReferralForm);
    app.referrals.form().rows().setValue(s("RHCIHCI"), s("REGIONAL MEDICAL CENTER"));
    app.f_RFA.saveFromButton();
    ASSERT_TRUE(app.f_RFA.close());
    EXPECT_EQ(stored("SELECT RHCIHCI FROM HIS_REFFERALFORM WHERE HOSPRECID = ?", referred)
                  .toString()
                  .trimmed(),
              s("REGIONAL MEDICAL CENTER"));
    EXPECT_EQ(stored("SELECT REFFEREDTO FROM HIS_REFFERALLETTER WHERE HOSPRECID = ?", referred)
                  .toString()
                  .trimmed(),
              s("DR. SANTOS"));
    for (const DocumentMode document : {DocumentMode::ReferralForm, DocumentMode::ReferralLetter}) {
        const Cf4Export::Outcome referral = Cf4Export(app, document).stay(referred, out.path());
        EXPECT_EQ(referral.written, 1) << referral.skipped.join(s("\n")).toStdString();
    }

    // Unposted by a physician who may.
    ws.loginWith(s("drcruz"), s("cruz123"));
    app.f_Main.logOff();
    ASSERT_TRUE(app.session.unpost);
    ws.dialogs.onModal(ModalWindow::UnpostRemarks, [&app] {
        app.f_UnpostRemarks.setRemarks(s("UNPOSTED AS THE ACCOUNT"));
        return true;
    });
    Dataset& list = app.dm_1.listData.brw_IpdList;
    list.reopenWhere(s("WHERE D.ID = ?"), {stay});
    ASSERT_FALSE(list.isEmpty());
    EXPECT_TRUE(app.f_UnpostRemarks.unpost(stayOfListRow(list)));
    EXPECT_EQ(stored("SELECT CF4POSTED FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?", stay)
                  .toString()
                  .trimmed(),
              s("N"));

    // The administrator adds a user.
    ws.loginWith(s("admin"), s("admin123"));
    app.f_Main.logOff();
    ASSERT_TRUE(app.f_Users.open());
    ws.dialogs.onModal(ModalWindow::UserTemp, [&app] {
        app.f_UserTemp.setUsername(s("tier"));
        app.f_UserTemp.setPassword(s("tier1"));
        app.f_UserTemp.setName(s("TIER, NEW"));
        return app.f_UserTemp.save();
    });
    app.f_Users.addUser();
    EXPECT_EQ(
        stored("SELECT NAME FROM USERADMIN WHERE LOGINNAME = ?", s("TIER")).toString().trimmed(),
        s("TIER, NEW"));
    EXPECT_TRUE(ws.errors().isEmpty()) << ws.errors().join(s("\n")).toStdString();
}

// The program's account on the server writes nothing beyond its grants:
// statements the program never runs are refused by the database and change
// nothing, and the message names the table and the GRANT IT would run. A
// grant taken away shows the same message on a workstation's save, which
// writes nothing of the stay; granted again, the next workstation saves.
TEST(ServerTier, TheProgramsAccountWritesNothingBeyondItsGrants) {
    Server server;
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    TestDb db;
    // One of the hospital's many tables the program never touches.
    db.exec(s("CREATE TABLE HIS_BILLING (ID INTEGER NOT NULL PRIMARY KEY, AMOUNT FLOAT)"));
    db.exec(s("INSERT INTO HIS_BILLING (ID, AMOUNT) VALUES (1, 100)"));
    const int stay = freeDraft(db);
    const QString path = db.path();
    db.db().close();
    const QString database = server.load(path, s("refused"));
    ASSERT_TRUE(server.grant(s("refused")));
    Connection check;
    check.open(database, s("SYSDBA"), server.password());
    const auto state = [&check] {
        return check
            .select(s("SELECT (SELECT COUNT(*) FROM HIS_BILLING), (SELECT SUM(AMOUNT) FROM "
                      "HIS_BILLING), (SELECT COUNT(*) FROM HIS_PHICCF4), (SELECT COUNT(*) FROM "
                      "USERADMIN) FROM RDB$DATABASE"))
            .value(0);
    };
    const QVariantList before = state();

    const struct {
        const char* sql;
        const char* privilege;
        const char* table;
    } refusals[] = {
        {"UPDATE HIS_BILLING SET AMOUNT = 0", "UPDATE", "HIS_BILLING"},
        {"INSERT INTO HIS_BILLING (ID, AMOUNT) VALUES (2, 5)", "INSERT", "HIS_BILLING"},
        {"DELETE FROM HIS_PHICCF4", "DELETE", "HIS_PHICCF4"},
        {"DELETE FROM USERADMIN", "DELETE", "USERADMIN"},
    };
    Connection ward;
    ward.open(database, wardUser, wardPassword);
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.sql);
        try {
            ward.execute(s(refusal.sql));
            ADD_FAILURE() << "the database let it through";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), DbError::Kind::NotGranted);
            EXPECT_EQ(error.message(), notGranted(refusal.privilege, refusal.table));
        }
        EXPECT_EQ(state(), before);
    }
    ward.close();

    // The grant to update stay records taken away (an attachment learns its
    // privileges when it starts): the save writes neither the stay nor its
    // summary and says what to grant.
    check.execute(s("REVOKE UPDATE ON HIS_HOSPITALRECORD FROM ") + wardUser);
    const auto stored = [&check, stay](const char* sql) {
        return check.select(s(sql), {stay}).value(0).value(0).toString().trimmed();
    };
    const char* historyOf = "SELECT HISTORYOFPRESENTILLNESS FROM HIS_PHICCF4 WHERE "
                            "HOSPITALRECORDID = ?";
    const char* complaintOf = "SELECT CHIEFCOMPLAINT FROM HIS_HOSPITALRECORD WHERE ID = ?";
    const QString history = stored(historyOf);
    const QString complaint = stored(complaintOf);
    {
        Station reyes(database, server.ward(), s("drreyes"), s("reyes123"));
        ASSERT_EQ(reyes.reply(), s("ready")) << reyes.errors().toStdString();
        reyes.send(s("open %1").arg(stay));
        ASSERT_EQ(reyes.reply(), s("opened %1").arg(stay)) << reyes.errors().toStdString();
        reyes.send(s("type HISTORY WITHOUT THE GRANT"));
        ASSERT_EQ(reyes.reply(), s("typed"));
        reyes.send(s("complaint COMPLAINT WITHOUT THE GRANT"));
        ASSERT_EQ(reyes.reply(), s("typed"));
        reyes.send(s("save"));
        EXPECT_EQ(reyes.reply(), s("failed"));
        const QString errors = reyes.errors();
        EXPECT_TRUE(errors.contains(s("Error: The clinical summary was not saved.\n\nThe record "
                                      "HIS_HOSPITALRECORD with ID %1 cannot be saved.\n\n")
                                        .arg(stay) +
                                    notGranted("UPDATE", "HIS_HOSPITALRECORD") + s("\n")))
            << errors.toStdString();
        EXPECT_EQ(stored(historyOf), history);
        EXPECT_EQ(stored(complaintOf), complaint);
        reyes.send(s("close"));
        EXPECT_EQ(reyes.reply(), s("closed")) << reyes.errors().toStdString();
    }
    // Granted again, the next workstation saves.
    check.execute(s("GRANT UPDATE ON HIS_HOSPITALRECORD TO ") + wardUser);
    Station reyes(database, server.ward(), s("drreyes"), s("reyes123"));
    ASSERT_EQ(reyes.reply(), s("ready")) << reyes.errors().toStdString();
    reyes.send(s("open %1").arg(stay));
    ASSERT_EQ(reyes.reply(), s("opened %1").arg(stay)) << reyes.errors().toStdString();
    reyes.send(s("complaint COMPLAINT WITH THE GRANT"));
    ASSERT_EQ(reyes.reply(), s("typed"));
    reyes.send(s("save"));
    EXPECT_EQ(reyes.reply(), s("saved")) << reyes.errors().toStdString();
    EXPECT_EQ(stored(complaintOf), s("COMPLAINT WITH THE GRANT"));
    reyes.send(s("close"));
    EXPECT_EQ(reyes.reply(), s("closed")) << reyes.errors().toStdString();
}

// What a workstation sends and receives on the loopback address while it
// logs in, lists, opens a stay whose patient has a known name, saves a known
// chief complaint and prints, captured with tcpdump. On the server as
// scripts/server.sh sets it up none of the texts is in the capture, in the
// database's one-byte character set nor in UTF-16; with encryption switched
// off for the attachment (on a server that allows that) the patient's name,
// the complaint and the login's password are there in clear, which shows the
// capture sees what crosses. The database account's password never crosses
// either way (Srp proves it without sending it).
struct WireCase {
    const char* name;
    const char* serverWireCrypt; // empty: as scripts/server.sh sets it up
    const char* clientEncryption;
    bool inClear;
};

class WhatCrossesTheWire : public ::testing::TestWithParam<WireCase> {};

TEST_P(WhatCrossesTheWire, IsEncryptedUnlessEncryptionIsOff) {
    const WireCase& wire = GetParam();
    Server server(s(wire.serverWireCrypt));
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    if (QStandardPaths::findExecutable(s("tcpdump")).isEmpty())
        GTEST_SKIP() << "needs tcpdump (scripts/install-deps.sh)";
    TestDb db;
    const int stay = freeDraft(db);
    const QByteArray patient = "QUILLFEATHER";
    const QByteArray complaint = "WHISTLING MARMALADE COUGH";
    const QByteArray password = "reyes123";
    db.exec(s("UPDATE HIS_HOSPITALRECORD SET LASTNAME = ?, DATETIMEDISCHARGED = ? WHERE ID = ?"),
            {QString::fromLatin1(patient), discharged, stay});
    const QString path = db.path();
    db.db().close();
    const QString database = server.load(path, s("wire"));
    ASSERT_TRUE(server.grant(s("wire")));

    QTemporaryDir out;
    const QString capture = out.filePath(s("wire.pcap"));
    QProcess tcpdump;
    tcpdump.setProcessChannelMode(QProcess::SeparateChannels);
    tcpdump.setReadChannel(QProcess::StandardError);
    kelvor::startWithStandardChannelsOnly(tcpdump);
    // As root throughout ("-Z root"): it writes into the test's own folder.
    // Each packet is taken from the kernel and written as it comes, so that
    // the capture is whole when tcpdump is stopped.
    tcpdump.start(s("tcpdump"),
                  {s("-i"), s("lo"), s("--immediate-mode"), s("-U"), s("-s"), s("0"), s("-Z"),
                   s("root"), s("-w"), capture, s("tcp"), s("port"), s("3050")});
    QByteArray said;
    while (!said.contains("listening on") && tcpdump.waitForReadyRead(10000))
        said += tcpdump.readAllStandardError();
    ASSERT_TRUE(said.contains("listening on")) << said.toStdString();
    {
        Station reyes(database, server.ward(s(wire.clientEncryption)), s("drreyes"),
                      QString::fromLatin1(password));
        ASSERT_EQ(reyes.reply(), s("ready")) << reyes.errors().toStdString();
        const QString day = discharged.date().toString(Qt::ISODate);
        reyes.send(s("list %1 %2").arg(day, day));
        EXPECT_TRUE(reyes.reply().startsWith(s("list ")));
        reyes.send(s("open %1").arg(stay));
        ASSERT_EQ(reyes.reply(), s("opened %1").arg(stay)) << reyes.errors().toStdString();
        reyes.send(s("type HISTORY TYPED ON THE WIRE"));
        EXPECT_EQ(reyes.reply(), s("typed"));
        reyes.send(s("complaint ") + QString::fromLatin1(complaint));
        EXPECT_EQ(reyes.reply(), s("typed"));
        reyes.send(s("save"));
        EXPECT_EQ(reyes.reply(), s("saved")) << reyes.errors().toStdString();
        reyes.send(s("print %1 %2").arg(stay).arg(out.path()));
        EXPECT_EQ(reyes.reply(), s("printed")) << reyes.errors().toStdString();
        reyes.send(s("close"));
        EXPECT_EQ(reyes.reply(), s("closed"));
    }
    tcpdump.terminate();
    ASSERT_TRUE(tcpdump.waitForFinished(30000));
    {
        Connection check;
        check.open(database, s("SYSDBA"), server.password());
        EXPECT_EQ(
            check.select(s("SELECT CHIEFCOMPLAINT FROM HIS_HOSPITALRECORD WHERE ID = ?"), {stay})
                .value(0)
                .value(0)
                .toString()
                .trimmed(),
            QString::fromLatin1(complaint))
            << "the complaint was saved";
    }
    QFile file(capture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 10000) << "the capture holds the workstation's traffic";

    const auto utf16 = [](const QByteArray& text) {
        const QString string = QString::fromLatin1(text);
        return QByteArray(reinterpret_cast<const char*>(string.utf16()), string.size() * 2);
    };
    const struct {
        const char* what;
        QByteArray text;
        bool crossesInClear;
    } texts[] = {{"the patient's name", patient, true},
                 {"the chief complaint", complaint, true},
                 {"the history", "HISTORY TYPED ON THE WIRE", true},
                 {"the login's password", password, true},
                 {"the database account's password", wardPassword.toLatin1(), false}};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.what);
        EXPECT_EQ(bytes.contains(text.text), wire.inClear && text.crossesInClear);
        EXPECT_FALSE(bytes.contains(utf16(text.text)));
    }
    std::printf("%s: %lld bytes captured; in clear:%s%s%s%s\n", wire.name,
                static_cast<long long>(bytes.size()), bytes.contains(patient) ? " name" : "",
                bytes.contains(complaint) ? " complaint" : "",
                bytes.contains(password) ? " login password" : "",
                bytes.contains(wardPassword.toLatin1()) ? " account password" : "");
}

INSTANTIATE_TEST_SUITE_P(
    ServerTier, WhatCrossesTheWire,
    ::testing::Values(WireCase{"AsTheServerIsSetUp", "", "", false},
                      WireCase{"WithEncryptionSwitchedOff", "Enabled", "disabled", true}),
    [](const ::testing::TestParamInfo<WireCase>& info) { return std::string(info.param.name); });

// encryption=required in kelvor.ini: the program starts on a server that
// encrypts and refuses, saying what IT changes on the server, one that does
// not; without the setting the same server is used unencrypted, as before.
struct RequiredCase {
    const char* name;
    const char* serverWireCrypt;
    const char* ini;
    bool refused;
    bool encrypted;
};

class RequiredEncryption : public ::testing::TestWithParam<RequiredCase> {};

TEST_P(RequiredEncryption, RefusesAServerThatDoesNotEncrypt) {
    const RequiredCase& required = GetParam();
    Server server(s(required.serverWireCrypt));
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    TestDb db;
    const QString path = db.path();
    db.db().close();
    const QString database = server.load(path, s("required"));
    ASSERT_TRUE(server.grant(s("required")));

    ProgramStation ws(database, server.ward(), required.ini);
    ws.start(s("drreyes"), s("reyes123"));
    if (required.refused) {
        EXPECT_EQ(ws.errors(),
                  QStringList{s("The connection to the database \"%1\" is not encrypted, and "
                                "this workstation requires encryption (encryption=required in "
                                "kelvor.ini).\n\nPlease ask IT to make the database server "
                                "encrypt its connections: in the server's firebird.conf set "
                                "\"WireCrypt = Required\" (or Enabled) and \"AuthServer = "
                                "Srp\", so that accounts log in with Srp, which provides the "
                                "key; then restart the server.\n\nKelvor will close.")
                                  .arg(database)});
        EXPECT_TRUE(ws.dialogs.terminated());
        EXPECT_FALSE(ws.app->session.loggedIn);
        return;
    }
    ASSERT_TRUE(ws.app->session.loggedIn) << ws.errors().join(s("\n")).toStdString();
    EXPECT_EQ(ws.app->dm_1.db_1.wireEncrypted(), required.encrypted);
}

INSTANTIATE_TEST_SUITE_P(ServerTier, RequiredEncryption,
                         ::testing::Values(RequiredCase{"OnTheServerAsSetUp", "",
                                                        "encryption=required\n", false, true},
                                           RequiredCase{"OnAServerThatDoesNotEncrypt", "Disabled",
                                                        "encryption=required\n", true, false},
                                           RequiredCase{"NotRequiredOnAServerThatDoesNotEncrypt",
                                                        "Disabled", "", false, false}),
                         [](const ::testing::TestParamInfo<RequiredCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace kelvor::test
