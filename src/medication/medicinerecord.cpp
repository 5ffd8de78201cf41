/*
 * Keeps the stay's medicine record in tb_Drugs: viewDrugs copies the live stored rows of brw_Drugs
 * into it, generate merges the pharmacy's charges into it, and stageStore writes its storable
 * lines into qry_Drugs, which update applies in one write before finishStore reloads the record.
 * tb_Drugs' row handler recomputes a line's display texts on each change unless m_filling is set,
 * so the loops that fill a line set it, write the values, clear it and then post. A store fills
 * m_staged (row ID to line number and name) and m_shortened, which stay until finishStore or
 * abandonStore clears them; describeRefusal reads m_staged, so it has to run before abandonStore.
 */
#include "medication/medicinerecord.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "data/connection.h"
#include "data/servertime.h"
#include "medication/columnpositions.h"
#include "medication/fcharges.h"
#include "medication/fmeds.h"
#include "medication/medicationdata.h"
#include "medication/medicinemerge.h"
#include "medication/medicinetexts.h"
#include "users/session.h"

#include <cmath>
#include <span>
#include <utility>
#include <vector>

namespace kelvor {

namespace {

// The fields of tb_Drugs that stageStore reads through its ColumnPositions; every line field named
// in storedColumns appears here, because stageStore reads each one as line[column.line].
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

// Shown by generate when the stay has neither sales nor returns to merge.
QString noChargesText() {
    return s("No medicine charges found.");
}

// The progress of long loops goes nowhere until the page sets its window.
class NoProgress : public Tf_Progress {
public:
    // Returned by progress() while m_progress is null, so the loops can report progress without
    // checking for a window.
    void showProgress(const QString&, int) override {}
    void setProgress(int, const QString&) override {}
    void closeProgress() override {}
};

// A stored column and the field of tb_Drugs it is written from.
struct StoredColumn {
    // Column of the stored table (brw_Drugs, qry_Drugs).
    const char* stored;
    // Field of tb_Drugs.
    const char* line;
};

// Used in both directions: stageStore writes each stored column from its line field and then
// checks it for unstorable characters, and viewDrugs copies it back.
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

// Only fields that are not computed, are strings, have a positive size and hold a non-null value
// are checked; a longer text keeps its first `size` characters. Example: a field of size 10
// holding "PARACETAMOL 500" (15 characters) becomes "PARACETAMO" and its name is returned.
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

MedicineRecord::MedicineRecord(Connection& db, const ServerTime& serverTime,
                               MedicineData& medicineData, const Session& session, Dialogs& dialogs,
                               SummaryState& summary)
    : m_db(db)
    , m_serverTime(serverTime)
    , m_medicineData(medicineData)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_summary(summary)
    , m_freq(serverTime, medicineData, session, dialogs)
    , m_route(serverTime, medicineData, session, dialogs)
    , m_meds(std::make_unique<Tf_Meds>(db, medicineData, dialogs, *this)) {
    // Every change of tb_Drugs reaches computeRow, which writes the line's display texts.
    m_medicineData.tb_Drugs.setRowHandler([this](Dataset& drugs) { computeRow(drugs); });
    m_medicineData.tb_Drugs.open();
}

MedicineRecord::~MedicineRecord() {
    // Cleared so that no later change of tb_Drugs calls the lambda, which captures this, after the
    // record is destroyed.
    m_medicineData.tb_Drugs.setRowHandler({});
}

// A line's texts follow its values, except while the line is being filled:
// they are computed once, when it is posted.
void MedicineRecord::computeRow(Dataset& drugs) {
    if (!m_filling)
        writeLineTexts(drugs);
}

void MedicineRecord::load(int stayId) {
    // Set before viewDrugs, whose query takes m_stayId as HOSPID.
    m_stayId = stayId;
    viewDrugs();
    emit changed();
}

bool MedicineRecord::editable() const {
    return !m_summary.posted();
}

// Sums every loaded line, stored or not; a null TOTAL converts to 0.
double MedicineRecord::totalCost() const {
    const Dataset& drugs = m_medicineData.tb_Drugs;
    const int total = drugs.fieldIndex(s("TOTAL"));
    double sum = 0;
    for (int r = 0; r < drugs.recordCount(); ++r)
        sum += drugs.valueAt(r, total).toDouble();
    return sum;
}

Tf_Progress& MedicineRecord::progress() const {
    // One shared do-nothing window for every record without a progress window.
    static NoProgress nobody;
    return m_progress ? *m_progress : nobody;
}

// --- Loading ------------------------------------------------------------------------

void MedicineRecord::addLoadPreparations(Preparations& steps) {
    Dataset& drugs = m_medicineData.brw_Drugs;
    // Same where text as viewDrugs' reopenWhere; the lambda holds a reference to brw_Drugs, so it
    // must not run after m_medicineData is gone.
    steps.push_back([&drugs] {
        drugs.prepareWhere(s("where HOSPID = ? and (CANCELLED ='N' or CANCELLED is null)"));
    });
}

void MedicineRecord::viewDrugs() {
    Dataset& stored = m_medicineData.brw_Drugs;
    Dataset& drugs = m_medicineData.tb_Drugs;
    // Live rows only: CANCELLED is 'N' or null.
    stored.reopenWhere(s("where HOSPID = ? and (CANCELLED ='N' or CANCELLED is null)"), {m_stayId});
    drugs.open();
    // Emptied before the early return, so a stay without stored rows shows an empty record.
    drugs.emptyTable();
    if (stored.isEmpty())
        return;
    const int count = stored.recordCount();
    // (field of brw_Drugs, field of tb_Drugs)
    std::vector<std::pair<int, int>> copies;
    // Field indices of every copied column are resolved once, before the row loop.
    for (std::span<const StoredColumn> columns : {std::span<const StoredColumn>(storedColumns),
                                                  std::span<const StoredColumn>(loadedOnlyColumns)})
        for (const StoredColumn& column : columns)
            copies.emplace_back(stored.fieldIndex(s(column.stored)),
                                drugs.fieldIndex(s(column.line)));
    const int quantity = stored.fieldIndex(s("QTY"));
    const int cost = stored.fieldIndex(s("COST"));
    const int total = drugs.fieldIndex(s("TOTAL"));
    const int untagged = drugs.fieldIndex(s("NOGENERIC"));
    progress().showProgress(s("Loading Medicine Record"), count);
    // Controls stay disabled while rows are appended; the catch restores m_filling, the controls
    // and the progress window before rethrowing.
    drugs.disableControls();
    try {
        int row = 0;
        for (stored.first(); !stored.eof(); stored.next()) {
            // Held true while values are written so the row handler does not rebuild the texts on
            // every setValue; cleared just before post, so the texts are computed once.
            m_filling = true;
            drugs.append();
            for (const auto& [from, to] : copies)
                drugs.setValue(to, stored.value(from));
            // TOTAL is not stored but derived: COST 12.50 × QTY 100 gives 1250.
            drugs.setValue(total,
                           stored.value(cost).toDouble() * stored.value(quantity).toDouble());
            // Stored rows always count as having a medicine code, since stageStore never writes
            // lines marked "Y".
            drugs.setValue(untagged, s("N"));
            m_filling = false;
            drugs.post();
            ++row;
            progress().setProgress(row, progressLabel(row, count));
        }
    } catch (...) {
        m_filling = false;
        drugs.enableControls();
        progress().closeProgress();
        throw;
    }
    // Leaves the first line current for the grid.
    drugs.first();
    drugs.enableControls();
    progress().closeProgress();
}

// --- Generating -----------------------------------------------------------------------

void MedicineRecord::generate() {
    // A posted summary's record is not regenerated.
    if (!editable())
        return;
    const PharmacyCharges charges = readPharmacyCharges(m_medicineData, m_stayId);
    if (charges.isEmpty()) {
        m_dialogs.information(noChargesText());
        return;
    }
    // m_filling goes by reference so the merge can hold it true while it writes a line.
    mergeCharges(m_medicineData.tb_Drugs, charges, m_filling, progress());
    m_dialogs.information(s("Generating medicine record complete."));
}

// --- Storing ------------------------------------------------------------------------

bool MedicineRecord::stageStore(StoreMessages messages) {
    Dataset& drugs = m_medicineData.tb_Drugs;
    const bool prompting = messages == StoreMessages::Shown;
    // Leftovers of an earlier store are dropped before anything else.
    m_staged.clear();
    m_shortened.clear();
    drugs.open();
    if (drugs.isEmpty()) {
        if (prompting)
            m_dialogs.warning(s("No medicine record to save!"));
        // Nothing is staged, so the caller skips the write and needs neither finishStore nor
        // abandonStore.
        return false;
    }
    const ColumnPositions line(drugs, drugColumns);
    if (prompting) {
        for (int r = 0; r < drugs.recordCount(); ++r) {
            // Warns once, however many lines are untagged; the store goes on, and the loop below
            // skips those lines.
            if (drugs.valueAt(r, line["NOGENERIC"]).toString() == s("Y")) {
                m_dialogs.warning(s("Some item(s) has/have no generic code indicated and cannot "
                                    "be saved at the moment!"));
                break;
            }
        }
    }

    // Every stored row of the stay, read once; lines find theirs by ID.
    Dataset& stored = m_medicineData.qry_Drugs;
    // No CANCELLED filter: any row of the stay, cancelled or not, can be found by a line's ID.
    stored.reopenWhere(s("WHERE HOSPID = ?"), {m_stayId});
    const int idColumn = stored.fieldIndex(s("ID"));
    // Record number of qry_Drugs by row ID; with a duplicate ID the last row wins, as
    // QHash::insert replaces.
    QHash<qlonglong, int> storedRows;
    for (int r = 0; r < stored.recordCount(); ++r)
        storedRows.insert(stored.valueAt(r, idColumn).toLongLong(), r);

    for (int r = 0; r < drugs.recordCount(); ++r) {
        // Lines with a blank medicine code (after trimming) or marked "Y" are never written.
        if (drugs.valueAt(r, line["DRUGCODE"]).toString().trimmed().isEmpty() ||
            drugs.valueAt(r, line["NOGENERIC"]).toString() == s("Y"))
            continue;
        const QVariant id = drugs.valueAt(r, line["ID"]);
        // A line with a null ID has never been stored and gets a new row.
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
        // Set on every written row, so an edited row is also marked live again.
        stored.setValue(s("HOSPID"), m_stayId);
        stored.setValue(s("CANCELLED"), s("N"));
        // Cut before the character check, so the check sees the text that would be stored.
        const QStringList cut = fitToColumns(stored);
        const QString name = drugs.valueAt(r, line["GENERICDESCRIPTION"]).toString();
        if (!cut.isEmpty())
            m_shortened << s("Line %1 (%2): %3").arg(r + 1).arg(name, cut.join(s(", ")));
        // A character the database cannot store would stop the write without
        // saying which line holds it.
        for (const StoredColumn& column : storedColumns) {
            const QString character =
                m_db.unstorableCharacter(stored.value(s(column.stored)).toString());
            if (character.isEmpty())
                continue;
            // Closes qry_Drugs and clears the staged lines before the DbError leaves, so the
            // caller does not call abandonStore again.
            abandonStore();
            throw DbError(s("Line %1 of the medicine record (%2) was refused:\n\nThe character "
                            "\"%3\" cannot be stored in the database.")
                              .arg(r + 1)
                              .arg(name, character),
                          DbError::Kind::Unencodable);
        }
        stored.post();
        // Keyed by the ID the posted row holds, which is what describeRefusal looks up.
        m_staged.insert(stored.value(idColumn).toLongLong(), {r + 1, name});
    }
    return true;
}

void MedicineRecord::finishStore(StoreMessages messages) {
    // Shown whatever `messages` says.
    if (!m_shortened.isEmpty()) {
        // Told even on the silent store of the editor's close: the stored
        // line now differs from what the physician typed.
        m_dialogs.warning(shortenedLinesText(m_shortened));
    }
    m_staged.clear();
    m_shortened.clear();
    if (messages == StoreMessages::Shown)
        m_dialogs.information(s("Updating medicine record complete."));
    // Reloads from the database, so tb_Drugs shows the rows as stored, with the IDs of the new
    // ones.
    viewDrugs();
}

void MedicineRecord::abandonStore() {
    m_medicineData.qry_Drugs.close();
    m_staged.clear();
    m_shortened.clear();
}

QString MedicineRecord::describeRefusal(const DbError& error) const {
    const QString message = error.message();
    // Only a refusal of the stored table that carries a row key can be traced to a line; any other
    // keeps the database's message.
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
    // The page's button uses the messages the editor last set.
    update(m_pageMessages);
}

void MedicineRecord::update(StoreMessages messages) {
    if (!stageStore(messages))
        return;
    try {
        m_db.applyUpdates({&m_medicineData.qry_Drugs});
    } catch (const DbError& error) {
        // Described before abandonStore, which empties m_staged.
        const QString text = describeRefusal(error);
        abandonStore();
        throw DbError(text, error.kind());
    }
    finishStore(messages);
}

// --- Deleting and the no-medicine categories ------------------------------------------

void MedicineRecord::showCharges(int row) {
    Dataset& drugs = m_medicineData.tb_Drugs;
    // Does nothing without a charges view or for a row outside tb_Drugs.
    if (!m_charges || row < 0 || row >= drugs.recordCount())
        return;
    // The charges view reads the current line of tb_Drugs.
    drugs.setRecNo(row);
    m_charges->showCharges(m_stayId, drugs);
}

void MedicineRecord::deleteRow(int row) {
    Dataset& drugs = m_medicineData.tb_Drugs;
    if (!editable() || row < 0 || row >= drugs.recordCount())
        return;
    drugs.setRecNo(row);
    const QVariant id = drugs.value(s("ID"));
    // A line never stored (null ID) is only removed from tb_Drugs.
    if (!id.isNull()) {
        Dataset& stored = m_medicineData.qry_Drugs;
        stored.reopenWhere(s("WHERE ID = ?"), {id});
        if (!stored.isEmpty()) {
            const QDateTime now = m_serverTime.serverDateTime();
            stored.edit();
            stored.setValue(s("CANCELLED"), s("Y"));
            stored.setValue(s("CANCELLEDBY"), m_session.userid);
            stored.setValue(s("CANCELLEDDATETIME"), now);
            stored.post();
            // Applied at once, apart from any later store of the record.
            stored.applyUpdates();
        }
    }
    // Made current again right before the removal so that line `row` is the one removed.
    drugs.setRecNo(row);
    drugs.remove();
}

void MedicineRecord::noMedicines() {
    bool ticked = false;
    for (NoMedicineCategory category : noMedicineCategories)
        ticked = ticked || m_summary.noMedicineCategory(category);
    if (!ticked)
        return;
    // generate shows its own messages and merges nothing on a posted summary, but lines already
    // loaded still count below.
    generate();
    if (m_medicineData.tb_Drugs.isEmpty())
        return;
    m_dialogs.information(
        s("Patient has drugs and medicine charges found. Cannot perform this function!"));
    for (NoMedicineCategory category : noMedicineCategories)
        m_summary.setNoMedicineCategory(category, false);
}

// --- Manual entry, frequencies and routes -----------------------------------------------

void MedicineRecord::addMedicines() {
    if (editable())
        m_meds->open();
}

void MedicineRecord::addFrequency() {
    if (!editable())
        return;
    // add() gives nothing when the window is cancelled, and then the line is left alone.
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
    if (m_meds->shown()) {
        // The manual window names the columns FREQNAME and ROUTENAME.
        m_meds->setListName(column == s("FREQ") ? s("FREQNAME") : s("ROUTENAME"), name);
        return;
    }
    Dataset& drugs = m_medicineData.tb_Drugs;
    // No current line: the name was saved to the list but goes on no line.
    if (drugs.recNo() < 0)
        return;
    // Only the text is written; FREQID and ROUTEID keep their values.
    drugs.edit();
    drugs.setValue(column, name);
    drugs.post();
}

} // namespace kelvor
