#include "app/cf4export.h"

#include "app/application.h"
#include "base/literal.h"
#include "documents/printout.h"

#include <QDir>

namespace kelvor {

Cf4Export::Cf4Export(Application& app)
    : m_app(app) {}

Cf4Export::Outcome Cf4Export::discharged(const QDate& from, const QDate& to, const QString& folder,
                                         const Progress& progress) {
    return run(s("WHERE D.CANCELLED = 'N' AND D.DATETIMEDISCHARGED >= ? AND "
                 "D.DATETIMEDISCHARGED < ?"),
               {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))}, folder,
               progress);
}

Cf4Export::Outcome Cf4Export::stay(int stayId, const QString& folder) {
    return run(s("WHERE D.ID = ?"), {stayId}, folder, {});
}

Cf4Export::Outcome Cf4Export::run(const QString& where, const QVariantList& values,
                                  const QString& folder, const Progress& progress) {
    Tdm_1& dm = m_app.dm_1;
    Outcome outcome;
    if (!QDir().mkpath(folder)) {
        outcome.skipped << s("The folder %1 cannot be created.").arg(folder);
        return outcome;
    }
    Dataset& list = dm.brw_IpdList;
    list.reopenWhere(where, values);
    QList<Stay> stays;
    for (int row = 0; row < list.recordCount(); ++row) {
        list.setRecNo(row);
        stays << stayOfListRow(list);
    }
    // The list is not needed any more: its rows go before the printing.
    list.close();
    Cf4Printout& printout = m_app.f_Report.cf4();
    int done = 0;
    for (const Stay& stay : stays) {
        const QString name = s("CF4-%1.pdf").arg(stay.id);
        try {
            dm.qry_RFA.reopenWhere(s("WHERE HOSPITALRECORDID = ?"), {stay.id});
            if (dm.qry_RFA.isEmpty()) {
                outcome.skipped << s("%1: the stay has no clinical summary.").arg(stay.id);
            } else {
                dm.qry_HospRec.reopenWhere(s("WHERE H.ID = ? AND H.CANCELLED = 'N'"), {stay.id});
                m_app.f_RFA.medicines().load(stay.id);
                printout.prepare(stay.id, stay.attendingPhysician);
                QString error;
                if (writePdf(printout, QDir(folder).filePath(name), &error))
                    ++outcome.written;
                else
                    outcome.skipped << s("%1: %2").arg(stay.id).arg(error);
            }
        } catch (const DbError& error) {
            outcome.skipped << s("%1: %2").arg(stay.id).arg(error.message());
        }
        if (progress)
            progress(++done, int(stays.size()));
    }
    for (Dataset* read : {&dm.qry_RFA, &dm.qry_HospRec})
        read->close();
    return outcome;
}

} // namespace kelvor
