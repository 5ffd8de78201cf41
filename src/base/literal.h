#pragma once

#include <QString>

namespace kelvor {

// A text written in the source, as a QString: captions, messages, column
// names and SQL. The one helper every part of the program uses for them; the
// source is UTF-8.
inline QString s(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace kelvor
