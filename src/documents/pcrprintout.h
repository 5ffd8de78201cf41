#pragma once

#include "documents/printfields.h"
#include "report/pageflow.h"
#include "report/printout.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace kelvor {

struct SummaryData;
struct DocumentData;
struct Stay;

// The Patient's Clinical Record on letter paper (215.9 × 279.4 mm): page 1
// is the hospital's form drawn under its letterhead (the patient, the PCR's
// histories, the review of systems ticked from the clinical summary, the
// chief complaint, the history of present illness, the vital signs); page 2
// is drawn: the physical examination from the summary's ticks and texts,
// the PCR's pain assessment and neurologic exam, the Medical Abstract's
// impression as admitting diagnosis and the physicians. Both read what the
// editor holds, typed or stored. What a box of either page cannot hold goes
// on at the end, under "Continued:".
class PcrPrintout : public Printout {
public:
    explicit PcrPrintout(SummaryData& summaryData, DocumentData& documentData);

    // `user`: the printing user's name (the admitting physician's line).
    void prepare(const Stay& stay, const QString& user);

    QSizeF paper() const override { return {215.9, 279.4}; }
    QString title() const override { return QStringLiteral("Patient's Clinical Record"); }
    void draw(PrintCanvas& canvas) override;

private:
    // What a box cannot hold is carried to the end of the record.
    void drawFirstPage(PrintCanvas& canvas, QList<Carried>& carried);
    void drawSecondPage(PrintCanvas& canvas, QList<Carried>& carried);

    SummaryData& m_summaryData;
    DocumentData& m_documentData;
    Letterhead m_letterhead;
    // The values that print, by name: the PCR's columns, the print copy's
    // texts, and NAME-like keys of the header.
    QHash<QString, QString> m_values;
    QSet<QString> m_ticked; // the print copy's ticked boxes
};

} // namespace kelvor
