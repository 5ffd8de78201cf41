#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableView;
class QTimer;

namespace kelvor {

class DatasetModel;
class Dialogs;
class Tf_brwICD;

// The ICD-10 browser: "Filter" with its search button, the modes "Code" and
// "Description", the codes found, "OK" and "Cancel". The search runs on the
// button, on F3 and Enter, and a moment after the user stops typing, so
// that the list follows the typing without searching at every key.
class BrwIcdWindow : public QDialog {
    Q_OBJECT
public:
    // How long typing must pause before the list follows it.
    static constexpr int typingPauseMs = 300;

    BrwIcdWindow(Tf_brwICD& logic, Dialogs& dialogs, QWidget* parent = nullptr);

    QLineEdit* filterField() const { return m_filter; }
    QTableView* grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search();
    void refresh();

    Tf_brwICD& m_logic;
    Dialogs& m_dialogs;
    QLineEdit* m_filter = nullptr;
    QComboBox* m_mode = nullptr;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QTimer* m_typing = nullptr;
};

} // namespace kelvor
