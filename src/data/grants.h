#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace kelvor {

// What the program does to one table of the hospital database.
struct TablePrivileges {
    bool select = false;
    bool insert = false;
    bool update = false;
    bool remove = false; // DELETE
    // "SELECT, INSERT, UPDATE" as a GRANT names them.
    QString text() const;
    bool operator==(const TablePrivileges&) const = default;
};

// Everything the program asks of the database, and nothing more: the tables
// with the privileges each needs, and the generators it draws keys from.
// Made from the data module's catalogue (each query's tables, read; its
// update table, written; the generator of its appended rows) and from the
// statements the program runs itself outside the datasets, listed in
// grants.cpp. The database's own system tables are readable by everyone and
// are not listed.
struct ProgramAccess {
    QMap<QString, TablePrivileges> tables; // by table name, upper case
    QStringList generators;                // upper case, sorted
};
ProgramAccess programAccess();

// The tables a query reads: every name after FROM or JOIN, in upper case,
// without the database's system tables (RDB$..., MON$...).
QStringList tablesRead(const QString& sql);

// The statements that give `grantee` (a user, or a role when `role` is set)
// what programAccess() lists, one statement each, without the ending ";".
// With a role, the role is created and granted to `user` as well.
QStringList grantStatements(const QString& user, const QString& role = QString());

} // namespace kelvor
