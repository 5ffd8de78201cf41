/*
 * Wraps the Firebird OO client API for the data layer. It converts text through a database
 * character set, prepares and caches statements per session, and binds Qt values as an input
 * message. Each fetched row is packed into a compact QByteArray that unpack() later reads column
 * by column. run() prepares or reuses the statement and builds the input message, writing long
 * text and bytes as blobs. It then either fetches every cursor row through Packer or executes once
 * and packs the single returned row, while Session's destructor frees the cache, commits the read
 * transaction and detaches, in that order.
 */
#include "data/fbclient.h"

#include <QDateTime>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace kelvor::fb {

using namespace Firebird;

// The master interface is fetched once, on the first call, and shared by every caller;
// initialising a function-local static is thread-safe in C++11.
IMaster* master() {
    static IMaster* const instance = fb_get_master_interface();
    return instance;
}

namespace {

// Releases a libfbclient object that was not closed or freed (which release
// it themselves) when the scope is left by an error.
template <typename T> struct Ref {
    T* p = nullptr;
    Ref() = default;
    explicit Ref(T* object)
        : p(object) {}
    // Only a pointer not yet taken is released. take() hands the pointer over, so a successful
    // close, which releases the object itself, is not followed by a second release.
    ~Ref() {
        if (p)
            p->release();
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    T* operator->() const { return p; }
    T* take() {
        T* object = p;
        p = nullptr;
        return object;
    }
};

// Longest text sent as a VARCHAR parameter; longer text goes as a text blob.
constexpr int maxVarying = 32765;

// A packed row's offsets take two bytes each when the whole row stays below
// 32 KB, four otherwise (a row with a long BLOB): most rows of a long list
// are a few hundred bytes, and their offsets would otherwise be a third of
// them. The top bit of an offset marks a null; the row's size tells the
// width.
constexpr qsizetype shortRowLimit = 0x7FFF;

// Example: a 300-byte row uses 2-byte offsets, a 40000-byte row 4-byte ones.
int offsetWidth(qsizetype rowSize) {
    return rowSize <= shortRowLimit ? 2 : 4;
}

} // namespace

// ---------------------------------------------------------------- Charset

std::shared_ptr<const Charset> Charset::utf8() {
    // The id is what buildMessage declares as the character set of text parameters.
    auto set = std::make_shared<Charset>();
    set->m_name = QStringLiteral("UTF8");
    set->m_id = 4;
    return set;
}

// Maps a Firebird set name to a Qt codec name, for example WIN1251 to windows-1251, ISO8859_1 to
// ISO-8859-1, DOS866 to IBM866 and KOI8R to KOI8-R. Unknown names and codecs Qt lacks give null.
std::shared_ptr<const Charset> Charset::singleByte(const QString& firebirdName, int id) {
    QString qtName;
    const QString n = firebirdName.toUpper();
    if (n.startsWith(QLatin1String("WIN")))
        qtName = QStringLiteral("windows-") + n.mid(3);
    else if (n.startsWith(QLatin1String("ISO8859_")))
        qtName = QStringLiteral("ISO-8859-") + n.mid(8);
    else if (n.startsWith(QLatin1String("DOS")))
        qtName = QStringLiteral("IBM") + n.mid(3);
    else if (n == QLatin1String("KOI8R") || n == QLatin1String("KOI8U"))
        qtName = QStringLiteral("KOI8-") + n.back();
    else
        return nullptr;
    QStringDecoder decoder(qtName.toLatin1().constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return nullptr;

    auto set = std::make_shared<Charset>();
    set->m_name = n;
    set->m_id = id;
    set->m_utf8 = false;
    // One entry per possible UTF-16 unit, all starting unmapped (-1).
    set->m_fromUnicode.assign(0x10000, -1);
    // Each byte is decoded alone. A byte that yields no single unit maps to U+FFFD and is never
    // used for encoding. When two bytes decode to the same unit, the lower byte is the one used
    // for encoding.
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString text = decoder.decode(QByteArrayView(&byte, 1));
        const char16_t unit = text.size() == 1 ? text.front().unicode() : char16_t(0xFFFD);
        set->m_toUnicode[b] = unit;
        if (unit != 0xFFFD && set->m_fromUnicode[unit] < 0)
            set->m_fromUnicode[unit] = static_cast<qint16>(b);
    }
    for (int b = 0x20; b < 0x7F; ++b)
        if (set->m_toUnicode[b] != b)
            return nullptr; // not an ASCII-based set: leave it to UTF8
    return set;
}

QString Charset::decode(const char* data, qsizetype size) const {
    if (m_utf8)
        return QString::fromUtf8(data, size);
    // One byte gives exactly one UTF-16 unit, so the string is sized to the byte count and filled
    // in place.
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = m_toUnicode[in[i]];
    return text;
}

// Returns the first character the set cannot encode, taking the unit after it too when it is a
// high surrogate not at the end. Returns an empty string when all of the text fits, and always for
// UTF8.
QString Charset::firstUnencodable(const QString& text) const {
    if (m_utf8)
        return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (m_fromUnicode[text.at(i).unicode()] < 0) {
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
            return text.mid(i, pair ? 2 : 1);
        }
    }
    return {};
}

// One byte per UTF-16 unit. The first unit without a byte throws DbError of kind Unencodable
// naming that character, so no partial result is ever returned.
QByteArray Charset::encode(const QString& text) const {
    if (m_utf8)
        return text.toUtf8();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qint16 b = m_fromUnicode[text.at(i).unicode()];
        if (b < 0) {
            throw DbError(QStringLiteral("The character \"%1\" cannot be stored in this database.")
                              .arg(firstUnencodable(text.mid(i))),
                          DbError::Kind::Unencodable);
        }
        bytes[i] = static_cast<char>(b);
    }
    return bytes;
}

// ---------------------------------------------------------------- Columns

int Column::characters() const {
    // Length is in bytes; dividing by the set's widest character gives the characters, for example
    // 40 bytes of UTF8 give 10. Unlisted sets count one byte per character.
    int width = 1;
    switch (charset) {
    case 3: // UNICODE_FSS
        width = 3;
        break;
    case 4:  // UTF8
    case 69: // GB18030
        width = 4;
        break;
    case 5:
    case 6:
    case 44:
    case 56:
    case 57:
    case 67:
    case 68: // double-byte sets
        width = 2;
        break;
    default:
        break;
    }
    return static_cast<int>(length) / width;
}

bool Column::isText() const {
    return type == SQL_TEXT || type == SQL_VARYING;
}

bool Column::isFixedText() const {
    return type == SQL_TEXT;
}

bool Column::isBlob() const {
    return type == SQL_BLOB;
}

namespace {

// Reads each output column's metadata in order, upper-casing the alias and relation names.
std::vector<Column> describe(Status& status, IMessageMetadata* meta) {
    std::vector<Column> columns;
    const unsigned count = meta->getCount(status.get());
    columns.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        Column c;
        c.name = QString::fromUtf8(meta->getAlias(status.get(), i)).toUpper();
        c.table = QString::fromUtf8(meta->getRelation(status.get(), i)).toUpper();
        // The low bit of a Firebird SQL type marks a nullable column; clearing it lets the type
        // compare equal to the SQL_* constants.
        c.type = meta->getType(status.get(), i) & ~1u;
        c.length = meta->getLength(status.get(), i);
        c.scale = meta->getScale(status.get(), i);
        c.subType = meta->getSubType(status.get(), i);
        c.charset = meta->getCharSet(status.get(), i);
        c.offset = meta->getOffset(status.get(), i);
        c.nullOffset = meta->getNullOffset(status.get(), i);
        columns.push_back(c);
    }
    return columns;
}

// The type a null value of the column carries, matching what unpack returns for non-null values:
// scaled integers are double, charset 1 text stays bytes, and subtype 1 blobs are text.
QMetaType metaTypeOf(const Column& c) {
    switch (c.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        return c.charset == 1 ? QMetaType::fromType<QByteArray>() : QMetaType::fromType<QString>();
    case SQL_SHORT:
    case SQL_LONG:
        return c.scale < 0 ? QMetaType::fromType<double>() : QMetaType::fromType<int>();
    case SQL_INT64:
        return c.scale < 0 ? QMetaType::fromType<double>() : QMetaType::fromType<qlonglong>();
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType::fromType<double>();
    case SQL_TIMESTAMP:
        return QMetaType::fromType<QDateTime>();
    case SQL_TYPE_DATE:
        return QMetaType::fromType<QDate>();
    case SQL_TYPE_TIME:
        return QMetaType::fromType<QTime>();
    case SQL_BOOLEAN:
        return QMetaType::fromType<bool>();
    case SQL_BLOB:
        return c.subType == 1 ? QMetaType::fromType<QString>() : QMetaType::fromType<QByteArray>();
    default:
        return QMetaType();
    }
}

// memcpy reads at any alignment, which packed row offsets do not guarantee for T.
template <typename T> T read(const char* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// Where a packed column's value lies in its row.
struct Span {
    quint32 start = 0;
    quint32 end = 0;
    bool isNull = false;
};

// Column i's value runs from offset i to offset i+1. The null flag sits only in the start offset,
// which is why the final end offset is written unmarked.
Span spanOf(const QByteArray& row, int column) {
    const char* base = row.constData();
    if (offsetWidth(row.size()) == 2) {
        const quint16 start = read<quint16>(base + column * 2);
        const quint16 end = read<quint16>(base + (column + 1) * 2);
        return {start & 0x7FFFu, end & 0x7FFFu, (start & 0x8000u) != 0};
    }
    const quint32 start = read<quint32>(base + column * 4);
    const quint32 end = read<quint32>(base + (column + 1) * 4);
    return {start & 0x7FFFFFFFu, end & 0x7FFFFFFFu, (start & 0x80000000u) != 0};
}

// Divides by ten once per step of negative scale: 12345 with scale -2 gives 123.45.
QVariant scaled(qint64 value, int scale) {
    double result = static_cast<double>(value);
    for (int i = scale; i < 0; ++i)
        result /= 10.0;
    return result;
}

// ISC dates count days from 17 November 1858 (Julian day 2400001); times
// count ten-thousandths of a second.
constexpr qint64 iscDateBase = 2400001;

QDate toDate(ISC_DATE date) {
    return QDate::fromJulianDay(date + iscDateBase);
}

// Dividing by 10 turns ten-thousandths into milliseconds, dropping the last digit.
QTime toTime(ISC_TIME time) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(time / 10));
}

} // namespace

// Reads one column of a row made by Packer. A null gives a null QVariant of the column's type, so
// views still see the type. Text is decoded through the charset passed in, not the column's own
// charset id. It is space-padded to padTo characters when shorter, which restores the width of
// CHAR values that Packer stripped.
QVariant unpack(const QByteArray& row, int column, const Column& c, const Charset& charset,
                int padTo) {
    const Span span = spanOf(row, column);
    if (span.isNull)
        return QVariant(metaTypeOf(c));
    const char* data = row.constData() + span.start;
    const qsizetype size = static_cast<qsizetype>(span.end) - span.start;
    switch (c.type) {
    case SQL_TEXT:
    case SQL_VARYING: {
        if (c.charset == 1)
            return QByteArray(data, size);
        QString text = charset.decode(data, size);
        if (padTo > text.size())
            text = text.leftJustified(padTo, QLatin1Char(' '));
        return text;
    }
    case SQL_SHORT:
        return c.scale < 0 ? scaled(read<qint16>(data), c.scale)
                           : QVariant(int(read<qint16>(data)));
    case SQL_LONG:
        return c.scale < 0 ? scaled(read<qint32>(data), c.scale)
                           : QVariant(int(read<qint32>(data)));
    case SQL_INT64:
        return c.scale < 0 ? scaled(read<qint64>(data), c.scale)
                           : QVariant(qlonglong(read<qint64>(data)));
    case SQL_FLOAT:
        return double(read<float>(data));
    case SQL_DOUBLE:
        return read<double>(data);
    case SQL_TIMESTAMP: {
        const auto stamp = read<ISC_TIMESTAMP>(data);
        return QDateTime(toDate(stamp.timestamp_date), toTime(stamp.timestamp_time));
    }
    case SQL_TYPE_DATE:
        return toDate(read<ISC_DATE>(data));
    case SQL_TYPE_TIME:
        return toTime(read<ISC_TIME>(data));
    case SQL_BOOLEAN:
        return read<FB_BOOLEAN>(data) != 0;
    case SQL_BLOB:
        if (c.subType == 1)
            return charset.decode(data, size);
        return QByteArray(data, size);
    default:
        return QVariant();
    }
}

// Reads only the date of a date or timestamp column without building a QVariant; nulls and other
// types give an invalid QDate.
QDate unpackDate(const QByteArray& row, int column, const Column& c) {
    const Span span = spanOf(row, column);
    if (span.isNull)
        return QDate();
    const quint32 start = span.start;
    switch (c.type) {
    case SQL_TIMESTAMP:
        return toDate(read<ISC_TIMESTAMP>(row.constData() + start).timestamp_date);
    case SQL_TYPE_DATE:
        return toDate(read<ISC_DATE>(row.constData() + start));
    default:
        return QDate();
    }
}

// ---------------------------------------------------------------- Params

Params::Params(const QVariantList& values, const Charset& charset) {
    // Turns each value into a tagged Value. Nulls of any type stay Null, and integer types widen
    // to 64 bits. Dates and times become ISC day and ten-thousandth-second counts, and any other
    // type goes as text encoded in the given charset, which can throw Unencodable.
    m_values.reserve(values.size());
    for (const QVariant& v : values) {
        Value p;
        if (v.isNull()) {
            p.type = Value::Type::Null;
        } else {
            switch (v.typeId()) {
            case QMetaType::QByteArray:
                p.type = Value::Type::Bytes;
                p.bytes = v.toByteArray();
                break;
            case QMetaType::Bool:
                p.type = Value::Type::Boolean;
                p.integer = v.toBool() ? 1 : 0;
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::ULong:
                p.type = Value::Type::Integer;
                p.integer = v.toLongLong();
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                p.type = Value::Type::Double;
                p.real = v.toDouble();
                break;
            case QMetaType::QDateTime: {
                const QDateTime dt = v.toDateTime();
                p.type = Value::Type::Timestamp;
                // Example: 18 November 1858 is Julian day 2400002, stored as date 1; 00:00:01.5 is
                // 1500 ms, stored as 15000.
                p.stamp.timestamp_date =
                    static_cast<ISC_DATE>(dt.date().toJulianDay() - iscDateBase);
                p.stamp.timestamp_time =
                    static_cast<ISC_TIME>(dt.time().msecsSinceStartOfDay()) * 10;
                break;
            }
            case QMetaType::QDate:
                p.type = Value::Type::Date;
                p.stamp.timestamp_date =
                    static_cast<ISC_DATE>(v.toDate().toJulianDay() - iscDateBase);
                break;
            case QMetaType::QTime:
                p.type = Value::Type::Time;
                p.stamp.timestamp_time =
                    static_cast<ISC_TIME>(v.toTime().msecsSinceStartOfDay()) * 10;
                break;
            default:
                p.type = Value::Type::Text;
                p.bytes = charset.encode(v.toString());
                break;
            }
        }
        m_values.push_back(std::move(p));
    }
}

namespace {

// Creates a blob in the transaction and writes it in segments of at most 32768 bytes; the returned
// id goes into the message. If an error leaves the scope, the Ref releases the unfinished blob;
// close releases it itself, hence take().
ISC_QUAD writeBlob(Status& status, IAttachment* attachment, ITransaction* transaction,
                   const QByteArray& bytes) {
    ISC_QUAD id{};
    Ref<IBlob> blob(attachment->createBlob(status.get(), transaction, &id, 0, nullptr));
    for (qsizetype done = 0; done < bytes.size();) {
        const auto chunk = static_cast<unsigned>(std::min<qsizetype>(bytes.size() - done, 32768));
        blob->putSegment(status.get(), chunk, bytes.constData() + done);
        done += chunk;
    }
    blob.p->close(status.get());
    blob.take();
    return id;
}

// The input message for `params`, its metadata and its buffer.
struct Message {
    Ref<IMessageMetadata> meta;
    std::vector<unsigned char> buffer;
};

// First declares each parameter's type from its Value, then fills the buffer the resulting
// metadata lays out. A Null is declared as a one-byte VARCHAR so it still carries a type.
void buildMessage(Status& status, Session& session, ITransaction* transaction, const Params& params,
                  Message& message) {
    const auto& values = params.values();
    const auto count = static_cast<unsigned>(values.size());
    Ref<IMetadataBuilder> builder(master()->getMetadataBuilder(status.get(), count));
    using Type = Params::Value::Type;
    for (unsigned i = 0; i < count; ++i) {
        const Params::Value& v = values[i];
        unsigned type = SQL_VARYING;
        unsigned length = 1;
        switch (v.type) {
        case Type::Null:
            break;
        case Type::Text:
            // The declared length is the text's own byte length, at least 1, so empty text is
            // still valid.
            if (v.bytes.size() > maxVarying)
                type = SQL_BLOB, length = sizeof(ISC_QUAD);
            else
                length = static_cast<unsigned>(std::max<qsizetype>(v.bytes.size(), 1));
            break;
        case Type::Bytes:
            type = SQL_BLOB, length = sizeof(ISC_QUAD);
            break;
        case Type::Integer:
            type = SQL_INT64, length = sizeof(ISC_INT64);
            break;
        case Type::Double:
            type = SQL_DOUBLE, length = sizeof(double);
            break;
        case Type::Boolean:
            type = SQL_BOOLEAN, length = sizeof(FB_BOOLEAN);
            break;
        case Type::Timestamp:
            type = SQL_TIMESTAMP, length = sizeof(ISC_TIMESTAMP);
            break;
        case Type::Date:
            type = SQL_TYPE_DATE, length = sizeof(ISC_DATE);
            break;
        case Type::Time:
            type = SQL_TYPE_TIME, length = sizeof(ISC_TIME);
            break;
        }
        // Every parameter is declared nullable (low bit set), so the null indicator written below
        // is honoured.
        builder->setType(status.get(), i, type | 1);
        builder->setLength(status.get(), i, length);
        builder->setScale(status.get(), i, 0);
        // VARCHAR parameters (nulls included) and text blobs carry the session's charset id; byte
        // blobs do not.
        if (type == SQL_VARYING || (type == SQL_BLOB && v.type == Type::Text)) {
            builder->setCharSet(status.get(), i, static_cast<unsigned>(session.charset->id()));
        }
        if (type == SQL_BLOB)
            builder->setSubType(status.get(), i, v.type == Type::Text ? 1 : 0);
    }
    // The builder computes the message length and each parameter's offset; the buffer starts
    // zeroed.
    message.meta.p = builder->getMetadata(status.get());
    message.buffer.assign(message.meta->getMessageLength(status.get()), 0);
    unsigned char* buffer = message.buffer.data();
    for (unsigned i = 0; i < count; ++i) {
        const Params::Value& v = values[i];
        unsigned char* at = buffer + message.meta->getOffset(status.get(), i);
        // Written for every parameter: -1 marks null, 0 a value.
        const ISC_SHORT isNull = v.type == Type::Null ? -1 : 0;
        std::memcpy(buffer + message.meta->getNullOffset(status.get(), i), &isNull, sizeof isNull);
        switch (v.type) {
        case Type::Null:
            break;
        case Type::Text:
            if (v.bytes.size() <= maxVarying) {
                const auto size = static_cast<ISC_USHORT>(v.bytes.size());
                std::memcpy(at, &size, sizeof size);
                std::memcpy(at + sizeof size, v.bytes.constData(), size);
                break;
            }
            // Text longer than maxVarying falls through and is written as a blob, like bytes.
            [[fallthrough]];
        case Type::Bytes: {
            const ISC_QUAD id = writeBlob(status, session.attachment, transaction, v.bytes);
            std::memcpy(at, &id, sizeof id);
            break;
        }
        case Type::Integer:
            std::memcpy(at, &v.integer, sizeof v.integer);
            break;
        case Type::Double:
            std::memcpy(at, &v.real, sizeof v.real);
            break;
        case Type::Boolean:
            *at = v.integer ? FB_TRUE : FB_FALSE;
            break;
        case Type::Timestamp:
            std::memcpy(at, &v.stamp, sizeof v.stamp);
            break;
        case Type::Date:
            std::memcpy(at, &v.stamp.timestamp_date, sizeof(ISC_DATE));
            break;
        case Type::Time:
            std::memcpy(at, &v.stamp.timestamp_time, sizeof(ISC_TIME));
            break;
        }
    }
}

// Packs the values of one fetched message (see unpack for the layout).
class Packer {
public:
    // Keeps references to the status, session and columns for the whole fetch, so all of them must
    // outlive it.
    Packer(Status& status, Session& session, ITransaction* transaction,
           const std::vector<Column>& columns)
        : m_status(status)
        , m_session(session)
        , m_transaction(transaction)
        , m_columns(columns)
        , m_parts(columns.size()) {}

    // Gathers each column's bytes, then writes a header of offsets followed by the values.
    // Example: columns of 4 bytes, 10 bytes and null give 4 offsets of 2 bytes and an 8-byte
    // header. The offsets are 8, 12, 22 and 22, with the third start offset marked null.
    QByteArray pack(const unsigned char* message) {
        qsizetype values = 0;
        // Blobs read for the previous row are dropped here; parts point into them only until this
        // row is packed.
        m_blobs.clear();
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const Column& c = m_columns[i];
            Part& part = m_parts[i];
            // Any nonzero indicator counts as null.
            part.isNull = read<ISC_SHORT>(reinterpret_cast<const char*>(message) + c.nullOffset);
            part.data = reinterpret_cast<const char*>(message) + c.offset;
            part.size = 0;
            if (part.isNull)
                continue;
            switch (c.type) {
            case SQL_TEXT: {
                qsizetype n = c.length;
                // Trailing spaces of CHAR values are stripped, except for charset 1, whose bytes
                // are kept as they are.
                if (c.charset != 1)
                    while (n > 0 && part.data[n - 1] == ' ')
                        --n;
                part.size = n;
                break;
            }
            case SQL_VARYING:
                part.size = read<ISC_USHORT>(part.data);
                part.data += sizeof(ISC_USHORT);
                break;
            case SQL_BLOB:
                // Blob contents are read now and stored inline, so the packed row holds the whole
                // value and needs no transaction later.
                m_blobs.push_back(readBlob(read<ISC_QUAD>(part.data)));
                part.data = m_blobs.back().constData();
                part.size = m_blobs.back().size();
                break;
            default:
                // Fixed-size types are copied as raw bytes, which unpack reads back with read<T>.
                part.size = c.length;
                break;
            }
            values += part.size;
        }
        const qsizetype offsets = static_cast<qsizetype>(m_parts.size()) + 1;
        // The width is chosen from the size with 2-byte offsets. If that already exceeds
        // shortRowLimit, 4-byte offsets only make the row larger, so the assert below holds.
        const int width = offsetWidth(2 * offsets + values);
        const qsizetype header = width * offsets;
        QByteArray row(header + values, Qt::Uninitialized);
        Q_ASSERT(offsetWidth(row.size()) == width);
        char* out = row.data();
        auto mark = [out, width](qsizetype i, quint32 offset, bool isNull) {
            if (width == 2) {
                const quint16 m = static_cast<quint16>(offset | (isNull ? 0x8000u : 0u));
                std::memcpy(out + i * 2, &m, sizeof m);
            } else {
                const quint32 m = offset | (isNull ? 0x80000000u : 0u);
                std::memcpy(out + i * 4, &m, sizeof m);
            }
        };
        quint32 at = static_cast<quint32>(header);
        for (size_t i = 0; i < m_parts.size(); ++i) {
            const Part& part = m_parts[i];
            mark(static_cast<qsizetype>(i), at, part.isNull);
            std::memcpy(out + at, part.data, part.size);
            at += static_cast<quint32>(part.size);
        }
        mark(offsets - 1, at, false);
        return row;
    }

private:
    struct Part {
        const char* data = nullptr;
        qsizetype size = 0;
        bool isNull = false;
    };

    // Reads segments until getSegment reports anything but a full or partial segment, which
    // includes the end of the blob.
    QByteArray readBlob(ISC_QUAD id) {
        QByteArray bytes;
        Ref<IBlob> blob(
            m_session.attachment->openBlob(m_status.get(), m_transaction, &id, 0, nullptr));
        char buffer[32768];
        for (;;) {
            unsigned got = 0;
            const int result = blob->getSegment(m_status.get(), sizeof buffer, buffer, &got);
            if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT)
                break;
            bytes.append(buffer, got);
        }
        blob.p->close(m_status.get());
        blob.take();
        return bytes;
    }

    Status& m_status;
    Session& m_session;
    ITransaction* m_transaction;
    const std::vector<Column>& m_columns;
    // One Part per column, reused for every row.
    std::vector<Part> m_parts;
    std::vector<QByteArray> m_blobs;
};

} // namespace

// More distinct statements than this on one attachment are not expected; past
// it the cache starts again rather than grow without bound.
constexpr qsizetype maxPrepared = 256;

namespace {

// Frees a prepared statement and its description; on a lost attachment the
// server cannot be told, so the handle is let go.
void freeStatement(Prepared& p) {
    // The output metadata is released first. On success free() also releases the statement, so
    // release() is called by hand only when free() reports an error.
    p.output->release();
    IStatus* raw = master()->getStatus();
    CheckStatusWrapper status(raw);
    p.statement->free(&status);
    if (status.getState() & IStatus::STATE_ERRORS)
        p.statement->release();
    raw->dispose();
}

} // namespace

// Emptying the cache invalidates every Prepared pointer into it.
void Session::freePrepared() {
    for (Prepared& p : prepared)
        freeStatement(p);
    prepared.clear();
}

// Inside the Awaiting scope the cached statements are freed, the read transaction is committed and
// the attachment is detached. Only then is the watch stopped and the extra reference dropped. A
// failed commit or detach falls back to release, so the handle is still let go.
Session::~Session() {
    if (!attachment)
        return;
    // Kept until the watch has stopped: it may be ending a call on it still.
    attachment->addRef();
    IStatus* raw = master()->getStatus();
    CheckStatusWrapper status(raw);
    {
        Awaiting detaching(*this, 0);
        freePrepared();
        if (reading) {
            reading->commit(&status);
            if (status.getState() & IStatus::STATE_ERRORS) {
                reading->release();
                // Clears the error so the detach below is judged on its own result.
                status.init();
            }
        }
        attachment->detach(&status);
        if (status.getState() & IStatus::STATE_ERRORS)
            attachment->release();
    }
    watch.reset();
    attachment->release();
    raw->dispose();
}

namespace {

// Statements that are run again with other values; anything else (DDL,
// transaction control) is prepared for its one run.
bool reusable(unsigned type) {
    switch (type) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_insert:
    case isc_info_sql_stmt_update:
    case isc_info_sql_stmt_delete:
    case isc_info_sql_stmt_exec_procedure:
    case isc_info_sql_stmt_select_for_upd:
        return true;
    default:
        return false;
    }
}

// Frees a statement prepared for one run when the run ends, however it ends.
struct OneRun {
    Prepared prepared;
    ~OneRun() {
        if (prepared.statement)
            freeStatement(prepared);
    }
};

} // namespace

namespace {

// The statement of `text` prepared on the session: the one prepared before,
// else prepared now (and kept when it is run again with other values, else
// held by `once` for its one run).
const Prepared* prepared(Status& status, Session& session, ITransaction* transaction,
                         const QByteArray& text, OneRun& once) {
    // The cache is keyed on the encoded SQL text, so the same text from any caller reuses one
    // statement.
    if (const auto known = session.prepared.constFind(text); known != session.prepared.cend())
        return &*known;
    Ref<IStatement> statement(session.attachment->prepare(
        status.get(), transaction, 0, text.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA));
    // Counts every prepare sent to the server; cache hits return before this.
    ++session.prepares;
    Ref<IMessageMetadata> output(statement->getOutputMetadata(status.get()));
    Prepared fresh;
    fresh.columns = describe(status, output.p);
    fresh.outputLength = output->getMessageLength(status.get());
    fresh.hasCursor = statement->getFlags(status.get()) & IStatement::FLAG_HAS_CURSOR;
    // The type is asked while both handles are still held by their Refs, so an error here still
    // releases them.
    const bool keep = reusable(statement->getType(status.get()));
    fresh.output = output.take();
    fresh.statement = statement.take();
    if (!keep) {
        once.prepared = std::move(fresh);
        return &once.prepared;
    }
    // A full cache is emptied entirely before the new statement goes in; the pointer returned is
    // to the new entry.
    if (session.prepared.size() >= maxPrepared)
        session.freePrepared();
    return &*session.prepared.insert(text, std::move(fresh));
}

} // namespace

// Prepares without running: a reusable statement stays cached for later runs, and any other is
// freed at once when once goes out of scope.
void prepare(Status& status, Session& session, ITransaction* transaction, const QString& sql) {
    OneRun once;
    prepared(status, session, transaction, session.charset->encode(sql), once);
}

// Result columns are copied from the prepared statement, so Packer and later unpack calls read
// rows by the same description.
void run(Status& status, Session& session, ITransaction* transaction, const QString& sql,
         const Params& params, Result& result) {
    OneRun once;
    const Prepared* prepared =
        fb::prepared(status, session, transaction, session.charset->encode(sql), once);
    Message input;
    if (!params.isEmpty())
        buildMessage(status, session, transaction, params, input);
    result.columns = prepared->columns;
    result.rows.clear();
    std::vector<unsigned char> buffer(prepared->outputLength);
    Packer packer(status, session, transaction, result.columns);
    // A statement without parameters passes neither metadata nor a buffer.
    void* inBuffer = input.buffer.empty() ? nullptr : input.buffer.data();
    IStatement* statement = prepared->statement;
    if (prepared->hasCursor) {
        Ref<IResultSet> cursor(statement->openCursor(status.get(), transaction, input.meta.p,
                                                     inBuffer, prepared->output, 0));
        // Fetches until fetchNext returns anything but OK, packing each row from one reused output
        // buffer and telling the watch the session is alive after each.
        while (cursor->fetchNext(status.get(), buffer.data()) == IStatus::RESULT_OK) {
            result.rows.push_back(packer.pack(buffer.data()));
            if (session.watch)
                session.watch->alive();
        }
        cursor.p->close(status.get());
        cursor.take();
        // The rows it gave: asking the server would cost a round trip.
        result.affected = static_cast<qint64>(result.rows.size());
    } else {
        // A statement without a cursor can still return one row of output columns, which is packed
        // as the only row.
        const bool returns = !result.columns.empty();
        statement->execute(status.get(), transaction, input.meta.p, inBuffer,
                           returns ? prepared->output : nullptr, returns ? buffer.data() : nullptr);
        if (returns)
            result.rows.push_back(packer.pack(buffer.data()));
        // Here the count comes from the server, unlike the cursor case.
        result.affected = static_cast<qint64>(statement->getAffectedRecords(status.get()));
    }
}

} // namespace kelvor::fb
