// An administrator frees a summary whose holder's workstation stopped
// working, from the inpatient list's pop-up menu.
#include "appharness.h"
#include "base/literal.h"
#include "summary/holderrelease.h"

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// SetUp inserts the stay under this id, and startAs finds it by typing the same number into the
// list's search, so both must agree.
constexpr int stay = 99101;
const QDateTime lastSaved(QDate(2026, 12, 13), QTime(14, 20, 5, 250));
const QString holderName = s("CRUZ, ANA B., MD");
const QString holderAddress = s("10.1.2.3");

// Builds the holder sentence of the confirmation from plain texts; the test appends releaseWarning
// to it, since the dialog shows both as one text.
QString heldBy(const char* name, const char* address, const char* saved) {
    return s("The clinical summary of this stay is held by %1 (workstation %2, last saved on %3).")
        .arg(s(name), s(address), s(saved));
}

// The warning follows the holder sentence after a blank line and ends with the question the
// confirmation answers.
const QString releaseWarning = s("\n\nRelease it only when that workstation has stopped working: "
                                 "what was typed there since its last save is lost.\n\n"
                                 "Release the record holder?");

class HolderRelease : public ::testing::Test {
protected:
    void SetUp() override {
        db.exec(s("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, FIRSTNAME, DATETIMEADMITTED, "
                  "CANCELLED) VALUES (?, ?, ?, CURRENT_TIMESTAMP, ?)"),
                {stay, s("STALE"), s("HOLDER"), s("N")});
        // Two summaries of the stay: the held one, and an older one nobody
        // holds, which the release must leave alone.
        db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, CF4POSTED, RECORDHOLDERID, "
                  "RECORDHOLDERNAME, RECORDHOLDERIP, RECORDHOLDERTIME) VALUES (99201, ?, ?, "
                  "NULL, NULL, NULL, NULL)"),
                {stay, s("N")});
        // Summary 99202 is the held one: holder id 3, its name, address and last save;
        // holderOf(99202) is what the tests check.
        db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, CF4POSTED, RECORDHOLDERID, "
                  "RECORDHOLDERNAME, RECORDHOLDERIP, RECORDHOLDERTIME) VALUES (99202, ?, ?, "
                  "3, ?, ?, ?)"),
                {stay, s("N"), holderName, holderAddress, lastSaved});
    }

    // The workstation of `user`, with the stay current in its list.
    void startAs(Workstation& ws, const char* user, const char* password) {
        ws.start(s(user), s(password));
        // Column 2 is the hospital number, so typing the stay's id and searching leaves that stay
        // as the list's current row.
        ws.app->f_Main.setFilterColumn(2); // HOSPNO
        ws.app->f_Main.setSearchText(QString::number(stay));
        ws.app->f_Main.searchAsTyped();
        ASSERT_EQ(ws.app->dm_1.listData.brw_IpdList.asInteger(s("ID")), stay);
        // Clears the dialogs of the start-up and search, so each test sees only what the release
        // itself shows.
        ws.dialogs.clear();
    }

    // Takes a summary's id, not a stay's, so the unheld 99201 and the held 99202 can be told
    // apart.
    QVariant holderOf(int summary) {
        return db.scalar(s("SELECT RECORDHOLDERID FROM HIS_PHICCF4 WHERE ID = ?"), {summary});
    }

    TestDb db;
};

TEST_F(HolderRelease, AnAdministratorReleasesTheHolderNamedInTheConfirmation) {
    Workstation ws(db.path());
    startAs(ws, "admin", "admin123");
    EXPECT_TRUE(ws.app->f_Main.releaseRecordHolderEnabled());

    // Answered No: nothing changes.
    ws.dialogs.answer(false);
    // Answered No, the release returns false and writes nothing: holder 3 stays.
    EXPECT_FALSE(ws.app->f_Main.releaseRecordHolder());
    EXPECT_EQ(holderOf(99202).toInt(), 3);

    ws.dialogs.clear();
    ws.dialogs.answer(true);
    EXPECT_TRUE(ws.app->f_Main.releaseRecordHolder());
    // The confirmation names the holder read from the row, with its address and last save, then
    // the warning.
    EXPECT_EQ(ws.dialogs.texts(Kind::Confirmation),
              QStringList{heldBy("CRUZ, ANA B., MD", "10.1.2.3", "12/13/2026 at 02:20 PM") +
                          releaseWarning});
    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              QStringList{s("The clinical summary is released: it can be opened again.")});
    EXPECT_TRUE(holderOf(99202).isNull());
    // The release clears the address and the time as well as the holder's id.
    EXPECT_TRUE(db.scalar(s("SELECT RECORDHOLDERIP FROM HIS_PHICCF4 WHERE ID = 99202")).isNull());
    EXPECT_TRUE(db.scalar(s("SELECT RECORDHOLDERTIME FROM HIS_PHICCF4 WHERE ID = 99202")).isNull());

    // Now the stay opens for another user.
    Workstation physician(db.path());
    startAs(physician, "drreyes", "reyes123");
    // With no holder left, another user's workstation opens the stay and holds it itself.
    EXPECT_TRUE(physician.app->f_Main.ViewPatExecute());

    // Nothing held any more: told, nothing asked.
    ASSERT_TRUE(physician.app->f_RFA.close());
    ws.dialogs.clear();
    EXPECT_FALSE(ws.app->f_Main.releaseRecordHolder());
    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              QStringList{s("Nobody holds the clinical summary of this stay.")});
    EXPECT_TRUE(ws.dialogs.texts(Kind::Confirmation).isEmpty());
}

TEST_F(HolderRelease, IsRefusedWithoutTheAdministratorsRight) {
    Workstation ws(db.path());
    startAs(ws, "drreyes", "reyes123");
    // The menu item is disabled for a user without the right, and calling the release anyway is
    // refused with a warning, before any confirmation.
    EXPECT_FALSE(ws.app->f_Main.releaseRecordHolderEnabled());
    EXPECT_FALSE(ws.app->f_Main.releaseRecordHolder());
    EXPECT_EQ(
        ws.dialogs.texts(Kind::Warning),
        QStringList{s("Only an administrator can release the holder of a clinical summary.")});
    EXPECT_TRUE(ws.dialogs.texts(Kind::Confirmation).isEmpty());
    EXPECT_EQ(holderOf(99202).toInt(), 3);
}

// While the confirmation is up, the summary's holder changes: the release
// writes nothing and says what it found.
TEST_F(HolderRelease, IsRefusedWhenTheHolderChangedMeanwhile) {
    Workstation ws(db.path());
    startAs(ws, "admin", "admin123");
    const struct {
        const char* what;
        QString meanwhile;
        QVariantList values;
        QString told;
        Kind kind;
    } cases[] = {
        {"the same user opened it on another workstation",
         s("UPDATE HIS_PHICCF4 SET RECORDHOLDERIP = '10.9.9.9', RECORDHOLDERTIME = ? WHERE ID = "
           "99202"),
         {QDateTime(QDate(2026, 12, 13), QTime(15, 5))},
         s("The clinical summary was not released: it is now held by CRUZ, ANA B., MD "
           "(workstation 10.9.9.9, last saved on 12/13/2026 at 03:05 PM)."),
         Kind::Warning},
        {"another user took it",
         s("UPDATE HIS_PHICCF4 SET RECORDHOLDERID = 2, RECORDHOLDERNAME = 'REYES', "
           "RECORDHOLDERIP = '', RECORDHOLDERTIME = ? WHERE ID = 99202"),
         {QDateTime(QDate(2026, 12, 13), QTime(0, 30))},
         s("The clinical summary was not released: it is now held by REYES (workstation of "
           "unknown address, last saved on 12/13/2026 at 12:30 AM)."),
         Kind::Warning},
        {"its holder closed it",
         s("UPDATE HIS_PHICCF4 SET RECORDHOLDERID = NULL, RECORDHOLDERNAME = NULL, "
           "RECORDHOLDERIP = NULL, RECORDHOLDERTIME = NULL WHERE ID = 99202"),
         {},
         s("The clinical summary was not released: its holder has released it meanwhile."),
         Kind::Warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the original holder before each case, since the previous case changed or
        // cleared it.
        db.exec(s("UPDATE HIS_PHICCF4 SET RECORDHOLDERID = 3, RECORDHOLDERNAME = ?, "
                  "RECORDHOLDERIP = ?, RECORDHOLDERTIME = ? WHERE ID = 99202"),
                {holderName, holderAddress, lastSaved});
        ws.dialogs.clear();
        // The callback runs the case's update when the confirmation is answered, so the row
        // changes between the holder being shown and the release writing.
        ws.dialogs.answer(true, [&] { db.exec(c.meanwhile, c.values); });
        EXPECT_FALSE(ws.app->f_Main.releaseRecordHolder());
        EXPECT_EQ(ws.dialogs.texts(c.kind), QStringList{c.told});
        EXPECT_TRUE(ws.dialogs.texts(Kind::Information).isEmpty());
        const QVariant holder = holderOf(99202);
        // Only the case with no values clears the holder; in the others the holder the update
        // wrote is kept. An empty address reads as "workstation of unknown address", and 00:30 as
        // 12:30 AM.
        if (c.values.isEmpty())
            EXPECT_TRUE(holder.isNull());
        else
            EXPECT_FALSE(holder.isNull()) << "the new holder stays";
    }
}

} // namespace
} // namespace kelvor::test
