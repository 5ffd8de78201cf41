#include "users/fusers.h"

#include "users/usercolumns.h"

#include "app/application.h"

#include <QLocale>

namespace kelvor {

namespace {

QString text(const char* s) {
    return QString::fromUtf8(s);
}

const QString yes = QStringLiteral("Y");

} // namespace

QString notAdministratorText() {
    return text("Your account is not allowed to manage users.");
}

// ---------------------------------------------------------------- Tf_UserTemp

Tf_UserTemp::Tf_UserTemp(Application& app)
    : m_app(app) {}

void Tf_UserTemp::setUsername(const QString& value) {
    m_username = value.toUpper();
    emit changed();
}

void Tf_UserTemp::setPassword(const QString& value) {
    m_password = value;
    emit changed();
}

void Tf_UserTemp::setName(const QString& value) {
    m_name = value.toUpper();
    emit changed();
}

void Tf_UserTemp::setPhysician(int id) {
    m_physician = id;
    emit changed();
}

void Tf_UserTemp::setPostRecord(bool checked) {
    m_postRecord = checked;
    emit changed();
}

void Tf_UserTemp::setPharmacyAccess(bool checked) {
    m_pharmacy = checked;
    emit changed();
}

void Tf_UserTemp::FormShow() {
    const Dataset& users = m_app.dm_1.qry_User;
    m_username = users.asString(text("LOGINNAME"));
    m_password = users.asString(text("LOGINPASSWORD"));
    m_name = users.asString(text("NAME"));
    m_physician = users.asInteger(text("PFID"));
    m_postRecord = users.asString(text("UNPOSTKELVOR")) == yes;
    m_pharmacy = users.asString(text("PHARMACYACCESS")) == yes;
    m_passwordShown = false;
    emit changed();
}

void Tf_UserTemp::cxButton1Click() {
    m_passwordShown = !m_passwordShown;
    emit changed();
}

QString Tf_UserTemp::checkInput() {
    if (m_username.trimmed().isEmpty())
        return text("Please enter a user name.");
    if (m_password.trimmed().isEmpty())
        return text("Please enter a password.");
    if (m_username.size() > UserColumns::loginName)
        return text("The user name can have at most %1 characters.").arg(UserColumns::loginName);
    if (m_password.size() > UserColumns::loginPassword)
        return text("The password can have at most %1 characters.").arg(UserColumns::loginPassword);
    if (m_name.size() > UserColumns::name)
        return text("The name can have at most %1 characters.").arg(UserColumns::name);

    // Two active users with one user name would leave the login to pick one
    // of them.
    Dataset check(m_app.dm_1.db_1, text("brw_UserNameCheck"), Dataset::Kind::ReadOnly,
                  {text("SELECT COUNT(*) AS USERS"), text("FROM USERADMIN"),
                   text("WHERE LOGINNAME = ? AND CANCELLED = 'N' AND ID <> ?")});
    check.setLine(2, check.line(2), {m_username, m_app.dm_1.qry_User.asInteger(text("ID"))});
    check.open();
    if (check.asInteger(text("USERS")) > 0) {
        return text("The user name \"%1\" is already used by another active user. Please "
                    "choose another user name.")
            .arg(m_username);
    }
    return QString();
}

bool Tf_UserTemp::cxButton3Click() {
    const QString problem = checkInput();
    if (!problem.isEmpty()) {
        m_app.dialogs.warning(problem);
        return false;
    }
    Dataset& users = m_app.dm_1.qry_User;
    if (users.state() == Dataset::State::Browse)
        users.edit(); // a save the database refused before
    users.setValue(text("LOGINNAME"), m_username);
    users.setValue(text("LOGINPASSWORD"), m_password);
    users.setValue(text("NAME"), m_name);
    const int storedPhysician = users.asInteger(text("PFID"));
    if (m_physician != storedPhysician)
        users.setValue(text("PFID"), m_physician > 0 ? QVariant(m_physician) : QVariant());
    // An untouched, empty right stays empty, as the other modules may expect.
    const struct {
        const char* column;
        bool checked;
    } rights[] = {{"UNPOSTKELVOR", m_postRecord}, {"PHARMACYACCESS", m_pharmacy}};
    for (const auto& right : rights) {
        const QString column = text(right.column);
        const bool stored = users.asString(column) == yes;
        if (right.checked != stored)
            users.setValue(column, right.checked ? yes : text("N"));
    }
    try {
        m_app.f_Users.saveCurrent();
    } catch (const DbError& error) {
        m_app.dialogs.error(text("The user could not be saved.\n\n") + error.message());
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ Tf_Users

Tf_Users::Tf_Users(Application& app)
    : m_app(app)
    , m_caption(text("Users")) {}

void Tf_Users::setCxButtonEdit1(const QString& value) {
    m_search = value;
}

QString Tf_Users::footerText() const {
    const Dataset& users = m_app.dm_1.qry_User;
    return QLocale().toString(users.isOpen() ? users.recordCount() : 0);
}

bool Tf_Users::allowed() {
    if (m_app.session.administrator)
        return true;
    m_app.dialogs.warning(notAdministratorText());
    return false;
}

void Tf_Users::load(const QString& where, const QVariantList& values) {
    Dataset& users = m_app.dm_1.qry_User;
    users.close();
    users.setLine(2, where, values);
    users.open();
    users.first();
}

bool Tf_Users::open() {
    if (!allowed())
        return false;
    load(text("WHERE CANCELLED = 'N'"), {});
    Dataset& physicians = m_app.dm_1.brw_Physicians;
    physicians.close();
    physicians.setLine(2, text("WHERE CANCELLED = 'N'"));
    physicians.open();
    m_caption = text("Users");
    return true;
}

void Tf_Users::cxButtonEdit1PropertiesButtonClick() {
    if (!allowed())
        return;
    load(text("WHERE NAME LIKE ? AND CANCELLED = 'N'"),
         {QString(QLatin1Char('%') + m_search + QLatin1Char('%'))});
}

void Tf_Users::cxButton3Click() {
    if (!allowed())
        return;
    Dataset& users = m_app.dm_1.qry_User;
    if (!users.isOpen())
        load(text("WHERE CANCELLED = 'N'"), {});
    users.append();
    m_adding = true;
    m_app.f_UserTemp.FormShow();
    if (!m_app.dialogs.execModal(text("f_UserTemp")))
        users.revertRow();
}

void Tf_Users::cxButton1Click() {
    if (!allowed())
        return;
    Dataset& users = m_app.dm_1.qry_User;
    if (!users.isOpen() || users.isEmpty())
        return;
    users.edit();
    m_adding = false;
    m_app.f_UserTemp.FormShow();
    if (!m_app.dialogs.execModal(text("f_UserTemp")))
        users.revertRow();
}

void Tf_Users::saveCurrent() {
    if (!m_app.session.administrator)
        throw DbError(notAdministratorText());
    Dataset& users = m_app.dm_1.qry_User;
    const QDateTime now = m_app.dm_1.serverDateTime();
    if (m_adding) {
        users.setValue(text("CREATEDBY"), m_app.session.userid);
        users.setValue(text("CREATEDDATETIME"), now);
        users.setValue(text("CANCELLED"), text("N"));
    } else {
        users.setValue(text("UPDATEDBY"), m_app.session.userid);
        users.setValue(text("UPDATEDDATETIME"), now);
    }
    users.post();
    try {
        users.applyUpdates();
    } catch (const DbError&) {
        users.edit(); // keep the row open for a corrected save
        throw;
    }
}

bool Tf_Users::isDoctor(const Dataset& users, int row) {
    return users.valueAt(row, users.fieldIndex(text("ISDOCTOR"))).toBool();
}

bool Tf_Users::hasRxAccess(const Dataset& users, int row) {
    return users.valueAt(row, users.fieldIndex(text("PHARMACYACCESS"))).toString() == yes;
}

} // namespace kelvor
