/*
 * Adds one entry to a shared name list: add() opens the entry query on no row (WHERE ID = 0),
 * appends the row the modal window edits and, when it is accepted, stamps creator, server time and
 * CANCELLED 'N', applies it and reopens the list so the drop-downs show the new name. openNameList
 * and prepareNameList share one where text.
 */
#include "medication/namelistentry.h"

#include "base/dialogs.h"
#include "data/servertime.h"
#include "users/session.h"

namespace kelvor {

NameListEntry::NameListEntry(const ServerTime& serverTime, const Session& session, Dialogs& dialogs,
                             Dataset& entry, Dataset& list, ModalWindow window,
                             const QString& caption, int maxNameLength, bool upperCase)
    : m_serverTime(serverTime)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_entry(entry)
    , m_list(list)
    , m_window(window)
    , m_caption(caption)
    , m_maxNameLength(maxNameLength)
    , m_upperCase(upperCase) {}

std::optional<QString> NameListEntry::add() {
    m_entry.reopenWhere(QStringLiteral("WHERE ID = 0"));
    m_entry.append();
    if (!m_dialogs.execModal(m_window)) {
        // The pending row is dropped and nothing is written.
        m_entry.cancel();
        return std::nullopt;
    }
    // The name is not checked: an empty one is stored and stays out of the
    // lists, which show only named entries.
    m_entry.setValue(QStringLiteral("CREATEDBY"), m_session.userid);
    m_entry.setValue(QStringLiteral("CREATEDDATETIME"), m_serverTime.serverDateTime());
    m_entry.setValue(QStringLiteral("CANCELLED"), QStringLiteral("N"));
    m_entry.post();
    try {
        m_entry.applyUpdates();
    } catch (...) {
        // The entry query is closed on a failed write before the error goes on.
        m_entry.close();
        throw;
    }
    // Read before the list is reopened.
    const QString name = m_entry.asString(QStringLiteral("NAME"));
    openNameList(m_list);
    return name;
}

namespace {
const char* const nameListWhere = "WHERE CANCELLED = 'N' AND (NAME IS NOT NULL AND  NAME <> '')";
}

void openNameList(Dataset& list) {
    list.reopenWhere(QString::fromLatin1(nameListWhere));
}

void prepareNameList(const Dataset& list) {
    list.prepareWhere(QString::fromLatin1(nameListWhere));
}

} // namespace kelvor
