/*
 * Declares the datasets the summary editor uses and binds SummaryData's members to them by name.
 * summaryCatalogue() gives each dataset its SQL as separate lines and a whereLine. It also says
 * whether the dataset is read-only, editable or held in memory, and for editable ones names the
 * table it updates. whereLine is the index of the empty SQL line: 5 for brw_Patient, whose lines
 * run SELECT, FROM, three joins, the empty line and ";". The constructor looks each dataset up in
 * the data module under the same names and then wires the stay columns.
 */
#include "summary/summarydata.h"

#include "data/calcfields.h"
#include "data/dm1.h"
#include "data/printcopy.h"

namespace kelvor {

namespace {

// The stay's print fields (brw_Patient): check marks, the digits of the
// admission and discharge dates and times, and the disposition's boxes.
std::vector<ColumnDecl> stayPrintFields() {
    // Each entry is a name, a type and a size: Integer columns take size 0 and strings their
    // width, so a check mark takes 1 character and a formatted time takes 10.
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

} // namespace

// The heart rate (VITALHR) is kept blank-padded to its width, as the
// printed forms and the completeness check expect it.
Catalogue summaryCatalogue() {
    // Seven entries in all. qry_RFA and qry_RecordHolder are both editable and both update
    // HIS_PHICCF4, but qry_RecordHolder selects only the key, stay and holder columns, so its
    // writes touch nothing else. brw_RFA reads the same rows read-only, and only qry_RFA names a
    // key generator. qry_RoomRec lists the newest room record first, and tb_RFA lives in memory
    // with its fields from printCopyFields.
    return {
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
        {.name = "tb_RFA", .kind = Dataset::Kind::Memory, .fieldsOf = printCopyFields},
    };
}

// Each member is found under the name summaryCatalogue() gives it, so renaming an entry there
// means renaming it here too.
SummaryData::SummaryData(const Tdm_1& dm)
    : brw_Patient(dm.named("brw_Patient"))
    , qry_HospRec(dm.named("qry_HospRec"))
    , qry_RoomRec(dm.named("qry_RoomRec"))
    , qry_RFA(dm.named("qry_RFA"))
    , brw_RFA(dm.named("brw_RFA"))
    , qry_RecordHolder(dm.named("qry_RecordHolder"))
    , tb_RFA(dm.named("tb_RFA")) {
    // Runs after every member is bound, because it takes two of them.
    installStayColumns(brw_Patient, qry_HospRec);
}

} // namespace kelvor
