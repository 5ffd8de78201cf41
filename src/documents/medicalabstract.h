#pragma once

#include "documents/companiondocument.h"

namespace kelvor {

class Connection;
struct ServerTime;
struct SummaryData;
struct DocumentData;
struct MedicineData;
// The Medical Abstract (HIS_PHICMEDABSTRACT, qry_MedAbs). Its copy writes
// the physical assessment from the summary's ticked examination items, the
// brief history from its history of present illness, and the medication
// from the stay's medicine record (kept as typed when the record has no
// line). Every store, copy or not, takes the impression and the final
// diagnosis from the stay's admitting and principal diagnoses.
class MedicalAbstract : public CompanionDocument {
public:
    MedicalAbstract(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
                    DocumentData& documentData, MedicineData& medicineData, const Session& session);

    static QString copyQuestion();

protected:
    void copyFromSummary() override;
    void refreshFromStay() override;

private:
    MedicineData& m_medicineData;
};

} // namespace kelvor
