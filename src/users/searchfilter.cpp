/*
 * Reopens a dataset on a new WHERE line, turning an unencodable or too-long search into an empty
 * result.
 */
#include "users/searchfilter.h"

#include "data/dataset.h"

namespace kelvor {

void openSearch(Dataset& dataset, const QString& where, const QVariantList& values) {
    dataset.close();
    dataset.setWhere(where, values);
    try {
        dataset.open();
    } catch (const DbError& error) {
        if (error.kind() != DbError::Kind::Unencodable && error.kind() != DbError::Kind::Truncation)
            throw;
        // Always false, so the dataset opens with no row.
        dataset.setWhere(QStringLiteral("WHERE 1 = 0"));
        dataset.open();
    }
}

} // namespace kelvor
