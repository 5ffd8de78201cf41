/*
 * Keeps the Patient's Clinical Record in step with the summary through the shared
 * CompanionDocument steps. On a copy it overwrites six columns from the summary in qry_RFA and
 * composes the blood pressure from two summary columns. On every store it refreshes the chief
 * complaint from the stay's record.
 */
#include "documents/clinicalrecord.h"

#include "base/literal.h"
#include "data/connection.h"
#include "data/servertime.h"
#include "documents/documentdata.h"
#include "summary/summarydata.h"

namespace kelvor {

// The two stamp columns name who created and who last updated the record. The labels give the
// words the shortening notice uses for each column.
ClinicalRecord::ClinicalRecord(Connection& db, const ServerTime& serverTime,
                               SummaryData& summaryData, DocumentData& documentData,
                               const Session& session)
    : CompanionDocument(db, serverTime, summaryData, session, documentData.qry_PCR,
                        {"CREATEDBY", "UPDATEDBY"}, s("the Patient's Clinical Record"),
                        {{"PASTMEDHISTORY", "Past Medical History"},
                         {"NEUROEXAM", "Neurologic Exam (if applicable)"},
                         {"NOI", "Brief History of Present Illness/Medico Legal Case"},
                         {"CHIEFCOMP", "Chief Complaint"},
                         {"BP", "BP"},
                         {"HR", "HR"},
                         {"RR", "RR"},
                         {"TEMP", "TEMP"}}) {}

QString ClinicalRecord::copyQuestion() {
    return s("Overwrite Past Medical History, Neuro Examination and Vital Signs?");
}

void ClinicalRecord::copyFromSummary() {
    const Dataset& summary = m_summaryData.qry_RFA;
    const struct {
        const char* column;
        const char* from;
    } copies[] = {
        {"PASTMEDHISTORY", "PERTINENTMEDHISTORY"},
        {"NEUROEXAM", "NEUROOTHERS"},
        {"HR", "VITALHR"},
        {"RR", "VITALRR"},
        {"TEMP", "VITALTEMP"},
        {"NOI", "HISTORYOFPRESENTILLNESS"},
    };
    // Each copy overwrites its column with whatever the summary holds, a null value included.
    for (const auto& copy : copies)
        set(copy.column, summary.value(s(copy.from)));
    set("BP", summaryText("SYSTOLIC") + s("/") + summaryText("DIALOTIC"));
}

void ClinicalRecord::refreshFromStay() {
    const Dataset& stay = m_summaryData.qry_HospRec;
    // A closed or empty stay record leaves the chief complaint as it was.
    if (stay.isOpen() && !stay.isEmpty())
        set("CHIEFCOMP", stay.value(s("CHIEFCOMPLAINT")));
}

} // namespace kelvor
