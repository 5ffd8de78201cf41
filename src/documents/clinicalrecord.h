#pragma once

#include "documents/companiondocument.h"

namespace kelvor {

class Connection;
struct ServerTime;
struct SummaryData;
struct DocumentData;
// The Patient's Clinical Record (HIS_PHICPCR, qry_PCR). Its copy writes the
// past medical history, the neurologic exam, the vital signs and the brief
// history of present illness from the summary; every store, copy or not,
// takes the chief complaint from the stay's record as it stands in the
// editor.
class ClinicalRecord : public CompanionDocument {
public:
    ClinicalRecord(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
                   DocumentData& documentData, const Session& session);

    static QString copyQuestion();

protected:
    void copyFromSummary() override;
    void refreshFromStay() override;
};

} // namespace kelvor
