/*
 * Computes the derived columns of several datasets and the clinical summary status of each row of
 * the inpatient list. SummaryStatuses::apply first checks once whether summaries can be searched
 * by stay. It then reads the posted flags either through that index or through a cached map from
 * stay to lowest summary ID, which sync keeps current. apply stores one status character per row,
 * and statusAt serves them only while the list's rows are unchanged. The install functions
 * register column functions, computed each time a cell is read; the inpatient list's columns share
 * one lookup of their column positions, redone when the list's layout version changes.
 */
#include "data/calcfields.h"

#include "base/datetext.h"
#include "base/posted.h"
#include "data/dataset.h"
#include "data/servertime.h"
#include "data/text.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace kelvor {

namespace {

// A null code gives a null string. Codes 1 to 9 index the table from its first entry, so code 3
// gives the third name; 0, negatives and anything above 9 give an empty string.
QString dispositionName(const QVariant& code) {
    if (code.isNull())
        return QString();
    static const char* const names[] = {"DISCHARGED", "TRANSFFERED", "HAMA",
                                        "ABSCONDED",  "UNIMPROVED",  "IMPROVED",
                                        "EXPIRED",    "WELL BABY",   "OTHERS"};
    const int n = code.toInt();
    return n >= 1 && n <= 9 ? QLatin1String(names[n - 1]) : QString();
}

// The list's dates; null for none.
QVariant dateText(const QDate& date) {
    // A null date stays a null variant, not empty text, so the cell reads as null and callers such
    // as MEDABSDISCHARGE can tell "no date" apart.
    if (date.isNull())
        return QVariant();
    return datetext::date(date);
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
// Stays per statement when their summaries are read by stay: few statements
// for a ward's list, which counts on a slow link.
constexpr int staysPerRead = 128;
// From this many listed summaries (or stays) on, their flags are read in one
// range of keys instead: thousands of small statements cost far more than
// one index range that also passes over summaries the list does not show.
constexpr int rangeReadFrom = 512;

// Whether HIS_PHICCF4 has an active index that starts with HOSPITALRECORDID.
bool summariesIndexedByStay(Connection& db) {
    // FIRST 1 stops at the first match. FIELD_POSITION 0 keeps only indices whose leading segment
    // is the stay column. A null INDEX_INACTIVE counts as active.
    const QList<QVariantList> rows = db.select(
        QStringLiteral("SELECT FIRST 1 1 FROM RDB$INDICES I "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                       "WHERE I.RDB$RELATION_NAME = ? AND S.RDB$FIELD_NAME = ? "
                       "AND S.RDB$FIELD_POSITION = 0 AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0"),
        {QStringLiteral("HIS_PHICCF4"), QStringLiteral("HOSPITALRECORDID")});
    return !rows.isEmpty();
}

} // namespace

// The map is read whole when it has never been synced, when it was invalidated, or when five
// minutes have passed since the last full read; otherwise only the newest IDs are read.
void SummaryStatuses::sync(Connection& db) {
    const bool full =
        !m_synced || !m_sinceFullRead.isValid() || m_sinceFullRead.hasExpired(fullReadAfterMs);
    // The work is done on copies, so if a select throws, the members keep their previous state;
    // they are replaced only at the end.
    QHash<double, int> deciding = full ? QHash<double, int>() : m_deciding;
    QSet<int> known = full ? QSet<int>() : m_known;
    int maxSeen = full ? 0 : m_maxSeen;
    QList<QVariantList> rows;
    qlonglong total = 0;
    {
        Transaction transaction(db, Transaction::Mode::Read);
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
            // With m_maxSeen at 5000, this reads IDs 4901 and up. Rows already in m_known are
            // simply inserted again into the set, and the lowest ID per stay can only go down.
            rows = transaction.select(
                QStringLiteral("SELECT HOSPITALRECORDID, ID FROM HIS_PHICCF4 WHERE ID > ?"),
                {m_maxSeen - rereadWindow});
        }
        transaction.commit();
    }
    for (const QVariantList& row : rows) {
        const int id = row.value(1).toInt();
        // A summary with a null stay is still recorded as known, because COUNT(*) counts it too
        // and the check below compares those two numbers.
        known.insert(id);
        maxSeen = std::max(maxSeen, id);
        if (row.value(0).isNull())
            continue;
        const double stay = row.value(0).toDouble();
        // Only the lowest ID seen for a stay is kept, since that is the summary whose flag decides
        // the stay's status.
        auto it = deciding.find(stay);
        if (it == deciding.end())
            deciding.insert(stay, id);
        else if (id < *it)
            *it = id;
    }
    // The count differs from the IDs known when a summary was committed below the re-read window
    // or one was deleted. The map is then rebuilt by a full read, and the recursion goes only one
    // level deep because a full read skips this check.
    if (!full && total != known.size()) {
        invalidate();
        sync(db);
        return;
    }
    m_deciding = std::move(deciding);
    m_known = std::move(known);
    m_maxSeen = maxSeen;
    m_synced = true;
    // The timer restarts only on a full read, so incremental reads never put off the next full
    // one.
    if (full)
        m_sinceFullRead.start();
}

// Fills `posted` with ID -> posted flag and returns false when any requested ID has no row,
// meaning the summary no longer exists. An empty list reads nothing and succeeds.
bool SummaryStatuses::readPosted(Connection& db, const QList<int>& ids, QHash<int, bool>& posted) {
    posted.clear();
    if (ids.isEmpty())
        return true;
    // For large requests, one BETWEEN over the lowest to highest ID is used, and rows outside the
    // wanted set are dropped. IDs 7 and 9000 read every row from 7 to 9000.
    if (ids.size() >= rangeReadFrom) {
        const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
        const QSet<int> wanted(ids.begin(), ids.end());
        Transaction transaction(db, Transaction::Mode::Read);
        const QList<QVariantList> rows = transaction.select(
            QStringLiteral("SELECT ID, CF4POSTED FROM HIS_PHICCF4 WHERE ID BETWEEN ? AND ?"),
            {*low, *high});
        transaction.commit();
        for (const QVariantList& row : rows) {
            const int id = row.value(0).toInt();
            if (wanted.contains(id))
                posted.insert(id, isPostedMark(withoutPadding(row.value(1).toString())));
        }
        // Both sides are counted after duplicates are removed, so repeated IDs in `ids` do not
        // cause a false failure.
        return posted.size() == wanted.size();
    }
    // The statement always has exactly keysPerRead placeholders, so every batch sends the same SQL
    // text with only its parameters changed.
    QStringList marks;
    for (int i = 0; i < keysPerRead; ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("SELECT ID, CF4POSTED FROM HIS_PHICCF4 WHERE ID IN (%1)")
                            .arg(marks.join(QLatin1Char(',')));
    Transaction transaction(db, Transaction::Mode::Read);
    for (qsizetype start = 0; start < ids.size(); start += keysPerRead) {
        // The last batch repeats its final key to fill the statement.
        QVariantList keys;
        // With 20 IDs, the batches start at 0 and 16. The second batch binds IDs 16 to 19, then
        // binds ID 19 another twelve times.
        for (int i = 0; i < keysPerRead; ++i)
            keys << ids.at(std::min(start + i, ids.size() - 1));
        for (const QVariantList& row : transaction.select(sql, keys))
            posted.insert(row.value(0).toInt(),
                          isPostedMark(withoutPadding(row.value(1).toString())));
    }
    transaction.commit();
    // Every requested ID is checked, not just the count, because the batch path can return the
    // same ID more than once.
    for (int id : ids)
        if (!posted.contains(id))
            return false;
    return true;
}

// Finds each listed stay's lowest-ID summary and its flag in a single read transaction. Stays with
// no summary are absent from the result.
SummaryStatuses::PostedByStay SummaryStatuses::readByStay(Connection& db,
                                                          const QList<double>& stays) {
    QHash<double, std::pair<int, bool>> deciding; // stay -> lowest ID, its flag
    const QSet<double> wanted(stays.begin(), stays.end());
    // Rows for stays outside the list are skipped, which matters for the range read. An entry is
    // replaced only by a lower ID, whatever order the rows arrive in.
    auto take = [&](const QList<QVariantList>& rows) {
        for (const QVariantList& row : rows) {
            const double stay = row.value(0).toDouble();
            if (!wanted.contains(stay))
                continue;
            const int id = row.value(1).toInt();
            auto it = deciding.find(stay);
            if (it == deciding.end() || id < it->first)
                deciding.insert(stay, {id, isPostedMark(withoutPadding(row.value(2).toString()))});
        }
    };
    Transaction transaction(db, Transaction::Mode::Read);
    // From 512 stays on, one range from the lowest to the highest stay replaces many small
    // statements.
    if (stays.size() >= rangeReadFrom) {
        const auto [low, high] = std::minmax_element(stays.begin(), stays.end());
        take(transaction.select(QStringLiteral("SELECT HOSPITALRECORDID, ID, CF4POSTED "
                                               "FROM HIS_PHICCF4 "
                                               "WHERE HOSPITALRECORDID BETWEEN ? AND ?"),
                                {*low, *high}));
    } else if (!stays.isEmpty()) {
        QStringList marks;
        for (int i = 0; i < staysPerRead; ++i)
            marks << QStringLiteral("?");
        const QString sql =
            QStringLiteral("SELECT HOSPITALRECORDID, ID, CF4POSTED FROM HIS_PHICCF4 "
                           "WHERE HOSPITALRECORDID IN (%1)")
                .arg(marks.join(QLatin1Char(',')));
        // With 300 stays there are three statements; the last binds stays 256 to 299 and repeats
        // stay 299 to fill the remaining 84 placeholders.
        for (qsizetype start = 0; start < stays.size(); start += staysPerRead) {
            // The last batch repeats its final stay to fill the statement.
            QVariantList keys;
            for (int i = 0; i < staysPerRead; ++i)
                keys << stays.at(std::min(start + i, stays.size() - 1));
            take(transaction.select(sql, keys));
        }
    }
    transaction.commit();
    PostedByStay posted;
    for (auto it = deciding.cbegin(); it != deciding.cend(); ++it)
        posted.insert(it.key(), it->second);
    return posted;
}

SummaryStatuses::PostedByStay SummaryStatuses::readByMap(Connection& db,
                                                         const QList<double>& stays) {
    QHash<int, bool> postedById;
    // There are at most two passes. If the first finds that a remembered summary is gone, it
    // invalidates the map, so the second pass's sync does a full read. If that pass also fails,
    // the loop stops and uses whatever flags were read.
    for (int attempt = 0;; ++attempt) {
        sync(db);
        QList<int> ids;
        ids.reserve(stays.size());
        for (double stay : stays) {
            // A stay missing from the map gives 0, and no real summary has that key, so such a
            // stay asks for no flag.
            const int id = m_deciding.value(stay, 0);
            if (id > 0)
                ids << id;
        }
        if (readPosted(db, ids, postedById))
            break;
        // A summary the map remembers is gone: read the whole map again.
        invalidate();
        if (attempt > 0)
            break;
    }
    PostedByStay posted;
    // A stay is left out when it has no summary, or when its summary's flag was not read on the
    // last pass. Either way apply counts it as empty.
    for (double stay : stays) {
        const auto deciding = m_deciding.constFind(stay);
        if (deciding == m_deciding.constEnd())
            continue;
        const auto flag = postedById.constFind(*deciding);
        if (flag != postedById.constEnd())
            posted.insert(stay, *flag);
    }
    return posted;
}

StatusCounts SummaryStatuses::apply(Connection& db, const Dataset& list) {
    // The index check runs only on the first apply() of this object; its answer is kept from then
    // on.
    if (m_reading == Reading::Unknown)
        m_reading = summariesIndexedByStay(db) ? Reading::ByStay : Reading::ByMap;
    const int idColumn = list.fieldIndex(QStringLiteral("ID"));
    QList<double> stays;
    stays.reserve(list.recordCount());
    // The list's ID column holds the stay key, read as a double to match HOSPITALRECORDID in the
    // maps.
    for (int row = 0; row < list.recordCount(); ++row)
        stays << list.valueAt(row, idColumn).toDouble();
    const PostedByStay posted =
        m_reading == Reading::ByStay ? readByStay(db, stays) : readByMap(db, stays);

    StatusCounts counts;
    // One byte per row, and every byte is written by the loop below, so the uninitialized fill is
    // never read.
    m_byRow = QByteArray(list.recordCount(), Qt::Uninitialized);
    for (int row = 0; row < list.recordCount(); ++row) {
        const auto flag = posted.constFind(stays.at(row));
        if (flag == posted.constEnd()) {
            m_byRow[row] = 'E';
            ++counts.empty;
        } else if (*flag) {
            m_byRow[row] = 'Y';
            ++counts.posted;
        } else {
            m_byRow[row] = 'N';
            ++counts.draft;
        }
    }
    // The list and its rows version are recorded so that statusAt returns null once the rows
    // change or another list asks.
    m_list = &list;
    m_listVersion = list.rowsVersion();
    return counts;
}

QVariant SummaryStatuses::statusAt(const Dataset& list, int row) const {
    // Null is returned for a list other than the one applied, for a list whose rows have changed
    // since, and for a row out of range.
    if (&list != m_list || list.rowsVersion() != m_listVersion || row < 0 || row >= m_byRow.size())
        return QVariant();
    switch (m_byRow[row]) {
    case 'Y':
        return QStringLiteral("Y");
    case 'N':
        return QStringLiteral("N");
    default:
        // 'E' is the only other value apply() writes, so the default covers it.
        return QStringLiteral("E");
    }
}

namespace {

// The list's columns by position, looked up once per layout of the list
// rather than by name on each of its rows.
struct ListColumns {
    // -1 never matches a real layout version, so the first read always resolves the columns.
    int version = -1;
    int street, barangay, city, province, zip, last, first, middle, disposition, reason, discharged,
        admitted;

    void resolve(const Dataset& list) {
        if (version == list.layoutVersion())
            return;
        // A missing column throws DbError naming the list and the field. Since version is set only
        // after every lookup succeeds, a failed resolve is tried again on the next read.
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
        version = list.layoutVersion();
    }
};

using ListValue = QVariant (*)(const Dataset& list, int row, const ListColumns& c);

// Parts joined by separators that are written even when a part is empty (a
// null part reads as empty text).
QString joined(const Dataset& list, int row, std::initializer_list<int> columns) {
    // Three parts of which the middle one is null give "A, , C": separators are never dropped.
    QString result;
    result.reserve(128);
    bool first = true;
    for (int column : columns) {
        if (!first)
            result += QLatin1String(", ");
        first = false;
        result += list.valueAt(row, column).toString();
    }
    return result;
}

bool referred(const Dataset& list, int row, const ListColumns& c) {
    // Blanks are trimmed first, so a transfer reason of only blanks counts as not referred.
    return !trimBlanks(list.valueAt(row, c.reason).toString()).isEmpty();
}

// The inpatient list's computed columns but the summary status, computed
// when a cell is read: a list of a year of stays holds only its rows.
const struct {
    // The lambdas below capture nothing, so each one converts to the plain ListValue function
    // pointer.
    const char* column;
    ListValue compute;
} listColumns[] = {
    {"DISPOSITION",
     [](const Dataset& list, int row, const ListColumns& c) {
         return QVariant(dispositionName(list.valueAt(row, c.disposition)));
     }},
    {"ADRESS",
     [](const Dataset& list, int row, const ListColumns& c) {
         return QVariant(joined(list, row, {c.street, c.barangay, c.city, c.province, c.zip}));
     }},
    {"PATNAME",
     [](const Dataset& list, int row, const ListColumns& c) {
         // Gives "LAST, FIRST MIDDLE". A null middle name leaves the trailing space.
         return QVariant(joined(list, row, {c.last, c.first}) + QLatin1Char(' ') +
                         list.valueAt(row, c.middle).toString());
     }},
    {"TRANSYES",
     [](const Dataset& list, int row, const ListColumns& c) {
         // TRANSYES and TRANSNO test the same condition with opposite results, so exactly one of
         // the two holds "P" for any row.
         return referred(list, row, c) ? QVariant(QStringLiteral("P")) : QVariant();
     }},
    {"TRANSNO",
     [](const Dataset& list, int row, const ListColumns& c) {
         return referred(list, row, c) ? QVariant() : QVariant(QStringLiteral("P"));
     }},
    {"DATE",
     [](const Dataset& list, int row, const ListColumns& c) {
         return dateText(list.dateAt(row, c.discharged));
     }},
    {"ADMITTED",
     [](const Dataset& list, int row, const ListColumns& c) {
         return dateText(list.dateAt(row, c.admitted));
     }},
    {"MEDABSDISCHARGE",
     [](const Dataset& list, int row, const ListColumns& c) {
         const QVariant discharged = dateText(list.dateAt(row, c.discharged));
         // A stay with no discharge date shows "STILL ADMITTED" instead of a null cell.
         return discharged.isNull() ? QVariant(QStringLiteral("STILL ADMITTED")) : discharged;
     }},
};

} // namespace

namespace {

// The print fields of the stay (brw_Patient): what the forms' boxes show.
QVariant mark(bool ticked) {
    // An unticked box is an empty string, not null.
    return ticked ? QVariant(QStringLiteral("P")) : QVariant(QString());
}

// The column is looked up by name on every call, not cached as it is for the list.
QString trimmedText(const Dataset& rows, int row, const char* column) {
    return rows.valueAt(row, rows.fieldIndex(QLatin1String(column))).toString().trimmed();
}

// A date-time as the forms write it: "mm/dd/yyyy" and "hh:nn AM/PM".
struct Stamp {
    QString date;
    QString time;
    bool pm = false;
};

// A null value gives no stamp, so every box derived from it stays empty or unticked. Hours 12
// through 23 count as PM, so noon is PM.
std::optional<Stamp> stampOf(const Dataset& rows, int row, const char* column) {
    const QVariant value = rows.valueAt(row, rows.fieldIndex(QLatin1String(column)));
    if (value.isNull())
        return std::nullopt;
    const QDateTime at = value.toDateTime();
    return Stamp{datetext::date(at), datetext::time(at), at.time().hour() >= 12};
}

void installStayPrintFields(Dataset& stay) {
    stay.setColumnFunction(QStringLiteral("MI"), [](const Dataset& rows, int row) {
        // A middle name "ABC" gives "A."; a blank one gives an empty string.
        const QString middle = trimmedText(rows, row, "MIDDLENAME");
        return middle.isEmpty() ? QVariant(QString()) : QVariant(middle.left(1) + QLatin1Char('.'));
    });
    stay.setColumnFunction(QStringLiteral("TRANSYES"), [](const Dataset& rows, int row) {
        return mark(!trimmedText(rows, row, "TRANSREASON").isEmpty());
    });
    stay.setColumnFunction(QStringLiteral("TRANSNO"), [](const Dataset& rows, int row) {
        return mark(trimmedText(rows, row, "TRANSREASON").isEmpty());
    });
    for (const auto& [field, sex] : {std::pair{"SEXM", "MALE"}, std::pair{"SEXF", "FEMALE"}}) {
        stay.setColumnFunction(QLatin1String(field), [sex](const Dataset& rows, int row) {
            // The comparison is exact, with no trimming or case folding, so a padded "MALE " ticks
            // neither box.
            return mark(rows.valueAt(row, rows.fieldIndex(QStringLiteral("SEX"))).toString() ==
                        QLatin1String(sex));
        });
    }
    // The digit boxes: characters of "mm/dd/yyyy" and of "hh:nn AM/PM".
    const struct {
        // Positions index "mm/dd/yyyy" and "hh:nn AM/PM". Positions 2 and 5 of the date, the
        // slashes, and position 2 of the time, the colon, are never read.
        const char* suffix;
        bool time;
        int character;
    } digits[] = {{"M1", false, 0}, {"M2", false, 1}, {"D1", false, 3},  {"D2", false, 4},
                  {"Y1", false, 6}, {"Y2", false, 7}, {"Y3", false, 8},  {"Y4", false, 9},
                  {"H1", true, 0},  {"H2", true, 1},  {"MIN1", true, 3}, {"MIN2", true, 4}};
    for (const auto& [prefix, column] :
         {std::pair{"ADM", "DATETIMEADMITTED"}, std::pair{"DIS", "DATETIMEDISCHARGED"}}) {
        const QString name = QLatin1String(prefix);
        for (const auto& digit : digits) {
            stay.setColumnFunction(
                name + QLatin1String(digit.suffix), [column, digit](const Dataset& rows, int row) {
                    const std::optional<Stamp> stamp = stampOf(rows, row, column);
                    if (!stamp)
                        return QVariant();
                    const QString text = digit.time ? stamp->time : stamp->date;
                    // A day "07" gives D1 = 0 and D2 = 7 as integers. A missing stamp gives a null
                    // cell rather than 0.
                    return QVariant(text.mid(digit.character, 1).toInt());
                });
        }
        stay.setColumnFunction(name + QStringLiteral("AM"), [column](const Dataset& rows, int row) {
            const std::optional<Stamp> stamp = stampOf(rows, row, column);
            // With no stamp, both AM and PM are unticked.
            return mark(stamp && !stamp->pm);
        });
        stay.setColumnFunction(name + QStringLiteral("PM"), [column](const Dataset& rows, int row) {
            const std::optional<Stamp> stamp = stampOf(rows, row, column);
            return mark(stamp && stamp->pm);
        });
        stay.setColumnFunction(name + QStringLiteral("TIME"),
                               [column](const Dataset& rows, int row) {
                                   const std::optional<Stamp> stamp = stampOf(rows, row, column);
                                   // Only one of TIME and TIMEPM holds the time, chosen by whether
                                   // it is PM; the other is empty.
                                   return QVariant(stamp && !stamp->pm ? stamp->time : QString());
                               });
        stay.setColumnFunction(name + QStringLiteral("TIMEPM"),
                               [column](const Dataset& rows, int row) {
                                   const std::optional<Stamp> stamp = stampOf(rows, row, column);
                                   return QVariant(stamp && stamp->pm ? stamp->time : QString());
                               });
    }
    // The outcome's boxes, for a discharged stay only; the first name that
    // matches ticks its box.
    const struct {
        const char* box;
        std::initializer_list<const char*> names;
    } outcomes[] = {{"IMPROVED", {"IMPROVED", "DISCHARGE"}},
                    {"HAMA", {"HAMA"}},
                    {"EXPIRED", {"EXPIRED"}},
                    {"ABSCONDED", {"ABSCONDED"}},
                    {"TRANSFERRED", {"TRANSFERRED"}}};
    // Each box is tested on its own. The IMPROVED box accepts either "IMPROVED" or "DISCHARGE" as
    // the disposition.
    for (const auto& outcome : outcomes) {
        QStringList names;
        for (const char* name : outcome.names)
            names << QLatin1String(name);
        stay.setColumnFunction(QLatin1String(outcome.box), [names](const Dataset& rows, int row) {
            // A stay without a discharge date has every outcome box unticked, whatever its
            // disposition says.
            if (!stampOf(rows, row, "DATETIMEDISCHARGED"))
                return mark(false);
            return mark(names.contains(trimmedText(rows, row, "DISPOSITION")));
        });
    }
}

// The hospital's print fields (brw_HCI): its address and the accreditation
// number one character a box.
void installHospitalPrintFields(Dataset& hospital) {
    hospital.setColumnFunction(QStringLiteral("ADDRESS"), [](const Dataset& rows, int row) {
        QString address;
        // Each non-blank part is upper-cased and followed by ", ". The province comes last and is
        // added upper-cased, without a separator.
        for (const char* part : {"NOSTREET", "BARANGAY", "CITY"}) {
            const QString text = rows.valueAt(row, rows.fieldIndex(QLatin1String(part))).toString();
            if (!text.trimmed().isEmpty())
                address += text.toUpper() + QStringLiteral(", ");
        }
        const QString province =
            rows.valueAt(row, rows.fieldIndex(QStringLiteral("PROVINCE"))).toString();
        if (!province.trimmed().isEmpty())
            address += province.toUpper();
        return QVariant(address);
    });
    for (int i = 1; i <= 9; ++i) {
        hospital.setColumnFunction(
            QStringLiteral("ACC%1").arg(i), [i](const Dataset& rows, int row) {
                const QString number =
                    rows.valueAt(row, rows.fieldIndex(QStringLiteral("PHICACCREDITATIONNO")))
                        .toString();
                // Box i shows character i-1 of the number. A number shorter than nine characters
                // leaves the later boxes empty.
                return QVariant(number.mid(i - 1, 1));
            });
    }
}

} // namespace

void installSummaryStatusColumn(Dataset& list, const SummaryStatuses& statuses) {
    // `statuses` is captured by reference, so the column is only valid while that object lives.
    list.setColumnFunction(QStringLiteral("CF4POSTED"), [&statuses](const Dataset& rows, int row) {
        return statuses.statusAt(rows, row);
    });
}

void installListColumns(Dataset& list) {
    // The column functions share one ListColumns through the shared pointer. A layout change is
    // therefore resolved once for all of them, not once per column.
    auto columns = std::make_shared<ListColumns>();
    for (const auto& entry : listColumns) {
        list.setColumnFunction(QLatin1String(entry.column),
                               [columns, compute = entry.compute](const Dataset& rows, int row) {
                                   columns->resolve(rows);
                                   return compute(rows, row, *columns);
                               });
    }
}

void installStayColumns(Dataset& patient, Dataset& stayRecord) {
    installStayPrintFields(patient);
    // The stay's address and sex as the companion printouts show them.
    stayRecord.setColumnFunction(QStringLiteral("ADDRESS"), [](const Dataset& stay, int row) {
        QString address;
        const char* const parts[] = {"NOSTREET", "BARANGAY", "CITY", "PROVINCE"};
        for (const char* part : parts) {
            const QString text = stay.valueAt(row, stay.fieldIndex(QLatin1String(part))).toString();
            if (text.trimmed().isEmpty())
                continue;
            address += text.toUpper();
            if (part != parts[3])
                address += QStringLiteral(", ");
        }
        return QVariant(address);
    });
    stayRecord.setColumnFunction(QStringLiteral("GENDER"), [](const Dataset& stay, int row) {
        // Only the exact texts "MALE" and "FEMALE" map to "M" and "F"; anything else gives an
        // empty string.
        const QString sex = stay.valueAt(row, stay.fieldIndex(QStringLiteral("SEX"))).toString();
        if (sex == QLatin1String("MALE"))
            return QVariant(QStringLiteral("M"));
        if (sex == QLatin1String("FEMALE"))
            return QVariant(QStringLiteral("F"));
        return QVariant(QString());
    });
}

void installDocumentColumns(Dataset& hospital, Dataset& abstract, const ServerTime& serverTime) {
    installHospitalPrintFields(hospital);
    // The Medical Abstract's date: the day it was first stored; until then
    // today by the server's clock, read each time it is asked for.
    abstract.setColumnFunction(
        QStringLiteral("DATE"), [serverTime = serverTime](const Dataset& rows, int row) {
            const QVariant created =
                rows.valueAt(row, rows.fieldIndex(QStringLiteral("CREATEDDATETIME")));
            return QVariant(created.isNull() ? serverTime.serverDateTime().date()
                                             : created.toDateTime().date());
        });
}

void installUserColumns(Dataset& users) {
    // The handler sets ISDOCTOR on each row it is given: true only for a non-null PFID above zero,
    // so a null or zero PFID gives false.
    users.setRowHandler([](Dataset& rows) {
        const QVariant pfid = rows.value(QStringLiteral("PFID"));
        rows.setValue(QStringLiteral("ISDOCTOR"), !pfid.isNull() && pfid.toDouble() > 0);
    });
}

} // namespace kelvor
