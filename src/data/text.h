#pragma once

#include <QString>

namespace kelvor {

// The blank-trimming rules the hospital's programs share. "Blank" here is
// what Delphi's Trim removes: the space and every control character before it.

// Both ends, like Delphi's Trim.
QString trimBlanks(const QString& text);
// The start only, like Delphi's TrimLeft.
QString trimLeftBlanks(const QString& text);
// Trailing spaces only: the padding of a fixed-length (CHAR) column.
QString withoutPadding(QString text);

} // namespace kelvor
