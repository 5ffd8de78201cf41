/*
 * Reads and draws the Medical Abstract. prepare() reads the letterhead and the stay, then formats
 * the patient's name, age, sex, admission and discharge dates and address. It also copies the
 * seven numbered sections from qry_MedAbs into both m_sections and the tb_MedAbs table. draw()
 * places the letterhead, title and patient fields on the first page. It then flows the sections
 * through a PageFlow whose page-break callback repeats the signature footer. Patient text that a
 * field cannot hold is collected and printed after the sections.
 */
#include "documents/medabsprintout.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "documents/companiondocument.h"
#include "documents/documentdata.h"
#include "documents/printfields.h"
#include "report/pageflow.h"
#include "report/printcanvas.h"
#include "summary/summarydata.h"

namespace kelvor {

MedicalAbstractPrintout::MedicalAbstractPrintout(SummaryData& summaryData,
                                                 DocumentData& documentData)
    : m_summaryData(summaryData)
    , m_documentData(documentData) {}

void MedicalAbstractPrintout::prepare(int stayId) {
    m_letterhead = readLetterhead(m_documentData);
    // The stay is read before any patient or hospital-record value below is taken.
    readStay(m_summaryData, stayId);
    const Dataset& stay = m_summaryData.brw_Patient;
    m_name = printText(stay, s("LASTNAME")) + s(", ") + printText(stay, s("FIRSTNAME")) + s(" ") +
             printText(stay, s("MIDDLENAME"));
    m_age = printText(stay, s("AGEYY"));
    m_sex = printText(stay, s("SEX"));
    // An empty patient dataset gives an empty admission date instead of reading a value from no
    // row.
    m_admitted = stay.isEmpty() ? QString() : datetext::date(stay.value(s("DATETIMEADMITTED")));
    const QVariant discharged = stay.isEmpty() ? QVariant() : stay.value(s("DATETIMEDISCHARGED"));
    // A null discharge value prints STILL ADMITTED, and so does an empty patient dataset, because
    // its value is left as a null QVariant.
    m_discharged = discharged.isNull() ? s("STILL ADMITTED") : datetext::date(discharged);
    const Dataset& record = m_summaryData.qry_HospRec;
    m_address = printText(record, s("ADDRESS"));

    const Dataset& abstract = m_documentData.qry_MedAbs;
    // The abstract's date stays empty unless qry_MedAbs is open and has a row.
    m_date = abstract.isOpen() && !abstract.isEmpty() ? datetext::date(abstract.value(s("DATE")))
                                                      : QString();
    // The order of this table is the print order, and the number prefixes are added at run time.
    // Each column is read from qry_MedAbs.
    const struct {
        const char* title;
        const char* column;
    } sections[] = {
        {"BRIEF HISTORY", "BRIEFHISTORY"},   {"PHYSICAL ASSESSMENT", "PHYSICALASSESSMENT"},
        {"IMPRESSION", "IMPRESSION"},        {"MEDICATION", "MEDICATION"},
        {"PROCEDURES", "PATPROCEDURE"},      {"FINAL DIAGNOSIS", "FINALDIAGNOSIS"},
        {"RECOMMENDATION", "RECOMMENDATION"}};
    Dataset& rows = m_documentData.tb_MedAbs;
    if (!rows.isOpen())
        rows.open();
    // Emptying first keeps rows from an earlier prepare() out, so tb_MedAbs ends with one row per
    // section, in the same order as m_sections.
    rows.emptyTable();
    m_sections.clear();
    int number = 0;
    for (const auto& section : sections) {
        // The pre-increment numbers from 1, so the first title is "1. BRIEF HISTORY" and the
        // seventh "7. RECOMMENDATION".
        const Section entry{QString::number(++number) + s(". ") + s(section.title),
                            printText(abstract, s(section.column))};
        m_sections << entry;
        rows.append();
        rows.setValue(s("TITLE"), entry.title);
        rows.setValue(s("CONTENT"), entry.content);
        rows.post();
    }
}

void MedicalAbstractPrintout::draw(PrintCanvas& canvas) {
    const double left = 20;
    const double right = canvas.pageSize().width() - 20;
    // The footer occupies the last 30 of the page, and the flowing text stops 2 above it, at
    // footerTop − 2.
    const double footerTop = canvas.pageSize().height() - 30;
    TextStyle plain;
    plain.points = 9;
    plain.minPoints = 9;
    TextStyle bold = plain.boldened();
    // The line height is the height of one "X" in the plain style; every vertical step below is a
    // multiple of it.
    const double line = canvas.textHeight(100, s("X"), plain);

    // The footer takes the page as a parameter so that the same code can draw the first page
    // directly and every later page through PageFlow's callback.
    const auto footer = [&](PrintCanvas& page) {
        const double signature = (left + right) / 2;
        page.line(QPointF(signature - 40, footerTop + 6), QPointF(signature + 40, footerTop + 6),
                  0.2);
        page.text(QRectF(signature - 50, footerTop + 7, 100, line),
                  s("PHYSICIAN SIGNATURE OVER PRINTED NAME"),
                  bold.aligned(Qt::AlignHCenter | Qt::AlignTop));
        // Two labelled rules: i = 0 puts LICENSE NO. 1.4 lines below footerTop + 7, and i = 1 puts
        // PTR NO. one line lower at 2.4.
        for (int i = 0; i < 2; ++i) {
            const double y = footerTop + 7 + line * (i + 1.4);
            page.text(QRectF(signature - 40, y, 22, line), i == 0 ? s("LICENSE NO.") : s("PTR NO."),
                      bold);
            page.line(QPointF(signature - 17, y + line), QPointF(signature + 40, y + line), 0.2);
        }
        page.text(QRectF(right - 30, footerTop + 7 + line * 3.6, 30, line), s("F-HD-07.00"),
                  plain.aligned(Qt::AlignRight | Qt::AlignTop));
    };

    double top = drawLetterhead(canvas, m_letterhead, left, right);
    // PageFlow's callback draws the footer only on pages it adds, so the first page's footer is
    // drawn here.
    footer(canvas);
    PageFlow flow(canvas, left, right, 20, footerTop - 2, [&](PrintCanvas& page) { footer(page); });
    // Advancing by top − 20 + 2 from the top bound of 20 lands 2 below the letterhead. For
    // example, a letterhead ending at 45 gives an advance of 27.
    flow.advance(top - 20 + 2);
    TextStyle title = bold.sized(14);
    title.align = Qt::AlignHCenter | Qt::AlignTop;
    canvas.text(QRectF(left, flow.y(), right - left, line * 2), s("MEDICAL ABSTRACT"), title);
    flow.advance(line * 2.2);

    // The patient's lines: bold captions, values over a line, set smaller
    // when long; what a line cannot hold goes on after the sections.
    QList<Carried> carried;
    TextStyle value = plain;
    value.minPoints = 6;
    const auto field = [&](double x, double width, const QString& caption, const QString& text) {
        // The caption takes its text width plus 2, capped at half the field. On a letter page the
        // span is 175.9, so the AGE field is 35.18 wide and its caption is capped at 17.59.
        const double captionWidth = std::min(width / 2, canvas.textWidth(caption, bold) + 2);
        canvas.text(QRectF(x, flow.y(), captionWidth, line), caption, bold);
        // The value may shrink from 9 to 6 points before any rest is carried. chopped(1) drops the
        // caption's colon, so the carried label reads "NAME".
        setOrCarry(canvas, QRectF(x + captionWidth, flow.y(), width - captionWidth - 2, line), text,
                   value, caption.chopped(1), carried);
        canvas.line(QPointF(x + captionWidth, flow.y() + line),
                    QPointF(x + width - 2, flow.y() + line), 0.15);
    };
    const double span = right - left;
    field(left, span * 0.6, s("NAME:"), m_name);
    field(left + span * 0.6, span * 0.2, s("AGE:"), m_age);
    field(left + span * 0.8, span * 0.2, s("SEX:"), m_sex);
    flow.advance(line * 1.6);
    field(left, span * 0.7, s("ADDRESS:"), m_address);
    field(left + span * 0.7, span * 0.3, s("DATE:"), m_date);
    flow.advance(line * 1.6);
    field(left, span * 0.5, s("DATE OF ADMISSION:"), m_admitted);
    field(left + span * 0.5, span * 0.5, s("DATE OF DISCHARGE:"), m_discharged);
    flow.advance(line * 2.2);
    canvas.text(QRectF(left, flow.y(), span, line), s("ORDER OF RECORDING"), bold);
    flow.advance(line * 1.5);

    // Each section: its title on the left, its text growing on the right.
    TextStyle body = plain;
    const double titleWidth = 50;
    for (const Section& section : m_sections) {
        // Two lines are reserved before a section starts, so its two-line title box is not split
        // from its text by a page break.
        flow.ensure(line * 2);
        canvas.text(QRectF(left, flow.y(), titleWidth - 2, line * 2), section.title, bold);
        const double start = flow.y();
        flow.paragraph(left + titleWidth, span - titleWidth,
                       section.content.isEmpty() ? s(" ") : section.content, body);
        // Each section takes at least 1.5 lines, so a short text still leaves room for a title
        // that wraps to two lines.
        if (flow.y() < start + line * 1.5)
            flow.advance(start + line * 1.5 - flow.y());
        flow.advance(line * 0.8);
    }
    // Patient-field text that did not fit is printed last, under "Continued:", after all sections.
    flow.carryOn(s("Continued:"), carried, body);
}

} // namespace kelvor
