#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace kelvor {

class Dataset;
class Dialogs;
class MedicineRecord;
class Connection;
struct MedicineData;

// "Drugs and Medicines": a medicine added to the stay's record by hand, and
// new medicines of the library.
//
// The window binds "Drug Description :" (DRUGCODE, listing DRUGDESCRIPTION of
// brw_Medicine), "Generic:" (GENERIC, disabled, listing
// GENERICDESCRIPTION of brw_Generic), "Qty. :" (QTY, at least 1),
// "Frequency | Route" (FREQNAME, ROUTENAME: names of brw_Frequency and
// brw_Route) and "Cost: (Php)" (COST) to the pending new row of
// qry_Drugs. The salt, strength, form, unit and package lists are not
// bound: they show the codes held here (saltCode() ...) over brw_Salt,
// brw_Strength, brw_Form, brw_Unit and brw_Package. The window calls
// chooseMedicine() when the description list closes, and reads the enabled
// states and the new medicine's text after changed().
class Tf_Meds : public QObject {
    Q_OBJECT
public:
    Tf_Meds(Connection& db, MedicineData& medicineData, Dialogs& dialogs, MedicineRecord& record);

    QString caption() const { return QStringLiteral("Drugs and Medicines"); }
    // The action "Add Medicine": reads the library and the lists, starts a
    // new row and shows the window modally.
    void open();
    // The window is shown: the manual entry is open.
    void formShow();
    // The window closed, in any way.
    void formClose();
    // Whether the window is shown: a name added meanwhile goes to its row.
    bool shown() const { return m_shown; }

    // The "Drug Description :" list closed on the pending row's DRUGCODE:
    // generic, library lists and price follow the medicine.
    void chooseMedicine();
    // "&Save": stores the pending row and starts the next one; false, with
    // a warning, when a rule of the window refuses it, and with an error
    // giving the database's reason when the database refuses it. A refused
    // row stays in editing with everything typed, to be saved again.
    bool save();
    // "&Close": drops the pending row.
    void closeWindow();

    // "&Add", "&Save Generic", "&Cancel": a new medicine of the library.
    void startLibraryMedicine();
    void saveLibraryMedicine();
    void cancelLibraryMedicine();
    void setLibraryMedicineText(const QString& text);
    // A key typed into the new medicine's name: false, with the warning of
    // the editor's text fields, for the characters that are not allowed
    // (double quote, ampersand, apostrophe, less-than).
    bool acceptLibraryKey(const QString& typed);
    QString libraryMedicineText() const { return m_libraryText; }

    // A frequency or route name added while the window is open.
    void setListName(const QString& column, const QString& name);

    // The code (of the list's own table) each unbound list shows; null for
    // none.
    QVariant saltCode() const { return m_salt; }
    QVariant strengthCode() const { return m_strength; }
    QVariant formCode() const { return m_form; }
    QVariant unitCode() const { return m_unit; }
    QVariant packageCode() const { return m_package; }

    bool addEnabled() const { return !m_addingLibrary; }
    bool saveGenericEnabled() const { return m_addingLibrary; }
    bool libraryTextEnabled() const { return m_addingLibrary; }
    bool medicineListEnabled() const { return !m_addingLibrary; }

signals:
    void changed();

private:
    void startRow();
    void endLibraryMedicine();

    Connection& m_db;
    MedicineData& m_medicineData;
    bool m_shown = false;
    Dialogs& m_dialogs;
    MedicineRecord& m_record;

    QVariant m_salt;
    QVariant m_strength;
    QVariant m_form;
    QVariant m_unit;
    QVariant m_package;
    bool m_addingLibrary = false;
    QString m_libraryText;
};

// The code of a new medicine of the library: the first five characters of
// its name in capitals and the number of such medicines already made,
// "00000" for the first ("AMOXI00000", "PARAC00001").
QString libraryMedicineCode(const QString& name, int madeByHand);

// The description of `code` in a library list (the text of the list's row
// whose code column equals it); empty when it has none.
QString libraryText(Dataset& list, const QString& codeColumn, const QString& textColumn,
                    const QVariant& code);

} // namespace kelvor
