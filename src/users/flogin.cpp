#include "users/flogin.h"

#include "users/usercolumns.h"

#include "app/application.h"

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

Tf_Login::Tf_Login(Application& app)
    : m_app(app) {}

void Tf_Login::setCaption(const QString& caption) {
    m_caption = caption;
    emit changed();
}

void Tf_Login::setEdit_username(const QString& text) {
    m_username = text.left(UserColumns::loginName);
    emit changed();
}

void Tf_Login::setEdit_password(const QString& text) {
    m_password = text;
    emit changed();
}

void Tf_Login::setFocus(Field field) {
    m_focus = field;
    emit focusRequested(field);
}

bool Tf_Login::showModal() {
    FormShow();
    m_app.dialogs.execModal(QStringLiteral("f_Login"));
    return FormClose();
}

void Tf_Login::FormShow() {
    m_username.clear();
    m_password.clear();
    setFocus(Field::UserName);
}

bool Tf_Login::FormClose() {
    m_closing = true;
    const bool ok = login(m_username, m_password);
    m_closing = false;
    if (!ok)
        m_app.dialogs.terminate();
    return ok;
}

bool Tf_Login::login(const QString& userName, const QString& password) {
    Tdm_1& dm = m_app.dm_1;
    Dataset& user = dm.brw_User;
    user.close();
    if (fitsUserColumns(userName, password))
        user.setLine(3,
                     QStringLiteral("where USERADMIN.LOGINNAME = ? and USERADMIN.LOGINPASSWORD = ? "
                                    "and USERADMIN.Cancelled = 'N'"),
                     {userName, password});
    else
        user.setLine(3, QStringLiteral("where 1 = 0"));
    user.open();

    dm.pharmacyLoc = false;
    m_app.session.pharmacy = false;

    if (user.isEmpty()) {
        m_app.dialogs.information(
            QStringLiteral("Please try again. User Name and Password are case sensitive."));
        setFocus(Field::UserName);
        return false;
    }
    user.first();

    Dataset& marker = dm.tb_TempID;
    if (!marker.isOpen())
        marker.open();
    marker.emptyTable();
    marker.append();
    marker.setValue(QStringLiteral("ID"), user.asInteger(QStringLiteral("ID")));
    marker.setValue(QStringLiteral("TYPE"), QStringLiteral("D"));
    marker.post();

    Session& session = m_app.session;
    session.loggedIn = true;
    session.username = user.asString(QStringLiteral("NAME"));
    session.userid = user.asInteger(QStringLiteral("ID"));
    session.pfid = user.isNull(QStringLiteral("PFID")) ? 0 : user.asInteger(QStringLiteral("PFID"));
    session.pharmacy = granted(user, "PHARMACYACCESS");
    session.administrator = granted(user, "ADMINISTRATOR");
    session.unpost = granted(user, "UNPOSTKELVOR");
    dm.pharmacyLoc = session.pharmacy;
    m_app.f_Main.showUser(QStringLiteral("User : ") + session.username, session.administrator,
                          session.unpost);

    if (!m_closing)
        emit closeRequested();
    return true;
}

bool Tf_Login::cxButtonSaveClick() {
    return login(m_username, m_password);
}

void Tf_Login::edit_usernameKeyDown(int key) {
    if (isEnter(key))
        setFocus(Field::Password);
    else if (key == Qt::Key_F3)
        changePassword();
}

void Tf_Login::edit_passwordKeyDown(int key) {
    if (isEnter(key))
        cxButtonSaveClick();
    else if (key == Qt::Key_F3)
        changePassword();
}

void Tf_Login::FormKeyDown(int key) {
    if (isEnter(key))
        cxButtonSaveClick();
}

void Tf_Login::changePassword() {
    Dataset& user = m_app.dm_1.qry_User;
    user.close();
    if (fitsUserColumns(m_username, m_password))
        user.setLine(2, QStringLiteral("where LOGINNAME=? and LOGINPASSWORD=?"),
                     {m_username, m_password});
    else
        user.setLine(2, QStringLiteral("where 1 = 0"));
    user.open();
    if (user.isEmpty()) {
        m_app.dialogs.information(QStringLiteral("User and password not valid."));
        return;
    }
    user.first();

    Tf_ChangePassword& window = m_app.f_ChangePassword;
    window.clear();
    window.setCaption(QStringLiteral("Change your password"));
    if (!m_app.dialogs.execModal(QStringLiteral("f_ChangePassword")))
        return;
    // The window refuses such a password already; the logic does not rely on it.
    const QString newPassword = window.cxTextEdit1();
    if (newPassword.isEmpty() || newPassword != window.cxTextEdit2())
        return;
    if (newPassword.size() > UserColumns::loginPassword) {
        m_app.dialogs.information(passwordTooLongText());
        return;
    }
    user.edit();
    user.setValue(QStringLiteral("LOGINPASSWORD"), newPassword);
    user.post();
    user.applyUpdates();
    m_app.dialogs.information(QStringLiteral("You have successfully changed your password."));
}

} // namespace kelvor
