#pragma once

#include <QDialog>

class QLabel;
class QTableView;

namespace kelvor {

class DatasetModel;
class Tf_Charges;

// "Medicine Charges": the medicine's name over the sales and returns of
// the item on the stay, return rows with a red "REF NO.", and the sums of
// the quantity and the amount below.
class ChargesWindow : public QDialog {
    Q_OBJECT
public:
    explicit ChargesWindow(Tf_Charges& logic, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    QLabel* quantityTotal() const { return m_quantity; }
    QLabel* amountTotal() const { return m_amount; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Tf_Charges& m_logic;
    QLabel* m_heading = nullptr;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_quantity = nullptr;
    QLabel* m_amount = nullptr;
};

} // namespace kelvor
