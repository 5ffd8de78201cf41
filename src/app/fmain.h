#pragma once

#include "base/clock.h"
#include "data/preparations.h"
#include "users/sessionview.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace kelvor {

class Connection;
class Dialogs;
class SystemUpdate;
class Dataset;
class Tf_Login;
class Tf_RFA;
class Tf_UnpostRemarks;
class Tf_Users;
struct InpatientListData;
struct ServerTime;
struct SummaryHolder;

// The main window: the inpatient list with its filter panel, legend, status
// bar and menus, and the program's start-up sequence. Holds what the window
// shows; the window itself only displays it and forwards the user's actions.
class Tf_Main : public QObject, public SessionView {
    Q_OBJECT
public:
    // `reportDb` is the report window's connection, opened at start-up and
    // attached at its first use;
    // `workingDir` holds config.txt and kelvor.ini. `login`, `users`,
    // `editor` and `unpostRemarks` are the windows this one opens; `update`
    // runs the version check at each tick of the update timer.
    // The list reads `listData` (with the server's date, from `serverTime`)
    // while the session marker (tb_TempID) allows it; `companyInfo`
    // (brw_CompanyInfo) names the hospital in the caption.
    Tf_Main(Connection& db, const ServerTime& serverTime, InpatientListData& listData,
            const Dataset& sessionMarker, Dataset& companyInfo, Connection& reportDb,
            const Session& session, Dialogs& dialogs, Clock clock, const QString& workingDir,
            Tf_Login& login, Tf_Users& users, Tf_RFA& editor, Tf_UnpostRemarks& unpostRemarks,
            SystemUpdate& update);

    // Build identity.
    static QString buildStamp() { return QStringLiteral("03/03/2021 11:00AM"); }
    static QDateTime dateUpdated();

    // Colours of the patient name cell: posted green, draft yellow.
    static QColor postedColour() { return QColor(0, 128, 0); }
    static QColor draftColour() { return QColor(255, 255, 0); }
    // The name cell's colour for a row's CF4POSTED; invalid for the grid's
    // normal style.
    static QColor nameCellColour(const QString& cf4posted);
    // The "DAYS TO FILE" cell of a stay at risk of missing the filing
    // deadline.
    static QColor filingWarningColour() { return QColor(200, 0, 0); }

    // The default date range of the list for a start at `now`: from the first
    // day of the month 90 days back to the last day of the current month.
    struct DateRange {
        QDate from;
        QDate to;
    };
    static DateRange defaultDates(const QDateTime& now);

    // "No of Pat(s): 1,234" under the first column; nothing after the colon
    // when the list is empty.
    static QString footerText(int rows, const QLocale& locale = QLocale());

    // The workstation's IPv4 address (the last one its name resolves to), or
    // empty when the name does not resolve.
    QString ipAddress() const;
    static QString ipAddress(const QString& hostName);

    // Window state.
    QString caption() const { return m_caption; }
    int listStatus() const { return m_listStatus; } // 0 "Admitted", 1 "Discharged"
    void setListStatus(int index);
    int filterColumn() const { return m_filter; } // "Filter": 0 LASTNAME, 1 FIRSTNAME, 2 HOSPNO
    void setFilterColumn(int index);
    QDate dateFrom() const { return m_from; } // "Date Admitted", from
    void setDateFrom(const QDate& date);
    QDate dateTo() const { return m_to; } // "Date Admitted", to
    void setDateTo(const QDate& date);
    // "Search"; turns letters into capitals.
    QString searchText() const { return m_search; }
    void setSearchText(const QString& text);
    // "At risk of missing the filing deadline": the list shows only the
    // discharged stays whose summary is not posted and that have 10 or fewer
    // days left to file the claim, overdue ones included. Checking it
    // chooses "Discharged" (no admitted stay is at risk) and searches at
    // once, as unchecking it does; choosing "Admitted" unchecks it.
    bool atRiskOnly() const { return m_atRiskOnly; }
    void setAtRiskOnly(bool checked);
    // The days left to file the claim of the list's row (filingdeadline.h),
    // none for a stay still admitted or posted.
    std::optional<int> filingDaysLeft(int row) const;
    // Whether the list's row shows: every row, or with "At risk of missing
    // the filing deadline" only the stays at risk.
    bool rowListed(int row) const;
    QString legendEmpty() const { return m_legendEmpty; }
    QString legendDraft() const { return m_legendDraft; }
    QString legendPosted() const { return m_legendPosted; }
    QString footer() const;
    bool autoRefresh() const { return m_autoRefresh; } // "Auto-Refresh"
    QString statusPanel(int index) const { return index == 0 ? m_status0 : m_status1; }
    // "Settings" > "Users" and the list's "Unpost" follow the session's rights.
    bool usersEnabled() const;
    bool unpostEnabled() const;
    bool trayIconVisible() const;
    bool started() const { return m_started; }

    // The stay last opened in the editor; 0 until one is.
    int hospid = 0;

    QTimer refreshTimer; // 20 s, while "Auto-Refresh" is checked
    QTimer updateTimer;  // 1000 s, the version check
    // After the login's list: prepares what opening a stay runs, one
    // statement a tick, while the physician looks at the list.
    QTimer preparingTimer;
    bool preparing() const { return !m_preparing.empty(); }

    // After a login: "User : " and the name in the status bar, the menus
    // by the rights.
    void showSession(const Session& session) override;

    // Start-up: configuration, connections, company record, login, caption,
    // default filter, first search, update timer. Runs once.
    void start();

    // Fills the list by the filter panel and `text`.
    void search(const QString& text);
    // The search field's button: searches with the text as typed.
    void searchAsTyped();
    // Enter in the search field searches with the text as typed.
    void searchKeyPressed(int key);
    // "Auto-Refresh" checked or unchecked.
    void setAutoRefresh(bool checked);
    // Every 20 s while "Auto-Refresh" is checked and no stay is open in the
    // editor; also once the editor has closed.
    void refreshList();
    // Double click on a row ("Note: Double click to view patient"): that
    // stay becomes the current one and opens in the editor.
    void viewPatient(int row);
    // "&View Patient": opens the list's current stay in the editor.
    bool ViewPatExecute();

    // "Log off": the editor and the users window close, then the login window
    // shows again.
    void logOff();
    // "Exit Application", after a question.
    void exitApplication();
    // Ends the program as "Exit Application" does, without asking (a stop
    // signal): the editor closes as its own close does.
    void endProgram();
    // "Settings" > "Users": refused with a message unless the session has
    // the right; true when the users window may show.
    bool openUsers();
    // The list's "Unpost": the current stay's posted summary back to a draft,
    // with remarks; refused with a message without the right. True when it
    // was unposted.
    bool UnpostExecute();
    // The list's "Release Record Holder...", for an administrator: frees the
    // current stay's summary from a holder whose workstation stopped working
    // without closing it, after a confirmation naming the holder, the
    // workstation's address and when it last saved. Released only while
    // the same holder still holds it; what happened is told. Refused with a
    // message without the right, and for the stay this workstation's editor
    // has open. True when released.
    bool releaseRecordHolder();
    bool releaseRecordHolderEnabled() const;
    // The confirmation's text for `holder`.
    static QString releaseQuestion(const SummaryHolder& holder);

signals:
    void changed();
    // A search runs from `true` to `false` (also when it fails): a long list
    // takes a while to read, and the window shows that it is working.
    void searching(bool running);

private:
    void openConnections();
    void loadCompany();
    // The legend's three counts from the list's counts.
    void showCounts();
    // A start-up that cannot go on: says why and ends the program with a
    // non-zero exit status.
    void failStartUp(const QString& reason);
    void prepareNext();

    Connection& m_db;
    const ServerTime& m_serverTime;
    InpatientListData& m_listData;
    const Dataset& m_sessionMarker;
    Dataset& m_companyInfo;
    Connection& m_reportDb;
    const Session& m_session;
    Dialogs& m_dialogs;
    const Clock m_clock;
    const QString m_workingDir;
    Tf_Login& m_login;
    Tf_Users& m_users;
    Tf_RFA& m_editor;
    Tf_UnpostRemarks& m_unpostRemarks;
    SystemUpdate& m_update;

    QString m_caption = QStringLiteral("Kelvor - CF4 V2.02");
    int m_listStatus = 0;
    int m_filter = 0;
    QDate m_from;
    QDate m_to;
    QString m_search;
    QString m_legendEmpty = QStringLiteral("Empty");
    QString m_legendDraft = QStringLiteral("Draft");
    QString m_legendPosted = QStringLiteral("Posted");
    bool m_autoRefresh = false;
    bool m_atRiskOnly = false;
    QString m_status0;
    QString m_status1;
    bool m_started = false;
    Preparations m_preparing;
};

} // namespace kelvor
