#include "summary/funpostremarks.h"

#include "summary/frfa.h"

namespace kelvor {

Tf_UnpostRemarks::Tf_UnpostRemarks(Tdm_1& dm, const Session& session, Dialogs& dialogs,
                                   const Tf_RFA& editor)
    : m_dm(dm)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_editor(editor) {}

void Tf_UnpostRemarks::setRemarks(const QString& text) {
    m_remarks = text;
}

QString Tf_UnpostRemarks::unstorableCharacterHint(const QString&) const {
    return {};
}

bool Tf_UnpostRemarks::unpost(const Stay&) {
    return false;
}

QString notAllowedToUnpostText() {
    return QStringLiteral("Your account is not allowed to unpost a clinical summary.");
}

} // namespace kelvor
