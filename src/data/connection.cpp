#include "data/connection.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace kelvor {

namespace {
QAtomicInt connectionCounter;
}

Connection::Connection()
    : m_name(QStringLiteral("kelvor-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {}

Connection::~Connection() {
    close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::open(const QString& database, const QString& user, const QString& password) {
    close();
    m_database = database;
    if (!m_db.isValid())
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    if (!m_db.isValid()) {
        throw DbError(QStringLiteral("The Firebird driver for Qt (QIBASE) is not installed, so "
                                     "the database \"%1\" cannot be opened.")
                          .arg(database));
    }
    if (database.trimmed().isEmpty()) {
        throw DbError(QStringLiteral("No database is configured: config.txt needs a line "
                                     "\"path_server:\" followed by the database."));
    }
    m_db.setDatabaseName(database);
    m_db.setUserName(user);
    m_db.setPassword(password);
    if (!m_db.open()) {
        QString reason = errorText(m_db.lastError());
        if (!password.isEmpty())
            reason.replace(password, QStringLiteral("*****"));
        throw DbError(
            QStringLiteral("Cannot open the database \"%1\".\n\n%2").arg(database, reason));
    }
}

void Connection::close() {
    m_textBlobs.clear();
    if (m_db.isValid() && m_db.isOpen())
        m_db.close();
}

bool Connection::isOpen() const {
    return m_db.isValid() && m_db.isOpen();
}

bool Connection::isTextBlob(const QString& table, const QString& column) {
    auto found = m_textBlobs.constFind(table);
    if (found == m_textBlobs.constEnd()) {
        QSet<QString> columns;
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                                     "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                     "WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$FIELD_TYPE = 261 "
                                     "AND F.RDB$FIELD_SUB_TYPE = 1"));
        query.addBindValue(table);
        if (query.exec()) {
            while (query.next())
                columns.insert(query.value(0).toString());
        }
        found = m_textBlobs.insert(table, columns);
    }
    return found->contains(column);
}

QString Connection::errorText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    else if (!error.driverText().isEmpty() && !text.contains(error.driverText()))
        text += QStringLiteral(" (") + error.driverText().trimmed() + QLatin1Char(')');
    return text;
}

} // namespace kelvor
