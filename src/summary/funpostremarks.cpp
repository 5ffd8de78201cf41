/*
 * Unposts a stay's posted clinical summary once the user gives remarks in a modal window. unpost()
 * checks the session's right and that the editor does not have the stay open, then finds the
 * posted row, opens the window and writes. Before the window opens, the caption and remarks are
 * reset and changed() is emitted, so the window reads fresh values; setRemarks() is how it hands
 * the text back.
 */
#include "summary/funpostremarks.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "data/connection.h"
#include "data/text.h"
#include "summary/frfa.h"
#include "users/session.h"

namespace kelvor {

Tf_UnpostRemarks::Tf_UnpostRemarks(Connection& db, const Session& session, Dialogs& dialogs,
                                   const Tf_RFA& editor)
    : m_db(db)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_editor(editor) {}

void Tf_UnpostRemarks::setRemarks(const QString& text) {
    // Longer text is cut to remarksLength: a pasted 600-character text keeps its first 500.
    m_remarks = text.left(remarksLength);
    emit changed();
}

QString Tf_UnpostRemarks::unstorableCharacterHint(const QString& text) const {
    return unstorableCharacterHintFor(m_db, text);
}

// Works on the summary by its key in short transactions of its own, never
// through the editor's datasets, and keeps no transaction open while the
// remarks window waits.
bool Tf_UnpostRemarks::unpost(const Stay& stay) {
    if (!m_session.unpost) {
        m_dialogs.warning(notAllowedToUnpostText());
        return false;
    }
    if (m_editor.isEditing(stay.id)) {
        m_dialogs.warning(
            s("This clinical summary is open in the editor. Close the editor first, then unpost."));
        return false;
    }
    const QString posted = s("SELECT ID FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ? AND "
                             "CF4POSTED = 'Y' ORDER BY ID");
    const auto rows = m_db.select(posted, {stay.id});
    if (rows.isEmpty()) {
        m_dialogs.information(s("Record is still unposted!"));
        return false;
    }
    // With ORDER BY ID, the lowest ID among the stay's posted rows is the one unposted.
    const int summaryId = rows.first().at(0).toInt();

    m_caption = stay.patientLine();
    m_remarks.clear();
    emit changed();
    // A window that is rejected ("Close") ends here, and nothing is written.
    if (!m_dialogs.execModal(ModalWindow::UnpostRemarks))
        return false;
    // Trimming is used only for this check; the remarks are stored as typed, blanks included.
    if (trimBlanks(m_remarks).isEmpty()) {
        m_dialogs.warning(s("Remarks cannot be empty!"));
        return false;
    }
    // The CF4POSTED = 'Y' condition makes the count 0 when the row was unposted after the SELECT,
    // which the next check reports.
    const int changed = m_db.execute(s("UPDATE HIS_PHICCF4 SET CF4POSTED = 'N', UNPOSTREMARKS = ? "
                                       "WHERE ID = ? AND CF4POSTED = 'Y'"),
                                     {m_remarks, summaryId});
    if (changed == 0) {
        // Unposted elsewhere while the remarks were being typed.
        m_dialogs.information(s("Record is still unposted!"));
        return false;
    }
    m_dialogs.information(s("Record has been unposted successfully!"));
    return true;
}

QString notAllowedToUnpostText() {
    return s("Your account is not allowed to unpost a clinical summary.");
}

} // namespace kelvor
