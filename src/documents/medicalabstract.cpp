#include "documents/medicalabstract.h"

#include "base/literal.h"
#include "data/dm1.h"
#include "documents/physicalfindings.h"

namespace kelvor {

MedicalAbstract::MedicalAbstract(Tdm_1& dm, const Session& session)
    : CompanionDocument(dm, session, dm.qry_MedAbs, {"CREATEDBYID", "UPDATEDBYID"},
                        s("the Medical Abstract"),
                        {{"BRIEFHISTORY", "1. BRIEF HISTORY"},
                         {"PHYSICALASSESSMENT", "2. PHYSICAL ASSESSMENT"},
                         {"IMPRESSION", "3. IMPRESSION"},
                         {"FINALDIAGNOSIS", "6. FINAL DIAGNOSIS"}}) {}

QString MedicalAbstract::copyQuestion() {
    return s("Overwrite Physical Assessment and Brief History?");
}

void MedicalAbstract::copyFromSummary() {
    set("PHYSICALASSESSMENT", physicalfindings::assessment(m_dm.qry_RFA));
    set("BRIEFHISTORY", m_dm.qry_RFA.value(s("HISTORYOFPRESENTILLNESS")));
    Dataset& medicines = m_dm.tb_Drugs;
    if (!medicines.isOpen() || medicines.isEmpty())
        return;
    const int generic = medicines.fieldIndex(s("GENERICDESCRIPTION"));
    const int dosage = medicines.fieldIndex(s("DOSAGEDESC"));
    QString medication;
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
