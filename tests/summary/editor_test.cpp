// The clinical summary editor's logic on a real fixture database: opening a
// stay with its record holder, saving, closing, unposting.
#include "../documents/documentstation.h"
#include "base/literal.h"
#include "data/printcopy.h"
#include "editorharness.h"
#include "summary/checklist.h"
#include "summary/summaryrecord.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <functional>
#include <thread>

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// This name contains Ñ, so the holder name is checked to come back from the database with its
// non-ASCII letter intact.
const QString reyes = s("REYES, JOSE MIGUEL S., MD");
const QString pena = s("PEÑA, ANTONIO B., MD");

// This is the exact warning a refused user sees, built from the current holder's name.
QString heldText(const QString& holder) {
    return holder + s(" is currently accessing this record! Cannot proceed at the moment.");
}

// When the query fails, a test failure is recorded and an empty list is returned. Callers then get
// 0 from value(0), and their ASSERT_GT(stay, 0) stops the test.
QList<int> ids(TestDb& db, const QString& sql) {
    QSqlQuery query(db.db());
    EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    QList<int> result;
    while (query.next())
        result << query.value(0).toInt();
    return result;
}

// Stays of the fixture by the state of their summary.
QList<int> staysWithoutSummary(TestDb& db) {
    // Only stays that are not cancelled and have no summary row are returned. Ordering by ID makes
    // value(0) pick the same stay on every run.
    return ids(db, s("SELECT H.ID FROM HIS_HOSPITALRECORD H WHERE H.CANCELLED = 'N' AND NOT "
                     "EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID) "
                     "ORDER BY H.ID"));
}
// Only stays with exactly one summary row that nobody holds are returned, filtered by the posted
// flag. COALESCE counts a null flag as 'N'. Callers pass only "Y" or "N", and that value is placed
// straight into the SQL text.
QList<int> staysWithSummary(TestDb& db, const char* posted) {
    return ids(db, s("SELECT H.ID FROM HIS_HOSPITALRECORD H WHERE H.CANCELLED = 'N' AND "
                     "(SELECT COUNT(*) FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID) = 1 "
                     "AND EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID "
                     "AND C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = '") +
                       s(posted) + s("') ORDER BY H.ID"));
}

int summaryCount(TestDb& db, int stay) {
    return db.scalar(s("SELECT COUNT(*) FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), {stay})
        .toInt();
}

// With several rows for a stay this reads the one with the lowest ID. That is why the two-row test
// below reads rows by their ID instead.
QVariant summaryValue(TestDb& db, int stay, const char* column) {
    return db.scalar(s("SELECT FIRST 1 ") + s(column) +
                         s(" FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ? ORDER BY ID"),
                     {stay});
}

// Every test gets its own TestDb, so a change to the database in one test does not reach another.
class Editor : public ::testing::Test {
protected:
    TestDb db;
};

TEST_F(Editor, OpeningANewStayCreatesItsSummaryHeldEvenWhenClosedAtOnce) {
    // If the fixture has no such stay, value(0) gives 0 and the assertion below stops the test.
    const int stay = staysWithoutSummary(db).value(0);
    ASSERT_GT(stay, 0);
    // The CF3 row count is taken before opening, to prove later that closing writes none of the
    // companion rows.
    const int cf3Rows = db.scalar(s("SELECT COUNT(*) FROM HIS_PHICCF3")).toInt();
    // The companion documents start their rows with the stay.
    DocumentStation ws(db, 2, reyes, s("10.1.2.3"));
    int closedSignals = 0;
    // Counting the closed signal shows it fires once, even when close is called a second time.
    QObject::connect(&ws.editor, &Tf_RFA::closed, [&] { ++closedSignals; });

    ASSERT_TRUE(ws.open(stay));
    EXPECT_TRUE(ws.editor.isOpen());
    EXPECT_TRUE(ws.view.visible);
    // Opening saves the new summary row without any message to the user.
    EXPECT_TRUE(ws.dialogs.shown().isEmpty()) << "the opening's save is silent";
    // The summary row exists and is held before anything is typed.
    EXPECT_EQ(summaryCount(db, stay), 1);
    // The row is stamped as created by user 2, with no updater yet, and is already held by that
    // user with name, address and time.
    EXPECT_EQ(summaryValue(db, stay, "OBAPPLICABLE").toString(), s("Y"));
    EXPECT_EQ(summaryValue(db, stay, "CREATEDBY").toInt(), 2);
    EXPECT_FALSE(summaryValue(db, stay, "CREATEDDATETIME").isNull());
    EXPECT_TRUE(summaryValue(db, stay, "UPDATEDBY").isNull());
    EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERID").toInt(), 2);
    EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERNAME").toString(), reyes);
    EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERIP").toString(), s("10.1.2.3"));
    EXPECT_FALSE(summaryValue(db, stay, "RECORDHOLDERTIME").isNull());
    // The editor works on that row; OBGYN_NAY ticks "not applicable".
    ProgramData& dm = *ws.dm;
    EXPECT_EQ(dm.summaryData.qry_RFA.state(), Dataset::State::Edit);
    EXPECT_EQ(dm.summaryData.qry_RFA.asInteger(s("HOSPITALRECORDID")), stay);
    // While OBAPPLICABLE is "Y", OBGYN_NAY reads "P". Setting OBAPPLICABLE to "N" empties
    // OBGYN_NAY in the dataset itself, before any save.
    EXPECT_EQ(dm.summaryData.qry_RFA.asString(s("OBGYN_NAY")), s("P"));
    dm.summaryData.qry_RFA.setValue(s("OBAPPLICABLE"), s("N"));
    EXPECT_EQ(dm.summaryData.qry_RFA.asString(s("OBGYN_NAY")), QString());
    EXPECT_EQ(dm.summaryData.qry_HospRec.state(), Dataset::State::Edit);
    // The CF3 and other companion datasets sit in Insert state: their rows are pending and are not
    // yet in the database.
    EXPECT_EQ(dm.documentData.qry_CF3.state(), Dataset::State::Insert);
    EXPECT_EQ(dm.documentData.qry_CF3.asString(s("DEVORIENTATION")), s("N"));
    for (Dataset* companion : {&dm.documentData.qry_DisSum, &dm.documentData.qry_OB,
                               &dm.documentData.qry_MedAbs, &dm.documentData.qry_PCR})
        EXPECT_EQ(companion->state(), Dataset::State::Insert) << companion->name().toStdString();
    // CF4 mode, first page.
    EXPECT_EQ(ws.editor.documentMode(), DocumentMode::Cf4);
    EXPECT_EQ(ws.editor.currentPage(), 0);
    EXPECT_EQ(ws.editor.printCaption(), s("Print CF4"));
    // In CF4 mode pages 0 to 5 are visible and every later page is hidden.
    for (int page = 0; page < Tf_RFA::pageCount; ++page)
        EXPECT_EQ(ws.editor.pageVisible(page), page <= 5) << page;

    // Closing releases the hold by clearing all four holder columns but keeps the row and its
    // creator.
    EXPECT_TRUE(ws.editor.close());
    EXPECT_FALSE(ws.editor.isOpen());
    EXPECT_FALSE(ws.view.visible);
    EXPECT_EQ(closedSignals, 1);
    EXPECT_EQ(summaryCount(db, stay), 1);
    EXPECT_TRUE(summaryValue(db, stay, "RECORDHOLDERID").isNull());
    EXPECT_TRUE(summaryValue(db, stay, "RECORDHOLDERNAME").isNull());
    EXPECT_TRUE(summaryValue(db, stay, "RECORDHOLDERIP").isNull());
    EXPECT_TRUE(summaryValue(db, stay, "RECORDHOLDERTIME").isNull());
    EXPECT_EQ(summaryValue(db, stay, "CREATEDBY").toInt(), 2);
    // Closing does not save: the cleared box and the companion rows stay unwritten.
    EXPECT_EQ(summaryValue(db, stay, "OBAPPLICABLE").toString(), s("Y"));
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM HIS_PHICCF3")).toInt(), cf3Rows);
    // A second close still returns true but does not emit closed again.
    EXPECT_TRUE(ws.editor.close()) << "a second close has nothing to do";
    EXPECT_EQ(closedSignals, 1);
}

// A posted summary opens read-only, yet the opening still claims it: the holder and UPDATEDBY are
// written even though the summary is posted.
TEST_F(Editor, OpeningAPostedSummaryClaimsItsHolder) {
    const int stay = staysWithSummary(db, "Y").value(0);
    ASSERT_GT(stay, 0);
    EditorStation ws(db, 2, reyes);
    ASSERT_TRUE(ws.open(stay));
    EXPECT_TRUE(ws.editor.isPosted());
    EXPECT_TRUE(ws.editor.readOnly());
    EXPECT_EQ(summaryValue(db, stay, "CF4POSTED").toString(), s("Y"));
    EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERID").toInt(), 2);
    EXPECT_EQ(summaryValue(db, stay, "UPDATEDBY").toInt(), 2);
    EXPECT_EQ(summaryCount(db, stay), 1);
}

TEST_F(Editor, ASecondUserIsRefusedWithTheHoldersNameAndLetInAfterTheClose) {
    const int stay = staysWithSummary(db, "N").value(0);
    ASSERT_GT(stay, 0);
    EditorStation first(db, 2, reyes);
    EditorStation second(db, 4, pena);
    ASSERT_TRUE(first.open(stay));

    // The refused user gets one warning naming the holder. Nothing is shown or loaded, and the
    // first user keeps the hold.
    EXPECT_FALSE(second.open(stay));
    EXPECT_EQ(second.dialogs.texts(Kind::Warning), QStringList({heldText(reyes)}));
    EXPECT_FALSE(second.editor.isOpen());
    EXPECT_EQ(second.view.shows, 0);
    EXPECT_FALSE(second.dm->summaryData.qry_RFA.isOpen())
        << "nothing is loaded for the refused user";
    EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERID").toInt(), 2);

    // After the first user closes and the hold is cleared, the same station that was refused can
    // open the stay and becomes the holder.
    ASSERT_TRUE(first.editor.close());
    second.dialogs.clear();
    ASSERT_TRUE(second.open(stay));
    EXPECT_TRUE(second.dialogs.shown().isEmpty());
    EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERID").toInt(), 4);
    EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERNAME").toString(), pena);
}

// The same user id on two stations is not refused. The hold follows the last opening, so the
// address becomes the ward's.
TEST_F(Editor, TheSameUserOnTwoWorkstations) {
    const int stay = staysWithSummary(db, "N").value(0);
    EditorStation desk(db, 2, reyes, s("10.0.0.1"));
    EditorStation ward(db, 2, reyes, s("10.0.0.2"));
    ASSERT_TRUE(desk.open(stay));
    ASSERT_TRUE(ward.open(stay));
    EXPECT_TRUE(ward.dialogs.shown().isEmpty());
    EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERIP").toString(), s("10.0.0.2"));

    // The first to close empties the holder; the other's next save sets it again.
    ASSERT_TRUE(ward.editor.close());
    // The ward's close clears the hold even though the desk still has the summary open.
    EXPECT_TRUE(summaryValue(db, stay, "RECORDHOLDERID").isNull());
    EXPECT_TRUE(desk.editor.isOpen());
    // The desk's next save claims the row again, with its own address.
    ASSERT_TRUE(desk.editor.save());
    EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERID").toInt(), 2);
    EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERIP").toString(), s("10.0.0.1"));
}

TEST_F(Editor, TwentyWorkstationsOpeningOneNewStayAtOnceGiveOneHolderAndOneSummary) {
    constexpr int stations = 20;
    const QList<int> stays = staysWithoutSummary(db);
    ASSERT_GE(stays.size(), 3);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const int stay = stays[round];
        // The barrier is used twice. The first time makes all twenty opens start together; the
        // second keeps every station alive until all have tried, so the winner still holds the
        // summary while the others try.
        std::barrier start(stations);
        std::atomic<int> opened = 0;
        std::atomic<int> refused = 0;
        std::atomic<int> winner = 0;
        // Each thread writes only its own slot, and the slots are read after join, so they need no
        // lock.
        QStringList warnings[stations];
        std::vector<std::thread> threads;
        for (int i = 0; i < stations; ++i) {
            threads.emplace_back([&, i] {
                // User ids run from 100 to 119, so the winner's id also gives its expected name in
                // the others' warnings.
                const int userid = 100 + i;
                EditorStation ws(db, userid, s("WORKSTATION %1").arg(userid));
                start.arrive_and_wait();
                if (ws.open(stay)) {
                    ++opened;
                    winner = userid;
                } else {
                    ++refused;
                }
                warnings[i] = ws.dialogs.texts(Kind::Warning);
                // Everybody stays until all have tried: the winner keeps
                // the summary open meanwhile.
                start.arrive_and_wait();
            });
        }
        for (std::thread& thread : threads)
            thread.join();

        // Exactly one station opens; the other nineteen are refused, only one summary row is
        // created, and its holder is the winner.
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(refused, stations - 1);
        EXPECT_EQ(summaryCount(db, stay), 1);
        EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERID").toInt(), winner.load());
        const QString winnerName = s("WORKSTATION %1").arg(winner.load());
        for (int i = 0; i < stations; ++i) {
            if (100 + i != winner) {
                EXPECT_EQ(warnings[i], QStringList({heldText(winnerName)})) << i;
            }
        }
    }
}

// This is the message for a row locked by another transaction, as opposed to a summary held by a
// named user.
const QString busyText = s("This patient's record is being changed by another workstation or "
                           "program. Please try again in a moment.");

// Another program holds a row in an open transaction while a stay opens. The
// stay's own row keeps nobody out of a summary that exists; it matters only
// while the summary is created. A busy record is told once, within the lock
// timeout.
struct HeldRowCase {
    const char* name;
    // summaryExists picks a stay with one unheld draft summary, or a stay without any summary.
    bool summaryExists;
    const char* held; // the other program's change, on the stay's rows
    bool opens;
};

// The Editor base gives each parameter its own fresh database.
class HeldRow : public Editor, public ::testing::WithParamInterface<HeldRowCase> {};

TEST_P(HeldRow, OpensAtOnceOrSaysSoOnceWithinTheLockTimeout) {
    const HeldRowCase& c = GetParam();
    const int stay =
        c.summaryExists ? staysWithSummary(db, "N").value(0) : staysWithoutSummary(db).value(0);
    ASSERT_GT(stay, 0);
    // The row count is kept to show that a refused opening creates no summary.
    const int summaries = summaryCount(db, stay);
    EditorStation ws(db, 2, reyes);
    // Long enough that one wait, a second one and none at all stay far apart
    // on a busy machine: the engine ends a wait on whole seconds, a little
    // early at most.
    constexpr int lockTimeout = 4;
    // With a timeout of 4 s and the engine ending a wait up to a second early, one wait lasts at
    // least 3000 ms. Two waits would last at least 6000 ms, so the window from 3000 to 6000 ms
    // means exactly one wait.
    constexpr qint64 shortestWait = (lockTimeout - 1) * 1000;
    // Only the editor's own connection gets this lock timeout.
    ws.dm->db_1.setLockTimeout(lockTimeout);
    Connection other;
    other.open(db.path(), s("SYSDBA"), QString());
    // The other program's transaction stays open. Even an update that sets a column to itself
    // keeps the row locked until it ends, and the count of 1 proves the row exists.
    auto held = std::make_unique<Transaction>(other);
    ASSERT_EQ(held->execute(s(c.held), {stay}), 1);

    QElapsedTimer timer;
    timer.start();
    // The time spent inside open is what the checks below bound.
    EXPECT_EQ(ws.open(stay), c.opens);
    const qint64 elapsed = timer.elapsed();
    EXPECT_EQ(ws.editor.isOpen(), c.opens);
    if (c.opens) {
        EXPECT_TRUE(ws.dialogs.shown().isEmpty());
        EXPECT_LT(elapsed, shortestWait) << "nothing waited for the held row";
        EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERID").toInt(), 2);
    } else {
        EXPECT_EQ(ws.dialogs.texts(Kind::Warning), QStringList{busyText});
        EXPECT_EQ(ws.dialogs.shown().size(), 1);
        EXPECT_LT(elapsed, 2 * shortestWait) << "one wait of the lock timeout, not two";
        EXPECT_GE(elapsed, shortestWait)
            << "it waited for the row to be freed, it did not give up at once";
        // A refused opening leaves the number of summary rows as it was.
        EXPECT_EQ(summaryCount(db, stay), summaries);
    }
    // Rolling back frees the row; after the refusal, the same station must then open the stay.
    held->rollback();
    held.reset();
    if (!c.opens) {
        ws.dialogs.clear();
        EXPECT_TRUE(ws.open(stay)) << "once the row is free the stay opens";
    }
}

// A held stay row does not stop a stay whose summary exists from opening at once. A held summary
// row, or a held stay row while the summary still has to be created, ends in the busy message
// after one wait.
INSTANTIATE_TEST_SUITE_P(
    Editor, HeldRow,
    ::testing::Values(
        HeldRowCase{"StayRowOfAStayWithASummary", true,
                    "UPDATE HIS_HOSPITALRECORD SET CHIEFCOMPLAINT = CHIEFCOMPLAINT WHERE ID = ?",
                    true},
        HeldRowCase{"SummaryRow", true,
                    "UPDATE HIS_PHICCF4 SET VITALRR = VITALRR WHERE HOSPITALRECORDID = ?", false},
        HeldRowCase{"StayRowOfAStayWithoutASummary", false,
                    "UPDATE HIS_HOSPITALRECORD SET CHIEFCOMPLAINT = CHIEFCOMPLAINT WHERE ID = ?",
                    false}),
    [](const ::testing::TestParamInfo<HeldRowCase>& info) { return std::string(info.param.name); });

// The summary's row is released while the opening waits for it: what the
// other program committed decides, within the one wait.
TEST_F(Editor, ASummaryRowReleasedWhileTheOpeningWaits) {
    const struct {
        const char* name;
        // The stay's id is appended after the listed values, because it binds to the last
        // placeholder.
        const char* change; // committed by the other program after a second; the stay last
        QVariantList values;
        bool opens;
    } cases[] = {
        {"another change of the summary",
         "UPDATE HIS_PHICCF4 SET VITALRR = ? WHERE HOSPITALRECORDID = ?",
         {s("20")},
         true},
        {"another user's claim",
         "UPDATE HIS_PHICCF4 SET RECORDHOLDERID = ?, RECORDHOLDERNAME = ? WHERE "
         "HOSPITALRECORDID = ?",
         {4, pena},
         false},
    };
    const QList<int> stays = staysWithSummary(db, "N");
    ASSERT_GE(stays.size(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const int stay = stays[int(i)];
        EditorStation ws(db, 2, reyes);
        Connection other;
        other.open(db.path(), s("SYSDBA"), QString());
        Transaction held(other);
        // The change is made but left uncommitted, so the opening below has to wait for this row.
        ASSERT_EQ(held.execute(s(cases[i].change), cases[i].values + QVariantList{stay}), 1);
        // The commit comes about a second into the opening's wait. The outcome then rests on what
        // was committed: a plain change lets the claim through, while a committed holder from
        // another user turns the opening into a refusal that names that user.
        std::thread committer([&] {
            QThread::msleep(1000);
            held.commit();
        });
        const bool opened = ws.open(stay);
        committer.join();
        EXPECT_EQ(opened, cases[i].opens);
        if (cases[i].opens) {
            EXPECT_TRUE(ws.dialogs.shown().isEmpty());
            EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERID").toInt(), 2);
        } else {
            EXPECT_EQ(ws.dialogs.texts(Kind::Warning), QStringList{heldText(pena)});
            EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERID").toInt(), 4);
        }
    }
}

// A read after the claim fails (here: the PCR's table cannot be read). The
// stay is released again, the editor stays closed, and the reason is shown.
TEST_F(Editor, AReadFailingAfterTheClaimReleasesTheStay) {
    // One stay already has a summary and one does not. In both cases a summary row exists after
    // the failed open, but with no holder.
    const QList<int> stays = {staysWithSummary(db, "N").value(0), staysWithoutSummary(db).value(0)};
    // Removing the PCR table makes a read that comes after the claim fail.
    db.exec(s("DROP TABLE HIS_PHICPCR"));
    for (const int stay : stays) {
        SCOPED_TRACE(stay);
        ASSERT_GT(stay, 0);
        DocumentStation ws(db, 2, reyes);
        bool opened = true;
        // The failure is reported in one error dialog, not thrown. The dialog text starts with a
        // fixed line and contains the database's reason, which names the table.
        EXPECT_NO_THROW(opened = ws.open(stay));
        EXPECT_FALSE(opened);
        const QStringList errors = ws.dialogs.texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().startsWith(s("The clinical summary could not be opened.\n\n")))
            << errors.first().toStdString();
        EXPECT_TRUE(errors.first().contains(s("HIS_PHICPCR"))) << errors.first().toStdString();
        EXPECT_EQ(ws.dialogs.shown().size(), 1);
        EXPECT_FALSE(ws.editor.isOpen());
        EXPECT_FALSE(ws.view.visible);
        EXPECT_EQ(summaryCount(db, stay), 1);
        EXPECT_TRUE(summaryValue(db, stay, "RECORDHOLDERID").isNull());
        EXPECT_TRUE(summaryValue(db, stay, "RECORDHOLDERNAME").isNull());
    }
}

TEST_F(Editor, ASaveWritesStampsCopiesHolderAndTheChiefComplaintTogether) {
    const int stay = staysWithSummary(db, "N").value(0);
    EditorStation ws(db, 4, pena, s("192.168.1.9"));
    ASSERT_TRUE(ws.open(stay));
    ProgramData& dm = *ws.dm;
    // The editor's columns are stored under other names on save: SYSTOLIC becomes SYSTOLICBP,
    // DIALOTIC becomes DIASTOLICBP, PAIN_SITE becomes PAINOTH and SKINMUSCLES becomes SKINDECMO,
    // as checked below.
    dm.summaryData.qry_RFA.setValue(s("SYSTOLIC"), s("120"));
    dm.summaryData.qry_RFA.setValue(s("DIALOTIC"), s("80"));
    dm.summaryData.qry_RFA.setValue(s("PAIN_SITE"), s("LEFT KNEE"));
    dm.summaryData.qry_RFA.setValue(s("SKINMUSCLES"), s("Y"));
    // Every past-history box is cleared first, so only the three ticked below feed
    // PERTINENTMEDHISTORY. The "others" text is written trimmed, giving "ASTHMA; HERNIA; SMOKER".
    for (const QLatin1String& column : checklist::PastMed)
        dm.summaryData.qry_RFA.setValue(QString(column), s("N"));
    dm.summaryData.qry_RFA.setValue(s("PMH_ASTHMA"), s("Y"));
    dm.summaryData.qry_RFA.setValue(s("PMH_HERNIA"), s("Y"));
    dm.summaryData.qry_RFA.setValue(s("PMH_OTHERS"), s("Y"));
    dm.summaryData.qry_RFA.setValue(s("PMH_OTHERSTEXT"), s("  SMOKER  "));
    dm.summaryData.qry_HospRec.setValue(s("CHIEFCOMPLAINT"), s("FEVER FOR 3 DAYS"));
    // The database's own clock is read, so the server-written stamp is compared on the same clock.
    const QDateTime before =
        db.scalar(s("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE")).toDateTime();

    ws.editor.saveFromButton();
    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({s("Updated successfully")}));
    EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty());
    EXPECT_EQ(summaryValue(db, stay, "SYSTOLICBP").toString(), s("120"));
    EXPECT_EQ(summaryValue(db, stay, "DIASTOLICBP").toString(), s("80"));
    EXPECT_EQ(summaryValue(db, stay, "PAINOTH").toString(), s("LEFT KNEE"));
    EXPECT_EQ(summaryValue(db, stay, "SKINDECMO").toString(), s("Y"));
    EXPECT_EQ(summaryValue(db, stay, "PERTINENTMEDHISTORY").toString(),
              s("ASTHMA; HERNIA; SMOKER"));
    EXPECT_EQ(summaryValue(db, stay, "UPDATEDBY").toInt(), 4);
    EXPECT_GE(summaryValue(db, stay, "UPDATEDDATETIME").toDateTime(), before);
    // The hold's time and the update time are written as the same value in one save.
    EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERTIME").toDateTime(),
              summaryValue(db, stay, "UPDATEDDATETIME").toDateTime());
    EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERIP").toString(), s("192.168.1.9"));
    // The chief complaint in the stay record is written by the same save.
    EXPECT_EQ(db.scalar(s("SELECT CHIEFCOMPLAINT FROM HIS_HOSPITALRECORD WHERE ID = ?"), {stay})
                  .toString(),
              s("FEVER FOR 3 DAYS"));
    // Reloaded and editable again.
    EXPECT_EQ(dm.summaryData.qry_RFA.state(), Dataset::State::Edit);
    EXPECT_EQ(dm.summaryData.qry_HospRec.state(), Dataset::State::Edit);
    EXPECT_FALSE(dm.summaryData.qry_RFA.hasPendingChanges());
}

// Whatever fails in a save, nothing is written, the reason is shown before
// any success message and everything typed stays for the next save.
TEST_F(Editor, AFailedSaveWritesNothingIsShownAndKeepsWhatWasTyped) {
    const struct {
        const char* name;
        std::function<void(EditorStation&)> spoil;
        const char* reason; // the error names it
        std::function<void(EditorStation&)> mend;
    } cases[] = {
        // The stay record cannot take this character: the whole save is refused.
        {"a character the stay record cannot store",
         [](EditorStation& ws) {
             // The stay record cannot store this character, so the whole save is refused,
             // including the summary change made before it.
             ws.dm->summaryData.qry_HospRec.setValue(s("CHIEFCOMPLAINT"), s("PAIN Ω"));
         },
         "Ω",
         [](EditorStation& ws) {
             ws.dm->summaryData.qry_HospRec.setValue(s("CHIEFCOMPLAINT"), s("PAIN"));
         }},
        {"the connection gone",
         [](EditorStation& ws) {
             // A closed connection makes the save fail with a reason containing "not connected".
             ws.dm->db_1.close(); // the server became unreachable
         },
         "not connected",
         [this](EditorStation& ws) {
             // Reconnecting the editor's own module is the mend for the closed connection.
             ws.dm->connectTo(db.path(), QString()); // and came back
         }},
    };
    const QList<int> stays = staysWithSummary(db, "N");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const int stay = stays.value(int(i));
        EditorStation ws(db, 2, reyes);
        ASSERT_TRUE(ws.open(stay));
        ProgramData& dm = *ws.dm;
        // The stored value is kept to prove that the refused save left the row unchanged.
        const QVariant systolicBefore = summaryValue(db, stay, "SYSTOLIC");
        dm.summaryData.qry_RFA.setValue(s("SYSTOLIC"), s("130"));
        c.spoil(ws);

        bool saved = true;
        // A failed save returns false and does not throw.
        EXPECT_NO_THROW(saved = ws.editor.save(true));
        EXPECT_FALSE(saved);
        const QStringList errors = ws.dialogs.texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().startsWith(s("The clinical summary was not saved.\n\n")))
            << errors.first().toStdString();
        EXPECT_TRUE(errors.first().contains(s(c.reason))) << errors.first().toStdString();
        // No success message follows a refusal; only the single error is shown.
        EXPECT_TRUE(ws.dialogs.texts(Kind::Information).isEmpty()) << "no success after a refusal";
        EXPECT_EQ(summaryValue(db, stay, "SYSTOLIC"), systolicBefore);
        // What was typed stays in the dataset, and both datasets remain in Edit, ready for the
        // next save.
        EXPECT_EQ(dm.summaryData.qry_RFA.asString(s("SYSTOLIC")), s("130"));
        EXPECT_EQ(dm.summaryData.qry_RFA.state(), Dataset::State::Edit);
        EXPECT_EQ(dm.summaryData.qry_HospRec.state(), Dataset::State::Edit);

        // Mended, the next save writes everything.
        ws.dialogs.clear();
        c.mend(ws);
        // After the mend the same pending value is written, with no need to type it again.
        ASSERT_TRUE(ws.editor.save(true));
        EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({s("Updated successfully")}));
        EXPECT_EQ(summaryValue(db, stay, "SYSTOLIC").toString(), s("130"));
    }
}

// A stay with two summary rows: the editor keeps to the one its opening
// claimed, through every save and its reload, and the other row is not
// touched. The stay's record is read again as the opening reads it.
TEST_F(Editor, SavesKeepToTheSummaryTheOpeningClaimed) {
    const int stay = staysWithoutSummary(db).value(0);
    EditorStation ws(db, 2, reyes);
    ASSERT_TRUE(ws.open(stay));
    Dataset& summary = ws.dm->summaryData.qry_RFA;
    const int opened = summary.asInteger(s("ID"));
    // Another program stores a second summary of the stay, under a lower key.
    const int second = db.scalar(s("SELECT MIN(ID) - 1 FROM HIS_PHICCF4")).toInt();
    db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, OBAPPLICABLE) VALUES (?, ?, ?)"),
            {second, stay, s("N")});
    const auto stored = [&](int id, const char* column) {
        return db.scalar(s("SELECT ") + s(column) + s(" FROM HIS_PHICCF4 WHERE ID = ?"), {id});
    };
    // After each save and reload, the dataset must still hold the opened row, and only that row,
    // with the new rate.
    for (const char* rate : {"22", "24"}) {
        SCOPED_TRACE(rate);
        summary.setValue(s("VITALRR"), s(rate));
        ASSERT_TRUE(ws.editor.save());
        EXPECT_EQ(summary.asInteger(s("ID")), opened);
        EXPECT_EQ(summary.recordCount(), 1);
        EXPECT_EQ(summary.asString(s("VITALRR")), s(rate));
        EXPECT_EQ(stored(opened, "VITALRR").toString(), s(rate));
    }
    // The second row keeps exactly what the other program inserted: no rate, no updater and no
    // holder.
    EXPECT_TRUE(stored(second, "VITALRR").isNull());
    EXPECT_TRUE(stored(second, "UPDATEDBY").isNull());
    EXPECT_TRUE(stored(second, "RECORDHOLDERID").isNull());
    EXPECT_EQ(stored(second, "OBAPPLICABLE").toString(), s("N"));

    // The stay cancelled meanwhile: read again, it is gone as from an opening.
    db.exec(s("UPDATE HIS_HOSPITALRECORD SET CANCELLED = ? WHERE ID = ?"), {s("Y"), stay});
    ASSERT_TRUE(ws.editor.save());
    EXPECT_TRUE(ws.dm->summaryData.qry_HospRec.isEmpty());
}

TEST_F(Editor, APostedSummaryIsNotWrittenByTheSaveButton) {
    const int stay = staysWithSummary(db, "Y").value(0);
    EditorStation ws(db, 2, reyes);
    ASSERT_TRUE(ws.open(stay));
    const QVariant updated = summaryValue(db, stay, "UPDATEDDATETIME");
    ws.dm->summaryData.qry_RFA.setValue(s("VITALRR"), s("99"));
    // The pause makes sure a real write would give a different UPDATEDDATETIME.
    QThread::msleep(20);
    // For a posted summary the button reports "Saved successfully" but writes nothing: neither the
    // stamp nor the typed rate changes.
    ws.editor.saveFromButton();
    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({s("Saved successfully")}));
    EXPECT_EQ(summaryValue(db, stay, "UPDATEDDATETIME"), updated);
    EXPECT_NE(summaryValue(db, stay, "VITALRR").toString(), s("99"));
}

TEST_F(Editor, EveryPastHistoryItemCheckedIsCutAt255SoTheRowStaysWritable) {
    const int stay = staysWithoutSummary(db).value(0);
    EditorStation ws(db, 2, reyes);
    ASSERT_TRUE(ws.open(stay));
    Dataset& summary = ws.dm->summaryData.qry_RFA;
    for (const QLatin1String& column : checklist::PastMed)
        summary.setValue(QString(column), s("Y"));
    summary.setValue(s("PMH_OTHERS"), s("Y"));
    summary.setValue(s("PMH_OTHERSTEXT"), s("HISTORY OF SMOKING"));
    const QString full = pastMedicalHistoryText(summary);
    // With every box ticked, the full text is longer than the column width, so the cut is
    // exercised.
    ASSERT_GT(full.size(), pertinentMedHistoryWidth);

    ASSERT_TRUE(ws.editor.save(true));
    EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty());
    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({s("Updated successfully")}));
    // Only the first pertinentMedHistoryWidth characters are stored, and the save still succeeds
    // without error.
    EXPECT_EQ(summaryValue(db, stay, "PERTINENTMEDHISTORY").toString(),
              full.left(pertinentMedHistoryWidth));
    // The whole text is still there to rebuild from the boxes.
    EXPECT_EQ(pastMedicalHistoryText(summary), full);
}

TEST_F(Editor, ARxAccessSessionSeesOnlyTheDrugsPageAndStillClaims) {
    const int stay = staysWithoutSummary(db).value(0);
    EditorStation ws(db, 7, s("LOPEZ, ROSARIO D., RPh"));
    // The pharmacy flag on the session limits the editor to page 5, the drugs page.
    ws.session.pharmacy = true;
    ASSERT_TRUE(ws.open(stay));
    EXPECT_EQ(ws.editor.currentPage(), 5);
    for (int page = 0; page < Tf_RFA::pageCount; ++page)
        EXPECT_EQ(ws.editor.pageVisible(page), page == 5) << page;
    EXPECT_EQ(ws.editor.pageCaption(5), s("Drugs and Medicine (Rx Access)"));
    // In this session posting and printing are hidden, and only the first document button is
    // shown.
    EXPECT_FALSE(ws.editor.postBoxVisible());
    EXPECT_FALSE(ws.editor.printVisible());
    EXPECT_TRUE(ws.editor.documentButtonVisible(0));
    for (int button = 1; button < 7; ++button)
        EXPECT_FALSE(ws.editor.documentButtonVisible(button)) << button;
    // The summary is still created and claimed by the pharmacy user.
    EXPECT_EQ(summaryCount(db, stay), 1);
    EXPECT_EQ(summaryValue(db, stay, "RECORDHOLDERID").toInt(), 7);
}

TEST_F(Editor, DocumentButtonsShowTheirPagesAndSaveFirst) {
    const int stay = staysWithSummary(db, "N").value(0);
    EditorStation ws(db, 2, reyes);
    ASSERT_TRUE(ws.open(stay));
    QList<int> requested;
    QObject::connect(&ws.editor, &Tf_RFA::pageRequested, [&](int page) { requested << page; });
    // This value is pending when the first document button is used; its save writes it.
    ws.dm->summaryData.qry_RFA.setValue(s("VITALRR"), s("18"));

    const struct {
        const char* name;
        int mode;
        QList<int> pages;
    } cases[] = {
        {"discharge summary", 2, {6}}, {"medical abstract", 3, {8}},   {"PCR", 4, {9, 10}},
        {"OB history", 5, {7}},        {"CF3", 6, {11, 12}},           {"referral form", 7, {13}},
        {"referral letter", 8, {14}},  {"CF4", 1, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        requested.clear();
        // Each switch emits pageRequested once, with the first page of the chosen document.
        ws.editor.selectDocument(DocumentMode(c.mode));
        EXPECT_EQ(int(ws.editor.documentMode()), c.mode);
        EXPECT_EQ(requested, QList<int>({c.pages.first()}));
        EXPECT_EQ(ws.editor.currentPage(), c.pages.first());
        for (int page = 0; page < Tf_RFA::pageCount; ++page)
            EXPECT_EQ(ws.editor.pageVisible(page), c.pages.contains(page)) << page;
    }
    // The first button's save wrote what was typed.
    EXPECT_EQ(summaryValue(db, stay, "VITALRR").toString(), s("18"));
}

TEST(EditorHeader, PatientLine) {
    Stay stay;
    stay.id = 12345;
    stay.admissionType = s("IPD");
    stay.lastName = s("DELA CRUZ");
    stay.firstName = s("JUAN");
    stay.middleName = s("SANTOS");
    // The patient line is "(type) id-LAST, FIRST MIDDLE".
    EXPECT_EQ(stay.patientLine(), s("(IPD) 12345-DELA CRUZ, JUAN SANTOS"));
}

TEST_F(Editor, TextInputLimitsAndCharactersTheDatabaseCannotStore) {
    EditorStation ws(db, 2, reyes);
    ASSERT_TRUE(ws.open(staysWithSummary(db, "N").value(0)));
    const struct {
        const char* name;
        Dataset* dataset;
        const char* column;
        int length;
    } widths[] = {
        {"pain site", &ws.dm->summaryData.qry_RFA, "PAIN_SITE", 100},
        {"systolic", &ws.dm->summaryData.qry_RFA, "SYSTOLIC", 10},
        {"history of present illness", &ws.dm->summaryData.qry_RFA, "HISTORYOFPRESENTILLNESS", 255},
        {"others text", &ws.dm->summaryData.qry_RFA, "PMH_OTHERSTEXT", 500},
        {"chief complaint", &ws.dm->summaryData.qry_HospRec, "CHIEFCOMPLAINT", 255},
        {"a date", &ws.dm->summaryData.qry_RFA, "LMP", 0},
        {"no such column", &ws.dm->summaryData.qry_RFA, "NOSUCHCOLUMN", 0},
    };
    // maxLength gives the column's text width in characters, and 0 for a date column or a column
    // the dataset does not have.
    for (const auto& w : widths)
        EXPECT_EQ(Tf_RFA::maxLength(*w.dataset, s(w.column)), w.length) << w.name;

    const struct {
        const char* name;
        const char* text;
        const char* refused; // empty when the text is storable
    } texts[] = {
        {"plain", "FEVER 38.5 C", ""},
        {"Spanish letters", "PEÑA, ÁNGEL", ""},
        {"Greek", "OHM Ω", "Ω"},
        {"emoji after text", "OK 🙂 OK", "🙂"},
        {"empty", "", ""},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        const QString hint = ws.editor.unstorableCharacterHint(s(t.text));
        // An empty refused text means the hint must be empty. Otherwise the hint must quote the
        // refused character, even when it comes after storable text.
        if (*t.refused == 0) {
            EXPECT_TRUE(hint.isEmpty()) << hint.toStdString();
        } else {
            EXPECT_TRUE(hint.contains(s("\"") + s(t.refused) + s("\""))) << hint.toStdString();
        }
    }
    // The unpost-remarks window gives the same hint as the editor.
    EXPECT_EQ(ws.unpostRemarks.unstorableCharacterHint(s("Ω")),
              ws.editor.unstorableCharacterHint(s("Ω")));
}

// The print copy's columns must match the declared fields in name and order. The non-empty check
// keeps two empty lists from passing.
TEST_F(Editor, ThePrintCopyHasItsDeclaredColumns) {
    auto dm = db.openModule();
    dm->summaryData.tb_RFA.open();
    QStringList declared;
    for (const Field& field : printCopyFields())
        declared << field.name;
    QStringList columns;
    for (const Field& field : dm->summaryData.tb_RFA.fields())
        columns << field.name;
    EXPECT_EQ(columns, declared);
    EXPECT_FALSE(columns.isEmpty());
}

// --- Unposting -----------------------------------------------------------------

struct UnpostCase {
    const char* name;
    bool right;
    bool posted;
    // accepted is what the scripted remarks window returns: whether it was closed with "Unpost".
    bool accepted;     // the remarks window closed with "Unpost"
    const char* typed; // the remarks typed
    bool unposted;
    QStringList information;
    QStringList warnings;
    // windowShown is whether the remarks window opened at all; for a missing right or a draft it
    // never does.
    bool windowShown;
};

class Unposting : public ::testing::TestWithParam<UnpostCase> {
protected:
    TestDb db;
};

TEST_P(Unposting, Case) {
    const UnpostCase& c = GetParam();
    const int stay = staysWithSummary(db, c.posted ? "Y" : "N").value(0);
    ASSERT_GT(stay, 0);
    const QVariant postedBy = summaryValue(db, stay, "CF4POSTEDBY");
    EditorStation ws(db, 3, s("CRUZ, ANNA LIZA T., MD"));
    ws.session.unpost = c.right;
    // The scripted window checks that it starts empty, with a caption built from the listed Stay
    // and not from the database, then types the remarks and closes as the case says.
    ws.dialogs.onModal(ModalWindow::UnpostRemarks, [&] {
        EXPECT_TRUE(ws.unpostRemarks.remarks().isEmpty()) << "the text starts empty";
        EXPECT_EQ(ws.unpostRemarks.caption(), s("(IPD) %1-LAST, FIRST MIDDLE").arg(stay));
        ws.unpostRemarks.setRemarks(s(c.typed));
        return c.accepted;
    });
    Stay listed;
    listed.id = stay;
    listed.admissionType = s("IPD");
    listed.lastName = s("LAST");
    listed.firstName = s("FIRST");
    listed.middleName = s("MIDDLE");

    // Unposting returns whether the summary was unposted; the flag is cleared only in that case.
    EXPECT_EQ(ws.unpostRemarks.unpost(listed), c.unposted);
    EXPECT_EQ(ws.dialogs.texts(Kind::Information), c.information);
    EXPECT_EQ(ws.dialogs.texts(Kind::Warning), c.warnings);
    EXPECT_EQ(ws.dialogs.texts(Kind::Modal).size(), c.windowShown ? 1 : 0);
    const bool stillPosted = summaryValue(db, stay, "CF4POSTED").toString() == s("Y");
    EXPECT_EQ(stillPosted, c.posted && !c.unposted);
    if (c.unposted) {
        // The remarks are stored as typed, leading spaces included, and the poster's id is left as
        // it was.
        EXPECT_EQ(summaryValue(db, stay, "UNPOSTREMARKS").toString(), s(c.typed));
        EXPECT_EQ(summaryValue(db, stay, "CF4POSTEDBY"), postedBy);
    }
    // Unposting works on the database without opening the editor's summary dataset.
    EXPECT_FALSE(ws.dm->summaryData.qry_RFA.isOpen())
        << "the editor's summary dataset is not touched";
}

const QString unpostedText = s("Record has been unposted successfully!");
const QString stillUnposted = s("Record is still unposted!");
const QString notAllowed = s("Your account is not allowed to unpost a clinical summary.");

// Remarks of only spaces are refused with a warning after the window was shown. Closing with
// "Close" ends quietly. A user without the right is warned before any window opens, and a draft is
// reported as still unposted.
INSTANTIATE_TEST_SUITE_P(
    Editor, Unposting,
    ::testing::Values(
        UnpostCase{"with_remarks",
                   true,
                   true,
                   true,
                   "  wrong diagnosis code",
                   true,
                   {unpostedText},
                   {},
                   true},
        UnpostCase{"blank_remarks",
                   true,
                   true,
                   true,
                   "   ",
                   false,
                   {},
                   {s("Remarks cannot be empty!")},
                   true},
        UnpostCase{
            "closed_with_Close", true, true, false, "typed then closed", false, {}, {}, true},
        UnpostCase{"without_the_right", false, true, true, "x", false, {}, {notAllowed}, false},
        UnpostCase{"a_draft", true, false, true, "x", false, {stillUnposted}, {}, false}),
    [](const ::testing::TestParamInfo<UnpostCase>& info) { return std::string(info.param.name); });

TEST_F(Editor, UnpostingTwiceKeepsTheSecondRemarks) {
    const int stay = staysWithSummary(db, "Y").value(0);
    EditorStation ws(db, 3, s("CRUZ, ANNA LIZA T., MD"));
    ws.session.unpost = true;
    QString typed = s("first");
    ws.dialogs.onModal(ModalWindow::UnpostRemarks, [&] {
        ws.unpostRemarks.setRemarks(typed);
        return true;
    });
    Stay listed;
    listed.id = stay;
    ASSERT_TRUE(ws.unpostRemarks.unpost(listed));
    // Posted again by someone, then unposted a second time.
    db.exec(s("UPDATE HIS_PHICCF4 SET CF4POSTED = 'Y' WHERE HOSPITALRECORDID = ?"), {stay});
    typed = s("second");
    ASSERT_TRUE(ws.unpostRemarks.unpost(listed));
    EXPECT_EQ(summaryValue(db, stay, "UNPOSTREMARKS").toString(), s("second"));
    // A third time finds it a draft.
    ws.dialogs.clear();
    // The third attempt finds a draft, reports it, and writes nothing.
    EXPECT_FALSE(ws.unpostRemarks.unpost(listed));
    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({stillUnposted}));
}

// Another workstation unposts the summary while this one's remarks window is
// up: this one is told the record is unposted already, and the other's
// remarks stay.
TEST_F(Editor, UnpostingWhatAnotherWorkstationUnpostedMeanwhileIsRefused) {
    const int stay = staysWithSummary(db, "Y").value(0);
    EditorStation here(db, 3, s("CRUZ, ANNA LIZA T., MD"));
    EditorStation there(db, 3, s("CRUZ, ANNA LIZA T., MD"));
    here.session.unpost = true;
    there.session.unpost = true;
    Stay listed;
    listed.id = stay;
    there.dialogs.onModal(ModalWindow::UnpostRemarks, [&] {
        there.unpostRemarks.setRemarks(s("unposted at the nurses' station"));
        return true;
    });
    // The other station unposts while this station's window is still up, so this station's check
    // comes after the window closes.
    here.dialogs.onModal(ModalWindow::UnpostRemarks, [&] {
        EXPECT_TRUE(there.unpostRemarks.unpost(listed));
        here.unpostRemarks.setRemarks(s("typed here meanwhile"));
        return true;
    });
    // This station is refused as unposted already, and the other station's remarks stay stored.
    EXPECT_FALSE(here.unpostRemarks.unpost(listed));
    EXPECT_EQ(here.dialogs.texts(Kind::Information), QStringList({stillUnposted}));
    EXPECT_EQ(summaryValue(db, stay, "UNPOSTREMARKS").toString(),
              s("unposted at the nurses' station"));
    EXPECT_EQ(summaryValue(db, stay, "CF4POSTED").toString(), s("N"));
}

TEST_F(Editor, UnpostingTheStayOpenInThisEditorIsRefusedAnotherStayIsNot) {
    const QList<int> posted = staysWithSummary(db, "Y");
    ASSERT_GE(posted.size(), 2);
    EditorStation ws(db, 3, s("CRUZ, ANNA LIZA T., MD"));
    ws.session.unpost = true;
    ws.dialogs.onModal(ModalWindow::UnpostRemarks, [&] {
        ws.unpostRemarks.setRemarks(s("late correction"));
        return true;
    });
    // Opening the first posted stay in this editor makes it the stay that cannot be unposted here.
    ASSERT_TRUE(ws.open(posted[0]));
    const int openSummary = ws.dm->summaryData.qry_RFA.asInteger(s("ID"));
    Stay same;
    same.id = posted[0];
    // The stay open in this editor is refused with a warning and stays posted.
    EXPECT_FALSE(ws.unpostRemarks.unpost(same));
    const QStringList warnings = ws.dialogs.texts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(s("open in the editor")));
    EXPECT_EQ(summaryValue(db, posted[0], "CF4POSTED").toString(), s("Y"));

    Stay other;
    other.id = posted[1];
    // Another stay is unposted while the editor stays open, and the editor's own summary row and
    // state are left untouched.
    EXPECT_TRUE(ws.unpostRemarks.unpost(other));
    EXPECT_EQ(summaryValue(db, posted[1], "CF4POSTED").toString(), s("N"));
    // The editor still has its own summary.
    EXPECT_EQ(ws.dm->summaryData.qry_RFA.asInteger(s("ID")), openSummary);
    EXPECT_EQ(ws.dm->summaryData.qry_RFA.state(), Dataset::State::Edit);
}

} // namespace
} // namespace kelvor::test
