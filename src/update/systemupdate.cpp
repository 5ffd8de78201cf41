#include "update/systemupdate.h"

#include "base/datetext.h"
#include "base/dialogs.h"
#include "update/processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <exception>

namespace kelvor {

namespace {

const QString buildDatePath = QStringLiteral("/Kelvor/index.php?id=1");
const QString bugFixesPath = QStringLiteral("/Kelvor/bugsfix.php?id=1");
const QString whatsNewPath = QStringLiteral("/Kelvor/updates.php?id=1");

// The forms the version server may write the date in, in English: the
// program's own (its build stamp reads "03/03/2021 11:00AM"), with or
// without seconds and the blank before AM/PM, 24-hour time, the date alone,
// and ISO 8601.
const QStringList dateFormats = {
    QStringLiteral("M/d/yyyy h:mm:ss AP"),
    QStringLiteral("M/d/yyyy h:mm AP"),
    QStringLiteral("M/d/yyyy h:mm:ssAP"),
    QStringLiteral("M/d/yyyy h:mmAP"),
    QStringLiteral("M/d/yyyy H:mm:ss"),
    QStringLiteral("M/d/yyyy H:mm"),
    QStringLiteral("M/d/yyyy"),
    QStringLiteral("yyyy-MM-dd HH:mm:ss"),
    QStringLiteral("yyyy-MM-dd HH:mm"),
};

// The workstation's short date form with the year in four digits: a two-digit
// year reads as the 1900s.
QString withFullYear(QString format) {
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

} // namespace

UpdateSetup UpdateSetup::forThisProgram(const QDateTime& buildDate) {
    using namespace std::chrono_literals;
    return {buildDate, QDir(QCoreApplication::applicationDirPath()).filePath(updaterFileName()),
            programFileName(), 5s};
}

QDateTime readBuildDate(const QString& body, const QLocale& regional) {
    QString text = body.trimmed();
    // A page saved with a byte order mark.
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1).trimmed();
    if (text.isEmpty())
        return QDateTime();
    const QLocale english = QLocale::c();
    for (const QString& format : dateFormats) {
        const QDateTime date = english.toDateTime(text, format);
        if (date.isValid())
            return date;
    }
    const QDateTime iso = QDateTime::fromString(text, Qt::ISODate);
    if (iso.isValid())
        return iso;
    const QString day = withFullYear(regional.dateFormat(QLocale::ShortFormat));
    for (const QString& format :
         {day + QLatin1Char(' ') + regional.timeFormat(QLocale::ShortFormat),
          day + QLatin1Char(' ') + regional.timeFormat(QLocale::LongFormat), day}) {
        const QDateTime date = regional.toDateTime(text, format);
        if (date.isValid())
            return date;
    }
    return QDateTime();
}

SystemUpdate::SystemUpdate(Dialogs& dialogs, Tf_ChangeLogs& changeLogs, UpdateSetup setup)
    : m_dialogs(dialogs)
    , m_changeLogs(changeLogs)
    , m_setup(std::move(setup)) {}

void SystemUpdate::setServer(const QString& address) {
    m_server.clear();
    m_invalidAddress.clear();
    const QString text = address.trimmed();
    if (text.isEmpty())
        return;
    const bool hasScheme = text.contains(QStringLiteral("://"));
    const QUrl url(hasScheme ? text : QStringLiteral("http://") + text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        m_invalidAddress = text;
        return;
    }
    m_server = url;
}

void SystemUpdate::hideTrayIcon() {
    m_trayIconVisible = false;
    emit changed();
}

void SystemUpdate::tmr_UpdateTimer() {
    check({});
}

void SystemUpdate::check(std::function<void()> then) {
    if (then)
        m_afterCheck.push_back(std::move(then));
    if (m_checking)
        return;
    m_unanswered = false;
    if (!m_server.isValid()) {
        finishCheck();
        return;
    }
    m_checking = true;
    get(buildDatePath, [this](std::optional<QString> body) {
        const QDateTime date = body ? readBuildDate(*body) : QDateTime();
        if (!date.isValid()) {
            finishCheck();
            return;
        }
        m_exactDate = date;
        if (date <= m_setup.buildDate) {
            finishCheck();
            return;
        }
        get(bugFixesPath, [this](std::optional<QString> bugFixes) {
            if (!bugFixes) {
                finishCheck();
                return;
            }
            m_bugsfixed = *bugFixes;
            get(whatsNewPath, [this](std::optional<QString> whatsNew) {
                if (whatsNew) {
                    m_updatelogs = *whatsNew;
                    newerBuildFound();
                }
                finishCheck();
            });
        });
    });
}

void SystemUpdate::get(const QString& path, Answer answer) {
    QNetworkRequest request(m_server.resolved(QUrl(path)));
    request.setTransferTimeout(int(m_setup.timeout.count()));
    QNetworkReply* reply = m_network.get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, answer = std::move(answer)] {
        reply->deleteLater();
        std::optional<QString> body;
        if (reply->error() == QNetworkReply::NoError)
            body = QString::fromUtf8(reply->readAll());
        // No status line at all: refused, timed out, cut or not found. An
        // error status is an answer, if not a useful one.
        if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            m_unanswered = true;
        // What follows may show a modal window: not from inside the reply's
        // signal.
        QMetaObject::invokeMethod(
            this, [answer, body] { answer(body); }, Qt::QueuedConnection);
    });
}

void SystemUpdate::newerBuildFound() {
    m_trayIconVisible = true;
    m_balloonText =
        QStringLiteral("New Update is Available as of ") + datetext::dateTime(m_exactDate);
    emit changed();
    emit balloonShown(balloonTitle(), m_balloonText);
}

void SystemUpdate::finishCheck() {
    m_checking = false;
    std::vector<std::function<void()>> then;
    then.swap(m_afterCheck);
    emit checkFinished();
    for (const auto& step : then) {
        // Called from the event loop, not from a window's handler: a failure
        // is shown here and goes no further.
        try {
            step();
        } catch (const std::exception& e) {
            m_dialogs.error(QString::fromUtf8(e.what()));
        }
    }
}

void SystemUpdate::TrayIcon1BalloonClick() {
    if (m_bugsfixed.isEmpty() && m_updatelogs.isEmpty()) {
        SysUpdate();
        return;
    }
    if (m_changeLogs.isShowing())
        return;
    m_changeLogs.fill(m_exactDate, m_bugsfixed, m_updatelogs);
    m_changeLogs.showModal();
}

void SystemUpdate::SystemUpdate1Click() {
    if (!m_invalidAddress.isEmpty()) {
        m_dialogs.warning(
            QStringLiteral("The version server's address \"%1\" in config.txt is not an HTTP "
                           "address. Please ask IT to correct the line beginning with "
                           "\"update_server:\".")
                .arg(m_invalidAddress));
        return;
    }
    if (m_menuCheckPending)
        return;
    m_menuCheckPending = true;
    check([this] {
        m_menuCheckPending = false;
        // Without the server's answer nothing is known of a newer build:
        // the hand-over would end the program for nothing.
        if (m_unanswered) {
            m_dialogs.warning(noAnswerText());
            return;
        }
        TrayIcon1BalloonClick();
    });
}

bool SystemUpdate::SysUpdate() {
    if (!m_dialogs.confirm(
            QStringLiteral("Note: Application will be terminated and will automatically run after "
                           "a short while. Do you want to continue?")))
        return false;
    // Whether the updater started is not asked: the program ends either way.
    startUpdater(m_setup.updater, {QStringLiteral("1")});
    KillTask(m_setup.programName);
    // Still running: this copy was started under another name. It ends all
    // the same.
    m_dialogs.terminate(0);
    return true;
}

} // namespace kelvor
