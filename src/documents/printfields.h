#pragma once

#include <QImage>
#include <QString>

namespace kelvor {

class Dataset;
class PrintCanvas;
class Tdm_1;

// What the printouts share.

// The current row's `column` as printed text, without surrounding blanks;
// empty when the dataset is closed or empty, or has no such column.
QString printText(const Dataset& rows, const QString& column);

// The hospital's logo from its company record (LOGO); a null image when it
// has none or the picture cannot be read. Reads the record when it is not
// loaded yet (a program without windows).
QImage hospitalLogo(Tdm_1& dm);

// The hospital's letterhead across the top of a page, between `left` and
// `right` (mm): its logo at the left when it has one, its name, its address
// and a rule under them. Returns where the page goes on.
double drawLetterhead(PrintCanvas& canvas, const QString& hospital, const QString& address,
                      double left, double right, const QImage& logo = QImage());

} // namespace kelvor
