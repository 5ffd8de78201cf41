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
// "<document>-<stay>.pdf" per stay in `folder` ("CF4-10059.pdf"). The stays
// are read as the inpatient list reads them; each prints its saved records.
class Cf4Export {
public:
    struct Outcome {
        int written = 0;
        // One line per stay that was not written, saying why.
        QStringList skipped;
    };
    // Told after each stay: how many are done of how many.
    using Progress = std::function<void(int done, int total)>;

    explicit Cf4Export(Application& app, DocumentMode document = DocumentMode::Cf4);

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
};

} // namespace kelvor
