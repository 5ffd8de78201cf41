/*
 * Trims blanks the way Delphi does: any character at or below the space counts. The code scans
 * inward from one or both ends and cuts once with mid; withoutPadding drops trailing spaces only.
 */
#include "data/text.h"

namespace kelvor {

namespace {
bool isBlank(QChar c) {
    // Tab, newline and NUL all count as blank, so "\t a \n" trims to "a".
    return c.unicode() <= u' ';
}
} // namespace

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString trimLeftBlanks(const QString& text) {
    qsizetype begin = 0;
    while (begin < text.size() && isBlank(text.at(begin)))
        ++begin;
    return text.mid(begin);
}

QString withoutPadding(QString text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    text.truncate(n);
    return text;
}

} // namespace kelvor
