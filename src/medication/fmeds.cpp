/*
 * Backs the window that adds a medicine line to the stay by hand and a new medicine to the
 * library. open() rereads the library lists, starts a pending qry_Drugs row and runs the modal
 * window. chooseMedicine() fills that row and the unbound list codes from the chosen library
 * medicine. save() checks, completes and stores the row and starts the next one, while
 * closeWindow() drops whatever was not stored. Library mode switches the enabled states and
 * inserts one LIB_MEDICINE row directly.
 */
#include "medication/fmeds.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "base/textguards.h"
#include "data/connection.h"
#include "medication/medicationdata.h"
#include "medication/medicinerecord.h"
#include "medication/medicinetexts.h"
#include "medication/namelistentry.h"

namespace kelvor {

namespace {

// Close then open, so the list holds rows stored since it was last read.
void reread(Dataset& dataset) {
    dataset.close();
    dataset.open();
}

// The first row whose `column` holds `code`, compared as text (a unit's code
// is a number in its own table and text in the medicine's).
bool findCode(Dataset& list, const QString& column, const QVariant& code) {
    const int index = list.fieldIndex(column);
    // A missing column or a null code finds nothing and leaves the current row where it was. A
    // match moves the list's current row, which callers rely on to read that row's other columns.
    if (index < 0 || code.isNull())
        return false;
    const QString wanted = code.toString();
    for (int r = 0; r < list.recordCount(); ++r) {
        const QVariant value = list.valueAt(r, index);
        if (!value.isNull() && value.toString() == wanted) {
            list.setRecNo(r);
            return true;
        }
    }
    return false;
}

} // namespace

QString libraryMedicineCode(const QString& name, int madeByHand) {
    // Names shorter than five characters keep their length, so "abc" with 0 gives "ABC00000".
    // Counts over 99999 get more digits, since the width of 5 is only a minimum.
    const QString prefix = name.left(5).toUpper();
    if (madeByHand < 1)
        return prefix + s("00000");
    return prefix + QStringLiteral("%1").arg(madeByHand, 5, 10, QLatin1Char('0'));
}

QString libraryText(Dataset& list, const QString& codeColumn, const QString& textColumn,
                    const QVariant& code) {
    return findCode(list, codeColumn, code) ? list.asString(textColumn) : QString();
}

Tf_Meds::Tf_Meds(Connection& db, MedicineData& medicineData, Dialogs& dialogs,
                 MedicineRecord& record)
    : m_db(db)
    , m_medicineData(medicineData)
    , m_dialogs(dialogs)
    , m_record(record) {}

void Tf_Meds::open() {
    for (Dataset* library :
         {&m_medicineData.brw_Generic, &m_medicineData.brw_Unit, &m_medicineData.brw_Strength,
          &m_medicineData.brw_Form, &m_medicineData.brw_Package, &m_medicineData.brw_Salt,
          &m_medicineData.brw_Medicine})
        reread(*library);
    openNameList(m_medicineData.brw_Frequency);
    openNameList(m_medicineData.brw_Route);
    // Only uncancelled prices are listed, so chooseMedicine() finds no cost for a cancelled one.
    m_medicineData.brw_Cost.reopenWhere(s("WHERE CANCELLED = 'N'"));
    m_salt = m_strength = m_form = m_unit = m_package = QVariant();
    startRow();
    m_addingLibrary = false;
    m_libraryText.clear();
    emit changed();
    // However the window closes, the row it did not store is dropped.
    try {
        m_dialogs.execModal(ModalWindow::Meds);
    } catch (...) {
        closeWindow();
        throw;
    }
    closeWindow();
}

void Tf_Meds::startRow() {
    Dataset& row = m_medicineData.qry_Drugs;
    row.reopenWhere(s("WHERE ID = 0"));
    row.append();
    // QTY starts at 1, so a fresh row passes save()'s quantity check.
    row.setValue(s("QTY"), 1);
}

void Tf_Meds::formShow() {
    m_shown = true;
}

void Tf_Meds::formClose() {
    m_shown = false;
}

void Tf_Meds::closeWindow() {
    m_shown = false;
    // The line not stored goes, a refused one included.
    Dataset& row = m_medicineData.qry_Drugs;
    // Only an appended or edited row is reverted; a row in Browse state is left as it is.
    if (row.isOpen() && row.state() != Dataset::State::Browse)
        row.revertRow();
}

void Tf_Meds::chooseMedicine() {
    Dataset& row = m_medicineData.qry_Drugs;
    Dataset& medicines = m_medicineData.brw_Medicine;
    const QVariant code = row.value(s("DRUGCODE"));
    // An empty or unknown code leaves the row and the lists untouched.
    if (code.toString().isEmpty() || !findCode(medicines, s("DRUGCODE"), code))
        return;
    const QString generic = libraryText(m_medicineData.brw_Generic, s("GENERICCODE"),
                                        s("GENERICDESCRIPTION"), medicines.value(s("GENCODE")));
    // When the medicine's GENCODE has no library generic, GENERIC is cleared to null.
    row.setValue(s("GENERIC"), generic.isEmpty() ? QVariant() : QVariant(generic));
    // An empty code leaves its list as the previous medicine set it.
    auto follow = [&medicines](QVariant& list, const char* column) {
        const QVariant code = medicines.value(s(column));
        if (!code.toString().isEmpty())
            list = code;
    };
    follow(m_salt, "SALTCODE");
    follow(m_strength, "STRENGTHCODE");
    follow(m_form, "FORMCODE");
    follow(m_unit, "UNITCODE");
    follow(m_package, "PACKAGECODE");
    Dataset& prices = m_medicineData.brw_Cost;
    // The cost is the matching PRICE1, or null when the medicine has no listed price.
    row.setValue(s("COST"), findCode(prices, s("MEDICINECODE"), code) ? prices.value(s("PRICE1"))
                                                                      : QVariant());
    emit changed();
}

bool Tf_Meds::save() {
    Dataset& row = m_medicineData.qry_Drugs;
    const QString code = row.asString(s("DRUGCODE"));
    // Without a medicine the row would be stored and then skipped by every
    // later store of the record.
    if (code.trimmed().isEmpty()) {
        m_dialogs.warning(s("Please choose a medicine in \"Drug Description :\" first!"));
        return false;
    }
    const double cost = row.asFloat(s("COST"));
    const double quantity = row.asFloat(s("QTY"));
    // A zero or negative value refuses the row, and the message depends on which value is below 1.
    // Quantity 0 names the quantity; quantity 2 with cost 0 names the cost.
    if (cost <= 0 || quantity <= 0) {
        if (quantity < 1)
            m_dialogs.warning(s("Quantity must be greater than zero!"));
        else if (cost < 1)
            m_dialogs.warning(s("Cost must be greater than zero!"));
        return false;
    }
    const Dataset& drugs = m_medicineData.tb_Drugs;
    const int codeColumn = drugs.fieldIndex(s("DRUGCODE"));
    bool present = false;
    // Compared as text against every line already in tb_Drugs; a code found there is refused.
    for (int r = 0; r < drugs.recordCount() && !present; ++r)
        present = drugs.valueAt(r, codeColumn).toString() == code;
    if (present) {
        m_dialogs.warning(s("Generic already exists!"));
        return false;
    }

    const QString strength = libraryText(m_medicineData.brw_Strength, s("STRENGTHCODE"),
                                         s("STRENGTHDESCRIPTION"), m_strength);
    const QString form =
        libraryText(m_medicineData.brw_Form, s("FORMCODE"), s("FORMDESCRIPTION"), m_form);
    // A list left blank keeps whatever STRENGTH or FORM the row already holds.
    if (!m_strength.isNull())
        row.setValue(s("STRENGTH"), strength);
    if (!m_form.isNull())
        row.setValue(s("FORM"), form);
    // Joins the two with a space, so "500 MG" and "TABLET" give "500 MG TABLET".
    row.setValue(s("DOSSAGE"), row.asString(s("STRENGTH")) + s(" ") + row.asString(s("FORM")));
    if (!m_unit.isNull())
        row.setValue(s("UNIT"), libraryText(m_medicineData.brw_Unit, s("UNITCODE"),
                                            s("UNITDESCRIPTION"), m_unit));
    if (!m_package.isNull())
        row.setValue(s("PACKAGE"), libraryText(m_medicineData.brw_Package, s("PACKAGECODE"),
                                               s("PACKAGEDESCRIPTION"), m_package));
    row.setValue(s("HOSPID"), m_record.stayId());
    Dataset& medicines = m_medicineData.brw_Medicine;
    // ISMANUAL and DRUGDESCRIPTION are copied from the library row, and a hand-made medicine ("Y")
    // also takes its description as GENERIC.
    if (findCode(medicines, s("DRUGCODE"), code)) {
        row.setValue(s("ISMANUAL"), medicines.value(s("ISMANUAL")));
        row.setValue(s("DRUGDESCRIPTION"), medicines.value(s("DRUGDESCRIPTION")));
        if (medicines.asString(s("ISMANUAL")) == s("Y"))
            row.setValue(s("GENERIC"), medicines.value(s("DRUGDESCRIPTION")));
    }
    // A fractional quantity such as 0.5 passed the check above and is stored as 1.
    if (quantity < 1)
        row.setValue(s("QTY"), 1);
    // fitToColumns() runs before post(), and the values it cut are reported only after the store
    // succeeds.
    const QStringList cut = fitToColumns(row);
    row.post();
    try {
        row.applyUpdates();
    } catch (const DbError& error) {
        // The line stays pending and in editing with everything typed, so
        // the window can write into it and "&Save" can be pressed again.
        row.edit();
        m_dialogs.error(s("The medicine was not saved.\n\n") + error.message());
        emit changed();
        return false;
    }
    if (!cut.isEmpty())
        m_dialogs.warning(
            shortenedLinesText({s("%1: %2").arg(row.asString(s("GENERIC")), cut.join(s(", ")))}));
    // A new pending row is started, and viewDrugs() is called, only after a successful store.
    startRow();
    m_record.viewDrugs();
    emit changed();
    return true;
}

void Tf_Meds::startLibraryMedicine() {
    m_libraryText.clear();
    m_addingLibrary = true;
    emit changed();
}

void Tf_Meds::cancelLibraryMedicine() {
    endLibraryMedicine();
}

void Tf_Meds::setLibraryMedicineText(const QString& text) {
    m_libraryText = text;
}

bool Tf_Meds::acceptLibraryKey(const QString& typed) {
    // Stops at the first refused character, so one warning covers the whole typed text.
    for (const QChar c : typed) {
        if (textguards::isSpecialCharacter(c)) {
            m_dialogs.warning(textguards::specialCharactersWarning());
            return false;
        }
    }
    return true;
}

// LIB_MEDICINE has no key column of its own, so the new medicine is written
// by one INSERT with its values bound rather than through qry_Medicine.
void Tf_Meds::saveLibraryMedicine() {
    const QString text = m_libraryText;
    if (!text.trimmed().isEmpty()) {
        Dataset& count = m_medicineData.brw_MaxCode;
        count.reopenWhere(s("WHERE ISMANUAL = 'Y'"));
        // The code is built from the text as typed, while both stored names take it trimmed.
        const QString code = libraryMedicineCode(text, count.asInteger(s("MAXMANUAL")));
        m_db.execute(s("INSERT INTO LIB_MEDICINE (DRUGCODE, DRUGDESCRIPTION, GENERICNAME, "
                       "ISMANUAL) VALUES (?, ?, ?, 'Y')"),
                     {code, text.trimmed(), text.trimmed()});
        // The pending row takes the new code, and brw_Medicine is reread after the insert.
        m_medicineData.qry_Drugs.setValue(s("DRUGCODE"), code);
        m_libraryText.clear();
        reread(m_medicineData.brw_Medicine);
    }
    // This also runs for blank text, leaving library mode without inserting anything.
    endLibraryMedicine();
}

void Tf_Meds::endLibraryMedicine() {
    m_libraryText.clear();
    m_addingLibrary = false;
    emit changed();
}

void Tf_Meds::setListName(const QString& column, const QString& name) {
    // Writes straight into the pending row, then emits changed() so the window re-reads it.
    m_medicineData.qry_Drugs.setValue(column, name);
    emit changed();
}

} // namespace kelvor
