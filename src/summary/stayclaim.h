#pragma once

#include "data/preparations.h"

#include <QString>

namespace kelvor {

class Connection;

// Who claims a stay's summary: what its record holder columns take.
struct Claimant {
    int userid = 0;
    QString username;
    QString address; // the workstation's IPv4 address
};

// What claiming a stay's summary came to.
struct StayClaim {
    enum class Outcome { Claimed, HeldByAnother, Busy };
    Outcome outcome = Outcome::Busy;
    QString holder;       // HeldByAnother: the holder's name
    int summaryId = 0;    // Claimed: the summary worked on, the stay's lowest
    bool created = false; // Claimed: this claim created the summary
};

// Checks that nobody else holds the stay's summary, creates the summary when
// the stay has none and makes `claimant` its holder, in one short write
// transaction. An existing summary is claimed by locking its own rows; the
// stay's row is locked only when the summary must be created, so two
// workstations creating it at once pass one after the other and the second
// finds the first one's claim. A row another program keeps locked gives Busy
// within the connection's lock timeout. Any other failure throws DbError.
//
// Uses nothing but the connection (no dataset, no dialog): a thread with a
// connection of its own can run it.
StayClaim claimStay(Connection& db, int stayId, const Claimant& claimant);

// Adds to `steps` the preparing of what claimStay runs.
void addClaimPreparations(Connection& db, Preparations& steps);

} // namespace kelvor
