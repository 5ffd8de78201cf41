#pragma once

#include <QAbstractTableModel>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace kelvor {

class ColumnBinder;
class Dataset;
class Dialogs;
class MedicineRecord;
class ProgressWindow;

// The medicine record in the grid of the drugs page: GENERIC, QTY, DOSAGE,
// the frequency's DESCRIPTION and its "+" column, the route's DESCRIPTION
// and its "+" column, TOTAL COST. QTY, DOSAGE and both descriptions are
// edited in place while the record is editable.
class DrugsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Generic, Quantity, Dosage, Frequency, AddFrequency, Route, AddRoute, TotalCost };
    static constexpr int columns = TotalCost + 1;

    explicit DrugsModel(Dataset& drugs, QObject* parent = nullptr);

    void setEditable(bool editable);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    Dataset& m_drugs;
    bool m_editable = true;
};

// The "Drugs and Medicine" page of the editor: the pharmacy charges'
// "&Generate Medicine Record", the manual "Add Medicine", "&Save Medicine
// Record", the "NO MEDICINE CATEGORY" boxes (bound through the summary's
// binder), the banded grid with its footer sum and context menu. Every
// control but GENERIC and TOTAL COST is disabled while the summary is
// posted (refresh()).
class MedicineRecordPage : public QWidget {
    Q_OBJECT
public:
    MedicineRecordPage(MedicineRecord& record, ColumnBinder& summary, Dialogs& dialogs,
                       QWidget* parent = nullptr);
    ~MedicineRecordPage() override;

    QTableView* grid() const { return m_grid; }
    QLabel* footer() const { return m_footer; }
    ProgressWindow* progress() const { return m_progress; }

    // Reads the enabled state and the footer again.
    void refresh();

signals:
    // A double-click (or the context menu) on a line: its charges.
    void chargesRequested(int row);

private:
    QWidget* createBandedGrid();
    void showContextMenu(const QPoint& at);
    void selectLine(int row);

    MedicineRecord& m_record;
    Dialogs& m_dialogs;
    DrugsModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_footer = nullptr;
    QList<QWidget*> m_editingControls;
    ProgressWindow* m_progress = nullptr;
};

} // namespace kelvor
