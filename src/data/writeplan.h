#pragma once

#include "data/dataset.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

namespace kelvor {

// Whether two stored values are the same: a null is the same as a null only.
bool sameValue(const QVariant& a, const QVariant& b);

// A pending row of an editable dataset: what it holds now and what it held
// when last read or applied.
struct PendingRow {
    enum class Change { Insert, Update, Delete };
    Change change = Change::Update;
    quint64 sequence = 0; // the order in which rows became pending
    // The stored columns now. A column of a new row that was never written
    // is invalid; one written null holds a null of its type.
    QList<QVariant> values;
    QList<QVariant> original; // the stored columns as last read or applied
};

// Where the pending rows of one dataset are written.
struct WriteTarget {
    QString dataset;      // for the message when it cannot be written
    QString table;        // the table written
    QList<Field> columns; // the stored columns, in the order the rows hold them
    Dataset::UpdateWhere updateWhere = Dataset::UpdateWhere::Key;
};

// One pending row as the statement that writes it.
struct RowWrite {
    QString sql;
    QVariantList values;
    bool counted = false; // must change exactly one row
    bool remove = false;
    QVariant key; // the row's ID; null for a new row that has none
    // The key as the messages name it.
    QString keyText() const;
};

// The statements that write `rows` to `target`, in the order the rows became
// pending: an INSERT of the columns a new row had written (a column written
// null is written null, one never written is left to the table), an UPDATE
// of the changed columns by ID (and by their old values where the target
// asks for it), a DELETE by ID. A row with nothing to write gives none.
// Throws DbError when a row must be written and the columns have no ID.
std::vector<RowWrite> planWrites(const WriteTarget& target, std::vector<PendingRow> rows);

} // namespace kelvor
