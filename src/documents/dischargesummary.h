#pragma once

#include "documents/companiondocument.h"

namespace kelvor {

class Connection;
struct ServerTime;
struct SummaryData;
struct DocumentData;
struct OrderData;
// The Discharge Summary (HIS_PHICDISCHARGESUMMARY, qry_DisSum). Its copy
// writes the course in the ward from the stay's doctor's orders, validated
// or not, each as its date ("mm/dd/yyyy - "), a line break, its text and a
// line break, in the order they were entered (none: the course is emptied),
// and the brief clinical history from the summary's history of present
// illness.
class DischargeSummary : public CompanionDocument {
public:
    DischargeSummary(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
                     DocumentData& documentData, OrderData& orderData, const Session& session);

    // "Copy Info from CF4" asks this first.
    static QString copyQuestion();

protected:
    void copyFromSummary() override;

private:
    OrderData& m_orderData;
};

} // namespace kelvor
