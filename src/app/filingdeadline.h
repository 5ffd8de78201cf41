#pragma once

#include <QDate>

#include <optional>

namespace kelvor {

// The insurer takes a claim only within 60 days of the patient's discharge;
// the list warns from 10 days left on.
constexpr int filingPeriodDays = 60;
constexpr int filingWarningDays = 10;

// The days left to file the claim of a stay discharged on `discharged`,
// counted on `today`: 60 less the calendar days since the discharge date
// (the hour of the discharge does not count, so a stay discharged at 23:50
// has lost its first day at midnight). 0 is the last day; a claim overdue
// by three days has -3. None for a stay still admitted (an invalid date) or
// whose summary is posted.
std::optional<int> filingDaysLeft(const QDate& discharged, bool posted, const QDate& today);

// A stay at risk of missing the deadline: discharged, not posted, 10 or
// fewer days left, overdue included.
inline bool filingAtRisk(std::optional<int> daysLeft) {
    return daysLeft && *daysLeft <= filingWarningDays;
}

// The latest discharge date of a stay at risk on `today`.
inline QDate latestDischargeAtRisk(const QDate& today) {
    return today.addDays(filingWarningDays - filingPeriodDays);
}

} // namespace kelvor
