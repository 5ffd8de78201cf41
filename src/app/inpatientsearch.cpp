#include "app/inpatientsearch.h"

#include "app/filingdeadline.h"
#include "base/posted.h"
#include "data/calcfields.h"
#include "data/dm1.h"
#include "users/searchfilter.h"

#include <QDateTime>
#include <QLocale>

namespace kelvor {

namespace {

bool sessionMayList(const Tdm_1& dm) {
    const Dataset& marker = dm.tb_TempID;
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
void countListedStays(Tdm_1& dm, const Dataset& list) {
    dm.empty = 0;
    dm.draft = 0;
    dm.posted = 0;
    const int days = list.fieldIndex(QStringLiteral("FILINGDAYSLEFT"));
    for (int row = 0; row < list.recordCount(); ++row) {
        const QVariant left = list.valueAt(row, days);
        if (!filingAtRisk(left.isNull() ? std::nullopt : std::optional<int>(left.toInt())))
            continue;
        const QString status = dm.summaryStatuses.statusAt(list, row).toString();
        if (status == QLatin1String("Y"))
            ++dm.posted;
        else if (status == QLatin1String("N"))
            ++dm.draft;
        else
            ++dm.empty;
    }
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

InpatientCounts searchInpatients(Tdm_1& dm, const InpatientFilter& filter) {
    dm.posted = 0;
    dm.draft = 0;
    dm.empty = 0;
    if (sessionMayList(dm)) {
        Dataset& list = dm.brw_IpdList;
        // The deadline counts on the server's date, which stamped the
        // discharges, not on the workstation's clock.
        const QDate today = dm.serverDateTime().date();
        installFilingDaysLeft(list, today);
        const InpatientWhere where = inpatientWhere(filter, today);
        // Views see the list once, with its statuses.
        list.disableControls();
        try {
            openSearch(list, where.text, where.values);
            dm.summaryStatuses.apply(dm, list);
        } catch (...) {
            list.enableControls();
            throw;
        }
        list.enableControls();
        if (filter.atRiskOnly)
            countListedStays(dm, list);
    }
    return {dm.empty, dm.draft, dm.posted};
}

QString legendText(const QString& caption, int count) {
    return caption + QStringLiteral(" (") + QLocale().toString(count).trimmed() + QLatin1Char(')');
}

} // namespace kelvor
