#pragma once

#include "report/printout.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

namespace kelvor {

struct SummaryData;
struct DocumentData;
struct Stay;
struct TextStyle;

// The digit fields of a date in tb_CF3, after their prefix: month, day and
// year.
inline constexpr const char* cf3DateDigits[] = {"M1", "M2", "D1", "D2", "Y1", "Y2", "Y3", "Y4"};

// Lays the open CF3 record (qry_CF3) out for printing in the one-row table
// tb_CF3: the digits of its dates one per field, its flags as check marks
// ("P" for a flag stored exactly "Y"), the visits' month, day and two-digit
// year, and the time of delivery in the AM or the PM field. A record that
// is not open prints as an empty one.
void cf3(DocumentData& documentData);

// The CF3 on legal paper (215.9 × 355.6 mm), drawn after the official form:
// page 1, the patient's clinical record, from the stay, the OB record and
// the Discharge Summary; page 2, the maternity care package, from the CF3
// record. What a box cannot hold even set small goes on on an added sheet.
//
// prepare() reads what prints as the data module holds it: the companion
// records as the editor holds them (typed, stored or not), the stay's print
// fields (brw_Patient), its record (qry_HospRec) and the hospital (brw_HCI,
// read here too, so a CF3 prints without a CF4 printed before it).
class Cf3Printout : public Printout {
public:
    explicit Cf3Printout(SummaryData& summaryData, DocumentData& documentData);

    void prepare(const Stay& stay);

    QSizeF paper() const override { return {215.9, 355.6}; }
    QString title() const override { return QStringLiteral("CF3"); }
    void draw(PrintCanvas& canvas) override;

    // A value as it prints, by its field: tb_CF3's and the CF3 record's
    // columns, the stay's print fields, the OB and Discharge Summary texts,
    // PATNAME, ADMITINGDIAGNOSIS, ATNDGPHYSNAME and CHIEFCOMPLAINT.
    QString value(const QString& field) const { return m_values.value(field); }

private:
    // A text that did not fit its box: what it is and the part left over.
    struct Overflow {
        QString label;
        QString rest;
    };

    QList<Overflow> drawClinicalRecord(PrintCanvas& canvas) const;
    // Page 1's sections, top to bottom.
    void drawClinicalTitle(PrintCanvas& canvas) const;
    void drawAccreditation(PrintCanvas& canvas) const;
    void drawPatient(PrintCanvas& canvas, QList<Overflow>& overflow) const;
    void drawStay(PrintCanvas& canvas) const;
    void drawClinicalTexts(PrintCanvas& canvas, QList<Overflow>& overflow) const;
    void drawDisposition(PrintCanvas& canvas) const;
    QList<Overflow> drawMaternityCare(PrintCanvas& canvas) const;
    // Page 2's sections, top to bottom; what a box cannot hold is added to
    // `overflow`.
    void drawMaternityTitle(PrintCanvas& canvas) const;
    void drawPrenatalConsultation(PrintCanvas& canvas, QList<Overflow>& overflow) const;
    void drawRiskFactors(PrintCanvas& canvas) const;
    void drawDeliveryPlan(PrintCanvas& canvas, QList<Overflow>& overflow) const;
    void drawFollowUpVisits(PrintCanvas& canvas, QList<Overflow>& overflow) const;
    void drawDeliveryOutcome(PrintCanvas& canvas, QList<Overflow>& overflow) const;
    void drawPostpartumCare(PrintCanvas& canvas, QList<Overflow>& overflow) const;
    void drawCertification(PrintCanvas& canvas, QList<Overflow>& overflow) const;
    // Sets `value` in `box`; what does not fit is added to `overflow` under
    // `name`.
    void write(PrintCanvas& canvas, QList<Overflow>& overflow, const QString& name,
               const QRectF& box, const QString& value, const TextStyle& style) const;
    // The flag `field` prints as a tick.
    bool ticked(const char* field) const;
    QString digits(const char* prefix) const;

    SummaryData& m_summaryData;
    DocumentData& m_documentData;
    QHash<QString, QString> m_values;
};

} // namespace kelvor
