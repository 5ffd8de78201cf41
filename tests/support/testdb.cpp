/*
 * Gives each test a private, writable copy of a fixture database and direct SQL on it.
 * templatePath builds each template at most once, under a file lock shared by concurrent test
 * processes. TestDb copies that template into its own temporary folder and opens a separately
 * named QIBASE connection to the copy as SYSDBA. openModule and openModuleAs attach the program's
 * own data layer to the same file. exec and scalar report database errors as gtest failures
 * instead of returning them.
 */
#include "testdb.h"

#include "data/grants.h"

#include "data/text.h"
#include "demodata.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace kelvor::test {

QString templatePath(TestDb::Template which) {
    const QString dir = QStringLiteral(KELVOR_TEMPLATE_DIR);
    QDir().mkpath(dir);
    const QString path = dir + (which == TestDb::Template::Demo ? QStringLiteral("/demo.fdb")
                                                                : QStringLiteral("/empty.fdb"));
    // The lock serialises template building across test processes. A lock left by a crashed
    // process counts as stale after ten minutes and is taken over. The lock is released when
    // `lock` goes out of scope at the return.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10 * 60 * 1000);
    lock.lock();
    if (!QFile::exists(path)) {
        fixture::BuildOptions options;
        options.scale = which == TestDb::Template::Demo ? fixture::BuildOptions::Scale::Demo
                                                        : fixture::BuildOptions::Scale::Empty;
        // The database is built under a ".part" name and renamed only after buildDatabase returns,
        // so the final path exists only for a finished build.
        const QString partial = path + QStringLiteral(".part");
        fixture::buildDatabase(partial, options);
        QFile::rename(partial, path);
    }
    return path;
}

namespace {
// Each TestDb takes the next number for its connection name ("test-0", "test-1", …). It is atomic
// so that constructions on different threads still get distinct names.
std::atomic<int> connectionCounter{0};
}

TestDb::TestDb(Template which) {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    m_path = m_dir.filePath(QStringLiteral("hospital.fdb"));
    if (!QFile::copy(templatePath(which), m_path))
        throw std::runtime_error("cannot copy the fixture database");
    // The copy is set to owner read and write so that the engine can change it.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    m_connection = QStringLiteral("test-%1").arg(connectionCounter++);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_connection);
    m_db.setDatabaseName(m_path);
    m_db.setUserName(QStringLiteral("SYSDBA"));
    if (!m_db.open())
        throw std::runtime_error(m_db.lastError().text().toStdString());
}

TestDb::~TestDb() {
    m_db.close();
    // The handle is dropped before removeDatabase because Qt warns about, and keeps, a connection
    // that a QSqlDatabase still refers to.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

std::unique_ptr<ProgramData> TestDb::openModule() const {
    auto module = std::make_unique<ProgramData>();
    module->connectTo(m_path, QString());
    return module;
}

std::unique_ptr<ProgramData> TestDb::openModuleAs(const QString& user) const {
    auto module = std::make_unique<ProgramData>();
    DatabaseLogin login;
    login.user = user;
    module->connectTo(m_path, login);
    return module;
}

void TestDb::grantProgramAccess(const QString& user) {
    for (const QString& statement : grantStatements(user))
        exec(statement);
}

void TestDb::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery query(db());
    // A failed ASSERT returns from exec at once, so the query does not run after a prepare error.
    ASSERT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString() << "\n"
                                    << sql.toStdString();
    for (const QVariant& v : values)
        query.addBindValue(v);
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString() << "\n"
                              << sql.toStdString();
}

QVariant TestDb::scalar(const QString& sql, const QVariantList& values) {
    QVariant result;
    QSqlQuery query(db());
    query.setForwardOnly(true);
    // The lambda exists because gtest's ASSERT macros only compile in void functions. On a failed
    // assertion `result` stays a null QVariant and is returned as such.
    [&] {
        ASSERT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        for (const QVariant& v : values)
            query.addBindValue(v);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        // Only the first column of the first row is read. With no rows the result is an invalid
        // QVariant.
        if (query.next())
            result = query.value(0);
        // The driver pads CHAR values far past their width; compare without.
        if (!result.isNull() && result.typeId() == QMetaType::QString)
            result = withoutPadding(result.toString());
    }();
    return result;
}

} // namespace kelvor::test
