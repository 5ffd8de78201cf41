#include "summary/typingjournal.h"

#include "base/literal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <utility>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#endif

namespace kelvor {

namespace {

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions ownerFolder = ownerOnly | QFile::ExeOwner;
// A file this much larger than its changes written once each is written
// again with just those: a long text typed key by key appends its whole
// value at every key.
constexpr qint64 rewriteFloor = 64 * 1024;
constexpr int rewriteFactor = 4;

// Past the operating system's buffers: a power cut keeps what this wrote.
bool pushToDisk(QFile& file) {
    if (!file.flush())
        return false;
#if defined(Q_OS_UNIX)
    return ::fdatasync(file.handle()) == 0;
#elif defined(Q_OS_WIN)
    return ::_commit(file.handle()) == 0;
#else
    return true;
#endif
}

QJsonObject valueObject(const QVariant& value) {
    QJsonObject object;
    if (value.isNull()) {
        object[s("t")] = s("null");
    } else if (value.typeId() == QMetaType::QDateTime) {
        object[s("t")] = s("datetime");
        object[s("v")] = value.toDateTime().toString(Qt::ISODateWithMs);
    } else if (value.typeId() == QMetaType::QDate) {
        object[s("t")] = s("date");
        object[s("v")] = value.toDate().toString(Qt::ISODate);
    } else if (value.typeId() == QMetaType::QString) {
        object[s("t")] = s("text");
        object[s("v")] = value.toString();
    } else {
        object[s("t")] = s("number");
        object[s("v")] = value.toDouble();
    }
    return object;
}

QVariant valueOf(const QJsonObject& object) {
    const QString type = object.value(s("t")).toString();
    const QJsonValue value = object.value(s("v"));
    if (type == QLatin1String("datetime"))
        return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (type == QLatin1String("date"))
        return QDate::fromString(value.toString(), Qt::ISODate);
    if (type == QLatin1String("text"))
        return value.toString();
    if (type == QLatin1String("number"))
        return value.toDouble();
    return QVariant();
}

QByteArray changeLine(const TypingJournal::Change& change) {
    QJsonObject object = valueObject(change.value);
    object[s("d")] = change.dataset;
    object[s("c")] = change.column;
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// Folds `change` into `changes`: a column keeps its first place.
void fold(QList<TypingJournal::Change>& changes, const TypingJournal::Change& change) {
    for (TypingJournal::Change& known : changes) {
        if (known.dataset == change.dataset && known.column == change.column) {
            known.value = change.value;
            return;
        }
    }
    changes.append(change);
}

// The database as a folder's name: its path or address may hold any
// character.
QString databaseFolder(const QString& database) {
    return QString::fromLatin1(
        QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
}

// Makes `base` and the folders `parts` below it, those readable by the owner
// alone.
bool makeOwnerFolders(const QString& base, const QStringList& parts) {
    // The program's own data folder may not exist yet.
    if (!QDir().mkpath(base))
        return false;
    QString path = base;
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        QDir dir(path);
        if (!dir.exists() && !QDir().mkdir(path, ownerFolder))
            return false;
        // Group and others' bits alone: the "user" ones say what this
        // process may do.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        if ((QFile::permissions(path) & others) && !QFile::setPermissions(path, ownerFolder))
            return false;
    }
    return true;
}

} // namespace

TypingJournal::TypingJournal(QString folder)
    : m_folder(std::move(folder)) {}

TypingJournal::~TypingJournal() = default;

QString TypingJournal::path(const QString& database, int userid, int stayId) const {
    return QStringLiteral("%1/journal/%2/%3/%4.journal")
        .arg(m_folder, databaseFolder(database), QString::number(userid), QString::number(stayId));
}

std::optional<TypingJournal::Left> TypingJournal::left(const QString& database, int userid,
                                                       int stayId) const {
    QFile file(path(database, userid, stayId));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    // A line without its end was cut short by the end of the program.
    QList<QByteArray> lines = content.split('\n');
    lines.removeLast();
    if (lines.isEmpty())
        return std::nullopt;
    const QJsonObject head = QJsonDocument::fromJson(lines.first()).object();
    if (head.value(s("database")).toString() != database ||
        head.value(s("user")).toInt() != userid || head.value(s("stay")).toInt() != stayId)
        return std::nullopt;
    Left left;
    left.summaryStamp = head.value(s("summary")).toString();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QJsonDocument line = QJsonDocument::fromJson(lines.at(i));
        if (!line.isObject())
            break;
        const QJsonObject object = line.object();
        fold(left.changes,
             {object.value(s("d")).toString(), object.value(s("c")).toString(), valueOf(object)});
    }
    if (left.changes.isEmpty())
        return std::nullopt;
    left.typedAt = QFileInfo(file).lastModified();
    return left;
}

void TypingJournal::start(const QString& database, int userid, int stayId) {
    m_file.close();
    m_started = true;
    m_database = database;
    m_userid = userid;
    m_stayId = stayId;
    m_changes.clear();
    m_error.clear();
}

QByteArray TypingJournal::header() const {
    QJsonObject head;
    head[s("database")] = m_database;
    head[s("user")] = m_userid;
    head[s("stay")] = m_stayId;
    head[s("summary")] = m_stamp;
    return QJsonDocument(head).toJson(QJsonDocument::Compact) + '\n';
}

bool TypingJournal::openFile() {
    const QString file = path(m_database, m_userid, m_stayId);
    if (!makeOwnerFolders(m_folder,
                          {s("journal"), databaseFolder(m_database), QString::number(m_userid)})) {
        m_error = s("The folder %1 cannot be made.").arg(QFileInfo(file).absolutePath());
        return false;
    }
    m_file.setFileName(file);
    // Made readable by the owner alone from the start; an earlier session's
    // file is replaced.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) ||
        !m_file.setPermissions(ownerOnly)) {
        m_error = m_file.errorString();
        m_file.close();
        return false;
    }
    return append(state());
}

QByteArray TypingJournal::state() const {
    QByteArray lines = header();
    for (const Change& known : m_changes)
        lines += changeLine(known);
    return lines;
}

bool TypingJournal::append(const QByteArray& lines) {
    if (m_file.write(lines) != lines.size() || !pushToDisk(m_file)) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

bool TypingJournal::record(const Change& change) {
    if (!m_started)
        return true;
    fold(m_changes, change);
    // A new file, or one a failure closed, starts with every change kept.
    if (!m_file.isOpen())
        return openFile();
    if (m_file.size() > rewriteFloor && m_file.size() > rewriteFactor * state().size())
        return rewrite();
    return append(changeLine(change));
}

// The file again with each change once, replacing the old one only once the
// new one is on the disk.
bool TypingJournal::rewrite() {
    const QString file = m_file.fileName();
    m_file.close();
    QSaveFile replacement(file);
    if (!replacement.open(QIODevice::WriteOnly)) {
        m_error = replacement.errorString();
        return false;
    }
    replacement.setPermissions(ownerOnly);
    replacement.write(state());
    if (!replacement.commit()) {
        m_error = replacement.errorString();
        return false;
    }
    m_file.setFileName(file);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

void TypingJournal::clear() {
    if (!m_started)
        return;
    m_file.close();
    QFile::remove(path(m_database, m_userid, m_stayId));
    m_changes.clear();
}

bool TypingJournal::forget(const QStringList& datasets) {
    if (!m_started)
        return true;
    const qsizetype before = m_changes.size();
    m_changes.removeIf(
        [&datasets](const Change& change) { return datasets.contains(change.dataset); });
    if (m_changes.isEmpty()) {
        clear();
        return true;
    }
    if (m_changes.size() == before)
        return true;
    // The file is replaced whole, so a cut leaves either the old changes or
    // the ones left, never none.
    return m_file.isOpen() ? rewrite() : openFile();
}

void TypingJournal::stop() {
    if (!m_started)
        return;
    if (m_changes.isEmpty())
        clear();
    m_file.close();
    m_started = false;
}

} // namespace kelvor
