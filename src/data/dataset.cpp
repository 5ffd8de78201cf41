#include "data/dataset.h"

#include "data/text.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace kelvor {

namespace {

// Firebird's SQL type codes as the driver reports them (the low bit marks a
// nullable column).
constexpr int sqlVarying = 448;
constexpr int sqlText = 452;
constexpr int sqlDouble = 480;
constexpr int sqlFloat = 482;
constexpr int sqlLong = 496;
constexpr int sqlShort = 500;
constexpr int sqlTimestamp = 510;
constexpr int sqlBlob = 520;
constexpr int sqlTypeDate = 570;
constexpr int sqlInt64 = 580;
constexpr int sqlBoolean = 32764;
// The driver always talks UTF8, where a character may take four bytes.
constexpr int bytesPerChar = 4;

FieldType fieldTypeOf(int sqlType) {
    switch (sqlType & ~1) {
    case sqlVarying:
    case sqlText:
        return FieldType::String;
    case sqlShort:
    case sqlLong:
    case sqlInt64:
        return FieldType::Integer;
    case sqlFloat:
        return FieldType::Single;
    case sqlDouble:
        return FieldType::Double;
    case sqlTimestamp:
    case sqlTypeDate:
        return FieldType::DateTime;
    case sqlBlob:
        return FieldType::Memo;
    case sqlBoolean:
        return FieldType::Boolean;
    default:
        return FieldType::String;
    }
}

bool isNumeric(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Single || type == FieldType::Double;
}

bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

const QRegularExpression& identifierPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return pattern;
}

void requireIdentifier(const QString& name) {
    if (!identifierPattern().match(name).hasMatch())
        throw DbError(
            QStringLiteral("\"%1\" is not a valid table, column or generator name.").arg(name));
}

} // namespace

Dataset::Dataset(Connection& connection, const QString& name, Kind kind, const QStringList& sql,
                 QObject* parent)
    : QObject(parent)
    , m_connection(&connection)
    , m_kind(kind) {
    Q_ASSERT(kind != Kind::Memory);
    setObjectName(name);
    setSql(sql);
}

Dataset::Dataset(const QString& name, const QList<Field>& fields, QObject* parent)
    : QObject(parent)
    , m_kind(Kind::Memory)
    , m_declared(fields) {
    setObjectName(name);
}

void Dataset::setUpdateTable(const QString& table, const QString& generator) {
    requireIdentifier(table);
    if (!generator.isEmpty())
        requireIdentifier(generator);
    m_updateTable = table.toUpper();
    m_generator = generator;
}

void Dataset::addComputedField(const QString& name, FieldType type, int size) {
    Field field;
    field.name = name.toUpper();
    field.type = type;
    field.size = size;
    field.computed = true;
    m_declared.append(field);
}

void Dataset::setSql(const QStringList& lines) {
    m_sql = lines;
    m_lineValues = QList<QVariantList>(lines.size());
}

void Dataset::setLine(int index, const QString& text, const QVariantList& values) {
    if (index < 0 || index >= m_sql.size()) {
        throw DbError(QStringLiteral("%1 has no SQL line %2.").arg(name()).arg(index));
    }
    if (text.count(QLatin1Char('?')) != values.size()) {
        throw DbError(QStringLiteral("%1: line %2 has %3 parameter marks for %4 values.")
                          .arg(name())
                          .arg(index)
                          .arg(text.count(QLatin1Char('?')))
                          .arg(values.size()));
    }
    m_sql[index] = text;
    m_lineValues[index] = values;
}

QString Dataset::statement() const {
    QString text = m_sql.join(QLatin1Char('\n'));
    // A statement may end with ";" (alone on the last line or after ORDER
    // BY); the database wants it without.
    while (!text.isEmpty() && (text.back().isSpace() || text.back() == QLatin1Char(';')))
        text.chop(1);
    return text;
}

QVariantList Dataset::boundValues() const {
    QVariantList values;
    for (const QVariantList& line : m_lineValues)
        values += line;
    return values;
}

void Dataset::open() {
    if (isOpen())
        return;
    if (m_kind == Kind::Memory) {
        m_fields = m_declared;
        ++m_layoutVersion;
        m_index.clear();
        for (int i = 0; i < m_fields.size(); ++i)
            m_index.insert(m_fields[i].name.toUpper(), i);
        m_rows.clear();
        m_state = State::Browse;
        m_current = -1;
        m_eof = true;
        notifyReset();
        return;
    }
    fetch();
}

void Dataset::fetch() {
    if (!m_connection || !m_connection->isOpen())
        throw DbError(
            QStringLiteral("%1 cannot be opened: the database is not connected.").arg(name()));
    std::vector<Row> rows;
    {
        // The query object must not outlive this block: the driver keeps a
        // SELECT's transaction (and its snapshot) open until it is destroyed.
        QSqlQuery query(m_connection->db());
        query.setForwardOnly(true);
        if (!query.prepare(statement()))
            throw DbError(Connection::errorText(query.lastError()));
        for (const QVariant& value : boundValues())
            query.addBindValue(value);
        if (!query.exec())
            throw DbError(Connection::errorText(query.lastError()));
        readFields(query.record());

        const int stored = query.record().count();
        QList<int> fixed, padded, memo;
        for (int i = 0; i < stored; ++i) {
            const Field& f = m_fields[i];
            if (f.fixedLength)
                (m_paddedColumns.contains(f.name, Qt::CaseInsensitive) ? padded : fixed) << i;
            else if (f.type == FieldType::Memo)
                memo << i;
        }
        while (query.next()) {
            Row row;
            row.values.resize(m_fields.size());
            for (int i = 0; i < stored; ++i)
                row.values[i] = query.value(i);
            for (int i : fixed) {
                QVariant& v = row.values[i];
                if (!v.isNull())
                    v = withoutPadding(v.toString());
            }
            for (int i : padded) {
                QVariant& v = row.values[i];
                if (!v.isNull())
                    v = withoutPadding(v.toString())
                            .leftJustified(m_fields[i].size, QLatin1Char(' '));
            }
            for (int i : memo) {
                QVariant& v = row.values[i];
                if (!v.isNull() && v.typeId() == QMetaType::QByteArray)
                    v = QString::fromUtf8(v.toByteArray());
            }
            rows.push_back(std::move(row));
        }
        if (query.lastError().isValid())
            throw DbError(Connection::errorText(query.lastError()));
    }
    m_rows = std::move(rows);
    m_deleted.clear();
    m_state = State::Browse;
    m_current = m_rows.empty() ? -1 : 0;
    m_eof = m_rows.empty();
    computeAll();
    notifyReset();
}

void Dataset::readFields(const QSqlRecord& record) {
    QList<Field> fields;
    fields.reserve(record.count() + m_declared.size());
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField source = record.field(i);
        Field field;
        field.name = source.name().toUpper();
        field.type = fieldTypeOf(source.typeID());
        field.fixedLength = (source.typeID() & ~1) == sqlText;
        if (field.type == FieldType::String)
            field.size = static_cast<int>(source.length()) / bytesPerChar;
        field.table = source.tableName().toUpper();
        if (field.type == FieldType::Memo && !field.table.isEmpty() &&
            !m_connection->isTextBlob(field.table, field.name))
            field.type = FieldType::Blob;
        fields.append(field);
    }
    for (const Field& computed : m_declared)
        fields.append(computed);
    m_fields = fields;
    ++m_layoutVersion;
    m_index.clear();
    for (int i = 0; i < m_fields.size(); ++i) {
        // A column that a query returns twice keeps its first position, as a
        // look-up by name finds the first.
        if (!m_index.contains(m_fields[i].name))
            m_index.insert(m_fields[i].name, i);
    }
}

void Dataset::close() {
    if (!isOpen())
        return;
    m_rows.clear();
    m_deleted.clear();
    m_current = -1;
    m_eof = true;
    m_state = State::Inactive;
    notifyReset();
}

void Dataset::requireOpen(const char* operation) const {
    if (!isOpen())
        throw DbError(QStringLiteral("%1: cannot %2 a closed dataset.")
                          .arg(name(), QLatin1String(operation)));
}

void Dataset::checkBrowseMode() {
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void Dataset::first() {
    requireOpen("move in");
    checkBrowseMode();
    m_current = m_rows.empty() ? -1 : 0;
    m_eof = m_rows.empty();
    notifyCurrent();
}

void Dataset::next() {
    requireOpen("move in");
    checkBrowseMode();
    if (m_current + 1 < recordCount()) {
        ++m_current;
        notifyCurrent();
    } else {
        m_eof = true;
    }
}

void Dataset::prior() {
    requireOpen("move in");
    checkBrowseMode();
    if (m_current > 0) {
        --m_current;
        m_eof = false;
        notifyCurrent();
    }
}

void Dataset::last() {
    requireOpen("move in");
    checkBrowseMode();
    m_current = recordCount() - 1;
    m_eof = m_rows.empty();
    notifyCurrent();
}

void Dataset::setRecNo(int row) {
    requireOpen("move in");
    if (row < 0 || row >= recordCount() || row == m_current)
        return;
    checkBrowseMode();
    m_current = row;
    m_eof = false;
    notifyCurrent();
}

bool Dataset::locate(const QString& column, const QVariant& value) {
    requireOpen("search");
    const int col = fieldIndex(column);
    if (col < 0)
        throw DbError(fieldNotFound(column));
    checkBrowseMode();
    const Field& field = m_fields[col];
    for (int r = 0; r < recordCount(); ++r) {
        const QVariant& v = m_rows[r].values[col];
        bool match = false;
        if (v.isNull() || value.isNull())
            match = v.isNull() && value.isNull();
        else if (isNumeric(field.type)) {
            bool ok = false;
            const double wanted = value.toDouble(&ok);
            match = ok && v.toDouble() == wanted;
        } else if (field.type == FieldType::DateTime)
            match = v.toDateTime() == value.toDateTime();
        else
            match = v.toString() == value.toString();
        if (match) {
            m_current = r;
            m_eof = false;
            notifyCurrent();
            return true;
        }
    }
    return false;
}

int Dataset::fieldIndex(const QString& column) const {
    return m_index.value(column.toUpper(), -1);
}

QString Dataset::fieldNotFound(const QString& column) const {
    return QStringLiteral("%1: Field '%2' not found").arg(name(), column);
}

const Dataset::Row* Dataset::currentRow() const {
    if (m_current < 0 || m_current >= recordCount())
        return nullptr;
    return &m_rows[m_current];
}

QVariant Dataset::value(const QString& column) const {
    const int col = fieldIndex(column);
    if (col < 0)
        throw DbError(fieldNotFound(column));
    return value(col);
}

QVariant Dataset::value(int column) const {
    const Row* row = currentRow();
    return row && column >= 0 && column < m_fields.size() ? row->values[column] : QVariant();
}

QVariant Dataset::valueAt(int row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= m_fields.size())
        return QVariant();
    return m_rows[row].values[column];
}

QString Dataset::asString(const QString& column) const {
    const QVariant v = value(column);
    if (v.isNull())
        return QString();
    switch (m_fields[fieldIndex(column)].type) {
    case FieldType::Single:
        return QString::number(v.toDouble(), 'g', 7);
    case FieldType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

int Dataset::asInteger(const QString& column) const {
    const QVariant v = value(column);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return static_cast<int>(std::lround(v.toDouble()));
    return v.toInt();
}

double Dataset::asFloat(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() ? 0.0 : v.toDouble();
}

QDateTime Dataset::asDateTime(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() ? QDateTime() : v.toDateTime();
}

bool Dataset::asBoolean(const QString& column) const {
    const QVariant v = value(column);
    return !v.isNull() && v.toBool();
}

bool Dataset::isNull(const QString& column) const {
    return value(column).isNull();
}

QVariant Dataset::coerce(const Field& field, const QVariant& value) const {
    if (value.isNull())
        return QVariant();
    bool ok = true;
    QVariant result;
    switch (field.type) {
    case FieldType::String:
    case FieldType::Memo:
        result = value.toString();
        break;
    case FieldType::Integer:
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            result = static_cast<int>(std::lround(value.toDouble()));
        else
            result = value.toString().trimmed().toInt(&ok);
        break;
    case FieldType::Single:
    case FieldType::Double:
        result = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                      : value.toDouble(&ok);
        break;
    case FieldType::DateTime:
        result = value.toDateTime();
        ok = result.toDateTime().isValid();
        break;
    case FieldType::Boolean:
        result = value.toBool();
        break;
    case FieldType::Blob:
        result = value.toByteArray();
        break;
    }
    if (!ok) {
        throw DbError(QStringLiteral("'%1' is not a valid value for field '%2'.")
                          .arg(value.toString(), field.name));
    }
    return result;
}

void Dataset::requireEditing(const QString& column) const {
    if (m_state != State::Edit && m_state != State::Insert)
        throw DbError(
            QStringLiteral("%1: cannot write field '%2' while not editing.").arg(name(), column));
}

void Dataset::setValue(const QString& column, const QVariant& value) {
    const int col = fieldIndex(column);
    if (col < 0)
        throw DbError(fieldNotFound(column));
    setValue(col, value);
}

void Dataset::setValue(int col, const QVariant& value) {
    requireOpen("write");
    if (col < 0 || col >= m_fields.size())
        throw DbError(QStringLiteral("%1 has no field number %2.").arg(name()).arg(col));
    const Field& field = m_fields[col];
    if (!field.computed)
        requireEditing(field.name);
    Row* row = m_current >= 0 && m_current < recordCount() ? &m_rows[m_current] : nullptr;
    if (!row)
        throw DbError(QStringLiteral("%1: no current row to write.").arg(name()));
    row->values[col] = coerce(field, value);
    if (!field.computed && !m_computing)
        computeRow();
    if (!m_computing)
        notifyRow(m_current);
}

void Dataset::edit() {
    requireOpen("edit");
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_kind == Kind::ReadOnly)
        throw DbError(QStringLiteral("%1 is read-only.").arg(name()));
    if (!currentRow())
        throw DbError(QStringLiteral("%1: there is no row to edit.").arg(name()));
    m_editBuffer = m_rows[m_current];
    m_state = State::Edit;
}

qlonglong Dataset::nextGeneratorValue() {
    QSqlQuery query(m_connection->db());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(m_generator)) ||
        !query.next()) {
        throw DbError(Connection::errorText(query.lastError()));
    }
    return query.value(0).toLongLong();
}

void Dataset::append() {
    requireOpen("append to");
    if (m_kind == Kind::ReadOnly)
        throw DbError(QStringLiteral("%1 is read-only.").arg(name()));
    checkBrowseMode();
    Row row;
    row.values.resize(m_fields.size());
    row.status = RowStatus::Inserted;
    const int id = fieldIndex(QStringLiteral("ID"));
    if (m_kind == Kind::Editable && !m_generator.isEmpty() && id >= 0)
        row.values[id] = coerce(m_fields[id], nextGeneratorValue());
    m_rows.push_back(std::move(row));
    m_current = recordCount() - 1;
    m_eof = false;
    m_state = State::Insert;
    computeRow();
    notifyReset();
}

void Dataset::post() {
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    Row& row = m_rows[m_current];
    if (m_kind == Kind::Editable) {
        if (m_state == State::Insert) {
            row.sequence = ++m_sequence;
        } else if (row.status == RowStatus::Unchanged) {
            bool changed = false;
            for (int i = 0; i < m_fields.size() && !changed; ++i)
                changed =
                    !m_fields[i].computed && !sameValue(row.values[i], m_editBuffer.values[i]);
            if (changed) {
                row.status = RowStatus::Modified;
                row.original = m_editBuffer.values;
                row.sequence = ++m_sequence;
            }
        }
    } else {
        row.status = RowStatus::Unchanged;
    }
    m_state = State::Browse;
    m_editBuffer = Row();
    computeRow();
    notifyRow(m_current);
}

void Dataset::cancel() {
    if (m_state == State::Insert) {
        m_rows.erase(m_rows.begin() + m_current);
        m_state = State::Browse;
        m_current = std::min(m_current, recordCount() - 1);
        m_eof = m_rows.empty();
        notifyReset();
    } else if (m_state == State::Edit) {
        m_rows[m_current] = m_editBuffer;
        m_editBuffer = Row();
        m_state = State::Browse;
        notifyRow(m_current);
    }
}

void Dataset::remove() {
    requireOpen("delete from");
    if (m_kind == Kind::ReadOnly)
        throw DbError(QStringLiteral("%1 is read-only.").arg(name()));
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (!currentRow())
        throw DbError(QStringLiteral("%1: there is no row to delete.").arg(name()));
    Row row = std::move(m_rows[m_current]);
    m_rows.erase(m_rows.begin() + m_current);
    if (m_kind == Kind::Editable && row.status != RowStatus::Inserted) {
        if (row.status == RowStatus::Unchanged)
            row.original = row.values;
        row.sequence = ++m_sequence;
        m_deleted.push_back(std::move(row));
    }
    m_current = std::min(m_current, recordCount() - 1);
    m_eof = m_rows.empty();
    notifyReset();
}

void Dataset::revertRow() {
    requireOpen("revert");
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    if (!currentRow() || m_kind != Kind::Editable)
        return;
    Row& row = m_rows[m_current];
    if (row.status == RowStatus::Inserted) {
        m_rows.erase(m_rows.begin() + m_current);
        m_current = std::min(m_current, recordCount() - 1);
        m_eof = m_rows.empty();
        notifyReset();
    } else if (row.status == RowStatus::Modified) {
        row.values = row.original;
        row.original.clear();
        row.status = RowStatus::Unchanged;
        computeRow();
        notifyRow(m_current);
    }
}

bool Dataset::hasPendingChanges() const {
    return pendingCount() > 0;
}

int Dataset::pendingCount() const {
    if (m_kind != Kind::Editable)
        return 0;
    int count = static_cast<int>(m_deleted.size());
    for (const Row& row : m_rows)
        count += row.status != RowStatus::Unchanged ? 1 : 0;
    return count;
}

void Dataset::applyUpdates() {
    requireOpen("apply");
    if (m_kind != Kind::Editable)
        throw DbError(QStringLiteral("%1 has no changes to apply.").arg(name()));
    if (m_updateTable.isEmpty())
        throw DbError(QStringLiteral("%1 has no table to write to.").arg(name()));
    checkBrowseMode();

    // Rows are written in the order in which they were changed.
    struct Pending {
        quint64 sequence;
        int row;     // index in m_rows, or -1 for a delete
        int deleted; // index in m_deleted
    };
    std::vector<Pending> pending;
    for (int r = 0; r < recordCount(); ++r)
        if (m_rows[r].status != RowStatus::Unchanged)
            pending.push_back({m_rows[r].sequence, r, -1});
    for (int d = 0; d < static_cast<int>(m_deleted.size()); ++d)
        pending.push_back({m_deleted[d].sequence, -1, d});
    std::sort(pending.begin(), pending.end(),
              [](const Pending& a, const Pending& b) { return a.sequence < b.sequence; });

    std::vector<int> appliedDeletes;
    try {
        for (const Pending& p : pending) {
            if (p.row >= 0) {
                Row& row = m_rows[p.row];
                applyRow(row, false);
                row.status = RowStatus::Unchanged;
                row.original.clear();
                notifyRow(p.row);
            } else {
                applyRow(m_deleted[p.deleted], true);
                appliedDeletes.push_back(p.deleted);
            }
        }
    } catch (...) {
        std::sort(appliedDeletes.rbegin(), appliedDeletes.rend());
        for (int d : appliedDeletes)
            m_deleted.erase(m_deleted.begin() + d);
        throw;
    }
    m_deleted.clear();
}

void Dataset::applyRow(const Row& row, bool remove) {
    const int idColumn = fieldIndex(QStringLiteral("ID"));
    if (idColumn < 0)
        throw DbError(QStringLiteral("%1 has no ID column to find its rows by.").arg(name()));
    auto writable = [this](int i) {
        const Field& f = m_fields[i];
        return !f.computed && (f.table.isEmpty() || f.table == m_updateTable);
    };

    QString sql;
    QVariantList values;
    const QVariant key =
        row.status == RowStatus::Inserted ? row.values[idColumn] : row.original.value(idColumn);
    if (remove) {
        sql = QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(m_updateTable);
        values << key;
    } else if (row.status == RowStatus::Inserted) {
        QStringList columns, marks;
        for (int i = 0; i < m_fields.size(); ++i) {
            if (!writable(i) || row.values[i].isNull())
                continue;
            columns << m_fields[i].name;
            marks << QStringLiteral("?");
            values << row.values[i];
        }
        if (columns.isEmpty())
            return;
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_updateTable, columns.join(QStringLiteral(", ")),
                       marks.join(QStringLiteral(", ")));
    } else {
        QStringList assignments, conditions;
        QVariantList oldValues;
        for (int i = 0; i < m_fields.size(); ++i) {
            if (!writable(i) || sameValue(row.values[i], row.original.value(i)))
                continue;
            assignments << m_fields[i].name + QStringLiteral(" = ?");
            values << row.values[i];
            if (m_updateWhere == UpdateWhere::KeyAndChanged) {
                const QVariant& old = row.original.value(i);
                if (old.isNull()) {
                    conditions << m_fields[i].name + QStringLiteral(" IS NULL");
                } else {
                    conditions << m_fields[i].name + QStringLiteral(" = ?");
                    oldValues << old;
                }
            }
        }
        if (assignments.isEmpty())
            return;
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?")
                  .arg(m_updateTable, assignments.join(QStringLiteral(", ")));
        values << key;
        for (const QString& c : conditions)
            sql += QStringLiteral(" AND ") + c;
        values += oldValues;
    }

    QSqlQuery query(m_connection->db());
    if (!query.prepare(sql))
        throw DbError(Connection::errorText(query.lastError()));
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw DbError(Connection::errorText(query.lastError()));
    if (row.status != RowStatus::Inserted && query.numRowsAffected() != 1) {
        throw DbError(QStringLiteral("The row with ID %1 of %2 was not %3: another workstation "
                                     "has changed or deleted it. Close and open it again to see "
                                     "its current state.")
                          .arg(key.toString(), m_updateTable,
                               remove ? QStringLiteral("deleted") : QStringLiteral("saved")));
    }
}

void Dataset::emptyTable() {
    requireOpen("empty");
    if (m_kind != Kind::Memory)
        throw DbError(QStringLiteral("%1 is not an in-memory table.").arg(name()));
    m_rows.clear();
    m_current = -1;
    m_eof = true;
    m_state = State::Browse;
    notifyReset();
}

void Dataset::computeRow() {
    if (!m_rowHandler || m_computing || !currentRow())
        return;
    m_computing = true;
    try {
        m_rowHandler(*this);
    } catch (...) {
        m_computing = false;
        throw;
    }
    m_computing = false;
}

void Dataset::computeAll() {
    if (!m_rowHandler)
        return;
    const int keep = m_current;
    for (m_current = 0; m_current < recordCount(); ++m_current)
        computeRow();
    m_current = keep;
}

void Dataset::disableControls() {
    ++m_disabled;
}

void Dataset::enableControls() {
    if (m_disabled == 0)
        return;
    if (--m_disabled == 0) {
        emit reset();
        emit currentRowChanged(m_current);
    }
}

void Dataset::notifyReset() {
    if (m_disabled > 0)
        return;
    emit reset();
    emit currentRowChanged(m_current);
}

void Dataset::notifyRow(int row) {
    if (m_disabled == 0)
        emit rowChanged(row);
}

void Dataset::notifyCurrent() {
    if (m_disabled == 0)
        emit currentRowChanged(m_current);
}

} // namespace kelvor
