/*
 * Adapts a Dataset to a Qt table model. reload() takes the row count and resolves each column's
 * field name to a dataset field index, and data() reads cells through those indexes. A dataset
 * reset triggers a full model reset, and a changed row is reported as one dataChanged span across
 * all columns. Display and edit values come from the dataset, display text can pass through the
 * formatter, and every other role goes to the role hook.
 */
#include "data/datasetmodel.h"

namespace kelvor {

DatasetModel::DatasetModel(Dataset& dataset, const QList<Column>& columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataset(dataset)
    , m_columns(columns) {
    connect(&m_dataset, &Dataset::reset, this, &DatasetModel::reload);
    connect(&m_dataset, &Dataset::rowChanged, this, [this](int row) {
        // Rows past the count taken at the last reload are ignored; the view learns of new rows
        // only at the next reset.
        if (row >= 0 && row < m_rows)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    reload();
}

void DatasetModel::reload() {
    beginResetModel();
    m_rows = m_dataset.isOpen() ? m_dataset.recordCount() : 0;
    m_fieldIndexes.clear();
    for (const Column& c : m_columns)
        m_fieldIndexes << m_dataset.fieldIndex(c.field);
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns.size())
        return QVariant();
    const QString& field = m_columns[index.column()].field;
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const QVariant value = m_dataset.valueAt(index.row(), m_fieldIndexes[index.column()]);
        if (role == Qt::DisplayRole && m_formatter)
            return m_formatter(field, value);
        return value;
    }
    if (m_roleHook)
        return m_roleHook(m_dataset, index.row(), field, role);
    return QVariant();
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace kelvor
