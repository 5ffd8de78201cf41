#include "app/inpatientlistdata.h"

#include "data/dm1.h"

namespace kelvor {

// The list has more blank lines than its WHERE line (3, the filter); nothing
// fills the others.
Catalogue inpatientListCatalogue() {
    // Tf_Main::filingDaysLeft reads FILINGDAYSLEFT by name and takes a null value as no deadline
    // to show.
    return {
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
    };
}

InpatientListData::InpatientListData(const Tdm_1& dm)
    : brw_IpdList(dm.named("brw_IpdList")) {
    installListColumns(brw_IpdList);
    installSummaryStatusColumn(brw_IpdList, summaryStatuses);
}

} // namespace kelvor
