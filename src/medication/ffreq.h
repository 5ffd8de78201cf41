#pragma once

#include "medication/namelistentry.h"

namespace kelvor {

struct MedicineData;

// "Add Frequency": a new entry of INV_FREQUENCY through qry_Freq; the
// frequency lists (brw_Frequency) are read again after it is saved.
class Tf_Freq : public NameListEntry {
public:
    Tf_Freq(const ServerTime& serverTime, MedicineData& medicineData, const Session& session,
            Dialogs& dialogs);
};

} // namespace kelvor
