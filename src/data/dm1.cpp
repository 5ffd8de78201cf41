/*
 * Builds the data module's datasets from a catalogue and finds them by name. Each catalogue entry
 * becomes one Dataset parented to the module. Memory entries get their fields from fieldsOf()
 * followed by the declared columns, and every other kind is a query dataset on db_1. The update
 * table, update where, where line, computed fields and padded columns are then applied to either
 * kind, in catalogue order.
 */
#include "data/dm1.h"

#include <stdexcept>
#include <vector>

namespace kelvor {

namespace {

Field field(const ColumnDecl& entry, bool computed) {
    Field f;
    f.name = QLatin1String(entry.name);
    f.type = entry.type;
    f.size = entry.size;
    f.computed = computed;
    return f;
}

} // namespace

QList<Dataset*> Tdm_1::buildDatasets(const Catalogue& catalogue) {
    QList<Dataset*> datasets;
    for (const DatasetDecl& entry : catalogue) {
        const QString name = QLatin1String(entry.name);
        Dataset* dataset = nullptr;
        if (entry.kind == Dataset::Kind::Memory) {
            // A null fieldsOf starts from no fields, so the declared columns alone make up the
            // table.
            QList<Field> columns = entry.fieldsOf ? entry.fieldsOf() : QList<Field>();
            for (const ColumnDecl& c : entry.columns)
                columns << field(c, false);
            dataset = new Dataset(name, columns, this);
        } else {
            dataset = new Dataset(db_1, name, entry.kind, entry.sql, this);
        }
        // An empty update table name leaves the dataset without one; the generator is set only
        // together with a table.
        if (*entry.updateTable)
            dataset->setUpdateTable(QLatin1String(entry.updateTable),
                                    QLatin1String(entry.generator));
        dataset->setUpdateWhere(entry.updateWhere);
        dataset->setWhereLine(entry.whereLine);
        for (const ColumnDecl& c : entry.computed)
            dataset->addComputedField(QLatin1String(c.name), c.type, c.size);
        dataset->setPaddedColumns(entry.padded);
        datasets << dataset;
    }
    return datasets;
}

Dataset& Tdm_1::named(const char* name) const {
    Dataset* found = dataset(QLatin1String(name));
    if (!found)
        throw std::logic_error(std::string("the catalogue has no dataset ") + name);
    return *found;
}

Tdm_1::Tdm_1(QObject* parent)
    : Tdm_1(programCatalogue(), parent) {}

Tdm_1::Tdm_1(const Catalogue& catalogue, QObject* parent)
    : QObject(parent)
    , m_datasets(buildDatasets(catalogue)) {}

Tdm_1::~Tdm_1() = default;

void Tdm_1::connectTo(const QString& database, const QString& password) {
    db_1.open(database, QStringLiteral("SYSDBA"), password);
}

void Tdm_1::connectTo(const QString& database, const DatabaseLogin& login) {
    db_1.open(database, login);
}

QList<Dataset*> Tdm_1::datasets() const {
    return m_datasets;
}

// Linear search in catalogue order; when two datasets share a name, the first one built is
// returned.
Dataset* Tdm_1::dataset(const QString& name) const {
    for (Dataset* d : m_datasets)
        if (d->name() == name)
            return d;
    return nullptr;
}

} // namespace kelvor
