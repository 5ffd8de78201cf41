/*
 * Declares the medicine dialog, built from a MedicineRecord whose medsWindow() logic and data()
 * datasets it works on, with accessors to four of its widgets. Private helpers build, fill and
 * select in the disabled code lists, and m_refreshing marks refresh copying values in.
 */
#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace kelvor {

class ColumnBinder;
class Dialogs;
class MedicineRecord;
class Tf_Meds;

// "Drugs and Medicines": a fixed dialog centred on the desktop for adding a
// medicine to the stay's record by hand (see Tf_Meds for what binds where).
class MedsWindow : public QDialog {
    Q_OBJECT
public:
    // The record and dialogs are kept as references and must outlive the window.
    MedsWindow(MedicineRecord& record, Dialogs& dialogs, QWidget* parent = nullptr);

    QComboBox* medicine() const { return m_medicine; }
    QComboBox* strength() const { return m_strength; }
    QDoubleSpinBox* quantity() const { return m_quantity; }
    QLineEdit* libraryText() const { return m_libraryText; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    // Builds a disabled list that is filled from list and refilled on each reset; list is held by
    // reference for the list's whole life.
    QComboBox* libraryList(const char* name, const char* codeColumn, const char* textColumn,
                           const class Dataset& list);
    void fillList(QComboBox* box, const char* codeColumn, const char* textColumn,
                  const class Dataset& list);
    // Selects the item whose data matches code as text, or none.
    void showCode(QComboBox* box, const QVariant& code);

    MedicineRecord& m_record;
    Tf_Meds& m_logic;
    Dialogs& m_dialogs;
    ColumnBinder* m_binder = nullptr;
    QComboBox* m_medicine = nullptr;
    QComboBox* m_generic = nullptr;
    QComboBox* m_salt = nullptr;
    QComboBox* m_strength = nullptr;
    QComboBox* m_form = nullptr;
    QComboBox* m_unit = nullptr;
    QComboBox* m_package = nullptr;
    QDoubleSpinBox* m_quantity = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_saveGeneric = nullptr;
    QPushButton* m_cancel = nullptr;
    QLineEdit* m_libraryText = nullptr;
    // Set while refresh writes the quantity, so that write is not sent back to qry_Drugs.
    bool m_refreshing = false;
};

} // namespace kelvor
