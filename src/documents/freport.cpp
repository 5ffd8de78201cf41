/*
 * Dispatches a print request to the printout member for the document's mode. print() first checks
 * the mode range, then prepares the printout from the data as it stands. A database failure is
 * reported in an error dialog. When the referral letter in the editor differs from its stored
 * form, the user is told so. Otherwise the printout becomes current and the report window opens
 * modally. prepare() can also be called on its own for a preview or a file.
 */
#include "documents/freport.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "data/dataset.h"
#include "summary/stay.h"
#include "users/session.h"

namespace kelvor {

// Each printout is built once here and lives as long as this object; every print prepares the same
// member again rather than making a new one.
Tf_Report::Tf_Report(const ServerTime& serverTime, SummaryData& summaryData,
                     MedicineData& medicineData, OrderData& orderData, DiagnosisData& diagnosisData,
                     DocumentData& documentData, const Dataset& referralForm,
                     const Dataset& referralLetter, const Session& session, Dialogs& dialogs)
    : m_letterInEditor(referralLetter)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_cf4(summaryData, medicineData, orderData, documentData)
    , m_dischargeSummary(serverTime, summaryData, documentData)
    , m_medicalAbstract(summaryData, documentData)
    , m_ob(summaryData, documentData)
    , m_pcr(summaryData, documentData)
    , m_cf3(summaryData, documentData)
    , m_referralForm(referralForm, documentData, diagnosisData)
    , m_referralLetter(documentData) {}

bool Tf_Report::canPrint(DocumentMode mode) const {
    // The check relies on the enum order: every mode from Cf4 through ReferralLetter counts as
    // printable.
    return mode >= DocumentMode::Cf4 && mode <= DocumentMode::ReferralLetter;
}

Printout* Tf_Report::prepare(DocumentMode mode, const Stay& stay) {
    switch (mode) {
    case DocumentMode::Cf4:
        m_cf4.prepare(stay.id, stay.attendingPhysician);
        return &m_cf4;
    case DocumentMode::DischargeSummary:
        m_dischargeSummary.prepare(stay, m_session.username);
        return &m_dischargeSummary;
    case DocumentMode::MedicalAbstract:
        m_medicalAbstract.prepare(stay.id);
        return &m_medicalAbstract;
    case DocumentMode::ClinicalRecord:
        m_pcr.prepare(stay, m_session.username);
        return &m_pcr;
    case DocumentMode::ObHistory:
        m_ob.prepare(stay, m_session.username);
        return &m_ob;
    case DocumentMode::Cf3:
        m_cf3.prepare(stay);
        return &m_cf3;
    case DocumentMode::ReferralForm:
        m_referralForm.prepare();
        return &m_referralForm;
    case DocumentMode::ReferralLetter:
        m_referralLetter.prepare(stay.id);
        return &m_referralLetter;
    // A mode with no case here gives null, so any caller of prepare() must check the pointer.
    default:
        return nullptr;
    }
}

void Tf_Report::print(DocumentMode mode, const Stay& stay) {
    if (!canPrint(mode))
        return;
    Printout* chosen = nullptr;
    // Preparation happens before m_current changes, so a failed read opens no window and leaves
    // the earlier printout as current.
    try {
        chosen = prepare(mode, stay);
    } catch (const DbError& error) {
        // "Print CF4" names the document: "CF4".
        const QString document = editorpages::printCaption(mode).mid(6).replace(s("&&"), s("&"));
        m_dialogs.error(s("The ") + document + s(" could not be printed.\n\n") + error.message());
        return;
    }
    // The letter prints as stored: changes not saved yet are not in it.
    if (mode == DocumentMode::ReferralLetter && m_referralLetter.differsFrom(m_letterInEditor))
        m_dialogs.information(s("The referral letter prints as it was last saved: the changes "
                                "made since are not in it. Save the letter first to print them."));
    // Set only after a successful prepare, so printout() returns the document just prepared when
    // the modal window draws it.
    m_current = chosen;
    m_dialogs.execModal(ModalWindow::Report);
}

} // namespace kelvor
