#pragma once

#include "documents/companiondocument.h"

namespace kelvor {

class Connection;
struct ServerTime;
struct SummaryData;
struct ReferralData;

// The stay's referral form (HIS_REFFERALFORM, one row per stay): the
// referring side comes from the stay and the hospital's company record each
// time the form is shown; the receiving side is typed. Every store stamps
// the creator again.
class ReferralForm : public CompanionDocument {
public:
    ReferralForm(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
                 ReferralData& referralData, const Session& session);

    // The form comes into view: the referring side is taken from `stay`, the
    // hospital (brw_syscompanylist) and the letter's reason for referral;
    // an empty date and time of referral become the server's. Throws
    // DbError.
    void show(const Stay& stay, const QString& letterReason);

protected:
    void copyFromSummary() override {}

private:
    ReferralData& m_referralData;
};

// A time of day as a timestamp column holds it: on the day the timestamps
// count from (30 December 1899), as other programs of the hospital write
// a time without a date.
QDateTime timeOfDay(const QTime& time);

} // namespace kelvor
