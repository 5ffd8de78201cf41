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
class Dataset;
struct ServerTime;
struct SummaryData;
struct MedicineData;
struct OrderData;
struct DiagnosisData;
struct DocumentData;
struct Session;

// The report window's logic: the printouts of the documents and the preview
// they are shown in (ModalWindow::Report), from which the user prints or
// saves a PDF. The preview window draws printout() on its printer.
class Tf_Report : public DocumentPrinter {
public:
    // Each printout reads the groups it prints; `referralForm` and
    // `referralLetter` are the referral documents as the editor holds them
    // (qry_refForm, qry_refLetter).
    Tf_Report(const ServerTime& serverTime, SummaryData& summaryData, MedicineData& medicineData,
              OrderData& orderData, DiagnosisData& diagnosisData, DocumentData& documentData,
              const Dataset& referralForm, const Dataset& referralLetter, const Session& session,
              Dialogs& dialogs);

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
    const Dataset& m_letterInEditor;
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
