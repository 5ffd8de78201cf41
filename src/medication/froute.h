#pragma once

#include "medication/namelistentry.h"

namespace kelvor {

struct MedicineData;

// "Add Route": a new entry of INV_ROUTE through qry_Route, in capitals; the
// route lists (brw_Route) are read again after it is saved.
class Tf_Route : public NameListEntry {
public:
    Tf_Route(const ServerTime& serverTime, MedicineData& medicineData, const Session& session,
             Dialogs& dialogs);
};

} // namespace kelvor
