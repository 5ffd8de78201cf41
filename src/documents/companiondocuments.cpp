/*
 * Holds the five companion documents and sends each per-mode call to the one its mode names, found
 * by the mode's offset from DocumentMode::DischargeSummary into m_byMode. copyFromCf4 asks the
 * document's question, stores it in the document's own transaction, and reports a refused write or
 * shortened texts through the dialogs. The staging calls are passed straight through, null or
 * empty for a mode with no document, so the editor can apply the staged datasets in its own
 * transaction. open and close go to all five documents together.
 */
#include "documents/companiondocuments.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "data/connection.h"

namespace kelvor {

// m_byMode is declared after the five documents and is built from their addresses; its order must
// follow DocumentMode from DischargeSummary on, because document() indexes it by offset.
CompanionDocuments::CompanionDocuments(Connection& db, const ServerTime& serverTime,
                                       SummaryData& summaryData, MedicineData& medicineData,
                                       OrderData& orderData, DocumentData& documentData,
                                       const Session& session, Dialogs& dialogs)
    : m_dialogs(dialogs)
    , m_dischargeSummary(db, serverTime, summaryData, documentData, orderData, session)
    , m_medicalAbstract(db, serverTime, summaryData, documentData, medicineData, session)
    , m_clinicalRecord(db, serverTime, summaryData, documentData, session)
    , m_obHistory(db, serverTime, summaryData, documentData, session)
    , m_cf3(db, serverTime, summaryData, documentData, session)
    , m_byMode{&m_dischargeSummary, &m_medicalAbstract, &m_clinicalRecord, &m_obHistory, &m_cf3} {}

CompanionDocument* CompanionDocuments::document(DocumentMode mode) const {
    // DischargeSummary gives index 0 and the next four modes 1 to 4; a mode before it gives a
    // negative index and one past the fifth gives 5 or more, and both fall to null.
    const int index = int(mode) - int(DocumentMode::DischargeSummary);
    return index >= 0 && index < int(m_byMode.size()) ? m_byMode[index] : nullptr;
}

QString CompanionDocuments::copyQuestion(DocumentMode mode) {
    switch (mode) {
    case DocumentMode::DischargeSummary:
        return DischargeSummary::copyQuestion();
    case DocumentMode::MedicalAbstract:
        return MedicalAbstract::copyQuestion();
    case DocumentMode::ClinicalRecord:
        return ClinicalRecord::copyQuestion();
    case DocumentMode::ObHistory:
        return ObHistory::copyQuestion();
    // The CF3 and every other mode get an empty question, which makes copyFromCf4 return false
    // without asking.
    default:
        return {};
    }
}

bool CompanionDocuments::copyFromCf4(DocumentMode mode) {
    CompanionDocument* chosen = document(mode);
    const QString question = copyQuestion(mode);
    // Both are needed: a document without a question has no copy button, and a question without a
    // document has nothing to store.
    if (!chosen || question.isEmpty())
        return false;
    // A No still stores, only with copy false, so the row is stamped and linked to the stay either
    // way.
    const bool copy = m_dialogs.confirm(question);
    QString notice;
    try {
        notice = chosen->store(copy);
    } catch (const DbError& error) {
        QString what = chosen->title();
        // Turns "the Discharge Summary" into "The Discharge Summary" to open the sentence.
        what[0] = what[0].toUpper();
        m_dialogs.error(what + s(" was not saved.\n\n") + error.message());
        return false;
    }
    if (!notice.isEmpty())
        m_dialogs.information(notice);
    return true;
}

void CompanionDocuments::open(const Stay& stay, bool newSummary) {
    for (CompanionDocument* each : m_byMode)
        each->open(stay, newSummary);
    // Runs after all five are open, so the CF3 is marked on its freshly started row.
    if (newSummary)
        m_cf3.markNewStay();
}

void CompanionDocuments::close() {
    for (CompanionDocument* each : m_byMode)
        each->close();
}

Dataset* CompanionDocuments::stageSelected(DocumentMode mode, const QDateTime& now) {
    CompanionDocument* chosen = document(mode);
    // The CF3 has no copy button: its side-panel button always copies.
    return chosen ? chosen->stage(mode == DocumentMode::Cf3, now) : nullptr;
}

// A mode without a document stages nothing and gets null, which the caller leaves out of the
// transaction.
Dataset* CompanionDocuments::stageUpdate(DocumentMode mode, const QDateTime& now) {
    CompanionDocument* chosen = document(mode);
    return chosen ? chosen->stageUpdate(now) : nullptr;
}

QString CompanionDocuments::stored(DocumentMode mode) {
    CompanionDocument* chosen = document(mode);
    return chosen ? chosen->stored() : QString();
}

void CompanionDocuments::keepEditing(DocumentMode mode) {
    if (CompanionDocument* chosen = document(mode))
        chosen->keepEditing();
}

QString CompanionDocuments::title(DocumentMode mode) const {
    const CompanionDocument* chosen = document(mode);
    return chosen ? chosen->title() : QString();
}

} // namespace kelvor
