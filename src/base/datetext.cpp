/*
 * Turns dates and times into the fixed month/day/year and 12-hour texts, and parses typed dates
 * back. The fixed formats go through the C locale, so the workstation's language never changes
 * them; only the local* functions read the system locale. The QDateTime and QVariant overloads of
 * date() end in the QDate one.
 */
#include "base/datetext.h"

#include <QLocale>

#include <cstdio>

namespace kelvor::datetext {

QString date(const QDate& date) {
    if (!date.isValid())
        return QString();
    char text[16];
    // Zero-padded fields: 3 March 2021 gives "03/03/2021".
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month(), date.day(), date.year());
    return QString::fromLatin1(text);
}

QString date(const QDateTime& at) {
    return at.isValid() ? date(at.date()) : QString();
}

QString date(const QVariant& value) {
    return value.isNull() ? QString() : date(value.toDate());
}

QString time(const QDateTime& at) {
    return QLocale::c().toString(at, QString::fromLatin1(timeFormat));
}

QString dateTime(const QDateTime& at) {
    return QLocale::c().toString(at, QString::fromLatin1(dateTimeFormat));
}

QString longDateTime(const QDateTime& at) {
    return QLocale::c().toString(at, QStringLiteral("MMMM dd, yyyy hh:mm AP"));
}

QString localShortDateTime(const QDateTime& at) {
    return QLocale::system().toString(at, QLocale::ShortFormat);
}

QString localShortDate(const QDate& date) {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString localLongTime(const QTime& time) {
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // A long format such as "h:mm:ss AP t" loses its time-zone letter, and trimmed() drops the
    // blank it leaves.
    format.remove(QLatin1Char('t'));
    return QLocale::system().toString(time, format.trimmed());
}

QDate parseDate(const QString& typed) {
    return QDate::fromString(typed, QString::fromLatin1(dateFormat));
}

} // namespace kelvor::datetext
