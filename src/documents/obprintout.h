#pragma once

#include "documents/printfields.h"
#include "report/printout.h"

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

namespace kelvor {

struct SummaryData;
struct DocumentData;
struct Stay;

// The OB History and Physical Examination on letter paper (215.9 × 279.4
// mm): the hospital's own form drawn under its letterhead, with the OB
// record as the editor holds it (typed, stored or not) in its boxes, and
// the name of whoever prints on the physician's signature line. A text too
// long for its box, even set small, goes on on an added sheet.
class ObPrintout : public Printout {
public:
    explicit ObPrintout(SummaryData& summaryData, DocumentData& documentData);

    // `user`: the printing user's name.
    void prepare(const Stay& stay, const QString& user);

    QSizeF paper() const override { return {215.9, 279.4}; }
    QString title() const override { return QStringLiteral("OB History and PE"); }
    void draw(PrintCanvas& canvas) override;

    // A value as it prints, by the OB record's column (and NAME, AGE,
    // ADMITTED, PHYSICIAN, USER for the header and signature).
    QString value(const QString& field) const { return m_values.value(field); }

private:
    // What a box could not hold: its caption and the rest.
    using Overflow = QList<std::pair<QString, QString>>;
    void drawBoxes(PrintCanvas& canvas, Overflow& overflow) const;
    void drawScore(PrintCanvas& canvas, Overflow& overflow) const;
    void drawHistory(PrintCanvas& canvas, Overflow& overflow) const;
    void drawSignature(PrintCanvas& canvas) const;
    void drawCarried(PrintCanvas& canvas, const Overflow& overflow) const;

    SummaryData& m_summaryData;
    DocumentData& m_documentData;
    Letterhead m_letterhead;
    QHash<QString, QString> m_values;
};

} // namespace kelvor
