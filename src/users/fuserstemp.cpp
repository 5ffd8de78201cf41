#include "users/fuserstemp.h"

#include "base/dialogs.h"
#include "data/dm1.h"
#include "users/fchangepassword.h"
#include "users/session.h"
#include "users/usercolumns.h"

namespace kelvor {

namespace {

QString text(const char* s) {
    return QString::fromUtf8(s);
}

const QString yes = QStringLiteral("Y");

// A field that turns letters into capitals shows a stored "drreyes" as
// "DRREYES": that is no change, and the login name stays as stored (logins
// are case-sensitive).
bool changedInCapitals(const QString& shown, const QString& loaded) {
    return shown != loaded && shown != loaded.toUpper();
}

} // namespace

QString notAdministratorText() {
    return text("Your account is not allowed to manage users.");
}

Tf_UserTemp::Tf_UserTemp(Tdm_1& dm, const Session& session, Dialogs& dialogs)
    : m_dm(dm)
    , m_session(session)
    , m_dialogs(dialogs) {}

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

void Tf_UserTemp::loadCurrentRow(bool newRow) {
    m_newRow = newRow;
    const Dataset& users = m_dm.qry_User;
    m_loadedUsername = users.asString(text("LOGINNAME"));
    m_loadedPassword = users.asString(text("LOGINPASSWORD"));
    m_loadedName = users.asString(text("NAME"));
    m_username = m_loadedUsername;
    m_password = m_loadedPassword;
    m_name = m_loadedName;
    m_physician = users.asInteger(text("PFID"));
    m_postRecord = users.asString(text("UNPOSTKELVOR")) == yes;
    m_pharmacy = users.asString(text("PHARMACYACCESS")) == yes;
    m_passwordShown = false;
    emit changed();
}

void Tf_UserTemp::togglePasswordShown() {
    m_passwordShown = !m_passwordShown;
    emit changed();
}

QString Tf_UserTemp::usernameToStore() const {
    return changedInCapitals(m_username, m_loadedUsername) ? m_username : m_loadedUsername;
}

QString Tf_UserTemp::nameToStore() const {
    return changedInCapitals(m_name, m_loadedName) ? m_name : m_loadedName;
}

QString Tf_UserTemp::checkInput() {
    const QString username = usernameToStore();
    if (username.trimmed().isEmpty())
        return text("Please enter a user name.");
    if (isBlankPassword(m_password))
        return passwordMissingText();
    if (username.size() > UserColumns::loginName)
        return text("The user name can have at most %1 characters.").arg(UserColumns::loginName);
    if (m_password.size() > UserColumns::loginPassword)
        return text("The password can have at most %1 characters.").arg(UserColumns::loginPassword);
    if (nameToStore().size() > UserColumns::name)
        return text("The name can have at most %1 characters.").arg(UserColumns::name);

    // Two active users with one user name would leave the login to pick one
    // of them.
    Dataset check(m_dm.db_1, text("brw_UserNameCheck"), Dataset::Kind::ReadOnly,
                  {text("SELECT COUNT(*) AS USERS"), text("FROM USERADMIN"),
                   text("WHERE LOGINNAME = ? AND CANCELLED = 'N' AND ID <> ?")});
    check.setLine(2, check.line(2), {username, m_dm.qry_User.asInteger(text("ID"))});
    check.open();
    if (check.asInteger(text("USERS")) > 0) {
        return text("The user name \"%1\" is already used by another active user. Please "
                    "choose another user name.")
            .arg(username);
    }
    return QString();
}

bool Tf_UserTemp::save() {
    // Whatever the database says, the window stays open with everything
    // typed, and the row stays open for the next "&Save".
    try {
        const QString problem = checkInput();
        if (!problem.isEmpty()) {
            m_dialogs.warning(problem);
            return false;
        }
        writeRow();
    } catch (const DbError& error) {
        m_dialogs.error(text("The user could not be saved.\n\n") + error.message());
        return false;
    }
    return true;
}

void Tf_UserTemp::setChangedValues() {
    Dataset& users = m_dm.qry_User;
    if (users.state() == Dataset::State::Browse)
        users.edit(); // a save the database refused before
    // Only what the administrator changed is written; a column is set back
    // when a change that a refused save left pending was undone.
    const struct {
        const char* column;
        QString value;
        QString loaded;
    } texts[] = {{"LOGINNAME", usernameToStore(), m_loadedUsername},
                 {"LOGINPASSWORD", m_password, m_loadedPassword},
                 {"NAME", nameToStore(), m_loadedName}};
    for (const auto& field : texts) {
        const QString column = text(field.column);
        if (field.value != field.loaded || users.asString(column) != field.loaded)
            users.setValue(column, field.value);
    }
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
}

void Tf_UserTemp::writeRow() {
    if (!m_session.administrator)
        throw DbError(notAdministratorText());
    Dataset& users = m_dm.qry_User;
    setChangedValues();
    const QDateTime now = m_dm.serverDateTime();
    if (m_newRow) {
        users.setValue(text("CREATEDBY"), m_session.userid);
        users.setValue(text("CREATEDDATETIME"), now);
        users.setValue(text("CANCELLED"), text("N"));
    } else {
        users.setValue(text("UPDATEDBY"), m_session.userid);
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

} // namespace kelvor
