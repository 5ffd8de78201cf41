#include "benchdb.h"

#include "demodata.h"
#include "fixturedb.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

#include <cstdio>
#include <stdexcept>

namespace kelvor::bench {

namespace {

QString cacheDir() {
    const QString dir = qEnvironmentVariableIsEmpty("KELVOR_BENCH_DIR")
                            ? QStringLiteral("/tmp/kelvor-bench")
                            : qEnvironmentVariable("KELVOR_BENCH_DIR");
    QDir().mkpath(dir);
    return dir;
}

void addLinkIndexes(const QString& path) {
    const QString name = QStringLiteral("bench-link-indexes");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        db.setDatabaseName(path);
        db.setUserName(QStringLiteral("SYSDBA"));
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        fixture::runScript(db, fixture::schemaDir() + QStringLiteral("/link-indexes.sql"));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

QString largeDatabase(bool linkIndexes) {
    const QString bare = cacheDir() + QStringLiteral("/large-noindex.fdb");
    if (!QFile::exists(bare)) {
        std::fprintf(stderr, "Building %s (takes minutes)...\n", qPrintable(bare));
        fixture::BuildOptions options;
        options.scale = fixture::BuildOptions::Scale::Large;
        options.linkIndexes = false;
        const QString part = bare + QStringLiteral(".part");
        fixture::buildDatabase(part, options);
        QFile::rename(part, bare);
    }
    if (!linkIndexes)
        return bare;
    const QString indexed = cacheDir() + QStringLiteral("/large-indexed.fdb");
    if (!QFile::exists(indexed)) {
        std::fprintf(stderr, "Building %s...\n", qPrintable(indexed));
        const QString part = indexed + QStringLiteral(".part");
        QFile::remove(part);
        if (!QFile::copy(bare, part))
            throw std::runtime_error("cannot copy the large database");
        QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner);
        addLinkIndexes(part);
        QFile::rename(part, indexed);
    }
    return indexed;
}

std::unique_ptr<Tdm_1> openModule(const QString& path) {
    auto dm = std::make_unique<Tdm_1>();
    dm->connectTo(path, QString());
    dm->tb_TempID.open();
    dm->tb_TempID.append();
    dm->tb_TempID.setValue(QStringLiteral("TYPE"), QStringLiteral("D"));
    dm->tb_TempID.setValue(QStringLiteral("ID"), 2);
    dm->tb_TempID.post();
    return dm;
}

int readAll(QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw std::runtime_error(query.lastError().text().toStdString());
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
    const int columns = query.record().count();
    int rows = 0;
    QVariant sink;
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            sink = query.value(i);
        ++rows;
    }
    return rows;
}

} // namespace kelvor::bench
