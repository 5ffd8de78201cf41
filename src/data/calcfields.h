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

class Dataset;
class Tdm_1;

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
    // adds each row to dm.empty, dm.draft or dm.posted. Throws DbError.
    void apply(Tdm_1& dm, const Dataset& list);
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
    PostedByStay readByStay(Tdm_1& dm, const QList<double>& stays);
    PostedByStay readByMap(Tdm_1& dm, const QList<double>& stays);
    void sync(Tdm_1& dm);
    bool readPosted(Tdm_1& dm, const QList<int>& ids, QHash<int, bool>& posted);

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

// Installs the computing of the module's computed columns: the inpatient
// list's are computed when read (its summary status comes from the module's
// SummaryStatuses), the user list's ISDOCTOR by a row handler.
void installCalcFields(Tdm_1& dm);

} // namespace kelvor
