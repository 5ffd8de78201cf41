#include "medication/medicinerecord.h"

#include "base/dialogs.h"
#include "data/dm1.h"
#include "medication/fcharges.h"
#include "medication/fmeds.h"
#include "users/session.h"

#include <cmath>
#include <span>
#include <utility>
#include <vector>

namespace kelvor {

namespace {

QString s(const char* text) {
    return QString::fromLatin1(text);
}

// Positions of the columns a long loop reads or writes on every row: a
// dataset's look-up by name makes an upper-cased copy of the name each time,
// this one copies nothing.
struct Columns {
    explicit Columns(const Dataset& dataset, std::initializer_list<const char*> names) {
        for (const char* name : names)
            index.insert(QLatin1StringView(name), dataset.fieldIndex(s(name)));
    }
    int operator[](const char* name) const { return index.value(QLatin1StringView(name), -1); }
    QHash<QLatin1StringView, int> index;
};

const std::initializer_list<const char*> drugColumns = {"QTY",
                                                        "COST",
                                                        "DRUGCODE",
                                                        "DRUGDESCRIPTION",
                                                        "GENERICDESCRIPTION",
                                                        "STRENGTHDESCRIPTION",
                                                        "FORMDESCRIPTION",
                                                        "UNITDESCRIPTION",
                                                        "PACKAGEDESCRIPTION",
                                                        "FREQ",
                                                        "ROUTE",
                                                        "TOTAL",
                                                        "DOSAGE",
                                                        "ID",
                                                        "FREQID",
                                                        "ROUTEID",
                                                        "REFID",
                                                        "ISMANUAL",
                                                        "INVID",
                                                        "NOGENERIC"};

// Pharmacy rows are found by their inventory item and whether it has a
// medicine code; the key of tb_Drugs' rows in the merge.
qint64 mergeKey(const QVariant& invid, bool untagged) {
    return invid.toLongLong() * 2 + (untagged ? 1 : 0);
}

qint64 roundedQuantity(const QVariant& quantity) {
    return std::llround(quantity.toDouble());
}

QString noChargesText() {
    return s("No medicine charges found.");
}

QString progressLabel(int row, int count) {
    return s("Loading Record of %1 of %2").arg(row).arg(count);
}

// A stored column and the field of tb_Drugs it is written from.
struct StoredColumn {
    const char* stored;
    const char* line;
};

constexpr StoredColumn storedColumns[] = {
    {"GENERIC", "GENERICDESCRIPTION"},
    {"QTY", "QTY"},
    {"UNIT", "UNITDESCRIPTION"},
    {"DOSSAGE", "DOSAGE"},
    {"COST", "COST"},
    {"FREQUENCYID", "FREQID"},
    {"ROUTEID", "ROUTEID"},
    {"FREQNAME", "FREQ"},
    {"ROUTENAME", "ROUTE"},
    {"DRUGCODE", "DRUGCODE"},
    {"DRUGDESCRIPTION", "DRUGDESCRIPTION"},
    {"STRENGTH", "STRENGTHDESCRIPTION"},
    {"FORM", "FORMDESCRIPTION"},
    {"PACKAGE", "PACKAGEDESCRIPTION"},
    {"INVID", "INVID"},
};

// Read back with a stored line, never written from tb_Drugs by the store.
constexpr StoredColumn loadedOnlyColumns[] = {
    {"HOSPID", "REFID"},
    {"ID", "ID"},
    {"ISMANUAL", "ISMANUAL"},
};

} // namespace

// --- Texts ----------------------------------------------------------------------

QString quantityText(double quantity, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(quantity, 'g', 15);
}

QString moneyText(double amount, const QLocale& locale) {
    QLocale grouped = locale;
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(amount, 'f', 2).trimmed();
}

QString quantityWithForm(double quantity, const QString& form, const QLocale& locale) {
    return quantityText(quantity, locale) + s(" ") + form + s("(s)");
}

QString totalCostText(double total, double cost, double quantity, const QString& form,
                      const QLocale& locale) {
    return s("Php ") + (moneyText(total, locale) + s(" (P") + moneyText(cost, locale) + s(" x ") +
                        quantityWithForm(quantity, form, locale) + s(")"))
                           .toUpper();
}

QString dosageDescription(const QString& quantityWithForm, const QString& dosage,
                          const QString& frequency, const QString& route) {
    return (quantityWithForm + s(", ") + dosage + s(", ") + frequency + s(", ") + route).toUpper();
}

QString cleanedGenericName(const QString& name) {
    QString cleaned = name;
    cleaned.replace(QLatin1Char('&'), s(" AND "));
    cleaned.replace(QLatin1Char('<'), QLatin1Char(' '));
    cleaned.replace(QLatin1Char('"'), QLatin1Char(' '));
    cleaned.replace(QLatin1Char('\''), QLatin1Char(' '));
    return cleaned;
}

QString shortenedLinesText(const QStringList& lines) {
    return s("These lines were longer than the medicine record stores and were shortened:\n") +
           lines.join(s("\n"));
}

QStringList fitToColumns(Dataset& row) {
    QStringList cut;
    const QList<Field>& fields = row.fields();
    for (int i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        if (field.computed || field.type != FieldType::String || field.size <= 0)
            continue;
        const QVariant value = row.value(i);
        if (value.isNull())
            continue;
        const QString text = value.toString();
        if (text.size() <= field.size)
            continue;
        row.setValue(i, text.left(field.size));
        cut << field.name;
    }
    return cut;
}

// --- The record -------------------------------------------------------------------

MedicineRecord::MedicineRecord(Tdm_1& dm, const Session& session, Dialogs& dialogs)
    : m_dm(dm)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_freq(dm, session, dialogs)
    , m_route(dm, session, dialogs)
    , m_meds(std::make_unique<Tf_Meds>(dm, dialogs, *this)) {
    m_dm.tb_Drugs.setRowHandler([this](Dataset& drugs) { computeRow(drugs); });
    m_dm.tb_Drugs.open();
}

MedicineRecord::~MedicineRecord() {
    m_dm.tb_Drugs.setRowHandler({});
}

void MedicineRecord::computeRow(Dataset& drugs) {
    if (m_filling)
        return;
    static const QString qty = s("QTY"), form = s("FORMDESCRIPTION"), dqty = s("DQTY"),
                         total = s("TOTAL"), cost = s("COST"), totalCost = s("TOTALCOST"),
                         dosage = s("DOSAGE"), freq = s("FREQ"), route = s("ROUTE"),
                         dosageDesc = s("DOSAGEDESC");
    const QLocale locale;
    const double quantity = drugs.asFloat(qty);
    const QString formText = drugs.asString(form);
    const QString quantityForm = quantityWithForm(quantity, formText, locale);
    drugs.setValue(dqty, quantityForm);
    drugs.setValue(totalCost, totalCostText(drugs.asFloat(total), drugs.asFloat(cost), quantity,
                                            formText, locale));
    drugs.setValue(dosageDesc, dosageDescription(quantityForm, drugs.asString(dosage),
                                                 drugs.asString(freq), drugs.asString(route)));
}

void MedicineRecord::load(int stayId) {
    m_stayId = stayId;
    viewDrugs();
    emit changed();
}

bool MedicineRecord::editable() const {
    const Dataset& summary = m_dm.qry_RFA;
    const bool posted =
        summary.isOpen() && !summary.isEmpty() && summary.asString(s("CF4POSTED")) == s("Y");
    return !posted;
}

double MedicineRecord::totalCost() const {
    const Dataset& drugs = m_dm.tb_Drugs;
    const int total = drugs.fieldIndex(s("TOTAL"));
    double sum = 0;
    for (int r = 0; r < drugs.recordCount(); ++r)
        sum += drugs.valueAt(r, total).toDouble();
    return sum;
}

void MedicineRecord::showProgress(const QString& caption, int count) {
    if (m_progress)
        m_progress->showProgress(caption, count);
}

void MedicineRecord::advanceProgress(int row, int count) {
    if (m_progress)
        m_progress->setProgress(row, progressLabel(row, count));
}

void MedicineRecord::closeProgress() {
    if (m_progress)
        m_progress->closeProgress();
}

// --- Loading ------------------------------------------------------------------------

void MedicineRecord::viewDrugs() {
    Dataset& stored = m_dm.brw_Drugs;
    Dataset& drugs = m_dm.tb_Drugs;
    stored.reopen(2, s("where HOSPID = ? and (CANCELLED ='N' or CANCELLED is null)"), {m_stayId});
    drugs.open();
    drugs.emptyTable();
    if (stored.isEmpty())
        return;
    const int count = stored.recordCount();
    // (field of brw_Drugs, field of tb_Drugs)
    std::vector<std::pair<int, int>> copies;
    for (std::span<const StoredColumn> columns : {std::span<const StoredColumn>(storedColumns),
                                                  std::span<const StoredColumn>(loadedOnlyColumns)})
        for (const StoredColumn& column : columns)
            copies.emplace_back(stored.fieldIndex(s(column.stored)),
                                drugs.fieldIndex(s(column.line)));
    const int quantity = stored.fieldIndex(s("QTY"));
    const int cost = stored.fieldIndex(s("COST"));
    const int total = drugs.fieldIndex(s("TOTAL"));
    const int untagged = drugs.fieldIndex(s("NOGENERIC"));
    showProgress(s("Loading Medicine Record"), count);
    drugs.disableControls();
    try {
        int row = 0;
        for (stored.first(); !stored.eof(); stored.next()) {
            m_filling = true;
            drugs.append();
            for (const auto& [from, to] : copies)
                drugs.setValue(to, stored.value(from));
            drugs.setValue(total,
                           stored.value(cost).toDouble() * stored.value(quantity).toDouble());
            drugs.setValue(untagged, s("N"));
            m_filling = false;
            drugs.post();
            advanceProgress(++row, count);
        }
    } catch (...) {
        m_filling = false;
        drugs.enableControls();
        closeProgress();
        throw;
    }
    drugs.first();
    drugs.enableControls();
    closeProgress();
}

// --- Generating -----------------------------------------------------------------------

// Sales and returns are read by four statements; each pharmacy row finds its
// return and its line of the record through a hash, so a long stay costs
// about the reading of its charges.
void MedicineRecord::generate() {
    if (!editable())
        return;
    const QVariantList stay = {m_stayId};
    Dataset& items = m_dm.brw_Items;
    Dataset& untagged = m_dm.brw_NoGeneric;
    items.reopen(
        13,
        s("where INV_DESCRIPTION.MEDICINECODE IS NOT NULL AND  HIS_SALES.REFID = ? AND "
          "HIS_SALES.CANCELLED = 'N' AND HIS_SALESDETAIL.SOAID = 4 AND HIS_SALESDETAIL.QTY > 0 "
          "AND HIS_SALES.TRANSTYPEID IN (1,2)"),
        stay);
    m_dm.brw_ReturnItems.reopen(
        6,
        s("WHERE HIS_SALESRETURN.REFID = ? AND INV_DESCRIPTION.MEDICINECODE IS NOT NULL AND "
          "HIS_SALESRETURN.CANCELLED = 'N' AND HIS_SALESRETURNDETAIL.SOAID = 4"),
        stay);
    m_dm.brw_RetNoGeneric.reopen(
        5,
        s("WHERE HIS_SALESRETURN.REFID = ? AND INV_DESCRIPTION.MEDICINECODE IS NULL AND "
          "HIS_SALESRETURN.CANCELLED = 'N' AND HIS_SALESRETURNDETAIL.SOAID = 4"),
        stay);
    untagged.reopen(
        8,
        s("where INV_DESCRIPTION.MEDICINECODE IS NULL AND  HIS_SALES.REFID = ? AND "
          "HIS_SALES.CANCELLED = 'N' AND HIS_SALESDETAIL.SOAID = 4 AND HIS_SALESDETAIL.QTY > 0 "
          "AND HIS_SALES.TRANSTYPEID IN (1,2)"),
        stay);
    if (items.isEmpty() && untagged.isEmpty()) {
        m_dialogs.information(noChargesText());
        return;
    }

    auto returned = [](Dataset& returns) {
        QHash<qint64, qint64> quantities;
        const int invid = returns.fieldIndex(s("INVID"));
        const int qty = returns.fieldIndex(s("QTY"));
        for (returns.first(); !returns.eof(); returns.next())
            quantities.insert(returns.value(invid).toLongLong(),
                              roundedQuantity(returns.value(qty)));
        return quantities;
    };
    const QHash<qint64, qint64> returnedItems = returned(m_dm.brw_ReturnItems);
    const QHash<qint64, qint64> returnedUntagged = returned(m_dm.brw_RetNoGeneric);

    Dataset& drugs = m_dm.tb_Drugs;
    drugs.open();
    const Columns to(drugs, drugColumns);
    QHash<qint64, int> lines;
    for (int r = 0; r < drugs.recordCount(); ++r) {
        const QVariant invid = drugs.valueAt(r, to["INVID"]);
        if (!invid.isNull())
            lines.insert(mergeKey(invid, drugs.valueAt(r, to["NOGENERIC"]).toString() == s("Y")),
                         r);
    }

    drugs.disableControls();
    auto finish = [&] {
        m_filling = false;
        drugs.enableControls();
        closeProgress();
    };
    try {
        // Items with a medicine code: a line found keeps what the physician
        // completed; quantity, price and amount come from the charges.
        const Columns from(items, {"INVID", "QTY", "TOTAL", "COST", "DRUGCODE", "DRUGDESCRIPTION",
                                   "GENERICDESCRIPTION", "STRENGTHDESCRIPTION", "FORMDESCRIPTION",
                                   "UNITDESCRIPTION", "PACKAGEDESCRIPTION", "FREQ", "ROUTE",
                                   "FREQID", "ROUTEID", "ISMANUAL", "ITEMUNIT"});
        int count = items.recordCount();
        showProgress(s("Loading Medicine Record"), count);
        int row = 0;
        for (items.first(); !items.eof(); items.next()) {
            const QVariant invid = items.value(from["INVID"]);
            const qint64 net = roundedQuantity(items.value(from["QTY"])) -
                               returnedItems.value(invid.toLongLong(), 0);
            if (net > 0) {
                const qint64 key = mergeKey(invid, false);
                const auto found = lines.constFind(key);
                m_filling = true;
                if (found != lines.constEnd()) {
                    drugs.setRecNo(*found);
                    drugs.edit();
                } else {
                    const QVariant generic = items.value(from["GENERICDESCRIPTION"]);
                    drugs.append();
                    lines.insert(key, drugs.recNo());
                    for (const char* column :
                         {"FREQ", "ROUTE", "FREQID", "ROUTEID", "DRUGCODE", "DRUGDESCRIPTION",
                          "ISMANUAL", "STRENGTHDESCRIPTION", "FORMDESCRIPTION", "UNITDESCRIPTION",
                          "PACKAGEDESCRIPTION"})
                        drugs.setValue(to[column], items.value(from[column]));
                    if (generic.isNull()) {
                        drugs.setValue(
                            to["GENERICDESCRIPTION"],
                            cleanedGenericName(items.value(from["DRUGDESCRIPTION"]).toString()));
                        drugs.setValue(to["DOSAGE"], QString::number(net) + s(" ") +
                                                         items.value(from["ITEMUNIT"]).toString() +
                                                         s("(s)"));
                    } else {
                        drugs.setValue(to["GENERICDESCRIPTION"],
                                       cleanedGenericName(generic.toString()));
                        drugs.setValue(
                            to["DOSAGE"],
                            items.value(from["STRENGTHDESCRIPTION"]).toString() + s(" ") +
                                items.value(from["FORMDESCRIPTION"]).toString() + s("(s)"));
                    }
                }
                drugs.setValue(to["NOGENERIC"], s("N"));
                drugs.setValue(to["QTY"], double(net));
                drugs.setValue(to["COST"], items.value(from["COST"]));
                drugs.setValue(to["TOTAL"], items.value(from["TOTAL"]));
                drugs.setValue(to["INVID"], invid);
                m_filling = false;
                drugs.post();
            }
            advanceProgress(++row, count);
        }

        // Items without a medicine code: shown with a "*", never stored.
        const Columns other(untagged, {"INVID", "QTY", "TOTAL", "NAME", "COST", "FREQ", "ROUTE",
                                       "FREQID", "ROUTEID", "FORMDESCRIPTION"});
        count = untagged.recordCount();
        showProgress(s("Loading Drugs and Medicine Record 2"), count);
        row = 0;
        for (untagged.first(); !untagged.eof(); untagged.next()) {
            const QVariant invid = untagged.value(other["INVID"]);
            const qint64 net = roundedQuantity(untagged.value(other["QTY"])) -
                               returnedUntagged.value(invid.toLongLong(), 0);
            if (net > 0) {
                const qint64 key = mergeKey(invid, true);
                const auto found = lines.constFind(key);
                m_filling = true;
                if (found != lines.constEnd()) {
                    drugs.setRecNo(*found);
                    drugs.edit();
                    drugs.setValue(
                        to["GENERICDESCRIPTION"],
                        cleanedGenericName(drugs.value(to["GENERICDESCRIPTION"]).toString()));
                    drugs.setValue(to["QTY"], double(net));
                    drugs.setValue(to["DOSAGE"], quantityText(double(net)) + s(" ") +
                                                     drugs.value(to["FORMDESCRIPTION"]).toString());
                } else {
                    drugs.append();
                    lines.insert(key, drugs.recNo());
                    for (const char* column :
                         {"FREQ", "ROUTE", "FREQID", "ROUTEID", "FORMDESCRIPTION"})
                        drugs.setValue(to[column], untagged.value(other[column]));
                    drugs.setValue(
                        to["GENERICDESCRIPTION"],
                        s("*") + cleanedGenericName(untagged.value(other["NAME"]).toString()));
                    drugs.setValue(to["DRUGCODE"], s("0"));
                    drugs.setValue(to["QTY"], double(net));
                    drugs.setValue(to["DOSAGE"],
                                   QString::number(net) + s(" ") +
                                       untagged.value(other["FORMDESCRIPTION"]).toString() +
                                       s("(s)"));
                }
                drugs.setValue(to["COST"], untagged.value(other["COST"]));
                drugs.setValue(to["TOTAL"], untagged.value(other["TOTAL"]));
                drugs.setValue(to["NOGENERIC"], s("Y"));
                drugs.setValue(to["INVID"], invid);
                m_filling = false;
                drugs.post();
            }
            advanceProgress(++row, count);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    m_dialogs.information(s("Generating medicine record complete."));
}

// --- Storing ------------------------------------------------------------------------

bool MedicineRecord::stageStore() {
    Dataset& drugs = m_dm.tb_Drugs;
    const bool prompting = m_dm.promptSaveDrugs;
    m_staged.clear();
    m_shortened.clear();
    drugs.open();
    if (drugs.isEmpty()) {
        if (prompting)
            m_dialogs.warning(s("No medicine record to save!"));
        return false;
    }
    const Columns line(drugs, drugColumns);
    if (prompting) {
        for (int r = 0; r < drugs.recordCount(); ++r) {
            if (drugs.valueAt(r, line["NOGENERIC"]).toString() == s("Y")) {
                m_dialogs.warning(s("Some item(s) has/have no generic code indicated and cannot "
                                    "be saved at the moment!"));
                break;
            }
        }
    }

    // Every stored row of the stay, read once; lines find theirs by ID.
    Dataset& stored = m_dm.qry_Drugs;
    stored.reopen(2, s("WHERE HOSPID = ?"), {m_stayId});
    const int idColumn = stored.fieldIndex(s("ID"));
    QHash<qlonglong, int> storedRows;
    for (int r = 0; r < stored.recordCount(); ++r)
        storedRows.insert(stored.valueAt(r, idColumn).toLongLong(), r);

    for (int r = 0; r < drugs.recordCount(); ++r) {
        if (drugs.valueAt(r, line["DRUGCODE"]).toString().trimmed().isEmpty() ||
            drugs.valueAt(r, line["NOGENERIC"]).toString() == s("Y"))
            continue;
        const QVariant id = drugs.valueAt(r, line["ID"]);
        const auto found =
            id.isNull() ? storedRows.constEnd() : storedRows.constFind(id.toLongLong());
        if (found != storedRows.constEnd()) {
            stored.setRecNo(*found);
            stored.edit();
        } else {
            stored.append();
        }
        for (const StoredColumn& column : storedColumns)
            stored.setValue(s(column.stored), drugs.valueAt(r, line[column.line]));
        stored.setValue(s("HOSPID"), m_stayId);
        stored.setValue(s("CANCELLED"), s("N"));
        const QStringList cut = fitToColumns(stored);
        const QString name = drugs.valueAt(r, line["GENERICDESCRIPTION"]).toString();
        if (!cut.isEmpty())
            m_shortened << s("Line %1 (%2): %3").arg(r + 1).arg(name, cut.join(s(", ")));
        // A character the database cannot store would stop the write without
        // saying which line holds it.
        for (const StoredColumn& column : storedColumns) {
            const QString character =
                m_dm.db_1.unstorableCharacter(stored.value(s(column.stored)).toString());
            if (character.isEmpty())
                continue;
            abandonStore();
            throw DbError(s("Line %1 of the medicine record (%2) was refused:\n\nThe character "
                            "\"%3\" cannot be stored in the database.")
                              .arg(r + 1)
                              .arg(name, character),
                          DbError::Kind::Unencodable);
        }
        stored.post();
        m_staged.insert(stored.value(idColumn).toLongLong(), {r + 1, name});
    }
    return true;
}

void MedicineRecord::finishStore() {
    if (!m_shortened.isEmpty()) {
        // Told even on the silent store of the editor's close: the stored
        // line now differs from what the physician typed.
        m_dialogs.warning(shortenedLinesText(m_shortened));
    }
    m_staged.clear();
    m_shortened.clear();
    if (m_dm.promptSaveDrugs)
        m_dialogs.information(s("Updating medicine record complete."));
    viewDrugs();
}

void MedicineRecord::abandonStore() {
    m_dm.qry_Drugs.close();
    m_staged.clear();
    m_shortened.clear();
}

QString MedicineRecord::describeRefusal(const DbError& error) const {
    const QString message = error.message();
    if (error.table() == s("HIS_PHICDRUGS") && !error.key().isNull()) {
        // The key is a FLOAT column.
        const auto staged = m_staged.constFind(std::llround(error.key().toDouble()));
        if (staged != m_staged.constEnd())
            return s("Line %1 of the medicine record (%2) was refused:\n\n%3")
                .arg(staged->line)
                .arg(staged->name, message);
    }
    return message;
}

void MedicineRecord::update() {
    if (!stageStore())
        return;
    try {
        m_dm.db_1.applyUpdates({&m_dm.qry_Drugs});
    } catch (const DbError& error) {
        const QString text = describeRefusal(error);
        abandonStore();
        throw DbError(text, error.kind());
    }
    finishStore();
}

// --- Deleting and the no-medicine categories ------------------------------------------

void MedicineRecord::showCharges(int row) {
    Dataset& drugs = m_dm.tb_Drugs;
    if (!m_charges || row < 0 || row >= drugs.recordCount())
        return;
    drugs.setRecNo(row);
    m_charges->showCharges(m_stayId, drugs);
}

void MedicineRecord::deleteRow(int row) {
    Dataset& drugs = m_dm.tb_Drugs;
    if (!editable() || row < 0 || row >= drugs.recordCount())
        return;
    drugs.setRecNo(row);
    const QVariant id = drugs.value(s("ID"));
    if (!id.isNull()) {
        Dataset& stored = m_dm.qry_Drugs;
        stored.reopen(2, s("WHERE ID = ?"), {id});
        if (!stored.isEmpty()) {
            const QDateTime now = m_dm.serverDateTime();
            stored.edit();
            stored.setValue(s("CANCELLED"), s("Y"));
            stored.setValue(s("CANCELLEDBY"), m_session.userid);
            stored.setValue(s("CANCELLEDDATETIME"), now);
            stored.post();
            stored.applyUpdates();
        }
    }
    drugs.setRecNo(row);
    drugs.remove();
}

void MedicineRecord::noMedicines() {
    Dataset& summary = m_dm.qry_RFA;
    const QStringList categories = {s("OPD"), s("NB"), s("WB")};
    bool ticked = false;
    for (const QString& column : categories)
        ticked = ticked || summary.asString(column) == s("Y");
    if (!ticked)
        return;
    generate();
    if (m_dm.tb_Drugs.isEmpty())
        return;
    m_dialogs.information(
        s("Patient has drugs and medicine charges found. Cannot perform this function!"));
    summary.edit();
    for (const QString& column : categories)
        summary.setValue(column, s("N"));
}

// --- Manual entry, frequencies and routes -----------------------------------------------

void MedicineRecord::addMedicines() {
    if (editable())
        m_meds->open();
}

void MedicineRecord::addFrequency() {
    if (!editable())
        return;
    if (const auto name = m_freq.add())
        setOnLine(s("FREQ"), *name);
}

void MedicineRecord::addRoute() {
    if (!editable())
        return;
    if (const auto name = m_route.add())
        setOnLine(s("ROUTE"), *name);
}

// A new name goes to the manual entry's row while that window is open,
// else to the current line (its ID of the list stays as it was).
void MedicineRecord::setOnLine(const QString& column, const QString& name) {
    if (m_dm.meds) {
        m_meds->setListName(column == s("FREQ") ? s("FREQNAME") : s("ROUTENAME"), name);
        return;
    }
    Dataset& drugs = m_dm.tb_Drugs;
    if (drugs.recNo() < 0)
        return;
    drugs.edit();
    drugs.setValue(column, name);
    drugs.post();
}

} // namespace kelvor
