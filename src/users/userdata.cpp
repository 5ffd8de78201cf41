/*
 * Describes the users' datasets for the catalogue and binds UserData's references to them by name.
 * Each entry gives its SQL as a list of lines. whereLine, counted from zero, points at an empty
 * line where a filter goes. The constructor asks Tdm_1 for each dataset under the same name its
 * entry carries, so a renamed entry must be renamed in both places.
 */
#include "users/userdata.h"

#include "data/calcfields.h"
#include "data/dm1.h"

namespace kelvor {

// brw_User has two blank lines; its WHERE text takes the second.
Catalogue userCatalogue() {
    return {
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
        {.name = "tb_TempID",
         .kind = Dataset::Kind::Memory,
         .columns = {{"TYPE", FieldType::String, 15}, {"ID", FieldType::Integer, 0}}},
    };
}

// Each reference is looked up by the exact name of its catalogue entry above.
UserData::UserData(const Tdm_1& dm)
    : qry_User(dm.named("qry_User"))
    , brw_User(dm.named("brw_User"))
    , brw_user1(dm.named("brw_user1"))
    , brw_Kelvor(dm.named("brw_Kelvor"))
    , brw_Physicians(dm.named("brw_Physicians"))
    , tb_TempID(dm.named("tb_TempID")) {
    // Only qry_User, the one editable dataset, gets this after binding.
    installUserColumns(qry_User);
}

} // namespace kelvor
