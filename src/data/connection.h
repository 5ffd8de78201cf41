#pragma once

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <stdexcept>

namespace kelvor {

// An error the database reported (or a dataset misuse), carrying the text
// that is shown to the user. The database's own message is kept whole.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One connection to the hospital database. Each instance has its own Qt
// connection name, so several data modules (workstations) can live in one
// process side by side.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // `database` is the value libfbclient understands: a file path opens the
    // embedded engine, "host:path" a server. Throws DbError naming the
    // database and giving the database's reason; the password never appears.
    void open(const QString& database, const QString& user, const QString& password);
    void close();
    bool isOpen() const;
    QString databaseName() const { return m_database; }

    QSqlDatabase& db() { return m_db; }

    // Whether a BLOB column holds text (sub-type 1) rather than bytes; read
    // once per table from the database's metadata.
    bool isTextBlob(const QString& table, const QString& column);

    // The database's own text of an error, without Qt's driver prefix noise.
    static QString errorText(const QSqlError& error);

private:
    QString m_name;
    QString m_database;
    QSqlDatabase m_db;
    QHash<QString, QSet<QString>> m_textBlobs; // table -> its text BLOB columns
};

} // namespace kelvor
