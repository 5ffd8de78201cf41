/*
 * Declares the credentials dialog over Tf_UserTemp. It holds references to the logic, a read-only
 * physicians dataset and the Dialogs object, all of which must outlive the window; load refills
 * the controls on each program-requested show.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace kelvor {

class Dataset;
class Dialogs;
class Tf_UserTemp;

// "Credentials": one user's login, password, physician (from brw_Physicians)
// and rights, bound to Tf_UserTemp.
class UserTempWindow : public QDialog {
    Q_OBJECT
public:
    UserTempWindow(Tf_UserTemp& logic, const Dataset& physicians, Dialogs& dialogs,
                   QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();

    Tf_UserTemp& m_logic;
    const Dataset& m_physicians;
    Dialogs& m_dialogs;
    QLineEdit* m_username = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_physician = nullptr;
    QCheckBox* m_postRecord = nullptr;
    QCheckBox* m_pharmacy = nullptr;
    QToolButton* m_showPassword = nullptr;
};

} // namespace kelvor
