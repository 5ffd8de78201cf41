#pragma once

#include "documents/companiondocument.h"

namespace kelvor {

class Connection;
struct ServerTime;
struct SummaryData;
struct DocumentData;
// The OB History and Physical Examination (HIS_PHICOB, qry_OB). Its copy
// writes each system's findings from the summary's ticked examination items
// followed by the summary's own text of that system, and the LMP (when the
// summary has one), the OB score, the history of present illness and the
// vital signs.
class ObHistory : public CompanionDocument {
public:
    ObHistory(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
              DocumentData& documentData, const Session& session);

    static QString copyQuestion();

protected:
    void copyFromSummary() override;
};

} // namespace kelvor
