/*
 * Drives the login window of a test workstation against a demo database and checks what each
 * attempt leaves behind: the session fields, the main window's status panels and menu rights, the
 * TempID marker dataset, and the messages recorded by the scripted dialogs. The Login fixture
 * connects the data module before each test, and each test logs in through f_Login or through key
 * presses. Parameterized suites cover refused logins, closing the window after log off, the job
 * title read at login, the F3 password change and the change window's enabling rules. Modal
 * windows are scripted with ws.dialogs.onModal callbacks, which are registered before the call
 * that opens the window; the callback's return value tells whether the window closes accepted.
 */
#include "../app/appharness.h"
#include "base/literal.h"
#include "demodata.h"

using namespace kelvor;
using namespace kelvor::test;
using Kind = ScriptedDialogs::Kind;
using fixture::DemoUser;
using fixture::demoUsers;

namespace {

// The exact text every refused login must show; tests compare whole message lists, so the text
// must match in full and appear only once.
const QString loginFailed = s("Please try again. User Name and Password are case sensitive.");

// Linear search of the demo table, comparing each login as a QByteArray with the C string; a name
// not in the table throws, so a mistyped login fails the test at once instead of yielding a bad
// reference.
const DemoUser& userByLogin(const char* login) {
    for (const DemoUser& u : demoUsers)
        if (QByteArray(u.login) == login)
            return u;
    throw std::logic_error(std::string("no demo user ") + login);
}

// A workstation connected to the demo database; start-up has run up to the
// point where the login window would be shown.
class Login : public ::testing::Test {
protected:
    // Runs after db and ws are built; connects the data module to the test database with an empty
    // second argument.
    void SetUp() override { app().dm_1.connectTo(db.path(), QString()); }
    Application& app() { return *ws.app; }
    Tf_Login& login() { return ws.app->f_Login; }
    Tf_Main& main() { return ws.app->f_Main; }
    // Counts as "logged in as id" only when the marker is open, holds exactly one record, and that
    // record has TYPE "D" and the given ID; a closed, empty or multi-row marker gives false.
    bool markerIsUser(int id) {
        Dataset& marker = app().dm_1.userData.tb_TempID;
        return marker.isOpen() && marker.recordCount() == 1 &&
               marker.asString(s("TYPE")) == s("D") && marker.asInteger(s("ID")) == id;
    }
    // Reads the password straight from USERADMIN with the id bound as a parameter, trimmed so that
    // surrounding whitespace in the stored value does not affect comparisons.
    QString storedPassword(int id) {
        return db.scalar(s("SELECT LOGINPASSWORD FROM USERADMIN WHERE ID = ?"), {id})
            .toString()
            .trimmed();
    }

    // Declared before ws because members are built in declaration order, and ws's initializer
    // calls db.path().
    TestDb db;
    Workstation ws{db.path()};
};

// The name becomes the test's suffix through the lambda at the end of the instantiation.
struct FailureCase {
    const char* name;
    QString user;
    QString password;
};

class LoginFailure : public Login, public ::testing::WithParamInterface<FailureCase> {};

// Each case types into the fields and tries loginAsTyped. The attempt must return false, raise no
// close request, show loginFailed once, put the focus back on the user name, and leave no session,
// no marker row, an empty user panel and a disabled Users menu.
TEST_P(LoginFailure, RefusedWithTheMessageAndNothingOfTheSessionChanges) {
    login().setUserName(GetParam().user);
    login().setPassword(GetParam().password);
    bool closed = false;
    // Connected before the attempt so that a close request raised during it sets the flag.
    QObject::connect(&login(), &Tf_Login::closeRequested, [&] { closed = true; });

    EXPECT_FALSE(login().loginAsTyped());
    EXPECT_FALSE(closed);
    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({loginFailed}));
    EXPECT_EQ(login().focus(), Tf_Login::Field::UserName);
    EXPECT_FALSE(app().session.loggedIn);
    // Passes when the marker is closed or has no rows.
    EXPECT_FALSE(app().dm_1.userData.tb_TempID.isOpen() &&
                 !app().dm_1.userData.tb_TempID.isEmpty());
    EXPECT_EQ(main().statusPanel(1), QString());
    EXPECT_FALSE(main().usersEnabled());
}

// The correct drreyes password is reyes123, as the case variants show; the wrong-case and longer
// entries differ from it only by case or by trailing characters. The quote case must also just
// fail, and the last two use a character the database cannot store.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginFailure,
    ::testing::Values(FailureCase{"WrongPassword", s("drreyes"), s("reyes124")},
                      FailureCase{"PasswordWrongCase", s("drreyes"), s("REYES123")},
                      FailureCase{"UserNameWrongCase", s("DRREYES"), s("reyes123")},
                      FailureCase{"CancelledUser", s("oldstaff"), s("old123")},
                      FailureCase{"Empty", QString(), QString()},
                      FailureCase{"QuoteInPassword", s("drreyes"), s("' or ''='")},
                      FailureCase{"PasswordLongerThanTheColumn", s("drreyes"), s("reyes123456")},
                      FailureCase{"PasswordTheDatabaseCannotHold", s("drreyes"), s("reyes\u03a9")},
                      FailureCase{"UserNameTheDatabaseCannotHold", s("\u03a9"), s("reyes123")}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Every active demo user logs in and gets exactly the rights the table gives.
TEST_F(Login, EachActiveUserGetsTheSessionAndRights) {
    // Inactive users are skipped. SCOPED_TRACE tags each failure with the login, and the dialog
    // log is cleared each time so that the refusals compared below are only this user's.
    for (const DemoUser& u : demoUsers) {
        if (!u.active)
            continue;
        SCOPED_TRACE(u.login);
        ws.dialogs.clear();
        // ASSERT stops the whole test at the first user who cannot log in, because the checks
        // below would then be meaningless.
        ASSERT_TRUE(login().login(s(u.login), s(u.password)));
        const Session& session = app().session;
        EXPECT_TRUE(session.loggedIn);
        EXPECT_EQ(session.username, s(u.name));
        EXPECT_EQ(session.userid, u.id);
        // A pfid of zero or less is kept as 0 in the session; for example, a pfid of -1 gives 0.
        EXPECT_EQ(session.pfid, u.pfid > 0 ? u.pfid : 0);
        EXPECT_EQ(main().statusPanel(0), QString());
        EXPECT_EQ(main().statusPanel(1), s("User : ") + s(u.name));
        EXPECT_TRUE(markerIsUser(u.id));
        EXPECT_EQ(app().session.pharmacy, u.pharmacy);
        EXPECT_EQ(main().usersEnabled(), u.administrator);
        EXPECT_EQ(main().unpostEnabled(), u.unpost);

        // The operations themselves check the rights, not only the menu.
        EXPECT_EQ(main().openUsers(), u.administrator);
        // Unpost is only run for users who lack the right, so the test never unposts anything.
        if (!u.unpost) {
            EXPECT_FALSE(main().UnpostExecute());
        }
        // The expected warnings are in call order: the user-management refusal from openUsers
        // comes before the unpost refusal.
        QStringList refusals;
        if (!u.administrator)
            refusals << s("Your account is not allowed to manage users.");
        if (!u.unpost)
            refusals << s("Your account is not allowed to unpost a clinical summary.");
        EXPECT_EQ(ws.dialogs.texts(Kind::Warning), refusals);
        EXPECT_TRUE(ws.dialogs.texts(Kind::Information).isEmpty());
    }
}

// Lowercase 'y', NULL and a blank all count as "no right"; the row with ID 1 is changed before
// logging in as admin, and none of the three rights may follow.
TEST_F(Login, RightFlagsCountOnlyWhenExactlyY) {
    db.exec(s("UPDATE USERADMIN SET ADMINISTRATOR = 'y', UNPOSTKELVOR = NULL, "
              "PHARMACYACCESS = ' ' WHERE ID = 1"));
    const DemoUser& admin = userByLogin("admin");
    ASSERT_TRUE(login().login(s(admin.login), s(admin.password)));
    EXPECT_FALSE(main().usersEnabled());
    EXPECT_FALSE(main().unpostEnabled());
    EXPECT_FALSE(app().session.pharmacy);
    EXPECT_FALSE(main().openUsers());
}

// A failed second attempt after a successful one resets pharmacy access, but the user id and the
// marker stay those of the earlier login.
TEST_F(Login, FailedAttemptClearsRxAccessButKeepsTheRestOfTheSession) {
    const DemoUser& pharma = userByLogin("pharma");
    ASSERT_TRUE(login().login(s(pharma.login), s(pharma.password)));
    ASSERT_TRUE(app().session.pharmacy);
    EXPECT_FALSE(login().login(s(pharma.login), s("wrong")));
    EXPECT_FALSE(app().session.pharmacy);
    EXPECT_EQ(app().session.userid, pharma.id);
    EXPECT_TRUE(markerIsUser(pharma.id));
}

// Return in the user name field only moves the focus; the keypad Enter in the password field is
// what logs in and asks the window to close.
TEST_F(Login, EnterInUserNameMovesToPasswordEnterInPasswordLogsIn) {
    const DemoUser& u = userByLogin("drreyes");
    login().clearFields();
    login().setUserName(s(u.login));
    login().setPassword(s(u.password));
    login().userNameKeyPressed(Qt::Key_Return);
    EXPECT_EQ(login().focus(), Tf_Login::Field::Password);
    EXPECT_FALSE(app().session.loggedIn);

    bool closed = false;
    QObject::connect(&login(), &Tf_Login::closeRequested, [&] { closed = true; });
    login().passwordKeyPressed(Qt::Key_Enter);
    EXPECT_TRUE(app().session.loggedIn);
    EXPECT_TRUE(closed);
}

// clearFields empties both fields and puts the focus on the user name.
TEST_F(Login, ShowingTheWindowEmptiesTheFields) {
    login().setUserName(s("drreyes"));
    login().setPassword(s("x"));
    login().clearFields();
    EXPECT_EQ(login().userName(), QString());
    EXPECT_EQ(login().password(), QString());
    EXPECT_EQ(login().focus(), Tf_Login::Field::UserName);
}

// Twelve characters are typed and only the first ten are kept.
TEST_F(Login, UserNameFieldHoldsTenCharacters) {
    login().setUserName(s("abcdefghijkl"));
    EXPECT_EQ(login().userName(), s("abcdefghij"));
}

// The connection from SetUp is closed, and ws.start then runs the full start-up as drcruz. The
// caption and the list's row count are kept so they can be compared after the user changes.
TEST_F(Login, LogOffAndInAsAnotherUserReplacesTheSessionNotTheCaption) {
    // Full start-up first, so that the caption and list are set.
    app().dm_1.db_1.close();
    const DemoUser& cruz = userByLogin("drcruz");
    const DemoUser& reyes = userByLogin("drreyes");
    ws.start(s(cruz.login), s(cruz.password));
    ASSERT_TRUE(main().started());
    const QString caption = main().caption();
    const int rows = app().dm_1.listData.brw_IpdList.recordCount();
    EXPECT_EQ(main().statusPanel(1), s("User : ") + s(cruz.name));
    EXPECT_TRUE(main().unpostEnabled());

    // The credentials are set before logOff, so they are ready when logOff shows the login window.
    ws.loginWith(s(reyes.login), s(reyes.password));
    main().logOff();
    EXPECT_FALSE(ws.dialogs.terminated());
    EXPECT_EQ(main().statusPanel(1), s("User : ") + s(reyes.name));
    EXPECT_EQ(app().session.userid, reyes.id);
    EXPECT_TRUE(markerIsUser(reyes.id));
    EXPECT_FALSE(main().unpostEnabled());
    EXPECT_FALSE(main().UnpostExecute());
    EXPECT_EQ(main().caption(), caption);
    EXPECT_EQ(app().dm_1.listData.brw_IpdList.recordCount(), rows);
}

// The scripted login window closes without a login. The program must end with status 0 after
// showing loginFailed.
TEST_F(Login, LogOffClosedWithoutValidLoginEndsTheProgram) {
    const DemoUser& reyes = userByLogin("drreyes");
    ASSERT_TRUE(login().login(s(reyes.login), s(reyes.password)));
    ws.dialogs.onModal(ModalWindow::Login, [] { return false; }); // closed with the title bar
    main().logOff();
    EXPECT_TRUE(ws.dialogs.terminated());
    EXPECT_EQ(ws.dialogs.exitStatus(), 0);
    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({loginFailed}));
}

// What can go wrong while the login window is up after "Log off": whatever
// it is, closing the window without a valid login leaves nobody logged in and
// ends the program; the previous user's rights do not go on.
struct ClosedLoginCase {
    const char* name;
    const char* user;
    const char* password;
    bool connectionLost; // the database went away while the window was up
};

// The fixture with one closed-login case per instance.
class LogOffFailsClosed : public Login, public ::testing::WithParamInterface<ClosedLoginCase> {};

// Admin logs in first, so there are administrator rights that must not survive the failed
// re-login.
TEST_P(LogOffFailsClosed, NobodyStaysLoggedInAndTheProgramEnds) {
    const ClosedLoginCase& c = GetParam();
    const DemoUser& admin = userByLogin("admin");
    ASSERT_TRUE(login().login(s(admin.login), s(admin.password)));
    ASSERT_TRUE(main().usersEnabled());
    ws.dialogs.clear();

    // Runs while the login window is modal: it may close the connection, then types the case's
    // credentials, requires the attempt to fail, and closes the window. c is captured by
    // reference, which holds because the parameter outlives the test body.
    ws.dialogs.onModal(ModalWindow::Login, [&] {
        if (c.connectionLost)
            app().dm_1.db_1.close();
        login().setUserName(s(c.user));
        login().setPassword(s(c.password));
        EXPECT_FALSE(login().loginAsTyped());
        return false; // closed with the title bar
    });
    // The lost-connection case must also end through the normal path, without an exception
    // escaping logOff.
    EXPECT_NO_THROW(main().logOff());

    EXPECT_TRUE(ws.dialogs.terminated());
    EXPECT_EQ(ws.dialogs.exitStatus(), 0);
    EXPECT_FALSE(app().session.loggedIn);
    EXPECT_FALSE(app().session.administrator);
    // The user id goes back to 0, not to admin's id.
    EXPECT_EQ(app().session.userid, 0);
    EXPECT_FALSE(main().usersEnabled());
    EXPECT_FALSE(markerIsUser(admin.id));
    EXPECT_EQ(main().statusPanel(1), QString());
    EXPECT_FALSE(main().openUsers());
}

// In ConnectionLost the database is closed inside the callback before the attempt, so the closed
// connection is the failure under test.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogOffFailsClosed,
    ::testing::Values(ClosedLoginCase{"WrongPassword", "admin", "wrong", false},
                      ClosedLoginCase{"CharacterTheDatabaseCannotHold", "admin", "\u03a9", false},
                      ClosedLoginCase{"UserNameTheDatabaseCannotHold", "\u03a9", "x", false},
                      ClosedLoginCase{"ConnectionLost", "admin", "admin123", true}),
    [](const ::testing::TestParamInfo<ClosedLoginCase>& info) {
        return std::string(info.param.name);
    });

// A login that fails on the way replaces nothing: the session stays the
// previous user's until the window closes.
TEST_F(Login, FailureOnTheWayLeavesTheSessionWhole) {
    // With the connection closed after drcruz logs in, the admin attempt must fail with exactly
    // one error message. drcruz's id, non-admin state and marker stay.
    const DemoUser& cruz = userByLogin("drcruz");
    ASSERT_TRUE(login().login(s(cruz.login), s(cruz.password)));
    app().dm_1.db_1.close();
    EXPECT_FALSE(login().login(s("admin"), s("admin123")));
    EXPECT_EQ(ws.dialogs.texts(Kind::Error).size(), 1);
    EXPECT_EQ(app().session.userid, cruz.id);
    EXPECT_FALSE(app().session.administrator);
    EXPECT_TRUE(markerIsUser(cruz.id));
}

TEST_F(Login, TwoWorkstationsKeepTheirOwnSessions) {
    // A second workstation on the same database file with its own application, connected on its
    // own. Logging both in must leave each with its own status text and Users right.
    Workstation other(db.path());
    other.app->dm_1.connectTo(db.path(), QString());
    const DemoUser& admin = userByLogin("admin");
    const DemoUser& reyes = userByLogin("drreyes");
    ASSERT_TRUE(login().login(s(admin.login), s(admin.password)));
    ASSERT_TRUE(other.app->f_Login.login(s(reyes.login), s(reyes.password)));
    EXPECT_EQ(main().statusPanel(1), s("User : ") + s(admin.name));
    EXPECT_TRUE(main().usersEnabled());
    EXPECT_EQ(other.app->f_Main.statusPanel(1), s("User : ") + s(reyes.name));
    EXPECT_FALSE(other.app->f_Main.usersEnabled());
}

// ---- the physician's job title ---------------------------------------------

// A professional-fee record of drpena (physician 3): the stay and the job
// title it was billed under.
struct FeeRecord {
    // Written into HOSPITALRECORDID; the earliest stay is the lowest value.
    double stay;
    // Written into JOBTITLEID.
    int jobTitle;
};

struct JobTitleCase {
    const char* name;
    const char* login;
    // When set, drpena's records are replaced by `records` (in this order).
    bool replaceRecords;
    // Inserted one row each, in vector order.
    std::vector<FeeRecord> records;
    // Expected JOBTITLEID of the user row.
    int jobTitle; // 0: no job title (NULL)
};

class LoginJobTitle : public Login, public ::testing::WithParamInterface<JobTitleCase> {};

// The login reads the user's row once, whatever the number of the physician's
// professional-fee records, with the job title of the earliest stay's record.
TEST_P(LoginJobTitle, OneUserRowWithTheJobTitle) {
    const JobTitleCase& c = GetParam();
    const DemoUser& user = userByLogin(c.login);
    // Deletes every fee record for the user's pfid and inserts the listed ones, so each case
    // starts from a known set.
    if (c.replaceRecords) {
        db.exec(s("DELETE FROM HIS_PFRECORD WHERE PHYSICIANSLISTID = ?"), {user.pfid});
        for (const FeeRecord& r : c.records)
            db.exec(s("INSERT INTO HIS_PFRECORD (PHYSICIANSLISTID, DRNAME, JOBTITLEID, "
                      "HOSPITALRECORDID) VALUES (?, ?, ?, ?)"),
                    {user.pfid, s(user.name), r.jobTitle, r.stay});
    }

    ASSERT_TRUE(login().login(s(user.login), s(user.password)));
    // brw_User must hold exactly one row, so several fee records must not turn into several user
    // rows.
    const Dataset& row = app().dm_1.userData.brw_User;
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.asInteger(s("ID")), user.id);
    EXPECT_EQ(row.asString(s("NAME")), s(user.name));
    // An expected title of 0 means the column must be NULL, not zero.
    if (c.jobTitle == 0)
        EXPECT_TRUE(row.isNull(s("JOBTITLEID")));
    else
        EXPECT_EQ(row.asInteger(s("JOBTITLEID")), c.jobTitle);
    EXPECT_EQ(app().session.userid, user.id);
    EXPECT_EQ(app().session.pfid, std::max(user.pfid, 0)); // -1: no physician record
}

// In the many-records case the stays sorted are 10005 (title 2), 10006 (title 1), 10010 (title 1)
// and so on. The earliest gives 2, while taking the first row written (10120) or the lowest title
// would give 1. Stay 10006 is only one above the earliest, so the pick must be exact.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginJobTitle,
    ::testing::Values(JobTitleCase{"PhysicianWithoutRecords", "drpena", true, {}, 0},
                      JobTitleCase{"PhysicianWithOneRecord", "drpena", true, {{10150, 7}}, 7},
                      // Stored out of order: the earliest stay (10005) is neither the first
                      // row written nor the lowest job title.
                      JobTitleCase{"PhysicianWithManyRecords",
                                   "drpena",
                                   true,
                                   {{10120, 1},
                                    {10240, 1},
                                    {10005, 2},
                                    {10060, 1},
                                    {10299, 3},
                                    {10010, 1},
                                    {10200, 2},
                                    {10006, 1}},
                                   2},
                      JobTitleCase{"UserWithoutPhysicianRecord", "admin", false, {}, 0}),
    [](const ::testing::TestParamInfo<JobTitleCase>& info) {
        return std::string(info.param.name);
    });

// ---- F3: password change -------------------------------------------------

class PasswordChange : public Login {
protected:
    // What the user types into the change window before pressing its button.
    void typeNewPassword(const QString& first, const QString& second) {
        // Checks that the window opens titled and empty, then steps through it as a user would:
        // updateChangeButton before and after typing the new password, checkConfirmation after the
        // confirmation. It accepts only if the button is enabled and change() succeeds, so a
        // disabled button never calls change(). first and second are captured by value because the
        // callback runs after this method returns.
        ws.dialogs.onModal(ModalWindow::ChangePassword, [this, first, second] {
            Tf_ChangePassword& w = app().f_ChangePassword;
            EXPECT_EQ(w.caption(), s("Change your password"));
            EXPECT_EQ(w.newPassword(), QString());
            EXPECT_EQ(w.confirmation(), QString());
            w.updateChangeButton();
            w.setNewPassword(first);
            w.updateChangeButton();
            w.setConfirmation(second);
            w.checkConfirmation();
            return w.canChange() && w.change();
        });
    }
};

TEST_F(PasswordChange, WrongCredentialsAreRefused) {
    // These are a plain wrong password, the right one in the wrong case, and the right one with
    // extra text. Each F3 must show one "not valid" message and open no modal window.
    for (const QString& password : {s("nope"), s("REYES123"), s("reyes123-too-long")}) {
        ws.dialogs.clear();
        login().setUserName(s("drreyes"));
        login().setPassword(password);
        login().userNameKeyPressed(Qt::Key_F3);
        EXPECT_EQ(ws.dialogs.texts(Kind::Information),
                  QStringList({s("User and password not valid.")}));
        EXPECT_EQ(ws.dialogs.texts(Kind::Modal), QStringList());
    }
}

// After a successful change the password field keeps the old text and nobody is logged in; the old
// password stops working and the new one logs in.
TEST_F(PasswordChange, SuccessWritesTheNewPasswordAndLeavesTheFields) {
    const DemoUser& reyes = userByLogin("drreyes");
    login().setUserName(s(reyes.login));
    login().setPassword(s(reyes.password));
    typeNewPassword(s("New-Pass10"), s("New-Pass10"));
    login().passwordKeyPressed(Qt::Key_F3);

    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              QStringList({s("You have successfully changed your password.")}));
    EXPECT_EQ(storedPassword(reyes.id), s("New-Pass10"));
    // The field still holds the old password after the change.
    EXPECT_EQ(login().password(), s(reyes.password));
    EXPECT_FALSE(app().session.loggedIn);
    EXPECT_FALSE(login().login(s(reyes.login), s(reyes.password)));
    EXPECT_TRUE(login().login(s(reyes.login), s("New-Pass10")));
}

// oldstaff cannot log in (see the failure cases), yet the password change is still allowed.
TEST_F(PasswordChange, CancelledUserCanChangeThePassword) {
    const DemoUser& old = userByLogin("oldstaff");
    login().setUserName(s(old.login));
    login().setPassword(s(old.password));
    typeNewPassword(s("fresh1"), s("fresh1"));
    login().userNameKeyPressed(Qt::Key_F3);
    EXPECT_EQ(storedPassword(old.id), s("fresh1"));
}

// "eleven-char" is eleven characters; it is refused with the too-long message and the stored
// password stays the old one.
TEST_F(PasswordChange, LongerThanTenCharactersIsRefusedNotCut) {
    const DemoUser& reyes = userByLogin("drreyes");
    login().setUserName(s(reyes.login));
    login().setPassword(s(reyes.password));
    typeNewPassword(s("eleven-char"), s("eleven-char"));
    login().passwordKeyPressed(Qt::Key_F3);

    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({passwordTooLongText()}));
    EXPECT_EQ(storedPassword(reyes.id), s(reyes.password));
}

// The window is accepted without its own checks, so the eleven-character "0123456789A" reaches the
// login window, which must still refuse it.
TEST_F(PasswordChange, LongPasswordRefusedEvenIfTheWindowAccepts) {
    const DemoUser& reyes = userByLogin("drreyes");
    login().setUserName(s(reyes.login));
    login().setPassword(s(reyes.password));
    ws.dialogs.onModal(ModalWindow::ChangePassword, [this] {
        app().f_ChangePassword.setNewPassword(s("0123456789A"));
        app().f_ChangePassword.setConfirmation(s("0123456789A"));
        return true;
    });
    login().passwordKeyPressed(Qt::Key_F3);
    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({passwordTooLongText()}));
    EXPECT_EQ(storedPassword(reyes.id), s(reyes.password));
}

// A new password of blanks would match an empty password field: refused by
// the window and, should the window let it through, by the login window.
struct BlankPasswordCase {
    const char* name;
    const char* password;
    // The existing comment's alternative is the callback accepting the window directly.
    bool windowChecks; // else the window closes accepted without its check
};

class BlankNewPassword : public PasswordChange,
                         public ::testing::WithParamInterface<BlankPasswordCase> {};

// Both paths must end with the "missing" message, the old password still stored, and the old
// password still logging in.
TEST_P(BlankNewPassword, IsRefusedAndNothingIsWritten) {
    const BlankPasswordCase& c = GetParam();
    const DemoUser& reyes = userByLogin("drreyes");
    login().setUserName(s(reyes.login));
    login().setPassword(s(reyes.password));
    // With windowChecks false the window is accepted unchecked, so only the login window's own
    // test for blanks stands between the text and the database.
    if (c.windowChecks) {
        typeNewPassword(s(c.password), s(c.password));
    } else {
        ws.dialogs.onModal(ModalWindow::ChangePassword, [this, &c] {
            app().f_ChangePassword.setNewPassword(s(c.password));
            app().f_ChangePassword.setConfirmation(s(c.password));
            return true;
        });
    }
    login().passwordKeyPressed(Qt::Key_F3);

    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({passwordMissingText()}));
    EXPECT_EQ(storedPassword(reyes.id), s(reyes.password));
    EXPECT_TRUE(login().login(s(reyes.login), s(reyes.password)));
}

// A tab counts as a blank here as well as spaces.
INSTANTIATE_TEST_SUITE_P(Cases, BlankNewPassword,
                         ::testing::Values(BlankPasswordCase{"ThreeBlanks", "   ", true},
                                           BlankPasswordCase{"OneBlank", " ", true},
                                           BlankPasswordCase{"TabAndBlank", "\t ", true},
                                           BlankPasswordCase{"BlanksPastTheWindow", "   ", false}),
                         [](const ::testing::TestParamInfo<BlankPasswordCase>& info) {
                             return std::string(info.param.name);
                         });

// A character the database cannot store: in the login window's fields the
// user is simply not found; in the new password the message names the
// character and the window opens again with what was typed.
TEST_F(PasswordChange, CharacterTheDatabaseCannotHold) {
    // First part: the character in the login password field gives the ordinary "not valid" message
    // and no error dialog. The log is then cleared for the second part.
    const DemoUser& reyes = userByLogin("drreyes");
    login().setUserName(s(reyes.login));
    login().setPassword(s("reyes\u03a9"));
    login().passwordKeyPressed(Qt::Key_F3);
    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              QStringList({s("User and password not valid.")}));
    EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty());
    ws.dialogs.clear();

    login().setPassword(s(reyes.password));
    QStringList shownAgain;
    // The window opens twice. The first opening is empty and types the bad password; the second is
    // recognised by its non-empty field, records what it shows and closes unaccepted.
    ws.dialogs.onModal(ModalWindow::ChangePassword, [&] {
        Tf_ChangePassword& w = app().f_ChangePassword;
        if (!w.newPassword().isEmpty()) { // opened again after the refusal
            shownAgain << w.newPassword() << w.confirmation();
            return false;
        }
        w.setNewPassword(s("pass\u03a9"));
        w.setConfirmation(s("pass\u03a9"));
        w.checkConfirmation();
        return w.change();
    });
    login().passwordKeyPressed(Qt::Key_F3);

    const QStringList errors = ws.dialogs.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    // The error text must contain the character itself; on failure the whole message is printed.
    EXPECT_TRUE(errors.first().contains(s("\u03a9"))) << errors.first().toStdString();
    EXPECT_EQ(shownAgain, QStringList({s("pass\u03a9"), s("pass\u03a9")}));
    EXPECT_TRUE(ws.dialogs.texts(Kind::Information).isEmpty());
    EXPECT_EQ(storedPassword(reyes.id), s(reyes.password));
    // After the refusal qry_User must hold no unsaved edit.
    EXPECT_FALSE(app().dm_1.userData.qry_User.hasPendingChanges());
}

// Text typed into the window and then a close without accepting writes nothing and shows no
// message.
TEST_F(PasswordChange, CancelWritesNothing) {
    const DemoUser& reyes = userByLogin("drreyes");
    login().setUserName(s(reyes.login));
    login().setPassword(s(reyes.password));
    ws.dialogs.onModal(ModalWindow::ChangePassword, [this] {
        app().f_ChangePassword.setNewPassword(s("abc"));
        app().f_ChangePassword.setConfirmation(s("abc"));
        return false;
    });
    login().userNameKeyPressed(Qt::Key_F3);
    EXPECT_TRUE(ws.dialogs.texts(Kind::Information).isEmpty());
    EXPECT_EQ(storedPassword(reyes.id), s(reyes.password));
    EXPECT_FALSE(app().dm_1.userData.qry_User.hasPendingChanges());
}

// The mismatch message comes from checkConfirmation. Because canChange is false, typeNewPassword
// never calls change().
TEST_F(PasswordChange, MismatchKeepsTheButtonDisabledAndNothingIsWritten) {
    const DemoUser& reyes = userByLogin("drreyes");
    login().setUserName(s(reyes.login));
    login().setPassword(s(reyes.password));
    typeNewPassword(s("abc"), s("abd"));
    login().userNameKeyPressed(Qt::Key_F3);
    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              QStringList({s("Confirm password does not match. Please enter again.")}));
    EXPECT_EQ(storedPassword(reyes.id), s(reyes.password));
}

// The enabling rules of "&Change Password", step by step.
struct EnablingStep {
    const char* name;
    const char* first;
    const char* second;
    bool leaveConfirmation; // else: leave "New Password"
    bool enabled;
    bool message;
};

// Uses its own ScriptedDialogs and a standalone window, with no database or workstation.
class ChangePasswordWindow : public ::testing::TestWithParam<EnablingStep> {};

// leaveConfirmation chooses checkConfirmation, which can show the mismatch message; otherwise
// updateChangeButton only sets the button. The log is cleared before change() so that only the
// state check above counts.
TEST_P(ChangePasswordWindow, ButtonStateAndMessage) {
    const EnablingStep& step = GetParam();
    ScriptedDialogs dialogs;
    Tf_ChangePassword w(dialogs);
    w.setNewPassword(s(step.first));
    w.setConfirmation(s(step.second));
    if (step.leaveConfirmation)
        w.checkConfirmation();
    else
        w.updateChangeButton();
    EXPECT_EQ(w.canChange(), step.enabled);
    const QStringList expected =
        step.message ? QStringList({s("Confirm password does not match. Please enter again.")})
                     : QStringList();
    EXPECT_EQ(dialogs.texts(Kind::Information), expected);
    dialogs.clear();
    // The button closes the window only with two equal, non-empty texts.
    EXPECT_EQ(w.change(), step.enabled);
}

// A message appears only when leaving the confirmation with texts that differ. For example, "abc"
// and "" leaving the confirmation is disabled with a message, while the same texts leaving "New
// Password" are disabled silently. Equal texts differing only in case still count as different.
INSTANTIATE_TEST_SUITE_P(
    Steps, ChangePasswordWindow,
    ::testing::Values(EnablingStep{"BothEmptyLeavingNew", "", "", false, false, false},
                      EnablingStep{"BothEmptyLeavingConfirmation", "", "", true, false, false},
                      EnablingStep{"ConfirmationEmptyLeavingNew", "abc", "", false, false, false},
                      EnablingStep{"ConfirmationEmptyLeavingIt", "abc", "", true, false, true},
                      EnablingStep{"DifferLeavingConfirmation", "abc", "abd", true, false, true},
                      EnablingStep{"DifferLeavingNew", "abc", "abd", false, false, false},
                      EnablingStep{"CaseDiffers", "abc", "ABC", true, false, true},
                      EnablingStep{"EqualLeavingNew", "abc", "abc", false, true, false},
                      EnablingStep{"EqualLeavingConfirmation", "abc", "abc", true, true, false}),
    [](const ::testing::TestParamInfo<EnablingStep>& info) {
        return std::string(info.param.name);
    });

} // namespace
