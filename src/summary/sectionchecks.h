#pragma once

#include <QList>
#include <QString>

namespace kelvor {

class Dataset;

// One warning of a section check: a warning box with its own title.
struct SectionWarning {
    QString title;
    QString text;
    bool operator==(const SectionWarning&) const = default;
};

// The outcome of checking one page of the CF4: whether it is complete
// enough to post, and the warnings that say what is missing (a page can
// fail with more than one, and page 5 warns even when it passes).
struct SectionCheck {
    bool passed = true;
    QList<SectionWarning> warnings;
};

// What the section checks read: the open summary's row, the stay's record
// (its chief complaint), the stay's doctor's orders and its medicine record.
// The orders and the medicine record count only while they are open.
struct SectionRecords {
    const Dataset& summary;
    const Dataset& stayRecord;
    const Dataset& orders;
    // The current row moves to the first when a medicine lacks its dosage,
    // frequency or route, so the grid shows the start of the list.
    Dataset& medicines;
};

// The check of page `page` (0 to 5) of the CF4; any other page passes
// without a warning.
SectionCheck checkSection(int page, const SectionRecords& records);

} // namespace kelvor
