#pragma once

#include "summary/editordocuments.h"

#include <QDateTime>
#include <QString>

namespace kelvor {

class Dataset;
struct Stay;

// What the editor asks of the companion documents of the open stay (the
// Discharge Summary, Medical Abstract, PCR, OB history and CF3, and the
// referral form and letter). The editor
// only switches between them and has their stores written in its save's
// transaction; the documents themselves live a layer above the editor and
// implement this.
//
// A store is staged, applied by the editor with the summary, then either
// stored() or keepEditing(). Every call names the document by its mode; a
// mode that is not a companion document stages nothing.
class CompanionStores {
public:
    virtual ~CompanionStores() = default;

    // The stay was loaded (`newSummary`: the opening created its summary):
    // each document reads its row, or starts one in memory, now or when it
    // is first needed.
    virtual void open(const Stay& stay, bool newSummary) = 0;
    // The document's side-panel button: stores the document, creating its
    // row (the CF3 also copies from the summary). Null: nothing to write.
    virtual Dataset* stageSelected(DocumentMode mode, const QDateTime& now) = 0;
    // "&Save" and the first page change after a switch: stores a document
    // that was stored before; never creates one.
    virtual Dataset* stageUpdate(DocumentMode mode, const QDateTime& now) = 0;
    // The staged row was written: it is read again, in editing. Returns a
    // notice for the user when texts had to be shortened to fit, else empty.
    virtual QString stored(DocumentMode mode) = 0;
    // The write was refused: the row is in editing again, as typed.
    virtual void keepEditing(DocumentMode mode) = 0;
    // "the Discharge Summary", for messages.
    virtual QString title(DocumentMode mode) const = 0;
    // The document was brought into view: the referral documents take the
    // stay's particulars again. Throws DbError.
    virtual void chosen(DocumentMode) {}
    // The row, in editing, of the document whose dataset is named `dataset`
    // (the documents are read first when they were not yet); null when no
    // document has that dataset. Throws DbError.
    virtual Dataset* documentRows(const QString& dataset) {
        Q_UNUSED(dataset);
        return nullptr;
    }
};

} // namespace kelvor
