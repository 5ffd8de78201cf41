/*
 * Declares the catalogue entries of the companion documents' datasets and binds DocumentData's
 * references to them by name. documentCatalogue lists each dataset with its kind: read-only
 * queries, editable queries with their update table and key generator, and memory tables with
 * either fixed columns or a field builder. The DocumentData constructor looks each one up by the
 * same name, so a name changed here must change there too. It then hands brw_HCI and qry_MedAbs to
 * installDocumentColumns together with the server's time.
 */
#include "documents/documentdata.h"

#include "data/calcfields.h"
#include "data/dm1.h"

namespace kelvor {

namespace {

// The CF3 laid out for printing (tb_CF3): the digits of its dates, one
// character each (M1, M2, D1, D2, Y1 ... Y4 after a prefix), its check marks,
// and the visits' month, day and year.
QList<Field> cf3PrintFields() {
    // Each field is added in call order, so the table's columns follow the order of the calls
    // below: 106 fields in all.
    QList<Field> fields;
    // A plain text field of the given size; each field here is text, one character for a digit or
    // a check mark.
    const auto text = [&fields](const QString& name, int size) {
        Field f;
        f.name = name;
        f.size = size;
        fields << f;
    };
    // Eight one-character fields per date: digits("IPC") adds IPCM1, IPCM2, IPCD1, IPCD2, IPCY1,
    // IPCY2, IPCY3 and IPCY4.
    const auto digits = [&text](const char* prefix) {
        for (const char* digit : {"M1", "M2", "D1", "D2", "Y1", "Y2", "Y3", "Y4"})
            text(QLatin1String(prefix) + QLatin1String(digit), 1);
    };
    digits("IPC");
    text(QStringLiteral("VITAL_A"), 1);
    text(QStringLiteral("VITAL_B"), 1);
    digits("LMP");
    // Nine check marks, OB_A to OB_I.
    for (char letter = 'A'; letter <= 'I'; ++letter)
        text(QStringLiteral("OB_") + QLatin1Char(letter), 1);
    // Eleven check marks, MED_A to MED_K.
    for (char letter = 'A'; letter <= 'K'; ++letter)
        text(QStringLiteral("MED_") + QLatin1Char(letter), 1);
    text(QStringLiteral("ORIENT_YES"), 1);
    text(QStringLiteral("ORIENT_NO"), 1);
    digits("EDOD");
    // Visits 2 to 12, three fields each of size 10: DOV2M, DOV2D, DOV2Y up to DOV12Y, 33 fields.
    for (int visit = 2; visit <= 12; ++visit) {
        for (const char* part : {"M", "D", "Y"})
            text(QStringLiteral("DOV%1").arg(visit) + QLatin1String(part), 10);
    }
    digits("DATEDEL");
    // The two time marks of the delivery are size 10, not one character like the date digits
    // before them.
    text(QStringLiteral("DATEDELTIMEAM"), 10);
    text(QStringLiteral("DATEDELTIMEPM"), 10);
    digits("SCHED");
    // Seven check marks, each named as written.
    for (const char* mark :
         {"PERINEAL", "SIGNS", "BREASTFEED", "FAMPLANNING", "PROVIDED", "REFERRED", "SCHEDULE"})
        text(QLatin1String(mark), 1);
    return fields;
}

} // namespace

// In each query's sql, whereLine 2 names the third line, the empty one between FROM and any ORDER
// BY.
Catalogue documentCatalogue() {
    // Editable entries name the table they write to and the generator their new keys come from;
    // computed entries add columns that are not in the select, such as ADDRESS and the nine
    // one-character ACC columns of brw_HCI and DATE of qry_MedAbs.
    return {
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
        {.name = "tb_CF3", .kind = Dataset::Kind::Memory, .fieldsOf = cf3PrintFields},
        {.name = "tb_MedAbs",
         .kind = Dataset::Kind::Memory,
         .columns = {{"TITLE", FieldType::String, 50}, {"CONTENT", FieldType::String, 1000}}},
        {.name = "tb_gender",
         .kind = Dataset::Kind::Memory,
         .columns = {{"ID", FieldType::Integer, 0}, {"SEX", FieldType::String, 10}}},
        {.name = "brw_refLetter",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM HIS_REFFERALLETTER", "", ";"},
         .whereLine = 2},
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
    };
}

// Each reference is bound by the catalogue name above; a name missing here or there leaves the
// member unmatched.
DocumentData::DocumentData(const Tdm_1& dm, const ServerTime& serverTime)
    : brw_CompanyInfo(dm.named("brw_CompanyInfo"))
    , brw_HCI(dm.named("brw_HCI"))
    , qry_CF3(dm.named("qry_CF3"))
    , qry_PCR(dm.named("qry_PCR"))
    , qry_OB(dm.named("qry_OB"))
    , qry_DisSum(dm.named("qry_DisSum"))
    , qry_MedAbs(dm.named("qry_MedAbs"))
    , tb_CF3(dm.named("tb_CF3"))
    , tb_MedAbs(dm.named("tb_MedAbs"))
    , tb_gender(dm.named("tb_gender"))
    , brw_refLetter(dm.named("brw_refLetter"))
    , tb_refForm(dm.named("tb_refForm")) {
    // Runs after every reference is bound, because it works on two of them.
    installDocumentColumns(brw_HCI, qry_MedAbs, serverTime);
}

} // namespace kelvor
