/*
 * Builds and caches the Firebird databases that the benchmarks share, opens a data module with a
 * session marker, and supplies the two bare readers used as floors. largeDatabase builds the
 * unindexed large database once. When indexes are asked for, it copies that file and adds the link
 * indexes through a short-lived QIBASE connection. QtReader and FbclientReader each keep one
 * connection for their lifetime. Their readAll reads every value of every row of a statement, with
 * positional values bound, and returns the row count. heapInUse and dischargedYear give the memory
 * measure and the one-year filter.
 */
#include "benchdb.h"

#include "demodata.h"
#include "fixturedb.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <cstring>
#include <malloc.h>

#include <cstdio>
#include <stdexcept>

namespace kelvor::bench {

QString cacheDir() {
    // qEnvironmentVariableIsEmpty is true both when the variable is unset and when it is set to an
    // empty string, so either case falls back to the default folder.
    const QString dir = qEnvironmentVariableIsEmpty("KELVOR_BENCH_DIR")
                            ? QStringLiteral("/tmp/kelvor-bench")
                            : qEnvironmentVariable("KELVOR_BENCH_DIR");
    QDir().mkpath(dir);
    return dir;
}

namespace {

// The QSqlDatabase handle lives in the inner block so it is destroyed before removeDatabase; Qt
// warns when a connection name is removed while a handle to it still exists.
void addLinkIndexes(const QString& path) {
    const QString name = QStringLiteral("bench-link-indexes");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        db.setDatabaseName(path);
        db.setUserName(QStringLiteral("SYSDBA"));
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        fixture::runScript(db, fixture::schemaDir() + QStringLiteral("/link-indexes.sql"));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

QString largeDatabase(bool linkIndexes) {
    // A private copy of the indexed database may stand alone in its folder.
    const QString indexed = cacheDir() + QStringLiteral("/large-indexed.fdb");
    // The check short-circuits, so an existing indexed file is returned without the bare file
    // having to exist.
    if (linkIndexes && QFile::exists(indexed))
        return indexed;
    const QString bare = cacheDir() + QStringLiteral("/large-noindex.fdb");
    if (!QFile::exists(bare)) {
        std::fprintf(stderr, "Building %s (takes minutes)...\n", qPrintable(bare));
        fixture::BuildOptions options;
        options.scale = fixture::BuildOptions::Scale::Large;
        options.linkIndexes = false;
        // The build writes to a ".part" name that is renamed only after it succeeds, so an
        // interrupted build never leaves a file under the final name, and the next run builds
        // again.
        const QString part = bare + QStringLiteral(".part");
        fixture::buildDatabase(part, options);
        QFile::rename(part, bare);
    }
    if (!linkIndexes)
        return bare;
    if (!QFile::exists(indexed)) {
        std::fprintf(stderr, "Building %s...\n", qPrintable(indexed));
        const QString part = indexed + QStringLiteral(".part");
        // QFile::copy fails when the target exists, so a ".part" left by an interrupted run is
        // removed first.
        QFile::remove(part);
        if (!QFile::copy(bare, part))
            throw std::runtime_error("cannot copy the large database");
        // The copy keeps the source's permissions, so owner read and write are set to let
        // addLinkIndexes open the copy and change it.
        QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner);
        addLinkIndexes(part);
        QFile::rename(part, indexed);
    }
    return indexed;
}

std::unique_ptr<ProgramData> openModule(const QString& path) {
    // The marker is one posted tb_TempID row with TYPE "D" and ID 2; editor_bench writes as that
    // same user id 2.
    auto dm = std::make_unique<ProgramData>();
    dm->connectTo(path, QString());
    dm->userData.tb_TempID.open();
    dm->userData.tb_TempID.append();
    dm->userData.tb_TempID.setValue(QStringLiteral("TYPE"), QStringLiteral("D"));
    dm->userData.tb_TempID.setValue(QStringLiteral("ID"), 2);
    dm->userData.tb_TempID.post();
    return dm;
}

QtReader::QtReader(const QString& path)
    : m_name(QStringLiteral("bench-qt-%1").arg(quintptr(this))) {
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    m_db.setDatabaseName(path);
    m_db.setUserName(QStringLiteral("SYSDBA"));
    if (!m_db.open())
        throw std::runtime_error(m_db.lastError().text().toStdString());
}

QtReader::~QtReader() {
    m_db.close();
    // The member handle is reset before removeDatabase so that no QSqlDatabase still refers to the
    // connection when its name is removed.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

int QtReader::readAll(const QString& sql, const QVariantList& values) {
    QSqlQuery query(m_db);
    // Forward-only spares the driver from caching the rows it has already passed.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw std::runtime_error(query.lastError().text().toStdString());
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
    // The column count is taken once; assigning each value to sink makes the driver convert it. An
    // empty result returns 0.
    const int columns = query.record().count();
    int rows = 0;
    QVariant sink;
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            sink = query.value(i);
        ++rows;
    }
    return rows;
}

using namespace Firebird;

// The status wrapper turns each failing call into an FbException. The master is declared first
// because raw is initialised from it. The destructor releases the attachment only if one was made.
struct FbclientReader::Handles {
    IMaster* master = fb_get_master_interface();
    IStatus* raw = master->getStatus();
    ThrowStatusWrapper status{raw};
    IAttachment* attachment = nullptr;
    ~Handles() {
        if (attachment)
            attachment->release();
        raw->dispose();
    }
};

FbclientReader::FbclientReader(const QString& path, const char* charset)
    : m_handles(std::make_unique<Handles>()) {
    Handles& h = *m_handles;
    try {
        IXpbBuilder* dpb =
            h.master->getUtilInterface()->getXpbBuilder(&h.status, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&h.status, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&h.status, isc_dpb_lc_ctype, charset);
        IProvider* provider = h.master->getDispatcher();
        h.attachment =
            provider->attachDatabase(&h.status, path.toUtf8().constData(),
                                     dpb->getBufferLength(&h.status), dpb->getBuffer(&h.status));
        provider->release();
        dpb->dispose();
    } catch (const FbException& e) {
        char text[1024];
        h.master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        throw std::runtime_error(text);
    }
}

FbclientReader::~FbclientReader() = default;

int FbclientReader::readAll(const QString& sql, const QVariantList& values) {
    Handles& h = *m_handles;
    int rows = 0;
    try {
        // Each call runs in its own read-only, read-committed, record-version transaction,
        // committed at the end, so no snapshot outlives a run.
        IXpbBuilder* tpb =
            h.master->getUtilInterface()->getXpbBuilder(&h.status, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&h.status, isc_tpb_read);
        tpb->insertTag(&h.status, isc_tpb_read_committed);
        tpb->insertTag(&h.status, isc_tpb_rec_version);
        ITransaction* tra = h.attachment->startTransaction(
            &h.status, tpb->getBufferLength(&h.status), tpb->getBuffer(&h.status));
        tpb->dispose();
        // The statement uses SQL dialect 3; PREFETCH_METADATA has the output metadata fetched
        // along with the prepare.
        IStatement* stmt = h.attachment->prepare(&h.status, tra, 0, sql.toUtf8().constData(), 3,
                                                 IStatement::PREPARE_PREFETCH_METADATA);
        // The list's values: timestamps and a LIKE pattern.
        IMetadataBuilder* builder =
            h.master->getMetadataBuilder(&h.status, static_cast<unsigned>(values.size()));
        std::vector<QByteArray> texts(values.size());
        for (unsigned i = 0; i < values.size(); ++i) {
            const QVariant& v = values[static_cast<qsizetype>(i)];
            if (v.typeId() == QMetaType::QDateTime) {
                // OR-ing in 1 marks each parameter nullable, which gives it the null indicator
                // written below; a 6-byte text gets length 7.
                builder->setType(&h.status, i, SQL_TIMESTAMP | 1);
                builder->setLength(&h.status, i, sizeof(ISC_TIMESTAMP));
            } else {
                texts[i] = v.toString().toLatin1();
                builder->setType(&h.status, i, SQL_VARYING | 1);
                builder->setLength(&h.status, i, static_cast<unsigned>(texts[i].size() + 1));
            }
        }
        IMessageMetadata* in = builder->getMetadata(&h.status);
        builder->release();
        std::vector<unsigned char> input(in->getMessageLength(&h.status));
        for (unsigned i = 0; i < values.size(); ++i) {
            unsigned char* at = input.data() + in->getOffset(&h.status, i);
            const QVariant& v = values[static_cast<qsizetype>(i)];
            if (v.typeId() == QMetaType::QDateTime) {
                const QDateTime dt = v.toDateTime();
                // Firebird dates count days from the Julian day 2400001, and times count tenths of
                // a millisecond, so noon (43,200,000 ms) becomes 432,000,000. The date's and
                // time's own fields are used without any zone conversion.
                ISC_TIMESTAMP stamp{static_cast<ISC_DATE>(dt.date().toJulianDay() - 2400001),
                                    static_cast<ISC_TIME>(dt.time().msecsSinceStartOfDay()) * 10};
                std::memcpy(at, &stamp, sizeof stamp);
            } else {
                // A VARYING value is a 2-byte length followed by the bytes.
                const auto size = static_cast<unsigned short>(texts[i].size());
                std::memcpy(at, &size, sizeof size);
                std::memcpy(at + sizeof size, texts[i].constData(), size);
            }
            // A zero indicator marks the parameter as not null.
            const short notNull = 0;
            std::memcpy(input.data() + in->getNullOffset(&h.status, i), &notNull, sizeof notNull);
        }
        IMessageMetadata* out = stmt->getOutputMetadata(&h.status);
        const unsigned count = out->getCount(&h.status);
        struct Col {
            unsigned type, offset, nullOffset, length;
        };
        std::vector<Col> cols;
        for (unsigned i = 0; i < count; ++i)
            cols.push_back({out->getType(&h.status, i) & ~1u, out->getOffset(&h.status, i),
                            out->getNullOffset(&h.status, i), out->getLength(&h.status, i)});
        std::vector<unsigned char> buffer(out->getMessageLength(&h.status));
        IResultSet* cursor = stmt->openCursor(&h.status, tra, in, input.data(), out, 0);
        std::string text;
        double numbers = 0;
        // Fetching stops at the first result that is not RESULT_OK, which includes the end of the
        // rows.
        while (cursor->fetchNext(&h.status, buffer.data()) == IStatus::RESULT_OK) {
            const unsigned char* b = buffer.data();
            for (const Col& c : cols) {
                // A nonzero null indicator means the column has no value in this row.
                if (*reinterpret_cast<const short*>(b + c.nullOffset))
                    continue;
                const char* v = reinterpret_cast<const char*>(b + c.offset);
                switch (c.type) {
                case SQL_TEXT: {
                    // CHAR comes padded with blanks to its full length; a CHAR(10) holding "ABC"
                    // is trimmed to 3 bytes.
                    unsigned n = c.length;
                    while (n > 0 && v[n - 1] == ' ')
                        --n;
                    text.assign(v, n);
                    break;
                }
                case SQL_VARYING:
                    text.assign(v + 2, *reinterpret_cast<const unsigned short*>(v));
                    break;
                case SQL_FLOAT:
                    numbers += *reinterpret_cast<const float*>(v);
                    break;
                case SQL_DOUBLE:
                    numbers += *reinterpret_cast<const double*>(v);
                    break;
                case SQL_LONG:
                    numbers += *reinterpret_cast<const int*>(v);
                    break;
                case SQL_TIMESTAMP:
                    numbers += reinterpret_cast<const ISC_TIMESTAMP*>(v)->timestamp_date;
                    break;
                // Other types, such as 64-bit integers, stay in the buffer and are not copied out.
                default:
                    break;
                }
            }
            ++rows;
        }
        // DoNotOptimize keeps the copies observable, so the compiler cannot drop the loop's work.
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(numbers);
        // The cursor is closed and the statement freed before the commit that ends the
        // transaction.
        cursor->close(&h.status);
        stmt->free(&h.status);
        out->release();
        in->release();
        tra->commit(&h.status);
    } catch (const FbException& e) {
        char text[1024];
        h.master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        throw std::runtime_error(text);
    }
    return rows;
}

qint64 heapInUse() {
    // In glibc, uordblks is the bytes in use in arena chunks and hblkhd the bytes in separately
    // mmapped blocks; mallinfo2 reports them as size_t, so large heaps do not wrap.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<qint64>(info.uordblks + info.hblkhd);
}

InpatientFilter dischargedYear() {
    const QDate today = QDate::currentDate();
    InpatientFilter filter;
    filter.discharged = true;
    // The range starts the day after the same date a year back, so it runs from there through
    // today without counting that earlier date.
    filter.from = today.addYears(-1).addDays(1);
    filter.to = today;
    return filter;
}

} // namespace kelvor::bench
