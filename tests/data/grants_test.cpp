// The database account's grants against what the program touches: the
// catalogue's queries and every SQL text of the sources ask for nothing that
// is not granted, nothing is granted that they do not ask for, and on the
// fixture database the account can open every query and is refused (with
// a message that says what to grant) where it was given nothing.
#include "app/programdata.h"
#include "base/literal.h"
#include "data/grants.h"
#include "testdb.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::TestDb;

namespace {

const QString account = QStringLiteral("KELVOR_WARD");

// What the sources' SQL texts ask for, read from the files themselves (the
// keywords in upper case, as every statement of the program writes them).
struct Asked {
    QMap<QString, TablePrivileges> tables;
    QStringList generators;
};

Asked askedBySources() {
    Asked asked;
    const struct {
        QRegularExpression pattern;
        int privilege; // 0 select, 1 insert, 2 update, 3 delete, 4 generator
    } patterns[] = {
        {QRegularExpression(s("\\b(?:FROM|JOIN)\\s+([A-Z_][A-Z0-9_$]*)\\b")), 0},
        {QRegularExpression(s("\\bINSERT\\s+INTO\\s+([A-Z_][A-Z0-9_$]*)\\b")), 1},
        {QRegularExpression(s("\\bUPDATE\\s+([A-Z_][A-Z0-9_$]*)\\s+SET\\b")), 2},
        {QRegularExpression(s("\\bDELETE\\s+FROM\\s+([A-Z_][A-Z0-9_$]*)\\b")), 3},
        {QRegularExpression(s("\\bGEN_ID\\s*\\(\\s*([A-Z_][A-Z0-9_$]*)")), 4},
    };
    QDirIterator files(QStringLiteral(KELVOR_SOURCE_DIR), {s("*.cpp"), s("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        // Adjacent string literals make one statement: join the lines.
        const QString text = QString::fromUtf8(file.readAll()).replace(s("\"\n"), s(" "));
        for (const auto& [pattern, privilege] : patterns) {
            for (auto it = pattern.globalMatch(text); it.hasNext();) {
                const QString name = it.next().captured(1);
                if (name.startsWith(s("RDB$")) || name.startsWith(s("MON$")))
                    continue;
                if (privilege == 4) {
                    if (!asked.generators.contains(name))
                        asked.generators << name;
                    continue;
                }
                TablePrivileges& p = asked.tables[name];
                (privilege == 0   ? p.select
                 : privilege == 1 ? p.insert
                 : privilege == 2 ? p.update
                                  : p.remove) = true;
            }
        }
    }
    return asked;
}

TEST(Grants, EveryCatalogueQueryReadsAndWritesOnlyWhatIsGranted) {
    const ProgramAccess access = programAccess();
    for (const CatalogueQuery& query : catalogueQueries()) {
        SCOPED_TRACE(query.name.toStdString());
        const QStringList tables = tablesRead(query.sql);
        EXPECT_FALSE(tables.isEmpty());
        for (const QString& table : tables) {
            ASSERT_TRUE(access.tables.contains(table)) << table.toStdString();
            EXPECT_TRUE(access.tables[table].select) << table.toStdString();
        }
        if (!query.updateTable.isEmpty()) {
            const TablePrivileges p = access.tables.value(query.updateTable);
            EXPECT_TRUE(p.select && p.insert && p.update) << query.updateTable.toStdString();
            EXPECT_EQ(p.remove, query.deletes) << query.updateTable.toStdString();
        }
        if (!query.generator.isEmpty()) {
            EXPECT_TRUE(access.generators.contains(query.generator));
        }
    }
}

// A statement added to the sources that the grants do not cover fails here,
// and so does a grant nothing in the sources asks for.
TEST(Grants, MatchWhatTheSourcesAskOfTheDatabase) {
    const ProgramAccess access = programAccess();
    const Asked asked = askedBySources();
    ASSERT_GT(asked.tables.size(), 20) << "the sources were read";

    // The catalogue's own SQL is partly written in lower case; its tables
    // count as asked for reading.
    QMap<QString, TablePrivileges> expected = asked.tables;
    for (const CatalogueQuery& query : catalogueQueries()) {
        for (const QString& table : tablesRead(query.sql))
            expected[table].select = true;
        if (!query.updateTable.isEmpty()) {
            TablePrivileges& p = expected[query.updateTable];
            p.select = p.insert = p.update = true;
            p.remove = p.remove || query.deletes;
        }
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        ASSERT_TRUE(access.tables.contains(it.key()));
        const TablePrivileges granted = access.tables.value(it.key());
        EXPECT_TRUE(!it->select || granted.select);
        EXPECT_TRUE(!it->insert || granted.insert);
        EXPECT_TRUE(!it->update || granted.update);
        EXPECT_TRUE(!it->remove || granted.remove);
        // Nothing the program never does: no DELETE it does not run, and
        // INSERT and UPDATE only on a table it writes.
        EXPECT_EQ(granted.remove, it->remove);
        EXPECT_EQ(granted.insert, it->insert);
        EXPECT_EQ(granted.update, it->update);
    }
    for (auto it = access.tables.cbegin(); it != access.tables.cend(); ++it)
        EXPECT_TRUE(expected.contains(it.key()))
            << "granted, never used: " << it.key().toStdString();
    QStringList generators = asked.generators;
    for (const CatalogueQuery& query : catalogueQueries())
        if (!query.generator.isEmpty() && !generators.contains(query.generator))
            generators << query.generator;
    generators.sort();
    EXPECT_EQ(access.generators, generators);
}

TEST(Grants, AreOneStatementPerTableAndGeneratorAndGoThroughARoleWhenOneIsNamed) {
    const ProgramAccess access = programAccess();
    const QStringList direct = grantStatements(account);
    EXPECT_EQ(direct.size(), access.tables.size() + access.generators.size());
    EXPECT_TRUE(direct.contains(s("GRANT SELECT, INSERT, UPDATE ON HIS_PHICCF4 TO KELVOR_WARD")));
    EXPECT_TRUE(direct.contains(s("GRANT USAGE ON GENERATOR HIS_PHICCF4ID TO KELVOR_WARD")));
    const QStringList viaRole = grantStatements(account, s("KELVOR"));
    EXPECT_EQ(viaRole.first(), s("CREATE ROLE KELVOR"));
    EXPECT_EQ(viaRole.last(), s("GRANT KELVOR TO KELVOR_WARD"));
    EXPECT_TRUE(viaRole.contains(s("GRANT SELECT, INSERT, UPDATE ON HIS_PHICCF4 TO KELVOR")));
}

// What IT runs: the command prints the grants as an isql script, and
// refuses a name that is not a plain database name.
TEST(Grants, ThePrintCommandWritesThemAsAScript) {
    QProcess command;
    command.start(QStringLiteral(KELVOR_PRINT_EXECUTABLE), {s("--grants"), s("kelvor_ward")});
    ASSERT_TRUE(command.waitForFinished(60000));
    EXPECT_EQ(command.exitCode(), 0);
    QStringList statements;
    for (const QString& line : QString::fromUtf8(command.readAllStandardOutput()).split(s("\n"))) {
        if (!line.isEmpty() && !line.startsWith(s("--")))
            statements << line;
    }
    QStringList expected;
    for (const QString& statement : grantStatements(account))
        expected << statement + s(";");
    expected << s("COMMIT;");
    EXPECT_EQ(statements, expected);

    command.start(QStringLiteral(KELVOR_PRINT_EXECUTABLE), {s("--grants"), s("X; DROP TABLE Y")});
    ASSERT_TRUE(command.waitForFinished(60000));
    EXPECT_EQ(command.exitCode(), 1);
    EXPECT_TRUE(command.readAllStandardOutput().isEmpty());
}

// On the fixture database, as the account with the grants applied.
class GrantedAccount : public ::testing::Test {
protected:
    void SetUp() override { db.grantProgramAccess(account); }
    TestDb db;
};

TEST_F(GrantedAccount, OpensEveryQueryOfTheCatalogue) {
    auto dm = db.openModuleAs(account);
    EXPECT_EQ(dm->db_1.userName(), account);
    for (const CatalogueQuery& query : catalogueQueries()) {
        Dataset* dataset = dm->dataset(query.name);
        ASSERT_NE(dataset, nullptr);
        EXPECT_NO_THROW(dataset->open()) << query.name.toStdString();
        dataset->close();
    }
}

// Through a role: the user reads what the role was given when it attaches
// in that role, nothing without it, and a refusal names the role to grant to.
TEST(GrantsThroughARole, ReachTheUserOnlyInThatRole) {
    TestDb db;
    for (const QString& statement : grantStatements(s("KELVOR_NURSE"), s("KELVOR")))
        db.exec(statement);
    const auto attach = [&](const QString& role) {
        auto dm = std::make_unique<ProgramData>();
        DatabaseLogin login;
        login.user = s("KELVOR_NURSE");
        login.role = role;
        dm->connectTo(db.path(), login);
        return dm;
    };
    auto inRole = attach(s("KELVOR"));
    EXPECT_NO_THROW(inRole->documentData.brw_CompanyInfo.open());
    try {
        inRole->db_1.execute(s("DELETE FROM HIS_PHICCF4"));
        FAIL() << "the delete went through";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(s("run \"GRANT DELETE ON HIS_PHICCF4 TO KELVOR;\"")))
            << error.message().toStdString();
    }
    auto withoutRole = attach(QString());
    try {
        withoutRole->documentData.brw_CompanyInfo.open();
        FAIL() << "read without the role";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::NotGranted);
        EXPECT_TRUE(error.message().startsWith(
            s("The database account KELVOR_NURSE has no permission for SELECT on table "
              "SYS_COMPANYLIST.")))
            << error.message().toStdString();
    }
}

// What the account was not given, tried by SQL as the account: the database
// refuses, nothing changes, and the message names the table and the GRANT
// that IT would run. HIS_BILLING stands for the hospital's many tables the
// program never touches.
struct RefusedCase {
    const char* name;
    const char* sql;
    const char* privilege;
    const char* table;
};

class RefusedWrite : public GrantedAccount, public ::testing::WithParamInterface<RefusedCase> {
protected:
    void SetUp() override {
        db.exec(s("CREATE TABLE HIS_BILLING (ID INTEGER NOT NULL PRIMARY KEY, AMOUNT FLOAT)"));
        db.exec(s("INSERT INTO HIS_BILLING (ID, AMOUNT) VALUES (1, 100)"));
        GrantedAccount::SetUp();
    }
};

TEST_P(RefusedWrite, IsRefusedWithTheGrantItLacks) {
    const QString countSql =
        s("SELECT COUNT(*) || '/' || COALESCE(MAX(ID), 0) FROM ") + s(GetParam().table);
    const QString before = db.scalar(countSql).toString();
    auto dm = db.openModuleAs(account);
    try {
        dm->db_1.execute(s(GetParam().sql));
        FAIL() << "the statement went through";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::NotGranted);
        EXPECT_EQ(error.message(),
                  s("The database account KELVOR_WARD has no permission for %1 on table %2.\n\n"
                    "Please ask IT to grant it: as SYSDBA, run \"GRANT %1 ON %2 TO "
                    "KELVOR_WARD;\", or apply the grants that \"kelvor-print --grants "
                    "KELVOR_WARD\" prints for this version of Kelvor.")
                      .arg(s(GetParam().privilege), s(GetParam().table)));
    }
    EXPECT_EQ(db.scalar(countSql).toString(), before);
}

INSTANTIATE_TEST_SUITE_P(
    OutsideTheGrants, RefusedWrite,
    ::testing::Values(RefusedCase{"ReadOfATableItNeverTouches", "SELECT COUNT(*) FROM HIS_BILLING",
                                  "SELECT", "HIS_BILLING"},
                      RefusedCase{"UpdateOfATableItNeverTouches",
                                  "UPDATE HIS_BILLING SET AMOUNT = 0", "UPDATE", "HIS_BILLING"},
                      RefusedCase{"InsertIntoATableItOnlyReads",
                                  "INSERT INTO HIS_SALES (ID) VALUES (999999)", "INSERT",
                                  "HIS_SALES"},
                      RefusedCase{"UpdateOfATableItOnlyReads",
                                  "UPDATE SYS_COMPANYLIST SET NAME = 'X'", "UPDATE",
                                  "SYS_COMPANYLIST"},
                      RefusedCase{"DeleteWhereItNeverDeletes", "DELETE FROM HIS_PHICCF4", "DELETE",
                                  "HIS_PHICCF4"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
