/*
 * Tests of the user administration window against a test database, where each fixture owns a fresh
 * TestDb and a workstation logged in as the demo administrator, with the users list opened in
 * SetUp. A modal credentials window is scripted by registering a callback with dialogs.onModal
 * before addUser or editUser opens it; the callback plays the administrator's typing and returns
 * whether the window ends with a save. Outcomes are checked in the users dataset, by querying
 * USERADMIN directly, and through the messages recorded per kind by the scripted dialogs. Some
 * tests add a second workstation, a raw connection or a thread to race or block a save.
 */
#include "../app/appharness.h"
#include "app/application.h"
#include "base/literal.h"
#include "demodata.h"
#include "scripteddialogs.h"
#include "testdb.h"

#include <QTemporaryDir>

#include <chrono>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::ScriptedDialogs;
using kelvor::test::TestDb;
using Kind = ScriptedDialogs::Kind;

namespace {

// Finds a demo user by its role text, compared as UTF-8 strings; an unknown role throws
// logic_error, so a misspelt role fails the test instead of returning an invalid reference.
const fixture::DemoUser& demoUser(const char* role) {
    for (const fixture::DemoUser& user : fixture::demoUsers)
        if (QString::fromUtf8(user.role) == QString::fromUtf8(role))
            return user;
    throw std::logic_error(std::string("no demo user ") + role);
}

// One workstation on `db`, started and logged in as the given demo user.
std::unique_ptr<test::Workstation> loggedIn(const TestDb& db, const QString& login,
                                            const QString& password) {
    // The workstation is started before it is returned; callers check session.loggedIn themselves
    // where the login must have succeeded.
    auto ws = std::make_unique<test::Workstation>(db.path());
    ws->start(login, password);
    return ws;
}

class UserAdminTest : public ::testing::Test {
protected:
    // Every TEST_F relies on the administrator being logged in and the users list being open
    // before its body runs.
    void SetUp() override {
        ASSERT_TRUE(admin->app->session.loggedIn);
        ASSERT_TRUE(app().f_Users.open());
    }
    Application& app() { return *admin->app; }
    Dataset& users() { return app().dm_1.userData.qry_User; }
    Tf_UserTemp& credentials() { return app().f_UserTemp; }
    // Counts every stored row, cancelled users included, whereas users().recordCount() counts only
    // the active rows the list shows.
    int storedUsers() { return db.scalar(s("SELECT COUNT(*) FROM USERADMIN")).toInt(); }

    // What the administrator types into the credentials window before
    // pressing "&Save" (true) or "&Close" (false).
    void typeCredentials(const QString& login, const QString& password, const QString& name,
                         int physician = 0, bool postRecord = false, bool pharmacy = false) {
        credentials().setUsername(login);
        credentials().setPassword(password);
        credentials().setName(name);
        // The physician number ends up in PFID and postRecord in UNPOSTKELVOR, as the added-user
        // test reads back.
        credentials().setPhysician(physician);
        credentials().setPostRecord(postRecord);
        credentials().setPharmacyAccess(pharmacy);
    }

    // Declaration order matters: admin is initialised from db and adminUser, so both must be
    // declared above it.
    TestDb db;
    const fixture::DemoUser& adminUser = demoUser("administrator");
    std::unique_ptr<test::Workstation> admin =
        loggedIn(db, s(adminUser.login), s(adminUser.password));
};

TEST_F(UserAdminTest, ListsActiveUsersOnlyAndSearchesThemCaseSensitively) {
    // The list is expected to hold exactly the rows with CANCELLED = 'N'.
    const int active = db.scalar(s("SELECT COUNT(*) FROM USERADMIN WHERE CANCELLED = 'N'")).toInt();
    EXPECT_EQ(users().recordCount(), active);
    EXPECT_LT(active, storedUsers()) << "the demo hospital has a cancelled user";
    EXPECT_EQ(app().f_Users.caption(), s("Users"));

    const fixture::DemoUser& cancelled = demoUser("cancelled user (cannot log in)");
    // section(',', 0, 0) keeps the text before the first comma, e.g. "SURNAME, GIVEN" gives
    // "SURNAME".
    const QString cancelledSurname = s(cancelled.name).section(QLatin1Char(','), 0, 0);
    // Upper case matches while lower case does not, which shows the search is case-sensitive; a
    // non-ASCII letter must match; the cancelled user's surname finds nobody; quote-and-OR text
    // must match literally and find nothing; an empty search lists every active user.
    const struct {
        QString text;
        int expected;
    } searches[] = {
        {s("CRUZ"), 1},        {s("cruz"), 0},        {s("PEÑA"), 1},
        {cancelledSurname, 0}, {s("' OR '1'='1"), 0}, {QString(), active},
    };
    for (const auto& search : searches) {
        SCOPED_TRACE(search.text.toStdString());
        app().f_Users.setSearchText(search.text);
        app().f_Users.search();
        EXPECT_EQ(users().recordCount(), search.expected);
        // Whatever the search returns, no listed row may be cancelled.
        for (users().first(); !users().eof(); users().next())
            EXPECT_EQ(users().asString(s("CANCELLED")), s("N"));
    }
}

TEST_F(UserAdminTest, AddedUserIsStampedAndCanLogInAtOnce) {
    const int before = users().recordCount();
    // The callback runs when addUser opens the credentials window, so it must be registered before
    // that call.
    admin->dialogs.onModal(ModalWindow::UserTemp, [&] {
        EXPECT_EQ(credentials().username(), QString()); // a new, empty row
        // The password holds a quote, semicolon and dashes to show it is stored and usable exactly
        // as typed; login and name are typed in lower case and read back in capitals below.
        typeCredentials(s("jdoe"), s("Pw'1;--"), s("dela cruz, juan"), 2, true, false);
        return credentials().save();
    });
    app().f_Users.addUser();
    EXPECT_TRUE(admin->dialogs.texts(Kind::Warning).isEmpty());
    EXPECT_TRUE(admin->dialogs.texts(Kind::Error).isEmpty());
    EXPECT_EQ(users().recordCount(), before + 1);
    // No pending changes means the new row was posted, not left in edit state.
    EXPECT_FALSE(users().hasPendingChanges());

    const QString where = s(" FROM USERADMIN WHERE LOGINNAME = 'JDOE'");
    EXPECT_EQ(db.scalar(s("SELECT NAME") + where).toString().trimmed(), s("DELA CRUZ, JUAN"));
    EXPECT_EQ(db.scalar(s("SELECT CREATEDBY") + where).toInt(), adminUser.id);
    EXPECT_EQ(db.scalar(s("SELECT CANCELLED") + where).toString(), s("N"));
    EXPECT_EQ(db.scalar(s("SELECT PFID") + where).toInt(), 2);
    // Ticking postRecord is stored as UNPOSTKELVOR = 'Y'.
    EXPECT_EQ(db.scalar(s("SELECT UNPOSTKELVOR") + where).toString(), s("Y"));
    // Rights this window does not show, and an unticked box, stay empty.
    for (const char* column : {"PHARMACYACCESS", "ADMINISTRATOR", "GL_JV", "UPDATEDBY"})
        EXPECT_TRUE(db.scalar(s("SELECT ") + s(column) + where).isNull()) << column;
    const QDateTime created = db.scalar(s("SELECT CREATEDDATETIME") + where).toDateTime();
    // The creation stamp must fall within 120 seconds of the local clock.
    EXPECT_LT(std::abs(created.secsTo(QDateTime::currentDateTime())), 120);

    // The new user logs in straight away with the password as typed, and the session rights mirror
    // the stored columns.
    auto newcomer = loggedIn(db, s("JDOE"), s("Pw'1;--"));
    const Session& session = newcomer->app->session;
    ASSERT_TRUE(session.loggedIn);
    EXPECT_TRUE(session.unpost);
    EXPECT_FALSE(session.pharmacy);
    EXPECT_FALSE(session.administrator);
}

TEST_F(UserAdminTest, ClosingTheCredentialsWindowWritesNothing) {
    const int before = users().recordCount();
    const int stored = storedUsers();
    admin->dialogs.onModal(ModalWindow::UserTemp, [&] {
        typeCredentials(s("ghost"), s("pw"), s("GHOST"), 0, true, true);
        // Returning false without calling save plays the "&Close" button.
        return false; // "&Close"
    });
    app().f_Users.addUser();
    EXPECT_EQ(users().recordCount(), before);
    EXPECT_EQ(storedUsers(), stored);

    // Editing an existing row and leaving without a save must also leave the dataset unmodified
    // and stamp UPDATEDBY on no row.
    ASSERT_TRUE(users().locate(s("LOGINNAME"), s(demoUser("physician").login)));
    const QString name = users().asString(s("NAME"));
    app().f_Users.editUser();
    EXPECT_EQ(users().asString(s("NAME")), name);
    EXPECT_FALSE(users().hasPendingChanges());
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM USERADMIN WHERE UPDATEDBY IS NOT NULL")).toInt(),
              0);
}

TEST_F(UserAdminTest, EditedUserIsStampedAndKeepsTheRightsNotShown) {
    const fixture::DemoUser& cruz = demoUser("physician with the unpost right");
    // The window shows the row the list's cursor is on, so locate picks the user to edit.
    ASSERT_TRUE(users().locate(s("ID"), cruz.id));
    admin->dialogs.onModal(ModalWindow::UserTemp, [&] {
        EXPECT_EQ(credentials().username(), s(cruz.login));
        EXPECT_EQ(credentials().password(), s(cruz.password));
        EXPECT_TRUE(credentials().postRecord());
        credentials().setPostRecord(false);
        credentials().setPharmacyAccess(true);
        credentials().setName(s("Cruz, Anna Liza T., MD"));
        return credentials().save();
    });
    app().f_Users.editUser();

    const QVariantList id{cruz.id};
    auto column = [&](const char* name) {
        return db.scalar(s("SELECT ") + s(name) + s(" FROM USERADMIN WHERE ID = ?"), id);
    };
    EXPECT_EQ(column("NAME").toString().trimmed(), s("CRUZ, ANNA LIZA T., MD"));
    EXPECT_EQ(column("UNPOSTKELVOR").toString(), s("N"));
    EXPECT_EQ(column("PHARMACYACCESS").toString(), s("Y"));
    EXPECT_EQ(column("UPDATEDBY").toInt(), adminUser.id);
    EXPECT_FALSE(column("UPDATEDDATETIME").isNull());
    // PFID and the password were not touched in the window, so they must come back unchanged.
    EXPECT_EQ(column("PFID").toInt(), cruz.pfid);
    EXPECT_EQ(column("LOGINPASSWORD").toString().trimmed(), s(cruz.password));
}

TEST_F(UserAdminTest, BadInputIsRefusedAndKept) {
    // An active user with a user name in capitals, as this window stores them.
    admin->dialogs.onModal(ModalWindow::UserTemp, [&] {
        // Creates an active "TAKEN" user first, so the duplicate case below has something to
        // collide with.
        typeCredentials(s("TAKEN"), s("pw"), s("FIRST"));
        return credentials().save();
    });
    app().f_Users.addUser();
    ASSERT_TRUE(admin->dialogs.texts(Kind::Warning).isEmpty());
    const int stored = storedUsers();

    // Whitespace-only login counts as empty; eleven characters exceed the ten allowed for login
    // and password, sixty-one exceed the sixty allowed for the name; "taken" collides with "TAKEN"
    // because the login is put in capitals before the check.
    const struct {
        const char* login;
        const char* password;
        QString name;
        QString message;
    } cases[] = {
        {"", "pw", s("X"), s("Please enter a user name.")},
        {"   ", "pw", s("X"), s("Please enter a user name.")},
        {"NEW", "", s("X"), s("Please enter a password.")},
        {"ELEVENCHARS", "pw", s("X"), s("The user name can have at most 10 characters.")},
        {"NEW", "elevenchars", s("X"), s("The password can have at most 10 characters.")},
        {"NEW", "pw", QString(61, QLatin1Char('N')), s("The name can have at most 60 characters.")},
        {"taken", "pw", s("X"),
         s("The user name \"TAKEN\" is already used by another active user. Please choose "
           "another user name.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Clearing between cases makes each case's warning list hold only its own message.
        admin->dialogs.clear();
        admin->dialogs.onModal(ModalWindow::UserTemp, [&] {
            typeCredentials(s(c.login), s(c.password), c.name);
            // A refused save returns false and leaves the typed password in the field.
            EXPECT_FALSE(credentials().save());
            EXPECT_EQ(credentials().password(), s(c.password)); // input kept
            return false;
        });
        app().f_Users.addUser();
        // Exactly one warning with the expected text, and no row written.
        EXPECT_EQ(admin->dialogs.texts(Kind::Warning), QStringList{c.message});
        EXPECT_EQ(storedUsers(), stored);
    }

    // A cancelled user's name can be given to someone new.
    db.exec(s("UPDATE USERADMIN SET LOGINNAME = 'RETIRED', CANCELLED = 'Y' WHERE ID = ?"),
            {demoUser("cancelled user (cannot log in)").id});
    admin->dialogs.onModal(ModalWindow::UserTemp, [&] {
        typeCredentials(s("retired"), s("pw"), s("SUCCESSOR"));
        return credentials().save();
    });
    app().f_Users.addUser();
    EXPECT_EQ(storedUsers(), stored + 1);
}

TEST_F(UserAdminTest, RefusedWriteIsShownAndTheWindowStaysOpen) {
    ASSERT_TRUE(users().locate(s("ID"), demoUser("pharmacy").id));
    // Another workstation removes the row meanwhile, so the update finds
    // nothing to change.
    db.exec(s("DELETE FROM USERADMIN WHERE ID = ?"), {demoUser("pharmacy").id});
    int attempts = 0;
    admin->dialogs.onModal(ModalWindow::UserTemp, [&] {
        credentials().setName(s("RENAMED"));
        EXPECT_FALSE(credentials().save());
        // The counter shows the window opened once: the refused save did not reopen it or retry by
        // itself.
        ++attempts;
        EXPECT_EQ(credentials().name(), s("RENAMED"));
        return false;
    });
    app().f_Users.editUser();
    EXPECT_EQ(attempts, 1);
    const QStringList errors = admin->dialogs.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    // Only the start of the error text is fixed; the rest is not checked.
    EXPECT_TRUE(errors.first().startsWith(s("The user could not be saved.")))
        << errors.first().toStdString();
    // After the refused write the dataset carries no unposted edits and the new name reached no
    // row.
    EXPECT_FALSE(users().hasPendingChanges());
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM USERADMIN WHERE NAME = 'RENAMED'")).toInt(), 0);
}

// The credentials window shows the user name and name in capitals. Saving
// writes only what the administrator changed: a login stored in lower case
// stays as it is (logins are case-sensitive) unless a new one is typed.
struct EditCase {
    // Used as the gtest parameter name, so it must be a valid identifier suffix.
    const char* name;
    const char* typedLogin;  // nullptr: the field is left as shown
    const char* typedName;   // nullptr: the field is left as shown
    const char* storedLogin; // LOGINNAME afterwards
    bool nameKept;           // NAME as before
};

// Combines the administrator fixture with a parameter, so each EditCase runs with its own fresh
// database.
class EditWritesOnlyChanges : public UserAdminTest,
                              public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditWritesOnlyChanges, LoginStaysAsStoredUnlessTyped) {
    const EditCase& c = GetParam();
    const fixture::DemoUser& reyes = demoUser("physician");
    // A mixed-case name makes it visible whether the untouched name is rewritten in capitals.
    db.exec(s("UPDATE USERADMIN SET NAME = 'Reyes, Jose' WHERE ID = ?"), {reyes.id});
    // Reopening reloads the list so the dataset sees the changed NAME.
    ASSERT_TRUE(app().f_Users.open());
    ASSERT_TRUE(users().locate(s("ID"), reyes.id));
    admin->dialogs.onModal(ModalWindow::UserTemp, [&] {
        // As the window does when it shows the row: the fields turn the
        // texts into capitals.
        credentials().setUsername(credentials().username());
        credentials().setName(credentials().name());
        EXPECT_EQ(credentials().username(), s(reyes.login).toUpper());
        if (c.typedLogin)
            credentials().setUsername(s(c.typedLogin));
        if (c.typedName)
            credentials().setName(s(c.typedName));
        // Pharmacy access is always ticked so every case has a change to save, even when login and
        // name are untouched.
        credentials().setPharmacyAccess(true);
        return credentials().save();
    });
    app().f_Users.editUser();
    EXPECT_TRUE(admin->dialogs.texts(Kind::Error).isEmpty());
    EXPECT_TRUE(admin->dialogs.texts(Kind::Warning).isEmpty());

    const QVariantList id{reyes.id};
    // Values are trimmed before comparison, so trailing spaces in the stored column do not matter.
    EXPECT_EQ(db.scalar(s("SELECT LOGINNAME FROM USERADMIN WHERE ID = ?"), id).toString().trimmed(),
              s(c.storedLogin));
    EXPECT_EQ(db.scalar(s("SELECT NAME FROM USERADMIN WHERE ID = ?"), id).toString().trimmed(),
              c.nameKept ? s("Reyes, Jose") : s(c.typedName).toUpper());
    EXPECT_EQ(db.scalar(s("SELECT PHARMACYACCESS FROM USERADMIN WHERE ID = ?"), id).toString(),
              s("Y"));
    // Logging in with the expected stored login proves the login still works as stored.
    auto again = loggedIn(db, s(c.storedLogin), s(reyes.password));
    EXPECT_TRUE(again->app->session.loggedIn);
}

// Traced: "DRREYES" shown and untouched keeps "drreyes"; the same capitals typed again keep
// "drreyes"; "jreyes" is a new login and is stored as "JREYES"; only the name typed stores "REYES,
// JOSE M." and keeps the login.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditWritesOnlyChanges,
    ::testing::Values(EditCase{"FieldsLeftAsShown", nullptr, nullptr, "drreyes", true},
                      EditCase{"SameLoginTypedInCapitals", "DRREYES", nullptr, "drreyes", true},
                      EditCase{"NewLoginTyped", "jreyes", nullptr, "JREYES", true},
                      EditCase{"OnlyTheNameTyped", nullptr, "reyes, jose m.", "drreyes", false}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// The database goes away while the administrator saves, and comes back:
// nothing typed is lost, and the next "&Save" writes it.
TEST_F(UserAdminTest, DatabaseErrorKeepsWhatWasTyped) {
    const fixture::DemoUser& cruz = demoUser("physician with the unpost right");
    ASSERT_TRUE(users().locate(s("ID"), cruz.id));
    int attempts = 0;
    admin->dialogs.onModal(ModalWindow::UserTemp, [&] {
        credentials().setName(s("CRUZ, EDITED"));
        credentials().setPharmacyAccess(true);
        // Closing the connection inside the open window makes the first save fail on the database.
        app().dm_1.db_1.close(); // the server became unreachable
        EXPECT_FALSE(credentials().save());
        ++attempts;
        EXPECT_EQ(credentials().name(), s("CRUZ, EDITED"));
        EXPECT_TRUE(credentials().pharmacyAccess());

        // Reconnecting to the same database path with an empty password lets the second save, in
        // the same window, succeed.
        app().dm_1.connectTo(db.path(), QString()); // and came back
        EXPECT_TRUE(credentials().save());
        return true;
    });
    // The failed save must not throw out of editUser.
    EXPECT_NO_THROW(app().f_Users.editUser());
    EXPECT_EQ(attempts, 1);
    const QStringList errors = admin->dialogs.texts(Kind::Error);
    // Exactly one error for the failed attempt; the later successful save adds none.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(s("The user could not be saved.")))
        << errors.first().toStdString();
    EXPECT_EQ(
        db.scalar(s("SELECT NAME FROM USERADMIN WHERE ID = ?"), {cruz.id}).toString().trimmed(),
        s("CRUZ, EDITED"));
    EXPECT_EQ(
        db.scalar(s("SELECT PHARMACYACCESS FROM USERADMIN WHERE ID = ?"), {cruz.id}).toString(),
        s("Y"));
}

// "Log off" closes the user list; the next opening starts with an empty
// search over every active user.
TEST_F(UserAdminTest, LogOffClosesTheListAndReopeningStartsWithAnEmptySearch) {
    const int active = users().recordCount();
    bool closeRequested = false;
    // The flag records whether the users list asks to be closed.
    QObject::connect(&app().f_Users, &Tf_Users::closeRequested, [&] { closeRequested = true; });
    app().f_Users.setSearchText(s("CRUZ"));
    app().f_Users.search();
    ASSERT_EQ(users().recordCount(), 1);

    // Opening again resets the search text and lists every active user, without asking to close.
    ASSERT_TRUE(app().f_Users.open());
    EXPECT_EQ(app().f_Users.searchText(), QString());
    EXPECT_EQ(users().recordCount(), active);
    EXPECT_FALSE(closeRequested);

    admin->loginWith(s(adminUser.login), s(adminUser.password));
    // Logging off must emit closeRequested and close the users dataset.
    app().f_Main.logOff();
    EXPECT_TRUE(closeRequested);
    EXPECT_FALSE(users().isOpen());
}

// A users search that cannot match (longer than NAME holds, or with a
// character the database cannot hold) lists nobody, without an error.
TEST_F(UserAdminTest, UnmatchableSearchListsNobody) {
    // Each text must leave the dataset open and empty, with no dialog of any kind shown.
    for (const QString& text :
         {QString(59, QLatin1Char('Q')), QString(80, QLatin1Char('Q')), s("CRUZ \u03a9")}) {
        SCOPED_TRACE(text.toStdString());
        admin->dialogs.clear();
        app().f_Users.setSearchText(text);
        EXPECT_NO_THROW(app().f_Users.search());
        EXPECT_TRUE(admin->dialogs.shown().isEmpty());
        EXPECT_TRUE(users().isOpen());
        EXPECT_EQ(users().recordCount(), 0);
    }
}

// A character the database cannot store in the credentials: the message
// names it and the window keeps everything typed.
TEST_F(UserAdminTest, CharacterTheDatabaseCannotHoldIsNamedAndTheInputKept) {
    const int stored = storedUsers();
    // Each round puts Ω into exactly one of the three fields and keeps the other two valid.
    for (const char* field : {"name", "password", "login"}) {
        SCOPED_TRACE(field);
        admin->dialogs.clear();
        admin->dialogs.onModal(ModalWindow::UserTemp, [&] {
            const QString omega = s("\u03a9");
            typeCredentials(QByteArray(field) == "login" ? s("NEW") + omega : s("NEWUSER"),
                            QByteArray(field) == "password" ? s("pw") + omega : s("pw"),
                            QByteArray(field) == "name" ? s("NEW ") + omega : s("NEW USER"));
            // The field values are read back after the setters, so the comparison uses whatever
            // the window made of the typed text.
            const QString username = credentials().username();
            const QString password = credentials().password();
            const QString name = credentials().name();
            EXPECT_FALSE(credentials().save());
            EXPECT_EQ(credentials().username(), username);
            EXPECT_EQ(credentials().password(), password);
            EXPECT_EQ(credentials().name(), name);
            return false;
        });
        app().f_Users.addUser();
        const QStringList problems =
            admin->dialogs.texts(Kind::Error) + admin->dialogs.texts(Kind::Warning);
        // Exactly one message, of either error or warning kind, and it must contain the refused
        // character.
        ASSERT_EQ(problems.size(), 1);
        EXPECT_TRUE(problems.first().contains(s("\u03a9"))) << problems.first().toStdString();
        EXPECT_EQ(storedUsers(), stored);
    }
}

// Two administrators save the same new user name at the same moment: one
// save wins, the other is told the name is taken.
TEST(UserAdminConcurrencyTest, SameNewUserNameFromTwoWorkstationsOnceOnly) {
    TestDb db;
    const fixture::DemoUser& adminUser = demoUser("administrator");
    // Two workstations on one database, both logged in as the same administrator.
    std::unique_ptr<test::Workstation> stations[2] = {
        loggedIn(db, s(adminUser.login), s(adminUser.password)),
        loggedIn(db, s(adminUser.login), s(adminUser.password))};
    for (const auto& ws : stations)
        ASSERT_TRUE(ws->app->f_Users.open());

    const QString taken =
        s("The user name \"%1\" is already used by another active user. Please choose "
          "another user name.");
    // Six rounds with a fresh login each give the race several chances to interleave.
    for (int round = 0; round < 6; ++round) {
        const QString login = s("TWIN%1").arg(round);
        SCOPED_TRACE(login.toStdString());
        // The latch holds each callback until both windows are filled, so the two saves start
        // together.
        std::latch ready(2);
        bool saved[2] = {false, false};
        for (int i = 0; i < 2; ++i) {
            stations[i]->dialogs.clear();
            // i is captured by value because the loop variable changes; login, ready and saved are
            // captured by reference and outlive both callbacks, since the thread is joined within
            // the round.
            stations[i]->dialogs.onModal(ModalWindow::UserTemp, [&, i] {
                Tf_UserTemp& credentials = stations[i]->app->f_UserTemp;
                credentials.setUsername(login);
                credentials.setPassword(s("pw"));
                credentials.setName(s("TWIN %1").arg(i));
                ready.arrive_and_wait(); // both press "&Save" together
                saved[i] = credentials.save();
                return saved[i];
            });
        }
        // The second station runs on its own thread while the first runs on this one; joining
        // before the checks ensures both saves have finished.
        std::thread other([&] { stations[1]->app->f_Users.addUser(); });
        stations[0]->app->f_Users.addUser();
        other.join();

        EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM USERADMIN WHERE LOGINNAME = ? AND "
                              "CANCELLED = 'N'"),
                            {login})
                      .toInt(),
                  1);
        // Exactly one of the two saves succeeds.
        EXPECT_NE(saved[0], saved[1]);
        for (int i = 0; i < 2; ++i) {
            if (!saved[i]) {
                // The losing station gets the taken message with this round's login.
                EXPECT_EQ(stations[i]->dialogs.texts(Kind::Warning), QStringList{taken.arg(login)});
            }
        }
    }
}

// Another program has inserted the same user name and not committed yet:
// the save waits for it and then sees what it decided.
struct PendingCase {
    const char* name;
    bool otherCommits;
};

class PendingInsertOfTheName : public UserAdminTest,
                               public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingInsertOfTheName, IsAwaited) {
    // A separate connection as SYSDBA with an empty password plays the other program.
    Connection other;
    other.open(db.path(), s("SYSDBA"), QString());
    // The insert stays uncommitted until the thread decides, so the save meets a pending row with
    // the same login.
    Transaction pending(other);
    pending.execute(s("INSERT INTO USERADMIN (ID, LOGINNAME, LOGINPASSWORD, NAME, CANCELLED) "
                      "VALUES (9901, 'PENDING', 'x', 'OTHER PROGRAM', 'N')"));
    std::thread decide([&] {
        // The 700 ms delay gives the save time to start while the other insert is still pending.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        if (GetParam().otherCommits)
            pending.commit();
        else
            pending.rollback();
    });
    bool saved = false;
    admin->dialogs.onModal(ModalWindow::UserTemp, [&] {
        typeCredentials(s("pending"), s("pw"), s("new user"));
        saved = credentials().save();
        return saved;
    });
    app().f_Users.addUser();
    decide.join();

    // Either way one active "PENDING" row remains: the other program's row if it committed, the
    // new user's row if it rolled back.
    const int active = db.scalar(s("SELECT COUNT(*) FROM USERADMIN WHERE LOGINNAME = 'PENDING' "
                                   "AND CANCELLED = 'N'"))
                           .toInt();
    EXPECT_EQ(active, 1);
    // The save succeeds only when the other program rolled back; otherwise the taken warning is
    // shown.
    EXPECT_EQ(saved, !GetParam().otherCommits);
    if (GetParam().otherCommits) {
        EXPECT_EQ(admin->dialogs.texts(Kind::Warning),
                  QStringList{s("The user name \"PENDING\" is already used by another active "
                                "user. Please choose another user name.")});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PendingInsertOfTheName,
                         ::testing::Values(PendingCase{"OtherProgramCommits", true},
                                           PendingCase{"OtherProgramRollsBack", false}),
                         [](const ::testing::TestParamInfo<PendingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(UserAdminTest, DoctorColumnMarksUsersWithAPhysicianRecord) {
    // A negative PFID checks that only positive values count as a physician record.
    db.exec(s("INSERT INTO USERADMIN (ID, LOGINNAME, LOGINPASSWORD, NAME, PFID, CANCELLED) "
              "VALUES (900, 'NEG', 'x', 'NEGATIVE', -1, 'N')"));
    ASSERT_TRUE(app().f_Users.open());
    int doctors = 0;
    for (int row = 0; row < users().recordCount(); ++row) {
        const QVariant pfid = users().valueAt(row, users().fieldIndex(s("PFID")));
        // isDoctor must hold exactly when PFID is non-null and above zero; hasRxAccess exactly
        // when PHARMACYACCESS is 'Y'.
        EXPECT_EQ(Tf_Users::isDoctor(users(), row), !pfid.isNull() && pfid.toInt() > 0);
        doctors += Tf_Users::isDoctor(users(), row) ? 1 : 0;
        const QString rx = users().valueAt(row, users().fieldIndex(s("PHARMACYACCESS"))).toString();
        EXPECT_EQ(Tf_Users::hasRxAccess(users(), row), rx == s("Y"));
    }
    // The demo rows must mix doctors and others, so both results of isDoctor are exercised.
    EXPECT_GT(doctors, 0);
    EXPECT_LT(doctors, users().recordCount());
}

TEST(UserAdminRightTest, OnlyAnAdministratorReachesTheUserList) {
    TestDb db;
    const fixture::DemoUser& physician = demoUser("physician");
    auto ws = loggedIn(db, s(physician.login), s(physician.password));
    ASSERT_TRUE(ws->app->session.loggedIn);
    // Clearing drops the messages of the start-up login, so only the four calls below are counted.
    ws->dialogs.clear(); // the login window of the start-up
    const int stored = db.scalar(s("SELECT COUNT(*) FROM USERADMIN")).toInt();

    EXPECT_FALSE(ws->app->f_Users.open());
    ws->app->f_Users.addUser();
    ws->app->f_Users.editUser();
    ws->app->f_Users.search();
    // Each of open, addUser, editUser and search gives one not-administrator warning, which makes
    // four.
    EXPECT_EQ(ws->dialogs.texts(Kind::Warning), QStringList(4, notAdministratorText()));
    // No modal window opens and the users dataset is never opened, so nothing can be written.
    EXPECT_TRUE(ws->dialogs.texts(Kind::Modal).isEmpty());
    EXPECT_FALSE(ws->app->dm_1.userData.qry_User.isOpen());
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM USERADMIN")).toInt(), stored);
}

// The workstation's clock is far off (1999). What a save stamps comes from
// the server's time; the password change stamps nothing at all.
// Once as SYSDBA, and once on a workstation attaching as the program's own
// database account with the program's grants: an administrator adds a user,
// edits him and changes his password at the login.
class UserAdminStampTest : public ::testing::TestWithParam<bool> {};

TEST_P(UserAdminStampTest, StampsTakeTheServersTimeNotTheWorkstationClock) {
    TestDb db;
    const QDateTime workstationNow(QDate(1999, 1, 1), QTime(8, 0));
    // The workstation's clock is fixed at 1999-01-01 08:00, so any stamp taken from it would be
    // years off the server's time.
    test::Workstation ws(db.path(), [workstationNow] { return workstationNow; });
    // The parameter chooses the program's database account instead of SYSDBA; the next check
    // confirms which account is attached.
    if (GetParam())
        ws.useProgramsAccount(db);
    const fixture::DemoUser& adminUser = demoUser("administrator");
    ws.start(s(adminUser.login), s(adminUser.password));
    ASSERT_TRUE(ws.app->session.loggedIn);
    EXPECT_EQ(ws.app->dm_1.db_1.userName(),
              GetParam() ? test::Workstation::programsAccount() : s("SYSDBA"));
    Application& app = *ws.app;
    ASSERT_TRUE(app.f_Users.open());
    Tf_UserTemp& credentials = app.f_UserTemp;

    const QString where = s(" FROM USERADMIN WHERE LOGINNAME = 'STAMP'");
    auto stamp = [&](const char* column) {
        return db.scalar(s("SELECT ") + s(column) + where).toDateTime();
    };
    // An invalid stamp counts as a failure; otherwise it must be within 120 seconds of the
    // server's CURRENT_TIMESTAMP.
    auto nearServerNow = [&](const QDateTime& stamp) {
        const QDateTime serverNow =
            db.scalar(s("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE")).toDateTime();
        return stamp.isValid() && std::abs(stamp.secsTo(serverNow)) < 120;
    };

    ws.dialogs.onModal(ModalWindow::UserTemp, [&] {
        credentials.setUsername(s("stamp"));
        credentials.setPassword(s("pw"));
        credentials.setName(s("STAMP, NEW"));
        return credentials.save();
    });
    app.f_Users.addUser();
    EXPECT_TRUE(nearServerNow(stamp("CREATEDDATETIME")))
        << stamp("CREATEDDATETIME").toString().toStdString();

    ASSERT_TRUE(app.dm_1.userData.qry_User.locate(s("LOGINNAME"), s("STAMP")));
    ws.dialogs.onModal(ModalWindow::UserTemp, [&] {
        credentials.setName(s("STAMP, EDITED"));
        return credentials.save();
    });
    app.f_Users.editUser();
    const QDateTime updated = stamp("UPDATEDDATETIME");
    EXPECT_TRUE(nearServerNow(updated)) << updated.toString().toStdString();

    // F3 in the login window changes the password.
    ws.dialogs.onModal(ModalWindow::ChangePassword, [&] {
        app.f_ChangePassword.setNewPassword(s("pw2"));
        app.f_ChangePassword.setConfirmation(s("pw2"));
        return app.f_ChangePassword.change();
    });
    // F3 in the login window's user name field, with the current password typed, opens the
    // password change window scripted above.
    app.f_Login.setUserName(s("STAMP"));
    app.f_Login.setPassword(s("pw"));
    app.f_Login.userNameKeyPressed(Qt::Key_F3);
    EXPECT_EQ(db.scalar(s("SELECT LOGINPASSWORD") + where).toString().trimmed(), s("pw2"));
    // The password change must leave UPDATEDDATETIME exactly as the edit set it.
    EXPECT_EQ(stamp("UPDATEDDATETIME"), updated);
    EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty());
}

// Names the two runs after the account used: the program's own account or SYSDBA.
INSTANTIATE_TEST_SUITE_P(Accounts, UserAdminStampTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "ProgramsAccount" : "Sysdba");
});

} // namespace
