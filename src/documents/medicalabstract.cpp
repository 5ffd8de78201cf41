/*
 * Specialises CompanionDocument for the Medical Abstract kept in qry_MedAbs. The constructor hands
 * the base the creator and updater columns, the document's name for messages, and four columns
 * with their numbered captions. copyFromSummary() writes the brief history, physical assessment
 * and medication from the summary and medicine data. refreshFromStay() writes the impression and
 * final diagnosis from the stay's admitting and principal diagnoses.
 */
#include "documents/medicalabstract.h"

#include "base/literal.h"
#include "data/connection.h"
#include "data/servertime.h"
#include "documents/documentdata.h"
#include "documents/physicalfindings.h"
#include "medication/medicationdata.h"
#include "summary/summarydata.h"

namespace kelvor {

MedicalAbstract::MedicalAbstract(Connection& db, const ServerTime& serverTime,
                                 SummaryData& summaryData, DocumentData& documentData,
                                 MedicineData& medicineData, const Session& session)
    : CompanionDocument(db, serverTime, summaryData, session, documentData.qry_MedAbs,
                        {"CREATEDBYID", "UPDATEDBYID"}, s("the Medical Abstract"),
                        {{"BRIEFHISTORY", "1. BRIEF HISTORY"},
                         {"PHYSICALASSESSMENT", "2. PHYSICAL ASSESSMENT"},
                         {"IMPRESSION", "3. IMPRESSION"},
                         {"FINALDIAGNOSIS", "6. FINAL DIAGNOSIS"}})
    , m_medicineData(medicineData) {}

QString MedicalAbstract::copyQuestion() {
    return s("Overwrite Physical Assessment and Brief History?");
}

void MedicalAbstract::copyFromSummary() {
    set("PHYSICALASSESSMENT", physicalfindings::assessment(m_summaryData.qry_RFA));
    set("BRIEFHISTORY", m_summaryData.qry_RFA.value(s("HISTORYOFPRESENTILLNESS")));
    // The early return comes after the assessment and history are set. With the medicine table
    // closed or empty, only the medication column keeps what it held.
    Dataset& medicines = m_medicineData.tb_Drugs;
    if (!medicines.isOpen() || medicines.isEmpty())
        return;
    // Field indexes are looked up once, outside the row loop.
    const int generic = medicines.fieldIndex(s("GENERICDESCRIPTION"));
    const int dosage = medicines.fieldIndex(s("DOSAGEDESC"));
    QString medication;
    // Each drug gives one line, generic name then dosage, ended by CR LF. Two drugs give two lines
    // and a trailing line break.
    for (int row = 0; row < medicines.recordCount(); ++row) {
        medication += medicines.valueAt(row, generic).toString() + s(" ") +
                      medicines.valueAt(row, dosage).toString() + s("\r\n");
    }
    set("MEDICATION", medication);
}

void MedicalAbstract::refreshFromStay() {
    set("IMPRESSION", m_stay.admittingDiagnosis);
    set("FINALDIAGNOSIS", m_stay.principalDiagnosis);
}

} // namespace kelvor
