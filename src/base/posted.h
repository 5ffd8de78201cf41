#pragma once

#include <QString>
#include <QVariant>

namespace kelvor {

// Whether a clinical summary's CF4POSTED value marks it posted: exactly an
// upper-case "Y". Anything else is a draft, a null, an "N" and a lower-case
// "y" that another program wrote alike. Every part of the program that asks
// whether a summary is posted asks this, so the editor, its pages and the
// medication windows never disagree about one summary.
inline bool isPostedMark(const QVariant& cf4posted) {
    return !cf4posted.isNull() && cf4posted.toString() == QLatin1String("Y");
}

} // namespace kelvor
