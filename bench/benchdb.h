#pragma once

#include "app/inpatientsearch.h"
#include "app/programdata.h"
#include "base/dialogs.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <stdexcept>

namespace kelvor::bench {

// The folder the benchmark databases are cached in: KELVOR_BENCH_DIR, by
// default /tmp/kelvor-bench (made when missing).
QString cacheDir();

// The large database (100,000 summaries), with or without the indexes that
// link rows to their stay. Built on first use into the folder named by
// KELVOR_BENCH_DIR (default /tmp/kelvor-bench) and reused afterwards: the
// build takes minutes. Throws std::runtime_error.
QString largeDatabase(bool linkIndexes);

// A data module connected to `path` whose session may load the inpatient
// list (a physician's session marker).
std::unique_ptr<ProgramData> openModule(const QString& path);

// The floors the dataset layer is measured against. Each reads every value of
// every row of `sql` with `values` bound and returns the number of rows.

// Qt's QIBASE driver: a forward-only QSqlQuery on its own connection.
class QtReader {
public:
    explicit QtReader(const QString& path);
    ~QtReader();
    int readAll(const QString& sql, const QVariantList& values);

private:
    QString m_name;
    QSqlDatabase m_db;
};

// libfbclient's own interface, bare: one attachment in the database's own
// character set, a read-only read-committed transaction per run, fetchNext
// into the message buffer and every value copied out of it (text into a
// reused std::string, numbers and stamps as they are). No Qt types.
class FbclientReader {
public:
    FbclientReader(const QString& path, const char* charset);
    ~FbclientReader();
    int readAll(const QString& sql, const QVariantList& values);

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
};

// The list's filter for the discharges of the last year up to today.
InpatientFilter dischargedYear();

// The bytes the process has allocated and not freed (glibc's mallinfo2).
qint64 heapInUse();

// The messages of a benchmark run: information goes nowhere, a question is
// answered Yes, and a warning or an error stops the run (none is expected).
class SilentDialogs : public Dialogs {
public:
    void information(const QString&) override {}
    void warning(const QString& text) override { throw std::runtime_error(text.toStdString()); }
    void titledWarning(const QString&, const QString& text) override { warning(text); }
    bool confirm(const QString&, Answer) override { return true; }
    void error(const QString& text) override { throw std::runtime_error(text.toStdString()); }
    bool execModal(ModalWindow) override { return false; }
    void terminate(int) override {}
};

} // namespace kelvor::bench
