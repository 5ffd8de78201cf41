#pragma once

class QWidget;

namespace kelvor {

class MedicineRecord;
class UiDialogs;

// Creates the modal windows of the medicine record ("Drugs and Medicines",
// "Add Frequency", "Add Route") and registers them with `dialogs`.
void registerMedicationWindows(UiDialogs& dialogs, MedicineRecord& record, QWidget* parent);

} // namespace kelvor
