#pragma once

#include "summary/editordocuments.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace kelvor {

class Application;

// Prints a document (the CF4 or a companion document) of a hospital's stays
// to PDF files without any window, for a user who has logged in: one file
// "<document>-<stay>.pdf" per stay in `folder` ("CF4-10059.pdf"), and for
// the CF4 on request the electronic CF4 ("CF4-10059.xml"). The stays are
// read as the inpatient list reads them; each prints its saved records.
class Cf4Export {
public:
    struct Outcome {
        int written = 0; // files
        // One line per stay that was not written, saying why.
        QStringList skipped;
    };
    // Told after each stay: how many are done of how many.
    using Progress = std::function<void(int done, int total)>;

    // What is written of each stay's CF4: the printout as a PDF file, the
    // electronic CF4 as "CF4-<stay>.xml" (posted and ready summaries only,
    // see Cf4Xml), or both. Companion documents are PDF files only.
    enum class Files { Pdf, Xml, PdfAndXml };

    explicit Cf4Export(Application& app, DocumentMode document = DocumentMode::Cf4,
                       Files files = Files::Pdf);

    // The stays discharged from `from` to `to`, both days included.
    Outcome discharged(const QDate& from, const QDate& to, const QString& folder,
                       const Progress& progress = {});
    // One stay.
    Outcome stay(int stayId, const QString& folder);

    // The file name's first part for a document: "CF4", "DischargeSummary", ...
    static QString fileName(DocumentMode document);

private:
    Outcome run(const QString& where, const QVariantList& values, const QString& folder,
                const Progress& progress);

    Application& m_app;
    DocumentMode m_document;
    Files m_files;
};

} // namespace kelvor
