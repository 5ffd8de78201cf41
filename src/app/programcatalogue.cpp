// The whole program's catalogue: every subsystem's datasets, each declared in
// its own folder, and the data module with every group. Here because app/ is
// the one folder that may include them all; the data module (src/data)
// builds whatever this lists.
#include "app/inpatientlistdata.h"
#include "app/programdata.h"
#include "data/catalogue.h"
#include "data/servertime.h"
#include "documents/documentdata.h"
#include "medication/medicationdata.h"
#include "referrals/referraldata.h"
#include "summary/summarydata.h"
#include "users/userdata.h"

namespace kelvor {

Catalogue programCatalogue() {
    Catalogue all;
    for (Catalogue (*group)() : {userCatalogue, serverTimeCatalogue, inpatientListCatalogue,
                                 summaryCatalogue, medicineCatalogue, orderCatalogue,
                                 diagnosisCatalogue, documentCatalogue, referralCatalogue}) {
        Catalogue entries = group();
        all.insert(all.end(), std::make_move_iterator(entries.begin()),
                   std::make_move_iterator(entries.end()));
    }
    return all;
}

ProgramData::ProgramData(QObject* parent)
    : Tdm_1(programCatalogue(), parent) {}

QList<CatalogueQuery> catalogueQueries() {
    QList<CatalogueQuery> queries;
    for (const DatasetDecl& entry : programCatalogue()) {
        if (entry.kind == Dataset::Kind::Memory)
            continue;
        queries << CatalogueQuery{QLatin1String(entry.name), entry.sql.join(QLatin1Char('\n')),
                                  QLatin1String(entry.updateTable), QLatin1String(entry.generator),
                                  entry.deletes};
    }
    return queries;
}

} // namespace kelvor
