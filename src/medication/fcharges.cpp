/*
 * Gathers every uncancelled sale and return of one item on one stay into tb_Charges, then shows
 * the charges window over it. showCharges() reopens brw_Charges and brw_Return with the stay and
 * item bound. It copies both into ChargeRow values, sorts them and appends them to the emptied
 * table before the modal window runs. isReturn() and the two totals read that table row by row
 * while the window is shown.
 */
#include "medication/fcharges.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "medication/medicationdata.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace kelvor {

namespace {

// One merged line, for sales and returns alike; a return's RETURNDATE goes into `date`, and its
// quantity is negated before it gets here.
struct ChargeRow {
    QVariant itemId;
    QString description;
    QVariant id;
    QVariant date;
    double quantity = 0;
    QVariant price;
    QVariant amount;
    QString order; // "A" sale, "B" return
};

} // namespace

Tf_Charges::Tf_Charges(MedicineData& medicineData, Dialogs& dialogs)
    : m_medicineData(medicineData)
    , m_dialogs(dialogs) {}

Dataset& Tf_Charges::charges() const {
    return m_medicineData.tb_Charges;
}

bool Tf_Charges::showCharges(int stayId, const Dataset& medicines) {
    if (!medicines.isOpen() || medicines.isEmpty())
        return false;
    return showCharges(stayId, medicines.value(s("INVID")),
                       medicines.asString(s("GENERICDESCRIPTION")));
}

bool Tf_Charges::showCharges(int stayId, const QVariant& invId, const QString& heading) {
    Dataset& sales = m_medicineData.brw_Charges;
    Dataset& returns = m_medicineData.brw_Return;
    // A line without INVID binds null, which no item matches.
    const QVariant item = invId.isNull() ? QVariant() : QVariant(invId.toDouble());
    // Neither query is ordered: the merged rows are sorted afterwards.
    sales.reopenWhere(
        s("WHERE HIS_SALES.REFID = ? AND HIS_SALES.CANCELLED = 'N' AND INV_DESCRIPTION.ID = ?"),
        {stayId, item});
    returns.reopenWhere(s("WHERE HIS_SALESRETURN.REFID = ? AND HIS_SALESRETURN.CANCELLED = 'N' AND "
                          "INV_DESCRIPTION.ID = ?"),
                        {stayId, item});

    Dataset& table = charges();
    if (!table.isOpen())
        table.open();
    // Emptied before the sales check, so an item without sales leaves the table empty and the
    // previous item's charges do not remain.
    table.emptyTable();
    if (sales.isEmpty())
        return false;

    std::vector<ChargeRow> rows;
    for (sales.first(); !sales.eof(); sales.next())
        rows.push_back({sales.value(s("ITEMID")), sales.asString(s("DESCRIPTION")),
                        sales.value(s("ID")), sales.value(s("SALESDATE")), sales.asFloat(s("QTY")),
                        sales.value(s("PRICE")), sales.value(s("AMOUNT")), s("A")});
    // Returns go in negated: a sale of 5 and a return of 2 give QTY rows 5 and -2, so
    // quantityTotal() is 3.
    for (returns.first(); !returns.eof(); returns.next())
        rows.push_back({returns.value(s("ITEMID")), returns.asString(s("DESCRIPTION")),
                        returns.value(s("ID")), returns.value(s("RETURNDATE")),
                        -returns.asFloat(s("QTY")), returns.value(s("PRICE")),
                        returns.value(s("AMOUNT")), s("B")});
    // Sales before returns; within each, by reference number.
    std::stable_sort(rows.begin(), rows.end(), [](const ChargeRow& a, const ChargeRow& b) {
        // The item id is the first key, then the order letter, then the reference number.
        // (7,"A",12), (7,"B",3), (7,"A",4) come out as A4, A12, B3, and stable_sort keeps equal
        // keys in fetch order.
        return std::make_tuple(a.itemId.toDouble(), a.order, a.id.toDouble()) <
               std::make_tuple(b.itemId.toDouble(), b.order, b.id.toDouble());
    });
    for (const ChargeRow& row : rows) {
        table.append();
        table.setValue(s("ITEMID"), row.itemId);
        table.setValue(s("DESCRIPTION"), row.description);
        table.setValue(s("ID"), row.id);
        table.setValue(s("SALESDATE"), row.date);
        table.setValue(s("QTY"), row.quantity);
        table.setValue(s("PRICE"), row.price);
        table.setValue(s("AMOUNT"), row.amount);
        table.setValue(s("ORDER"), row.order);
        table.post();
    }
    // The grid starts on the first row, and the heading is set before execModal() so it is in
    // place while the window is shown.
    table.first();
    m_heading = heading;
    m_dialogs.execModal(ModalWindow::Charges);
    return true;
}

bool Tf_Charges::isReturn(int row) const {
    const Dataset& table = charges();
    // Reads the given row index rather than the table's current record.
    return table.valueAt(row, table.fieldIndex(s("ORDER"))).toString() == s("B");
}

double Tf_Charges::quantityTotal() const {
    const Dataset& table = charges();
    double total = 0;
    for (int row = 0; row < table.recordCount(); ++row)
        total += table.valueAt(row, table.fieldIndex(s("QTY"))).toDouble();
    return total;
}

double Tf_Charges::amountTotal() const {
    const Dataset& table = charges();
    double total = 0;
    for (int row = 0; row < table.recordCount(); ++row)
        total += table.valueAt(row, table.fieldIndex(s("AMOUNT"))).toDouble();
    return total;
}

} // namespace kelvor
