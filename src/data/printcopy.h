#pragma once

#include "data/dataset.h"

#include <QList>

namespace kelvor {

// The columns of the print copy tb_RFA: the clinical summary row as the CF4
// printout reads it, one row at a time. Its one-letter columns hold "P" for a
// checked item (a tick in the printout's symbol font) and stay null
// otherwise. It carries the summary's columns under the same names and
// types, except those the printout takes from elsewhere or never prints: the
// key and the stay, the OB history, the two blood pressure fields (the copy
// holds them joined in VITALBP), the posting and record-holder columns, the
// past medical history checklist, the no-medicine category, the physician on
// duty and the columns every save copies. The others texts are 100
// characters wide here (the printout's boxes), HEIGHT and WEIGHT 8-byte
// floating-point numbers.
QList<Field> printCopyFields();

} // namespace kelvor
