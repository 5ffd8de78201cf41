#include "../app/appharness.h"
#include "demodata.h"

using namespace kelvor;
using namespace kelvor::test;
using Kind = ScriptedDialogs::Kind;
using fixture::DemoUser;
using fixture::demoUsers;

namespace {

const QString loginFailed = u8("Please try again. User Name and Password are case sensitive.");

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
    void SetUp() override { app().dm_1.connectTo(db.path(), QString()); }
    Application& app() { return *ws.app; }
    Tf_Login& login() { return ws.app->f_Login; }
    Tf_Main& main() { return ws.app->f_Main; }
    bool markerIsUser(int id) {
        Dataset& marker = app().dm_1.userData.tb_TempID;
        return marker.isOpen() && marker.recordCount() == 1 &&
               marker.asString(u8("TYPE")) == u8("D") && marker.asInteger(u8("ID")) == id;
    }
    QString storedPassword(int id) {
        return db.scalar(u8("SELECT LOGINPASSWORD FROM USERADMIN WHERE ID = ?"), {id})
            .toString()
            .trimmed();
    }

    TestDb db;
    Workstation ws{db.path()};
};

struct FailureCase {
    const char* name;
    QString user;
    QString password;
};

class LoginFailure : public Login, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoginFailure, RefusedWithTheMessageAndNothingOfTheSessionChanges) {
    login().setUserName(GetParam().user);
    login().setPassword(GetParam().password);
    bool closed = false;
    QObject::connect(&login(), &Tf_Login::closeRequested, [&] { closed = true; });

    EXPECT_FALSE(login().loginAsTyped());
    EXPECT_FALSE(closed);
    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({loginFailed}));
    EXPECT_EQ(login().focus(), Tf_Login::Field::UserName);
    EXPECT_FALSE(app().session.loggedIn);
    EXPECT_FALSE(app().dm_1.userData.tb_TempID.isOpen() &&
                 !app().dm_1.userData.tb_TempID.isEmpty());
    EXPECT_EQ(main().statusPanel(1), QString());
    EXPECT_FALSE(main().usersEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginFailure,
    ::testing::Values(FailureCase{"WrongPassword", u8("drreyes"), u8("reyes124")},
                      FailureCase{"PasswordWrongCase", u8("drreyes"), u8("REYES123")},
                      FailureCase{"UserNameWrongCase", u8("DRREYES"), u8("reyes123")},
                      FailureCase{"CancelledUser", u8("oldstaff"), u8("old123")},
                      FailureCase{"Empty", QString(), QString()},
                      FailureCase{"QuoteInPassword", u8("drreyes"), u8("' or ''='")},
                      FailureCase{"PasswordLongerThanTheColumn", u8("drreyes"), u8("reyes123456")},
                      FailureCase{"PasswordTheDatabaseCannotHold", u8("drreyes"),
                                  u8("reyes\u03a9")},
                      FailureCase{"UserNameTheDatabaseCannotHold", u8("\u03a9"), u8("reyes123")}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Every active demo user logs in and gets exactly the rights the table gives.
TEST_F(Login, EachActiveUserGetsTheSessionAndRights) {
    for (const DemoUser& u : demoUsers) {
        if (!u.active)
            continue;
        SCOPED_TRACE(u.login);
        ws.dialogs.clear();
        ASSERT_TRUE(login().login(u8(u.login), u8(u.password)));
        const Session& s = app().session;
        EXPECT_TRUE(s.loggedIn);
        EXPECT_EQ(s.username, u8(u.name));
        EXPECT_EQ(s.userid, u.id);
        EXPECT_EQ(s.pfid, u.pfid > 0 ? u.pfid : 0);
        EXPECT_EQ(main().statusPanel(0), QString());
        EXPECT_EQ(main().statusPanel(1), u8("User : ") + u8(u.name));
        EXPECT_TRUE(markerIsUser(u.id));
        EXPECT_EQ(app().session.pharmacy, u.pharmacy);
        EXPECT_EQ(main().usersEnabled(), u.administrator);
        EXPECT_EQ(main().unpostEnabled(), u.unpost);

        // The operations themselves check the rights, not only the menu.
        EXPECT_EQ(main().openUsers(), u.administrator);
        if (!u.unpost) {
            EXPECT_FALSE(main().UnpostExecute());
        }
        QStringList refusals;
        if (!u.administrator)
            refusals << u8("Your account is not allowed to manage users.");
        if (!u.unpost)
            refusals << u8("Your account is not allowed to unpost a clinical summary.");
        EXPECT_EQ(ws.dialogs.texts(Kind::Warning), refusals);
        EXPECT_TRUE(ws.dialogs.texts(Kind::Information).isEmpty());
    }
}

TEST_F(Login, RightFlagsCountOnlyWhenExactlyY) {
    db.exec(u8("UPDATE USERADMIN SET ADMINISTRATOR = 'y', UNPOSTKELVOR = NULL, "
               "PHARMACYACCESS = ' ' WHERE ID = 1"));
    const DemoUser& admin = userByLogin("admin");
    ASSERT_TRUE(login().login(u8(admin.login), u8(admin.password)));
    EXPECT_FALSE(main().usersEnabled());
    EXPECT_FALSE(main().unpostEnabled());
    EXPECT_FALSE(app().session.pharmacy);
    EXPECT_FALSE(main().openUsers());
}

TEST_F(Login, FailedAttemptClearsRxAccessButKeepsTheRestOfTheSession) {
    const DemoUser& pharma = userByLogin("pharma");
    ASSERT_TRUE(login().login(u8(pharma.login), u8(pharma.password)));
    ASSERT_TRUE(app().session.pharmacy);
    EXPECT_FALSE(login().login(u8(pharma.login), u8("wrong")));
    EXPECT_FALSE(app().session.pharmacy);
    EXPECT_EQ(app().session.userid, pharma.id);
    EXPECT_TRUE(markerIsUser(pharma.id));
}

TEST_F(Login, EnterInUserNameMovesToPasswordEnterInPasswordLogsIn) {
    const DemoUser& u = userByLogin("drreyes");
    login().clearFields();
    login().setUserName(u8(u.login));
    login().setPassword(u8(u.password));
    login().userNameKeyPressed(Qt::Key_Return);
    EXPECT_EQ(login().focus(), Tf_Login::Field::Password);
    EXPECT_FALSE(app().session.loggedIn);

    bool closed = false;
    QObject::connect(&login(), &Tf_Login::closeRequested, [&] { closed = true; });
    login().passwordKeyPressed(Qt::Key_Enter);
    EXPECT_TRUE(app().session.loggedIn);
    EXPECT_TRUE(closed);
}

TEST_F(Login, ShowingTheWindowEmptiesTheFields) {
    login().setUserName(u8("drreyes"));
    login().setPassword(u8("x"));
    login().clearFields();
    EXPECT_EQ(login().userName(), QString());
    EXPECT_EQ(login().password(), QString());
    EXPECT_EQ(login().focus(), Tf_Login::Field::UserName);
}

TEST_F(Login, UserNameFieldHoldsTenCharacters) {
    login().setUserName(u8("abcdefghijkl"));
    EXPECT_EQ(login().userName(), u8("abcdefghij"));
}

TEST_F(Login, LogOffAndInAsAnotherUserReplacesTheSessionNotTheCaption) {
    // Full start-up first, so that the caption and list are set.
    app().dm_1.db_1.close();
    const DemoUser& cruz = userByLogin("drcruz");
    const DemoUser& reyes = userByLogin("drreyes");
    ws.start(u8(cruz.login), u8(cruz.password));
    ASSERT_TRUE(main().started());
    const QString caption = main().caption();
    const int rows = app().dm_1.listData.brw_IpdList.recordCount();
    EXPECT_EQ(main().statusPanel(1), u8("User : ") + u8(cruz.name));
    EXPECT_TRUE(main().unpostEnabled());

    ws.loginWith(u8(reyes.login), u8(reyes.password));
    main().logOff();
    EXPECT_FALSE(ws.dialogs.terminated());
    EXPECT_EQ(main().statusPanel(1), u8("User : ") + u8(reyes.name));
    EXPECT_EQ(app().session.userid, reyes.id);
    EXPECT_TRUE(markerIsUser(reyes.id));
    EXPECT_FALSE(main().unpostEnabled());
    EXPECT_FALSE(main().UnpostExecute());
    EXPECT_EQ(main().caption(), caption);
    EXPECT_EQ(app().dm_1.listData.brw_IpdList.recordCount(), rows);
}

TEST_F(Login, LogOffClosedWithoutValidLoginEndsTheProgram) {
    const DemoUser& reyes = userByLogin("drreyes");
    ASSERT_TRUE(login().login(u8(reyes.login), u8(reyes.password)));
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

class LogOffFailsClosed : public Login, public ::testing::WithParamInterface<ClosedLoginCase> {};

TEST_P(LogOffFailsClosed, NobodyStaysLoggedInAndTheProgramEnds) {
    const ClosedLoginCase& c = GetParam();
    const DemoUser& admin = userByLogin("admin");
    ASSERT_TRUE(login().login(u8(admin.login), u8(admin.password)));
    ASSERT_TRUE(main().usersEnabled());
    ws.dialogs.clear();

    ws.dialogs.onModal(ModalWindow::Login, [&] {
        if (c.connectionLost)
            app().dm_1.db_1.close();
        login().setUserName(u8(c.user));
        login().setPassword(u8(c.password));
        EXPECT_FALSE(login().loginAsTyped());
        return false; // closed with the title bar
    });
    EXPECT_NO_THROW(main().logOff());

    EXPECT_TRUE(ws.dialogs.terminated());
    EXPECT_EQ(ws.dialogs.exitStatus(), 0);
    EXPECT_FALSE(app().session.loggedIn);
    EXPECT_FALSE(app().session.administrator);
    EXPECT_EQ(app().session.userid, 0);
    EXPECT_FALSE(main().usersEnabled());
    EXPECT_FALSE(markerIsUser(admin.id));
    EXPECT_EQ(main().statusPanel(1), QString());
    EXPECT_FALSE(main().openUsers());
}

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
    const DemoUser& cruz = userByLogin("drcruz");
    ASSERT_TRUE(login().login(u8(cruz.login), u8(cruz.password)));
    app().dm_1.db_1.close();
    EXPECT_FALSE(login().login(u8("admin"), u8("admin123")));
    EXPECT_EQ(ws.dialogs.texts(Kind::Error).size(), 1);
    EXPECT_EQ(app().session.userid, cruz.id);
    EXPECT_FALSE(app().session.administrator);
    EXPECT_TRUE(markerIsUser(cruz.id));
}

TEST_F(Login, TwoWorkstationsKeepTheirOwnSessions) {
    Workstation other(db.path());
    other.app->dm_1.connectTo(db.path(), QString());
    const DemoUser& admin = userByLogin("admin");
    const DemoUser& reyes = userByLogin("drreyes");
    ASSERT_TRUE(login().login(u8(admin.login), u8(admin.password)));
    ASSERT_TRUE(other.app->f_Login.login(u8(reyes.login), u8(reyes.password)));
    EXPECT_EQ(main().statusPanel(1), u8("User : ") + u8(admin.name));
    EXPECT_TRUE(main().usersEnabled());
    EXPECT_EQ(other.app->f_Main.statusPanel(1), u8("User : ") + u8(reyes.name));
    EXPECT_FALSE(other.app->f_Main.usersEnabled());
}

// ---- the physician's job title ---------------------------------------------

// A professional-fee record of drpena (physician 3): the stay and the job
// title it was billed under.
struct FeeRecord {
    double stay;
    int jobTitle;
};

struct JobTitleCase {
    const char* name;
    const char* login;
    // When set, drpena's records are replaced by `records` (in this order).
    bool replaceRecords;
    std::vector<FeeRecord> records;
    int jobTitle; // 0: no job title (NULL)
};

class LoginJobTitle : public Login, public ::testing::WithParamInterface<JobTitleCase> {};

// The login reads the user's row once, whatever the number of the physician's
// professional-fee records, with the job title of the earliest stay's record.
TEST_P(LoginJobTitle, OneUserRowWithTheJobTitle) {
    const JobTitleCase& c = GetParam();
    const DemoUser& user = userByLogin(c.login);
    if (c.replaceRecords) {
        db.exec(u8("DELETE FROM HIS_PFRECORD WHERE PHYSICIANSLISTID = ?"), {user.pfid});
        for (const FeeRecord& r : c.records)
            db.exec(u8("INSERT INTO HIS_PFRECORD (PHYSICIANSLISTID, DRNAME, JOBTITLEID, "
                       "HOSPITALRECORDID) VALUES (?, ?, ?, ?)"),
                    {user.pfid, u8(user.name), r.jobTitle, r.stay});
    }

    ASSERT_TRUE(login().login(u8(user.login), u8(user.password)));
    const Dataset& row = app().dm_1.userData.brw_User;
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.asInteger(u8("ID")), user.id);
    EXPECT_EQ(row.asString(u8("NAME")), u8(user.name));
    if (c.jobTitle == 0)
        EXPECT_TRUE(row.isNull(u8("JOBTITLEID")));
    else
        EXPECT_EQ(row.asInteger(u8("JOBTITLEID")), c.jobTitle);
    EXPECT_EQ(app().session.userid, user.id);
    EXPECT_EQ(app().session.pfid, std::max(user.pfid, 0)); // -1: no physician record
}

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
        ws.dialogs.onModal(ModalWindow::ChangePassword, [this, first, second] {
            Tf_ChangePassword& w = app().f_ChangePassword;
            EXPECT_EQ(w.caption(), u8("Change your password"));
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
    for (const QString& password : {u8("nope"), u8("REYES123"), u8("reyes123-too-long")}) {
        ws.dialogs.clear();
        login().setUserName(u8("drreyes"));
        login().setPassword(password);
        login().userNameKeyPressed(Qt::Key_F3);
        EXPECT_EQ(ws.dialogs.texts(Kind::Information),
                  QStringList({u8("User and password not valid.")}));
        EXPECT_EQ(ws.dialogs.texts(Kind::Modal), QStringList());
    }
}

TEST_F(PasswordChange, SuccessWritesTheNewPasswordAndLeavesTheFields) {
    const DemoUser& reyes = userByLogin("drreyes");
    login().setUserName(u8(reyes.login));
    login().setPassword(u8(reyes.password));
    typeNewPassword(u8("New-Pass10"), u8("New-Pass10"));
    login().passwordKeyPressed(Qt::Key_F3);

    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              QStringList({u8("You have successfully changed your password.")}));
    EXPECT_EQ(storedPassword(reyes.id), u8("New-Pass10"));
    EXPECT_EQ(login().password(), u8(reyes.password));
    EXPECT_FALSE(app().session.loggedIn);
    EXPECT_FALSE(login().login(u8(reyes.login), u8(reyes.password)));
    EXPECT_TRUE(login().login(u8(reyes.login), u8("New-Pass10")));
}

TEST_F(PasswordChange, CancelledUserCanChangeThePassword) {
    const DemoUser& old = userByLogin("oldstaff");
    login().setUserName(u8(old.login));
    login().setPassword(u8(old.password));
    typeNewPassword(u8("fresh1"), u8("fresh1"));
    login().userNameKeyPressed(Qt::Key_F3);
    EXPECT_EQ(storedPassword(old.id), u8("fresh1"));
}

TEST_F(PasswordChange, LongerThanTenCharactersIsRefusedNotCut) {
    const DemoUser& reyes = userByLogin("drreyes");
    login().setUserName(u8(reyes.login));
    login().setPassword(u8(reyes.password));
    typeNewPassword(u8("eleven-char"), u8("eleven-char"));
    login().passwordKeyPressed(Qt::Key_F3);

    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({passwordTooLongText()}));
    EXPECT_EQ(storedPassword(reyes.id), u8(reyes.password));
}

TEST_F(PasswordChange, LongPasswordRefusedEvenIfTheWindowAccepts) {
    const DemoUser& reyes = userByLogin("drreyes");
    login().setUserName(u8(reyes.login));
    login().setPassword(u8(reyes.password));
    ws.dialogs.onModal(ModalWindow::ChangePassword, [this] {
        app().f_ChangePassword.setNewPassword(u8("0123456789A"));
        app().f_ChangePassword.setConfirmation(u8("0123456789A"));
        return true;
    });
    login().passwordKeyPressed(Qt::Key_F3);
    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({passwordTooLongText()}));
    EXPECT_EQ(storedPassword(reyes.id), u8(reyes.password));
}

// A new password of blanks would match an empty password field: refused by
// the window and, should the window let it through, by the login window.
struct BlankPasswordCase {
    const char* name;
    const char* password;
    bool windowChecks; // else the window closes accepted without its check
};

class BlankNewPassword : public PasswordChange,
                         public ::testing::WithParamInterface<BlankPasswordCase> {};

TEST_P(BlankNewPassword, IsRefusedAndNothingIsWritten) {
    const BlankPasswordCase& c = GetParam();
    const DemoUser& reyes = userByLogin("drreyes");
    login().setUserName(u8(reyes.login));
    login().setPassword(u8(reyes.password));
    if (c.windowChecks) {
        typeNewPassword(u8(c.password), u8(c.password));
    } else {
        ws.dialogs.onModal(ModalWindow::ChangePassword, [this, &c] {
            app().f_ChangePassword.setNewPassword(u8(c.password));
            app().f_ChangePassword.setConfirmation(u8(c.password));
            return true;
        });
    }
    login().passwordKeyPressed(Qt::Key_F3);

    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({passwordMissingText()}));
    EXPECT_EQ(storedPassword(reyes.id), u8(reyes.password));
    EXPECT_TRUE(login().login(u8(reyes.login), u8(reyes.password)));
}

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
    const DemoUser& reyes = userByLogin("drreyes");
    login().setUserName(u8(reyes.login));
    login().setPassword(u8("reyes\u03a9"));
    login().passwordKeyPressed(Qt::Key_F3);
    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              QStringList({u8("User and password not valid.")}));
    EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty());
    ws.dialogs.clear();

    login().setPassword(u8(reyes.password));
    QStringList shownAgain;
    ws.dialogs.onModal(ModalWindow::ChangePassword, [&] {
        Tf_ChangePassword& w = app().f_ChangePassword;
        if (!w.newPassword().isEmpty()) { // opened again after the refusal
            shownAgain << w.newPassword() << w.confirmation();
            return false;
        }
        w.setNewPassword(u8("pass\u03a9"));
        w.setConfirmation(u8("pass\u03a9"));
        w.checkConfirmation();
        return w.change();
    });
    login().passwordKeyPressed(Qt::Key_F3);

    const QStringList errors = ws.dialogs.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(u8("\u03a9"))) << errors.first().toStdString();
    EXPECT_EQ(shownAgain, QStringList({u8("pass\u03a9"), u8("pass\u03a9")}));
    EXPECT_TRUE(ws.dialogs.texts(Kind::Information).isEmpty());
    EXPECT_EQ(storedPassword(reyes.id), u8(reyes.password));
    EXPECT_FALSE(app().dm_1.userData.qry_User.hasPendingChanges());
}

TEST_F(PasswordChange, CancelWritesNothing) {
    const DemoUser& reyes = userByLogin("drreyes");
    login().setUserName(u8(reyes.login));
    login().setPassword(u8(reyes.password));
    ws.dialogs.onModal(ModalWindow::ChangePassword, [this] {
        app().f_ChangePassword.setNewPassword(u8("abc"));
        app().f_ChangePassword.setConfirmation(u8("abc"));
        return false;
    });
    login().userNameKeyPressed(Qt::Key_F3);
    EXPECT_TRUE(ws.dialogs.texts(Kind::Information).isEmpty());
    EXPECT_EQ(storedPassword(reyes.id), u8(reyes.password));
    EXPECT_FALSE(app().dm_1.userData.qry_User.hasPendingChanges());
}

TEST_F(PasswordChange, MismatchKeepsTheButtonDisabledAndNothingIsWritten) {
    const DemoUser& reyes = userByLogin("drreyes");
    login().setUserName(u8(reyes.login));
    login().setPassword(u8(reyes.password));
    typeNewPassword(u8("abc"), u8("abd"));
    login().userNameKeyPressed(Qt::Key_F3);
    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              QStringList({u8("Confirm password does not match. Please enter again.")}));
    EXPECT_EQ(storedPassword(reyes.id), u8(reyes.password));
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

class ChangePasswordWindow : public ::testing::TestWithParam<EnablingStep> {};

TEST_P(ChangePasswordWindow, ButtonStateAndMessage) {
    const EnablingStep& step = GetParam();
    ScriptedDialogs dialogs;
    Tf_ChangePassword w(dialogs);
    w.setNewPassword(u8(step.first));
    w.setConfirmation(u8(step.second));
    if (step.leaveConfirmation)
        w.checkConfirmation();
    else
        w.updateChangeButton();
    EXPECT_EQ(w.canChange(), step.enabled);
    const QStringList expected =
        step.message ? QStringList({u8("Confirm password does not match. Please enter again.")})
                     : QStringList();
    EXPECT_EQ(dialogs.texts(Kind::Information), expected);
    dialogs.clear();
    // The button closes the window only with two equal, non-empty texts.
    EXPECT_EQ(w.change(), step.enabled);
}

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
