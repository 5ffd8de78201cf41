#pragma once

#include "base/product.h"
#include "update/fchangelogs.h"

#include <QDateTime>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace kelvor {

class Dialogs;

// What the update check compares with and whom the hand-over concerns.
struct UpdateSetup {
    QDateTime buildDate;               // dateUpdated: the running build's date
    QString updater;                   // the updater program, started with "1"
    QString programName;               // every process by this name ends at the hand-over
    std::chrono::milliseconds timeout; // a request without an answer by then fails

    // This program: the updater beside the executable, the program's own
    // executable name, a few seconds for each request.
    static UpdateSetup forThisProgram(const QDateTime& buildDate);
};

// The newest build date as the version server writes it: the program's own
// "03/04/2021 11:00AM" and its usual variants (with seconds, 24-hour time,
// the date alone), ISO 8601, or the workstation's regional short date with
// the year in four digits, with or without its time. Invalid for anything
// else.
QDateTime readBuildDate(const QString& body, const QLocale& regional = QLocale::system());

// The update check and the hand-over to the updater, behind "Settings" >
// "System Update", the main window's update timer and the tray icon's
// balloon. Asks the version server (an address from config.txt) for the
// newest build's date and, when it is later than this build's, for its bug
// fixes and what is new; then shows the balloon. The requests never hold up
// the windows: each ends with its answer or after the setup's time-out, and
// a check that fails in any way ends silently, to be tried at the next tick.
// Only "System Update", asked for by the user, says when the server did not
// answer, and then offers nothing to install.
class SystemUpdate : public QObject, public UpdaterHandOver {
    Q_OBJECT
public:
    SystemUpdate(Dialogs& dialogs, Tf_ChangeLogs& changeLogs, UpdateSetup setup);

    // The version server's address as config.txt gives it: "http://host",
    // "host:port" (plain HTTP) or empty (no server: checks find nothing).
    void setServer(const QString& address);
    // The address in use; invalid without one.
    QUrl server() const { return m_server; }
    const UpdateSetup& setup() const { return m_setup; }

    QDateTime exactDate() const { return m_exactDate; }
    QString bugsfixed() const { return m_bugsfixed; }
    QString updatelogs() const { return m_updatelogs; }
    bool trayIconVisible() const { return m_trayIconVisible; }
    bool checking() const { return m_checking; }
    static QString balloonTitle() { return QString::fromLatin1(product::name); }
    // "System Update" when the version server did not answer its check.
    static QString noAnswerText() {
        return QStringLiteral("The version server did not answer, so whether a newer version "
                              "exists is not known and there is nothing to install. Please try "
                              "\"System Update\" again later, or ask IT whether the version "
                              "server is running.");
    }

    // "New Update is Available as of 03/04/2021 09:30 AM"; empty until a
    // newer build has been found.
    QString balloonText() const { return m_balloonText; }

    // The tray icon hidden (start-up).
    void hideTrayIcon();

    // The version check (the update timer's tick). Returns at once; the
    // check ends with checkFinished(). A tick while a check runs adds none.
    void tmr_UpdateTimer();
    // A click on the balloon: the change log, or with no texts at all the
    // hand-over's question. Nothing while the change log is showing.
    void TrayIcon1BalloonClick();
    // "Settings" > "System Update": the check, and once it has ended, the
    // balloon click.
    void SystemUpdate1Click();
    // The hand-over: asks, then starts the updater with "1" and ends every
    // running copy of the program, this one included.
    bool SysUpdate() override;

signals:
    void changed();
    // A newer build was found: the tray icon shows the balloon.
    void balloonShown(const QString& title, const QString& text);
    void checkFinished();

private:
    using Answer = std::function<void(std::optional<QString>)>;
    // Starts a check; `then` runs once it has ended, whatever it found.
    void check(std::function<void()> then);
    void finishCheck();
    // GET `path` from the server; `answer` gets the body, or nothing on any
    // failure (no connection, an error status, the time-out).
    void get(const QString& path, Answer answer);
    void newerBuildFound();

    Dialogs& m_dialogs;
    Tf_ChangeLogs& m_changeLogs;
    const UpdateSetup m_setup;
    QNetworkAccessManager m_network;
    QUrl m_server;
    QString m_invalidAddress; // as written, when it is no HTTP address

    QDateTime m_exactDate;
    QString m_bugsfixed;
    QString m_updatelogs;
    QString m_balloonText;
    bool m_trayIconVisible = false;
    bool m_checking = false;
    bool m_menuCheckPending = false;
    // The last check got no answer to one of its requests (no connection,
    // no reply before the time-out).
    bool m_unanswered = false;
    std::vector<std::function<void()>> m_afterCheck;
};

} // namespace kelvor
