#include "summary/stayclaim.h"

#include "base/literal.h"
#include "data/connection.h"

#include <QElapsedTimer>

#include <algorithm>

namespace kelvor {

namespace {

// The claim's statements, by the order they run.
const char* const lockSummariesSql = "SELECT ID, RECORDHOLDERID, RECORDHOLDERNAME FROM HIS_PHICCF4 "
                                     "WHERE HOSPITALRECORDID = ? ORDER BY ID WITH LOCK";
const char* const lockStaySql = "SELECT ID FROM HIS_HOSPITALRECORD WHERE ID = ? WITH LOCK";
const char* const createSql =
    "INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, OBAPPLICABLE, CREATEDBY, "
    "CREATEDDATETIME, RECORDHOLDERID, RECORDHOLDERNAME, RECORDHOLDERIP, "
    "RECORDHOLDERTIME) VALUES (GEN_ID(HIS_PHICCF4ID, 1), ?, 'Y', ?, "
    "CURRENT_TIMESTAMP, ?, ?, ?, CURRENT_TIMESTAMP) RETURNING ID";
const char* const holdSql = "UPDATE HIS_PHICCF4 SET RECORDHOLDERID = ?, RECORDHOLDERNAME = ?, "
                            "RECORDHOLDERIP = ?, RECORDHOLDERTIME = CURRENT_TIMESTAMP WHERE ID = ?";

// One attempt, whose locks wait at most `lockSeconds` (0: not at all).
StayClaim claimOnce(Connection& db, int stayId, const Claimant& claimant, int lockSeconds) {
    Transaction transaction(db);
    transaction.setLockTimeout(lockSeconds);
    const auto lockSummaries = [&] {
        return transaction.select(s(lockSummariesSql), {stayId});
    };
    QList<QVariantList> summaries = lockSummaries();
    if (summaries.isEmpty()) {
        // Every creator passes the stay's own row, which a save writes
        // anyway; read again behind it, the summaries show a creator that
        // committed meanwhile.
        const auto stayRow = transaction.select(s(lockStaySql), {stayId});
        if (stayRow.isEmpty())
            throw DbError(s("The stay %1 is no longer in the hospital records.").arg(stayId));
        summaries = lockSummaries();
    }

    StayClaim claim;
    for (const QVariantList& row : summaries) {
        if (!row.at(1).isNull() && row.at(1).toInt() != claimant.userid) {
            claim.outcome = StayClaim::Outcome::HeldByAnother;
            claim.holder = row.at(2).toString();
            return claim;
        }
    }
    if (summaries.isEmpty()) {
        // A new summary: "NOT APPLICABLE" of the OB history is checked until
        // the physician clears it.
        const QVariantList created =
            transaction.executeRow(s(createSql), {stayId, claimant.userid, claimant.userid,
                                                  claimant.username, claimant.address});
        claim.summaryId = created.value(0).toInt();
        claim.created = true;
    } else {
        claim.summaryId = summaries.first().at(0).toInt();
        transaction.execute(
            s(holdSql), {claimant.userid, claimant.username, claimant.address, claim.summaryId});
    }
    transaction.commit();
    claim.outcome = StayClaim::Outcome::Claimed;
    return claim;
}

} // namespace

// A claimer that waited for another one that then committed gets an update
// conflict and tries again, with only the time that is left of the lock
// timeout: however the attempts fall, the user hears within that bound. The
// last attempt, with less than a second left, does not wait at all.
StayClaim claimStay(Connection& db, int stayId, const Claimant& claimant) {
    QElapsedTimer waited;
    waited.start();
    const qint64 bound = qint64(db.lockTimeout()) * 1000;
    for (;;) {
        const int secondsLeft = int(std::max<qint64>(0, bound - waited.elapsed()) / 1000);
        try {
            return claimOnce(db, stayId, claimant, secondsLeft);
        } catch (const DbError& error) {
            if (error.kind() != DbError::Kind::LockConflict)
                throw;
            if (secondsLeft == 0) {
                StayClaim busy;
                busy.outcome = StayClaim::Outcome::Busy;
                return busy;
            }
        }
    }
}

void addClaimPreparations(Connection& db, Preparations& steps) {
    for (const char* sql : {lockSummariesSql, holdSql, lockStaySql, createSql})
        steps.push_back([&db, sql] { db.prepare(s(sql)); });
}

} // namespace kelvor
