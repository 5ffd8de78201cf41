#pragma once

#include "data/dataset.h"

#include <QAbstractTableModel>

#include <functional>

namespace kelvor {

// Shows a dataset in a Qt view: one row per dataset row, the chosen columns
// in order. Cell colours and other roles come from an optional callback.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
    };
    // Returns the value for a role other than DisplayRole/EditRole, or an
    // invalid QVariant for the default.
    using RoleHook =
        std::function<QVariant(const Dataset&, int row, const QString& field, int role)>;
    // Formats a value for display; the default shows text as it is.
    using Formatter = std::function<QString(const QString& field, const QVariant& value)>;

    DatasetModel(Dataset& dataset, const QList<Column>& columns, QObject* parent = nullptr);

    void setRoleHook(RoleHook hook) { m_roleHook = std::move(hook); }
    void setFormatter(Formatter formatter) { m_formatter = std::move(formatter); }
    Dataset& dataset() const { return m_dataset; }
    QString fieldAt(int column) const { return m_columns.value(column).field; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void reload();

    Dataset& m_dataset;
    QList<Column> m_columns;
    QList<int> m_fieldIndexes; // resolved at each reload, -1 when absent
    int m_rows = 0;
    RoleHook m_roleHook;
    Formatter m_formatter;
};

} // namespace kelvor
