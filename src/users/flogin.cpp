#include "users/flogin.h"

#include "base/dialogs.h"
#include "data/dataset.h"
#include "users/fchangepassword.h"
#include "users/searchfilter.h"
#include "users/session.h"
#include "users/sessionview.h"
#include "users/usercolumns.h"
#include "users/userdata.h"

#include <exception>

namespace kelvor {

namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// LOGINNAME and LOGINPASSWORD hold 10 characters. A longer text matches no
// user, and binding it would make the database refuse the statement.
bool fitsUserColumns(const QString& userName, const QString& password) {
    return userName.size() <= UserColumns::loginName &&
           password.size() <= UserColumns::loginPassword;
}

bool granted(const Dataset& row, const char* column) {
    return row.asString(QLatin1String(column)) == QLatin1String("Y");
}

QString unexpectedFailureText() {
    return QStringLiteral("The login could not be checked because of an unexpected error.");
}

} // namespace

Tf_Login::Tf_Login(UserData& userData, Session& session, Dialogs& dialogs, SessionView& sessionView,
                   Tf_ChangePassword& changePassword)
    : m_userData(userData)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_sessionView(sessionView)
    , m_changePassword(changePassword) {}

void Tf_Login::setCaption(const QString& caption) {
    m_caption = caption;
    emit changed();
}

void Tf_Login::setUserName(const QString& text) {
    m_username = text.left(UserColumns::loginName);
    emit changed();
}

void Tf_Login::setPassword(const QString& text) {
    m_password = text;
    emit changed();
}

void Tf_Login::setFocus(Field field) {
    m_focus = field;
    emit focusRequested(field);
}

bool Tf_Login::showModal() {
    clearFields();
    // Whatever happens while the window is up, its closing decides: only a
    // valid login in the fields lets the program go on.
    try {
        m_dialogs.execModal(ModalWindow::Login);
    } catch (const std::exception& e) {
        m_dialogs.error(QString::fromUtf8(e.what()));
    } catch (...) {
        m_dialogs.error(unexpectedFailureText());
    }
    return loginOnClose();
}

void Tf_Login::clearFields() {
    m_username.clear();
    m_password.clear();
    setFocus(Field::UserName);
}

bool Tf_Login::loginOnClose() {
    m_closing = true;
    const bool ok = login(m_username, m_password);
    m_closing = false;
    if (!ok) {
        // Nobody's rights outlive a login window closed without a login,
        // not even for the moment the program takes to end.
        endSession();
        m_dialogs.terminate(0);
    }
    return ok;
}

void Tf_Login::endSession() {
    m_session = Session();
    Dataset& marker = m_userData.tb_TempID;
    if (marker.isOpen())
        marker.emptyTable();
    m_sessionView.showSession(m_session);
}

bool Tf_Login::login(const QString& userName, const QString& password) {
    m_session.pharmacy = false;
    // The login fails closed: an error on the way is a failed login, and the
    // session is replaced only once the new one is complete.
    try {
        Session next;
        if (!findUser(userName, password, next)) {
            m_dialogs.information(
                QStringLiteral("Please try again. User Name and Password are case sensitive."));
            setFocus(Field::UserName);
            return false;
        }
        replaceSession(next);
    } catch (const std::exception& e) {
        m_dialogs.error(QString::fromUtf8(e.what()));
        setFocus(Field::UserName);
        return false;
    } catch (...) {
        m_dialogs.error(unexpectedFailureText());
        setFocus(Field::UserName);
        return false;
    }
    if (!m_closing)
        emit closeRequested();
    return true;
}

bool Tf_Login::findUser(const QString& userName, const QString& password, Session& found) {
    // Credentials the database cannot hold (too long, or a character its
    // character set lacks) match no user: the login refuses them as any
    // other wrong password.
    Dataset& user = m_userData.brw_User;
    if (fitsUserColumns(userName, password))
        openSearch(user,
                   QStringLiteral("where USERADMIN.LOGINNAME = ? and USERADMIN.LOGINPASSWORD = ? "
                                  "and USERADMIN.Cancelled = 'N'"),
                   {userName, password});
    else
        openSearch(user, QStringLiteral("where 1 = 0"), {});
    if (user.isEmpty())
        return false;
    user.first();
    found.loggedIn = true;
    found.username = user.asString(QStringLiteral("NAME"));
    found.userid = user.asInteger(QStringLiteral("ID"));
    found.pfid = user.isNull(QStringLiteral("PFID")) ? 0 : user.asInteger(QStringLiteral("PFID"));
    found.pharmacy = granted(user, "PHARMACYACCESS");
    found.administrator = granted(user, "ADMINISTRATOR");
    found.unpost = granted(user, "UNPOSTKELVOR");
    return true;
}

void Tf_Login::replaceSession(const Session& next) {
    // The marker first: should it fail, the old session is not left with a
    // marker of the new user, and an empty marker stops the list.
    Dataset& marker = m_userData.tb_TempID;
    if (!marker.isOpen())
        marker.open();
    marker.emptyTable();
    marker.append();
    marker.setValue(QStringLiteral("ID"), next.userid);
    marker.setValue(QStringLiteral("TYPE"), QStringLiteral("D"));
    marker.post();

    m_session = next;
    m_sessionView.showSession(m_session);
}

bool Tf_Login::loginAsTyped() {
    return login(m_username, m_password);
}

void Tf_Login::userNameKeyPressed(int key) {
    if (isEnter(key))
        setFocus(Field::Password);
    else if (key == Qt::Key_F3)
        changePassword();
}

void Tf_Login::passwordKeyPressed(int key) {
    if (isEnter(key))
        loginAsTyped();
    else if (key == Qt::Key_F3)
        changePassword();
}

void Tf_Login::windowKeyPressed(int key) {
    if (isEnter(key))
        loginAsTyped();
}

void Tf_Login::changePassword() {
    Dataset& user = m_userData.qry_User;
    if (fitsUserColumns(m_username, m_password))
        openSearch(user, QStringLiteral("where LOGINNAME=? and LOGINPASSWORD=?"),
                   {m_username, m_password});
    else
        openSearch(user, QStringLiteral("where 1 = 0"), {});
    if (user.isEmpty()) {
        m_dialogs.information(QStringLiteral("User and password not valid."));
        return;
    }
    user.first();

    Tf_ChangePassword& window = m_changePassword;
    window.clear();
    window.setCaption(QStringLiteral("Change your password"));
    // A new password the database refuses (a character it cannot store, a
    // lost server) is reported, and the window opens again with what was
    // typed, until it is written or the user gives up.
    while (m_dialogs.execModal(ModalWindow::ChangePassword)) {
        // The window refuses such a password already; the logic does not rely on it.
        const QString newPassword = window.newPassword();
        if (newPassword.isEmpty() || newPassword != window.confirmation())
            return;
        if (isBlankPassword(newPassword)) {
            m_dialogs.information(passwordMissingText());
            return;
        }
        if (newPassword.size() > UserColumns::loginPassword) {
            m_dialogs.information(passwordTooLongText());
            return;
        }
        try {
            user.edit();
            user.setValue(QStringLiteral("LOGINPASSWORD"), newPassword);
            user.post();
            user.applyUpdates();
        } catch (const DbError& error) {
            user.revertRow();
            m_dialogs.error(error.message());
            continue;
        }
        m_dialogs.information(QStringLiteral("You have successfully changed your password."));
        return;
    }
}

} // namespace kelvor
