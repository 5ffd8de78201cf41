#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace kelvor {

class Dataset;
class Tdm_1;

// The clinical summary status of the stays a search lists, read in one pass
// before the list is opened, so that the list's row handler only looks each
// stay up in memory. While nothing is loaded the handler leaves CF4POSTED
// alone and counts nothing.
class SummaryStatuses : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reads HOSPITALRECORDID, ID and CF4POSTED of the summaries of the stays
    // that `where` (a WHERE text on HIS_HOSPITALRECORD D, with `values` bound)
    // selects. Where a stay has several summaries, the one with the lowest ID
    // decides. Throws DbError.
    void load(Tdm_1& dm, const QString& where, const QVariantList& values);
    void unload();
    bool isLoaded() const { return m_loaded; }

    // "E" no summary, "N" draft, "Y" posted.
    QString statusOf(double stayId) const;

private:
    struct Summary {
        int id;
        bool posted;
    };
    QHash<double, Summary> m_byStay;
    bool m_loaded = false;
};

// Row handlers of the inpatient list and the user list.
void brw_IpdListCalcFields(Dataset& list, SummaryStatuses& statuses, Tdm_1& dm);
void qry_UserCalcFields(Dataset& users);

// Installs both row handlers on the module's datasets and gives the module
// its SummaryStatuses (a child object, reached with summaryStatuses()).
void installCalcFields(Tdm_1& dm);
SummaryStatuses& summaryStatuses(Tdm_1& dm);

// Delphi's Trim: removes every character up to and including the blank
// (control characters too) from both ends.
QString trimBlanks(const QString& text);

} // namespace kelvor
