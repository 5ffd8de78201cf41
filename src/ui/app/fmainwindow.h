#pragma once

#include <QMainWindow>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSystemTrayIcon;
class QTableView;

namespace kelvor {

class Application;
class BrwIcdWindow;
class ChangeLogsWindow;
class ChangePasswordWindow;
class ChargesWindow;
class ReportWindow;
class DatasetModel;
class DateField;
class DoctorOrderWindow;
class LoginWindow;
class RfaWindow;
class UiDialogs;
class UnpostRemarksWindow;
class UsersWindow;
class UserTempWindow;

// The main window: filter panel, inpatient list, legend and status bar,
// bound to Tf_Main. The composition root of the windows: creates the windows
// that follow it, each bound to its own logic, and registers the modal ones.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Application& app, UiDialogs& dialogs);
    ~MainWindow() override;

    QTableView* grid() const { return m_grid; }
    DatasetModel* model() const { return m_model; }
    LoginWindow* loginWindow() const { return m_login; }
    RfaWindow* editorWindow() const { return m_editor; }
    ChangeLogsWindow* changeLogsWindow() const { return m_changeLogs; }
    // The notification area's icon; none where the desktop has no
    // notification area.
    QSystemTrayIcon* trayIcon() const { return m_tray; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createFilterPanel();
    QWidget* createGrid();
    QWidget* createLegend();
    void sizeColumns();
    void createMenus();
    void refresh();
    void showCurrentRow(int row);
    void showListedRows();
    void showBusy(bool busy);
    // A newer build: the tray icon's balloon, or where the desktop has no
    // notification area, the same text in the status bar.
    void showUpdateNotice(const QString& title, const QString& text);

    Application& m_app;
    UiDialogs& m_dialogs;
    ChangePasswordWindow* m_changePassword = nullptr;
    LoginWindow* m_login = nullptr;

    QButtonGroup* m_radio = nullptr;
    DateField* m_from = nullptr;
    DateField* m_to = nullptr;
    QComboBox* m_filter = nullptr;
    QLineEdit* m_search = nullptr;
    QTableView* m_grid = nullptr;
    DatasetModel* m_model = nullptr;
    QLabel* m_footer = nullptr;
    QLabel* m_legendEmpty = nullptr;
    QLabel* m_legendDraft = nullptr;
    QLabel* m_legendPosted = nullptr;
    QCheckBox* m_autoRefresh = nullptr;
    QCheckBox* m_atRiskOnly = nullptr;
    bool m_rowsHidden = false;
    QLabel* m_status0 = nullptr;
    QLabel* m_status1 = nullptr;
    QAction* m_users = nullptr;
    UsersWindow* m_usersWindow = nullptr;
    UserTempWindow* m_credentials = nullptr;
    QAction* m_unpost = nullptr;
    QAction* m_releaseHolder = nullptr;
    UnpostRemarksWindow* m_unpostRemarks = nullptr;
    DoctorOrderWindow* m_doctorOrder = nullptr;
    BrwIcdWindow* m_icdBrowser = nullptr;
    ChargesWindow* m_charges = nullptr;
    ReportWindow* m_report = nullptr;
    RfaWindow* m_editor = nullptr;
    ChangeLogsWindow* m_changeLogs = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    QLabel* m_updateNotice = nullptr;
    bool m_shown = false;
    bool m_syncing = false;
};

} // namespace kelvor
