#pragma once

// The data layer's use of libfbclient's own interface (firebird/Interface.h):
// statuses, the connection's character set, bound values and rows packed as
// fetched. Nothing outside src/data includes this.

#include "data/connection.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <firebird/Interface.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kelvor::fb {

Firebird::IMaster* master();

// One status for a sequence of calls; a failed call throws
// Firebird::FbException, which error() turns into a DbError.
class Status {
public:
    Status()
        : m_status(master()->getStatus())
        , m_wrapper(m_status) {}
    ~Status() { m_status->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* get() { return &m_wrapper; }

private:
    Firebird::IStatus* m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

// The kind and the database's own text of a failed call; `password`, when
// not empty, is masked wherever the text holds it.
DbError::Kind errorKind(const Firebird::IStatus* status);
QString errorText(const Firebird::IStatus* status, const QString& password = QString());

// What the database refused for want of a privilege ("no permission for
// INSERT access to TABLE X"): the privilege, the kind of object and its
// name, as the database names them; all empty when that is not the error.
struct MissingPrivilege {
    QString privilege;  // "SELECT", "INSERT", "UPDATE", "DELETE", "USAGE", ...
    QString objectType; // "TABLE", "GENERATOR", ...
    QString object;
    bool isEmpty() const { return object.isEmpty(); }
};
MissingPrivilege missingPrivilege(const Firebird::IStatus* status);

// Whether an attachment failed because the client and the server do not
// agree on encrypting the wire (one requires it, the other cannot or will
// not encrypt).
bool wireEncryptionRefused(const Firebird::IStatus* status);

// The connection's character set. A single-byte set is decoded and encoded
// through tables made once from Qt's converter, so a character the set
// lacks is found before anything is sent.
class Charset {
public:
    // The database's own set when Qt knows it and it is single-byte;
    // nullptr otherwise (the connection then talks UTF8).
    static std::shared_ptr<const Charset> singleByte(const QString& firebirdName, int id);
    static std::shared_ptr<const Charset> utf8();

    QString name() const { return m_name; }
    int id() const { return m_id; }
    QString decode(const char* data, qsizetype size) const;
    // The first character of `text` the set lacks (a surrogate pair whole);
    // empty when it can hold them all.
    QString firstUnencodable(const QString& text) const;
    // Throws DbError (Unencodable) naming the first character the set lacks.
    QByteArray encode(const QString& text) const;

private:
    QString m_name;
    int m_id = 4;
    bool m_utf8 = true;
    std::array<char16_t, 256> m_toUnicode{};
    std::vector<qint16> m_fromUnicode; // by UTF-16 unit; -1 where the set lacks it
};

// A column of a statement's result as the database describes it.
struct Column {
    QString name;  // alias
    QString table; // base table; empty for expressions
    unsigned type = 0;
    unsigned length = 0; // bytes in the message
    int scale = 0;
    int subType = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    // Characters of a text column (bytes divided by the set's widest character).
    int characters() const;
    bool isText() const;
    bool isFixedText() const;
    bool isBlob() const;
};

// A fetched row kept as the message gave it: per column its start offset
// (high bit: null; two bytes each when the row is under 32 KB, else four) and
// one offset more for the end, then the values back to back: text in the
// connection's character set (CHAR without its trailing blanks), BLOBs read whole, numbers and
// stamps in the database's own binary form. Qt types are made only when a value is read.
QVariant unpack(const QByteArray& row, int column, const Column& c, const Charset& charset,
                int padTo = 0);

// The date of a TIMESTAMP or DATE value without a QDateTime; null otherwise.
QDate unpackDate(const QByteArray& row, int column, const Column& c);

// Values bound to a statement, encoded in the connection's character set when
// constructed: an unencodable text is refused before anything is sent.
class Params {
public:
    Params(const QVariantList& values, const Charset& charset);
    bool isEmpty() const { return m_values.empty(); }

    struct Value {
        enum class Type { Null, Text, Bytes, Integer, Double, Boolean, Timestamp, Date, Time };
        Type type = Type::Null;
        QByteArray bytes;
        qint64 integer = 0;
        double real = 0;
        ISC_TIMESTAMP stamp{};
    };
    const std::vector<Value>& values() const { return m_values; }

private:
    std::vector<Value> m_values;
};

// A statement prepared on an attachment, with what its runs need.
struct Prepared {
    Firebird::IStatement* statement = nullptr;
    Firebird::IMessageMetadata* output = nullptr;
    std::vector<Column> columns;
    unsigned outputLength = 0;
    bool hasCursor = false;
};

// How long a call waits for the server's answer beyond the time it may
// wait for a record another connection holds, and how long a connection to
// the server may take to be made.
constexpr int answerSeconds = 15;

// Ends a call on a server's attachment that gets no answer. libfbclient
// waits for an answer for as long as its connection stays open: a server
// that hangs, or a network that loses packets without a reset, would leave
// the workstation answering nothing for the kernel's keepalive time (two
// hours). Once a call has waited its bound, the watch closes the
// attachment's connection from this side (fb_cancel_abort): the call then
// fails as a lost connection and the next operation attaches again.
class AnswerWatch {
public:
    explicit AnswerWatch(Firebird::IAttachment* attachment);
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    // A call starts that may wait `seconds` for the server.
    void arm(int seconds);
    // An answer came (a row of a long read): the bound starts again.
    void alive();
    // The call ended. Returns once an abort in progress has ended, so the
    // attachment may be let go after it.
    void disarm();
    // Closes the attachment's connection now: the server has ended the
    // attachment, and Firebird's server then leaves the connection open
    // without reading it, so a further request on it (the commit of the
    // reading transaction, the detach) would wait for an answer that never
    // comes.
    void abandon();

private:
    void watch();
    // Closes the connection; called with `lock` held, returns with it held.
    void abort(std::unique_lock<std::mutex>& lock);

    Firebird::IAttachment* m_attachment;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::chrono::steady_clock::time_point m_deadline;
    std::chrono::seconds m_bound{0};
    bool m_armed = false;
    bool m_aborting = false;
    bool m_closed = false;
    bool m_stop = false;
    std::thread m_thread;
};

// One attachment with its character set, and the statements prepared on it
// by their text: each is prepared once per attachment and run again as it is,
// since a prepare costs a round trip to a server.
struct Session {
    Firebird::IAttachment* attachment = nullptr;
    // For an attachment to a server: ends a call that gets no answer.
    std::unique_ptr<AnswerWatch> watch;
    std::shared_ptr<const Charset> charset;
    QHash<QByteArray, Prepared> prepared;
    // The read-only, read-committed transaction every read runs in.
    Firebird::ITransaction* reading = nullptr;
    // The statements prepared so far (a reused one is not counted again).
    qint64 prepares = 0;
    ~Session();
    void freePrepared();
};

// Watches the session's calls while it lives: each may wait `seconds` (a
// lock timeout) and then answerSeconds more for the server. Nothing for an
// attachment without a watch (the embedded engine).
class Awaiting {
public:
    Awaiting(Session& session, int seconds);
    ~Awaiting();
    Awaiting(const Awaiting&) = delete;
    Awaiting& operator=(const Awaiting&) = delete;

private:
    AnswerWatch* m_watch;
};

// What a statement gave: its result columns, its rows packed (for a statement
// with a cursor, or the single row of RETURNING / EXECUTE BLOCK) and the
// number of rows it changed.
struct Result {
    std::vector<Column> columns;
    std::vector<QByteArray> rows;
    qint64 affected = 0;
};

// Prepares `sql` on the session, to be run later, unless it is prepared
// already; nothing is run.
void prepare(Status& status, Session& session, Firebird::ITransaction* transaction,
             const QString& sql);

// Prepares and runs `sql` in `transaction`, reading every row.
void run(Status& status, Session& session, Firebird::ITransaction* transaction, const QString& sql,
         const Params& params, Result& result);

} // namespace kelvor::fb
