#include "app/cf4export.h"

#include "app/application.h"
#include "base/literal.h"
#include "documents/companiondocument.h"
#include "report/printout.h"

#include <QDir>

namespace kelvor {

Cf4Export::Cf4Export(Application& app, DocumentMode document, Files files)
    : m_app(app)
    , m_document(document)
    , m_files(document == DocumentMode::Cf4 ? files : Files::Pdf) {}

QString Cf4Export::fileName(DocumentMode document) {
    switch (document) {
    case DocumentMode::Cf4:
        return s("CF4");
    case DocumentMode::DischargeSummary:
        return s("DischargeSummary");
    case DocumentMode::MedicalAbstract:
        return s("MedicalAbstract");
    case DocumentMode::ClinicalRecord:
        return s("PCR");
    case DocumentMode::ObHistory:
        return s("OB");
    case DocumentMode::Cf3:
        return s("CF3");
    default:
        return {};
    }
}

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
    SummaryData& summary = m_app.dm_1.summaryData;
    Outcome outcome;
    if (!QDir().mkpath(folder)) {
        outcome.skipped << s("The folder %1 cannot be created.").arg(folder);
        return outcome;
    }
    Dataset& list = m_app.dm_1.listData.brw_IpdList;
    list.reopenWhere(where, values);
    QList<Stay> stays;
    for (int row = 0; row < list.recordCount(); ++row) {
        list.setRecNo(row);
        stays << stayOfListRow(list);
    }
    // The list is not needed any more: its rows go before the printing.
    list.close();
    const bool companion = m_document != DocumentMode::Cf4;
    int done = 0;
    for (const Stay& stay : stays) {
        const QString name = s("%1-%2.pdf").arg(fileName(m_document)).arg(stay.id);
        try {
            summary.qry_RFA.reopenWhere(s("WHERE HOSPITALRECORDID = ?"), {stay.id});
            summary.qry_HospRec.reopenWhere(s("WHERE H.ID = ? AND H.CANCELLED = 'N'"), {stay.id});
            CompanionDocument* document =
                companion ? m_app.companionDocuments.document(m_document) : nullptr;
            // Every companion document is read: the PCR prints the Medical
            // Abstract's impression.
            if (document)
                m_app.companionDocuments.open(stay, false);
            if (summary.qry_RFA.isEmpty()) {
                outcome.skipped << s("%1: the stay has no clinical summary.").arg(stay.id);
            } else if (document && document->rows().currentRowIsNew()) {
                outcome.skipped
                    << s("%1: the stay has no %2.").arg(stay.id).arg(document->title().mid(4));
            } else {
                if (!companion)
                    m_app.f_RFA.medicines().load(stay.id);
                if (m_files != Files::Xml) {
                    Printout* printout = m_app.f_Report.prepare(m_document, stay);
                    QString error;
                    if (printout && writePdf(*printout, QDir(folder).filePath(name), &error))
                        ++outcome.written;
                    else
                        outcome.skipped << s("%1: %2").arg(stay.id).arg(error);
                }
                if (m_files != Files::Pdf) {
                    const QString path = QDir(folder).filePath(Cf4Xml::fileName(stay.id));
                    const Cf4FileOutcome written = m_app.cf4Xml.writeCf4File(stay.id, path);
                    if (written.written())
                        ++outcome.written;
                    else
                        outcome.skipped
                            << s("%1: %2").arg(stay.id).arg(cf4FileMessage(written, path));
                }
            }
        } catch (const DbError& error) {
            outcome.skipped << s("%1: %2").arg(stay.id).arg(error.message());
        }
        if (progress)
            progress(++done, int(stays.size()));
    }
    for (Dataset* read : {&summary.qry_RFA, &summary.qry_HospRec})
        read->close();
    return outcome;
}

} // namespace kelvor
