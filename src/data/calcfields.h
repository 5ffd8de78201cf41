#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace kelvor {

class Connection;
class Dataset;
struct ServerTime;

// How many stays of a list have no clinical summary, a draft, a posted one.
struct StatusCounts {
    int empty = 0;
    int draft = 0;
    int posted = 0;
};

// The clinical summary status of the listed stays: the posted flag of each
// stay's deciding summary (its lowest ID, as a search in the summaries
// ordered by ID finds it).
//
// Where the summaries are indexed by their stay (HOSPITALRECORDID), each
// search reads just the listed stays' summaries through that index, so its
// work grows with the stays listed, not with the summaries stored. A
// hospital database without that index would scan every summary for that,
// so there the module keeps, per stay, the ID of its deciding summary
// instead: each search brings that map up to date by the summaries' key (the
// newest IDs only), checks the number of summaries against the IDs it knows
// (a summary committed late with a lower ID, or one deleted, makes them
// differ) and then reads the posted flag of the listed stays' summaries by
// their key. That map is read whole now and then, and whenever the count
// differs or a remembered summary has gone.
class SummaryStatuses {
public:
    // Finds the status ("E", "N" or "Y") of every row of the open list and
    // counts the rows of each. Throws DbError.
    StatusCounts apply(Connection& db, const Dataset& list);
    // The status apply() found for a row of `list` (the list's CF4POSTED);
    // null until apply() has seen the list as it stands.
    QVariant statusAt(const Dataset& list, int row) const;
    // The next apply() reads the whole map again, where there is one.
    void invalidate() { m_synced = false; }

private:
    enum class Reading { Unknown, ByStay, ByMap };
    // Stay -> whether its deciding summary is posted, for the listed stays
    // that have a summary.
    using PostedByStay = QHash<double, bool>;
    PostedByStay readByStay(Connection& db, const QList<double>& stays);
    PostedByStay readByMap(Connection& db, const QList<double>& stays);
    void sync(Connection& db);
    bool readPosted(Connection& db, const QList<int>& ids, QHash<int, bool>& posted);

    Reading m_reading = Reading::Unknown;
    QHash<double, int> m_deciding; // stay -> ID of its deciding summary
    QSet<int> m_known;             // every summary ID seen
    int m_maxSeen = 0;
    bool m_synced = false;
    QElapsedTimer m_sinceFullRead;
    // The statuses of the rows of the list last applied to, one character a
    // row, while its rows stay as they were.
    QByteArray m_byRow;
    const Dataset* m_list = nullptr;
    int m_listVersion = -1;
};

// The computing of the catalogue's computed columns, installed by the group
// that holds each dataset when it is made. The inpatient list's columns
// (brw_IpdList) are computed when read.
void installListColumns(Dataset& list);
// The stay's print fields (brw_Patient) and the stay record's ADDRESS and
// GENDER (qry_HospRec).
void installStayColumns(Dataset& patient, Dataset& stayRecord);
// The hospital's address and accreditation digits (brw_HCI), and the Medical
// Abstract's DATE (qry_MedAbs), today by `serverTime` until it is stored.
void installDocumentColumns(Dataset& hospital, Dataset& abstract, const ServerTime& serverTime);
// The user list's ISDOCTOR (qry_User), by a row handler.
void installUserColumns(Dataset& users);
// The inpatient list's CF4POSTED: the status `statuses` found for the row.
// `statuses` must outlive the list's reads.
void installSummaryStatusColumn(Dataset& list, const SummaryStatuses& statuses);

} // namespace kelvor
