/*
 * Reads and clears the record-holder columns of HIS_PHICCF4 rows. Both queries select
 * holderColumns first and hand the row to holderOfRow, which maps its columns by position.
 * heldSummary finds a stay's held summary. releaseSummaryHolder compares a holder read earlier
 * with the row's current holder under a row lock, and clears the columns only when they match.
 */
#include "summary/holderrelease.h"

#include "base/literal.h"
#include "data/connection.h"

namespace kelvor {

namespace {

// The summary's ID and its holder columns, as holderOfRow reads them.
const char* const holderColumns = "ID, RECORDHOLDERID, RECORDHOLDERNAME, RECORDHOLDERIP, "
                                  "RECORDHOLDERTIME";

// Positions follow holderColumns: 0 is ID and 4 is RECORDHOLDERTIME, so both strings must change
// together.
SummaryHolder holderOfRow(const QVariantList& row) {
    SummaryHolder holder;
    holder.summaryId = row.value(0).toInt();
    holder.userid = row.value(1).toInt();
    holder.name = row.value(2).toString();
    holder.address = row.value(3).toString();
    holder.lastSaved = row.value(4).toDateTime();
    return holder;
}

} // namespace

std::optional<SummaryHolder> heldSummary(Connection& db, int stayId) {
    // A row counts as held when RECORDHOLDERID is not null; FIRST 1 with ORDER BY ID keeps the
    // lowest ID.
    const QList<QVariantList> rows =
        db.select(s("SELECT FIRST 1 %1 FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ? AND "
                    "RECORDHOLDERID IS NOT NULL ORDER BY ID")
                      .arg(s(holderColumns)),
                  {stayId});
    if (rows.isEmpty())
        return std::nullopt;
    return holderOfRow(rows.first());
}

HolderRelease releaseSummaryHolder(Connection& db, const SummaryHolder& shown) {
    HolderRelease release;
    try {
        Transaction transaction(db);
        // Locked before it is compared: a workstation claiming the summary
        // now waits for this release, or this release for its claim.
        const QList<QVariantList> rows = transaction.select(
            s("SELECT %1 FROM HIS_PHICCF4 WHERE ID = ? WITH LOCK").arg(s(holderColumns)),
            {shown.summaryId});
        // A missing row and a null RECORDHOLDERID both count as not held.
        const bool held = !rows.isEmpty() && !rows.first().value(1).isNull();
        const std::optional<SummaryHolder> now =
            held ? std::optional<SummaryHolder>(holderOfRow(rows.first())) : std::nullopt;
        // The defaulted comparison covers all five fields, lastSaved too. A save made after
        // `shown` was read gives Changed, and so does a release made meanwhile (now empty).
        if (now != shown) {
            release.outcome = HolderRelease::Outcome::Changed;
            release.holderNow = now;
            return release;
        }
        transaction.execute(s("UPDATE HIS_PHICCF4 SET RECORDHOLDERID = NULL, RECORDHOLDERNAME = "
                              "NULL, RECORDHOLDERIP = NULL, RECORDHOLDERTIME = NULL WHERE ID = ?"),
                            {shown.summaryId});
        transaction.commit();
    } catch (const DbError& error) {
        // Only a lock conflict becomes Busy; any other DbError reaches the caller.
        if (error.kind() != DbError::Kind::LockConflict)
            throw;
        release.outcome = HolderRelease::Outcome::Busy;
        return release;
    }
    release.outcome = HolderRelease::Outcome::Released;
    return release;
}

} // namespace kelvor
