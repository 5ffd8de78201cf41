/*
 * Turns an editable dataset's pending rows into parameterised INSERT, UPDATE and DELETE
 * statements. Dataset gathers its table, stored columns and changed or deleted rows; planWrites
 * sorts them and asks planInsert or planUpdate for each kept row. Every statement binds with ?
 * marks in the order values are appended to RowWrite::values, so the SQL text and the value list
 * must be built in step.
 */
#include "data/writeplan.h"

#include <algorithm>

namespace kelvor {

bool sameValue(const QVariant& a, const QVariant& b) {
    // Null against null is equal and null against a value is not, so clearing a column or filling
    // an empty one always counts as a change.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

QString RowWrite::keyText() const {
    return key.isNull() ? QStringLiteral("(new)") : key.toString();
}

namespace {

// A column of the query that belongs to the table written: an expression
// has no table, a joined column another one.
bool writable(const WriteTarget& target, int column) {
    const QString& table = target.columns[column].table;
    return table.isEmpty() || table == target.table;
}

QString joined(const QStringList& parts) {
    return parts.join(QStringLiteral(", "));
}

bool planInsert(const WriteTarget& target, const PendingRow& row, RowWrite& write) {
    QStringList columns, marks;
    for (int i = 0; i < target.columns.size(); ++i) {
        // A column never written is left out, so the table gives it its
        // default; one written null is written null.
        const QVariant& v = row.values.at(i);
        if (!writable(target, i) || !v.isValid())
            continue;
        columns << target.columns[i].name;
        marks << QStringLiteral("?");
        write.values << v;
    }
    // A new row with no written column gives no statement, and planWrites then drops it.
    if (columns.isEmpty())
        return false;
    write.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(target.table, joined(columns), joined(marks));
    return true;
}

bool planUpdate(const WriteTarget& target, const PendingRow& row, RowWrite& write) {
    QStringList assignments, conditions;
    QVariantList oldValues;
    for (int i = 0; i < target.columns.size(); ++i) {
        const QVariant& v = row.values.at(i);
        // value() gives an invalid QVariant past the end of original, and an invalid variant is
        // null, so a missing old value compares as null.
        const QVariant old = row.original.value(i);
        if (!writable(target, i) || sameValue(v, old))
            continue;
        const QString& name = target.columns[i].name;
        assignments << name + QStringLiteral(" = ?");
        write.values << v;
        if (target.updateWhere == Dataset::UpdateWhere::KeyAndChanged) {
            // "= NULL" matches no row: a column that was null must still be.
            if (old.isNull()) {
                conditions << name + QStringLiteral(" IS NULL");
            } else {
                conditions << name + QStringLiteral(" = ?");
                oldValues << old;
            }
        }
    }
    if (assignments.isEmpty())
        return false;
    // Binding order: the new values of the assignments, then the key for ID, then the old values
    // of the extra conditions. E.g. NAME changed from 'A' to 'B' under KeyAndChanged gives "UPDATE
    // T SET NAME = ? WHERE ID = ? AND NAME = ?" with values B, key, A.
    write.sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(target.table, joined(assignments));
    write.values << write.key;
    for (const QString& c : conditions)
        write.sql += QStringLiteral(" AND ") + c;
    write.values += oldValues;
    // Must change exactly one row; under KeyAndChanged, a row whose old values no longer hold
    // matches none.
    write.counted = true;
    return true;
}

} // namespace

// The dataset's side: its pending rows as they stand.
WriteTarget Dataset::writeTarget() const {
    return {name(), m_updateTable, m_fields.mid(0, m_stored), m_updateWhere};
}

std::vector<PendingRow> Dataset::pendingRows() const {
    // Every row here is pending, so it holds its changes.
    std::vector<PendingRow> rows;
    for (const Row& row : m_rows) {
        if (row.status() == RowStatus::Unchanged)
            continue;
        const bool inserted = row.status() == RowStatus::Inserted;
        rows.push_back({inserted ? PendingRow::Change::Insert : PendingRow::Change::Update,
                        row.changes->sequence, storedValues(row), row.changes->original});
    }
    for (const Row& row : m_deleted)
        rows.push_back(
            {PendingRow::Change::Delete, row.changes->sequence, {}, row.changes->original});
    return rows;
}

std::vector<RowWrite> planWrites(const WriteTarget& target, std::vector<PendingRow> rows) {
    // Rows are written in the order they became pending, whatever their kind, even though
    // pendingRows lists the deleted rows last.
    std::sort(rows.begin(), rows.end(),
              [](const PendingRow& a, const PendingRow& b) { return a.sequence < b.sequence; });
    int idColumn = -1;
    for (int i = 0; i < target.columns.size() && idColumn < 0; ++i) {
        if (target.columns[i].name == QLatin1String("ID"))
            idColumn = i;
    }
    std::vector<RowWrite> writes;
    for (const PendingRow& row : rows) {
        // Checked inside the loop, so an empty row list gives no writes even when the columns have
        // no ID.
        if (idColumn < 0)
            throw DbError(
                QStringLiteral("%1 has no ID column to find its rows by.").arg(target.dataset));
        RowWrite write;
        const bool inserted = row.change == PendingRow::Change::Insert;
        // A new row is keyed by what its ID holds now, which is invalid if it was never written.
        // An existing row is found by the ID it had when read, so an edited ID still reaches the
        // stored row.
        write.key = inserted ? row.values.value(idColumn) : row.original.value(idColumn);
        write.remove = row.change == PendingRow::Change::Delete;
        if (write.remove) {
            write.sql = QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(target.table);
            write.values << write.key;
            write.counted = true;
            writes.push_back(std::move(write));
        } else if (inserted ? planInsert(target, row, write) : planUpdate(target, row, write)) {
            writes.push_back(std::move(write));
        }
    }
    return writes;
}

} // namespace kelvor
