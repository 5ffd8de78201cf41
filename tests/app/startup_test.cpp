/*
 * Tests the program's start-up and its main window. They cover reading config.txt and kelvor.ini
 * from a given working directory, the default date range, and the start-up itself through a
 * Workstation whose dialogs are scripted and recorded. When the connection, the login or the
 * server fails, the program must show one clear message and either end or keep running. Other
 * tests cover the main window's reloads and searches, its timers, its exit confirmation and its
 * static formatting helpers. The tests that need a logged-in window share the MainWindow fixture,
 * which starts a physician's session on a demo database.
 */
#include "app/config.h"
#include "app/inpatientsearch.h"
#include "appharness.h"
#include "base/literal.h"
#include "demodata.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <functional>

using namespace kelvor;
using namespace kelvor::test;
using Kind = ScriptedDialogs::Kind;

namespace {

// ---- config.txt ----------------------------------------------------------

struct ConfigCase {
    const char* name;
    QByteArray file;
    // Compared after decoding from UTF-8; an empty value means no path was taken.
    QByteArray expected; // UTF-8
};

class ConfigFile : public ::testing::TestWithParam<ConfigCase> {};

// The file is written into a fresh temporary directory, and readConfig is given that directory
// rather than the process's current one.
TEST_P(ConfigFile, ValueOfTheLastQualifyingLine) {
    QTemporaryDir dir;
    writeFile(dir.path(), s("config.txt"), GetParam().file);
    const Config config = readConfig(dir.path());
    EXPECT_TRUE(config.found);
    EXPECT_EQ(config.database, QString::fromUtf8(GetParam().expected));
}

// 98 + 5 = 103 characters; cut to 100 this leaves 98 'a' followed by "bc".
const QByteArray longValue = QByteArray(98, 'a') + "bcdef";

// By these cases the key must be lowercase "path_server:" at the very start of a line, and
// everything after its first colon is the value. Blanks and tabs at the start of the value are
// dropped, and a trailing tab goes while blanks before it stay. The last qualifying line wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigFile,
    ::testing::Values(
        ConfigCase{"Plain", "path_server:localhost:/db/hospital.fdb\n",
                   "localhost:/db/hospital.fdb"},
        ConfigCase{"CrLfLines", "path_server:/db/h.fdb\r\nother: x\r\n", "/db/h.fdb"},
        ConfigCase{"OldMacCrLines", "x\rpath_server:/db/h.fdb\rother: x\r", "/db/h.fdb"},
        ConfigCase{"TrailingTabGoes", "path_server:/db/h.fdb\t\n", "/db/h.fdb"},
        ConfigCase{"TrailingTabAfterBlanks", "path_server:/db/h.fdb \t\r\n", "/db/h.fdb "},
        ConfigCase{"BlanksBeforeKeyIgnored", " path_server:/db/h.fdb\n", ""},
        ConfigCase{"CapitalKeyIgnored", "PATH_SERVER:/db/h.fdb\nPath_server:/x\n", ""},
        ConfigCase{"LeadingBlanksGoTrailingStay", "path_server:   /db/h.fdb  \n", "/db/h.fdb  "},
        ConfigCase{"LeadingTabGoes", "path_server:\t/db/h.fdb\n", "/db/h.fdb"},
        ConfigCase{"CutTo100Characters", "path_server:" + longValue + "\n",
                   QByteArray(98, 'a') + "bc"},
        ConfigCase{"LastQualifyingLineWins",
                   "path_server:/first.fdb\n# comment\npath_server:/second.fdb\n", "/second.fdb"},
        ConfigCase{"ColonsBelongToTheValue", "path_server:srv:/db/a:b.fdb\n", "srv:/db/a:b.fdb"},
        ConfigCase{"NoQualifyingLine", "database=/db/h.fdb\n", ""}, ConfigCase{"EmptyFile", "", ""},
        ConfigCase{"OtherLinesAround", "x\npath_server:/db/h.fdb\ny: z\n", "/db/h.fdb"}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

TEST(ConfigFile, MissingFileIsReported) {
    QTemporaryDir dir;
    const Config config = readConfig(dir.path());
    EXPECT_FALSE(config.found);
    EXPECT_TRUE(config.database.isEmpty());
}

// A config.txt in the parent directory is not found from a subdirectory.
TEST(ConfigFile, ReadFromTheGivenWorkingDirectoryOnly) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(s("sub"));
    writeFile(dir.path(), s("config.txt"), "path_server:/outer.fdb\n");
    EXPECT_FALSE(readConfig(dir.path() + s("/sub")).found);
    EXPECT_EQ(readConfig(dir.path()).database, s("/outer.fdb"));
}

// Without kelvor.ini the compiled-in default password is returned.
TEST(DatabasePassword, CompiledInDefaultWithoutKelvorIni) {
    QTemporaryDir dir;
    EXPECT_EQ(databasePassword(dir.path()), s("quartzfog"));
}

struct PasswordCase {
    const char* name;
    QByteArray ini;
    const char* expected;
};

class KelvorIniPassword : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(KelvorIniPassword, ReadAsWritten) {
    QTemporaryDir dir;
    writeFile(dir.path(), s("kelvor.ini"), GetParam().ini);
    EXPECT_EQ(databasePassword(dir.path()), QString::fromUtf8(GetParam().expected));
}

// By these cases, section and key names match in any case and blanks around a value are trimmed.
// Double quotes keep the blanks inside them. A line starting with ';' is a comment, yet ';', ','
// and '=' inside a value are kept. Lines may end in CR alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, KelvorIniPassword,
    ::testing::Values(
        PasswordCase{"OtherSectionKeepsDefault", "[other]\npassword=x\n", "quartzfog"},
        PasswordCase{"Plain", "[database]\npassword=Other-Pw1\n", "Other-Pw1"},
        PasswordCase{"CommaAndSemicolon", "[database]\npassword=a,b;c\n", "a,b;c"},
        PasswordCase{"BlanksAroundGo", "[database]\r\npassword = s3cret \r\n", "s3cret"},
        PasswordCase{"QuotesKeepBlanks", "[database]\npassword=\" a;b \"\n", " a;b "},
        PasswordCase{"CommentLineSkipped", "[database]\n;password=old\npassword=new\n", "new"},
        PasswordCase{"NamesAnyCase", "[Database]\nPassword=Pw\n", "Pw"},
        PasswordCase{"OldMacLines", "[database]\rpassword=Pw;1\r", "Pw;1"},
        PasswordCase{"EqualsInValue", "[database]\npassword=a=b\n", "a=b"}),
    [](const ::testing::TestParamInfo<PasswordCase>& info) {
        return std::string(info.param.name);
    });

// Whom the program attaches as: SYSDBA without a role unless kelvor.ini
// names the program's own account (and a role); the password either way.
struct LoginCase {
    const char* name;
    QByteArray ini; // empty: no kelvor.ini
    const char* user;
    const char* role;
    const char* password;
};

class KelvorIniLogin : public ::testing::TestWithParam<LoginCase> {};

// An empty ini writes no kelvor.ini at all.
TEST_P(KelvorIniLogin, NamesTheAccount) {
    QTemporaryDir dir;
    if (!GetParam().ini.isEmpty())
        writeFile(dir.path(), s("kelvor.ini"), GetParam().ini);
    const DatabaseLogin login = databaseLogin(dir.path());
    EXPECT_EQ(login.user, s(GetParam().user));
    EXPECT_EQ(login.role, s(GetParam().role));
    EXPECT_EQ(login.password, s(GetParam().password));
}

// The user name is kept as written apart from trimming, so "kelvor_ward" stays lowercase; an empty
// user falls back to SYSDBA with no role.
INSTANTIATE_TEST_SUITE_P(
    Cases, KelvorIniLogin,
    ::testing::Values(
        LoginCase{"NoFileIsSysdbaAsBefore", "", "SYSDBA", "", "quartzfog"},
        LoginCase{"PasswordOnlyIsSysdba", "[database]\npassword=pw\n", "SYSDBA", "", "pw"},
        LoginCase{"UserAndPassword", "[database]\nuser=KELVOR_WARD\npassword=pw;1\n", "KELVOR_WARD",
                  "", "pw;1"},
        LoginCase{"UserRoleAndPassword",
                  "[database]\nUser = kelvor_ward \nrole=\"KELVOR\"\npassword=pw\n", "kelvor_ward",
                  "KELVOR", "pw"},
        LoginCase{"EmptyUserIsSysdba", "[database]\nuser=\npassword=pw\n", "SYSDBA", "", "pw"},
        LoginCase{"OtherSectionIsSysdba", "[other]\nuser=KELVOR_WARD\n", "SYSDBA", "",
                  "quartzfog"}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

// Whether a connection to a server must be encrypted: encryption=required
// (in any case of letters) requires it; no line leaves it to Firebird; any
// other value is refused, so that a typing error never lets an unencrypted
// connection through unnoticed.
struct EncryptionCase {
    const char* name;
    QByteArray ini;
    DatabaseLogin::Encryption encryption;
    // Empty means databaseLogin must return; otherwise it must throw DbError with exactly this
    // text.
    const char* refusal; // empty: accepted
};

class KelvorIniEncryption : public ::testing::TestWithParam<EncryptionCase> {};

// If the call throws, the EXPECT_STREQ is skipped and the message is compared; an accepted case
// that throws fails, because its message is compared with the empty refusal.
TEST_P(KelvorIniEncryption, IsRequiredOrLeftToFirebird) {
    QTemporaryDir dir;
    writeFile(dir.path(), s("kelvor.ini"), GetParam().ini);
    try {
        EXPECT_EQ(databaseLogin(dir.path()).encryption, GetParam().encryption);
        EXPECT_STREQ(GetParam().refusal, "");
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), s(GetParam().refusal));
    }
}

// Key and value match in any case and are trimmed; anything other than "required" in [database] is
// refused, even a value meaning the opposite.
INSTANTIATE_TEST_SUITE_P(
    Cases, KelvorIniEncryption,
    ::testing::Values(EncryptionCase{"NoLineIsFirebirdsChoice", "[database]\npassword=pw\n",
                                     DatabaseLogin::Encryption::Default, ""},
                      EncryptionCase{"Required", "[database]\nencryption=required\n",
                                     DatabaseLogin::Encryption::Required, ""},
                      EncryptionCase{"RequiredInCapitals", "[database]\nEncryption = REQUIRED \n",
                                     DatabaseLogin::Encryption::Required, ""},
                      EncryptionCase{"OtherSectionIsFirebirdsChoice",
                                     "[other]\nencryption=required\n",
                                     DatabaseLogin::Encryption::Default, ""},
                      EncryptionCase{"Mistyped", "[database]\nencryption=requird\n",
                                     DatabaseLogin::Encryption::Default,
                                     "kelvor.ini sets encryption=requird in [database]: write "
                                     "encryption=required, or leave the line out."},
                      EncryptionCase{"DisabledIsRefused", "[database]\nencryption=disabled\n",
                                     DatabaseLogin::Encryption::Default,
                                     "kelvor.ini sets encryption=disabled in [database]: write "
                                     "encryption=required, or leave the line out."}),
    [](const ::testing::TestParamInfo<EncryptionCase>& info) {
        return std::string(info.param.name);
    });

// The error must name the file and say it cannot be read, rather than quietly falling back to the
// default password.
TEST(DatabasePassword, UnreadableKelvorIniIsReported) {
    QTemporaryDir dir;
    // A folder in the file's place cannot be read as a file, even by root.
    ASSERT_TRUE(QDir(dir.path()).mkdir(s("kelvor.ini")));
    try {
        databasePassword(dir.path());
        FAIL() << "an unreadable kelvor.ini was accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(s("kelvor.ini"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(s("cannot be read"))) << e.message().toStdString();
    }
}

// ---- default dates -------------------------------------------------------

struct DatesCase {
    const char* name;
    QDateTime now;
    QDate from;
    QDate to;
};

class DefaultDates : public ::testing::TestWithParam<DatesCase> {};

// from is the first day of the month that lies 90 days before now, and to is the last day of now's
// month. In the February case that last day is the 28th, because that year is not a leap year.
TEST_P(DefaultDates, FirstOfTheMonth90DaysBackToEndOfThisMonth) {
    const Tf_Main::DateRange range = Tf_Main::defaultDates(GetParam().now);
    EXPECT_EQ(range.from, GetParam().from);
    EXPECT_EQ(range.to, GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultDates,
    ::testing::Values(DatesCase{"May15", QDateTime(QDate(2021, 5, 15), QTime(9, 30)),
                                QDate(2021, 2, 1), QDate(2021, 5, 31)},
                      DatesCase{"Mar31", QDateTime(QDate(2021, 3, 31), QTime(10, 0)),
                                QDate(2020, 12, 1), QDate(2021, 3, 31)},
                      // 90 days before 1 March 2024 09:00 is 1 December 2023 09:00.
                      DatesCase{"LeapYear", QDateTime(QDate(2024, 3, 1), QTime(9, 0)),
                                QDate(2023, 12, 1), QDate(2024, 3, 31)},
                      DatesCase{"February", QDateTime(QDate(2023, 2, 10), QTime(0, 0)),
                                QDate(2022, 11, 1), QDate(2023, 2, 28)}),
    [](const ::testing::TestParamInfo<DatesCase>& info) { return std::string(info.param.name); });

// ---- start-up ------------------------------------------------------------

const fixture::DemoUser& physician = fixture::demoUsers[1];

QString loginOf(const fixture::DemoUser& user) {
    return s(user.login);
}

QString passwordOf(const fixture::DemoUser& user) {
    return s(user.password);
}

// The start-up makes the one attachment it works with: the data module's
// connection talks the database's character set from its first attachment,
// and the report window's connection attaches only when it is used. (The
// engine numbers a database's attachments in the order they are made.)
TEST(StartUp, AttachesOnceUpToTheList) {
    // probe attaches a fresh connection and returns the number the engine gave it. The program's
    // attachment must come right after the first probe, and the second probe right after the
    // program's. So nothing else attached during start-up, even though reportDb reports itself
    // open.
    TestDb db;
    const auto probe = [&] {
        Connection connection;
        connection.open(db.path(), s("SYSDBA"), QString());
        return connection.select(s("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"))
            .value(0)
            .value(0)
            .toLongLong();
    };
    const qint64 before = probe();
    Workstation ws(db.path());
    ws.start(loginOf(physician), passwordOf(physician));
    ASSERT_TRUE(ws.app->session.loggedIn);
    const qint64 program =
        ws.app->dm_1.db_1.select(s("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"))
            .value(0)
            .value(0)
            .toLongLong();
    EXPECT_EQ(program, before + 1) << "the data module's connection attached more than once";
    EXPECT_EQ(probe(), program + 1) << "the start-up attached again after the data module";
    EXPECT_TRUE(ws.app->reportDb.isOpen());
    // The demo database is WIN1252, and the data module talks in that set.
    EXPECT_EQ(ws.app->dm_1.db_1.characterSet(), s("WIN1252"));
}

// A database in another character set than the hospital's WIN1252 is still
// talked in its own (or UTF8 when Qt cannot convert it).
struct CharsetCase {
    const char* name;
    const char* set;
    const char* talked;
};

class OtherCharacterSet : public ::testing::TestWithParam<CharsetCase> {};

// The company name read through the program's Connection must equal the one read by the test's own
// connection, so text decodes the same in the other set.
TEST_P(OtherCharacterSet, IsTalkedInItsOwn) {
    TestDb db;
    db.exec(s("ALTER DATABASE SET DEFAULT CHARACTER SET %1").arg(s(GetParam().set)));
    Connection connection;
    connection.open(db.path(), s("SYSDBA"), QString());
    EXPECT_EQ(connection.characterSet(), s(GetParam().talked));
    EXPECT_EQ(connection.select(s("SELECT NAME FROM SYS_COMPANYLIST WHERE ID = 1"))
                  .value(0)
                  .value(0)
                  .toString()
                  .trimmed(),
              db.scalar(s("SELECT NAME FROM SYS_COMPANYLIST WHERE ID = 1")).toString().trimmed());
}

INSTANTIATE_TEST_SUITE_P(Sets, OtherCharacterSet,
                         ::testing::Values(CharsetCase{"Latin1", "ISO8859_1", "ISO8859_1"},
                                           CharsetCase{"Unicode", "UTF8", "UTF8"}),
                         [](const ::testing::TestParamInfo<CharsetCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StartUp, TitlesFiltersSearchesAndArmsTheUpdateTimer) {
    TestDb db;
    const QString hospital =
        db.scalar(s("SELECT NAME FROM SYS_COMPANYLIST WHERE ID = 1")).toString().trimmed();
    // The fixed clock makes the default date range known in advance, following the DefaultDates
    // rule.
    Workstation ws(db.path(), [] { return QDateTime(QDate(2021, 5, 15), QTime(9, 30)); });
    Tf_Main& main = ws.app->f_Main;
    // Before start the caption and legend hold their initial texts; afterwards they carry the
    // hospital name and a count.
    EXPECT_EQ(main.caption(), s("Kelvor - CF4 V2.02"));
    EXPECT_EQ(main.legendEmpty(), s("Empty"));

    ws.start(loginOf(physician), passwordOf(physician));

    ASSERT_FALSE(ws.dialogs.terminated());
    EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty());
    EXPECT_TRUE(ws.app->dm_1.db_1.isOpen());
    EXPECT_TRUE(ws.app->reportDb.isOpen());
    EXPECT_EQ(ws.app->f_Login.caption(), s("Tessaly CF4 Template V1.02 03/03/2021 11:00AM"));
    EXPECT_FALSE(hospital.isEmpty());
    EXPECT_EQ(main.caption(), hospital + s(" Tessaly CF4 Template V1.02 Build 03/03/2021 11:00AM"));
    EXPECT_EQ(main.dateFrom(), QDate(2021, 2, 1));
    EXPECT_EQ(main.dateTo(), QDate(2021, 5, 31));
    EXPECT_EQ(main.filterColumn(), 0);
    EXPECT_EQ(main.listStatus(), 0);
    EXPECT_TRUE(ws.app->dm_1.listData.brw_IpdList.isOpen());
    EXPECT_EQ(main.legendEmpty(), s("Empty (0)"));
    EXPECT_TRUE(main.updateTimer.isActive());
    // 1000 * 1000 ms is 1,000,000 ms, that is 16 minutes 40 seconds.
    EXPECT_EQ(main.updateTimer.interval(), 1000 * 1000);
    // The 20-second refresh timer runs only once auto refresh is switched on.
    EXPECT_FALSE(main.refreshTimer.isActive());
    EXPECT_FALSE(main.trayIconVisible());
    EXPECT_EQ(Tf_Main::dateUpdated(), QDateTime(QDate(2021, 3, 3), QTime(11, 0)));
}

TEST(StartUp, FirstSearchListsTheStaysStillAdmittedInTheDefaultRange) {
    TestDb db;
    Workstation ws(db.path());
    ws.start(loginOf(physician), passwordOf(physician));
    Tf_Main& main = ws.app->f_Main;
    ProgramData& dm = ws.app->dm_1;

    // The count runs from 00:00 on the from-date to 23:59:59.999 on the to-date, over stays
    // neither cancelled nor discharged, mirroring the first search's filter.
    const int expected =
        db.scalar(s("SELECT COUNT(*) FROM HIS_HOSPITALRECORD WHERE DATETIMEADMITTED BETWEEN ? "
                    "AND ? AND CANCELLED = 'N' AND DATETIMEDISCHARGED IS NULL"),
                  {QDateTime(main.dateFrom(), QTime(0, 0)),
                   QDateTime(main.dateTo(), QTime(23, 59, 59, 999))})
            .toInt();
    ASSERT_GT(expected, 0) << "the demo database should have stays in the ward";
    EXPECT_EQ(dm.listData.brw_IpdList.recordCount(), expected);
    // Each listed stay has exactly one status, so the three counts add up to the row count.
    EXPECT_EQ(dm.listData.counts.empty + dm.listData.counts.draft + dm.listData.counts.posted,
              expected);
    EXPECT_EQ(main.legendEmpty(), legendText(s("Empty"), dm.listData.counts.empty));
    EXPECT_EQ(main.legendDraft(), legendText(s("Draft"), dm.listData.counts.draft));
    EXPECT_EQ(main.legendPosted(), legendText(s("Posted"), dm.listData.counts.posted));
    EXPECT_EQ(main.footer(), Tf_Main::footerText(expected));
}

TEST(StartUp, WithoutCompanyRowTheCaptionStartsWithTheBlank) {
    TestDb db;
    // Without the company row the name is empty, and the caption then begins with the blank that
    // separates it.
    db.exec(s("DELETE FROM SYS_COMPANYLIST WHERE ID = 1"));
    Workstation ws(db.path());
    ws.start(loginOf(physician), passwordOf(physician));
    EXPECT_EQ(ws.app->f_Main.caption(), s(" Tessaly CF4 Template V1.02 Build 03/03/2021 11:00AM"));
}

TEST(StartUp, RunsOnceOnly) {
    TestDb db;
    Workstation ws(db.path());
    ws.start(loginOf(physician), passwordOf(physician));
    ws.dialogs.clear();
    // A second start must show no dialog at all, neither a login nor an error.
    ws.app->f_Main.start();
    EXPECT_TRUE(ws.dialogs.shown().isEmpty());
}

TEST(StartUp, LoginWindowClosedWithoutLoginEndsTheProgramBeforeTheList) {
    TestDb db;
    Workstation ws(db.path());
    // Scripts the login window with credentials that do not exist.
    ws.loginWith(s("nobody"), s("nothing"));
    ws.app->f_Main.start();

    EXPECT_TRUE(ws.dialogs.terminated());
    EXPECT_EQ(ws.dialogs.exitStatus(), 0); // not a failure of the program
    // Once by "&Login", once more as the window closes.
    const QString failed = s("Please try again. User Name and Password are case sensitive.");
    // Exit status 0 and two identical information texts: the failed "&Login" and the window
    // closing without a login.
    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList({failed, failed}));
    EXPECT_EQ(ws.app->f_Main.caption(), s("Kelvor - CF4 V2.02"));
    EXPECT_FALSE(ws.app->f_Main.updateTimer.isActive());
    EXPECT_FALSE(ws.app->dm_1.listData.brw_IpdList.isOpen());
}

// Whatever goes wrong in the login window at start-up, closing it without a
// login ends the program with nobody logged in, not in an empty main window.
struct StartUpLoginCase {
    const char* name;
    const char* user;
    const char* password;
    bool connectionLost;
};

class StartUpLoginFailsClosed : public ::testing::TestWithParam<StartUpLoginCase> {};

TEST_P(StartUpLoginFailsClosed, TheProgramEndsWithNobodyLoggedIn) {
    const StartUpLoginCase& c = GetParam();
    TestDb db;
    Workstation ws(db.path());
    Application& app = *ws.app;
    // Runs when the login window opens modally. It optionally drops the connection, types the
    // credentials, expects the login to fail, and returns false so the window closes without a
    // login.
    ws.dialogs.onModal(ModalWindow::Login, [&] {
        if (c.connectionLost)
            app.dm_1.db_1.close();
        app.f_Login.setUserName(s(c.user));
        app.f_Login.setPassword(s(c.password));
        EXPECT_FALSE(app.f_Login.loginAsTyped());
        return false;
    });
    // Neither a password that the WIN1252 database cannot store nor a lost connection may escape
    // start as an exception.
    EXPECT_NO_THROW(app.f_Main.start());

    EXPECT_TRUE(ws.dialogs.terminated());
    EXPECT_EQ(ws.dialogs.exitStatus(), 0);
    EXPECT_FALSE(app.session.loggedIn);
    // The users menu stays disabled and the status panel stays empty, so no state of a half-made
    // session is left behind.
    EXPECT_FALSE(app.f_Main.usersEnabled());
    EXPECT_EQ(app.f_Main.statusPanel(1), QString());
    EXPECT_EQ(app.f_Main.caption(), s("Kelvor - CF4 V2.02"));
    EXPECT_FALSE(app.f_Main.updateTimer.isActive());
    EXPECT_FALSE(app.dm_1.listData.brw_IpdList.isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpLoginFailsClosed,
    ::testing::Values(StartUpLoginCase{"CharacterTheDatabaseCannotHold", "admin", "\u03a9", false},
                      StartUpLoginCase{"ConnectionLost", "admin", "admin123", true}),
    [](const ::testing::TestParamInfo<StartUpLoginCase>& info) {
        return std::string(info.param.name);
    });

// ---- connection failures -------------------------------------------------

struct FailureCase {
    const char* name;
    bool writeConfig;
    QByteArray config; // "%DB%" stands for a path that does not exist
    const char* errorMentions;
    bool configWarning;
};

class ConnectionFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ConnectionFailure, OneClearErrorThenTheProgramEnds) {
    const FailureCase& c = GetParam();
    QTemporaryDir dir;
    // A path under the fresh temporary directory, so it surely does not exist; "%DB%" in the case
    // is replaced by it.
    const QByteArray missing = (dir.path() + s("/no/such/hospital.fdb")).toUtf8();
    if (c.writeConfig)
        writeFile(dir.path(), s("config.txt"), QByteArray(c.config).replace("%DB%", missing));
    // The password is written to kelvor.ini, and the loop below checks that no dialog text
    // contains it.
    const QByteArray password = "Pw-Not-Shown1";
    writeFile(dir.path(), s("kelvor.ini"), "[database]\npassword=" + password + "\n");

    // No handler for the login window is set, so the test fails if start-up gets that far.
    ScriptedDialogs dialogs; // no login window is expected: it would throw
    Application app(dialogs, systemClock(), dir.path());
    app.f_Main.start();

    EXPECT_TRUE(dialogs.terminated());
    EXPECT_EQ(dialogs.exitStatus(), 1);
    const QStringList errors = dialogs.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(
        errors[0].contains(QString::fromUtf8(QByteArray(c.errorMentions).replace("%DB%", missing))))
        << errors[0].toStdString();
    const QStringList warnings = dialogs.texts(Kind::Warning);
    if (c.configWarning)
        EXPECT_EQ(warnings,
                  QStringList({s("Config.txt not found. Please create a config textfile.")}));
    else
        EXPECT_TRUE(warnings.isEmpty());
    for (const auto& shown : dialogs.shown())
        EXPECT_FALSE(shown.text.contains(QString::fromUtf8(password)));
    // Exactly the one error, plus the config warning in the missing-file case.
    EXPECT_EQ(dialogs.shown().size(), c.configWarning ? 2 : 1);
    EXPECT_FALSE(app.dm_1.db_1.isOpen());
    EXPECT_FALSE(app.reportDb.isOpen());
}

// A missing config.txt gives both the warning and an error that names the file; an empty or absent
// path_server line gives only an error that names the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionFailure,
    ::testing::Values(
        FailureCase{"MissingConfig", false, "", "config.txt", true},
        FailureCase{"EmptyValue", true, "path_server:\n", "path_server:", false},
        FailureCase{"NoQualifyingLine", true, "server=/x.fdb\n", "path_server:", false},
        FailureCase{"DatabaseFileMissing", true, "path_server:%DB%\n", "\"%DB%\"", false},
        // Nothing listens on this port of this machine: the server is unreachable.
        FailureCase{"ServerUnreachable", true, "path_server:127.0.0.1/3059:/srv/hospital.fdb\n",
                    "network request to host", false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// ---- main window operations ----------------------------------------------

class MainWindow : public ::testing::Test {
protected:
    // db is declared before ws, so db is built first and its path is valid when ws is initialised
    // with it.
    void SetUp() override { ws.start(loginOf(physician), passwordOf(physician)); }

    // Reads each row by index through valueAt, which leaves the list's current row where the test
    // put it.
    QList<int> listedIds() {
        QList<int> ids;
        Dataset& list = ws.app->dm_1.listData.brw_IpdList;
        for (int row = 0; row < list.recordCount(); ++row)
            ids << list.valueAt(row, list.fieldIndex(s("ID"))).toInt();
        return ids;
    }

    TestDb db;
    Workstation ws{db.path()};
};

TEST_F(MainWindow, ReloadSelectsTheStayLastOpenedAgain) {
    Dataset& list = ws.app->dm_1.listData.brw_IpdList;
    const QList<int> ids = listedIds();
    ASSERT_GE(ids.size(), 3);
    // hospid names the stay last opened; the reload reselects it when it is listed.
    ws.app->f_Main.hospid = ids[2];
    ws.app->f_Main.search(QString());
    EXPECT_EQ(list.asInteger(s("ID")), ids[2]);

    // A stay that is not listed leaves the reload's own current row.
    ws.app->f_Main.hospid = 1;
    ws.app->f_Main.search(QString());
    EXPECT_EQ(list.asInteger(s("ID")), ids[0]);
}

TEST_F(MainWindow, SearchFieldTypedTextAndTrimmedTextOfTheTimer) {
    Tf_Main& main = ws.app->f_Main;
    Dataset& list = ws.app->dm_1.listData.brw_IpdList;
    QString lastName;
    // Picks a last name without a blank, so that the blank typed in front of it narrows the match.
    for (list.first(); !list.eof() && lastName.isEmpty(); list.next()) {
        const QString name = list.asString(s("LASTNAME"));
        if (!name.isEmpty() && !name.contains(QLatin1Char(' ')))
            lastName = name;
    }
    ASSERT_FALSE(lastName.isEmpty());

    main.setSearchText(s(" ") + lastName.toLower());
    // The search field stores its text in capitals, as the read-back shows.
    EXPECT_EQ(main.searchText(), s(" ") + lastName);

    main.searchKeyPressed(Qt::Key_Return); // as typed: the blank must match too
    const int typed = list.recordCount();
    main.refreshList(); // trimmed
    const int trimmed = list.recordCount();
    EXPECT_GT(trimmed, 0);
    // Enter searches with the leading blank kept, which finds fewer rows than the trimmed text
    // that refreshList uses.
    EXPECT_LT(typed, trimmed);
    for (list.first(); !list.eof(); list.next())
        EXPECT_TRUE(list.asString(s("LASTNAME")).contains(lastName));

    main.setSearchText(QString());
    main.searchKeyPressed(Qt::Key_A); // other keys do not search
    EXPECT_EQ(list.recordCount(), trimmed);
    main.searchAsTyped();
    // Searching with empty text lists every stay in the range, more than the name alone.
    EXPECT_GT(list.recordCount(), trimmed);
}

// A search text that cannot match (longer than the column, or with a
// character the database cannot hold) lists nothing, without an error, and
// the legend agrees with the list.
struct UnmatchableCase {
    const char* name;
    int filterColumn; // 0 LASTNAME (CHAR 30), 1 FIRSTNAME (CHAR 30), 2 HOSPNO
    QString text;
};

class UnmatchableSearch : public MainWindow,
                          public ::testing::WithParamInterface<UnmatchableCase> {};

TEST_P(UnmatchableSearch, MatchesNothingAndTheLegendAgrees) {
    Tf_Main& main = ws.app->f_Main;
    ProgramData& dm = ws.app->dm_1;
    ASSERT_GT(dm.listData.brw_IpdList.recordCount(), 0);
    // Some count must be non-zero before the search, so the zeros afterwards show the legend was
    // rewritten.
    ASSERT_NE(main.legendEmpty() + main.legendDraft() + main.legendPosted(),
              s("Empty (0)Draft (0)Posted (0)"));
    ws.dialogs.clear();

    main.setFilterColumn(GetParam().filterColumn);
    main.setSearchText(GetParam().text);
    EXPECT_NO_THROW(main.searchAsTyped());

    EXPECT_TRUE(ws.dialogs.shown().isEmpty());
    EXPECT_TRUE(dm.listData.brw_IpdList.isOpen());
    EXPECT_EQ(dm.listData.brw_IpdList.recordCount(), 0);
    EXPECT_EQ(main.legendEmpty(), s("Empty (0)"));
    EXPECT_EQ(main.legendDraft(), s("Draft (0)"));
    EXPECT_EQ(main.legendPosted(), s("Posted (0)"));
    EXPECT_EQ(main.footer(), Tf_Main::footerText(0));

    // The next ordinary search lists again.
    main.setSearchText(QString());
    main.searchAsTyped();
    EXPECT_GT(dm.listData.brw_IpdList.recordCount(), 0);
}

// A name stays within 30 characters, yet 29 Qs match no stored name. The Omega cannot be held by
// the database's character set, and 19 nines are too many digits for a stay number.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnmatchableSearch,
    ::testing::Values(UnmatchableCase{"LastName29", 0, QString(29, QLatin1Char('Q'))},
                      UnmatchableCase{"LastName40", 0, QString(40, QLatin1Char('Q'))},
                      UnmatchableCase{"FirstName29", 1, QString(29, QLatin1Char('Q'))},
                      UnmatchableCase{"StayNumber19Digits", 2, QString(19, QLatin1Char('9'))},
                      UnmatchableCase{"LastNameWithOmega", 0, s("DELA \u03a9")},
                      UnmatchableCase{"StayNumberWithOmega", 2, s("1\u03a9")}),
    [](const ::testing::TestParamInfo<UnmatchableCase>& info) {
        return std::string(info.param.name);
    });

// The database server goes away under a logged-in workstation (the engine
// ends its attachment, as a server shutdown would). Whatever the user does
// next, one message says the database cannot be reached and what to do; not
// the client library's text.
struct UnreachableCase {
    const char* name;
    std::function<void(Application&)> action;
};

class ServerUnreachable : public ::testing::TestWithParam<UnreachableCase> {};

TEST_P(ServerUnreachable, OneMessageSaysWhatToDo) {
    TestDb db;
    Workstation ws(db.path());
    // Logs in as the first demo user, whose session can open the users window that the UserSave
    // action needs.
    ws.start(s(fixture::demoUsers[0].login), s(fixture::demoUsers[0].password));
    Application& app = *ws.app;
    ASSERT_TRUE(app.session.loggedIn);
    ASSERT_TRUE(app.f_Users.open());

    Connection admin;
    admin.open(db.path(), s("SYSDBA"), QString());
    const QVariant id =
        app.dm_1.db_1.select(s("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).value(0).value(0);
    // Deleting the row in MON$ATTACHMENTS makes the engine end the program's attachment. The loop
    // then polls every 20 ms, for up to 10 seconds, until the attachment has gone.
    ASSERT_EQ(admin.execute(s("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"), {id}), 1);
    QDeadlineTimer ended(10000);
    while (admin.select(s("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"), {id})
                   .value(0)
                   .value(0)
                   .toInt() > 0 &&
           !ended.hasExpired())
        QThread::msleep(20);
    ws.dialogs.clear();

    EXPECT_NO_THROW(GetParam().action(app));

    const QStringList errors = ws.dialogs.texts(Kind::Error);
    // Exactly one dialog. It is an error that names the database path and says what to check, not
    // the client library's own text.
    ASSERT_EQ(ws.dialogs.shown().size(), 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(s("The database \"%1\" cannot be reached.").arg(db.path())))
        << errors.first().toStdString();
    EXPECT_TRUE(errors.first().contains(s("Check the network connection")))
        << errors.first().toStdString();
    EXPECT_FALSE(errors.first().contains(s("Error reading data"))) << errors.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerUnreachable,
                         ::testing::Values(UnreachableCase{"ListRefresh",
                                                           [](Application& app) {
                                                               app.f_Main.refreshList();
                                                           }},
                                           UnreachableCase{"Login",
                                                           [](Application& app) {
                                                               EXPECT_FALSE(app.f_Login.login(
                                                                   s("admin"), s("admin123")));
                                                           }},
                                           UnreachableCase{"UserSave",
                                                           [](Application& app) {
                                                               // After the failed save, the typed name must still
                                                               // be in the form, so that the edit is not lost.
                                                               app.f_UserTemp.loadCurrentRow(false);
                                                               app.f_UserTemp.setName(s("EDITED"));
                                                               EXPECT_FALSE(app.f_UserTemp.save());
                                                               EXPECT_EQ(app.f_UserTemp.name(),
                                                                         s("EDITED"));
                                                           }}),
                         [](const ::testing::TestParamInfo<UnreachableCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MainWindow, AutoRefreshArmsTheTwentySecondTimer) {
    Tf_Main& main = ws.app->f_Main;
    // 20000 ms is the twenty seconds in the test's name.
    EXPECT_EQ(main.refreshTimer.interval(), 20000);
    main.setAutoRefresh(true);
    EXPECT_TRUE(main.autoRefresh());
    EXPECT_TRUE(main.refreshTimer.isActive());
    main.setAutoRefresh(false);
    EXPECT_FALSE(main.refreshTimer.isActive());
}

TEST_F(MainWindow, FailedRefreshIsReportedOnceAndTheTimerGoesOn) {
    Tf_Main& main = ws.app->f_Main;
    main.setAutoRefresh(true);
    ws.dialogs.clear();
    // Closing the program's connection stands in for the server going away.
    ws.app->dm_1.db_1.close(); // the server went away
    EXPECT_NO_THROW(main.refreshList());
    const QStringList errors = ws.dialogs.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(s("not connected"))) << errors.first().toStdString();
    // The error is shown once, and the timer is active again afterwards, so auto refresh goes on.
    EXPECT_TRUE(main.refreshTimer.isActive()); // armed again once the message is closed
}

TEST_F(MainWindow, ExitAnsweredNoLeavesEverythingYesEndsTheProgram) {
    ws.dialogs.clear();
    // Scripts the answer to the next confirmation; after "No" the connection must still be open.
    ws.dialogs.answer(false);
    ws.app->f_Main.exitApplication();
    EXPECT_FALSE(ws.dialogs.terminated());
    EXPECT_EQ(ws.dialogs.texts(Kind::Confirmation),
              QStringList({s("Do you want to exit application?")}));
    EXPECT_TRUE(ws.app->dm_1.db_1.isOpen());

    ws.dialogs.answer(true);
    ws.app->f_Main.exitApplication();
    EXPECT_TRUE(ws.dialogs.terminated());
}

TEST_F(MainWindow, DoubleClickMakesTheRowCurrent) {
    // Row 1 is the second listed stay, since rows count from zero.
    ws.app->f_Main.viewPatient(1);
    EXPECT_EQ(ws.app->dm_1.listData.brw_IpdList.recNo(), 1);
    EXPECT_EQ(ws.app->dm_1.listData.brw_IpdList.asInteger(s("ID")), listedIds()[1]);
}

TEST(MainWindowStyles, NameCellColourByStatus) {
    // "Y" is green and "N" yellow. "E" and a lowercase "y" give an invalid colour, so the match is
    // case-sensitive.
    EXPECT_EQ(Tf_Main::nameCellColour(s("Y")), QColor(0, 128, 0));
    EXPECT_EQ(Tf_Main::nameCellColour(s("N")), QColor(255, 255, 0));
    EXPECT_FALSE(Tf_Main::nameCellColour(s("E")).isValid());
    EXPECT_FALSE(Tf_Main::nameCellColour(s("y")).isValid());
}

TEST(MainWindowFooter, RowCountWithThousandsSeparator) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(Tf_Main::footerText(1234, us), s("No of Pat(s): 1,234"));
    EXPECT_EQ(Tf_Main::footerText(7, us), s("No of Pat(s): 7"));
    // A count of zero leaves nothing after the label.
    EXPECT_EQ(Tf_Main::footerText(0, us), s("No of Pat(s): "));
}

TEST(ipAddress, LastIPv4AddressOrEmpty) {
    // An address written as a literal comes back unchanged; a name that cannot be resolved gives
    // an empty string.
    EXPECT_EQ(Tf_Main::ipAddress(s("127.0.0.1")), s("127.0.0.1"));
    EXPECT_EQ(Tf_Main::ipAddress(s("not a host name!")), QString());
}

} // namespace
