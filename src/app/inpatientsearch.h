#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

#include "app/inpatientlistdata.h"

namespace kelvor {

class Connection;
class Dataset;
struct ServerTime;

// What the inpatient list's filter panel holds when a search runs.
struct InpatientFilter {
    bool discharged = false; // radio group: false "Admitted", true "Discharged"
    int filterIndex = 0;     // 0 LASTNAME, 1 FIRSTNAME, any other HOSPNO
    QDate from;              // from-date: the whole day from 00:00
    QDate to;                // to-date: the whole day to its last moment
    QString text;            // the search text as typed (the caller trims where it must)
    // Only the discharged stays at risk of missing the claim's filing
    // deadline (filingdeadline.h); the posted ones among them are left out
    // by their status, which the query does not read.
    bool atRiskOnly = false;
};

// The list's WHERE text for a filter (on HIS_HOSPITALRECORD D) and its bound
// values: from-date 00:00:00.000, to-date 23:59:59.999 and the pattern
// "%" + text + "%" (case-sensitive). HOSPNO matches the stay number written
// as a whole number. The filter of the stays at risk adds the discharges up
// to the latest one at risk on `today`.
struct InpatientWhere {
    QString text;
    QVariantList values;
};
InpatientWhere inpatientWhere(const InpatientFilter& filter, const QDate& today = QDate());

// Reloads the list's brw_IpdList for the filter when the session marker
// (tb_TempID) says "D": fills each listed stay's computed columns, its
// clinical summary status ("E", "N", "Y"; the summary with the lowest ID
// decides when a stay has several) and the list's counts (of the rows the
// list shows: with atRiskOnly, of the stays at risk alone), and leaves the
// first row current. Each row's FILINGDAYSLEFT gives its days left to file
// the claim (filingDaysLeft), counted on the server's date read by this
// search. Returns the counts. Throws DbError.
InpatientCounts searchInpatients(Connection& db, const ServerTime& serverTime,
                                 const Dataset& sessionMarker, InpatientListData& list,
                                 const InpatientFilter& filter);

// "Empty (1,234)" etc.: a count with the workstation's thousands separator.
QString legendText(const QString& caption, int count);

} // namespace kelvor
