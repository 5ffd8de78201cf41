/*
 * Holds the rows of a database query or an in-memory table, with a cursor, an edit buffer and a
 * list of pending changes. setSql, setLine and setWhere build the statement and its bound values.
 * open() fetches every row as packed bytes in a short read transaction, and readFields lays out
 * the stored columns followed by the declared ones. Values are unpacked only when read, in
 * rowValue, unless a write in Row::changes overrides them. edit, append, setValue, post and remove
 * record pending changes with a sequence number. applyUpdates hands those changes to the
 * connection, which uses prepareApply and markApplied. Every notification passes through
 * notifyReset, notifyRow or notifyCurrent, which stay silent while controls are disabled.
 */
#include "data/dataset.h"

#include "data/fbclient.h"
#include "data/writeplan.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kelvor {

namespace {

// A negative scale marks a scaled integer such as NUMERIC(9,2), which is read as Double. BLOB
// sub-type 1 (text) becomes Memo, and any type not listed reads as String.
FieldType fieldTypeOf(const fb::Column& c) {
    switch (c.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        return FieldType::String;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return c.scale < 0 ? FieldType::Double : FieldType::Integer;
    case SQL_FLOAT:
        return FieldType::Single;
    case SQL_DOUBLE:
        return FieldType::Double;
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
        return FieldType::DateTime;
    case SQL_BLOB:
        return c.subType == 1 ? FieldType::Memo : FieldType::Blob;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    default:
        return FieldType::String;
    }
}

// A null of the field's type, so that a written null is told apart from a
// column not written at all.
QVariant typedNull(FieldType type) {
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return QVariant(QMetaType::fromType<QString>());
    case FieldType::Integer:
        return QVariant(QMetaType::fromType<int>());
    case FieldType::Single:
    case FieldType::Double:
        return QVariant(QMetaType::fromType<double>());
    case FieldType::DateTime:
        return QVariant(QMetaType::fromType<QDateTime>());
    case FieldType::Boolean:
        return QVariant(QMetaType::fromType<bool>());
    case FieldType::Blob:
        return QVariant(QMetaType::fromType<QByteArray>());
    }
    // Reached only for a value outside the enum, which gives an invalid variant.
    return QVariant();
}

// The function-local static compiles the pattern once. "ORDERS" and "GEN_ORDER$ID" match, while
// "1X", "A B" and the empty string do not.
const QRegularExpression& identifierPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return pattern;
}

// These names go into SQL text unquoted, for example the generator inside GEN_ID, so anything that
// is not a plain identifier is refused.
void requireIdentifier(const QString& name) {
    if (!identifierPattern().match(name).hasMatch())
        throw DbError(
            QStringLiteral("\"%1\" is not a valid table, column or generator name.").arg(name));
}

} // namespace

// In-memory tables use the other constructor. setSql gives every line an empty value list.
Dataset::Dataset(Connection& connection, const QString& name, Kind kind, const QStringList& sql,
                 QObject* parent)
    : QObject(parent)
    , m_connection(&connection)
    , m_kind(kind) {
    Q_ASSERT(kind != Kind::Memory);
    setObjectName(name);
    setSql(sql);
}

// One empty function per declared column, so every column of an in-memory table holds its values.
Dataset::Dataset(const QString& name, const QList<Field>& fields, QObject* parent)
    : QObject(parent)
    , m_kind(Kind::Memory)
    , m_declared(fields)
    , m_functions(fields.size()) {
    setObjectName(name);
}

Dataset::~Dataset() = default;

void Dataset::setUpdateTable(const QString& table, const QString& generator) {
    requireIdentifier(table);
    if (!generator.isEmpty())
        requireIdentifier(generator);
    // The table name is upper-cased, while the generator is kept as given.
    m_updateTable = table.toUpper();
    m_generator = generator;
}

// The field joins m_fields only at the next open, when readFields or open() copy m_declared, so
// adding one to an open dataset shows after a reopen.
void Dataset::addComputedField(const QString& name, FieldType type, int size) {
    Field field;
    field.name = name.toUpper();
    field.type = type;
    field.size = size;
    field.computed = true;
    m_declared.append(field);
    m_functions.append(ColumnFunction());
}

void Dataset::setColumnFunction(const QString& column, ColumnFunction function) {
    for (qsizetype i = 0; i < m_declared.size(); ++i) {
        // Names from addComputedField are upper-case, so the given name is upper-cased to match. A
        // column not marked computed never matches.
        if (m_declared[i].computed && m_declared[i].name == column.toUpper()) {
            m_functions[i] = std::move(function);
            return;
        }
    }
    throw DbError(fieldNotFound(column));
}

void Dataset::setSql(const QStringList& lines) {
    m_sql = lines;
    // Dropping the old value lists keeps each line's values aligned with its text.
    m_lineValues = QList<QVariantList>(lines.size());
}

void Dataset::reopen(int line, const QString& where, const QVariantList& values) {
    // Closing first means that a setLine that throws leaves the dataset closed, not showing rows
    // of the old WHERE.
    close();
    setLine(line, where, values);
    open();
}

void Dataset::setWhere(const QString& where, const QVariantList& values) {
    if (m_whereLine < 0)
        throw DbError(QStringLiteral("%1 has no line for a WHERE text.").arg(name()));
    setLine(m_whereLine, where, values);
}

void Dataset::reopenWhere(const QString& where, const QVariantList& values) {
    close();
    setWhere(where, values);
    open();
}

void Dataset::setLine(int index, const QString& text, const QVariantList& values) {
    if (index < 0 || index >= m_sql.size()) {
        throw DbError(QStringLiteral("%1 has no SQL line %2.").arg(name()).arg(index));
    }
    // Each '?' takes one value: "ID = ? AND CODE = ?" needs two.
    if (text.count(QLatin1Char('?')) != values.size()) {
        throw DbError(QStringLiteral("%1: line %2 has %3 parameter marks for %4 values.")
                          .arg(name())
                          .arg(index)
                          .arg(text.count(QLatin1Char('?')))
                          .arg(values.size()));
    }
    // The text and values stay until the next setLine or setSql.
    m_sql[index] = text;
    m_lineValues[index] = values;
}

QString Dataset::statement() const {
    return statementOf(m_sql);
}

// For example, {"SELECT ...", "ORDER BY NAME;", ""} joins to "SELECT ...\nORDER BY NAME;\n", and
// the loop chops the newline and the ';'.
QString Dataset::statementOf(const QStringList& lines) {
    QString text = lines.join(QLatin1Char('\n'));
    // A statement may end with ";" (alone on the last line or after ORDER
    // BY); the database wants it without.
    while (!text.isEmpty() && (text.back().isSpace() || text.back() == QLatin1Char(';')))
        text.chop(1);
    return text;
}

// The WHERE-line check comes before the early return, so even an in-memory table without one
// throws. Only a copy of the lines changes.
void Dataset::prepareWhere(const QString& where) const {
    if (m_whereLine < 0)
        throw DbError(QStringLiteral("%1 has no line for a WHERE text.").arg(name()));
    if (!m_connection || m_kind == Kind::Memory)
        return;
    QStringList lines = m_sql;
    lines[m_whereLine] = where;
    m_connection->prepare(statementOf(lines));
}

void Dataset::prepare() const {
    if (!m_connection || m_kind == Kind::Memory)
        return;
    m_connection->prepare(statement());
}

QVariantList Dataset::boundValues() const {
    QVariantList values;
    for (const QVariantList& line : m_lineValues)
        values += line;
    return values;
}

// An open dataset is left as it is, so fresh data needs close() or reopen.
void Dataset::open() {
    if (isOpen())
        return;
    if (m_kind == Kind::Memory) {
        // An in-memory table has no stored columns (m_stored is 0), so every value lives in
        // Changes::extra.
        m_fields = m_declared;
        m_stored = 0;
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

// The check throws before any state changes. Since open() calls this only when closed, a failure
// leaves the dataset closed.
void Dataset::fetch() {
    if (!m_connection || !m_connection->isOpen())
        throw DbError(
            QStringLiteral("%1 cannot be opened: the database is not connected.").arg(name()));
    fb::Result result;
    {
        Transaction transaction(*m_connection, Transaction::Mode::Read);
        // The rows are unpacked later with this charset, the one they were read in.
        m_charset = transaction.charset();
        transaction.run(statement(), fb::Params(boundValues(), *m_charset), result);
        transaction.commit();
    }
    // Rows keep their packed bytes. Nothing is converted to Qt values here.
    m_columns = std::move(result.columns);
    readFields();
    std::vector<Row> rows(result.rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].packed = std::move(result.rows[i]);
    m_rows = std::move(rows);
    m_deleted.clear();
    m_state = State::Browse;
    m_current = m_rows.empty() ? -1 : 0;
    m_eof = m_rows.empty();
    // The row handler fills computed fields before the reset, so views never see them empty.
    computeAll();
    notifyReset();
}

// Stored columns come first and declared columns after. Index column - m_stored therefore
// addresses m_functions and Changes::extra. m_padTo gets one entry per stored column: a listed
// CHAR(10) gets 10, and any other column gets 0.
void Dataset::readFields() {
    QList<Field> fields;
    fields.reserve(static_cast<qsizetype>(m_columns.size()) + m_declared.size());
    m_padTo.clear();
    for (const fb::Column& c : m_columns) {
        Field field;
        field.name = c.name;
        field.type = fieldTypeOf(c);
        field.fixedLength = c.isFixedText();
        if (field.type == FieldType::String)
            field.size = c.characters();
        field.table = c.table;
        const bool padded =
            field.fixedLength && m_paddedColumns.contains(field.name, Qt::CaseInsensitive);
        m_padTo << (padded ? field.size : 0);
        fields.append(field);
    }
    m_stored = static_cast<int>(fields.size());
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
    // Fields, columns, SQL and bound values are kept, while unapplied changes are dropped with the
    // rows.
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

// Moving the cursor posts an open edit first. post may run the row handler, which may throw.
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

// At the last row, eof is set but the cursor stays and nothing is emitted. With 3 rows and current
// 2, current stays 2.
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

// On row 0 nothing changes, eof included.
void Dataset::prior() {
    requireOpen("move in");
    checkBrowseMode();
    if (m_current > 0) {
        --m_current;
        m_eof = false;
        notifyCurrent();
    }
}

// On an empty dataset the cursor becomes -1.
void Dataset::last() {
    requireOpen("move in");
    checkBrowseMode();
    m_current = recordCount() - 1;
    m_eof = m_rows.empty();
    notifyCurrent();
}

void Dataset::setRecNo(int row) {
    requireOpen("move in");
    // An out-of-range row or the current row is ignored quietly, and no edit is posted then.
    if (row < 0 || row >= recordCount() || row == m_current)
        return;
    checkBrowseMode();
    m_current = row;
    m_eof = false;
    notifyCurrent();
}

// Nulls match only nulls, and numeric fields compare as doubles. Integer 12 therefore matches "12"
// or 12.0, and a value that does not convert matches nothing. Other types compare as QDateTime or
// as exact strings. Rows are scanned from 0, and an open edit is posted even when nothing matches.
bool Dataset::locate(const QString& column, const QVariant& value) {
    requireOpen("search");
    const int col = fieldIndex(column);
    if (col < 0)
        throw DbError(fieldNotFound(column));
    checkBrowseMode();
    const Field& field = m_fields[col];
    for (int r = 0; r < recordCount(); ++r) {
        const QVariant v = valueAt(r, col);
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
    // The name is upper-cased, so "code" and "CODE" find the same field.
    return m_index.value(column.toUpper(), -1);
}

QString Dataset::fieldNotFound(const QString& column) const {
    return QStringLiteral("%1: Field '%2' not found").arg(name(), column);
}

// Null when the dataset is closed or empty, or when the cursor is -1.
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
    return valueAt(m_current, column);
}

// An out-of-range row or column gives an invalid variant. A declared column with a function is
// computed on every read. Any other column reads its held or fetched value.
QVariant Dataset::valueAt(int row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= m_fields.size())
        return QVariant();
    if (column >= m_stored) {
        if (const ColumnFunction& function = m_functions[column - m_stored])
            return function(*this, row);
    }
    return rowValue(m_rows[row], column);
}

QDate Dataset::dateAt(int row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= m_fields.size())
        return QDate();
    const Row& r = m_rows[row];
    // Fast path: for a fetched stored column with no write, the date is unpacked straight from the
    // bytes. New or edited rows go through the QVariant.
    if (column < m_stored && !r.packed.isEmpty() && !r.edit(column).isValid())
        return fb::unpackDate(r.packed, column, m_columns[column]);
    return valueAt(row, column).toDate();
}

// A written value always wins over the packed bytes. An unwritten stored column of a new row (no
// bytes) reads invalid.
QVariant Dataset::rowValue(const Row& row, int column) const {
    if (column >= m_stored)
        return row.changes ? row.changes->extra.value(column - m_stored) : QVariant();
    if (QVariant edited = row.edit(column); edited.isValid())
        return edited;
    if (row.packed.isEmpty())
        return QVariant();
    return fb::unpack(row.packed, column, m_columns[column], *m_charset, m_padTo[column]);
}

// The lists are sized on the first write: extra to the number of declared columns, edits to
// m_stored. setNull on an INTEGER stores a null int, which rowValue returns instead of unpacking
// the fetched value.
void Dataset::setRowValue(Row& row, int column, const QVariant& value) {
    Changes& changes = row.written();
    if (column >= m_stored) {
        if (changes.extra.isEmpty())
            changes.extra.resize(m_fields.size() - m_stored);
        changes.extra[column - m_stored] = value;
        return;
    }
    if (changes.edits.isEmpty())
        changes.edits.resize(m_stored);
    changes.edits[column] = value.isValid() ? value : typedNull(m_fields[column].type);
}

// A snapshot of every stored column, used as the original values of a pending row.
QList<QVariant> Dataset::storedValues(const Row& row) const {
    QList<QVariant> values;
    values.reserve(m_stored);
    for (int i = 0; i < m_stored; ++i)
        values << rowValue(row, i);
    return values;
}

QString Dataset::asString(const QString& column) const {
    const QVariant v = value(column);
    if (v.isNull())
        return QString();
    switch (m_fields[fieldIndex(column)].type) {
    case FieldType::Single:
        // 7 significant digits for a single, so 0.1f shows "0.1" rather than its double digits. A
        // double gets 15.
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

// A null becomes invalid, which setRowValue turns into a typed null. Strings are trimmed: " 42 "
// gives 42, while "4.2" or a number beyond int range fails and throws. Invalid date-times throw.
// Boolean, text and blob conversions never fail.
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
    // A computed field is written without Edit state, which lets the row handler fill it while
    // browsing. Fields with a column function refuse writes.
    if (!field.computed)
        requireEditing(field.name);
    else if (col >= m_stored && m_functions[col - m_stored])
        throw DbError(QStringLiteral("%1: field '%2' is computed when read and cannot be written.")
                          .arg(name(), field.name));
    Row* row = m_current >= 0 && m_current < recordCount() ? &m_rows[m_current] : nullptr;
    if (!row)
        throw DbError(QStringLiteral("%1: no current row to write.").arg(name()));
    setRowValue(*row, col, coerce(field, value));
    // A stored-column write reruns the handler. The m_computing flag stops the handler's own
    // writes from recursing or emitting.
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
    // This deep copy (Row's copy constructor) serves cancel and post's comparison. It is taken
    // only on entering Edit, since a second edit() returns above.
    m_editBuffer = m_rows[m_current];
    m_state = State::Edit;
}

qlonglong Dataset::nextGeneratorValue() {
    // Generators stand outside transactions, and a read-only transaction
    // ends without a forced write: a new row's key costs no commit to disk.
    Transaction transaction(*m_connection, Transaction::Mode::Read);
    const QVariantList row = transaction.executeRow(
        QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(m_generator));
    transaction.commit();
    return row.value(0).toLongLong();
}

// A pending edit is posted first. The new row has no packed bytes. ID is taken from the generator
// only for an editable query with a generator and an ID field.
void Dataset::append() {
    requireOpen("append to");
    if (m_kind == Kind::ReadOnly)
        throw DbError(QStringLiteral("%1 is read-only.").arg(name()));
    checkBrowseMode();
    Row row;
    row.written().status = RowStatus::Inserted;
    const int id = fieldIndex(QStringLiteral("ID"));
    if (m_kind == Kind::Editable && !m_generator.isEmpty() && id >= 0)
        setRowValue(row, id, coerce(m_fields[id], nextGeneratorValue()));
    m_rows.push_back(std::move(row));
    m_current = recordCount() - 1;
    m_eof = false;
    m_state = State::Insert;
    computeRow();
    // The row count changed, so views get a reset rather than a row change.
    notifyReset();
}

// Insert only assigns a sequence, since append already marked the row Inserted. An Unchanged row
// becomes Modified only if some stored column differs from the edit buffer, so editing without a
// real change leaves nothing pending. A row that is already Modified keeps its first original
// values and sequence.
void Dataset::post() {
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    Row& row = m_rows[m_current];
    if (m_kind == Kind::Editable) {
        if (m_state == State::Insert) {
            row.written().sequence = ++m_sequence;
        } else if (row.status() == RowStatus::Unchanged) {
            const QList<QVariant> before = storedValues(m_editBuffer);
            bool changed = false;
            for (int i = 0; i < m_stored && !changed; ++i)
                changed = !sameValue(rowValue(row, i), before[i]);
            if (changed) {
                Changes& changes = row.written();
                changes.status = RowStatus::Modified;
                changes.original = before;
                changes.sequence = ++m_sequence;
            }
        }
    } else if (row.changes) {
        // For in-memory tables, appended rows return to Unchanged, so they never count as pending.
        row.changes->status = RowStatus::Unchanged;
    }
    m_state = State::Browse;
    m_editBuffer = Row();
    computeRow();
    notifyRow(m_current);
}

// Cancelling an insert removes the appended row and clamps the cursor: with 5 rows and the new one
// at 4, current becomes 3. Cancelling an edit restores the snapshot. In Browse it does nothing.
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

// An open edit is cancelled first, so a delete drops the row as it was before edit().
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
    // Rows appended and never applied simply vanish. Other rows of an editable query keep their
    // original values (a Modified row's stay from before its first change) for the applied DELETE.
    if (m_kind == Kind::Editable && row.status() != RowStatus::Inserted) {
        if (row.status() == RowStatus::Unchanged)
            row.written().original = storedValues(row);
        row.written().sequence = ++m_sequence;
        m_deleted.push_back(std::move(row));
    }
    m_current = std::min(m_current, recordCount() - 1);
    m_eof = m_rows.empty();
    notifyReset();
}

// Cancels an open edit, then drops the pending change. An unapplied appended row goes. A modified
// row gets its original values back as explicit edits, and the handler reruns. Unchanged rows and
// other kinds are left as they are.
void Dataset::revertRow() {
    requireOpen("revert");
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    if (!currentRow() || m_kind != Kind::Editable)
        return;
    Row& row = m_rows[m_current];
    if (row.status() == RowStatus::Inserted) {
        m_rows.erase(m_rows.begin() + m_current);
        m_current = std::min(m_current, recordCount() - 1);
        m_eof = m_rows.empty();
        notifyReset();
    } else if (row.status() == RowStatus::Modified) {
        Changes& changes = row.written();
        changes.edits = changes.original;
        changes.original.clear();
        changes.status = RowStatus::Unchanged;
        computeRow();
        notifyRow(m_current);
    }
}

bool Dataset::hasPendingChanges() const {
    return pendingCount() > 0;
}

bool Dataset::currentRowIsNew() const {
    if (m_state == State::Insert)
        return true;
    const Row* row = currentRow();
    return row && row->status() == RowStatus::Inserted;
}

// Counts pending deletes plus every row whose status is not Unchanged. Only editable queries
// count.
int Dataset::pendingCount() const {
    if (m_kind != Kind::Editable)
        return 0;
    int count = static_cast<int>(m_deleted.size());
    for (const Row& row : m_rows)
        count += row.status() != RowStatus::Unchanged ? 1 : 0;
    return count;
}

void Dataset::applyUpdates() {
    // Without a connection (an in-memory table), prepareApply only throws, since the kind is not
    // Editable.
    m_connection ? m_connection->applyUpdates({this}) : prepareApply();
}

void Dataset::prepareApply() {
    requireOpen("apply");
    if (m_kind != Kind::Editable)
        throw DbError(QStringLiteral("%1 has no changes to apply.").arg(name()));
    if (m_updateTable.isEmpty())
        throw DbError(QStringLiteral("%1 has no table to write to.").arg(name()));
    // An open edit is posted before the pending rows are read out.
    checkBrowseMode();
}

// Statuses and originals are cleared, but the edits stay, so rows keep reading as written without
// a refetch.
void Dataset::markApplied() {
    for (int r = 0; r < recordCount(); ++r) {
        Row& row = m_rows[r];
        if (row.status() == RowStatus::Unchanged)
            continue;
        row.changes->status = RowStatus::Unchanged;
        row.changes->original.clear();
        notifyRow(r);
    }
    m_deleted.clear();
}

// Fields stay, and only the rows go.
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

// The guard stops re-entry when the handler's setValue calls back. The flag is reset on a throw so
// later edits still run the handler.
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

// The handler reads the current row, so the cursor is walked over every row without notifications
// and then restored.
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

// An unmatched extra enable is ignored. The last of nested disables emits one reset and the
// current row, whether or not anything changed.
void Dataset::enableControls() {
    if (m_disabled == 0)
        return;
    if (--m_disabled == 0) {
        emit reset();
        emit currentRowChanged(m_current);
    }
}

void Dataset::notifyReset() {
    // Every change of the rows' number or order comes through here.
    ++m_rowsVersion;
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
