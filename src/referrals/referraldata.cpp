/*
 * Declares the referral documents' three datasets for the catalogue and binds ReferralData to
 * them: the hospital's company list is read-only, while the referral form and letter are editable,
 * each with its table and ID generator.
 */
#include "referrals/referraldata.h"

#include "data/dm1.h"

namespace kelvor {

Catalogue referralCatalogue() {
    // In each entry whereLine 2 points at the empty third line of the query.
    return {
        {.name = "brw_syscompanylist",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT *", "FROM SYS_COMPANYLIST", "", ";"},
         .whereLine = 2},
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
    };
}

// Each dataset is looked up by its catalogue name, so these strings must match the names in the
// entries above.
ReferralData::ReferralData(const Tdm_1& dm)
    : brw_syscompanylist(dm.named("brw_syscompanylist"))
    , qry_refForm(dm.named("qry_refForm"))
    , qry_refLetter(dm.named("qry_refLetter")) {}

} // namespace kelvor
