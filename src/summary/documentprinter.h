#pragma once

#include "summary/editordocuments.h"

namespace kelvor {

struct Stay;

// What the editor's "Print" button asks of the printouts, which live a layer
// above the editor (the report window's logic implements it).
class DocumentPrinter {
public:
    virtual ~DocumentPrinter() = default;
    // Whether the document in view has a printout.
    virtual bool canPrint(DocumentMode mode) const = 0;
    // Prepares the document's printout from the data as it stands (typed,
    // saved or not) and shows its preview, from which it is printed or
    // saved. Errors are shown; nothing is stored.
    virtual void print(DocumentMode mode, const Stay& stay) = 0;
};

} // namespace kelvor
