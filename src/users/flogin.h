#pragma once

#include <QObject>
#include <QString>

namespace kelvor {

class Dialogs;
class SessionView;
struct UserData;
class Tf_ChangePassword;
struct Session;

// The login window: checks a user name and password against USERADMIN and
// leaves the session behind; F3 in either field changes the password.
class Tf_Login : public QObject {
    Q_OBJECT
public:
    enum class Field { UserName, Password };

    // `sessionView` is told of every successful login; `changePassword` is
    // the window that F3 opens.
    Tf_Login(UserData& userData, Session& session, Dialogs& dialogs, SessionView& sessionView,
             Tf_ChangePassword& changePassword);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString userName() const { return m_username; } // "User name"
    void setUserName(const QString& text);
    QString password() const { return m_password; } // "Password"
    void setPassword(const QString& text);
    Field focus() const { return m_focus; }

    // Shows the window modally. Whenever it closes, the fields are checked
    // once more; without a valid login nobody stays logged in and the
    // program ends. True when a user is logged in. Never throws.
    bool showModal();

    // True when the user logged in. Any failure on the way (a database error
    // included) is reported and counts as a failed login; the session is
    // replaced only by a complete successful one. Never throws.
    bool login(const QString& userName, const QString& password);

    // The window is shown: empty fields, the cursor in the user name.
    void clearFields();
    // The window closes, accepted or not: logs in with the fields once more
    // and ends the program when that fails.
    bool loginOnClose();
    // "&Login" (and Enter in the password or anywhere in the window).
    bool loginAsTyped();
    // Enter in the user name goes on to the password; F3 changes the password.
    void userNameKeyPressed(int key);
    // Enter logs in; F3 changes the password.
    void passwordKeyPressed(int key);
    // Enter anywhere in the window logs in.
    void windowKeyPressed(int key);
    // F3: changes the password of the user named in the fields.
    void changePassword();

signals:
    void changed();
    void focusRequested(Tf_Login::Field field);
    // A successful login closes the window.
    void closeRequested();

private:
    void setFocus(Field field);
    // The active user with these credentials, into `found`; false when none.
    bool findUser(const QString& userName, const QString& password, Session& found);
    // A complete successful login becomes the session.
    void replaceSession(const Session& next);
    // Nobody is logged in any more.
    void endSession();

    UserData& m_userData; // brw_User (the login), tb_TempID (the session marker)
    Session& m_session;
    Dialogs& m_dialogs;
    SessionView& m_sessionView;
    Tf_ChangePassword& m_changePassword;
    QString m_caption;
    QString m_username;
    QString m_password;
    Field m_focus = Field::UserName;
    bool m_closing = false;
};

} // namespace kelvor
