// A workstation killed (SIGKILL) while the physician types loses nothing:
// a fresh program opening the same stay offers back every typed character,
// and after a save nothing at all. Real processes with the real editor
// window, typed into key by key.
#include "base/childprocess.h"
#include "testdb.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kelvor::test::TestDb;

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

constexpr int stay = 99401;

class TypingStation {
public:
    TypingStation(const QString& database, const QString& dataHome) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u8("XDG_DATA_HOME"), dataHome);
        m_process.setProcessEnvironment(env);
        kelvor::startWithStandardChannelsOnly(m_process);
        m_process.start(u8(KELVOR_TEST_TYPING), {database, u8("drreyes"), u8("reyes123")});
        m_ready = m_process.waitForStarted() && !until(u8("ready")).isEmpty();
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
                                  << lines.join(u8(" | ")).toStdString() << "\n"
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
    return lines.filter(QRegularExpression(u8("^asked: ")));
}

QStringList journalFiles(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, {u8("*.journal")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// The embedded engine serves one process at a time: the test's own
// connection is closed while a workstation runs, and opened again to look.
QString savedHistory(TestDb& db) {
    EXPECT_TRUE(db.db().open());
    const QString history =
        db.scalar(u8("SELECT FIRST 1 HISTORYOFPRESENTILLNESS FROM HIS_PHICCF4 WHERE "
                     "HOSPITALRECORDID = ?"),
                  {stay})
            .toString();
    db.db().close();
    return history;
}

// The test's stay, admitted now; the test's connection is closed for the
// workstations.
void addStay(TestDb& db, const QString& firstName) {
    db.exec(u8("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, FIRSTNAME, DATETIMEADMITTED, "
               "CANCELLED) VALUES (?, 'KILLED', ?, CURRENT_TIMESTAMP, 'N')"),
            {stay, firstName});
    db.db().close();
}

TEST(TypingCrash, AKilledProgramsTypingIsOfferedBackAndNothingAfterASave) {
    TestDb db;
    addStay(db, u8("WHILE TYPING"));
    QTemporaryDir dataHome;
    const QString history = u8("Fever since Monday, 38.5 C; dry cough at night.");
    const QString complaint = u8("FEVER AND COUGH");
    const QString open = u8("open %1").arg(stay);

    {
        TypingStation station(db.path(), dataHome.path());
        ASSERT_TRUE(station.ready());
        ASSERT_TRUE(asked(station.send(open, u8("opened"))).isEmpty());
        // Nothing is told while typing (a journal that cannot be written
        // would say so).
        EXPECT_EQ(station.send(u8("type CHIEFCOMPLAINT ") + complaint, u8("typed")),
                  QStringList{u8("typed")});
        EXPECT_EQ(station.send(u8("click FEVER"), u8("clicked")), QStringList{u8("clicked")});
        EXPECT_EQ(station.send(u8("type HISTORYOFPRESENTILLNESS ") + history, u8("typed")),
                  QStringList{u8("typed")});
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
        station.send(u8("answer yes"), u8("answered"));
        const QStringList opening = station.send(open, u8("opened"));
        ASSERT_EQ(asked(opening).size(), 1) << opening.join(u8(" | ")).toStdString();
        EXPECT_TRUE(asked(opening).first().startsWith(u8("asked: Restore what was typed on ")));
        EXPECT_EQ(station.send(u8("show HISTORYOFPRESENTILLNESS"), u8("shows")).last(),
                  u8("shows ") + history);
        EXPECT_EQ(station.send(u8("show CHIEFCOMPLAINT"), u8("shows")).last(),
                  u8("shows ") + complaint);
        EXPECT_EQ(station.send(u8("show FEVER"), u8("shows")).last(), u8("shows checked"));
        if (round == 1) {
            station.send(u8("save"), u8("saved"));
            EXPECT_EQ(journalFiles(dataHome.path()), QStringList());
        }
        station.kill();
        // Not in the database until it is saved.
        EXPECT_EQ(savedHistory(db) == history, round == 1);
    }

    TypingStation station(db.path(), dataHome.path());
    ASSERT_TRUE(station.ready());
    const QStringList opening = station.send(open, u8("opened"));
    EXPECT_TRUE(asked(opening).isEmpty()) << opening.join(u8(" | ")).toStdString();
    EXPECT_EQ(station.send(u8("show HISTORYOFPRESENTILLNESS"), u8("shows")).last(),
              u8("shows ") + history);
    station.quit();
}

// The same for a companion document's page: typed into, killed, offered
// back; Enter answers the question with its default, which restores; the
// document's button then stores it, and nothing is left to offer.
TEST(TypingCrash, ADocumentsTypingIsOfferedBackAndEnterRestoresIt) {
    TestDb db;
    addStay(db, u8("IN A DOCUMENT"));
    QTemporaryDir dataHome;
    const QString findings = u8("CBC: WBC 14,000; CHEST X-RAY: RIGHT LOWER LOBE PNEUMONIA");
    const QString field = u8("qry_DisSumPERTINENTLABFINDINGS");
    const QString open = u8("open %1").arg(stay);
    {
        TypingStation station(db.path(), dataHome.path());
        ASSERT_TRUE(station.ready());
        station.send(open, u8("opened"));
        station.send(u8("document Discharge Summary"), u8("shown"));
        EXPECT_EQ(station.send(u8("type ") + field + u8(" ") + findings, u8("typed")),
                  QStringList{u8("typed")});
        station.kill();
    }
    ASSERT_EQ(journalFiles(dataHome.path()).size(), 1);

    TypingStation station(db.path(), dataHome.path());
    ASSERT_TRUE(station.ready());
    station.send(u8("answer enter"), u8("answered"));
    const QStringList opening = station.send(open, u8("opened"));
    ASSERT_EQ(asked(opening).size(), 1) << opening.join(u8(" | ")).toStdString();
    station.send(u8("document Discharge Summary"), u8("shown"));
    EXPECT_EQ(station.send(u8("show ") + field, u8("shows")).last(), u8("shows ") + findings);
    EXPECT_EQ(journalFiles(dataHome.path()), QStringList()) << "stored by its button";
    station.quit();
    ASSERT_TRUE(db.db().open());
    EXPECT_EQ(db.scalar(u8("SELECT PERTINENTLABFINDINGS FROM HIS_PHICDISCHARGESUMMARY WHERE "
                           "HOSPRECID = ?"),
                        {stay})
                  .toString(),
              findings);
}

} // namespace
