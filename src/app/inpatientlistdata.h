#pragma once

#include "data/calcfields.h"
#include "data/catalogue.h"

namespace kelvor {

class Dataset;
class Tdm_1;

// The inpatient list's dataset and its entry of the catalogue.
Catalogue inpatientListCatalogue();

// The counts of the list's legend: stays with no summary, a draft, a posted
// one.
using InpatientCounts = StatusCounts;

// The inpatient list: the stays the search reads, their summary statuses
// (the list's CF4POSTED, which reads them) and the legend's counts of the
// last search. One per workstation; not copied, since the list's column
// reads the statuses held here.
struct InpatientListData {
    explicit InpatientListData(const Tdm_1& dm);
    InpatientListData(const InpatientListData&) = delete;
    InpatientListData& operator=(const InpatientListData&) = delete;

    Dataset& brw_IpdList;
    SummaryStatuses summaryStatuses;
    InpatientCounts counts;
};

} // namespace kelvor
