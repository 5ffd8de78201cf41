/*
 * Reads the database server's clock through two read-only datasets that select CURRENT_TIMESTAMP
 * as NOW. Each read closes and reopens its dataset so the query runs again, then takes NOW from
 * the first row.
 */
#include "data/servertime.h"

#include "data/dm1.h"

namespace kelvor {

// The two entries differ only in their SQL text; each puts its where clause in the third SQL slot,
// the empty one.
Catalogue serverTimeCatalogue() {
    return {
        {.name = "brw_ServerDateTime",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT CURRENT_TIMESTAMP AS NOW ", "from sys_companylist", "", "order by id"},
         .whereLine = 2},
        {.name = "brw_ST",
         .kind = Dataset::Kind::ReadOnly,
         .sql = {"SELECT CURRENT_TIMESTAMP AS NOW", "FROM SYS_COMPANYLIST", "", ";"},
         .whereLine = 2},
    };
}

ServerTime::ServerTime(const Tdm_1& dm)
    : brw_ServerDateTime(dm.named("brw_ServerDateTime"))
    , brw_ST(dm.named("brw_ST")) {}

QDateTime ServerTime::serverDateTime() const {
    brw_ServerDateTime.close();
    brw_ServerDateTime.open();
    brw_ServerDateTime.first();
    return brw_ServerDateTime.asDateTime(QStringLiteral("NOW"));
}

QDateTime ServerTime::serverTime() const {
    brw_ST.close();
    brw_ST.open();
    brw_ST.first();
    return brw_ST.asDateTime(QStringLiteral("NOW"));
}

} // namespace kelvor
