#include "users/flogin.h"

#include "base/dialogs.h"
#include "data/dm1.h"
#include "users/fchangepassword.h"
#include "users/session.h"
#include "users/sessionview.h"
#include "users/usercolumns.h"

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

} // namespace

Tf_Login::Tf_Login(Tdm_1& dm, Session& session, Dialogs& dialogs, SessionView& sessionView,
                   Tf_ChangePassword& changePassword)
    : m_dm(dm)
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
    m_dialogs.execModal(ModalWindow::Login);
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
    if (!ok)
        m_dialogs.terminate();
    return ok;
}

bool Tf_Login::login(const QString& userName, const QString& password) {
    Dataset& user = m_dm.brw_User;
    user.close();
    if (fitsUserColumns(userName, password))
        user.setLine(3,
                     QStringLiteral("where USERADMIN.LOGINNAME = ? and USERADMIN.LOGINPASSWORD = ? "
                                    "and USERADMIN.Cancelled = 'N'"),
                     {userName, password});
    else
        user.setLine(3, QStringLiteral("where 1 = 0"));
    user.open();

    m_dm.pharmacyLoc = false;
    m_session.pharmacy = false;

    if (user.isEmpty()) {
        m_dialogs.information(
            QStringLiteral("Please try again. User Name and Password are case sensitive."));
        setFocus(Field::UserName);
        return false;
    }
    user.first();

    Dataset& marker = m_dm.tb_TempID;
    if (!marker.isOpen())
        marker.open();
    marker.emptyTable();
    marker.append();
    marker.setValue(QStringLiteral("ID"), user.asInteger(QStringLiteral("ID")));
    marker.setValue(QStringLiteral("TYPE"), QStringLiteral("D"));
    marker.post();

    m_session.loggedIn = true;
    m_session.username = user.asString(QStringLiteral("NAME"));
    m_session.userid = user.asInteger(QStringLiteral("ID"));
    m_session.pfid =
        user.isNull(QStringLiteral("PFID")) ? 0 : user.asInteger(QStringLiteral("PFID"));
    m_session.pharmacy = granted(user, "PHARMACYACCESS");
    m_session.administrator = granted(user, "ADMINISTRATOR");
    m_session.unpost = granted(user, "UNPOSTKELVOR");
    m_dm.pharmacyLoc = m_session.pharmacy;
    m_sessionView.showSession(m_session);

    if (!m_closing)
        emit closeRequested();
    return true;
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
    Dataset& user = m_dm.qry_User;
    user.close();
    if (fitsUserColumns(m_username, m_password))
        user.setLine(2, QStringLiteral("where LOGINNAME=? and LOGINPASSWORD=?"),
                     {m_username, m_password});
    else
        user.setLine(2, QStringLiteral("where 1 = 0"));
    user.open();
    if (user.isEmpty()) {
        m_dialogs.information(QStringLiteral("User and password not valid."));
        return;
    }
    user.first();

    Tf_ChangePassword& window = m_changePassword;
    window.clear();
    window.setCaption(QStringLiteral("Change your password"));
    if (!m_dialogs.execModal(ModalWindow::ChangePassword))
        return;
    // The window refuses such a password already; the logic does not rely on it.
    const QString newPassword = window.newPassword();
    if (newPassword.isEmpty() || newPassword != window.confirmation())
        return;
    if (newPassword.size() > UserColumns::loginPassword) {
        m_dialogs.information(passwordTooLongText());
        return;
    }
    user.edit();
    user.setValue(QStringLiteral("LOGINPASSWORD"), newPassword);
    user.post();
    user.applyUpdates();
    m_dialogs.information(QStringLiteral("You have successfully changed your password."));
}

} // namespace kelvor
