#pragma once

#include <QObject>
#include <QString>

namespace kelvor {

class Application;

// The login window: checks a user name and password against USERADMIN and
// leaves the session behind; F3 in either field changes the password.
class Tf_Login : public QObject {
    Q_OBJECT
public:
    enum class Field { UserName, Password };

    explicit Tf_Login(Application& app);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString edit_username() const { return m_username; }
    void setEdit_username(const QString& text);
    QString edit_password() const { return m_password; }
    void setEdit_password(const QString& text);
    Field focus() const { return m_focus; }

    // Shows the window modally. Whenever it closes, the fields are checked
    // once more; without a valid login the program ends. True when a user
    // is logged in.
    bool showModal();

    bool login(const QString& userName, const QString& password);

    void FormShow();
    bool FormClose();
    bool cxButtonSaveClick();
    void edit_usernameKeyDown(int key);
    void edit_passwordKeyDown(int key);
    void FormKeyDown(int key);
    // F3: changes the password of the user named in the fields.
    void changePassword();

signals:
    void changed();
    void focusRequested(Tf_Login::Field field);
    // A successful login closes the window.
    void closeRequested();

private:
    void setFocus(Field field);

    Application& m_app;
    QString m_caption;
    QString m_username;
    QString m_password;
    Field m_focus = Field::UserName;
    bool m_closing = false;
};

} // namespace kelvor
