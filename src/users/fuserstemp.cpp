#include "users/fuserstemp.h"

#include "base/dialogs.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/servertime.h"
#include "users/fchangepassword.h"
#include "users/session.h"
#include "users/usercolumns.h"
#include "users/userdata.h"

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

Tf_UserTemp::Tf_UserTemp(Connection& db, const ServerTime& serverTime, UserData& userData,
                         const Session& session, Dialogs& dialogs)
    : m_db(db)
    , m_serverTime(serverTime)
    , m_userData(userData)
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
    const Dataset& users = m_userData.qry_User;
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

    return QString();
}

bool Tf_UserTemp::save() {
    // Whatever the database says, the window stays open with everything
    // typed, for the next "&Save".
    try {
        QString problem = checkInput();
        if (problem.isEmpty())
            problem = writeRow();
        if (!problem.isEmpty()) {
            m_dialogs.warning(problem);
            return false;
        }
    } catch (const DbError& error) {
        m_dialogs.error(text("The user could not be saved.\n\n") + error.message());
        return false;
    }
    return true;
}

QList<QPair<QString, QVariant>> Tf_UserTemp::changedColumns() const {
    const Dataset& users = m_userData.qry_User;
    QList<QPair<QString, QVariant>> columns;
    auto set = [&columns](const char* column, const QVariant& value) {
        columns.append({text(column), value});
    };
    // Only what the administrator changed is written (a new user: every
    // field typed).
    const struct {
        const char* column;
        QString value;
        QString loaded;
    } texts[] = {{"LOGINNAME", usernameToStore(), m_loadedUsername},
                 {"LOGINPASSWORD", m_password, m_loadedPassword},
                 {"NAME", nameToStore(), m_loadedName}};
    for (const auto& field : texts) {
        if (m_newRow || field.value != field.loaded)
            set(field.column, field.value);
    }
    if (m_physician != users.asInteger(text("PFID")))
        set("PFID", m_physician > 0 ? QVariant(m_physician) : QVariant(QMetaType::fromType<int>()));
    // An untouched, empty right stays empty, as the other modules may expect.
    const struct {
        const char* column;
        bool checked;
    } rights[] = {{"UNPOSTKELVOR", m_postRecord}, {"PHARMACYACCESS", m_pharmacy}};
    for (const auto& right : rights) {
        const bool stored = users.asString(text(right.column)) == yes;
        if (right.checked != stored)
            set(right.column, right.checked ? yes : text("N"));
    }
    return columns;
}

QString Tf_UserTemp::writeRow() {
    if (!m_session.administrator)
        throw DbError(notAdministratorText());
    Dataset& users = m_userData.qry_User;
    const int id = users.asInteger(text("ID"));
    const QString username = usernameToStore();
    QList<QPair<QString, QVariant>> columns = changedColumns();
    const QDateTime now = m_serverTime.serverDateTime();
    if (m_newRow) {
        columns.append({text("ID"), id});
        columns.append({text("CREATEDBY"), m_session.userid});
        columns.append({text("CREATEDDATETIME"), now});
        columns.append({text("CANCELLED"), text("N")});
    } else {
        columns.append({text("UPDATEDBY"), m_session.userid});
        columns.append({text("UPDATEDDATETIME"), now});
    }
    QStringList names;
    QVariantList values;
    for (const auto& column : columns) {
        names << column.first;
        values << column.second;
    }

    // Two active users with one user name would leave the login to pick one
    // of them. The check and the write are one step: every workstation's
    // save of a user first locks the same existing row (the first user's)
    // in its write transaction, so a second save of the same name waits for
    // the first to commit and then finds the name taken. Losing the lock
    // race is retried with a new transaction. The check also waits for a
    // user row that another program has written and not yet committed.
    constexpr int attempts = 3;
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction claim(m_db, Transaction::Mode::WriteAwaitingPending);
            const QVariant first =
                claim.select(text("SELECT MIN(ID) FROM USERADMIN")).value(0).value(0);
            claim.select(text("SELECT ID FROM USERADMIN WHERE ID = ? WITH LOCK"), {first});
            const int others =
                claim
                    .select(text("SELECT COUNT(*) FROM USERADMIN WHERE LOGINNAME = ? AND "
                                 "CANCELLED = 'N' AND ID <> ?"),
                            {username, id})
                    .value(0)
                    .value(0)
                    .toInt();
            if (others > 0) {
                return text("The user name \"%1\" is already used by another active user. "
                            "Please choose another user name.")
                    .arg(username);
            }
            if (m_newRow) {
                claim.execute(text("INSERT INTO USERADMIN (%1) VALUES (%2)")
                                  .arg(names.join(text(", ")),
                                       QStringList(names.size(), text("?")).join(text(", "))),
                              values);
            } else {
                const int changed = claim.execute(text("UPDATE USERADMIN SET %1 = ? WHERE ID = ?")
                                                      .arg(names.join(text(" = ?, "))),
                                                  values + QVariantList{id});
                if (changed != 1) {
                    throw DbError(text("The user was removed on another workstation meanwhile."),
                                  DbError::Kind::RowChanged);
                }
            }
            claim.commit();
            break;
        } catch (const DbError& error) {
            if (error.kind() != DbError::Kind::LockConflict || attempt == attempts)
                throw;
        }
    }

    // The list shows the user as written.
    users.close();
    users.open();
    users.locate(text("ID"), id);
    return QString();
}

} // namespace kelvor
