#include "base/datetext.h"
#include "base/literal.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

namespace kelvor::test {
namespace {

// Runs `check` under workstations of other habits: day before month, a
// 24-hour clock, other names for AM and PM. What people see must not change.
void underEveryLocale(const std::function<void()>& check) {
    const QLocale before;
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Japanese, QLocale::Japan)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        check();
    }
    QLocale::setDefault(before);
}

// Moments and how they show: the date, the time, both (the inpatient list's
// stamps, the update's build) and in words (the change log).
struct Moment {
    const char* name;
    QDateTime at;
    const char* shown[4];
};
// clang-format off
const Moment moments[] = {
    {"morning", QDateTime(QDate(2021, 5, 15), QTime(9, 30)), {"05/15/2021", "09:30 AM", "05/15/2021 09:30 AM", "May 15, 2021 09:30 AM"}},
    {"evening, with seconds", QDateTime(QDate(2026, 12, 12), QTime(19, 3, 4)), {"12/12/2026", "07:03 PM", "12/12/2026 07:03 PM", "December 12, 2026 07:03 PM"}},
    {"after midnight", QDateTime(QDate(2021, 1, 1), QTime(0, 5)), {"01/01/2021", "12:05 AM", "01/01/2021 12:05 AM", "January 01, 2021 12:05 AM"}},
    {"noon", QDateTime(QDate(2021, 1, 31), QTime(12, 0)), {"01/31/2021", "12:00 PM", "01/31/2021 12:00 PM", "January 31, 2021 12:00 PM"}},
    {"a year of three digits", QDateTime(QDate(987, 6, 7), QTime(23, 59)), {"06/07/0987", "11:59 PM", "06/07/0987 11:59 PM", "June 07, 0987 11:59 PM"}},
};
// clang-format on
// No moment shows as nothing.
const Moment none{"none", QDateTime(), {"", "", "", ""}};

TEST(DateText, MonthDayYearAndTwelveHourClockEverywhere) {
    underEveryLocale([] {
        std::vector<Moment> all(std::begin(moments), std::end(moments));
        all.push_back(none);
        for (const Moment& moment : all) {
            SCOPED_TRACE(moment.name);
            EXPECT_EQ(datetext::date(moment.at), s(moment.shown[0]));
            EXPECT_EQ(datetext::date(moment.at.date()), s(moment.shown[0]));
            EXPECT_EQ(datetext::date(QVariant(moment.at)), s(moment.shown[0]));
            EXPECT_EQ(datetext::time(moment.at), s(moment.shown[1]));
            EXPECT_EQ(datetext::dateTime(moment.at), s(moment.shown[2]));
            EXPECT_EQ(datetext::longDateTime(moment.at), s(moment.shown[3]));
        }
    });
}

// A date column's value: a DATE, a TIMESTAMP (its date alone) or null.
TEST(DateText, DateColumnValues) {
    EXPECT_EQ(datetext::date(QVariant(QDate(2024, 2, 29))), s("02/29/2024"));
    EXPECT_EQ(datetext::date(QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)))),
              s("02/29/2024"));
    EXPECT_EQ(datetext::date(QVariant()), QString());
    EXPECT_EQ(datetext::date(QVariant(QMetaType::fromType<QDate>())), QString());
    EXPECT_EQ(datetext::date(QVariant(QMetaType::fromType<QDateTime>())), QString());
    EXPECT_EQ(datetext::date(QDate()), QString());
}

// What a person types into a date field or on kelvor-print's command line:
// the date, or refused (an invalid date).
const struct {
    const char* typed;
    QDate date;
} typings[] = {
    {"11/01/2026", QDate(2026, 11, 1)},
    {"02/29/2024", QDate(2024, 2, 29)},
    {"12/31/1999", QDate(1999, 12, 31)},
    {"02/29/2023", QDate()}, // no leap day that year
    {"31/12/2026", QDate()}, // day before month
    {"13/01/2026", QDate()},
    {"01/00/2026", QDate()},
    {"11/01/26", QDate()},
    {"11-01-2026", QDate()},
    {"2026-11-01", QDate()},
    {"11/01/20  ", QDate()}, // what the field's mask holds half typed
    {"  /  /    ", QDate()},
    {"", QDate()},
    {"yesterday", QDate()},
};

TEST(DateText, TypedMonthDayYearOrRefused) {
    underEveryLocale([] {
        for (const auto& typing : typings) {
            SCOPED_TRACE(typing.typed);
            const QDate date = datetext::parseDate(s(typing.typed));
            EXPECT_EQ(date.isValid(), typing.date.isValid())
                << date.toString(Qt::ISODate).toStdString();
            if (typing.date.isValid()) {
                EXPECT_EQ(date, typing.date);
            }
        }
    });
}

// What shows is what is read back: a date field shows its date and takes
// it back when the person leaves it untouched.
TEST(DateText, ShownDateReadsBack) {
    for (const QDate& date : {QDate(2021, 1, 1), QDate(2024, 2, 29), QDate(2026, 12, 31)})
        EXPECT_EQ(datetext::parseDate(datetext::date(date)), date) << date.toString().toStdString();
}

} // namespace
} // namespace kelvor::test
