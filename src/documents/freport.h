#pragma once

#include "documents/cf3printout.h"
#include "documents/cf4printout.h"
#include "documents/dsprintout.h"
#include "documents/medabsprintout.h"
#include "documents/obprintout.h"
#include "documents/pcrprintout.h"
#include "documents/referralprintouts.h"
#include "summary/documentprinter.h"

namespace kelvor {

class Dialogs;
class Tdm_1;
struct Session;

// The report window's logic: the printouts of the documents and the preview
// they are shown in (ModalWindow::Report), from which the user prints or
// saves a PDF. The preview window draws printout() on its printer.
class Tf_Report : public DocumentPrinter {
public:
    Tf_Report(Tdm_1& dm, const Session& session, Dialogs& dialogs);

    bool canPrint(DocumentMode mode) const override;
    void print(DocumentMode mode, const Stay& stay) override;

    // The document's printout prepared from the data as it stands, for a
    // preview or a file; null for a document without one. Throws DbError.
    Printout* prepare(DocumentMode mode, const Stay& stay);
    // The printout being previewed; null before the first print.
    Printout* printout() const { return m_current; }
    Cf4Printout& cf4() { return m_cf4; }
    MedicalAbstractPrintout& medicalAbstract() { return m_medicalAbstract; }
    // How many lines the editor's course-in-the-ward memo shows, which
    // decides whether the Discharge Summary's course goes on page 2.
    void setCourseLineCount(DischargeSummaryPrintout::LineCount count) {
        m_dischargeSummary.setLineCount(std::move(count));
    }

private:
    Tdm_1& m_dm;
    const Session& m_session;
    Dialogs& m_dialogs;
    Cf4Printout m_cf4;
    DischargeSummaryPrintout m_dischargeSummary;
    MedicalAbstractPrintout m_medicalAbstract;
    ObPrintout m_ob;
    PcrPrintout m_pcr;
    Cf3Printout m_cf3;
    ReferralFormPrintout m_referralForm;
    ReferralLetterPrintout m_referralLetter;
    Printout* m_current = nullptr;
};

} // namespace kelvor
