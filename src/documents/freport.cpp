#include "documents/freport.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "data/dm1.h"
#include "summary/stay.h"

namespace kelvor {

Tf_Report::Tf_Report(Tdm_1& dm, Dialogs& dialogs)
    : m_dm(dm)
    , m_dialogs(dialogs)
    , m_cf4(dm) {}

bool Tf_Report::canPrint(DocumentMode mode) const {
    return mode == DocumentMode::Cf4;
}

void Tf_Report::print(DocumentMode mode, const Stay& stay) {
    if (!canPrint(mode))
        return;
    try {
        m_cf4.prepare(stay.id, stay.attendingPhysician);
    } catch (const DbError& error) {
        m_dialogs.error(s("The CF4 could not be printed.\n\n") + error.message());
        return;
    }
    m_current = &m_cf4;
    m_dialogs.execModal(ModalWindow::Report);
}

} // namespace kelvor
