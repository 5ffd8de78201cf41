#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableView;

namespace kelvor {

class Dataset;
class DatasetModel;
class Dialogs;
class Tf_Users;

// "Users": the active users (qry_User) with their search; a fixed-size
// window shown beside the main window, bound to Tf_Users.
class UsersWindow : public QDialog {
    Q_OBJECT
public:
    UsersWindow(Tf_Users& logic, Dataset& users, Dialogs& dialogs, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refreshFooter();

    Tf_Users& m_logic;
    Dataset& m_users;
    Dialogs& m_dialogs;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_footer = nullptr;
};

} // namespace kelvor
