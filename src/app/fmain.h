#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QTimer>

namespace kelvor {

class Application;

// The main window: the inpatient list with its filter panel, legend, status
// bar and menus, and the program's start-up sequence. Holds what the window
// shows; the window itself only displays it and forwards the user's actions.
class Tf_Main : public QObject {
    Q_OBJECT
public:
    explicit Tf_Main(Application& app);

    // Build identity.
    static QString buildStamp() { return QStringLiteral("03/03/2021 11:00AM"); }
    static QDateTime dateUpdated();

    // Colours of the patient name cell: posted green, draft yellow.
    static QColor AGreenStyle() { return QColor(0, 128, 0); }
    static QColor AYellowStyle() { return QColor(255, 255, 0); }
    // The name cell's colour for a row's CF4POSTED; invalid for the grid's
    // normal style.
    static QColor cxGrid1DBTableView1FULLNAMEStylesGetContentStyle(const QString& cf4posted);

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
    QString GetIPAddress() const;
    static QString GetIPAddress(const QString& hostName);

    // Window state.
    QString caption() const { return m_caption; }
    int cxRadioGroup1() const { return m_radio; } // 0 "Admitted", 1 "Discharged"
    void setCxRadioGroup1(int index);
    int cxComboBox1() const { return m_filter; } // 0 LASTNAME, 1 FIRSTNAME, 2 HOSPNO
    void setCxComboBox1(int index);
    QDate cxDateEdit1() const { return m_from; }
    void setCxDateEdit1(const QDate& date);
    QDate cxDateEdit2() const { return m_to; }
    void setCxDateEdit2(const QDate& date);
    // The search field turns letters into capitals.
    QString cxButtonEdit2() const { return m_search; }
    void setCxButtonEdit2(const QString& text);
    QString cxButtonEdit1() const { return m_search1; }
    void setCxButtonEdit1(const QString& text);
    QString legendEmpty() const { return m_legendEmpty; }
    QString legendDraft() const { return m_legendDraft; }
    QString legendPosted() const { return m_legendPosted; }
    QString footer() const;
    bool cxCheckBox1() const { return m_autoRefresh; } // "Auto-Refresh"
    QString statusPanel(int index) const { return index == 0 ? m_status0 : m_status1; }
    bool Users1Enabled() const { return m_users1Enabled; }
    bool Unpost1Enabled() const { return m_unpost1Enabled; }
    bool trayIconVisible() const { return m_trayIconVisible; }
    bool started() const { return m_started; }

    // The stay last opened in the editor; 0 until one is.
    int hospid = 0;

    QTimer tmr_Refresh; // 20 s, while "Auto-Refresh" is checked
    QTimer tmr_Update;  // 1000 s, the version check

    // The session as the main window shows it.
    QString username() const;
    int userid() const;
    void showUser(const QString& statusText, bool administrator, bool unpost);

    // Start-up: configuration, connections, company record, login, caption,
    // default filter, first search, update timer. Runs once.
    void FormShow();

    void search(const QString& text);
    void cxButtonEdit2KeyDown(int key);
    void cxButtonEdit2PropertiesButtonClick();
    void cxButtonEdit1KeyDown(int key);
    void cxButtonEdit1PropertiesButtonClick();
    void cxCheckBox1PropertiesChange(bool checked);
    void tmr_RefreshTimer();
    void cxGrid1DBTableView1CellDblClick(int row);

    void Logoff1Click();
    void ExitApplication1Click();
    // Refused with a message unless the session has the right; true when
    // the session may go on.
    bool Users1Click();
    bool UnpostExecute();

signals:
    void changed();

private:
    bool openConnections();
    void loadCompany();

    Application& m_app;
    QString m_caption = QStringLiteral("Kelvor - CF4 V2.02");
    int m_radio = 0;
    int m_filter = 0;
    QDate m_from;
    QDate m_to;
    QString m_search;
    QString m_search1;
    QString m_legendEmpty = QStringLiteral("Empty");
    QString m_legendDraft = QStringLiteral("Draft");
    QString m_legendPosted = QStringLiteral("Posted");
    bool m_autoRefresh = false;
    QString m_status0;
    QString m_status1;
    bool m_users1Enabled = false;
    bool m_unpost1Enabled = false;
    bool m_trayIconVisible = false;
    bool m_started = false;
};

} // namespace kelvor
