#include "medication/ffreq.h"

#include "medication/medicationdata.h"

namespace kelvor {

// Frequencies are written 30 characters wide, as the hospital's own
// programs write them.
Tf_Freq::Tf_Freq(const ServerTime& serverTime, MedicineData& medicineData, const Session& session,
                 Dialogs& dialogs)
    : NameListEntry(serverTime, session, dialogs, medicineData.qry_Freq, medicineData.brw_Frequency,
                    ModalWindow::Freq, QStringLiteral("Add Frequency"), 30, false) {}

} // namespace kelvor
