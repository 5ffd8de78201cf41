#include "documents/freport.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "data/dm1.h"
#include "summary/stay.h"

namespace kelvor {

Tf_Report::Tf_Report(Tdm_1& dm, Dialogs& dialogs)
    : m_dm(dm)
    , m_dialogs(dialogs)
    , m_cf4(dm)
    , m_medicalAbstract(dm) {}

bool Tf_Report::canPrint(DocumentMode mode) const {
    return mode == DocumentMode::Cf4 || mode == DocumentMode::MedicalAbstract;
}

void Tf_Report::print(DocumentMode mode, const Stay& stay) {
    if (!canPrint(mode))
        return;
    Printout* chosen = nullptr;
    try {
        if (mode == DocumentMode::Cf4) {
            m_cf4.prepare(stay.id, stay.attendingPhysician);
            chosen = &m_cf4;
        } else {
            m_medicalAbstract.prepare(stay.id);
            chosen = &m_medicalAbstract;
        }
    } catch (const DbError& error) {
        m_dialogs.error(s("The ") + (mode == DocumentMode::Cf4 ? s("CF4") : s("Medical Abstract")) +
                        s(" could not be printed.\n\n") + error.message());
        return;
    }
    m_current = chosen;
    m_dialogs.execModal(ModalWindow::Report);
}

} // namespace kelvor
