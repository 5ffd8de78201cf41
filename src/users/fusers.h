#pragma once

#include <QObject>
#include <QString>

namespace kelvor {

class Application;
class Dataset;

// The credentials window: the fields of one user of qry_User. "&Save" checks
// the input and writes the row while the window is still open, so a refused
// save keeps everything typed.
class Tf_UserTemp : public QObject {
    Q_OBJECT
public:
    explicit Tf_UserTemp(Application& app);

    QString caption() const { return QStringLiteral("Credentials"); }

    // Bound fields. The user name and name turn letters into capitals.
    QString username() const { return m_username; }
    void setUsername(const QString& text);
    QString password() const { return m_password; }
    void setPassword(const QString& text);
    QString name() const { return m_name; }
    void setName(const QString& text);
    int physician() const { return m_physician; } // HIS_PHYSICIANSLIST.ID, 0 none
    void setPhysician(int id);
    bool postRecord() const { return m_postRecord; } // UNPOSTKELVOR
    void setPostRecord(bool checked);
    bool pharmacyAccess() const { return m_pharmacy; } // PHARMACYACCESS
    void setPharmacyAccess(bool checked);
    bool passwordShown() const { return m_passwordShown; }

    // Fills the fields from the current row of qry_User.
    void FormShow();
    // The small button beside the password: bullets or plain text.
    void cxButton1Click();
    // "&Save": true when the user was written and the window may close.
    bool cxButton3Click();

signals:
    void changed();

private:
    QString checkInput();

    Application& m_app;
    QString m_username;
    QString m_password;
    QString m_name;
    int m_physician = 0;
    bool m_postRecord = false;
    bool m_pharmacy = false;
    bool m_passwordShown = false;
};

// User administration: the active users of USERADMIN, their search, adding
// and editing. Every operation needs the session's ADMINISTRATOR right.
class Tf_Users : public QObject {
    Q_OBJECT
public:
    explicit Tf_Users(Application& app);

    QString caption() const { return m_caption; }
    QString cxButtonEdit1() const { return m_search; } // "Search:"
    void setCxButtonEdit1(const QString& text);
    QString footerText() const;

    // "Settings" > "Users": loads the active users and the physicians.
    // False, with a message, without the right.
    bool open();
    // Search by name (case-sensitive, active users only).
    void cxButtonEdit1PropertiesButtonClick();
    // "&Add" and "&Edit" (also the grid's double click).
    void cxButton3Click();
    void cxButton1Click();

    // The grid's icon columns: "DOCTOR" (a physician record, PFID > 0) and
    // "RX ACCESS".
    static bool isDoctor(const Dataset& users, int row);
    static bool hasRxAccess(const Dataset& users, int row);

    // Writes the credentials window's row: stamps, post, apply. Throws
    // DbError when the database refuses it; the row stays in edit mode.
    void saveCurrent();

private:
    bool allowed();
    void load(const QString& where, const QVariantList& values);

    Application& m_app;
    QString m_caption;
    QString m_search;
    bool m_adding = false; // the credentials window shows an appended row
};

// The refusal of every user administration operation without the right.
QString notAdministratorText();

} // namespace kelvor
