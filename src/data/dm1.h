#pragma once

#include "data/catalogue.h"
#include "data/connection.h"
#include "data/dataset.h"

#include <QObject>

namespace kelvor {

// The data module: the connection and every dataset of a catalogue, each
// under its own name: by default the whole program's, every subsystem's
// groups (programCatalogue()). A subsystem's group (UserData, SummaryData,
// ...) takes its datasets from here by name; the classes are given the
// groups. One instance per workstation session; nothing here is global, so
// two of them can work side by side on one database.
class Tdm_1 : public QObject {
    Q_OBJECT
public:
    explicit Tdm_1(QObject* parent = nullptr);
    explicit Tdm_1(const Catalogue& catalogue, QObject* parent = nullptr);
    ~Tdm_1() override;

    // Opens db_1 on `database` (a file path for the embedded engine,
    // "host:path" for a server) as SYSDBA. Throws DbError.
    void connectTo(const QString& database, const QString& password);
    // The same as the account and role `login` names.
    void connectTo(const QString& database, const DatabaseLogin& login);

    // Every dataset of the module, queries and in-memory tables.
    QList<Dataset*> datasets() const;
    Dataset* dataset(const QString& name) const;
    // The dataset of that name; a name the catalogue lacks is a fault of the
    // program (std::logic_error).
    Dataset& named(const char* name) const;

    Connection db_1;

private:
    QList<Dataset*> buildDatasets(const Catalogue& catalogue);

    QList<Dataset*> m_datasets;
};

} // namespace kelvor
