#pragma once

#include <QString>
#include <QVariantList>

namespace kelvor {

class Dataset;

// Opens `dataset` with `where` (and its bound values) on its WHERE line.
// A search text that the database cannot hold (a character its character
// set lacks) or that is longer than the column it is compared with cannot
// match any row: the dataset then opens with no row instead of failing.
void openSearch(Dataset& dataset, const QString& where, const QVariantList& values);

} // namespace kelvor
