#pragma once

#include "data/dm1.h"

namespace kelvor {

// Whether the clinical summary open in the editor is posted (CF4POSTED "Y"
// on the current row of qry_RFA). Orders of a posted summary can be read but
// not changed. No summary open counts as not posted.
inline bool summaryPosted(const Tdm_1& dm) {
    const Dataset& summary = dm.qry_RFA;
    return summary.isOpen() && !summary.isEmpty() &&
           summary.asString(QStringLiteral("CF4POSTED")) == QLatin1String("Y");
}

} // namespace kelvor
