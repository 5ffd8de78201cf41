#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>

namespace kelvor {

class Dataset;
class Tdm_1;

// The clinical summary status of the listed stays, without reading every
// summary on each of the list's refreshes. The module keeps, per stay, the
// ID of its deciding summary (the lowest ID, as a search in the summaries
// ordered by ID finds it); each search brings that map up to date by the
// summaries' key (the newest IDs only), checks the number of summaries
// against the IDs it knows (a summary committed late with a lower ID, or one
// deleted, makes them differ) and then reads the posted flag of just the
// listed stays' summaries by their key. The whole map is read again now and
// then, and whenever the count differs or a remembered summary has gone.
class SummaryStatuses {
public:
    // Sets CF4POSTED ("E", "N" or "Y") of every row of the open list and
    // adds each row to dm.empty, dm.draft or dm.posted. Throws DbError.
    void apply(Tdm_1& dm, Dataset& list);
    // The next apply() reads the whole map again.
    void invalidate() { m_synced = false; }

private:
    void sync(Tdm_1& dm);
    bool readPosted(Tdm_1& dm, const QList<int>& ids, QHash<int, bool>& posted);

    QHash<double, int> m_deciding; // stay -> ID of its deciding summary
    QSet<int> m_known;             // every summary ID seen
    int m_maxSeen = 0;
    bool m_synced = false;
    QElapsedTimer m_sinceFullRead;
};

// Row handlers of the inpatient list (every computed column but the
// summary status, which SummaryStatuses fills for the whole list) and of the
// user list.
struct ListColumns;
void brw_IpdListCalcFields(Dataset& list, ListColumns& columns);
void qry_UserCalcFields(Dataset& users);

// Installs both row handlers on the module's datasets.
void installCalcFields(Tdm_1& dm);

} // namespace kelvor
