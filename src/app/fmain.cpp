#include "app/fmain.h"

#include "app/config.h"
#include "app/filingdeadline.h"
#include "app/inpatientsearch.h"
#include "base/datetext.h"
#include "base/dialogs.h"
#include "base/product.h"
#include "data/calcfields.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/text.h"
#include "summary/frfa.h"
#include "summary/funpostremarks.h"
#include "summary/holderrelease.h"
#include "update/systemupdate.h"
#include "users/flogin.h"
#include "users/fusers.h"
#include "users/session.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QScopeGuard>

#include <exception>

namespace kelvor {

namespace {

constexpr int refreshInterval = 20 * 1000;
constexpr int updateInterval = 1000 * 1000;
constexpr qint64 defaultRangeHours = 2160; // 90 days
// The list is painted before the first statement is prepared: over a slow
// link a prepare holds the window for a round trip.
constexpr int preparingDelay = 100;

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

Tf_Main::Tf_Main(Connection& db, const ServerTime& serverTime, InpatientListData& listData,
                 const Dataset& sessionMarker, Dataset& companyInfo, Connection& reportDb,
                 const Session& session, Dialogs& dialogs, Clock clock, const QString& workingDir,
                 Tf_Login& login, Tf_Users& users, Tf_RFA& editor, Tf_UnpostRemarks& unpostRemarks,
                 SystemUpdate& update)
    : m_db(db)
    , m_serverTime(serverTime)
    , m_listData(listData)
    , m_sessionMarker(sessionMarker)
    , m_companyInfo(companyInfo)
    , m_reportDb(reportDb)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_clock(std::move(clock))
    , m_workingDir(workingDir)
    , m_login(login)
    , m_users(users)
    , m_editor(editor)
    , m_unpostRemarks(unpostRemarks)
    , m_update(update) {
    refreshTimer.setInterval(refreshInterval);
    updateTimer.setInterval(updateInterval);
    connect(&refreshTimer, &QTimer::timeout, this, &Tf_Main::refreshList);
    // The update check is created after this window: reached only once the
    // timer ticks.
    connect(&updateTimer, &QTimer::timeout, this, [this] { m_update.tmr_UpdateTimer(); });
    connect(&preparingTimer, &QTimer::timeout, this, &Tf_Main::prepareNext);
}

void Tf_Main::prepareNext() {
    preparingTimer.setInterval(0);
    if (m_preparing.empty()) {
        preparingTimer.stop();
        return;
    }
    const auto step = std::move(m_preparing.front());
    m_preparing.erase(m_preparing.begin());
    try {
        step();
    } catch (const DbError&) {
        // Nothing is told here: the opening runs the statement and tells
        // whatever fails then.
        m_preparing.clear();
    }
    if (m_preparing.empty())
        preparingTimer.stop();
}

QDateTime Tf_Main::dateUpdated() {
    return QDateTime(QDate(2021, 3, 3), QTime(11, 0));
}

QColor Tf_Main::nameCellColour(const QString& cf4posted) {
    if (cf4posted == QLatin1String("Y"))
        return postedColour();
    if (cf4posted == QLatin1String("N"))
        return draftColour();
    return QColor();
}

Tf_Main::DateRange Tf_Main::defaultDates(const QDateTime& now) {
    const QDate back = now.addSecs(-defaultRangeHours * 3600).date();
    const QDate today = now.date();
    return {QDate(back.year(), back.month(), 1),
            QDate(today.year(), today.month(), today.daysInMonth())};
}

QString Tf_Main::footerText(int rows, const QLocale& locale) {
    // "###,###" shows no digit at all for zero.
    return QStringLiteral("No of Pat(s): ") + (rows == 0 ? QString() : locale.toString(rows));
}

QString Tf_Main::footer() const {
    const Dataset& list = m_listData.brw_IpdList;
    const int rows = list.isOpen() ? list.recordCount() : 0;
    int listed = rows;
    if (m_atRiskOnly) {
        listed = 0;
        for (int row = 0; row < rows; ++row)
            listed += rowListed(row) ? 1 : 0;
    }
    return footerText(listed);
}

std::optional<int> Tf_Main::filingDaysLeft(int row) const {
    const Dataset& list = m_listData.brw_IpdList;
    if (!list.isOpen() || row < 0 || row >= list.recordCount())
        return std::nullopt;
    const QVariant left = list.valueAt(row, list.fieldIndex(QStringLiteral("FILINGDAYSLEFT")));
    return left.isNull() ? std::nullopt : std::optional<int>(left.toInt());
}

bool Tf_Main::rowListed(int row) const {
    return !m_atRiskOnly || filingAtRisk(filingDaysLeft(row));
}

void Tf_Main::setAtRiskOnly(bool checked) {
    m_atRiskOnly = checked;
    if (checked)
        m_listStatus = 1;
    emit changed();
    search(m_search);
}

QString Tf_Main::ipAddress() const {
    return ipAddress(QHostInfo::localHostName());
}

QString Tf_Main::ipAddress(const QString& hostName) {
    const QHostInfo info = QHostInfo::fromName(hostName);
    if (info.error() != QHostInfo::NoError)
        return QString();
    QString address;
    for (const QHostAddress& a : info.addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            address = a.toString();
    }
    return address;
}

void Tf_Main::setListStatus(int index) {
    m_listStatus = index;
    if (index == 0)
        m_atRiskOnly = false;
    emit changed();
}

void Tf_Main::setFilterColumn(int index) {
    m_filter = index;
    emit changed();
}

void Tf_Main::setDateFrom(const QDate& date) {
    m_from = date;
    emit changed();
}

void Tf_Main::setDateTo(const QDate& date) {
    m_to = date;
    emit changed();
}

void Tf_Main::setSearchText(const QString& text) {
    m_search = text.toUpper();
    emit changed();
}

bool Tf_Main::usersEnabled() const {
    return m_session.administrator;
}

bool Tf_Main::trayIconVisible() const {
    return m_update.trayIconVisible();
}

bool Tf_Main::unpostEnabled() const {
    return m_session.unpost;
}

void Tf_Main::showSession(const Session& session) {
    m_status1 = session.loggedIn ? QStringLiteral("User : ") + session.username : QString();
    emit changed();
}

void Tf_Main::openConnections() {
    const Config config = readConfig(m_workingDir);
    if (!config.found)
        m_dialogs.warning(QStringLiteral("Config.txt not found. Please create a config textfile."));
    // Without a database there is nothing the program can do: the connection
    // says why it cannot open, and the program ends.
    const DatabaseLogin login = databaseLogin(m_workingDir);
    m_db.open(config.database, login);
    // The report window's connection attaches when it is first used: the
    // start-up makes the one attachment it works with.
    m_reportDb.openOnFirstUse(config.database, login);
    m_update.setServer(config.updateServer);
}

void Tf_Main::failStartUp(const QString& reason) {
    m_db.close();
    m_reportDb.close();
    const QString text = reason + QStringLiteral("\n\nKelvor will close.");
    // Also on the standard error, for whoever started the program from a
    // script or a terminal.
    qCritical("Kelvor: %s", qUtf8Printable(text));
    m_dialogs.error(text);
    m_dialogs.terminate(1);
}

void Tf_Main::loadCompany() {
    Dataset& company = m_companyInfo;
    company.close();
    company.setWhere(QStringLiteral("where ID = ?"), {1});
    company.open();
}

void Tf_Main::start() {
    if (m_started)
        return;
    m_started = true;

    // Up to the login window, any failure ends the program: there is no
    // main window to work in without the database and the hospital's record.
    try {
        openConnections();
        loadCompany();
    } catch (const std::exception& e) {
        failStartUp(QString::fromUtf8(e.what()));
        return;
    } catch (...) {
        failStartUp(QStringLiteral("The start-up failed because of an unexpected error."));
        return;
    }

    // "Tessaly CF4 Template V1.02 03/03/2021 11:00AM"
    const QString productCaption = QString::fromLatin1(product::wardName) + QLatin1Char(' ') +
                                   QString::fromLatin1(product::version);
    m_login.setCaption(productCaption + QLatin1Char(' ') + buildStamp());
    if (!m_login.showModal())
        return;

    const Dataset& company = m_companyInfo;
    const QString hospital =
        company.isEmpty() ? QString() : company.asString(QStringLiteral("NAME"));
    // "<hospital> Tessaly CF4 Template V1.02 Build 03/03/2021 11:00AM"
    m_caption =
        hospital + QLatin1Char(' ') + productCaption + QStringLiteral(" Build ") + buildStamp();

    const DateRange range = defaultDates(m_clock());
    m_from = range.from;
    m_to = range.to;
    m_filter = 0;
    m_listStatus = 0;
    emit changed();

    // The first search has an empty filter text.
    search(QString());

    m_update.hideTrayIcon();
    updateTimer.start();
    emit changed();

    m_preparing = m_editor.openingPreparations();
    preparingTimer.start(preparingDelay);
}

void Tf_Main::search(const QString& text) {
    emit searching(true);
    const auto done = qScopeGuard([this] { emit searching(false); });
    InpatientFilter filter;
    filter.discharged = m_listStatus == 1;
    filter.filterIndex = m_filter;
    filter.from = m_from;
    filter.to = m_to;
    filter.text = text;
    filter.atRiskOnly = m_atRiskOnly;
    try {
        searchInpatients(m_db, m_serverTime, m_sessionMarker, m_listData, filter);
    } catch (...) {
        // The legend follows the list also when the search fails: the
        // counters are those of what the failed search left.
        showCounts();
        throw;
    }

    Dataset& list = m_listData.brw_IpdList;
    if (hospid > 0 && list.isOpen())
        list.locate(QStringLiteral("ID"), hospid);
    // The current row is one the list shows, so Enter never opens a stay
    // the filter hides.
    if (list.isOpen() && !list.isEmpty() && !rowListed(list.recNo())) {
        for (int row = 0; row < list.recordCount(); ++row) {
            if (rowListed(row)) {
                list.setRecNo(row);
                break;
            }
        }
    }
    showCounts();
}

void Tf_Main::showCounts() {
    const InpatientCounts& counts = m_listData.counts;
    m_legendEmpty = legendText(QStringLiteral("Empty"), counts.empty);
    m_legendDraft = legendText(QStringLiteral("Draft"), counts.draft);
    m_legendPosted = legendText(QStringLiteral("Posted"), counts.posted);
    emit changed();
}

void Tf_Main::searchAsTyped() {
    search(m_search);
}

void Tf_Main::searchKeyPressed(int key) {
    if (isEnter(key))
        searchAsTyped();
}

void Tf_Main::setAutoRefresh(bool checked) {
    m_autoRefresh = checked;
    if (checked)
        refreshTimer.start();
    else
        refreshTimer.stop();
    emit changed();
}

void Tf_Main::refreshList() {
    if (m_editor.isOpen())
        return;
    // The timer waits while a failed refresh is reported: during an outage
    // one message stands on the screen, not one more every 20 seconds.
    refreshTimer.stop();
    try {
        search(trimBlanks(m_search));
    } catch (const DbError& error) {
        m_dialogs.error(error.message());
    }
    if (m_autoRefresh)
        refreshTimer.start();
}

void Tf_Main::viewPatient(int row) {
    Dataset& list = m_listData.brw_IpdList;
    if (!list.isOpen() || row < 0 || row >= list.recordCount())
        return;
    list.setRecNo(row);
    ViewPatExecute();
}

bool Tf_Main::ViewPatExecute() {
    Dataset& list = m_listData.brw_IpdList;
    if (!list.isOpen() || list.isEmpty())
        return false;
    const Stay stay = stayOfListRow(list);
    // No refresh of the list while the stay is claimed and loaded: the claim
    // may wait on the database with the window still painting.
    refreshTimer.stop();
    // Nor any preparing ahead: the claim runs in a thread of its own, and
    // the connection takes one statement at a time.
    preparingTimer.stop();
    if (!m_editor.openStay(stay)) {
        if (m_autoRefresh)
            refreshTimer.start();
        if (!m_preparing.empty())
            preparingTimer.start(0);
        return false;
    }
    // The opening prepared what it runs.
    m_preparing.clear();
    hospid = stay.id;
    return true;
}

void Tf_Main::logOff() {
    m_editor.shutDown();
    // The user list is not left open for whoever logs in next.
    m_users.close();
    m_login.showModal();
}

void Tf_Main::exitApplication() {
    if (m_dialogs.confirm(QStringLiteral("Do you want to exit application?")))
        endProgram();
}

void Tf_Main::endProgram() {
    m_editor.shutDown();
    m_dialogs.terminate(0);
}

bool Tf_Main::openUsers() {
    return m_users.open();
}

bool Tf_Main::UnpostExecute() {
    if (!m_session.unpost) {
        m_dialogs.warning(notAllowedToUnpostText());
        return false;
    }
    Dataset& list = m_listData.brw_IpdList;
    if (!list.isOpen() || list.isEmpty())
        return false;
    if (!m_unpostRemarks.unpost(stayOfListRow(list)))
        return false;
    search(m_search);
    return true;
}

bool Tf_Main::releaseRecordHolderEnabled() const {
    return m_session.administrator;
}

namespace {

QString holderText(const SummaryHolder& holder) {
    const QString address =
        holder.address.isEmpty() ? QStringLiteral("of unknown address") : holder.address;
    return QStringLiteral("%1 (workstation %2, last saved on %3 at %4)")
        .arg(holder.name, address, datetext::date(holder.lastSaved),
             datetext::time(holder.lastSaved));
}

} // namespace

QString Tf_Main::releaseQuestion(const SummaryHolder& holder) {
    return QStringLiteral("The clinical summary of this stay is held by %1.\n\n"
                          "Release it only when that workstation has stopped working: what was "
                          "typed there since its last save is lost.\n\n"
                          "Release the record holder?")
        .arg(holderText(holder));
}

bool Tf_Main::releaseRecordHolder() {
    if (!releaseRecordHolderEnabled()) {
        m_dialogs.warning(
            QStringLiteral("Only an administrator can release the holder of a clinical summary."));
        return false;
    }
    Dataset& list = m_listData.brw_IpdList;
    if (!list.isOpen() || list.isEmpty())
        return false;
    const Stay stay = stayOfListRow(list);
    if (m_editor.isEditing(stay.id)) {
        m_dialogs.warning(QStringLiteral("This workstation has the stay open in the clinical "
                                         "summary editor. Close the editor instead."));
        return false;
    }
    const std::optional<SummaryHolder> held = heldSummary(m_db, stay.id);
    if (!held) {
        m_dialogs.information(QStringLiteral("Nobody holds the clinical summary of this stay."));
        return false;
    }
    if (!m_dialogs.confirm(releaseQuestion(*held)))
        return false;
    const HolderRelease release = releaseSummaryHolder(m_db, *held);
    switch (release.outcome) {
    case HolderRelease::Outcome::Released:
        m_dialogs.information(
            QStringLiteral("The clinical summary is released: it can be opened again."));
        return true;
    case HolderRelease::Outcome::Changed:
        m_dialogs.warning(
            release.holderNow
                ? QStringLiteral("The clinical summary was not released: it is now held by %1.")
                      .arg(holderText(*release.holderNow))
                : QStringLiteral("The clinical summary was not released: its holder has "
                                 "released it meanwhile."));
        return false;
    case HolderRelease::Outcome::Busy:
        m_dialogs.warning(QStringLiteral("The clinical summary was not released: it is being "
                                         "changed by another workstation or program. Please try "
                                         "again in a moment."));
        return false;
    }
    return false;
}

} // namespace kelvor
