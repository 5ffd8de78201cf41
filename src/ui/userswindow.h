#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace kelvor {

class Application;
class DatasetModel;

// "Users": the active users with their search; shown beside the main window.
class UsersWindow : public QDialog {
    Q_OBJECT
public:
    UsersWindow(Application& app, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }

private:
    void refreshFooter();

    Application& m_app;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_footer = nullptr;
};

// "Credentials": one user's login, password, physician and rights.
class CredentialsDialog : public QDialog {
    Q_OBJECT
public:
    CredentialsDialog(Application& app, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();

    Application& m_app;
    QLineEdit* m_username = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_physician = nullptr;
    QCheckBox* m_postRecord = nullptr;
    QCheckBox* m_pharmacy = nullptr;
    QToolButton* m_showPassword = nullptr;
};

} // namespace kelvor
