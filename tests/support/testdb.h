#pragma once

#include "app/programdata.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

namespace kelvor::test {

// A private copy of a fixture database for one test. The templates are built
// once per test run (by the ctest fixture, or by the first test that needs
// them) and copied, so every test starts from the same data.
class TestDb {
public:
    enum class Template { Demo, Empty };
    explicit TestDb(Template which = Template::Demo);
    ~TestDb();

    QString path() const { return m_path; }

    // A data module connected to this copy, as one workstation would have it.
    std::unique_ptr<ProgramData> openModule() const;
    // The same, attached as `user` (the embedded engine trusts the name
    // without a password but checks the SQL privileges granted to it).
    std::unique_ptr<ProgramData> openModuleAs(const QString& user) const;

    // Runs, as SYSDBA, the grants the program makes for `user`: what IT
    // runs once on the hospital's server.
    void grantProgramAccess(const QString& user);

    // Direct SQL for arranging and checking a test, outside the layer under
    // test. Values are bound. Fails the test on a database error. Text comes
    // back without trailing blanks.
    void exec(const QString& sql, const QVariantList& values = {});
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    QSqlDatabase& db() { return m_db; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_connection;
    QSqlDatabase m_db;
};

// Path of a template, building it if it is missing.
QString templatePath(TestDb::Template which);

} // namespace kelvor::test
