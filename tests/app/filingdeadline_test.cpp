// The days left to file a stay's claim, and the list of the stays at risk of
// missing the deadline.
#include "app/filingdeadline.h"
#include "appharness.h"
#include "base/literal.h"

#include <QDateTime>

#include <optional>

namespace kelvor::test {
namespace {

TEST(FilingDeadline, DaysLeftCountCalendarDaysFromTheDischargeDate) {
    const QDate today(2026, 12, 13);
    const std::optional<int> none;
    const struct {
        const char* what;
        QDate discharged;
        bool posted;
        std::optional<int> left;
        bool atRisk;
    } cases[] = {
        {"11 days left", today.addDays(-49), false, 11, false},
        {"10 days left", today.addDays(-50), false, 10, true},
        {"the last day", today.addDays(-60), false, 0, true},
        {"overdue by three days", today.addDays(-63), false, -3, true},
        {"discharged today", today, false, 60, false},
        {"still admitted", QDate(), false, none, false},
        {"posted, however late", today.addDays(-63), true, none, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<int> left = filingDaysLeft(c.discharged, c.posted, today);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(filingAtRisk(left), c.atRisk);
    }
    // A discharge at 23:50 has used up its first day ten minutes later.
    const QDateTime lateDischarge(QDate(2026, 12, 1), QTime(23, 50));
    EXPECT_EQ(filingDaysLeft(lateDischarge.date(), false, QDate(2026, 12, 2)), 59);
    EXPECT_EQ(filingDaysLeft(lateDischarge.date(), false, QDate(2026, 12, 1)), 60);
    EXPECT_EQ(latestDischargeAtRisk(today), today.addDays(-50));
}

// Stays discharged so many days before the server's date (none: still
// admitted), with their summary's status.
struct ListedStay {
    int id;
    std::optional<int> dischargedDaysAgo;
    const char* summary; // "E" none, "N" draft, "Y" posted
    QVariant daysLeft;   // the list's FILINGDAYSLEFT
};

TEST(FilingDeadline, TheListShowsTheDaysLeftAndItsFilterOnlyTheStaysAtRisk) {
    TestDb db;
    const QDate today = db.scalar(s("SELECT CURRENT_DATE FROM RDB$DATABASE")).toDate();
    const QVariant blank;
    const ListedStay stays[] = {
        {99001, 49, "E", 11},  {99002, 50, "N", 10},    {99003, 60, "E", 0},
        {99004, 75, "N", -15}, {99005, 55, "Y", blank}, {99006, std::nullopt, "N", blank},
    };
    for (const ListedStay& stay : stays) {
        // The discharge late in its day: only the date counts.
        const QVariant discharged =
            stay.dischargedDaysAgo
                ? QVariant(QDateTime(today.addDays(-*stay.dischargedDaysAgo), QTime(23, 50)))
                : QVariant(QMetaType::fromType<QDateTime>());
        db.exec(s("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, FIRSTNAME, DATETIMEADMITTED, "
                  "DATETIMEDISCHARGED, CANCELLED) VALUES (?, 'DEADLINE', 'TEST', ?, ?, 'N')"),
                {stay.id, QDateTime(today.addDays(-80), QTime(8, 0)), discharged});
        if (QLatin1String(stay.summary) != QLatin1String("E"))
            db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, CF4POSTED) VALUES "
                      "(GEN_ID(HIS_PHICCF4ID, 1), ?, ?)"),
                    {stay.id, s(stay.summary)});
    }
    Workstation ws(db.path());
    ws.start(s("drreyes"), s("reyes123"));
    Tf_Main& main = ws.app->f_Main;
    Dataset& list = ws.app->dm_1.listData.brw_IpdList;
    main.setListStatus(1);
    main.setDateFrom(today.addDays(-100));
    main.setDateTo(today);
    main.setFilterColumn(0);
    main.setSearchText(s("DEADLINE"));
    main.searchAsTyped();

    // Every discharged stay shows its days; the admitted one is not listed.
    QList<int> listed;
    for (int row = 0; row < list.recordCount(); ++row) {
        list.setRecNo(row);
        const int id = list.asInteger(s("ID"));
        listed << id;
        for (const ListedStay& stay : stays) {
            if (stay.id != id)
                continue;
            SCOPED_TRACE(id);
            EXPECT_EQ(list.value(s("FILINGDAYSLEFT")), stay.daysLeft);
            EXPECT_TRUE(main.rowListed(row));
        }
    }
    EXPECT_EQ(listed, (QList<int>{99005, 99004, 99003, 99002, 99001}));
    EXPECT_EQ(QStringList({main.legendEmpty(), main.legendDraft(), main.legendPosted()}),
              QStringList({s("Empty (2)"), s("Draft (2)"), s("Posted (1)")}));

    // The filter: discharged, not posted, 10 days or fewer, overdue included.
    main.setListStatus(0);
    main.setAtRiskOnly(true);
    EXPECT_EQ(main.listStatus(), 1) << "the filter lists the discharged stays";
    QList<int> atRisk;
    for (int row = 0; row < list.recordCount(); ++row) {
        if (main.rowListed(row))
            atRisk << int(list.valueAt(row, list.fieldIndex(s("ID"))).toDouble());
    }
    EXPECT_EQ(atRisk, (QList<int>{99004, 99003, 99002}));
    EXPECT_EQ(main.footer(), s("No of Pat(s): 3"));
    // The legend counts the rows shown: the posted stay the search read is
    // not among them.
    EXPECT_EQ(QStringList({main.legendEmpty(), main.legendDraft(), main.legendPosted()}),
              QStringList({s("Empty (1)"), s("Draft (2)"), s("Posted (0)")}));
    EXPECT_TRUE(main.rowListed(list.recNo())) << "the current row is one the list shows";

    // Choosing "Admitted" turns the filter off.
    main.setListStatus(0);
    EXPECT_FALSE(main.atRiskOnly());
}

} // namespace
} // namespace kelvor::test
