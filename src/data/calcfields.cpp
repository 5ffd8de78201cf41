#include "data/calcfields.h"

#include "data/dm1.h"
#include "data/text.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace kelvor {

namespace {

QString dispositionName(const QVariant& code) {
    if (code.isNull())
        return QString();
    static const char* const names[] = {"DISCHARGED", "TRANSFFERED", "HAMA",
                                        "ABSCONDED",  "UNIMPROVED",  "IMPROVED",
                                        "EXPIRED",    "WELL BABY",   "OTHERS"};
    const int n = code.toInt();
    return n >= 1 && n <= 9 ? QLatin1String(names[n - 1]) : QString();
}

// "MM/dd/yyyy" written by hand: QDate::toString parses its format on every
// call, which shows on a list of a hundred thousand stays.
QVariant dateText(const QDate& date) {
    if (date.isNull())
        return QVariant();
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month(), date.day(), date.year());
    return QString::fromLatin1(text);
}

} // namespace

namespace {

// A summary committed a little after others that took later IDs from the
// generator must still be found: each update reads this many IDs back.
constexpr int rereadWindow = 100;
// And the whole map is read again at this age, whatever happened.
constexpr qint64 fullReadAfterMs = 5 * 60 * 1000;
// Keys per statement when the posted flags are read by ID.
constexpr int keysPerRead = 16;
// From this many listed summaries on, their flags are read in one range of
// keys instead: thousands of small statements cost far more than one index
// range that also passes over summaries the list does not show.
constexpr int rangeReadFrom = 512;

} // namespace

void SummaryStatuses::sync(Tdm_1& dm) {
    const bool full =
        !m_synced || !m_sinceFullRead.isValid() || m_sinceFullRead.hasExpired(fullReadAfterMs);
    QHash<double, int> deciding = full ? QHash<double, int>() : m_deciding;
    QSet<int> known = full ? QSet<int>() : m_known;
    int maxSeen = full ? 0 : m_maxSeen;
    QList<QVariantList> rows;
    qlonglong total = 0;
    {
        Transaction transaction(dm.db_1, Transaction::Mode::Read);
        if (full) {
            rows =
                transaction.select(QStringLiteral("SELECT HOSPITALRECORDID, ID FROM HIS_PHICCF4"));
        } else {
            // How many summaries there are tells whether one was committed
            // below the re-read window (or went) since the last look.
            total = transaction.select(QStringLiteral("SELECT COUNT(*) FROM HIS_PHICCF4"))
                        .value(0)
                        .value(0)
                        .toLongLong();
            rows = transaction.select(
                QStringLiteral("SELECT HOSPITALRECORDID, ID FROM HIS_PHICCF4 WHERE ID > ?"),
                {m_maxSeen - rereadWindow});
        }
        transaction.commit();
    }
    for (const QVariantList& row : rows) {
        const int id = row.value(1).toInt();
        known.insert(id);
        maxSeen = std::max(maxSeen, id);
        if (row.value(0).isNull())
            continue;
        const double stay = row.value(0).toDouble();
        auto it = deciding.find(stay);
        if (it == deciding.end())
            deciding.insert(stay, id);
        else if (id < *it)
            *it = id;
    }
    if (!full && total != known.size()) {
        invalidate();
        sync(dm);
        return;
    }
    m_deciding = std::move(deciding);
    m_known = std::move(known);
    m_maxSeen = maxSeen;
    m_synced = true;
    if (full)
        m_sinceFullRead.start();
}

bool SummaryStatuses::readPosted(Tdm_1& dm, const QList<int>& ids, QHash<int, bool>& posted) {
    posted.clear();
    if (ids.isEmpty())
        return true;
    if (ids.size() >= rangeReadFrom) {
        const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
        const QSet<int> wanted(ids.begin(), ids.end());
        Transaction transaction(dm.db_1, Transaction::Mode::Read);
        const QList<QVariantList> rows = transaction.select(
            QStringLiteral("SELECT ID, CF4POSTED FROM HIS_PHICCF4 WHERE ID BETWEEN ? AND ?"),
            {*low, *high});
        transaction.commit();
        for (const QVariantList& row : rows) {
            const int id = row.value(0).toInt();
            if (wanted.contains(id))
                posted.insert(id, withoutPadding(row.value(1).toString()) == QLatin1String("Y"));
        }
        return posted.size() == wanted.size();
    }
    QStringList marks;
    for (int i = 0; i < keysPerRead; ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("SELECT ID, CF4POSTED FROM HIS_PHICCF4 WHERE ID IN (%1)")
                            .arg(marks.join(QLatin1Char(',')));
    Transaction transaction(dm.db_1, Transaction::Mode::Read);
    for (qsizetype start = 0; start < ids.size(); start += keysPerRead) {
        // The last batch repeats its final key to fill the statement.
        QVariantList keys;
        for (int i = 0; i < keysPerRead; ++i)
            keys << ids.at(std::min(start + i, ids.size() - 1));
        for (const QVariantList& row : transaction.select(sql, keys))
            posted.insert(row.value(0).toInt(),
                          withoutPadding(row.value(1).toString()) == QLatin1String("Y"));
    }
    transaction.commit();
    for (int id : ids)
        if (!posted.contains(id))
            return false;
    return true;
}

void SummaryStatuses::apply(Tdm_1& dm, Dataset& list) {
    const int idColumn = list.fieldIndex(QStringLiteral("ID"));
    QHash<int, bool> posted;
    for (int attempt = 0;; ++attempt) {
        sync(dm);
        QList<int> ids;
        ids.reserve(list.recordCount());
        for (int row = 0; row < list.recordCount(); ++row) {
            const int id = m_deciding.value(list.valueAt(row, idColumn).toDouble(), 0);
            if (id > 0)
                ids << id;
        }
        if (readPosted(dm, ids, posted))
            break;
        // A summary the map remembers is gone: read the whole map again.
        invalidate();
        if (attempt > 0)
            break;
    }

    const int statusColumn = list.fieldIndex(QStringLiteral("CF4POSTED"));
    const int current = list.recNo();
    for (int row = 0; row < list.recordCount(); ++row) {
        const auto deciding = m_deciding.constFind(list.valueAt(row, idColumn).toDouble());
        const auto flag =
            deciding == m_deciding.constEnd() ? posted.constEnd() : posted.constFind(*deciding);
        QString status;
        if (flag == posted.constEnd()) {
            status = QStringLiteral("E");
            ++dm.empty;
        } else if (*flag) {
            status = QStringLiteral("Y");
            ++dm.posted;
        } else {
            status = QStringLiteral("N");
            ++dm.draft;
        }
        list.setRecNo(row);
        list.setValue(statusColumn, status);
    }
    list.setRecNo(current);
}

// The list's columns by position, looked up once per layout of the list
// rather than by name on each of its rows.
struct ListColumns {
    int version = -1;
    int street, barangay, city, province, zip, last, first, middle, disposition, reason, discharged,
        admitted;
    int outDisposition, outAddress, outName, outTransYes, outTransNo, outDate, outAdmitted,
        outMedAbs;

    void resolve(const Dataset& list) {
        if (version == list.layoutVersion())
            return;
        auto at = [&list](const char* name) {
            const int index = list.fieldIndex(QLatin1String(name));
            if (index < 0)
                throw DbError(QStringLiteral("%1: Field '%2' not found")
                                  .arg(list.name(), QLatin1String(name)));
            return index;
        };
        street = at("NOSTREET");
        barangay = at("BARANGAY");
        city = at("CITY");
        province = at("PROVINCE");
        zip = at("ZIPCODE");
        last = at("LASTNAME");
        first = at("FIRSTNAME");
        middle = at("MIDDLENAME");
        disposition = at("DISPOSITIONID");
        reason = at("TRANSREASON");
        discharged = at("DATETIMEDISCHARGED");
        admitted = at("DATETIMEADMITTED");
        outDisposition = at("DISPOSITION");
        outAddress = at("ADRESS");
        outName = at("PATNAME");
        outTransYes = at("TRANSYES");
        outTransNo = at("TRANSNO");
        outDate = at("DATE");
        outAdmitted = at("ADMITTED");
        outMedAbs = at("MEDABSDISCHARGE");
        version = list.layoutVersion();
    }
};

void brw_IpdListCalcFields(Dataset& list, ListColumns& c) {
    c.resolve(list);
    // Parts joined by separators that are written even when a part is empty
    // (a null part reads as empty text).
    const QLatin1String comma(", ");
    auto join = [&list, comma](std::initializer_list<int> columns) {
        QString result;
        result.reserve(128);
        bool first = true;
        for (int column : columns) {
            if (!first)
                result += comma;
            first = false;
            result += list.value(column).toString();
        }
        return result;
    };

    list.setValue(c.outDisposition, dispositionName(list.value(c.disposition)));
    list.setValue(c.outAddress, join({c.street, c.barangay, c.city, c.province, c.zip}));
    list.setValue(c.outName,
                  join({c.last, c.first}) + QLatin1Char(' ') + list.value(c.middle).toString());

    const bool referred = !trimBlanks(list.value(c.reason).toString()).isEmpty();
    const QString tick = QStringLiteral("P");
    list.setValue(c.outTransYes, referred ? QVariant(tick) : QVariant());
    list.setValue(c.outTransNo, referred ? QVariant() : QVariant(tick));

    const QVariant discharged = dateText(list.dateValue(c.discharged));
    list.setValue(c.outDate, discharged);
    list.setValue(c.outAdmitted, dateText(list.dateValue(c.admitted)));
    list.setValue(c.outMedAbs,
                  discharged.isNull() ? QVariant(QStringLiteral("STILL ADMITTED")) : discharged);
}

void qry_UserCalcFields(Dataset& users) {
    const QVariant pfid = users.value(QStringLiteral("PFID"));
    users.setValue(QStringLiteral("ISDOCTOR"), !pfid.isNull() && pfid.toDouble() > 0);
}

void installCalcFields(Tdm_1& dm) {
    dm.brw_IpdList.setRowHandler([columns = std::make_shared<ListColumns>()](Dataset& list) {
        brw_IpdListCalcFields(list, *columns);
    });
    dm.qry_User.setRowHandler([](Dataset& users) { qry_UserCalcFields(users); });
}

} // namespace kelvor
