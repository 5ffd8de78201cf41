#pragma once

#include "base/modalwindow.h"

#include <QString>

#include <optional>

namespace kelvor {

class Dataset;
class Dialogs;
struct ServerTime;
struct Session;

// A new entry of one of the hospital's shared name lists (frequencies,
// routes): the window "Description:" binds its text field to NAME of the
// pending new row of entry() and closes accepted on "&Save".
class NameListEntry {
public:
    virtual ~NameListEntry() = default;

    // Opens the window on a new row. The saved name (the list is read
    // again), or nothing when the window was cancelled.
    std::optional<QString> add();

    Dataset& entry() const { return m_entry; }
    // The characters the name takes.
    int maxNameLength() const { return m_maxNameLength; }
    // Routes are kept in capitals as they are typed.
    bool upperCase() const { return m_upperCase; }
    QString caption() const { return m_caption; }

protected:
    NameListEntry(const ServerTime& serverTime, const Session& session, Dialogs& dialogs,
                  Dataset& entry, Dataset& list, ModalWindow window, const QString& caption,
                  int maxNameLength, bool upperCase);

private:
    const ServerTime& m_serverTime;
    const Session& m_session;
    Dialogs& m_dialogs;
    Dataset& m_entry;
    Dataset& m_list;
    ModalWindow m_window;
    QString m_caption;
    int m_maxNameLength;
    bool m_upperCase;
};

// Opens a list of names as every drop-down of the medicine record shows it:
// live entries with a name.
void openNameList(Dataset& list);
// Prepares the statement openNameList runs (Dataset::prepareWhere).
void prepareNameList(const Dataset& list);

} // namespace kelvor
