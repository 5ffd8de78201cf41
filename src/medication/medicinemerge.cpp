/*
 * Merges one stay's pharmacy sales, net of returns, into the in-memory medicine record tb_Drugs.
 * readPharmacyCharges reopens the sales and return datasets for the stay. mergeCharges totals
 * returns per inventory item; a Merge then indexes tb_Drugs' existing lines by item and tag and
 * adds the tagged sales before the untagged ones. A sale of an indexed item edits that line;
 * otherwise a line is appended and indexed, so later rows of that item edit it. The shared filling
 * flag is true only while a line is being written, and mergeCharges leaves it false even when an
 * exception escapes.
 */
#include "medication/medicinemerge.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "medication/columnpositions.h"
#include "medication/medicationdata.h"
#include "medication/medicinetexts.h"

#include <QHash>

#include <cmath>

namespace kelvor {

namespace {

// Pharmacy rows are found by their inventory item and whether it has a
// medicine code; the key of tb_Drugs' lines in the merge.
qint64 mergeKey(const QVariant& invid, bool untagged) {
    // Doubling the id and adding the tag keeps the tagged and untagged lines of one item apart:
    // item 7 tagged gives 14 and untagged gives 15, and no other id maps to either.
    return invid.toLongLong() * 2 + (untagged ? 1 : 0);
}

qint64 roundedQuantity(const QVariant& quantity) {
    // llround rounds halves away from zero, so 2.5 counts as 3 and 2.4 as 2; sales and returns are
    // both rounded before they are subtracted.
    return std::llround(quantity.toDouble());
}

// The quantity returned of each inventory item.
QHash<qint64, qint64> returnedByItem(Dataset& returns) {
    QHash<qint64, qint64> quantities;
    const int invid = returns.fieldIndex(s("INVID"));
    const int qty = returns.fieldIndex(s("QTY"));
    // QHash::insert replaces an existing key, so if two return rows share an INVID, only the last
    // row's quantity is kept. An empty dataset gives an empty hash, and any item missing from it
    // later reads as 0.
    for (returns.first(); !returns.eof(); returns.next())
        quantities.insert(returns.value(invid).toLongLong(), roundedQuantity(returns.value(qty)));
    return quantities;
}

// One merge into tb_Drugs: the record's lines by their merge key, found
// again by every sales row of their item.
class Merge {
public:
    // Only lines with a non-null INVID are indexed, so the merge never touches any other line;
    // NOGENERIC counts as untagged only when it is exactly "Y".
    Merge(Dataset& drugs, bool& filling, Tf_Progress& progress)
        : m_drugs(drugs)
        , m_filling(filling)
        , m_progress(progress)
        , m_to(drugs, {"QTY", "COST", "DRUGCODE", "DRUGDESCRIPTION", "GENERICDESCRIPTION",
                       "STRENGTHDESCRIPTION", "FORMDESCRIPTION", "UNITDESCRIPTION",
                       "PACKAGEDESCRIPTION", "FREQ", "ROUTE", "TOTAL", "DOSAGE", "FREQID",
                       "ROUTEID", "ISMANUAL", "INVID", "NOGENERIC"}) {
        for (int r = 0; r < drugs.recordCount(); ++r) {
            const QVariant invid = drugs.valueAt(r, m_to["INVID"]);
            if (!invid.isNull())
                m_lines.insert(
                    mergeKey(invid, drugs.valueAt(r, m_to["NOGENERIC"]).toString() == s("Y")), r);
        }
    }

    // Items with a medicine code: a line found keeps what the physician
    // completed; quantity, price and amount come from the charges.
    void addTagged(Dataset& sales, const QHash<qint64, qint64>& returned) {
        // COST, ROUTE and ITEMUNIT are aliases in brw_Items' SELECT, not table columns, so a
        // renamed alias there must change here too.
        const ColumnPositions from(sales,
                                   {"INVID", "QTY", "TOTAL", "COST", "DRUGCODE", "DRUGDESCRIPTION",
                                    "GENERICDESCRIPTION", "STRENGTHDESCRIPTION", "FORMDESCRIPTION",
                                    "UNITDESCRIPTION", "PACKAGEDESCRIPTION", "FREQ", "ROUTE",
                                    "FREQID", "ROUTEID", "ISMANUAL", "ITEMUNIT"});
        const int count = sales.recordCount();
        m_progress.showProgress(s("Loading Medicine Record"), count);
        int row = 0;
        for (sales.first(); !sales.eof(); sales.next()) {
            const QVariant invid = sales.value(from["INVID"]);
            // Sold 5 and returned 2 leaves a net of 3; an item with no return row subtracts 0.
            // When returns reach the sales, the net is 0 or less and the row is skipped, leaving
            // any existing line as it was.
            const qint64 net =
                roundedQuantity(sales.value(from["QTY"])) - returned.value(invid.toLongLong(), 0);
            if (net > 0) {
                m_filling = true;
                // A found line is one the record already held, or one appended earlier in this
                // pass for the same item; NOGENERIC and INVID below are rewritten on every matched
                // or new line.
                if (!editLine(mergeKey(invid, false))) {
                    for (const char* column :
                         {"FREQ", "ROUTE", "FREQID", "ROUTEID", "DRUGCODE", "DRUGDESCRIPTION",
                          "ISMANUAL", "STRENGTHDESCRIPTION", "FORMDESCRIPTION", "UNITDESCRIPTION",
                          "PACKAGEDESCRIPTION"})
                        set(column, sales.value(from[column]));
                    const QVariant generic = sales.value(from["GENERICDESCRIPTION"]);
                    // With no library generic, the drug description stands in for the generic
                    // name, and the dosage is the net count and item unit: a net of 3 and unit TAB
                    // give "3 TAB(s)". Otherwise the dosage is strength and form.
                    if (generic.isNull()) {
                        set("GENERICDESCRIPTION",
                            cleanedGenericName(sales.value(from["DRUGDESCRIPTION"]).toString()));
                        set("DOSAGE", QString::number(net) + s(" ") +
                                          sales.value(from["ITEMUNIT"]).toString() + s("(s)"));
                    } else {
                        set("GENERICDESCRIPTION", cleanedGenericName(generic.toString()));
                        set("DOSAGE", sales.value(from["STRENGTHDESCRIPTION"]).toString() + s(" ") +
                                          sales.value(from["FORMDESCRIPTION"]).toString() +
                                          s("(s)"));
                    }
                }
                set("NOGENERIC", s("N"));
                set("QTY", double(net));
                set("COST", sales.value(from["COST"]));
                set("TOTAL", sales.value(from["TOTAL"]));
                set("INVID", invid);
                postLine();
            }
            advance(++row, count);
        }
    }

    // Items without a medicine code: shown with a "*", never stored.
    void addUntagged(Dataset& sales, const QHash<qint64, qint64>& returned) {
        // In brw_NoGeneric, NAME is INV_GENERIC.NAME left unaliased, and FORMDESCRIPTION is the
        // alias of INV_ITEMUNIT.NAME, the item unit.
        const ColumnPositions from(sales, {"INVID", "QTY", "TOTAL", "NAME", "COST", "FREQ", "ROUTE",
                                           "FREQID", "ROUTEID", "FORMDESCRIPTION"});
        const int count = sales.recordCount();
        m_progress.showProgress(s("Loading Drugs and Medicine Record 2"), count);
        int row = 0;
        for (sales.first(); !sales.eof(); sales.next()) {
            const QVariant invid = sales.value(from["INVID"]);
            const qint64 net =
                roundedQuantity(sales.value(from["QTY"])) - returned.value(invid.toLongLong(), 0);
            if (net > 0) {
                m_filling = true;
                // cleanedGenericName leaves an already cleaned name as it is and keeps the leading
                // "*", so applying it again to a found line's own name does not alter a name this
                // merge wrote; the dosage is rebuilt from the new net quantity.
                if (editLine(mergeKey(invid, true))) {
                    set("GENERICDESCRIPTION", cleanedGenericName(get("GENERICDESCRIPTION")));
                    set("QTY", double(net));
                    set("DOSAGE", quantityText(double(net)) + s(" ") + get("FORMDESCRIPTION"));
                } else {
                    for (const char* column :
                         {"FREQ", "ROUTE", "FREQID", "ROUTEID", "FORMDESCRIPTION"})
                        set(column, sales.value(from[column]));
                    set("GENERICDESCRIPTION",
                        s("*") + cleanedGenericName(sales.value(from["NAME"]).toString()));
                    set("DRUGCODE", s("0"));
                    set("QTY", double(net));
                    set("DOSAGE", QString::number(net) + s(" ") +
                                      sales.value(from["FORMDESCRIPTION"]).toString() + s("(s)"));
                }
                set("COST", sales.value(from["COST"]));
                set("TOTAL", sales.value(from["TOTAL"]));
                set("NOGENERIC", s("Y"));
                set("INVID", invid);
                postLine();
            }
            advance(++row, count);
        }
    }

private:
    // Puts the line of `key` into editing and returns true; without one,
    // appends a new line for it and returns false.
    bool editLine(qint64 key) {
        // The appended line's recNo is stored under its key, so the next sales row for the same
        // item finds that line instead of appending a second one.
        const auto found = m_lines.constFind(key);
        if (found != m_lines.constEnd()) {
            m_drugs.setRecNo(*found);
            m_drugs.edit();
            return true;
        }
        m_drugs.append();
        m_lines.insert(key, m_drugs.recNo());
        return false;
    }
    void postLine() {
        // filling is cleared before post, so anything that post triggers already sees it false.
        m_filling = false;
        m_drugs.post();
    }
    void set(const char* column, const QVariant& value) { m_drugs.setValue(m_to[column], value); }
    QString get(const char* column) const { return m_drugs.value(m_to[column]).toString(); }
    void advance(int row, int count) { m_progress.setProgress(row, progressLabel(row, count)); }

    Dataset& m_drugs;
    bool& m_filling;
    Tf_Progress& m_progress;
    const ColumnPositions m_to;
    QHash<qint64, int> m_lines;
};

} // namespace

// Each & becomes " AND ", and each <, double quote and single quote becomes a space: "A&B's" gives
// "A AND B s". No other character, "*" included, is changed.
QString cleanedGenericName(const QString& name) {
    QString cleaned = name;
    cleaned.replace(QLatin1Char('&'), s(" AND "));
    cleaned.replace(QLatin1Char('<'), QLatin1Char(' '));
    cleaned.replace(QLatin1Char('"'), QLatin1Char(' '));
    cleaned.replace(QLatin1Char('\''), QLatin1Char(' '));
    return cleaned;
}

bool PharmacyCharges::isEmpty() const {
    // Returns alone do not count: with no sales of either kind there is nothing to merge.
    return sales.isEmpty() && untaggedSales.isEmpty();
}

// Each clause binds the stay id to its one ? and keeps only rows that are not cancelled and have
// SOAID 4; sales also need QTY above 0 and TRANSTYPEID 1 or 2. MEDICINECODE IS NOT NULL or IS NULL
// puts every row into exactly one of the tagged and untagged pairs.
PharmacyCharges readPharmacyCharges(MedicineData& medicineData, int stayId) {
    const QVariantList stay = {stayId};
    medicineData.brw_Items.reopenWhere(
        s("where INV_DESCRIPTION.MEDICINECODE IS NOT NULL AND  HIS_SALES.REFID = ? AND "
          "HIS_SALES.CANCELLED = 'N' AND HIS_SALESDETAIL.SOAID = 4 AND HIS_SALESDETAIL.QTY > 0 "
          "AND HIS_SALES.TRANSTYPEID IN (1,2)"),
        stay);
    medicineData.brw_ReturnItems.reopenWhere(
        s("WHERE HIS_SALESRETURN.REFID = ? AND INV_DESCRIPTION.MEDICINECODE IS NOT NULL AND "
          "HIS_SALESRETURN.CANCELLED = 'N' AND HIS_SALESRETURNDETAIL.SOAID = 4"),
        stay);
    medicineData.brw_RetNoGeneric.reopenWhere(
        s("WHERE HIS_SALESRETURN.REFID = ? AND INV_DESCRIPTION.MEDICINECODE IS NULL AND "
          "HIS_SALESRETURN.CANCELLED = 'N' AND HIS_SALESRETURNDETAIL.SOAID = 4"),
        stay);
    medicineData.brw_NoGeneric.reopenWhere(
        s("where INV_DESCRIPTION.MEDICINECODE IS NULL AND  HIS_SALES.REFID = ? AND "
          "HIS_SALES.CANCELLED = 'N' AND HIS_SALESDETAIL.SOAID = 4 AND HIS_SALESDETAIL.QTY > 0 "
          "AND HIS_SALES.TRANSTYPEID IN (1,2)"),
        stay);
    return {medicineData.brw_Items, medicineData.brw_ReturnItems, medicineData.brw_NoGeneric,
            medicineData.brw_RetNoGeneric};
}

void mergeCharges(Dataset& drugs, const PharmacyCharges& charges, bool& filling,
                  Tf_Progress& progress) {
    const QHash<qint64, qint64> returned = returnedByItem(charges.returns);
    const QHash<qint64, qint64> returnedUntagged = returnedByItem(charges.untaggedReturns);
    drugs.open();
    Merge merge(drugs, filling, progress);
    // If drugs.open or Merge's constructor throws, this line and finish never run, so controls
    // stay enabled and no progress window has been shown yet; from here on, finish restores
    // controls and closes the progress window on both the normal and the exception path.
    drugs.disableControls();
    auto finish = [&] {
        filling = false;
        drugs.enableControls();
        progress.closeProgress();
    };
    try {
        merge.addTagged(charges.sales, returned);
        merge.addUntagged(charges.untaggedSales, returnedUntagged);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

} // namespace kelvor
