#include "medication/froute.h"

#include "data/dm1.h"

namespace kelvor {

Tf_Route::Tf_Route(Tdm_1& dm, const Session& session, Dialogs& dialogs)
    : NameListEntry(dm, session, dialogs, dm.qry_Route, dm.brw_Route, ModalWindow::Route,
                    QStringLiteral("Add Route"), 100, true) {}

} // namespace kelvor
