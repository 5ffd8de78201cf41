/*
 * Constructs the "Add Route" window as a NameListEntry over MedicineData's qry_Route and
 * brw_Route, under the ModalWindow::Route identity.
 */
#include "medication/froute.h"

#include "medication/medicationdata.h"

namespace kelvor {

Tf_Route::Tf_Route(const ServerTime& serverTime, MedicineData& medicineData, const Session& session,
                   Dialogs& dialogs)
    : NameListEntry(serverTime, session, dialogs, medicineData.qry_Route, medicineData.brw_Route,
                    ModalWindow::Route, QStringLiteral("Add Route"), 100, true) {}

} // namespace kelvor
