#pragma once

#include "documents/printfields.h"
#include "report/printout.h"

#include <QHash>
#include <QString>

namespace kelvor {

class Dataset;
struct DiagnosisData;
struct DocumentData;

// Lays the referral form as the editor holds it (`referralForm`, qry_refForm,
// typed, stored or not) out for printing in tb_refForm: dates in the workstation's short
// format, times in its long one, and the stay's live diagnoses (read again)
// one per line, each line after a line break and a blank.
void refForm(const Dataset& referralForm, DocumentData& documentData, DiagnosisData& diagnosisData);

// The referral form on 216 × 330 mm paper: the referring institution, the
// patient with the ICD codes beside the diagnoses, and the receiving
// institution, drawn by the program after the insurer's three-part form.
class ReferralFormPrintout : public Printout {
public:
    ReferralFormPrintout(const Dataset& referralForm, DocumentData& documentData,
                         DiagnosisData& diagnosisData);

    // refForm(), then reads tb_refForm.
    void prepare();

    QSizeF paper() const override { return {216.0, 330.0}; }
    QString title() const override { return QStringLiteral("Refferal Form"); }
    void draw(PrintCanvas& canvas) override;

    // A field of tb_refForm as it prints.
    QString value(const QString& field) const { return m_values.value(field); }

private:
    // The page and what is carried from it, as its sections draw it.
    struct Sheet;
    double drawHeading(Sheet& sheet) const;
    double drawReferringHci(Sheet& sheet, double y) const;
    double drawPatient(Sheet& sheet, double y) const;
    void drawReceivingHci(Sheet& sheet, double y) const;
    void drawCarried(Sheet& sheet) const;

    const Dataset& m_referralForm;
    DocumentData& m_documentData;
    DiagnosisData& m_diagnosisData;
    QHash<QString, QString> m_values;
};

// The referral letter on 216 × 330 mm paper under the hospital's letterhead:
// the letter as last stored (brw_refLetter, its first row for the stay;
// captions with empty values when none was stored). Its sections grow with
// their texts and go on over further pages.
class ReferralLetterPrintout : public Printout {
public:
    explicit ReferralLetterPrintout(DocumentData& documentData);

    void prepare(int stayId);

    QSizeF paper() const override { return {216.0, 330.0}; }
    QString title() const override { return QStringLiteral("Refferal Letter"); }
    void draw(PrintCanvas& canvas) override;

    QString value(const QString& column) const { return m_values.value(column); }
    // Whether the letter the editor holds (`editing`) differs, in what the
    // letter prints, from the stored one that prepare() read.
    bool differsFrom(const Dataset& editing) const;

private:
    DocumentData& m_documentData;
    Letterhead m_letterhead;
    QHash<QString, QString> m_values;
};

} // namespace kelvor
