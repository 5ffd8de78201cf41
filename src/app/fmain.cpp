#include "app/fmain.h"

#include "app/application.h"
#include "app/config.h"
#include "app/inpatientsearch.h"
#include "data/calcfields.h"
#include "data/text.h"

#include <QHostAddress>
#include <QHostInfo>

namespace kelvor {

namespace {

constexpr int refreshInterval = 20 * 1000;
constexpr int updateInterval = 1000 * 1000;
constexpr qint64 defaultRangeHours = 2160; // 90 days

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

Tf_Main::Tf_Main(Application& app)
    : m_app(app) {
    tmr_Refresh.setInterval(refreshInterval);
    tmr_Update.setInterval(updateInterval);
    connect(&tmr_Refresh, &QTimer::timeout, this, &Tf_Main::tmr_RefreshTimer);
}

QDateTime Tf_Main::dateUpdated() {
    return QDateTime(QDate(2021, 3, 3), QTime(11, 0));
}

QColor Tf_Main::cxGrid1DBTableView1FULLNAMEStylesGetContentStyle(const QString& cf4posted) {
    if (cf4posted == QLatin1String("Y"))
        return AGreenStyle();
    if (cf4posted == QLatin1String("N"))
        return AYellowStyle();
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
    const Dataset& list = m_app.dm_1.brw_IpdList;
    return footerText(list.isOpen() ? list.recordCount() : 0);
}

QString Tf_Main::GetIPAddress() const {
    return GetIPAddress(QHostInfo::localHostName());
}

QString Tf_Main::GetIPAddress(const QString& hostName) {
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

void Tf_Main::setCxRadioGroup1(int index) {
    m_radio = index;
    emit changed();
}

void Tf_Main::setCxComboBox1(int index) {
    m_filter = index;
    emit changed();
}

void Tf_Main::setCxDateEdit1(const QDate& date) {
    m_from = date;
    emit changed();
}

void Tf_Main::setCxDateEdit2(const QDate& date) {
    m_to = date;
    emit changed();
}

void Tf_Main::setCxButtonEdit2(const QString& text) {
    m_search = text.toUpper();
    emit changed();
}

void Tf_Main::setCxButtonEdit1(const QString& text) {
    m_search1 = text.toUpper();
    emit changed();
}

QString Tf_Main::username() const {
    return m_app.session.username;
}

int Tf_Main::userid() const {
    return m_app.session.userid;
}

void Tf_Main::showUser(const QString& statusText, bool administrator, bool unpost) {
    m_status1 = statusText;
    m_users1Enabled = administrator;
    m_unpost1Enabled = unpost;
    emit changed();
}

bool Tf_Main::openConnections() {
    const Config config = readConfig(m_app.workingDir);
    if (!config.found)
        m_app.dialogs.warning(
            QStringLiteral("Config.txt not found. Please create a config textfile."));
    // Without a database there is nothing the program can do: the connection
    // says why it cannot open, and the program ends.
    try {
        const QString password = databasePassword(m_app.workingDir);
        m_app.dm_1.connectTo(config.database, password);
        m_app.reportDb.open(config.database, QStringLiteral("SYSDBA"), password);
    } catch (const DbError& e) {
        m_app.dm_1.db_1.close();
        m_app.dialogs.error(e.message() + QStringLiteral("\n\nKelvor will close."));
        m_app.dialogs.terminate();
        return false;
    }
    return true;
}

void Tf_Main::loadCompany() {
    Dataset& company = m_app.dm_1.brw_CompanyInfo;
    company.close();
    company.setLine(2, QStringLiteral("where ID = ?"), {1});
    company.open();
}

void Tf_Main::FormShow() {
    if (m_started)
        return;
    m_started = true;

    if (!openConnections())
        return;
    loadCompany();

    m_app.f_Login.setCaption(QStringLiteral("Tessaly CF4 Template V1.02 ") + buildStamp());
    if (!m_app.f_Login.showModal())
        return;

    const Dataset& company = m_app.dm_1.brw_CompanyInfo;
    const QString hospital =
        company.isEmpty() ? QString() : company.asString(QStringLiteral("NAME"));
    m_caption = hospital + QStringLiteral(" Tessaly CF4 Template V1.02 Build ") + buildStamp();

    const DateRange range = defaultDates(m_app.clock());
    m_from = range.from;
    m_to = range.to;
    m_filter = 0;
    m_radio = 0;
    emit changed();

    search(m_search1);

    m_trayIconVisible = false;
    tmr_Update.start();
    emit changed();
}

void Tf_Main::search(const QString& text) {
    InpatientFilter filter;
    filter.discharged = m_radio == 1;
    filter.filterIndex = m_filter;
    filter.from = m_from;
    filter.to = m_to;
    filter.text = text;
    searchInpatients(m_app.dm_1, filter);

    Dataset& list = m_app.dm_1.brw_IpdList;
    if (hospid > 0 && list.isOpen())
        list.locate(QStringLiteral("ID"), hospid);

    m_legendEmpty = legendText(QStringLiteral("Empty"), m_app.dm_1.empty);
    m_legendDraft = legendText(QStringLiteral("Draft"), m_app.dm_1.draft);
    m_legendPosted = legendText(QStringLiteral("Posted"), m_app.dm_1.posted);
    emit changed();
}

void Tf_Main::cxButtonEdit2KeyDown(int key) {
    if (isEnter(key))
        search(m_search);
}

void Tf_Main::cxButtonEdit2PropertiesButtonClick() {
    search(m_search);
}

void Tf_Main::cxButtonEdit1KeyDown(int key) {
    if (isEnter(key))
        search(m_search1);
}

void Tf_Main::cxButtonEdit1PropertiesButtonClick() {
    search(m_search1);
}

void Tf_Main::cxCheckBox1PropertiesChange(bool checked) {
    m_autoRefresh = checked;
    if (checked)
        tmr_Refresh.start();
    else
        tmr_Refresh.stop();
    emit changed();
}

void Tf_Main::tmr_RefreshTimer() {
    // The timer waits while a failed refresh is reported: during an outage
    // one message stands on the screen, not one more every 20 seconds.
    tmr_Refresh.stop();
    try {
        search(trimBlanks(m_search));
    } catch (const DbError& error) {
        m_app.dialogs.error(error.message());
    }
    if (m_autoRefresh)
        tmr_Refresh.start();
}

void Tf_Main::cxGrid1DBTableView1CellDblClick(int row) {
    Dataset& list = m_app.dm_1.brw_IpdList;
    if (list.isOpen() && row >= 0 && row < list.recordCount())
        list.setRecNo(row);
}

void Tf_Main::Logoff1Click() {
    m_app.f_Login.showModal();
}

void Tf_Main::ExitApplication1Click() {
    if (m_app.dialogs.confirm(QStringLiteral("Do you want to exit application?")))
        m_app.dialogs.terminate();
}

bool Tf_Main::Users1Click() {
    return m_app.f_Users.open();
}

bool Tf_Main::UnpostExecute() {
    if (!m_app.session.unpost) {
        m_app.dialogs.warning(
            QStringLiteral("Your account is not allowed to unpost a clinical summary."));
        return false;
    }
    return true;
}

} // namespace kelvor
