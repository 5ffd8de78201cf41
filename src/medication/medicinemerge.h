#pragma once

#include <QString>

namespace kelvor {

class Dataset;
struct MedicineData;
class Tf_Progress;

// A pharmacy name as the medicine record shows it: "&" becomes " AND ";
// "<", double quotes and apostrophes become spaces.
QString cleanedGenericName(const QString& name);

// A stay's pharmacy charges, as the medicine record is generated from them:
// the sales of the account group of medicines (items with a medicine code and
// items without one) and what was returned of them, per item.
struct PharmacyCharges {
    Dataset& sales;           // brw_Items
    Dataset& returns;         // brw_ReturnItems
    Dataset& untaggedSales;   // brw_NoGeneric
    Dataset& untaggedReturns; // brw_RetNoGeneric
    bool isEmpty() const;
};

// Reads the stay's live sales and returns of the pharmacy, each statement
// once.
PharmacyCharges readPharmacyCharges(MedicineData& medicineData, int stayId);

// Merges the charges, each item's sales less its returns, into the medicine
// record `drugs` (tb_Drugs): an item already on a line refreshes its
// quantity, price and amount and keeps what the physician completed; any
// other item with something left adds a line. Items without a medicine code
// are shown with a "*" and never stored. Nothing is removed.
//
// Every item finds its returns and its line through a hash, so the merge
// costs about the reading of the charges. `filling` is held true while a
// line's values are written and false when it is posted, so that the
// record's texts are computed once per line.
void mergeCharges(Dataset& drugs, const PharmacyCharges& charges, bool& filling,
                  Tf_Progress& progress);

} // namespace kelvor
