#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace kelvor {

class Connection;

// The record holder of a stay's summary as the summary's row has it: who
// holds it, from which workstation, and when that workstation last saved it
// (each save writes the holder's time again).
struct SummaryHolder {
    int summaryId = 0;
    int userid = 0;
    QString name;
    QString address;
    QDateTime lastSaved;

    bool operator==(const SummaryHolder&) const = default;
};

// The held summary of the stay (the lowest ID among its held ones), none
// when nobody holds one. Throws DbError.
std::optional<SummaryHolder> heldSummary(Connection& db, int stayId);

// What releasing a holder came to.
struct HolderRelease {
    enum class Outcome { Released, Changed, Busy };
    Outcome outcome = Outcome::Busy;
    // Changed: who holds the summary now; none when it was released
    // meanwhile.
    std::optional<SummaryHolder> holderNow;
};

// Empties the holder columns of `shown.summaryId`, and of no other row, in
// one short write transaction that first locks the row and reads its holder
// again: only when the same holder (user, workstation and time of the last
// save) still holds it. Another workstation that opened or saved the
// summary since `shown` was read makes it Changed, and nothing is written.
// Busy when another program keeps the row locked past the lock timeout.
// Any other failure throws DbError.
HolderRelease releaseSummaryHolder(Connection& db, const SummaryHolder& shown);

} // namespace kelvor
