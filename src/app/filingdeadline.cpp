/*
 * Computes the days left to file a claim, with none for admitted or posted stays.
 */
#include "app/filingdeadline.h"

namespace kelvor {

std::optional<int> filingDaysLeft(const QDate& discharged, bool posted, const QDate& today) {
    if (!discharged.isValid() || posted)
        return std::nullopt;
    return filingPeriodDays - int(discharged.daysTo(today));
}

} // namespace kelvor
