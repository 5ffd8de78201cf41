#pragma once

#include "data/catalogue.h"

namespace kelvor {

class Dataset;
class Tdm_1;

// The medication subsystem's datasets and their entries of the catalogue,
// in three groups: the medicine record with the pharmacy's charges and the
// medicine library, the doctor's orders, and the diagnoses.
Catalogue medicineCatalogue();
Catalogue orderCatalogue();
Catalogue diagnosisCatalogue();

// The medicine record (qry_Drugs as stored, tb_Drugs as the page shows it),
// the pharmacy's charges and returns of a stay, and the medicine library
// with its frequencies and routes.
struct MedicineData {
    explicit MedicineData(const Tdm_1& dm);

    Dataset& qry_Drugs;
    Dataset& brw_Drugs;
    Dataset& brw_Items;
    Dataset& brw_NoGeneric;
    Dataset& brw_ReturnItems;
    Dataset& brw_RetNoGeneric;
    Dataset& brw_Charges;
    Dataset& brw_Return;
    Dataset& brw_Medicine;
    Dataset& qry_Medicine;
    Dataset& brw_MaxCode;
    Dataset& brw_Generic;
    Dataset& brw_Unit;
    Dataset& brw_Form;
    Dataset& brw_Strength;
    Dataset& brw_Package;
    Dataset& brw_Salt;
    Dataset& brw_Cost;
    Dataset& brw_DrugCode;
    Dataset& brw_Frequency;
    Dataset& brw_Route;
    Dataset& qry_Freq;
    Dataset& qry_Route;
    Dataset& tb_Drugs;
    Dataset& tb_Meds;
    Dataset& tb_Meds2;
    Dataset& tb_Charges;
};

// The doctor's orders of a stay and the physicians an order may name.
struct OrderData {
    explicit OrderData(const Tdm_1& dm);

    Dataset& brw_DR;
    Dataset& brw_PFList;
    Dataset& qry_DocOrder;
    Dataset& brw_DocOrder;
    Dataset& brw_docorders;
    Dataset& tb_DocOrders;
    Dataset& tb_DocOrdersCont;
    Dataset& tb_OrderType;
};

// The ICD codes and the diagnoses recorded for a stay.
struct DiagnosisData {
    explicit DiagnosisData(const Tdm_1& dm);

    Dataset& brw_icdcode;
    Dataset& qry_icdrecord;
    Dataset& brw_icdrecord;
    Dataset& tb_icdcode;
};

} // namespace kelvor
