/*
 * Builds the medication pages' three catalogues of dataset entries and binds MedicineData,
 * OrderData and DiagnosisData to those datasets by name. Each constructor passes the entry names
 * to Tdm_1::named, one member per entry and in catalogue order, so an entry renamed or dropped
 * here must change in the matching constructor and header too. An entry's whereLine is the index,
 * counted from 0, of the empty element in its .sql; in every entry here that element comes after
 * the FROM and JOIN elements and before any GROUP BY or ORDER BY. The structs only hold
 * references, so the datasets must outlive them.
 */
#include "medication/medicationdata.h"

#include "data/dm1.h"

namespace kelvor {

// The charges and returns of an item have no ORDER BY: their rows are sorted
// once merged. A route edited on one workstation must not silently overwrite
// another's change of the same route, so its updates also match the changed
// columns' old values.
Catalogue medicineCatalogue() {
    // Adjacent string literals with no comma between them join into one .sql element, so commas,
    // not quoted pieces, set the indices: in brw_Items the long SELECT is element 0, FROM is 1 and
    // the eleven joins are 2 to 12, hence whereLine 13, which moves if a join is added or split.
    // brw_Items and brw_NoGeneric group by item, price, frequency and route among other columns,
    // so one item sold at two prices gives two rows with the same INVID, each with its own QTY and
    // TOTAL sums. Their INNER JOINs drop sales with no matching row; the LEFT JOINs keep them,
    // with nulls.
    return {
        {.name = "qry_Drugs",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT * ", "FROM HIS_PHICDRUGS", "", "ORDER BY ID"},
         .whereLine = 2,
         .updateTable = "HIS_PHICDRUGS",
         .generator = "HIS_PHICDRUGSID"},
        {.name = "brw_Drugs",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT * ", "FROM HIS_PHICDRUGS", "", "ORDER BY ID"},
         .whereLine = 2},
        {.name = "brw_Items",
         .kind = Dataset::Kind::ReadOnly,
         .sql =
             {"SELECT INV_DESCRIPTION.ID AS INVID, SUM(HIS_SALESDETAIL.QTY) AS QTY, "
              "SUM(HIS_SALESDETAIL.AMOUNT) AS TOTAL, HIS_SALESDETAIL.PRICE AS COST, "
              "LIB_MEDICINE.DRUGCODE, LIB_MEDICINE.DRUGDESCRIPTION, "
              "LIB_GENERIC.GENERICDESCRIPTION, LIB_STRENGTH.STRENGTHDESCRIPTION, "
              "LIB_FORM.FORMDESCRIPTION, LIB_UNIT.UNITDESCRIPTION, LIB_PACKAGE.PACKAGEDESCRIPTION, "
              "HIS_SALESDETAIL.FREQ, INV_ROUTE.NAME AS ROUTE, HIS_SALESDETAIL.FREQID, "
              "INV_DESCRIPTION.ROUTEID, LIB_MEDICINE.ISMANUAL, INV_ITEMUNIT.NAME AS ITEMUNIT",
              "FROM HIS_SALESDETAIL",
              "INNER JOIN HIS_SALES ON (HIS_SALES.ID = HIS_SALESDETAIL.HEADERID)",
              "INNER JOIN INV_INVENTORY ON (HIS_SALESDETAIL.ITEMINVID =  INV_INVENTORY.ID)",
              "INNER JOIN INV_DESCRIPTION ON (INV_INVENTORY.INVDESCRIPTIONID = INV_DESCRIPTION.ID)",
              "INNER JOIN INV_ITEMUNIT ON (INV_DESCRIPTION.INVUNITID = INV_ITEMUNIT.ID)",
              "LEFT JOIN INV_ROUTE ON (INV_ROUTE.ID = INV_DESCRIPTION.ROUTEID)",
              "LEFT JOIN LIB_MEDICINE ON (LIB_MEDICINE.DRUGCODE = INV_DESCRIPTION.MEDICINECODE)",
              "LEFT JOIN LIB_GENERIC ON (LIB_GENERIC.GENERICCODE = LIB_MEDICINE.GENCODE)",
              "LEFT JOIN LIB_STRENGTH ON (LIB_STRENGTH.STRENGTHCODE = LIB_MEDICINE.STRENGTHCODE)",
              "LEFT JOIN LIB_FORM ON (LIB_FORM.FORMCODE = LIB_MEDICINE.FORMCODE)",
              "LEFT JOIN LIB_UNIT ON (LIB_UNIT.UNITCODE = LIB_MEDICINE.UNITCODE)",
              "LEFT JOIN LIB_PACKAGE ON (LIB_PACKAGE.PACKAGECODE = LIB_MEDICINE.PACKAGECODE)", "",
              "GROUP BY INV_DESCRIPTION.ID, HIS_SALESDETAIL.PRICE, LIB_MEDICINE.DRUGCODE, "
              "LIB_MEDICINE.DRUGDESCRIPTION, LIB_GENERIC.GENERICDESCRIPTION, "
              "LIB_STRENGTH.STRENGTHDESCRIPTION, LIB_FORM.FORMDESCRIPTION, "
              "LIB_UNIT.UNITDESCRIPTION, LIB_PACKAGE.PACKAGEDESCRIPTION, HIS_SALESDETAIL.FREQ, "
              "INV_ROUTE.NAME, HIS_SALESDETAIL.FREQID, INV_DESCRIPTION.ROUTEID, "
              "LIB_MEDICINE.ISMANUAL, INV_ITEMUNIT.NAME",
              "ORDER BY LIB_GENERIC.GENERICDESCRIPTION"},
         .whereLine = 13},
        {.name = "brw_NoGeneric",
         .kind = Dataset::Kind::ReadOnly,
         .sql =
             {"SELECT INV_DESCRIPTION.ID AS INVID, SUM(HIS_SALESDETAIL.QTY) AS QTY, "
              "SUM(HIS_SALESDETAIL.AMOUNT) AS TOTAL, INV_GENERIC.NAME, HIS_SALESDETAIL.PRICE AS "
              "COST, HIS_SALESDETAIL.FREQ, INV_ROUTE.NAME AS ROUTE, HIS_SALESDETAIL.FREQID, "
              "INV_DESCRIPTION.ROUTEID, INV_ITEMUNIT.NAME AS FORMDESCRIPTION",
              "FROM HIS_SALESDETAIL",
              "INNER JOIN HIS_SALES ON (HIS_SALES.ID = HIS_SALESDETAIL.HEADERID)",
              "INNER JOIN INV_INVENTORY ON (HIS_SALESDETAIL.ITEMINVID =  INV_INVENTORY.ID)",
              "INNER JOIN INV_DESCRIPTION ON (INV_INVENTORY.INVDESCRIPTIONID = INV_DESCRIPTION.ID)",
              "INNER JOIN INV_GENERIC ON (INV_GENERIC.ID = INV_DESCRIPTION.GENERICID)",
              "INNER JOIN INV_ITEMUNIT ON (INV_ITEMUNIT.ID = INV_DESCRIPTION.INVUNITID)",
              "LEFT JOIN INV_ROUTE ON (INV_ROUTE.ID = INV_DESCRIPTION.ROUTEID)", "",
              "GROUP BY INV_DESCRIPTION.ID, INV_GENERIC.NAME, HIS_SALESDETAIL.PRICE, "
              "HIS_SALESDETAIL.FREQ, INV_ROUTE.NAME, HIS_SALESDETAIL.FREQID, "
              "INV_DESCRIPTION.ROUTEID, INV_ITEMUNIT.NAME",
              "ORDER BY INV_GENERIC.NAME"},
         .whereLine = 8},
        {.name = "brw_ReturnItems",
         .kind = Dataset::Kind::ReadOnly,
         .sql =
             {"SELECT INV_DESCRIPTION.ID AS INVID, SUM(HIS_SALESRETURNDETAIL.QTY) AS QTY, "
              "LIB_GENERIC.GENERICDESCRIPTION  FROM HIS_SALESRETURNDETAIL",
              "INNER JOIN HIS_SALESRETURN ON HIS_SALESRETURN.ID = HIS_SALESRETURNDETAIL.HEADERID",
              "INNER JOIN INV_INVENTORY ON HIS_SALESRETURNDETAIL.ITEMINVID = INV_INVENTORY.ID",
              "INNER JOIN INV_DESCRIPTION ON INV_DESCRIPTION.ID = INV_INVENTORY.INVDESCRIPTIONID",
              "LEFT JOIN LIB_MEDICINE ON (LIB_MEDICINE.DRUGCODE = INV_DESCRIPTION.MEDICINECODE)",
              "LEFT JOIN LIB_GENERIC ON (LIB_GENERIC.GENERICCODE = LIB_MEDICINE.GENCODE)", "",
              "GROUP BY INV_DESCRIPTION.ID, LIB_GENERIC.GENERICDESCRIPTION"},
         .whereLine = 6},
        {.name = "brw_RetNoGeneric",
         .kind = Dataset::Kind::ReadOnly,
         .sql =
             {"SELECT INV_DESCRIPTION.ID AS INVID, SUM(HIS_SALESRETURNDETAIL.QTY) AS QTY, "
              "INV_GENERIC.NAME AS GENERICDESCRIPTION  FROM HIS_SALESRETURNDETAIL",
              "INNER JOIN HIS_SALESRETURN ON HIS_SALESRETURN.ID = HIS_SALESRETURNDETAIL.HEADERID",
              "INNER JOIN INV_INVENTORY ON HIS_SALESRETURNDETAIL.ITEMINVID = INV_INVENTORY.ID",
              "INNER JOIN INV_DESCRIPTION ON INV_DESCRIPTION.ID = INV_INVENTORY.INVDESCRIPTIONID",
              "INNER JOIN INV_GENERIC ON INV_GENERIC.ID = INV_DESCRIPTION.GENERICID", "",
              "GROUP BY INV_DESCRIPTION.ID, INV_GENERIC.NAME"},
         .whereLine = 5},
        {.name = "brw_Charges",
         .kind = Dataset::Kind::ReadOnly,
         .sql =
             {"SELECT INV_DESCRIPTION.ID AS INVID, INV_DESCRIPTION.ID AS ITEMID, HIS_SALES.ID, "
              "HIS_SALES.SALESDATE, HIS_SALESDETAIL.DESCRIPTION, HIS_SALESDETAIL.QTY, "
              "HIS_SALESDETAIL.PRICE, HIS_SALESDETAIL.AMOUNT FROM HIS_SALES",
              "INNER JOIN HIS_SALESDETAIL ON HIS_SALESDETAIL.HEADERID = HIS_SALES.ID",
              "INNER JOIN INV_INVENTORY ON INV_INVENTORY.ID = HIS_SALESDETAIL.ITEMINVID",
              "INNER JOIN INV_DESCRIPTION ON INV_DESCRIPTION.ID = INV_INVENTORY.INVDESCRIPTIONID",
              ""},
         .whereLine = 4},
        {.name = "brw_Return",
         .kind = Dataset::Kind::ReadOnly,
         .sql =
             {"SELECT INV_DESCRIPTION.ID AS INVID, INV_DESCRIPTION.ID AS ITEMID, "
              "HIS_SALESRETURN.ID, HIS_SALESRETURN.RETURNDATE, INV_DESCRIPTION.DESCRIPTION, "
              "HIS_SALESRETURNDETAIL.QTY, HIS_SALESRETURNDETAIL.PRICE, "
              "HIS_SALESRETURNDETAIL.AMOUNT FROM HIS_SALESRETURN",
              "INNER JOIN HIS_SALESRETURNDETAIL ON HIS_SALESRETURNDETAIL.HEADERID = "
              "HIS_SALESRETURN.ID",
              "INNER JOIN INV_INVENTORY ON INV_INVENTORY.ID = HIS_SALESRETURNDETAIL.ITEMINVID",
              "INNER JOIN INV_DESCRIPTION ON INV_DESCRIPTION.ID = INV_INVENTORY.INVDESCRIPTIONID",
              ""},
         .whereLine = 4},
        {.name = "brw_Medicine",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM LIB_MEDICINE", "", ";"},
         .whereLine = 2},
        {.name = "qry_Medicine",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT *", "FROM LIB_MEDICINE", "", ";"},
         .whereLine = 2,
         .updateTable = "LIB_MEDICINE"},
        {.name = "brw_MaxCode",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT COUNT(ISMANUAL) AS MAXMANUAL", "FROM LIB_MEDICINE", "", ";"},
         .whereLine = 2},
        {.name = "brw_Generic",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM LIB_GENERIC", "", ";"},
         .whereLine = 2},
        {.name = "brw_Unit",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM LIB_UNIT", "", ";"},
         .whereLine = 2},
        {.name = "brw_Form",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM LIB_FORM", "", ";"},
         .whereLine = 2},
        {.name = "brw_Strength",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM LIB_STRENGTH", "", ";"},
         .whereLine = 2},
        {.name = "brw_Package",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM LIB_PACKAGE", "", ";"},
         .whereLine = 2},
        {.name = "brw_Salt",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM LIB_SALT", "", ";"},
         .whereLine = 2},
        {.name = "brw_Cost",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT MEDICINECODE, PRICE1", "FROM INV_DESCRIPTION", "", ";"},
         .whereLine = 2},
        {.name = "brw_DrugCode",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT LIB_MEDICINE.DRUGCODE, LIB_MEDICINE.DRUGDESCRIPTION, "
                 "LIB_GENERIC.GENERICDESCRIPTION",
                 "FROM LIB_MEDICINE",
                 "INNER JOIN LIB_GENERIC ON LIB_GENERIC.GENERICCODE = LIB_MEDICINE.GENCODE"}},
        {.name = "brw_Frequency",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT * FROM ", "INV_FREQUENCY", "", "ORDER BY ID"},
         .whereLine = 2},
        {.name = "brw_Route",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT * ", "FROM INV_ROUTE", "", "ORDER BY ID"},
         .whereLine = 2},
        {.name = "qry_Freq",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT *", "FROM INV_FREQUENCY", "", ";"},
         .whereLine = 2,
         .updateTable = "INV_FREQUENCY",
         .generator = "INV_FREQUENCYID"},
        {.name = "qry_Route",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT *", "FROM INV_ROUTE", "", ";"},
         .whereLine = 2,
         .updateTable = "INV_ROUTE",
         .generator = "INV_ROUTEID",
         .updateWhere = Dataset::UpdateWhere::KeyAndChanged},
        {.name = "tb_Drugs",
         .kind = Dataset::Kind::Memory,
         .computed = {{"DQTY", FieldType::String, 50},
                      {"TOTALCOST", FieldType::String, 100},
                      {"DOSAGEDESC", FieldType::String, 255}},
         .columns = {{"QTY", FieldType::Double, 0},
                     {"COST", FieldType::Double, 0},
                     {"DRUGCODE", FieldType::String, 100},
                     {"DRUGDESCRIPTION", FieldType::String, 255},
                     {"GENERICDESCRIPTION", FieldType::String, 500},
                     {"STRENGTHDESCRIPTION", FieldType::String, 255},
                     {"FORMDESCRIPTION", FieldType::String, 500},
                     {"UNITDESCRIPTION", FieldType::String, 255},
                     {"PACKAGEDESCRIPTION", FieldType::String, 500},
                     {"FREQ", FieldType::String, 50},
                     {"ROUTE", FieldType::String, 50},
                     {"TOTAL", FieldType::Double, 0},
                     {"DOSAGE", FieldType::String, 255},
                     {"ID", FieldType::Integer, 0},
                     {"FREQID", FieldType::Integer, 0},
                     {"ROUTEID", FieldType::Integer, 0},
                     {"REFID", FieldType::Integer, 0},
                     {"ISMANUAL", FieldType::String, 1},
                     {"INVID", FieldType::Integer, 0},
                     {"NOGENERIC", FieldType::String, 1}}},
        {.name = "tb_Meds",
         .kind = Dataset::Kind::Memory,
         .columns = {{"GENERIC", FieldType::String, 1000},
                     {"MEDICINE", FieldType::String, 1000},
                     {"COST", FieldType::String, 1000}}},
        {.name = "tb_Meds2",
         .kind = Dataset::Kind::Memory,
         .columns = {{"GENERIC", FieldType::String, 1000},
                     {"MEDICINE", FieldType::String, 1000},
                     {"COST", FieldType::String, 1000}}},
        {.name = "tb_Charges",
         .kind = Dataset::Kind::Memory,
         .columns = {{"SALESDATE", FieldType::DateTime, 0},
                     {"DESCRIPTION", FieldType::String, 50},
                     {"QTY", FieldType::Double, 0},
                     {"PRICE", FieldType::Double, 0},
                     {"AMOUNT", FieldType::Double, 0},
                     {"ITEMID", FieldType::Single, 0},
                     {"ID", FieldType::Single, 0},
                     {"ORDER", FieldType::String, 20}}},
    };
}

// Doctor's orders: qry_DocOrder is the editable dataset over HIS_DOCTORSORDER, while brw_DocOrder
// and brw_docorders both read that table without writing it. The first is ordered by DATEORDERED
// and carries the computed string ORDEREDON; the second is ordered by ID. The two browse names
// differ only in letter case yet are separate entries with different SQL. tb_DocOrders,
// tb_DocOrdersCont and tb_OrderType have no SQL; they are memory datasets whose columns are
// declared here.
Catalogue orderCatalogue() {
    // DISTINCT in brw_PFList applies to the whole selected row, not only the parenthesised
    // PHYSICIANSLISTID, so one physician id stored with two different DRNAME spellings yields two
    // rows. brw_DR selects only ID and NAME, and its last element holds both the ORDER BY and the
    // closing semicolon. Both order memory tables hold DESCRIPTION up to 1000 characters and
    // DATETIME as a 500-character string rather than a date type, and tb_OrderType's TYPE is a
    // single character.
    return {
        {.name = "brw_DR",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT ID, NAME", "FROM HIS_PHYSICIANSLIST", "", "ORDER BY NAME;"},
         .whereLine = 2},
        {.name = "brw_PFList",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT DISTINCT(PHYSICIANSLISTID), DRNAME", "FROM HIS_PFRECORD", "",
                 "ORDER BY PHYSICIANSLISTID"},
         .whereLine = 2},
        {.name = "qry_DocOrder",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT *", "FROM HIS_DOCTORSORDER", "", "ORDER BY ID"},
         .whereLine = 2,
         .updateTable = "HIS_DOCTORSORDER",
         .generator = "HIS_DOCTORSORDERID"},
        {.name = "brw_DocOrder",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM HIS_DOCTORSORDER", "", "ORDER BY DATEORDERED"},
         .whereLine = 2,
         .computed = {{"ORDEREDON", FieldType::String, 50}}},
        {.name = "brw_docorders",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM HIS_DOCTORSORDER", "", "ORDER BY ID"},
         .whereLine = 2},
        {.name = "tb_DocOrders",
         .kind = Dataset::Kind::Memory,
         .columns = {{"DESCRIPTION", FieldType::String, 1000},
                     {"DATETIME", FieldType::String, 500}}},
        {.name = "tb_DocOrdersCont",
         .kind = Dataset::Kind::Memory,
         .columns = {{"DESCRIPTION", FieldType::String, 1000},
                     {"DATETIME", FieldType::String, 500}}},
        {.name = "tb_OrderType",
         .kind = Dataset::Kind::Memory,
         .columns = {{"ORDER", FieldType::String, 20}, {"TYPE", FieldType::String, 1}}},
    };
}

// Diagnoses: qry_icdrecord is the one editable entry, writing HIS_ICDRECORD with the generator
// HIS_ICDRECORDID, while brw_icdrecord reads the same table read-only. brw_icdcode selects exactly
// the ID, CODE and DESCRIPTION columns that tb_icdcode declares in memory, as an Integer and as
// strings of 55 and 255 characters.
Catalogue diagnosisCatalogue() {
    // Unlike brw_DR and brw_DocOrder, none of these SQL entries has an ORDER BY; each ends in a
    // lone semicolon element after its empty element, so their rows come back in whatever order
    // the database returns them.
    return {
        {.name = "brw_icdcode",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT ID,CODE,DESCRIPTION", "FROM HIS_ICDCODE", "", ";"},
         .whereLine = 2},
        {.name = "qry_icdrecord",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT *", "FROM HIS_ICDRECORD", "", ";"},
         .whereLine = 2,
         .updateTable = "HIS_ICDRECORD",
         .generator = "HIS_ICDRECORDID"},
        {.name = "brw_icdrecord",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM HIS_ICDRECORD", "", ";"},
         .whereLine = 2},
        {.name = "tb_icdcode",
         .kind = Dataset::Kind::Memory,
         .columns = {{"ID", FieldType::Integer, 0},
                     {"CODE", FieldType::String, 55},
                     {"DESCRIPTION", FieldType::String, 255}}},
    };
}

// C++ initialises these references in the header's declaration order, whatever this list says;
// here the two orders match, one member per medicine catalogue entry. Each string must equal an
// entry's .name. A brw_ and qry_ pair, such as brw_Medicine and qry_Medicine or brw_Route and
// qry_Route, is two separate datasets over the same table. Of the four editable entries, only
// qry_Medicine has no generator. mergeCharges looks up tb_Drugs' column names by name, so they
// must keep that spelling; of its declared columns, only ID and REFID are never written there.
MedicineData::MedicineData(const Tdm_1& dm)
    : qry_Drugs(dm.named("qry_Drugs"))
    , brw_Drugs(dm.named("brw_Drugs"))
    , brw_Items(dm.named("brw_Items"))
    , brw_NoGeneric(dm.named("brw_NoGeneric"))
    , brw_ReturnItems(dm.named("brw_ReturnItems"))
    , brw_RetNoGeneric(dm.named("brw_RetNoGeneric"))
    , brw_Charges(dm.named("brw_Charges"))
    , brw_Return(dm.named("brw_Return"))
    , brw_Medicine(dm.named("brw_Medicine"))
    , qry_Medicine(dm.named("qry_Medicine"))
    , brw_MaxCode(dm.named("brw_MaxCode"))
    , brw_Generic(dm.named("brw_Generic"))
    , brw_Unit(dm.named("brw_Unit"))
    , brw_Form(dm.named("brw_Form"))
    , brw_Strength(dm.named("brw_Strength"))
    , brw_Package(dm.named("brw_Package"))
    , brw_Salt(dm.named("brw_Salt"))
    , brw_Cost(dm.named("brw_Cost"))
    , brw_DrugCode(dm.named("brw_DrugCode"))
    , brw_Frequency(dm.named("brw_Frequency"))
    , brw_Route(dm.named("brw_Route"))
    , qry_Freq(dm.named("qry_Freq"))
    , qry_Route(dm.named("qry_Route"))
    , tb_Drugs(dm.named("tb_Drugs"))
    , tb_Meds(dm.named("tb_Meds"))
    , tb_Meds2(dm.named("tb_Meds2"))
    , tb_Charges(dm.named("tb_Charges")) {}

// Binds the eight order datasets in the order OrderData declares them, which matches
// orderCatalogue entry for entry. brw_DocOrder and brw_docorders are passed as distinct strings
// naming two different catalogue entries, so each keeps its own letter case when either is
// renamed.
OrderData::OrderData(const Tdm_1& dm)
    : brw_DR(dm.named("brw_DR"))
    , brw_PFList(dm.named("brw_PFList"))
    , qry_DocOrder(dm.named("qry_DocOrder"))
    , brw_DocOrder(dm.named("brw_DocOrder"))
    , brw_docorders(dm.named("brw_docorders"))
    , tb_DocOrders(dm.named("tb_DocOrders"))
    , tb_DocOrdersCont(dm.named("tb_DocOrdersCont"))
    , tb_OrderType(dm.named("tb_OrderType")) {}

// Binds the four diagnosis datasets in declaration order, matching diagnosisCatalogue entry for
// entry. As in the other structs the members are references, so copying a DiagnosisData copies the
// bindings, not the datasets.
DiagnosisData::DiagnosisData(const Tdm_1& dm)
    : brw_icdcode(dm.named("brw_icdcode"))
    , qry_icdrecord(dm.named("qry_icdrecord"))
    , brw_icdrecord(dm.named("brw_icdrecord"))
    , tb_icdcode(dm.named("tb_icdcode")) {}

} // namespace kelvor
