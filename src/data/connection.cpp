/*
 * Opens and keeps a Firebird attachment through libfbclient, and runs SQL on it in short
 * transactions whose failures it turns into DbError messages for the user. Connection stores the
 * login and builds the attachment's parameter block in attachDatabase(). attach() learns the
 * database's character set once and keeps it in m_charset. The attachment lives in a shared
 * fb::Session that session() creates again after a loss, and each Transaction holds its own share
 * of it. Transaction begins its Firebird transaction only at its first statement. Reads share one
 * per-session read transaction, while writes get their own transaction, which is committed or
 * rolled back. Any FbException goes through Connection::fail(), which always throws.
 */
#include "data/connection.h"

#include "data/dataset.h"
#include "data/fbclient.h"
#include "data/writeplan.h"

#include <algorithm>

namespace kelvor {

using namespace Firebird;

namespace {

// Disposes a parameter block builder when its scope ends.
struct Builder {
    // Owned by the Builder and disposed exactly once by its destructor, also when an insert or
    // getBuffer call throws during unwinding.
    IXpbBuilder* p;
    ~Builder() { p->dispose(); }
    IXpbBuilder* operator->() const { return p; }
};

// Whether libfbclient reaches `database` through a server ("host:path",
// "inet://host/path", "\\\\host\\path"), not the embedded engine (a file path; on
// Windows with its drive letter).
bool onServer(const QString& database) {
    if (database.startsWith(QLatin1String("inet"), Qt::CaseInsensitive) ||
        database.startsWith(QLatin1String("\\\\")))
        return true;
    // A colon past index 1 means a host prefix: "srv:/data/x.fdb" has it at 3 (server),
    // "C:\\x.fdb" at 1 (embedded, a drive letter), and a path without any gives -1.
    return database.indexOf(QLatin1Char(':')) > 1;
}

// The attachment's own setting of the client's WireCrypt (as firebird.conf
// would set it for every connection of the workstation); empty: the
// client's default.
QByteArray wireCryptSetting(const QString& database, DatabaseLogin::Encryption encryption) {
    // The embedded engine sends nothing over a network, so it gets no WireCrypt setting whatever
    // `encryption` says.
    if (!onServer(database))
        return {};
    switch (encryption) {
    case DatabaseLogin::Encryption::Required:
        return "WireCrypt = Required";
    case DatabaseLogin::Encryption::Disabled:
        return "WireCrypt = Disabled";
    case DatabaseLogin::Encryption::Default:
        break;
    }
    return {};
}

IAttachment* attachDatabase(fb::Status& status, const QString& database, const QString& user,
                            const QString& role, const QString& password, const QString& charset,
                            DatabaseLogin::Encryption encryption) {
    Builder dpb{fb::master()->getUtilInterface()->getXpbBuilder(status.get(), IXpbBuilder::DPB,
                                                                nullptr, 0)};
    // The user name is always sent, while the password and role are sent only when non-empty.
    dpb->insertString(status.get(), isc_dpb_user_name, user.toUtf8().constData());
    if (!password.isEmpty())
        dpb->insertString(status.get(), isc_dpb_password, password.toUtf8().constData());
    if (!role.isEmpty())
        dpb->insertString(status.get(), isc_dpb_sql_role_name, role.toUtf8().constData());
    // Character set names are plain ASCII, so Latin-1 bytes carry them unchanged.
    dpb->insertString(status.get(), isc_dpb_lc_ctype, charset.toLatin1().constData());
    if (const QByteArray wireCrypt = wireCryptSetting(database, encryption); !wireCrypt.isEmpty())
        dpb->insertString(status.get(), isc_dpb_config, wireCrypt.constData());
    // A server that cannot be reached is given up after this, not after the
    // kernel's two minutes.
    dpb->insertInt(status.get(), isc_dpb_connect_timeout, fb::answerSeconds);
    // The dispatcher reference is released on both the success and the throwing path. The
    // attachment it returned stays valid after that.
    IProvider* provider = fb::master()->getDispatcher();
    try {
        IAttachment* attachment = provider->attachDatabase(
            status.get(), database.toUtf8().constData(), dpb->getBufferLength(status.get()),
            dpb->getBuffer(status.get()));
        provider->release();
        return attachment;
    } catch (...) {
        provider->release();
        throw;
    }
}

// The character set a hospital database is expected in: the first
// attachment talks it (Firebird's name and id of WIN1252).
struct {
    const char* name;
    int id;
} constexpr expectedCharset{"WIN1252", 53};

ITransaction* begin(fb::Status& status, IAttachment* attachment, Transaction::Mode mode,
                    int lockTimeout) {
    Builder tpb{fb::master()->getUtilInterface()->getXpbBuilder(status.get(), IXpbBuilder::TPB,
                                                                nullptr, 0)};
    // Read committed, newest committed version: a read never waits and never
    // keeps a snapshot; a write waits a bounded time for a held record (no
    // time at all for a bound of 0).
    tpb->insertTag(status.get(), isc_tpb_read_committed);
    // With no_rec_version, a WriteAwaitingPending statement waits for an uncommitted record
    // version instead of reading the last committed one.
    tpb->insertTag(status.get(), mode == Transaction::Mode::WriteAwaitingPending
                                     ? isc_tpb_no_rec_version
                                     : isc_tpb_rec_version);
    // Read ignores `lockTimeout`. For a write, a bound of 5 gives write+wait+lock_timeout 5, and a
    // bound of 0 or below gives write+nowait.
    if (mode == Transaction::Mode::Read) {
        tpb->insertTag(status.get(), isc_tpb_read);
        tpb->insertTag(status.get(), isc_tpb_nowait);
    } else if (lockTimeout <= 0) {
        tpb->insertTag(status.get(), isc_tpb_write);
        tpb->insertTag(status.get(), isc_tpb_nowait);
    } else {
        tpb->insertTag(status.get(), isc_tpb_write);
        tpb->insertTag(status.get(), isc_tpb_wait);
        tpb->insertInt(status.get(), isc_tpb_lock_timeout, lockTimeout);
    }
    return attachment->startTransaction(status.get(), tpb->getBufferLength(status.get()),
                                        tpb->getBuffer(status.get()));
}

// Unpacks every packed row column by column, passing each column's index and description to
// fb::unpack. An empty result gives an empty list.
QList<QVariantList> unpackAll(const fb::Result& result, const fb::Charset& charset) {
    QList<QVariantList> rows;
    rows.reserve(static_cast<qsizetype>(result.rows.size()));
    for (const QByteArray& packed : result.rows) {
        QVariantList row;
        row.reserve(static_cast<qsizetype>(result.columns.size()));
        for (size_t c = 0; c < result.columns.size(); ++c)
            row << fb::unpack(packed, static_cast<int>(c), result.columns[c], charset);
        rows << row;
    }
    return rows;
}

} // namespace

Connection::Connection() = default;

// Dropping this connection's share of the session detaches only once no Transaction still holds
// one.
Connection::~Connection() {
    close();
}

void Connection::open(const QString& database, const QString& user, const QString& password) {
    // A login without a role and with Encryption::Default.
    open(database, DatabaseLogin{user, QString(), password});
}

void Connection::open(const QString& database, const DatabaseLogin& login) {
    const QString& password = login.password;
    // Closes first, so a failed open leaves the connection closed with no session. Resetting
    // m_charset makes a new database be probed again.
    close();
    m_database = database;
    m_user = login.user;
    m_role = login.role;
    m_password = password;
    m_encryption = login.encryption;
    m_charset.reset();
    if (database.trimmed().isEmpty()) {
        throw DbError(QStringLiteral("No database is configured: config.txt needs a line "
                                     "\"path_server:\" followed by the database."));
    }
    try {
        attach();
    } catch (const FbException& error) {
        // A refused encrypted attachment gets the text that tells IT what to change, instead of
        // the database's own reason.
        if (m_encryption == DatabaseLogin::Encryption::Required &&
            fb::wireEncryptionRefused(error.getStatus()))
            throw DbError(notEncryptedText());
        // Should the password occur inside the database string, it is masked before the name is
        // shown.
        QString name = database;
        if (!password.isEmpty())
            name.replace(password, QStringLiteral("*****"));
        throw DbError(QStringLiteral("Cannot open the database \"%1\".\n\n%2")
                          .arg(name, fb::errorText(error.getStatus(), password)));
    }
    // Set only after attach() succeeded, so every throw above leaves isOpen() false.
    m_open = true;
}

void Connection::openOnFirstUse(const QString& database, const DatabaseLogin& login) {
    // Stores everything as open() does but leaves m_session null. The first session() call then
    // attaches and probes the character set.
    close();
    m_database = database;
    m_user = login.user;
    m_role = login.role;
    m_password = login.password;
    m_encryption = login.encryption;
    m_charset.reset();
    if (database.trimmed().isEmpty()) {
        throw DbError(QStringLiteral("No database is configured: config.txt needs a line "
                                     "\"path_server:\" followed by the database."));
    }
    m_open = true;
}

// Recurses at most once: the second call finds m_charset set and takes the first branch.
void Connection::attach() {
    fb::Status status;
    auto session = std::make_shared<fb::Session>();
    // Must run after session->attachment is assigned. Only server attachments get an AnswerWatch.
    const auto watched = [&] {
        if (onServer(m_database))
            session->watch = std::make_unique<fb::AnswerWatch>(session->attachment);
    };
    // A reconnection, or the second pass for a database that is not WIN1252: the set is already
    // known and is not asked again.
    if (m_charset) {
        session->attachment = attachDatabase(status, m_database, m_user, m_role, m_password,
                                             m_charset->name(), m_encryption);
        watched();
        session->charset = m_charset;
        // Checked before m_session is set, so a refusal drops `session` and leaves the connection
        // without an attachment.
        checkEncrypted(*session);
        m_session = session;
        return;
    }
    // The database's own character set is found once. The hospital's
    // databases are WIN1252 (the schema's default), so the first attachment
    // talks WIN1252 and asks the database which set is its own: when it is
    // WIN1252 that attachment is kept, and only a database of another set is
    // attached again, in its own set (or UTF8 when Qt cannot convert it). An
    // attachment costs round trips and a server connection of its own.
    const std::shared_ptr<const fb::Charset> guess =
        fb::Charset::singleByte(QString::fromLatin1(expectedCharset.name), expectedCharset.id);
    session->attachment =
        attachDatabase(status, m_database, m_user, m_role, m_password, guess->name(), m_encryption);
    watched();
    session->charset = guess;
    checkEncrypted(*session);
    fb::Result result;
    {
        fb::Awaiting awaiting(*session, 0);
        // A transaction of its own, not the session's shared read transaction. It is committed, or
        // released if the query throws.
        ITransaction* transaction = begin(status, session->attachment, Transaction::Mode::Read, 0);
        try {
            fb::run(status, *session, transaction,
                    QStringLiteral("SELECT C.RDB$CHARACTER_SET_ID, "
                                   "TRIM(C.RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE D JOIN "
                                   "RDB$CHARACTER_SETS C ON C.RDB$CHARACTER_SET_NAME = "
                                   "D.RDB$CHARACTER_SET_NAME"),
                    fb::Params({}, *session->charset), result);
            transaction->commit(status.get());
        } catch (...) {
            transaction->release();
            throw;
        }
    }
    std::shared_ptr<const fb::Charset> own;
    if (!result.rows.empty()) {
        const auto rows = unpackAll(result, *session->charset);
        // Column 0 holds the id and column 1 the trimmed name, as selected above.
        own = fb::Charset::singleByte(rows[0][1].toString(), rows[0][0].toInt());
    }
    // With no row, or no set from singleByte, `own` stays null and the database is attached again
    // in UTF8.
    if (own && own->name() == guess->name()) {
        m_charset = guess;
        m_session = session;
        return;
    }
    // Detached before the second attachment, so the database never holds two of them for this
    // connection.
    session.reset(); // detaches
    m_charset = own ? own : fb::Charset::utf8();
    attach();
}

namespace {

// Asks the server whether the session's own traffic is encrypted.
bool encryptedSession(fb::Session& session) {
    fb::Status status;
    fb::Result result;
    fb::Awaiting awaiting(session, 0);
    ITransaction* transaction = begin(status, session.attachment, Transaction::Mode::Read, 0);
    try {
        fb::run(status, session, transaction,
                QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'WIRE_ENCRYPTED') FROM "
                               "RDB$DATABASE"),
                fb::Params({}, *session.charset), result);
        transaction->commit(status.get());
    } catch (...) {
        transaction->release();
        throw;
    }
    const QList<QVariantList> rows = unpackAll(result, *session.charset);
    // `value(0)` gives a null QVariant for a missing column. Anything but the text TRUE, null
    // included, counts as unencrypted.
    return !rows.isEmpty() && rows[0].value(0).toString().trimmed() == QLatin1String("TRUE");
}

} // namespace

void Connection::checkEncrypted(fb::Session& session) {
    // Firebird refuses the attachment itself when it cannot encrypt; this
    // asks the server too, so that no client setting can let one through.
    if (m_encryption == DatabaseLogin::Encryption::Required && onServer(m_database) &&
        !encryptedSession(session))
        throw DbError(notEncryptedText());
}

bool Connection::wireEncrypted() {
    // The embedded engine answers false without a query. For a server, session() may attach first
    // and throws if the connection is not open.
    return onServer(m_database) && encryptedSession(*session());
}

void Connection::close() {
    m_open = false;
    // m_charset is kept, so characterSet() still answers after close(). open() and
    // openOnFirstUse() reset it.
    m_session.reset();
}

qint64 Connection::prepares() const {
    // Counts only for the current attachment. It is 0 while none exists.
    return m_session ? m_session->prepares : 0;
}

QString Connection::characterSet() const {
    return m_charset ? m_charset->name() : QString();
}

QString Connection::unstorableCharacter(const QString& text) const {
    // Empty until an attachment has fixed the character set, e.g. after openOnFirstUse() before
    // its first statement.
    return m_charset ? m_charset->firstUnencodable(text) : QString();
}

QString unstorableCharacterHintFor(const Connection& connection, const QString& text) {
    const QString character = connection.unstorableCharacter(text);
    if (character.isEmpty())
        return {};
    return QStringLiteral("The character \"%1\" cannot be stored in the database. Please leave "
                          "it out.")
        .arg(character);
}

// Attaches lazily: after openOnFirstUse(), or after fail() dropped a lost attachment. Every
// FbException here becomes ConnectionLost unless it is an encryption refusal.
std::shared_ptr<fb::Session> Connection::session() {
    if (!m_open)
        throw DbError(QStringLiteral("The database is not connected."));
    if (!m_session) {
        try {
            attach();
        } catch (const FbException& error) {
            if (m_encryption == DatabaseLogin::Encryption::Required &&
                fb::wireEncryptionRefused(error.getStatus()))
                throw DbError(notEncryptedText());
            throw DbError(lostText(), DbError::Kind::ConnectionLost);
        }
    }
    return m_session;
}

QString Connection::lostText() const {
    // The password is masked as in open(), because the name is shown to the user.
    QString name = m_database;
    if (!m_password.isEmpty())
        name.replace(m_password, QStringLiteral("*****"));
    return QStringLiteral("The database \"%1\" cannot be reached.\n\nCheck the network "
                          "connection or ask IT to check the database server, then try again.")
        .arg(name);
}

QString Connection::notEncryptedText() const {
    QString name = m_database;
    if (!m_password.isEmpty())
        name.replace(m_password, QStringLiteral("*****"));
    return QStringLiteral(
               "The connection to the database \"%1\" is not encrypted, and this workstation "
               "requires encryption (encryption=required in kelvor.ini).\n\nPlease ask IT to "
               "make the database server encrypt its connections: in the server's firebird.conf "
               "set \"WireCrypt = Required\" (or Enabled) and \"AuthServer = Srp\", so that "
               "accounts log in with Srp, which provides the key; then restart the server.")
        .arg(name);
}

QString Connection::notGrantedText(const QString& privilege, const QString& objectType,
                                   const QString& object) const {
    // The account the grants are made to: the role when the workstation
    // names one, else the user.
    const QString grantee = m_role.isEmpty() ? m_user : m_role;
    const bool generator =
        objectType.compare(QLatin1String("GENERATOR"), Qt::CaseInsensitive) == 0 ||
        objectType.compare(QLatin1String("SEQUENCE"), Qt::CaseInsensitive) == 0;
    const QString what = generator ? QStringLiteral("generator %1").arg(object)
                                   : QStringLiteral("%1 %2").arg(objectType.toLower(), object);
    const QString grant =
        generator ? QStringLiteral("GRANT %1 ON GENERATOR %2 TO %3").arg(privilege, object, grantee)
                  : QStringLiteral("GRANT %1 ON %2 TO %3").arg(privilege, object, grantee);
    return QStringLiteral("The database account %1 has no permission for %2 on %3.\n\nPlease "
                          "ask IT to grant it: as SYSDBA, run \"%4;\", or apply the grants "
                          "that \"kelvor-print --grants %1\" prints for this version of "
                          "Kelvor.")
        .arg(grantee, privilege, what, grant);
}

// Every path throws, which is why it is [[noreturn]]. Callers catch FbException only to hand it
// here.
void Connection::fail(const FbException& error) {
    const DbError::Kind kind = fb::errorKind(error.getStatus());
    switch (kind) {
    case DbError::Kind::ConnectionLost:
        // Nothing more is sent on it: the server may leave it open unread.
        if (m_session && m_session->watch)
            m_session->watch->abandon();
        // The next operation attaches again.
        m_session.reset();
        // session() reattaches with the known character set on the next operation. Any Transaction
        // still holding the old session keeps only its own share.
        throw DbError(lostText(), kind);
    case DbError::Kind::LockConflict:
        throw DbError(QStringLiteral("A record is being changed by another workstation or "
                                     "program. Please try again in a moment."),
                      kind);
    case DbError::Kind::NotGranted:
        if (const fb::MissingPrivilege missing = fb::missingPrivilege(error.getStatus());
            !missing.isEmpty())
            throw DbError(notGrantedText(missing.privilege, missing.objectType, missing.object),
                          kind);
        [[fallthrough]];
    // A NotGranted whose privilege could not be read from the status falls through to the
    // database's text, with the password masked.
    default:
        throw DbError(fb::errorText(error.getStatus(), m_password), kind);
    }
}

QList<QVariantList> Connection::select(const QString& sql, const QVariantList& values) {
    // A Read transaction uses the session's shared read transaction, so its commit only lets go of
    // it.
    Transaction transaction(*this, Transaction::Mode::Read);
    QList<QVariantList> rows = transaction.select(sql, values);
    transaction.commit();
    return rows;
}

void Connection::prepare(const QString& sql) {
    Transaction transaction(*this, Transaction::Mode::Read);
    transaction.prepare(sql);
    transaction.commit();
}

int Connection::execute(const QString& sql, const QVariantList& values) {
    // The default Write mode, which commits its own transaction.
    Transaction transaction(*this);
    const int count = transaction.execute(sql, values);
    transaction.commit();
    return count;
}

QVariantList Connection::executeRow(const QString& sql, const QVariantList& values) {
    Transaction transaction(*this);
    QVariantList row = transaction.executeRow(sql, values);
    transaction.commit();
    return row;
}

void Connection::applyUpdates(const QList<Dataset*>& datasets) {
    // Duplicates are skipped and the first order is kept, so each dataset is prepared, planned and
    // marked applied once.
    QList<Dataset*> unique;
    for (Dataset* dataset : datasets) {
        if (unique.contains(dataset))
            continue;
        dataset->prepareApply();
        unique << dataset;
    }
    struct Planned {
        QString table;
        RowWrite write;
        fb::Params params;
    };
    // Constructing it takes the session (attaching if needed), but no Firebird transaction begins
    // until the first run().
    Transaction transaction(*this);
    // Every value is encoded before the first statement goes out: a text the
    // database cannot store stops the apply with nothing sent.
    std::vector<Planned> plan;
    for (const Dataset* dataset : unique) {
        const WriteTarget target = dataset->writeTarget();
        for (RowWrite& write : planWrites(target, dataset->pendingRows())) {
            // Encoded with the transaction's session character set, the same one its statements
            // are then sent in.
            fb::Params params(write.values, *transaction.charset());
            plan.push_back({target.table, std::move(write), std::move(params)});
        }
    }
    for (const Planned& p : plan) {
        const QString& table = p.table;
        const QString key = p.write.keyText();
        const QString done = p.write.remove ? QStringLiteral("deleted") : QStringLiteral("saved");
        fb::Result result;
        try {
            transaction.run(p.write.sql, p.params, result);
        } catch (const DbError& error) {
            switch (error.kind()) {
            case DbError::Kind::ConnectionLost:
                // Passed on unchanged, so the caller sees the lost-connection text and kind that
                // fail() gave.
                throw;
            case DbError::Kind::LockConflict:
                throw DbError(QStringLiteral("The record %1 with ID %2 is being changed by "
                                             "another workstation or program. Please try again "
                                             "in a moment.")
                                  .arg(table, key),
                              error.kind(), table, p.write.key);
            default:
                throw DbError(QStringLiteral("The record %1 with ID %2 cannot be %3.\n\n%4")
                                  .arg(table, key, done, error.message()),
                              error.kind(), table, p.write.key);
            }
        }
        // A counted write that affects 0 rows found its row changed or deleted elsewhere. Throwing
        // destroys `transaction`, which rolls back every write before it.
        if (p.write.counted && result.affected != 1) {
            throw DbError(QStringLiteral("The row with ID %1 of %2 was not %3: another "
                                         "workstation has changed or deleted it. Close and open "
                                         "it again to see its current state.")
                              .arg(key, table, done),
                          DbError::Kind::RowChanged, table, p.write.key);
        }
    }
    // Committed before any dataset is marked applied, so a failing commit leaves every row
    // pending.
    transaction.commit();
    for (Dataset* dataset : unique)
        dataset->markApplied();
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Connection& connection, Mode mode)
    : m_connection(connection)
    , m_session(connection.session())
    , m_mode(mode)
    , m_lockTimeout(connection.lockTimeout()) {}

void Transaction::start() {
    // Idempotent: only the first statement of a transaction begins it.
    if (m_transaction)
        return;
    if (m_ended)
        throw DbError(QStringLiteral("The transaction has already ended."));
    fb::Status status;
    try {
        if (m_mode == Mode::Read) {
            // Reads share one read-only, read-committed transaction per
            // attachment: it keeps no snapshot and holds nothing up, and a
            // read then costs no round trips of its own to start and end.
            if (!m_session->reading) {
                // The shared read transaction is begun once per session and is kept in the
                // session, not in this Transaction.
                fb::Awaiting awaiting(*m_session, 0);
                m_session->reading = begin(status, m_session->attachment, m_mode, 0);
            }
            m_transaction = m_session->reading;
            return;
        }
        fb::Awaiting awaiting(*m_session, 0);
        m_transaction = begin(status, m_session->attachment, m_mode, m_lockTimeout);
    } catch (const FbException& error) {
        // fail() always throws, so `m_transaction` stays null after a failed begin.
        m_connection.fail(error);
    }
}

Transaction::~Transaction() {
    // After commit() this does nothing, because m_transaction is already null.
    rollback();
}

void Transaction::commit() {
    if (m_ended)
        throw DbError(QStringLiteral("The transaction has already ended."));
    // Marked ended before the commit is tried, so a failed commit cannot be run again on this
    // object.
    m_ended = true;
    if (!m_transaction)
        return; // nothing was run in it
    if (m_mode == Mode::Read) {
        m_transaction = nullptr; // the attachment's, which stays
        return;
    }
    fb::Status status;
    try {
        fb::Awaiting awaiting(*m_session, 0);
        m_transaction->commit(status.get());
        m_transaction = nullptr; // commit releases it
    } catch (const FbException& error) {
        m_connection.fail(error);
    }
}

void Transaction::rollback() {
    m_ended = true;
    if (!m_transaction)
        return;
    if (m_mode == Mode::Read) {
        m_transaction = nullptr; // the attachment's, which stays
        return;
    }
    // A plain status that does not throw, so rollback() can run from the destructor without
    // throwing.
    IStatus* raw = fb::master()->getStatus();
    CheckStatusWrapper status(raw);
    {
        fb::Awaiting awaiting(*m_session, 0);
        m_transaction->rollback(&status);
    }
    // A transaction of a lost attachment cannot be rolled back; let it go.
    if (status.getState() & IStatus::STATE_ERRORS)
        m_transaction->release();
    // The status was taken from the master interface, so it is disposed here on both outcomes.
    raw->dispose();
    m_transaction = nullptr;
}

std::shared_ptr<const fb::Charset> Transaction::charset() const {
    return m_session->charset;
}

void Transaction::run(const QString& sql, const fb::Params& params, fb::Result& result) {
    // Starts only now; the caller has already encoded `params`, so an unencodable value fails
    // before anything begins.
    start();
    fb::Status status;
    try {
        // A write may wait the lock timeout for a record another connection
        // holds; a read never waits.
        fb::Awaiting awaiting(*m_session, m_mode == Mode::Read ? 0 : std::max(m_lockTimeout, 0));
        fb::run(status, *m_session, m_transaction, sql, params, result);
    } catch (const FbException& error) {
        m_connection.fail(error);
    }
}

void Transaction::prepare(const QString& sql) {
    start();
    fb::Status status;
    try {
        fb::Awaiting awaiting(*m_session, 0);
        fb::prepare(status, *m_session, m_transaction, sql);
    } catch (const FbException& error) {
        m_connection.fail(error);
    }
}

void Transaction::runValues(const QString& sql, const QVariantList& values, fb::Result& result) {
    // The values are encoded before run() calls start(), using the session set in the constructor.
    run(sql, fb::Params(values, *charset()), result);
}

QList<QVariantList> Transaction::select(const QString& sql, const QVariantList& values) {
    fb::Result result;
    runValues(sql, values, result);
    return unpackAll(result, *charset());
}

int Transaction::execute(const QString& sql, const QVariantList& values) {
    fb::Result result;
    runValues(sql, values, result);
    // The affected count from the result, narrowed to int.
    return static_cast<int>(result.affected);
}

QVariantList Transaction::executeRow(const QString& sql, const QVariantList& values) {
    fb::Result result;
    runValues(sql, values, result);
    // Only the first row is kept and unpacked; any further rows are dropped, and none gives an
    // empty list.
    result.rows.resize(std::min<size_t>(result.rows.size(), 1));
    const QList<QVariantList> rows = unpackAll(result, *charset());
    return rows.isEmpty() ? QVariantList() : rows.first();
}

} // namespace kelvor
