#pragma once

#include "documents/cf3record.h"
#include "documents/clinicalrecord.h"
#include "documents/dischargesummary.h"
#include "documents/medicalabstract.h"
#include "documents/obhistory.h"
#include "summary/companionstores.h"

#include <array>

namespace kelvor {

class Connection;
struct DocumentData;
struct MedicineData;
struct OrderData;
struct ServerTime;
struct SummaryData;
class Dialogs;

// The five companion documents of the stay open in the editor, which the
// editor switches between (DocumentMode 2 to 6), and their "Copy Info from
// CF4" buttons.
//
// How the pages bind to them: each page's controls bind by column name to
// the current row of document(mode)->rows(), which stays in editing while
// the stay is open; a store reads it again (reset()).
class CompanionDocuments : public CompanionStores {
public:
    CompanionDocuments(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
                       MedicineData& medicineData, OrderData& orderData, DocumentData& documentData,
                       const Session& session, Dialogs& dialogs);

    // The document of `mode`; null for the CF4 and the referral modes.
    CompanionDocument* document(DocumentMode mode) const;
    // The CF3, for what its page shows as the clinical summary's.
    const Cf3Record& cf3() const { return m_cf3; }

    // "Copy Info from CF4" of the document's first page: asks its question,
    // then stores the document, copying when answered Yes (a No stores it
    // as it is). A refused write is shown and the page keeps what was
    // typed; texts cut to fit are told. True when stored.
    bool copyFromCf4(DocumentMode mode);
    // The question the copy button asks; empty for a document without one.
    static QString copyQuestion(DocumentMode mode);

    void open(const Stay& stay, bool newSummary) override;
    void close();
    Dataset* stageSelected(DocumentMode mode, const QDateTime& now) override;
    Dataset* stageUpdate(DocumentMode mode, const QDateTime& now) override;
    QString stored(DocumentMode mode) override;
    void keepEditing(DocumentMode mode) override;
    QString title(DocumentMode mode) const override;

private:
    Dialogs& m_dialogs;
    DischargeSummary m_dischargeSummary;
    MedicalAbstract m_medicalAbstract;
    ClinicalRecord m_clinicalRecord;
    ObHistory m_obHistory;
    Cf3Record m_cf3;
    // By mode, from DocumentMode::DischargeSummary on.
    const std::array<CompanionDocument*, 5> m_byMode;
};

} // namespace kelvor
