#pragma once

#include <QString>

namespace kelvor {

class Dataset;
class PrintCanvas;

// What the printouts share.

// The current row's `column` as printed text, without surrounding blanks;
// empty when the dataset is closed or empty, or has no such column.
QString printText(const Dataset& rows, const QString& column);

// The hospital's letterhead across the top of a page, between `left` and
// `right` (mm): its name, its address and a rule under them. Returns where
// the page goes on.
double drawLetterhead(PrintCanvas& canvas, const QString& hospital, const QString& address,
                      double left, double right);

} // namespace kelvor
