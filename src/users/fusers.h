#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

namespace kelvor {

class Dataset;
class Dialogs;
struct UserData;
class Tf_UserTemp;
struct Session;

// User administration ("Users"): the active users of USERADMIN, their
// search, adding and editing. Every operation needs the session's
// ADMINISTRATOR right.
class Tf_Users : public QObject {
    Q_OBJECT
public:
    // `credentials` is the window that "&Add" and "&Edit" open.
    Tf_Users(UserData& userData, const Session& session, Dialogs& dialogs,
             Tf_UserTemp& credentials);

    QString caption() const { return m_caption; }
    QString searchText() const { return m_search; } // "Search:"
    void setSearchText(const QString& text);
    QString footerText() const;

    // "Settings" > "Users": loads the active users and the physicians, with
    // an empty search. False, with a message, without the right.
    bool open();
    // Log off: the window closes and the user list is dropped, so that the
    // next user does not find it open.
    void close();
    // The search button: active users whose name holds the search text
    // (case-sensitive).
    void search();
    // "&Add": a new user in the credentials window.
    void addUser();
    // "&Edit" (also the grid's double click): the current user of qry_User
    // in the credentials window.
    void editUser();

    // The grid's icon columns: "DOCTOR" (a physician record, PFID > 0) and
    // "RX ACCESS".
    static bool isDoctor(const Dataset& users, int row);
    static bool hasRxAccess(const Dataset& users, int row);

signals:
    void changed();
    void closeRequested();

private:
    bool allowed();
    void load(const QString& where, const QVariantList& values);
    // Shows the credentials window on qry_User's current row; a row not
    // saved there goes back to what it was.
    void editInCredentials(bool newRow);

    UserData& m_userData; // qry_User, brw_Physicians
    const Session& m_session;
    Dialogs& m_dialogs;
    Tf_UserTemp& m_credentials;
    QString m_caption;
    QString m_search;
};

} // namespace kelvor
