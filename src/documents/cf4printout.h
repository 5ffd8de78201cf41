#pragma once

#include "documents/cf4firstpage.h"
#include "report/printout.h"

#include <QList>
#include <QString>

namespace kelvor {

struct SummaryData;
struct MedicineData;
struct OrderData;
struct DocumentData;

// The CF4 on long paper (215.9 × 330.2 mm): the official first page with
// the stay's data in its boxes, and a drawn second page (the physical
// examination continued, the course in the ward, the drugs and medicines,
// the outcome and the certification) that runs on to further pages when it
// is long. Diagnoses longer than 108 characters take the variant whose
// second page starts with the HEENT "Others" text. Every box of the first
// page keeps to its place: a text too long for it is set smaller, down to
// a readable minimum, and what still does not fit is continued on the
// second page under "Continued from page 1:".
//
// prepare() reads what prints from the data module as it stands: the open
// summary (qry_RFA) and the stay's record as typed, saved or not; the
// stay's print fields (brw_Patient) and the inpatient list's row for the
// referral and the attending physician; the hospital (brw_HCI); the stay's
// validated orders (brw_DocOrder, read again); the medicine record
// (tb_Drugs). It fills the print tables tb_RFA, tb_DocOrders and tb_Meds.
class Cf4Printout : public Printout {
public:
    // What the second page lists.
    struct Order {
        QString dateTime;
        QString description;
    };
    struct Medicine {
        QString generic;
        QString dosage;
        QString cost;
    };

    explicit Cf4Printout(SummaryData& summaryData, MedicineData& medicineData, OrderData& orderData,
                         DocumentData& documentData);

    // Reads the stay's data. `attendingPhysician` and the referral come
    // from the inpatient list's row of the stay (see Stay).
    void prepare(int stayId, const QString& attendingPhysician);

    QSizeF paper() const override { return {215.9, 330.2}; }
    QString title() const override { return QStringLiteral("CF4"); }
    void draw(PrintCanvas& canvas) override;

    // The diagnoses are longer than 108 characters (trailing blanks do not
    // count): the variant that prints HEENT "Others" on the second page.
    bool tallDiagnoses() const { return m_tall; }
    const Cf4FirstPage& firstPage() const { return m_first; }
    const QString& notice() const { return m_notice; }
    const QList<Order>& orders() const { return m_orders; }
    const QList<Medicine>& medicines() const { return m_medicines; }

private:
    // What prepare() reads, one section of the form each.
    void readPatient(int stayId);
    void readAdmission();
    void readSummary();
    void readStayOutcome(const QString& attendingPhysician);
    void readOrders(int stayId);
    void readMedicines();

    // The second page's sections, top to bottom, down one flow.
    struct SecondPage;
    void drawSecondPage(PrintCanvas& canvas, const QList<Cf4Overflow>& overflow);
    void drawContinued(SecondPage& page, const QList<Cf4Overflow>& overflow) const;
    void drawExaminationContinued(SecondPage& page) const;
    void drawCourseInTheWard(SecondPage& page) const;
    void drawDrugs(SecondPage& page) const;
    void drawOutcome(SecondPage& page) const;
    void drawCertification(SecondPage& page) const;

    SummaryData& m_summaryData;
    MedicineData& m_medicineData;
    OrderData& m_orderData;
    DocumentData& m_documentData;
    Cf4FirstPage m_first;
    bool m_tall = false;
    QString m_notice;
    QList<Order> m_orders;
    QList<Medicine> m_medicines;
    QString m_attendingPhysician;
    QString m_dischargeDate;  // "MMddyyyy", empty while admitted
    QSet<QString> m_outcomes; // IMPROVED, HAMA, ... ticked
    // The second page's texts of the print copy, by field.
    QHash<QString, QString> m_texts;
};

} // namespace kelvor
