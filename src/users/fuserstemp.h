#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kelvor {

class Dialogs;
class Connection;
struct ServerTime;
struct UserData;
struct Session;

// The credentials window ("Credentials"): the fields of one user of
// qry_User. "&Save" checks the input and writes what the administrator
// changed while the window is still open, so a refused save keeps everything
// typed.
class Tf_UserTemp : public QObject {
    Q_OBJECT
public:
    Tf_UserTemp(Connection& db, const ServerTime& serverTime, UserData& userData,
                const Session& session, Dialogs& dialogs);

    QString caption() const { return QStringLiteral("Credentials"); }

    // Bound fields. The user name and name turn letters into capitals.
    QString username() const { return m_username; } // "Username :"
    void setUsername(const QString& text);
    QString password() const { return m_password; } // "Password  :"
    void setPassword(const QString& text);
    QString name() const { return m_name; } // "Name        :"
    void setName(const QString& text);
    int physician() const { return m_physician; } // HIS_PHYSICIANSLIST.ID, 0 none
    void setPhysician(int id);
    bool postRecord() const { return m_postRecord; } // "Post Record", UNPOSTKELVOR
    void setPostRecord(bool checked);
    bool pharmacyAccess() const { return m_pharmacy; } // "Pharmacy Access", PHARMACYACCESS
    void setPharmacyAccess(bool checked);
    bool passwordShown() const { return m_passwordShown; }

    // Fills the fields from the current row of qry_User, a new (appended)
    // row or an existing one being edited.
    void loadCurrentRow(bool newRow);
    // The small button beside the password: bullets or plain text.
    void togglePasswordShown();
    // "&Save": true when the user was written and the window may close.
    bool save();

signals:
    void changed();

private:
    // What "&Save" writes: the field, unless it only shows the stored text
    // in capitals.
    QString usernameToStore() const;
    QString nameToStore() const;
    QString checkInput();
    // The columns to write and their values: what the administrator changed.
    QList<QPair<QString, QVariant>> changedColumns() const;
    // Writes the user unless another active user has the user name (the
    // refusal is returned); then reloads qry_User on the user. Throws DbError.
    QString writeRow();

    Connection& m_db;
    const ServerTime& m_serverTime;
    UserData& m_userData; // qry_User
    const Session& m_session;
    Dialogs& m_dialogs;
    bool m_newRow = false;
    // The row's texts as loaded, to tell what the administrator changed.
    QString m_loadedUsername;
    QString m_loadedPassword;
    QString m_loadedName;
    QString m_username;
    QString m_password;
    QString m_name;
    int m_physician = 0;
    bool m_postRecord = false;
    bool m_pharmacy = false;
    bool m_passwordShown = false;
};

// The refusal of every user administration operation without the right.
QString notAdministratorText();

} // namespace kelvor
