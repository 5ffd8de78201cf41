#include "data/calcfields.h"

#include "data/dm1.h"

#include <QSqlError>
#include <QSqlQuery>

namespace kelvor {

namespace {

const QString dateFormat = QStringLiteral("MM/dd/yyyy");

QString dispositionName(const QVariant& code) {
    if (code.isNull())
        return QString();
    static const char* const names[] = {"DISCHARGED", "TRANSFFERED", "HAMA",
                                        "ABSCONDED",  "UNIMPROVED",  "IMPROVED",
                                        "EXPIRED",    "WELL BABY",   "OTHERS"};
    const int n = code.toInt();
    return n >= 1 && n <= 9 ? QLatin1String(names[n - 1]) : QString();
}

// A text column as the list shows it: null reads as empty.
QString text(const Dataset& row, int column) {
    return row.valueAt(row.recNo(), column).toString();
}

QVariant dateText(const QVariant& value) {
    if (value.isNull())
        return QVariant();
    return value.toDateTime().date().toString(dateFormat);
}

} // namespace

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= ' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

void SummaryStatuses::load(Tdm_1& dm, const QString& where, const QVariantList& values) {
    m_byStay.clear();
    m_loaded = false;
    // Only the three columns the status needs, and only for the stays the
    // list's own WHERE selects. "D.ID + 0" keeps the engine from looking each
    // summary's stay up by its key: with an index on HOSPITALRECORDID it
    // walks the selected stays and their summaries; without one it hashes the
    // selected stays and reads the summaries once.
    const QString sql = QStringLiteral("SELECT R.HOSPITALRECORDID, R.ID, R.CF4POSTED\n"
                                       "FROM HIS_HOSPITALRECORD D\n"
                                       "JOIN HIS_PHICCF4 R ON R.HOSPITALRECORDID = D.ID + 0\n") +
                        where;
    {
        // Destroyed before returning: the driver keeps a SELECT's transaction
        // open for as long as the query object lives.
        QSqlQuery query(dm.db_1.db());
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            throw DbError(Connection::errorText(query.lastError()));
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec())
            throw DbError(Connection::errorText(query.lastError()));
        while (query.next()) {
            const double stay = query.value(0).toDouble();
            const int id = query.value(1).toInt();
            // CHAR(1) comes back padded with blanks.
            QString flag = query.value(2).toString();
            while (flag.endsWith(QLatin1Char(' ')))
                flag.chop(1);
            const bool posted = flag == QLatin1String("Y");
            auto it = m_byStay.find(stay);
            if (it == m_byStay.end())
                m_byStay.insert(stay, {id, posted});
            else if (id < it->id)
                *it = {id, posted};
        }
        if (query.lastError().isValid())
            throw DbError(Connection::errorText(query.lastError()));
    }
    m_loaded = true;
}

void SummaryStatuses::unload() {
    m_byStay.clear();
    m_loaded = false;
}

QString SummaryStatuses::statusOf(double stayId) const {
    const auto it = m_byStay.constFind(stayId);
    if (it == m_byStay.constEnd())
        return QStringLiteral("E");
    return it->posted ? QStringLiteral("Y") : QStringLiteral("N");
}

void brw_IpdListCalcFields(Dataset& list, SummaryStatuses& statuses, Tdm_1& dm) {
    // Column positions are looked up once per row; reading by position keeps
    // the handler cheap on long lists.
    const int lastName = list.fieldIndex(QStringLiteral("LASTNAME"));
    const int firstName = list.fieldIndex(QStringLiteral("FIRSTNAME"));
    const int middleName = list.fieldIndex(QStringLiteral("MIDDLENAME"));
    const int street = list.fieldIndex(QStringLiteral("NOSTREET"));
    const int barangay = list.fieldIndex(QStringLiteral("BARANGAY"));
    const int city = list.fieldIndex(QStringLiteral("CITY"));
    const int province = list.fieldIndex(QStringLiteral("PROVINCE"));
    const int zip = list.fieldIndex(QStringLiteral("ZIPCODE"));
    const int row = list.recNo();

    list.setValue(QStringLiteral("DISPOSITION"),
                  dispositionName(list.value(QStringLiteral("DISPOSITIONID"))));

    const QString comma = QStringLiteral(", ");
    list.setValue(QStringLiteral("ADRESS"), text(list, street) + comma + text(list, barangay) +
                                                comma + text(list, city) + comma +
                                                text(list, province) + comma + text(list, zip));
    list.setValue(QStringLiteral("PATNAME"), text(list, lastName) + comma + text(list, firstName) +
                                                 QLatin1Char(' ') + text(list, middleName));

    const bool referred =
        !trimBlanks(list.value(QStringLiteral("TRANSREASON")).toString()).isEmpty();
    const QString tick = QStringLiteral("P");
    list.setValue(QStringLiteral("TRANSYES"), referred ? QVariant(tick) : QVariant());
    list.setValue(QStringLiteral("TRANSNO"), referred ? QVariant() : QVariant(tick));

    const QVariant discharged = list.value(QStringLiteral("DATETIMEDISCHARGED"));
    list.setValue(QStringLiteral("DATE"), dateText(discharged));
    list.setValue(QStringLiteral("ADMITTED"),
                  dateText(list.value(QStringLiteral("DATETIMEADMITTED"))));
    list.setValue(QStringLiteral("MEDABSDISCHARGE"),
                  discharged.isNull() ? QVariant(QStringLiteral("STILL ADMITTED"))
                                      : dateText(discharged));

    if (!statuses.isLoaded())
        return;
    const QString status =
        statuses.statusOf(list.valueAt(row, list.fieldIndex(QStringLiteral("ID"))).toDouble());
    list.setValue(QStringLiteral("CF4POSTED"), status);
    if (status == QLatin1String("Y"))
        ++dm.posted;
    else if (status == QLatin1String("N"))
        ++dm.draft;
    else
        ++dm.empty;
}

void qry_UserCalcFields(Dataset& users) {
    const QVariant pfid = users.value(QStringLiteral("PFID"));
    users.setValue(QStringLiteral("ISDOCTOR"), !pfid.isNull() && pfid.toDouble() > 0);
}

void installCalcFields(Tdm_1& dm) {
    auto* statuses = new SummaryStatuses(&dm);
    statuses->setObjectName(QStringLiteral("summaryStatuses"));
    dm.brw_IpdList.setRowHandler(
        [statuses, &dm](Dataset& list) { brw_IpdListCalcFields(list, *statuses, dm); });
    dm.qry_User.setRowHandler([](Dataset& users) { qry_UserCalcFields(users); });
}

SummaryStatuses& summaryStatuses(Tdm_1& dm) {
    auto* statuses = dm.findChild<SummaryStatuses*>(QStringLiteral("summaryStatuses"),
                                                    Qt::FindDirectChildrenOnly);
    if (!statuses)
        throw DbError(QStringLiteral("The inpatient list's row handler is not installed."));
    return *statuses;
}

} // namespace kelvor
