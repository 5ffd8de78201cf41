#include "users/searchfilter.h"

#include "data/dataset.h"

namespace kelvor {

void openSearch(Dataset& dataset, int line, const QString& where, const QVariantList& values) {
    dataset.close();
    dataset.setLine(line, where, values);
    try {
        dataset.open();
    } catch (const DbError& error) {
        if (error.kind() != DbError::Kind::Unencodable && error.kind() != DbError::Kind::Truncation)
            throw;
        dataset.setLine(line, QStringLiteral("WHERE 1 = 0"));
        dataset.open();
    }
}

} // namespace kelvor
