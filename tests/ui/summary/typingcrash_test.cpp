// A workstation killed (SIGKILL) while the physician types loses nothing:
// a fresh program opening the same stay offers back every typed character,
// and after a save nothing at all. Real processes with the real editor
// window, typed into key by key.
#include "base/childprocess.h"
#include "base/literal.h"
#include "testdb.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kelvor::s;
using kelvor::test::TestDb;

namespace {

constexpr int stay = 99401;

class TypingStation {
public:
    TypingStation(const QString& database, const QString& dataHome) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(s("XDG_DATA_HOME"), dataHome);
        m_process.setProcessEnvironment(env);
        kelvor::startWithStandardChannelsOnly(m_process);
        m_process.start(s(KELVOR_TEST_TYPING), {database, s("drreyes"), s("reyes123")});
        m_ready = m_process.waitForStarted() && !until(s("ready")).isEmpty();
    }
    ~TypingStation() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool ready() const { return m_ready; }

    // Sends `command` and gives every line the program wrote up to the one
    // starting with `reply`, that one included.
    QStringList send(const QString& command, const QString& reply) {
        m_process.write(command.toUtf8() + '\n');
        return until(reply);
    }
    // SIGKILL: nothing of the program runs any more.
    void kill() {
        m_process.kill();
        m_process.waitForFinished();
    }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    void quit() {
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        EXPECT_TRUE(m_process.waitForFinished());
    }

private:
    QStringList until(const QString& reply) {
        QStringList lines;
        for (;;) {
            while (!m_process.canReadLine()) {
                // A program that hangs or dies fails the test, not the run.
                if (!m_process.waitForReadyRead(60000)) {
                    ADD_FAILURE() << "no \"" << reply.toStdString() << "\" after "
                                  << lines.join(s(" | ")).toStdString() << "\n"
                                  << m_process.readAllStandardError().toStdString();
                    return lines;
                }
            }
            const QString line = QString::fromUtf8(m_process.readLine()).chopped(1);
            lines << line;
            if (line.startsWith(reply))
                return lines;
        }
    }

    QProcess m_process;
    bool m_ready = false;
};

QStringList asked(const QStringList& lines) {
    return lines.filter(QRegularExpression(s("^asked: ")));
}

QStringList journalFiles(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, {s("*.journal")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// The embedded engine serves one process at a time: the test's own
// connection is closed while a workstation runs, and opened again to look.
QString savedHistory(TestDb& db) {
    EXPECT_TRUE(db.db().open());
    const QString history =
        db.scalar(s("SELECT FIRST 1 HISTORYOFPRESENTILLNESS FROM HIS_PHICCF4 WHERE "
                    "HOSPITALRECORDID = ?"),
                  {stay})
            .toString();
    db.db().close();
    return history;
}

// The test's stay, admitted now; the test's connection is closed for the
// workstations.
void addStay(TestDb& db, const QString& firstName) {
    db.exec(s("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, FIRSTNAME, DATETIMEADMITTED, "
              "CANCELLED) VALUES (?, 'KILLED', ?, CURRENT_TIMESTAMP, 'N')"),
            {stay, firstName});
    db.db().close();
}

TEST(TypingCrash, AKilledProgramsTypingIsOfferedBackAndNothingAfterASave) {
    TestDb db;
    addStay(db, s("WHILE TYPING"));
    QTemporaryDir dataHome;
    const QString history = s("Fever since Monday, 38.5 C; dry cough at night.");
    const QString complaint = s("FEVER AND COUGH");
    const QString open = s("open %1").arg(stay);

    {
        TypingStation station(db.path(), dataHome.path());
        ASSERT_TRUE(station.ready());
        ASSERT_TRUE(asked(station.send(open, s("opened"))).isEmpty());
        // Nothing is told while typing (a journal that cannot be written
        // would say so).
        EXPECT_EQ(station.send(s("type CHIEFCOMPLAINT ") + complaint, s("typed")),
                  QStringList{s("typed")});
        EXPECT_EQ(station.send(s("click FEVER"), s("clicked")), QStringList{s("clicked")});
        EXPECT_EQ(station.send(s("type HISTORYOFPRESENTILLNESS ") + history, s("typed")),
                  QStringList{s("typed")});
        station.kill();
        EXPECT_EQ(station.exitStatus(), QProcess::CrashExit);
    }
    EXPECT_EQ(journalFiles(dataHome.path()).size(), 1);

    // Offered back, every character in the editor; killed again before a
    // save, it is offered once more.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TypingStation station(db.path(), dataHome.path());
        ASSERT_TRUE(station.ready());
        station.send(s("answer yes"), s("answered"));
        const QStringList opening = station.send(open, s("opened"));
        ASSERT_EQ(asked(opening).size(), 1) << opening.join(s(" | ")).toStdString();
        EXPECT_TRUE(asked(opening).first().startsWith(s("asked: Restore what was typed on ")));
        EXPECT_EQ(station.send(s("show HISTORYOFPRESENTILLNESS"), s("shows")).last(),
                  s("shows ") + history);
        EXPECT_EQ(station.send(s("show CHIEFCOMPLAINT"), s("shows")).last(),
                  s("shows ") + complaint);
        EXPECT_EQ(station.send(s("show FEVER"), s("shows")).last(), s("shows checked"));
        if (round == 1) {
            station.send(s("save"), s("saved"));
            EXPECT_EQ(journalFiles(dataHome.path()), QStringList());
        }
        station.kill();
        // Not in the database until it is saved.
        EXPECT_EQ(savedHistory(db) == history, round == 1);
    }

    TypingStation station(db.path(), dataHome.path());
    ASSERT_TRUE(station.ready());
    const QStringList opening = station.send(open, s("opened"));
    EXPECT_TRUE(asked(opening).isEmpty()) << opening.join(s(" | ")).toStdString();
    EXPECT_EQ(station.send(s("show HISTORYOFPRESENTILLNESS"), s("shows")).last(),
              s("shows ") + history);
    station.quit();
}

// The same for a companion document's page: typed into, killed, offered
// back; Enter answers the question with its default, which restores; the
// document's button then stores it, and nothing is left to offer.
TEST(TypingCrash, ADocumentsTypingIsOfferedBackAndEnterRestoresIt) {
    TestDb db;
    addStay(db, s("IN A DOCUMENT"));
    QTemporaryDir dataHome;
    const QString findings = s("CBC: WBC 14,000; CHEST X-RAY: RIGHT LOWER LOBE PNEUMONIA");
    const QString field = s("qry_DisSumPERTINENTLABFINDINGS");
    const QString open = s("open %1").arg(stay);
    {
        TypingStation station(db.path(), dataHome.path());
        ASSERT_TRUE(station.ready());
        station.send(open, s("opened"));
        station.send(s("document Discharge Summary"), s("shown"));
        EXPECT_EQ(station.send(s("type ") + field + s(" ") + findings, s("typed")),
                  QStringList{s("typed")});
        station.kill();
    }
    ASSERT_EQ(journalFiles(dataHome.path()).size(), 1);

    TypingStation station(db.path(), dataHome.path());
    ASSERT_TRUE(station.ready());
    station.send(s("answer enter"), s("answered"));
    const QStringList opening = station.send(open, s("opened"));
    ASSERT_EQ(asked(opening).size(), 1) << opening.join(s(" | ")).toStdString();
    station.send(s("document Discharge Summary"), s("shown"));
    EXPECT_EQ(station.send(s("show ") + field, s("shows")).last(), s("shows ") + findings);
    EXPECT_EQ(journalFiles(dataHome.path()), QStringList()) << "stored by its button";
    station.quit();
    ASSERT_TRUE(db.db().open());
    EXPECT_EQ(db.scalar(s("SELECT PERTINENTLABFINDINGS FROM HIS_PHICDISCHARGESUMMARY WHERE "
                          "HOSPRECID = ?"),
                        {stay})
                  .toString(),
              findings);
}

} // namespace
