/*
 * Drives the user administration window over the qry_User dataset. Open, search, add and edit each
 * start with allowed(), which warns and refuses unless the session holds the administrator right.
 * Open and search reload qry_User through openSearch with a WHERE clause and move to its first
 * row. Add and edit put that row into append or edit mode and hand it to the credentials window,
 * which reverts it when not accepted. Close drops the dataset, so the footer falls back to 0.
 */
#include "users/fusers.h"

#include "base/dialogs.h"
#include "data/dataset.h"
#include "users/fuserstemp.h"
#include "users/searchfilter.h"
#include "users/session.h"
#include "users/userdata.h"

#include <QLocale>

namespace kelvor {

namespace {

QString text(const char* s) {
    return QString::fromUtf8(s);
}

const QString yes = QStringLiteral("Y");

} // namespace

Tf_Users::Tf_Users(UserData& userData, const Session& session, Dialogs& dialogs,
                   Tf_UserTemp& credentials)
    : m_userData(userData)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_credentials(credentials)
    , m_caption(text("Users")) {}

void Tf_Users::setSearchText(const QString& value) {
    m_search = value;
    emit changed();
}

QString Tf_Users::footerText() const {
    const Dataset& users = m_userData.qry_User;
    // A closed dataset counts as 0 rows; the count is formatted by the default locale, e.g. 1234
    // as "1,234" under English.
    return QLocale().toString(users.isOpen() ? users.recordCount() : 0);
}

bool Tf_Users::allowed() {
    if (m_session.administrator)
        return true;
    m_dialogs.warning(notAdministratorText());
    return false;
}

void Tf_Users::load(const QString& where, const QVariantList& values) {
    Dataset& users = m_userData.qry_User;
    openSearch(users, where, values);
    users.first();
}

bool Tf_Users::open() {
    if (!allowed())
        return false;
    // The list is reloaded whole, so the search field starts empty to match.
    setSearchText(QString());
    load(text("WHERE CANCELLED = 'N'"), {});
    Dataset& physicians = m_userData.brw_Physicians;
    // Closed before the new filter is set, so the open runs with the active-only WHERE.
    physicians.close();
    physicians.setWhere(text("WHERE CANCELLED = 'N'"));
    physicians.open();
    m_caption = text("Users");
    return true;
}

void Tf_Users::close() {
    emit closeRequested();
    m_userData.qry_User.close();
    setSearchText(QString());
}

void Tf_Users::search() {
    if (!allowed())
        return;
    // "ANN" is bound as "%ANN%", matching names that contain ANN anywhere; a typed % or _ also
    // acts as a LIKE wildcard.
    load(text("WHERE NAME LIKE ? AND CANCELLED = 'N'"),
         {QString(QLatin1Char('%') + m_search + QLatin1Char('%'))});
}

void Tf_Users::addUser() {
    if (!allowed())
        return;
    Dataset& users = m_userData.qry_User;
    // Add works even before open, loading the active list first so that append has a dataset.
    if (!users.isOpen())
        load(text("WHERE CANCELLED = 'N'"), {});
    users.append();
    editInCredentials(true);
}

void Tf_Users::editUser() {
    if (!allowed())
        return;
    Dataset& users = m_userData.qry_User;
    // With nothing loaded or no row, edit does nothing and shows nothing.
    if (!users.isOpen() || users.isEmpty())
        return;
    users.edit();
    editInCredentials(false);
}

void Tf_Users::editInCredentials(bool newRow) {
    m_credentials.loadCurrentRow(newRow);
    if (!m_dialogs.execModal(ModalWindow::UserTemp))
        m_userData.qry_User.revertRow();
}

bool Tf_Users::isDoctor(const Dataset& users, int row) {
    return users.valueAt(row, users.fieldIndex(text("ISDOCTOR"))).toBool();
}

bool Tf_Users::hasRxAccess(const Dataset& users, int row) {
    // Only exactly "Y" counts as access; "N", empty or null do not.
    return users.valueAt(row, users.fieldIndex(text("PHARMACYACCESS"))).toString() == yes;
}

} // namespace kelvor
