#pragma once

#include <QWidget>

class QPushButton;
class QTableView;

namespace kelvor {

class DatasetModel;
class Diagnoses;
class Dialogs;

// "Diagnosis / ICD 10 Code": the stay's diagnoses with the buttons that add
// one from the ICD browser and delete the current one. A double-click on
// the list does nothing.
class DiagnosisList : public QWidget {
    Q_OBJECT
public:
    DiagnosisList(Diagnoses& logic, Dialogs& dialogs, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Diagnoses& m_logic;
    Dialogs& m_dialogs;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
};

} // namespace kelvor
