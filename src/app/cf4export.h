#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace kelvor {

class Application;

// Prints the CF4s of a hospital's stays to PDF files without any window,
// for a user who has logged in: one file "CF4-<stay>.pdf" per stay in
// `folder`. The stays are read as the inpatient list reads them; a stay's
// CF4 prints its saved clinical summary and medicine record.
class Cf4Export {
public:
    struct Outcome {
        int written = 0;
        // One line per stay that was not written, saying why.
        QStringList skipped;
    };
    // Told after each stay: how many are done of how many.
    using Progress = std::function<void(int done, int total)>;

    explicit Cf4Export(Application& app);

    // The stays discharged from `from` to `to`, both days included.
    Outcome discharged(const QDate& from, const QDate& to, const QString& folder,
                       const Progress& progress = {});
    // One stay.
    Outcome stay(int stayId, const QString& folder);

private:
    Outcome run(const QString& where, const QVariantList& values, const QString& folder,
                const Progress& progress);

    Application& m_app;
};

} // namespace kelvor
