#pragma once

#include "data/connection.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace kelvor {

namespace fb {
struct Column;
class Charset;
} // namespace fb

struct PendingRow;
struct WriteTarget;

enum class FieldType { String, Integer, Single, Double, DateTime, Memo, Boolean, Blob };

// A number of any width: what a field shows as digits and reads back as a
// number.
inline bool isNumeric(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Single || type == FieldType::Double;
}

struct Field {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;             // characters, for text fields; 0 = unbounded
    bool computed = false;    // computed when read, or filled by the row handler
    bool fixedLength = false; // CHAR column: read without its trailing blanks
    QString table;            // base table of a query column (empty for expressions)
};

// A named set of rows: a read-only query, an editable query whose changes stay
// pending until applied, or an in-memory table. Every dataset of the data
// module is one of these.
//
// A query's SQL is a list of lines. One line (usually a blank line before the
// ORDER BY) is replaced by a WHERE text whose values are bound parameters; the
// replacement stays until the next one. The catalogue names that line of each
// query (setWhereLine), so callers give the WHERE text alone. Opening reads
// every row in a short read-only transaction that ends before open() returns,
// so the next open always sees fresh data from other workstations. Rows are
// kept as fetched (packed bytes) and become Qt values only when a value is
// read.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class Kind { ReadOnly, Editable, Memory };
    enum class State { Inactive, Browse, Edit, Insert };
    // How an applied update finds its row: by the key alone, or by the key
    // and the old values of the changed columns (so a row another workstation
    // changed meanwhile is not overwritten).
    enum class UpdateWhere { Key, KeyAndChanged };

    using RowHandler = std::function<void(Dataset&)>;
    // Computes a computed column's value of one row from that row's other
    // values.
    using ColumnFunction = std::function<QVariant(const Dataset&, int row)>;

    // A query over `connection`.
    Dataset(Connection& connection, const QString& name, Kind kind, const QStringList& sql,
            QObject* parent = nullptr);
    // An in-memory table with declared columns.
    Dataset(const QString& name, const QList<Field>& fields, QObject* parent = nullptr);
    ~Dataset() override;

    QString name() const { return objectName(); }
    Kind kind() const { return m_kind; }

    // Editable queries: the table written on apply, and the generator whose
    // next value becomes `ID` when a row is appended.
    void setUpdateTable(const QString& table, const QString& generator = QString());
    QString updateTable() const { return m_updateTable; }
    QString generator() const { return m_generator; }
    void setUpdateWhere(UpdateWhere where) { m_updateWhere = where; }

    // A computed column, not stored; the row handler fills it for each row,
    // or its column function computes it whenever it is read.
    void addComputedField(const QString& name, FieldType type, int size = 0);
    // The handler runs on each row at open and after each edit, and writes
    // the computed columns' values (setValue), which the rows then hold.
    void setRowHandler(RowHandler handler) { m_rowHandler = std::move(handler); }
    // A computed column whose value is computed from its row each time it is
    // read and never held: a long list keeps only its fetched rows. The
    // column cannot be written. Throws DbError when no computed column has
    // that name.
    void setColumnFunction(const QString& column, ColumnFunction function);
    // Fixed-length columns that keep their blanks, padded to the column width.
    void setPaddedColumns(const QStringList& columns) { m_paddedColumns = columns; }
    // The width a column reads padded to; 0 for a column read without its
    // blanks (and for any that is not a padded CHAR column of the open query).
    int paddedWidth(int column) const {
        return column >= 0 && column < m_padTo.size() ? m_padTo[column] : 0;
    }

    // SQL lines.
    const QStringList& sql() const { return m_sql; }
    void setSql(const QStringList& lines);
    void setLine(int index, const QString& text, const QVariantList& values = {});
    QString line(int index) const { return m_sql.value(index); }
    QString statement() const;
    QVariantList boundValues() const;

    // Opening and closing. open() throws DbError when the database refuses
    // the statement; the dataset then stays closed.
    void open();
    void close();
    // Closes, gives line `line` the WHERE text `where` with its values and
    // opens again: how every operation points a dataset at its rows.
    void reopen(int line, const QString& where, const QVariantList& values = {});
    // The line that takes the query's WHERE text; -1 when it has none.
    void setWhereLine(int line) { m_whereLine = line; }
    int whereLine() const { return m_whereLine; }
    // setLine and reopen on the WHERE line. Throw DbError when the query has
    // none.
    void setWhere(const QString& where, const QVariantList& values = {});
    void reopenWhere(const QString& where, const QVariantList& values = {});
    // Prepares on the connection the statement that open() would run with
    // `where` on the WHERE line (prepare(): as the lines stand), to be run
    // later without preparing; this dataset is not changed and nothing is
    // run.
    void prepareWhere(const QString& where) const;
    void prepare() const;
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // Navigation.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool isEmpty() const { return m_rows.empty(); }
    int recordCount() const { return static_cast<int>(m_rows.size()); }
    int recNo() const { return m_current; }
    void setRecNo(int row);
    // Makes the first row whose column equals `value` (exact, case-sensitive)
    // current; false, and the cursor unchanged, when none does.
    bool locate(const QString& column, const QVariant& value);

    // Columns.
    const QList<Field>& fields() const { return m_fields; }
    int fieldIndex(const QString& column) const;
    bool hasField(const QString& column) const { return fieldIndex(column) >= 0; }
    QVariant value(const QString& column) const;
    QVariant valueAt(int row, int column) const;
    // By position (fieldIndex), for row handlers that run on every row of a
    // long list; the positions hold until layoutVersion() changes.
    QVariant value(int column) const;
    // The date of a date-time column (null when the value is null), without
    // making a QDateTime: a local date-time costs a time-zone look-up, which
    // shows on a list of a hundred thousand rows.
    QDate dateAt(int row, int column) const;
    void setValue(int column, const QVariant& value);
    int layoutVersion() const { return m_layoutVersion; }
    // Changes whenever rows are read again, added or removed: what is kept
    // beside the dataset by row number holds until it changes.
    int rowsVersion() const { return m_rowsVersion; }
    QString asString(const QString& column) const;
    int asInteger(const QString& column) const;
    double asFloat(const QString& column) const;
    QDateTime asDateTime(const QString& column) const;
    bool asBoolean(const QString& column) const;
    bool isNull(const QString& column) const;
    void setValue(const QString& column, const QVariant& value);
    void setNull(const QString& column) { setValue(column, QVariant()); }

    // Editing.
    void edit();
    void append();
    void post();
    void cancel();
    void remove();
    // Writes pending inserts, updates and deletes in the order they were
    // made, all in one transaction (Connection::applyUpdates with this
    // dataset alone): on a refusal nothing is written and every change stays
    // pending as it was. Throws DbError naming the table and the row's key.
    void applyUpdates();
    // Drops the pending change of the current row: an appended row goes,
    // an edited one gets back the values it had when last read or applied.
    void revertRow();
    bool hasPendingChanges() const;
    int pendingCount() const;
    // The current row was appended and is not yet written to the database
    // (also after a refused apply left it pending).
    bool currentRowIsNew() const;
    // In-memory tables: drop every row, stay open.
    void emptyTable();

    // While disabled (nested), bound views are not told of changes; the last
    // enable tells them to reload.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

signals:
    void reset();
    void rowChanged(int row);
    void currentRowChanged(int row);

private:
    // The statement of SQL lines as the database takes it.
    static QString statementOf(const QStringList& lines);
    friend class Connection;
    enum class RowStatus { Unchanged, Inserted, Modified };
    // What a row holds besides its fetched bytes once something is written
    // to it. The rows of a long list are never written and hold none.
    struct Changes {
        QList<QVariant> edits;    // stored columns written since; invalid = as fetched
        QList<QVariant> extra;    // declared columns: in-memory columns, held computed fields
        QList<QVariant> original; // stored columns as last read or applied, while pending
        RowStatus status = RowStatus::Unchanged;
        quint64 sequence = 0; // order in which rows became pending
    };
    struct Row {
        QByteArray packed;                // the stored columns as fetched; empty for new rows
        std::unique_ptr<Changes> changes; // null until the row is written

        Row() = default;
        Row(const Row& other) { *this = other; }
        Row(Row&&) noexcept = default;
        Row& operator=(const Row& other) {
            packed = other.packed;
            changes = other.changes ? std::make_unique<Changes>(*other.changes) : nullptr;
            return *this;
        }
        Row& operator=(Row&&) noexcept = default;
        ~Row() = default;
        Changes& written() {
            if (!changes)
                changes = std::make_unique<Changes>();
            return *changes;
        }
        RowStatus status() const { return changes ? changes->status : RowStatus::Unchanged; }
        // The value written to a stored column; invalid when it reads as fetched.
        QVariant edit(int column) const {
            return changes ? changes->edits.value(column) : QVariant();
        }
    };
    void requireOpen(const char* operation) const;
    void requireEditing(const QString& column) const;
    void checkBrowseMode();
    const Row* currentRow() const;
    QVariant rowValue(const Row& row, int column) const;
    void setRowValue(Row& row, int column, const QVariant& value);
    QList<QVariant> storedValues(const Row& row) const;
    QVariant coerce(const Field& field, const QVariant& value) const;
    void computeRow();
    void computeAll();
    void fetch();
    void readFields();
    // Applying, through Connection::applyUpdates. writeTarget() and
    // pendingRows() give the rows to the write planner, and are defined
    // beside it (writeplan.cpp).
    void prepareApply();
    WriteTarget writeTarget() const;
    std::vector<PendingRow> pendingRows() const;
    void markApplied();
    qlonglong nextGeneratorValue();
    void notifyReset();
    void notifyRow(int row);
    void notifyCurrent();
    QString fieldNotFound(const QString& column) const;

    Connection* m_connection = nullptr;
    Kind m_kind;
    QStringList m_sql;
    QList<QVariantList> m_lineValues;
    int m_whereLine = -1;
    QString m_updateTable;
    QString m_generator;
    UpdateWhere m_updateWhere = UpdateWhere::Key;
    QList<Field> m_fields;
    QList<Field> m_declared;           // memory columns and computed fields
    QList<ColumnFunction> m_functions; // per declared column; empty = held
    QHash<QString, int> m_index;
    QStringList m_paddedColumns;
    RowHandler m_rowHandler;
    std::vector<fb::Column> m_columns;            // the statement's columns, as read
    std::shared_ptr<const fb::Charset> m_charset; // the set the rows were read in
    QList<int> m_padTo;                           // per stored column: width to pad to, or 0
    int m_stored = 0;                             // fields that come from the statement

    std::vector<Row> m_rows;
    std::vector<Row> m_deleted; // pending deletes
    Row m_editBuffer;           // the row as it was before edit()
    int m_current = -1;
    bool m_eof = true;
    State m_state = State::Inactive;
    quint64 m_sequence = 0;
    int m_disabled = 0;
    int m_layoutVersion = 0;
    int m_rowsVersion = 0;
    bool m_computing = false;
};

} // namespace kelvor
