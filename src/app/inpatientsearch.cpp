#include "app/inpatientsearch.h"

#include "app/filingdeadline.h"
#include "base/posted.h"
#include "data/calcfields.h"
#include "data/dataset.h"
#include "data/servertime.h"
#include "users/searchfilter.h"

#include <QDateTime>
#include <QLocale>

namespace kelvor {

namespace {

bool sessionMayList(const Dataset& marker) {
    if (!marker.isOpen() || marker.isEmpty())
        return false;
    const int row = marker.recNo() >= 0 ? marker.recNo() : 0;
    return marker.valueAt(row, marker.fieldIndex(QStringLiteral("TYPE"))).toString() ==
           QLatin1String("D");
}

void installFilingDaysLeft(Dataset& list, const QDate& today) {
    list.setColumnFunction(QStringLiteral("FILINGDAYSLEFT"), [today](const Dataset& rows, int row) {
        const QDate discharged =
            rows.dateAt(row, rows.fieldIndex(QStringLiteral("DATETIMEDISCHARGED")));
        const bool posted =
            isPostedMark(rows.valueAt(row, rows.fieldIndex(QStringLiteral("CF4POSTED"))));
        const std::optional<int> left = filingDaysLeft(discharged, posted, today);
        return left ? QVariant(*left) : QVariant();
    });
}

// The filter of the stays at risk hides the rows that are not (the posted
// ones among the discharges it reads): the legend counts the rows shown.
InpatientCounts countListedStays(const SummaryStatuses& statuses, const Dataset& list) {
    InpatientCounts counts;
    const int days = list.fieldIndex(QStringLiteral("FILINGDAYSLEFT"));
    for (int row = 0; row < list.recordCount(); ++row) {
        const QVariant left = list.valueAt(row, days);
        if (!filingAtRisk(left.isNull() ? std::nullopt : std::optional<int>(left.toInt())))
            continue;
        const QString status = statuses.statusAt(list, row).toString();
        if (status == QLatin1String("Y"))
            ++counts.posted;
        else if (status == QLatin1String("N"))
            ++counts.draft;
        else
            ++counts.empty;
    }
    return counts;
}

} // namespace

InpatientWhere inpatientWhere(const InpatientFilter& filter, const QDate& today) {
    const QString dateColumn = filter.discharged ? QStringLiteral("D.DATETIMEDISCHARGED")
                                                 : QStringLiteral("D.DATETIMEADMITTED");
    QString nameColumn;
    switch (filter.filterIndex) {
    case 0:
        nameColumn = QStringLiteral("D.LASTNAME");
        break;
    case 1:
        nameColumn = QStringLiteral("D.FIRSTNAME");
        break;
    default:
        // The stay number is a FLOAT, which the engine writes as text with a
        // fraction ("10001.000"); its whole-number text is what the user sees
        // and types.
        nameColumn = QStringLiteral("CAST(CAST(D.ID AS BIGINT) AS VARCHAR(20))");
        break;
    }
    InpatientWhere where;
    where.text = QStringLiteral("WHERE (%1 BETWEEN ? AND ?) AND D.CANCELLED = 'N' AND %2 LIKE ?")
                     .arg(dateColumn, nameColumn);
    if (!filter.discharged)
        where.text += QStringLiteral(" AND D.DATETIMEDISCHARGED IS NULL");
    // The whole of the to-date counts, up to its last millisecond.
    where.values << QDateTime(filter.from, QTime(0, 0))
                 << QDateTime(filter.to, QTime(23, 59, 59, 999))
                 << QString(QLatin1Char('%') + filter.text + QLatin1Char('%'));
    if (filter.atRiskOnly) {
        // Before the day after the latest discharge at risk, whatever its hour.
        where.text += QStringLiteral(" AND D.DATETIMEDISCHARGED < ?");
        where.values << QDateTime(latestDischargeAtRisk(today).addDays(1), QTime(0, 0));
    }
    return where;
}

InpatientCounts searchInpatients(Connection& db, const ServerTime& serverTime,
                                 const Dataset& sessionMarker, InpatientListData& listData,
                                 const InpatientFilter& filter) {
    listData.counts = InpatientCounts();
    if (sessionMayList(sessionMarker)) {
        Dataset& list = listData.brw_IpdList;
        // The deadline counts on the server's date, which stamped the
        // discharges, not on the workstation's clock.
        const QDate today = serverTime.serverDateTime().date();
        installFilingDaysLeft(list, today);
        const InpatientWhere where = inpatientWhere(filter, today);
        // Views see the list once, with its statuses.
        list.disableControls();
        try {
            openSearch(list, where.text, where.values);
            listData.counts = listData.summaryStatuses.apply(db, list);
        } catch (...) {
            list.enableControls();
            throw;
        }
        list.enableControls();
        if (filter.atRiskOnly)
            listData.counts = countListedStays(listData.summaryStatuses, list);
    }
    return listData.counts;
}

QString legendText(const QString& caption, int count) {
    return caption + QStringLiteral(" (") + QLocale().toString(count).trimmed() + QLatin1Char(')');
}

} // namespace kelvor
