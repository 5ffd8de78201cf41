#include "medication/ffreq.h"

#include "data/dm1.h"

namespace kelvor {

// Frequencies are written 30 characters wide, as the hospital's own
// programs write them.
Tf_Freq::Tf_Freq(Tdm_1& dm, const Session& session, Dialogs& dialogs)
    : NameListEntry(dm, session, dialogs, dm.qry_Freq, dm.brw_Frequency, ModalWindow::Freq,
                    QStringLiteral("Add Frequency"), 30, false) {}

} // namespace kelvor
