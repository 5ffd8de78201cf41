/*
 * Declares the password change dialog: construction wires both fields to Tf_ChangePassword,
 * eventFilter reports focus leaving either field, and refresh mirrors the logic's state into the
 * window.
 */
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kelvor {

class Dialogs;
class Tf_ChangePassword;

// The password change window, bound to Tf_ChangePassword.
class ChangePasswordWindow : public QDialog {
    Q_OBJECT
public:
    ChangePasswordWindow(Tf_ChangePassword& logic, Dialogs& dialogs, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    Tf_ChangePassword& m_logic;
    Dialogs& m_dialogs;
    QLineEdit* m_new;
    QLineEdit* m_confirm;
    QPushButton* m_change;
};

} // namespace kelvor
