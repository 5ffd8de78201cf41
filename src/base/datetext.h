#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace kelvor::datetext {

// Dates and times as people see them: on the forms, in the lists, in the
// messages and in what they type. The forms and the hospital's system write
// month/day/year and the 12-hour clock, whatever the workstation's locale,
// so everything here is the C locale's ("AM"/"PM" in English everywhere).

// The formats themselves, for the date and time editors that take a
// display format.
inline constexpr const char* dateFormat = "MM/dd/yyyy";              // 11/01/2026
inline constexpr const char* timeFormat = "hh:mm AP";                // 02:20 PM
inline constexpr const char* dateTimeFormat = "MM/dd/yyyy hh:mm AP"; // 11/01/2026 02:20 PM

// "MM/dd/yyyy"; empty for a null or invalid date. Written by hand rather
// than through QDate::toString, which parses its format on every call: the
// inpatient list shows a hundred thousand of them.
QString date(const QDate& date);
QString date(const QDateTime& at);
// A date column's value (a DATE or a TIMESTAMP); empty for null.
QString date(const QVariant& value);
// "hh:mm AP": "02:20 PM", "12:30 AM"; empty for an invalid time.
QString time(const QDateTime& at);
// "MM/dd/yyyy hh:mm AP": the inpatient list's stamps, the update's build.
QString dateTime(const QDateTime& at);
// "MMMM dd, yyyy hh:mm AP" ("March 03, 2021 11:00 AM"): the change log's
// builds, in words.
QString longDateTime(const QDateTime& at);
// The workstation's own formats, where the hospital's forms always printed
// them so: the short date and time (the CF4's course in the ward, the
// Discharge Summary's and the OB record's admission), the short date (the
// referral documents) and the long time without the time zone it may name
// (the referral letter).
QString localShortDateTime(const QDateTime& at);
QString localShortDate(const QDate& date);
QString localLongTime(const QTime& time);

// What a person typed as "MM/dd/yyyy" (two-digit month and day, four-digit
// year, slashes): the date, or an invalid date when it is none.
QDate parseDate(const QString& typed);

} // namespace kelvor::datetext
