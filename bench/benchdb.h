#pragma once

#include "data/dm1.h"

#include <QSqlQuery>
#include <QString>

#include <memory>

namespace kelvor::bench {

// The large database (100,000 summaries), with or without the indexes that
// link rows to their stay. Built on first use into the folder named by
// KELVOR_BENCH_DIR (default /tmp/kelvor-bench) and reused afterwards: the
// build takes minutes. Throws std::runtime_error.
QString largeDatabase(bool linkIndexes);

// A data module connected to `path` whose session may load the inpatient
// list (a physician's session marker).
std::unique_ptr<Tdm_1> openModule(const QString& path);

// Runs `sql` with `values` forward-only and reads every value of every row;
// returns the number of rows.
int readAll(QSqlDatabase& db, const QString& sql, const QVariantList& values);

} // namespace kelvor::bench
