#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace kelvor {

class Dataset;
class Dialogs;
struct MedicineData;

// "Medicine Charges" (Tf_Charges, ModalWindow::Charges): every pharmacy sale
// and return of one item on the stay, so that the physician sees where a
// medicine line's quantity comes from. The window shows heading() above a
// grid over charges() (tb_Charges): "REF NO." (ID, on a red background in
// return rows, see isReturn()), "DATE" (SALESDATE), "ITEM DESCRIPTION", QTY,
// PRICE and AMOUNT, and footers quantityTotal() and amountTotal().
class Tf_Charges : public QObject {
    Q_OBJECT
public:
    Tf_Charges(MedicineData& medicineData, Dialogs& dialogs);

    // A double-click on the medicine record: the charges of the current row
    // of `medicines` (tb_Drugs: INVID, GENERICDESCRIPTION) on the stay.
    bool showCharges(int stayId, const Dataset& medicines);
    // The same for an item given by its INVID (null for a line entered by
    // hand, which no sale matches). Shows nothing when the item has no
    // sale on the stay, even if it has returns; false then.
    bool showCharges(int stayId, const QVariant& invId, const QString& heading);

    QString caption() const { return QStringLiteral("Medicine Charges"); }
    QString heading() const { return m_heading; }
    Dataset& charges() const;
    bool isReturn(int row) const;
    // Sales count up, returns down; amounts add as stored (a return's
    // amount is not negated).
    double quantityTotal() const;
    double amountTotal() const;

private:
    MedicineData& m_medicineData;
    Dialogs& m_dialogs;
    QString m_heading;
};

} // namespace kelvor
