/*
 * Builds the three medication windows and hands each to the dialog registry under its ModalWindow
 * slot. The two name-list windows differ only in the list logic and the object name they are
 * given.
 */
#include "ui/medication/medicationwindows.h"

#include "medication/medicinerecord.h"
#include "ui/base/uidialogs.h"
#include "ui/medication/fmedswindow.h"
#include "ui/medication/namelistentrywindow.h"

namespace kelvor {

void registerMedicationWindows(UiDialogs& dialogs, MedicineRecord& record, QWidget* parent) {
    dialogs.registerWindow(ModalWindow::Meds, new MedsWindow(record, dialogs, parent));
    dialogs.registerWindow(ModalWindow::Freq,
                           new NameListEntryWindow(record.frequencyWindow(),
                                                   QStringLiteral("f_Freq"), dialogs, parent));
    dialogs.registerWindow(
        ModalWindow::Route,
        new NameListEntryWindow(record.routeWindow(), QStringLiteral("f_Route"), dialogs, parent));
}

} // namespace kelvor
