#include "data/dm1.h"

#include "data/calcfields.h"
#include "data/printcopy.h"

#include <stdexcept>
#include <vector>

namespace kelvor {

namespace {

struct ColumnDecl {
    const char* name;
    FieldType type;
    int size;
};

// One dataset of the module, as data.
struct DatasetDecl {
    const char* name;
    Dataset::Kind kind;
    QStringList sql = {};         // queries: the SQL lines
    int whereLine = -1;           // and the line that takes the WHERE text
    const char* updateTable = ""; // editable queries: the table written on apply
    const char* generator = "";   // and the generator that gives appended rows their ID
    // Whether the program deletes rows of the update table (none does: a
    // cancelled medicine or order is marked, not deleted). The database
    // account is granted DELETE only where this is set.
    bool deletes = false;
    Dataset::UpdateWhere updateWhere = Dataset::UpdateWhere::Key;
    std::vector<ColumnDecl> computed = {}; // computed when read, or filled by the row handler
    QStringList padded = {};               // CHAR columns read with their blanks
    std::vector<ColumnDecl> columns = {};  // in-memory tables: their columns
    QList<Field> (*fieldsOf)() = nullptr;  // or a declaration kept elsewhere
};

// The stay's print fields (brw_Patient): check marks, the digits of the
// admission and discharge dates and times, and the disposition's boxes.
std::vector<ColumnDecl> stayPrintFields() {
    return {{"MI", FieldType::String, 2},         {"TRANSYES", FieldType::String, 1},
            {"TRANSNO", FieldType::String, 1},    {"SEXM", FieldType::String, 1},
            {"SEXF", FieldType::String, 1},       {"ADMM1", FieldType::Integer, 0},
            {"ADMM2", FieldType::Integer, 0},     {"ADMD1", FieldType::Integer, 0},
            {"ADMD2", FieldType::Integer, 0},     {"ADMY1", FieldType::Integer, 0},
            {"ADMY2", FieldType::Integer, 0},     {"ADMY3", FieldType::Integer, 0},
            {"ADMY4", FieldType::Integer, 0},     {"ADMH1", FieldType::Integer, 0},
            {"ADMH2", FieldType::Integer, 0},     {"ADMMIN1", FieldType::Integer, 0},
            {"ADMMIN2", FieldType::Integer, 0},   {"ADMAM", FieldType::String, 1},
            {"ADMPM", FieldType::String, 1},      {"ADMTIME", FieldType::String, 10},
            {"ADMTIMEPM", FieldType::String, 10}, {"DISM1", FieldType::Integer, 0},
            {"DISM2", FieldType::Integer, 0},     {"DISD1", FieldType::Integer, 0},
            {"DISD2", FieldType::Integer, 0},     {"DISY1", FieldType::Integer, 0},
            {"DISY2", FieldType::Integer, 0},     {"DISY3", FieldType::Integer, 0},
            {"DISY4", FieldType::Integer, 0},     {"DISH1", FieldType::Integer, 0},
            {"DISH2", FieldType::Integer, 0},     {"DISMIN1", FieldType::Integer, 0},
            {"DISMIN2", FieldType::Integer, 0},   {"DISAM", FieldType::String, 1},
            {"DISPM", FieldType::String, 1},      {"DISTIME", FieldType::String, 10},
            {"DISTIMEPM", FieldType::String, 10}, {"IMPROVED", FieldType::String, 1},
            {"HAMA", FieldType::String, 1},       {"EXPIRED", FieldType::String, 1},
            {"ABSCONDED", FieldType::String, 1},  {"TRANSFERRED", FieldType::String, 1}};
}

// The CF3 laid out for printing (tb_CF3): the digits of its dates, one
// character each (M1, M2, D1, D2, Y1 ... Y4 after a prefix), its check marks,
// and the visits' month, day and year.
QList<Field> cf3PrintFields() {
    QList<Field> fields;
    const auto text = [&fields](const QString& name, int size) {
        Field f;
        f.name = name;
        f.size = size;
        fields << f;
    };
    const auto digits = [&text](const char* prefix) {
        for (const char* digit : {"M1", "M2", "D1", "D2", "Y1", "Y2", "Y3", "Y4"})
            text(QLatin1String(prefix) + QLatin1String(digit), 1);
    };
    digits("IPC");
    text(QStringLiteral("VITAL_A"), 1);
    text(QStringLiteral("VITAL_B"), 1);
    digits("LMP");
    for (char letter = 'A'; letter <= 'I'; ++letter)
        text(QStringLiteral("OB_") + QLatin1Char(letter), 1);
    for (char letter = 'A'; letter <= 'K'; ++letter)
        text(QStringLiteral("MED_") + QLatin1Char(letter), 1);
    text(QStringLiteral("ORIENT_YES"), 1);
    text(QStringLiteral("ORIENT_NO"), 1);
    digits("EDOD");
    for (int visit = 2; visit <= 12; ++visit) {
        for (const char* part : {"M", "D", "Y"})
            text(QStringLiteral("DOV%1").arg(visit) + QLatin1String(part), 10);
    }
    digits("DATEDEL");
    text(QStringLiteral("DATEDELTIMEAM"), 10);
    text(QStringLiteral("DATEDELTIMEPM"), 10);
    digits("SCHED");
    for (const char* mark :
         {"PERINEAL", "SIGNS", "BREASTFEED", "FAMPLANNING", "PROVIDED", "REFERRED", "SCHEDULE"})
        text(QLatin1String(mark), 1);
    return fields;
}

Field field(const ColumnDecl& entry, bool computed) {
    Field f;
    f.name = QLatin1String(entry.name);
    f.type = entry.type;
    f.size = entry.size;
    f.computed = computed;
    return f;
}

// Every query and in-memory table of the module.
const std::vector<DatasetDecl>& catalogue() {
    // Each query names the line its WHERE text takes (usually the blank line
    // before ORDER BY or GROUP BY). The inpatient list and brw_User have more
    // blank lines than that one; nothing fills the others. The charges and
    // returns of an item have no ORDER BY: their rows are sorted once merged.
    // The heart rate (VITALHR) is kept blank-padded to its width, as the
    // printed forms and the completeness check expect it. A route edited on
    // one workstation must not silently overwrite another's change of the
    // same route, so its updates also match the changed columns' old values.
    static const std::vector<DatasetDecl> entries = {
        {.name = "qry_User",
         .kind = Dataset::Kind::Editable,
         .sql = {"select *", "from UserAdmin", "", "Order By Name, ID"},
         .whereLine = 2,
         .updateTable = "USERADMIN",
         .generator = "USERADMINID",
         .computed = {{"ISDOCTOR", FieldType::Boolean, 0}}},
        // One job title of the physician's professional-fee records, that of
        // the earliest stay: a join would read the user's row once per record.
        {.name = "brw_User",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"select USERADMIN.*, (select first 1 JOBTITLEID from HIS_PFRECORD "
                 "where PHYSICIANSLISTID = USERADMIN.PFID "
                 "order by HOSPITALRECORDID, JOBTITLEID) as JOBTITLEID",
                 "from USERADMIN ", "", "", "Order by USERADMIN.NAME, USERADMIN.ID"},
         .whereLine = 3},
        {.name = "brw_user1",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM USERADMIN", "", ";"},
         .whereLine = 2},
        {.name = "brw_Kelvor",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT ID, NAME", "FROM USERADMIN", "", "ORDER BY NAME;"},
         .whereLine = 2},
        {.name = "brw_Physicians",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT ID, NAME", "FROM HIS_PHYSICIANSLIST", "", ";"},
         .whereLine = 2},
        {.name = "brw_CompanyInfo",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT * ", "FROM SYS_COMPANYLIST", "", "ORDER BY ID"},
         .whereLine = 2},
        {.name = "brw_HCI",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT NAME AS HOSPITAL, PHICACCREDITATIONNO, NOSTREET, BARANGAY, CITY, "
                 "PROVINCE, ZIPCODE",
                 "FROM SYS_COMPANYLIST", "", ";"},
         .whereLine = 2,
         .computed = {{"ADDRESS", FieldType::String, 200},
                      {"ACC1", FieldType::String, 1},
                      {"ACC2", FieldType::String, 1},
                      {"ACC3", FieldType::String, 1},
                      {"ACC4", FieldType::String, 1},
                      {"ACC5", FieldType::String, 1},
                      {"ACC6", FieldType::String, 1},
                      {"ACC7", FieldType::String, 1},
                      {"ACC8", FieldType::String, 1},
                      {"ACC9", FieldType::String, 1}}},
        {.name = "brw_syscompanylist",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM SYS_COMPANYLIST", "", ";"},
         .whereLine = 2},
        {.name = "brw_ServerDateTime",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT CURRENT_TIMESTAMP AS NOW ", "from sys_companylist", "", "order by id"},
         .whereLine = 2},
        {.name = "brw_ST",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT CURRENT_TIMESTAMP AS NOW", "FROM SYS_COMPANYLIST", "", ";"},
         .whereLine = 2},
        {.name = "brw_IpdList",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT DISTINCT(D.ID),D.LASTNAME, D.FIRSTNAME,D.NURSE, D.MIDDLENAME, "
                 "D.DATETIMEADMITTED, D.DATETIMEDISCHARGED, D.ADMITINGDIAGNOSIS, "
                 "D.ATNDGPHYSNAME,D.AGE,D.OCCUPATION,D.SEX, D.DISPOSITIONID,D.NAMEREFHCI, "
                 "D.TRANSREASON,D.DOB,D.AGEYY, D.ADMISSIONTYPE, D.PRINCIPALDIAGNOSIS,D.CASENO, "
                 "D.NOSTREET, D.BARANGAY,D.CITY,PROVINCE,D.ZIPCODE",
                 "FROM HIS_HOSPITALRECORD D", "", "", "", "ORDER BY D.ID DESC"},
         .whereLine = 3,
         .computed = {{"ADRESS", FieldType::String, 200},
                      {"PATNAME", FieldType::String, 200},
                      {"TRANSYES", FieldType::String, 1},
                      {"TRANSNO", FieldType::String, 1},
                      {"DATE", FieldType::String, 20},
                      {"ADMITTED", FieldType::String, 20},
                      {"CF4POSTED", FieldType::String, 1},
                      {"DISPOSITION", FieldType::String, 50},
                      {"MEDABSDISCHARGE", FieldType::String, 50},
                      {"FILINGDAYSLEFT", FieldType::Integer, 0}}},
        {.name = "brw_Patient",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT DISTINCT(D.ID), D.LASTNAME, D.FIRSTNAME, D.MIDDLENAME, D.SUFFIX, "
                 "D.DATETIMEADMITTED, D.DATETIMEDISCHARGED, D.CHIEFCOMPLAINT, D.ADMITINGDIAGNOSIS, "
                 "D.PRINCIPALDIAGNOSIS, D.AGE AS AGEYY, D.SEX, PHIC.ICDCODE AS ICDCODE1, "
                 "PHIC2.ICDCODE AS ICDCODE2, D.PHICIDNO, D.NAMEREFHCI, D.TRANSREASON, DIS.NAME AS "
                 "DISPOSITION, D.ROOMNAME, D.CASENO, PHIC.ICDCODE AS CODE1, PHIC2.ICDCODE AS "
                 "CODE2, D.PHICPATIDNO",
                 "FROM HIS_HOSPITALRECORD D",
                 "LEFT JOIN HIS_PHICCASELIST PHIC ON PHIC.ID = D.PHICCLASSID",
                 "LEFT JOIN HIS_PHICCASELIST PHIC2 ON PHIC2.ID = D.PHICCLASSID2",
                 "LEFT JOIN HIS_DISPOSITION DIS ON DIS.ID = D.DISPOSITIONID", "", ";"},
         .whereLine = 5,
         .computed = stayPrintFields()},
        {.name = "qry_HospRec",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT H.ID, H.CHIEFCOMPLAINT, H.PERTINENTMEDHISTORY, H.CLINICHISTORY, "
                 "H.DISPOSITIONID, D.NAME AS DISPOSITION, H.NOSTREET, H.BARANGAY, H.CITY, "
                 "H.PROVINCE, H.SEX",
                 "FROM HIS_HOSPITALRECORD H",
                 "LEFT JOIN HIS_DISPOSITION D ON D.ID = H.DISPOSITIONID", "", ";"},
         .whereLine = 3,
         .updateTable = "HIS_HOSPITALRECORD",
         .computed = {{"ADDRESS", FieldType::String, 200}, {"GENDER", FieldType::String, 10}}},
        {.name = "qry_RoomRec",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT HIS_ROOMRECORD.ID, HIS_ROOMLIST.NAME AS ROOM", "FROM HIS_ROOMRECORD",
                 "INNER JOIN HIS_ROOMLIST ON HIS_ROOMLIST.ID = HIS_ROOMRECORD.ROOMLISTID", "",
                 "ORDER BY HIS_ROOMRECORD.ID DESC"},
         .whereLine = 3},
        {.name = "brw_DR",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT ID, NAME", "FROM HIS_PHYSICIANSLIST", "", "ORDER BY NAME;"},
         .whereLine = 2},
        {.name = "brw_PFList",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT DISTINCT(PHYSICIANSLISTID), DRNAME", "FROM HIS_PFRECORD", "",
                 "ORDER BY PHYSICIANSLISTID"},
         .whereLine = 2},
        {.name = "qry_RFA",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT *", "FROM HIS_PHICCF4", "", "ORDER BY ID"},
         .whereLine = 2,
         .updateTable = "HIS_PHICCF4",
         .generator = "HIS_PHICCF4ID",
         .computed = {{"OBGYN_NAY", FieldType::String, 1}},
         .padded = {"VITALHR"}},
        {.name = "brw_RFA",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM HIS_PHICCF4", "", "ORDER BY ID"},
         .whereLine = 2,
         .padded = {"VITALHR"}},
        {.name = "qry_RecordHolder",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT ID, HOSPITALRECORDID, RECORDHOLDERID, "
                 "RECORDHOLDERNAME,RECORDHOLDERIP,RECORDHOLDERTIME",
                 "FROM HIS_PHICCF4", "", ";"},
         .whereLine = 2,
         .updateTable = "HIS_PHICCF4"},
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
        {.name = "qry_CF3",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT *", "FROM HIS_PHICCF3", "", "ORDER BY ID"},
         .whereLine = 2,
         .updateTable = "HIS_PHICCF3",
         .generator = "HIS_PHICCF3ID"},
        {.name = "qry_PCR",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT *", "FROM HIS_PHICPCR", "", "ORDER BY ID"},
         .whereLine = 2,
         .updateTable = "HIS_PHICPCR",
         .generator = "HIS_PHICPCRID"},
        {.name = "qry_OB",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT *", "FROM HIS_PHICOB", "", "ORDER BY ID"},
         .whereLine = 2,
         .updateTable = "HIS_PHICOB",
         .generator = "HIS_PHICOBID"},
        {.name = "qry_DisSum",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT *", "FROM HIS_PHICDISCHARGESUMMARY", "", "ORDER BY ID;"},
         .whereLine = 2,
         .updateTable = "HIS_PHICDISCHARGESUMMARY",
         .generator = "HIS_PHICDISCHARGESUMMARYID"},
        {.name = "qry_MedAbs",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT * ", "FROM HIS_PHICMEDABSTRACT", "", ";"},
         .whereLine = 2,
         .updateTable = "HIS_PHICMEDABSTRACT",
         .generator = "HIS_PHICMEDABSTRACTID",
         .computed = {{"DATE", FieldType::DateTime, 0}}},
        {.name = "qry_refForm",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT *", "FROM HIS_REFFERALFORM", "", ";"},
         .whereLine = 2,
         .updateTable = "HIS_REFFERALFORM",
         .generator = "HIS_REFFERALFORMID"},
        {.name = "qry_refLetter",
         .kind = Dataset::Kind::Editable,
         .sql = {"SELECT *", "FROM HIS_REFFERALLETTER", "", ";"},
         .whereLine = 2,
         .updateTable = "HIS_REFFERALLETTER",
         .generator = "HIS_REFFERALLETTERID"},
        {.name = "brw_refLetter",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM HIS_REFFERALLETTER", "", ";"},
         .whereLine = 2},
        {.name = "tb_TempID",
         .kind = Dataset::Kind::Memory,
         .columns = {{"TYPE", FieldType::String, 15}, {"ID", FieldType::Integer, 0}}},
        {.name = "tb_RFA", .kind = Dataset::Kind::Memory, .fieldsOf = printCopyFields},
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
        {.name = "tb_icdcode",
         .kind = Dataset::Kind::Memory,
         .columns = {{"ID", FieldType::Integer, 0},
                     {"CODE", FieldType::String, 55},
                     {"DESCRIPTION", FieldType::String, 255}}},
        {.name = "tb_CF3", .kind = Dataset::Kind::Memory, .fieldsOf = cf3PrintFields},
        {.name = "tb_refForm",
         .kind = Dataset::Kind::Memory,
         .columns = {{"DATEOFREFFERAL", FieldType::String, 55},
                     {"TIMEOFREFFERAL", FieldType::String, 55},
                     {"HCINAME", FieldType::String, 255},
                     {"ACCREDITATIONNO", FieldType::String, 55},
                     {"ADDRESSOFHCI", FieldType::String, 255},
                     {"PATIENTNAME", FieldType::String, 55},
                     {"DOB", FieldType::String, 55},
                     {"AGE", FieldType::String, 55},
                     {"DIAGNOSIS", FieldType::String, 255},
                     {"ICD10CODE", FieldType::String, 255},
                     {"REASONFORREFFERAL", FieldType::String, 255},
                     {"DATEOFRECEIPT", FieldType::String, 55},
                     {"TIMEOFRECEIPT", FieldType::String, 55},
                     {"RHCIHCI", FieldType::String, 255},
                     {"RHCIACCREDITATION", FieldType::String, 55},
                     {"RHCIADDRESSOFHCI", FieldType::String, 55},
                     {"RHCIRECEIVINGPHYSICIAN", FieldType::String, 55},
                     {"RHCINURSEONDUTY", FieldType::String, 55},
                     {"ATNDGPHYSICIAN", FieldType::String, 55}}},
        {.name = "tb_MedAbs",
         .kind = Dataset::Kind::Memory,
         .columns = {{"TITLE", FieldType::String, 50}, {"CONTENT", FieldType::String, 1000}}},
        {.name = "tb_gender",
         .kind = Dataset::Kind::Memory,
         .columns = {{"ID", FieldType::Integer, 0}, {"SEX", FieldType::String, 10}}},
    };
    return entries;
}

} // namespace

QList<CatalogueQuery> catalogueQueries() {
    QList<CatalogueQuery> queries;
    for (const DatasetDecl& entry : catalogue()) {
        if (entry.kind == Dataset::Kind::Memory)
            continue;
        queries << CatalogueQuery{QLatin1String(entry.name), entry.sql.join(QLatin1Char('\n')),
                                  QLatin1String(entry.updateTable), QLatin1String(entry.generator),
                                  entry.deletes};
    }
    return queries;
}

QList<Dataset*> Tdm_1::buildDatasets() {
    QList<Dataset*> datasets;
    for (const DatasetDecl& entry : catalogue()) {
        const QString name = QLatin1String(entry.name);
        Dataset* dataset = nullptr;
        if (entry.kind == Dataset::Kind::Memory) {
            QList<Field> columns = entry.fieldsOf ? entry.fieldsOf() : QList<Field>();
            for (const ColumnDecl& c : entry.columns)
                columns << field(c, false);
            dataset = new Dataset(name, columns, this);
        } else {
            dataset = new Dataset(db_1, name, entry.kind, entry.sql, this);
        }
        if (*entry.updateTable)
            dataset->setUpdateTable(QLatin1String(entry.updateTable),
                                    QLatin1String(entry.generator));
        dataset->setUpdateWhere(entry.updateWhere);
        dataset->setWhereLine(entry.whereLine);
        for (const ColumnDecl& c : entry.computed)
            dataset->addComputedField(QLatin1String(c.name), c.type, c.size);
        dataset->setPaddedColumns(entry.padded);
        datasets << dataset;
    }
    return datasets;
}

Dataset& Tdm_1::member(const char* name) const {
    Dataset* found = dataset(QLatin1String(name));
    if (!found)
        throw std::logic_error(std::string("the catalogue has no dataset ") + name);
    return *found;
}

Tdm_1::Tdm_1(QObject* parent)
    : QObject(parent) {
    installCalcFields(*this);
}

Tdm_1::~Tdm_1() = default;

void Tdm_1::connectTo(const QString& database, const QString& password) {
    db_1.open(database, QStringLiteral("SYSDBA"), password);
}

void Tdm_1::connectTo(const QString& database, const DatabaseLogin& login) {
    db_1.open(database, login);
}

QDateTime Tdm_1::serverDateTime() {
    brw_ServerDateTime.close();
    brw_ServerDateTime.open();
    brw_ServerDateTime.first();
    return brw_ServerDateTime.asDateTime(QStringLiteral("NOW"));
}

QDateTime Tdm_1::serverTime() {
    brw_ST.close();
    brw_ST.open();
    brw_ST.first();
    return brw_ST.asDateTime(QStringLiteral("NOW"));
}

QList<Dataset*> Tdm_1::datasets() const {
    return m_datasets;
}

Dataset* Tdm_1::dataset(const QString& name) const {
    for (Dataset* d : m_datasets)
        if (d->name() == name)
            return d;
    return nullptr;
}

} // namespace kelvor
