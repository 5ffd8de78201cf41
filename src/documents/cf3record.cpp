#include "documents/cf3record.h"

#include "base/literal.h"
#include "data/dm1.h"

namespace kelvor {

Cf3Record::Cf3Record(Tdm_1& dm, const Session& session)
    : CompanionDocument(dm, session, dm.qry_CF3, {"CREATEDBY", "UPDATEDBY"}, s("the CF3"),
                        {{"CLIN_GRAVIDA", "Gravidity"},
                         {"CLIN_PARITY", "Parity"},
                         {"CLIN_FULLTERM", "Full Term"},
                         {"CLIN_PREMATURE", "Premature"},
                         {"CLIN_ABORTION", "Abortion"},
                         {"CLIN_LIVING", "Living"}}) {}

void Cf3Record::markNewStay() {
    if (rows().isOpen() && rows().currentRowIsNew())
        set("DEVORIENTATION", s("N"));
}

void Cf3Record::copyFromSummary() {
    const Dataset& summary = m_dm.qry_RFA;
    if (!summary.isNull(s("LMP")))
        set("CLIN_C_LMP", summary.value(s("LMP")));
    const struct {
        const char* column;
        const char* from;
    } copies[] = {
        {"CLIN_GRAVIDA", "GRAVIDITY"}, {"CLIN_PARITY", "PARITY"},
        {"CLIN_FULLTERM", "FULLTERM"}, {"CLIN_PREMATURE", "PREMATURE"},
        {"CLIN_ABORTION", "ABORTION"}, {"CLIN_LIVING", "LIVING"},
    };
    for (const auto& copy : copies)
        set(copy.column, summary.value(s(copy.from)));
}

} // namespace kelvor
