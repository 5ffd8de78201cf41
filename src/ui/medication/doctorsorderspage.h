#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace kelvor {

class DatasetModel;
class Dialogs;
class DoctorsOrders;

// The editor's "Doctors Order" page: "&Add Doctors Order", "&Edit Doctors
// Order" and the stay's orders in a grid that edits nothing; a double-click
// edits the order under it.
class DoctorsOrdersPage : public QWidget {
    Q_OBJECT
public:
    DoctorsOrdersPage(DoctorsOrders& logic, Dialogs& dialogs, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    // Reads the page's state from the logic again.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    DoctorsOrders& m_logic;
    Dialogs& m_dialogs;
    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_footer = nullptr;
};

} // namespace kelvor
