/*
 * Declares the login dialog bound to Tf_Login: eventFilter catches Enter and F3 in the two fields,
 * keyPressEvent takes Enter elsewhere, and showEvent recentres, refreshes and focuses the field
 * the logic names.
 */
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kelvor {

class Dialogs;
class Tf_Login;

// The login window: two fields and "&Login", bound to Tf_Login.
class LoginWindow : public QDialog {
    Q_OBJECT
public:
    LoginWindow(Tf_Login& logic, Dialogs& dialogs, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    Tf_Login& m_logic;
    Dialogs& m_dialogs;
    QLineEdit* m_username;
    QLineEdit* m_password;
    QPushButton* m_login;
};

} // namespace kelvor
