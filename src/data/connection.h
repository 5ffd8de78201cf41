#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>

namespace Firebird {
class ITransaction;
class FbException;
} // namespace Firebird

namespace kelvor {

// An error the database reported (or a dataset misuse), carrying the text
// that is shown to the user and what kind of failure it was, so that logic
// can tell a busy record or a lost server from a refused value.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Refused,        // the database (or the dataset) refused the operation
        Unencodable,    // a text holds a character the database cannot store
        Truncation,     // a text is longer than the column it is stored in or compared with
        LockConflict,   // a record is being changed by another connection
        ConnectionLost, // the server cannot be reached or ended the connection
        RowChanged,     // the row to update or delete was changed or deleted elsewhere
        NotGranted,     // the database account lacks a privilege on a table or generator
    };

    explicit DbError(const QString& message, Kind kind = Kind::Refused)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_kind(kind) {}
    // A row that could not be written: its table and its key (null for a
    // new row without one), as the database holds them.
    DbError(const QString& message, Kind kind, const QString& table, const QVariant& key)
        : DbError(message, kind) {
        m_table = table;
        m_key = key;
    }
    QString message() const { return m_message; }
    Kind kind() const { return m_kind; }
    // The table and key of the row refused; empty when the error is not
    // about one row.
    QString table() const { return m_table; }
    QVariant key() const { return m_key; }

private:
    QString m_message;
    Kind m_kind;
    QString m_table;
    QVariant m_key;
};

// Whom a connection attaches as. SYSDBA without a role unless the
// workstation's settings name a database account of the program's own
// (see `kelvor-print --grants`).
struct DatabaseLogin {
    QString user = QStringLiteral("SYSDBA");
    QString role; // empty: none
    QString password;
    // Whether a connection to a server encrypts what crosses the network.
    // Default leaves it to Firebird (encrypted when the server allows it);
    // Required refuses a connection that is not encrypted; Disabled sends
    // everything in clear (only for showing what encryption hides). The
    // embedded engine sends nothing over a network and ignores it.
    enum class Encryption { Default, Required, Disabled };
    Encryption encryption = Encryption::Default;
};

class Dataset;
class Transaction;
namespace fb {
struct Session;
struct Result;
class Params;
class Charset;
} // namespace fb

// One connection (attachment) to the hospital database through libfbclient.
// Several instances (workstations) can live in one process side by side.
//
// The connection talks the database's own character set when Qt can convert
// it (one byte per character: nothing is lost and reading costs least), else
// UTF8. When the server goes away or ends the attachment, the failing
// operation throws DbError (ConnectionLost) and the next operation attaches
// again with the same parameters first.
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
    void open(const QString& database, const DatabaseLogin& login);
    // Opened as open() does, but attached at its first statement: a
    // connection the program may not use in a session costs no attachment
    // (and no server connection) until it is used. An unreachable database
    // then fails that statement with DbError (ConnectionLost).
    void openOnFirstUse(const QString& database, const DatabaseLogin& login);
    // Whom the connection attaches as, and in which role (empty: none).
    QString userName() const { return m_user; }
    QString roleName() const { return m_role; }
    // Whether the current attachment's traffic is encrypted (asked of the
    // server); false for the embedded engine.
    bool wireEncrypted();
    void close();
    bool isOpen() const { return m_open; }
    QString databaseName() const { return m_database; }
    // The character set the connection talks ("WIN1252", "UTF8").
    QString characterSet() const;
    // The first character of `text` that the connection's character set
    // cannot store (so an input field can refuse it before any statement);
    // empty when every one can, or before the first attachment.
    QString unstorableCharacter(const QString& text) const;

    // How many statements were prepared on the current attachment: each is
    // prepared once and then reused (a reconnection prepares them again).
    qint64 prepares() const;

    // How long a write waits for a record another connection holds before it
    // fails with DbError (LockConflict).
    void setLockTimeout(int seconds) { m_lockTimeout = seconds; }
    int lockTimeout() const { return m_lockTimeout; }

    // Plain SQL with bound values, each call in a transaction of its own:
    // the rows of a query (read-only), a committed write giving the number of
    // rows it changed, and a committed statement giving its one row (INSERT
    // ... RETURNING, EXECUTE BLOCK ... SUSPEND; empty when it gave none).
    QList<QVariantList> select(const QString& sql, const QVariantList& values = {});
    int execute(const QString& sql, const QVariantList& values = {});
    QVariantList executeRow(const QString& sql, const QVariantList& values = {});
    // Prepares `sql` now, to be run later without preparing (a round trip
    // to a server): for what the person is about to do, at a moment the
    // program waits for them. Nothing is run.
    void prepare(const QString& sql);

    // Writes the pending rows of every dataset in one transaction: all of
    // them are committed, or, on any refusal, none is and every row of every
    // dataset stays pending as it was. Throws DbError naming the table and
    // the row's key.
    void applyUpdates(const QList<Dataset*>& datasets);

private:
    friend class Transaction;
    std::shared_ptr<fb::Session> session();
    void attach();
    [[noreturn]] void fail(const Firebird::FbException& error);
    QString lostText() const;
    // The refusal of a connection that is not encrypted although the
    // workstation requires it: says what IT changes on the server.
    QString notEncryptedText() const;
    // Throws DbError (notEncryptedText) when encryption is required and the
    // session's traffic is not encrypted.
    void checkEncrypted(fb::Session& session);
    // The message for a refusal for want of a privilege: names the object
    // and the GRANT that IT runs.
    QString notGrantedText(const QString& privilege, const QString& objectType,
                           const QString& object) const;

    QString m_database;
    QString m_user;
    QString m_role;
    QString m_password;
    DatabaseLogin::Encryption m_encryption = DatabaseLogin::Encryption::Default;
    // Found at the first attachment, reused on reconnecting.
    std::shared_ptr<const fb::Charset> m_charset;
    bool m_open = false;
    int m_lockTimeout = 5;
    std::shared_ptr<fb::Session> m_session; // null while the attachment is lost
};

// The hint a text field gives for a character of `text` that the
// connection's character set cannot store; empty when it can store them all.
QString unstorableCharacterHintFor(const Connection& connection, const QString& text);

// A transaction on a connection, living inside one call: commit() it
// explicitly; leaving its scope otherwise rolls it back. It starts with its
// first statement, after that statement's values have been encoded. A write transaction
// reads committed data and waits at most the connection's lock timeout for a
// record another connection holds; a read transaction never waits.
class Transaction {
public:
    enum class Mode {
        Read,
        Write,
        // A write whose reads wait (at most the lock timeout) for a row that
        // another transaction changed or inserted and has not committed,
        // instead of reading past it: for a check that must also see what
        // another program is about to commit.
        WriteAwaitingPending,
    };
    explicit Transaction(Connection& connection, Mode mode = Mode::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // How long this transaction's writes wait for a record another
    // connection holds, instead of the connection's lock timeout; 0 does not
    // wait at all. Set before the first statement.
    void setLockTimeout(int seconds) { m_lockTimeout = seconds; }

    void commit();
    void rollback();
    bool isActive() const { return !m_ended; }

    void prepare(const QString& sql);
    QList<QVariantList> select(const QString& sql, const QVariantList& values = {});
    int execute(const QString& sql, const QVariantList& values = {});
    QVariantList executeRow(const QString& sql, const QVariantList& values = {});

    // The layer's own reading: every row packed as fetched (see fbclient.h).
    void run(const QString& sql, const fb::Params& params, fb::Result& result);
    std::shared_ptr<const fb::Charset> charset() const;

private:
    void start();
    void runValues(const QString& sql, const QVariantList& values, fb::Result& result);

    Connection& m_connection;
    std::shared_ptr<fb::Session> m_session;
    Mode m_mode;
    int m_lockTimeout;
    Firebird::ITransaction* m_transaction = nullptr;
    bool m_ended = false;
};

} // namespace kelvor
