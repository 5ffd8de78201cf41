/*
 * Draws two referral printouts. For the form, refForm copies the stored form row and the stay's
 * diagnoses into a one-row print table, and prepare reads that row into m_values. draw then passes
 * one Sheet through the heading, the referring HCI, the patient and the receiving HCI at fixed
 * heights, each taking the y the last returned, and ends with an added sheet for carried texts.
 * For the letter, prepare reads the stay's stored letter through letterText, differsFrom compares
 * an edited row with it, and draw flows header lines, growing sections and two signatures, with
 * carried texts after them.
 */
#include "documents/referralprintouts.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "documents/documentdata.h"
#include "medication/medicationdata.h"
#include "report/pageflow.h"
#include "report/printcanvas.h"

#include <QLocale>
#include <QRegularExpression>

namespace kelvor {

namespace {

// A null value prints as nothing rather than as a formatted default.
QString shortDate(const QVariant& value) {
    return value.isNull() ? QString() : datetext::localShortDate(value.toDate());
}

QString longTime(const QVariant& value) {
    return value.isNull() ? QString() : datetext::localLongTime(value.toTime());
}

// What the letter prints, by column.
const char* const letterColumns[] = {"REFFEREDTO",
                                     "REFFEREDADDRESS",
                                     "REFFEREDDATE",
                                     "PATIENTNAME",
                                     "HOSPNO",
                                     "ADDRESS",
                                     "OCCUPATION",
                                     "AGE",
                                     "SEX",
                                     "HISTORYOFPRESENTILLNESS",
                                     "PHYSICALEXAMINATION",
                                     "LATESTPHYSICALEXAMINATION",
                                     "LABORATORYEXAMINATION",
                                     "COURSEINTHEWARD",
                                     "MEDICATIONGIVEN",
                                     "FINALDIAGNOSIS",
                                     "PLANS",
                                     "REASONFORREFFERAL",
                                     "REFFEREDBY",
                                     "MEDICALDIRECTOR"};

// A column as the letter prints it: the date in the workstation's default
// date and time format; the record separator of composed texts is no
// character to print.
QString letterText(const Dataset& rows, const QString& column) {
    // The same checks as printText: anything missing gives an empty string.
    if (!rows.isOpen() || rows.isEmpty() || !rows.hasField(column))
        return {};
    const QVariant value = rows.value(column);
    if (value.isNull())
        return {};
    // A value whose time is exactly midnight prints as the date alone, and any other time prints
    // with the date.
    if (column == QLatin1String("REFFEREDDATE")) {
        // A date without its time of day shows as the date alone.
        const QDateTime at = value.toDateTime();
        return at.time() == QTime(0, 0) ? datetext::localShortDate(at.date())
                                        : datetext::localShortDateTime(at);
    }
    QString text = value.toString();
    // Removed anywhere in the text before trimming, so a separator at either end does not keep
    // blanks from being trimmed.
    text.remove(QChar(30));
    return text.trimmed();
}

// The letter's section texts and its carried block: 9.5 points, shrinking to 7 in a box.
const TextStyle plainStyle{.points = 9.5, .align = Qt::AlignLeft | Qt::AlignTop, .minPoints = 7};

} // namespace

// The print table is closed and reopened, then given one appended row, so it holds a single fresh
// row on each call. When the form has no row, each column reads as null or empty.
void refForm(const Dataset& referralForm, DocumentData& documentData,
             DiagnosisData& diagnosisData) {
    const Dataset& form = referralForm;
    Dataset& print = documentData.tb_refForm;
    if (print.isOpen())
        print.close();
    print.open();
    print.append();
    const bool hasForm = form.isOpen() && !form.isEmpty();
    const auto value = [&](const char* column) {
        return hasForm ? form.value(s(column)) : QVariant();
    };
    const auto text = [&](const char* column) {
        return printText(form, s(column));
    };

    // Each diagnosis on a line of its own, after a line break and a blank.
    QString diagnoses;
    QString codes;
    // Diagnoses are read only when the form names a stay. Each row adds "\r\n " before its text,
    // so two codes give "\r\n A\r\n B".
    Dataset& live = diagnosisData.brw_icdrecord;
    const QVariant stay = value("HOSPRECID");
    if (!stay.isNull()) {
        live.reopenWhere(s("WHERE HOSPITALRECORDID = ? AND CANCELLED ='N'"), {stay});
        for (int row = 0; row < live.recordCount(); ++row) {
            live.setRecNo(row);
            diagnoses += s("\r\n ") + live.asString(s("DESCRIPTION")).trimmed();
            codes += s("\r\n ") + live.asString(s("CODE")).trimmed();
        }
        // The diagnosis dataset is returned to its first row after the walk.
        if (live.recordCount() > 0)
            live.first();
    }

    // Each print-table column with the text it receives, and a column the form lacks gives an
    // empty text.
    const struct {
        const char* field;
        QString text;
    } fields[] = {
        {"DATEOFREFFERAL", shortDate(value("RFDATE"))},
        {"TIMEOFREFFERAL", longTime(value("RFTIME"))},
        {"HCINAME", text("RFHCI")},
        {"ACCREDITATIONNO", text("RFHCIPHICNO")},
        {"ADDRESSOFHCI", text("RFHCIADDRESS")},
        {"PATIENTNAME", text("PIPATIENTNAME")},
        {"DOB", shortDate(value("PIDOB"))},
        {"AGE", text("PIAGE")},
        {"DIAGNOSIS", diagnoses},
        {"ICD10CODE", codes},
        {"REASONFORREFFERAL", text("PIREFERRALREASON")},
        {"DATEOFRECEIPT", shortDate(value("RHCIRECEIPTDATE"))},
        {"TIMEOFRECEIPT", longTime(value("RHCIRECEIPTTIME"))},
        {"RHCIHCI", text("RHCIHCI")},
        {"RHCIACCREDITATION", text("RHCIHCIPHICNO")},
        {"RHCIADDRESSOFHCI", text("RHCCIADDRESS")},
        {"RHCIRECEIVINGPHYSICIAN", text("RHCIRECIEVINGPHYSCIAN")},
        {"RHCINURSEONDUTY", text("RHCINURSE")},
        {"ATNDGPHYSICIAN", text("RFATNDNGPHYSICIAN")},
    };
    for (const auto& field : fields)
        print.setValue(s(field.field), field.text);
    print.post();
}

ReferralFormPrintout::ReferralFormPrintout(const Dataset& referralForm, DocumentData& documentData,
                                           DiagnosisData& diagnosisData)
    : m_referralForm(referralForm)
    , m_documentData(documentData)
    , m_diagnosisData(diagnosisData) {}

// The print row is rebuilt and then copied into m_values as text, so draw reads only m_values.
void ReferralFormPrintout::prepare() {
    refForm(m_referralForm, m_documentData, m_diagnosisData);
    m_values.clear();
    const Dataset& print = m_documentData.tb_refForm;
    for (const Field& field : print.fields())
        m_values.insert(field.name, print.value(field.name).toString());
}

// The referral form's page: its margins, its styles, and its labelled lines
// and bars; what a place cannot hold is carried to an added sheet.
struct ReferralFormPrintout::Sheet {
    // Margins of 15 and 201 mm leave a 186 mm width.
    static constexpr double left = 15;
    static constexpr double right = 201;
    static constexpr double width = right - left;

    explicit Sheet(PrintCanvas& page)
        : canvas(page) {}

    PrintCanvas& canvas;
    // Labels stay on one line at 8.5 points, values may shrink from 10 to 6 points, and titles are
    // bold, 9.5 points and centred.
    TextStyle label{
        .points = 8.5, .align = Qt::AlignLeft | Qt::AlignBottom, .minPoints = 6, .wrap = false};
    TextStyle value{.points = 10, .align = Qt::AlignLeft | Qt::AlignBottom, .minPoints = 6};
    TextStyle title = centred(label.boldened().sized(9.5));
    QList<Carried> carried;

    static TextStyle centred(TextStyle style) {
        style.align = Qt::AlignCenter;
        return style;
    }

    // A labelled line: the label, then the value on its underline.
    void line(double x, double y, double w, const char* caption, const QString& text) {
        // The label box is its measured width plus 2 mm. The underline is at y + 6, and the value
        // box runs from y − 4 to y + 6, so bottom-aligned values sit on the underline. Overflow is
        // carried under the label without its final colon, for example "Name of HCI".
        const double captionWidth = canvas.textWidth(s(caption), label) + 2;
        canvas.text(QRectF(x, y, captionWidth, 6), s(caption), label);
        canvas.line(QPointF(x + captionWidth, y + 6), QPointF(x + w, y + 6), 0.2);
        setOrCarry(canvas, QRectF(x + captionWidth + 1, y - 4, w - captionWidth - 1, 10), text,
                   value, s(caption).remove(QRegularExpression(s(":$"))), carried);
    }
    // A grey bar across the page with its title.
    void bar(double y, const char* caption) {
        // A 6 mm grey band with a border and its title centred.
        canvas.fill(QRectF(left, y, width, 6), QColor(220, 220, 220));
        canvas.rect(QRectF(left, y, width, 6), 0.2);
        canvas.text(QRectF(left, y, width, 6), s(caption), title);
    }
};

// Each part starts where the last ended: the heading returns 40, the referring HCI returns 40 + 10
// + 4 × 10 + 13 = 103, and the patient returns 247.
void ReferralFormPrintout::draw(PrintCanvas& canvas) {
    Sheet sheet(canvas);
    double y = drawHeading(sheet);
    y = drawReferringHci(sheet, y);
    y = drawPatient(sheet, y);
    drawReceivingHci(sheet, y);
    drawCarried(sheet);
}

// The insurer's name in type where its form has the logo, and the title.
double ReferralFormPrintout::drawHeading(Sheet& sheet) const {
    // The insurer's name does not shrink (minPoints equals points), and the title is at 28 mm.
    PrintCanvas& canvas = sheet.canvas;
    const double left = Sheet::left;
    canvas.text(QRectF(left, 10, 80, 10), s("PhilHealth"),
                TextStyle{.points = 20,
                          .bold = true,
                          .align = Qt::AlignLeft | Qt::AlignVCenter,
                          .minPoints = 20,
                          .wrap = false});
    canvas.text(QRectF(left + 12, 20, 80, 5), s("Your Partner in Health"),
                TextStyle{.points = 8, .bold = true, .italic = true, .minPoints = 8});
    canvas.text(QRectF(left, 28, Sheet::width, 8), s("REFERRAL FORM"), sheet.title.sized(13));
    return 40;
}

// The referring hospital: date and time, name, accreditation, address and
// physician.
double ReferralFormPrintout::drawReferringHci(Sheet& sheet, double y) const {
    const double left = Sheet::left;
    const double width = Sheet::width;
    sheet.bar(y, "REFERRING HEALTH CARE INSTITUTION (HCI)");
    y += 10;
    sheet.line(left, y, width / 2 - 3, "Date of Referral:", m_values.value(s("DATEOFREFFERAL")));
    sheet.line(left + width / 2, y, width / 2,
               "Time of Referral:", m_values.value(s("TIMEOFREFFERAL")));
    y += 10;
    sheet.line(left, y, width, "Name of HCI:", m_values.value(s("HCINAME")));
    y += 10;
    sheet.line(left, y, width,
               "PhilHealth Accreditation No. of HCI:", m_values.value(s("ACCREDITATIONNO")));
    y += 10;
    sheet.line(left, y, width, "Address of HCI:", m_values.value(s("ADDRESSOFHCI")));
    y += 10;
    sheet.line(left, y, width,
               "Name of Attending/Referring Physician:", m_values.value(s("ATNDGPHYSICIAN")));
    // 13 mm leaves room under the physician's line before the next bar.
    y += 13;
    return y;
}

// The patient, the diagnoses and the reason for the referral.
double ReferralFormPrintout::drawPatient(Sheet& sheet, double y) const {
    PrintCanvas& canvas = sheet.canvas;
    const double left = Sheet::left;
    const double right = Sheet::right;
    const double width = Sheet::width;
    sheet.bar(y, "PATIENT INFORMATION");
    y += 9;
    TextStyle heading = sheet.label.boldened();
    canvas.text(QRectF(left, y, 60, 6), s("Patient Information"), heading);
    canvas.line(QPointF(left, y + 6.2),
                QPointF(left + canvas.textWidth(s("Patient Information"), heading), y + 6.2), 0.2);
    y += 10;
    sheet.line(left, y, width, "Patient Name:", m_values.value(s("PATIENTNAME")));
    y += 10;
    sheet.line(left, y, width / 2 - 3, "Date of Birth:", m_values.value(s("DOB")));
    sheet.line(left + width / 2, y, width / 2, "Age:", m_values.value(s("AGE")));
    y += 11;
    canvas.text(QRectF(left, y, width, 6), s("ICD Code                  Diagnosis"), heading);
    y += 7;
    // Room for about a dozen diagnoses: the codes in a narrow column, the
    // descriptions beside them.
    const double listHeight = 60;
    const TextStyle list{.points = 9, .align = Qt::AlignLeft | Qt::AlignTop, .minPoints = 5};
    // The texts start with a line break: the first line is the break's.
    setOrCarry(canvas, QRectF(left, y, 30, listHeight), m_values.value(s("ICD10CODE")).mid(2), list,
               s("ICD Code"), sheet.carried);
    setOrCarry(canvas, QRectF(left + 32, y, width - 32, listHeight),
               m_values.value(s("DIAGNOSIS")).mid(2), list, s("Diagnosis"), sheet.carried);
    y += listHeight + 2;
    canvas.text(QRectF(left, y, width, 6), s("Reason for referral / transfer:"), sheet.label);
    y += 7;
    // The reason gets a fixed 22 mm box, and anything longer is carried.
    setOrCarry(canvas, QRectF(left, y, width, 22), m_values.value(s("REASONFORREFFERAL")),
               TextStyle{.points = 10, .align = Qt::AlignLeft | Qt::AlignTop, .minPoints = 6},
               s("Reason for referral / transfer"), sheet.carried);
    y += 22;
    // A heavier 0.6 mm rule closes the patient part.
    canvas.line(QPointF(left, y), QPointF(right, y), 0.6);
    y += 6;
    return y;
}

// The receiving hospital: date and time, name, accreditation, address,
// physician and nurse.
void ReferralFormPrintout::drawReceivingHci(Sheet& sheet, double y) const {
    const double left = Sheet::left;
    const double width = Sheet::width;
    sheet.bar(y, "RECEIVING HEALTH CARE INSTITUTION (HCI)");
    y += 10;
    sheet.line(left, y, width / 2 - 3, "Date of Receipt:", m_values.value(s("DATEOFRECEIPT")));
    sheet.line(left + width / 2, y, width / 2,
               "Time of Receipt:", m_values.value(s("TIMEOFRECEIPT")));
    y += 10;
    sheet.line(left, y, width, "Name of HCI:", m_values.value(s("RHCIHCI")));
    y += 10;
    sheet.line(left, y, width,
               "PhilHealth Accreditation No. of HCI:", m_values.value(s("RHCIACCREDITATION")));
    y += 10;
    sheet.line(left, y, width, "Address of HCI:", m_values.value(s("RHCIADDRESSOFHCI")));
    y += 10;
    sheet.line(left, y, width,
               "Name of Receiving Physician:", m_values.value(s("RHCIRECEIVINGPHYSICIAN")));
    y += 10;
    sheet.line(left, y, width, "Name of Nurse on Duty:", m_values.value(s("RHCINURSEONDUTY")));
}

// What a place of the form could not hold, on an added sheet.
void ReferralFormPrintout::drawCarried(Sheet& sheet) const {
    // With nothing carried, no sheet is added.
    if (sheet.carried.isEmpty())
        return;
    PrintCanvas& canvas = sheet.canvas;
    canvas.newPage();
    PageFlow flow(canvas, Sheet::left, Sheet::right, 15, 315);
    // The patient named at the top, shortened at a word when long (the whole
    // name is among what goes on).
    QString patient = m_values.value(s("PATIENTNAME")).simplified();
    // A name over 60 characters is cut at the last blank at or before index 60. With no such
    // blank, lastIndexOf gives −1 and left(−1) keeps the whole name before " ..." is added.
    if (patient.size() > 60)
        patient = patient.left(patient.lastIndexOf(QLatin1Char(' '), 60)) + s(" ...");
    flow.carryOn(s("REFERRAL FORM (continued): ") + patient, sheet.carried,
                 TextStyle{.points = 9.5, .minPoints = 9.5});
}

ReferralLetterPrintout::ReferralLetterPrintout(DocumentData& documentData)
    : m_documentData(documentData) {}

// The stored letter is reopened for the stay. With no row, every column reads as empty through
// letterText.
void ReferralLetterPrintout::prepare(int stayId) {
    m_letterhead = readLetterhead(m_documentData);
    Dataset& stored = m_documentData.brw_refLetter;
    stored.reopenWhere(s("WHERE HOSPRECID = ?"), {stayId});
    if (!stored.isEmpty())
        stored.first();
    m_values.clear();
    for (const char* column : letterColumns)
        m_values.insert(s(column), letterText(stored, s(column)));
}

// The edited row is read through letterText too, so blanks at the ends, record separators and a
// midnight time do not count as differences. It returns at the first column that differs.
bool ReferralLetterPrintout::differsFrom(const Dataset& editing) const {
    for (const char* column : letterColumns) {
        if (letterText(editing, s(column)) != m_values.value(s(column)))
            return true;
    }
    return false;
}

// Margins of 18 and 198 mm leave a 180 mm width, and the flow runs from 15 to 310 mm.
void ReferralLetterPrintout::draw(PrintCanvas& canvas) {
    const double left = 18;
    const double right = 198;
    const double width = right - left;
    const TextStyle caption{.points = 9.5,
                            .bold = true,
                            .align = Qt::AlignLeft | Qt::AlignBottom,
                            .minPoints = 7,
                            .wrap = false};
    const TextStyle onLine{.points = 9.5, .align = Qt::AlignLeft | Qt::AlignBottom, .minPoints = 6};

    PageFlow flow(canvas, left, right, 15, 310);
    // What a line cannot hold goes on after the signatures.
    QList<Carried> carried;
    // The letterhead returns 25, so 25 − 15 + 3 = 13 places the title at y = 28.
    flow.advance(drawLetterhead(canvas, m_letterhead, left, right) - 15 + 3);
    TextStyle title = caption.sized(13);
    title.align = Qt::AlignCenter;
    canvas.text(QRectF(left, flow.y(), width, 8), s("REFFERAL LETTER"), title);
    flow.advance(12);

    // Header lines: bold captions, each value on an underline.
    struct Cell {
        const char* caption;
        const char* column;
        double share; // of the width
    };
    // Shares are of 180 mm: 0.65 gives 117 and 0.35 gives 63. The underline stops 2 mm before the
    // cell's end, and the 9 mm value box from y − 3 ends on it. Each row takes 9 mm.
    const std::initializer_list<Cell> rows[] = {
        {{"REFFERED TO:", "REFFEREDTO", 0.65}, {"DATE:", "REFFEREDDATE", 0.35}},
        {{"ADDRESS:", "REFFEREDADDRESS", 1.0}},
        {{"PATIENT'S NAME:", "PATIENTNAME", 0.65}, {"HOSP NO.", "HOSPNO", 0.35}},
        {{"ADDRESS:", "ADDRESS", 1.0}},
        {{"OCCUPATION:", "OCCUPATION", 0.5}, {"SEX:", "SEX", 0.25}, {"AGE:", "AGE", 0.25}},
    };
    for (const auto& row : rows) {
        double x = left;
        for (const Cell& cell : row) {
            const double cellWidth = width * cell.share;
            const double captionWidth = canvas.textWidth(s(cell.caption), caption) + 1.5;
            const double y = flow.y();
            canvas.text(QRectF(x, y, captionWidth, 6), s(cell.caption), caption);
            canvas.line(QPointF(x + captionWidth, y + 6), QPointF(x + cellWidth - 2, y + 6), 0.2);
            setOrCarry(canvas, QRectF(x + captionWidth + 1, y - 3, cellWidth - captionWidth - 3, 9),
                       m_values.value(s(cell.column)), onLine,
                       s(cell.caption).remove(QRegularExpression(s(":$"))), carried);
            x += cellWidth;
        }
        flow.advance(9);
    }
    flow.advance(3);

    // The sections grow with their texts.
    const struct {
        const char* caption;
        const char* column;
    } sections[] = {
        {"HISTORY OF PRESENT ILLNESS:", "HISTORYOFPRESENTILLNESS"},
        {"PHYSICAL EXAMINATION:", "PHYSICALEXAMINATION"},
        {"COURSE IN THE WARD:", "COURSEINTHEWARD"},
        {"MEDICINE GIVEN:", "MEDICATIONGIVEN"},
        {"LABORATORY EXAMINATION:", "LABORATORYEXAMINATION"},
        {"FINAL DIAGNOSIS", "FINALDIAGNOSIS"},
        {"LATEST PHYSICAL EXAMINATION", "LATESTPHYSICALEXAMINATION"},
        {"PLANS:", "PLANS"},
        {"REASON FOR REFFERAL:", "REASONFORREFFERAL"},
    };
    // 12 mm is ensured so a caption does not stay alone at the foot of a page. An empty text
    // leaves only the caption and the 6.5 + 3 mm of spacing.
    for (const auto& section : sections) {
        flow.ensure(12);
        canvas.text(QRectF(left, flow.y(), width, 6), s(section.caption), caption);
        flow.advance(6.5);
        const QString text = m_values.value(s(section.column));
        if (!text.isEmpty())
            flow.paragraph(left + 4, width - 4, text, plainStyle);
        flow.advance(3);
    }

    // The two signatures side by side.
    flow.ensure(24);
    flow.advance(10);
    const double y = flow.y();
    const double half = width / 2;
    const struct {
        double x;
        const char* column;
        const char* below;
    } signatures[] = {
        {left, "MEDICALDIRECTOR", "NOTED BY:               MEDICAL DIRECTOR"},
        {left + half + 5, "REFFEREDBY", "REFFERED BY:      ATTENDING/RESIDENT PHYSICIAN"},
    };
    for (const auto& signature : signatures) {
        // Each signature is half − 5 = 85 mm wide: 18–103 and 113–198 mm. The name sits bold and
        // centred in the 6 mm above the line. Overflow is carried under the last two words of the
        // text below the line, "MEDICAL DIRECTOR" or "ATTENDING/RESIDENT PHYSICIAN".
        const double w = half - 5;
        setOrCarry(canvas, QRectF(signature.x, y - 6, w, 6), m_values.value(s(signature.column)),
                   onLine.boldened().aligned(Qt::AlignHCenter | Qt::AlignBottom),
                   s(signature.below).section(QLatin1Char(' '), -2), carried);
        canvas.line(QPointF(signature.x, y), QPointF(signature.x + w, y), 0.3);
        canvas.text(QRectF(signature.x, y + 0.5, w, 5), s(signature.below),
                    caption.sized(8).aligned(Qt::AlignHCenter | Qt::AlignTop));
    }
    // Texts that the header lines and signatures could not hold follow here.
    flow.advance(10);
    flow.carryOn(s("Continued:"), carried, plainStyle);
}

} // namespace kelvor
