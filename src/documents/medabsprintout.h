#pragma once

#include "documents/printfields.h"
#include "report/printout.h"

#include <QList>
#include <QString>

namespace kelvor {

struct SummaryData;
struct DocumentData;

// The Medical Abstract on letter paper (215.9 × 279.4 mm), drawn: the
// hospital's letterhead, the title, the patient's lines, then the seven
// sections of the abstract ("1. BRIEF HISTORY" ...), each growing with its
// text, so the document runs to as many pages as they need; every page ends
// with the physician's signature lines and the form number.
//
// prepare() reads the abstract as the editor holds it (typed, stored or
// not) and fills tb_MedAbs with the seven sections, each whole: a long one
// flows on over further pages.
class MedicalAbstractPrintout : public Printout {
public:
    struct Section {
        QString title;
        QString content;
    };

    explicit MedicalAbstractPrintout(SummaryData& summaryData, DocumentData& documentData);

    void prepare(int stayId);

    QSizeF paper() const override { return {215.9, 279.4}; }
    QString title() const override { return QStringLiteral("Medical Abstract"); }
    void draw(PrintCanvas& canvas) override;

    const QList<Section>& sections() const { return m_sections; }

private:
    SummaryData& m_summaryData;
    DocumentData& m_documentData;
    Letterhead m_letterhead;
    QString m_name;
    QString m_age;
    QString m_sex;
    QString m_address;
    QString m_date;
    QString m_admitted;
    QString m_discharged;
    QList<Section> m_sections;
};

} // namespace kelvor
