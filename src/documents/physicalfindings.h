#pragma once

#include <QString>

namespace kelvor {

class Dataset;

// The physical examination of the open summary as the companion documents
// write it, from the checklist catalogue: an item counts when its summary
// column holds exactly "Y".
namespace physicalfindings {

// The captions of the ticked items of one section (checklist::PeSection),
// each followed by ";", in table order.
QString ticked(const Dataset& summary, int section);
// Every section with a ticked item, in table order, on a line of its own:
// its heading ("ABDOMINAL: ", ...), the ticked captions, a line break.
QString assessment(const Dataset& summary);

} // namespace physicalfindings

} // namespace kelvor
