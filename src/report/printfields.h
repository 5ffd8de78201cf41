#pragma once

#include <QHash>
#include <QImage>
#include <QString>

namespace kelvor {

class Dataset;
class PrintCanvas;
class Tdm_1;

// What the printouts share.

// The current row's `column` as printed text, without surrounding blanks;
// empty for null, and when the dataset is closed or empty, or has no such
// column.
QString printText(const Dataset& rows, const QString& column);

// The print copy (tb_RFA) holds the summary's texts cut to its narrower
// columns. Puts the summary's whole text in `texts` (by the copy's column
// name after `prefix`) wherever the copy holds a cut of it, so that a box
// prints every word and carries on what it cannot hold.
void wholeTexts(const Dataset& summary, const Dataset& copy, QHash<QString, QString>& texts,
                const QString& prefix = {});

// The hospital as its letterheads show it: name and address (brw_HCI) and
// the logo of its company record (LOGO), null when it has none or the
// picture cannot be read.
struct Letterhead {
    QString hospital;
    QString address;
    QImage logo;
};
// Reads the hospital's print fields and, when it is not loaded yet (a
// program without windows), its company record.
Letterhead readLetterhead(Tdm_1& dm);

// The letterhead across the top of a page, between `left` and `right`
// (mm): the logo at the left when there is one, the name, the address and
// a rule under them. Returns where the page goes on.
double drawLetterhead(PrintCanvas& canvas, const Letterhead& letterhead, double left, double right);

// Points the stay's print fields (brw_Patient) at `stayId`, and the stay's
// record (qry_HospRec) too unless it holds that stay already: what the
// editor holds, typed or saved, is what prints.
void readStay(Tdm_1& dm, int stayId);

} // namespace kelvor
