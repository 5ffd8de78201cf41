/*
 * Draws the OB History and Physical Examination on a fixed-layout page, plus an added sheet for
 * overflow. prepare() copies each field of the qry_OB row, if there is one, into m_values as print
 * text. It then inserts the patient's name, age, admission time, the attending physician and the
 * printing user. Because QHash::insert replaces, these keys win over any record column of the same
 * name. draw() runs the box, score, history and signature steps in that order. Each text-filling
 * step appends what its cells could not hold to one overflow list, which drawCarried() prints on a
 * new page.
 */
#include "documents/obprintout.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "documents/documentdata.h"
#include "documents/printfields.h"
#include "report/pageflow.h"
#include "report/printcanvas.h"
#include "summary/stay.h"
#include "summary/summarydata.h"

#include <QLocale>

namespace kelvor {

namespace {

// A labelled box of the form: its caption, the record's column and where.
struct Box {
    const char* caption;
    // The key looked up in m_values: either a qry_OB column or one of the keys prepare() inserts
    // (NAME, AGE, ADMITTED, PHYSICIAN).
    const char* field;
    QRectF area; // mm
    bool tall;   // a free text of several lines
};

// The right edge is 15 short of the 215.9 paper width, giving a width of 185.9 that the boxes
// divide into fractions.
const double left = 15;
const double right = 200.9;
const double width = right - left;

// Each box's top is fixed in millimetres, and its width is a fraction of the printable width. The
// vital-signs row at 172, for example, is five boxes of 37.18 each.
const Box boxes[] = {
    {"NAME:", "NAME", {left, 40, width * 0.5, 7}, false},
    {"AGE:", "AGE", {left + width * 0.5, 40, width * 0.12, 7}, false},
    {"DATE ADMITTED:", "ADMITTED", {left + width * 0.62, 40, width * 0.38, 7}, false},
    {"ATTENDING PHYSICIAN:", "PHYSICIAN", {left, 47, width, 7}, false},
    {"LMP:", "LMP", {left, 57, width / 3, 7}, false},
    {"EDC:", "EDC", {left + width / 3, 57, width / 3, 7}, false},
    {"AOG:", "AOG", {left + 2 * width / 3, 57, width / 3, 7}, false},
    {"HISTORY OF PRESENT ILLNESS", "HISTORYOFPRESENTILLNESS", {left, 118, width, 20}, true},
    {"PRENATAL HISTORY", "PRENATALHISTORY", {left, 138, width, 16}, true},
    {"PHYSICAL EXAMINATION", "PHYSICALEXAM", {left, 154, width, 16}, true},
    {"BP:", "BP", {left, 172, width / 5, 7}, false},
    {"HR:", "HR", {left + width / 5, 172, width / 5, 7}, false},
    {"RR:", "RR", {left + 2 * width / 5, 172, width / 5, 7}, false},
    {"TEMP:", "TEMP", {left + 3 * width / 5, 172, width / 5, 7}, false},
    {"WEIGHT:", "PATWEIGHT", {left + 4 * width / 5, 172, width / 5, 7}, false},
    {"SKIN:", "SKIN", {left, 181, width / 2, 14}, true},
    {"HEENT:", "HEENT", {left + width / 2, 181, width / 2, 14}, true},
    {"CHEST/LUNGS:", "CHEST", {left, 195, width / 2, 14}, true},
    {"CARDIOVASCULAR:", "CVS", {left + width / 2, 195, width / 2, 14}, true},
    {"ABDOMEN:", "ABDOMEN", {left, 209, width / 2, 14}, true},
    {"GENITOURINARY:", "GENITOURINARY", {left + width / 2, 209, width / 2, 14}, true},
    {"EXTREMITIES:", "EXTRMITIES", {left, 223, width, 12}, true},
};

} // namespace

ObPrintout::ObPrintout(SummaryData& summaryData, DocumentData& documentData)
    : m_summaryData(summaryData)
    , m_documentData(documentData) {}

void ObPrintout::prepare(const Stay& stay, const QString& user) {
    m_letterhead = readLetterhead(m_documentData);
    readStay(m_summaryData, stay.id);
    const Dataset& patient = m_summaryData.brw_Patient;
    m_values.clear();
    const Dataset& record = m_documentData.qry_OB;
    // Without an open qry_OB row, no record keys exist, and the boxes that read them print empty.
    if (record.isOpen() && !record.isEmpty()) {
        for (const Field& field : record.fields())
            m_values.insert(field.name, printText(record, field.name));
    }
    m_values.insert(s("NAME"), printText(patient, s("LASTNAME")) + s(", ") +
                                   printText(patient, s("FIRSTNAME")) + s(" ") +
                                   printText(patient, s("MIDDLENAME")));
    m_values.insert(s("AGE"), printText(patient, s("AGEYY")));
    // An empty patient dataset yields a null value, so the admission box is left empty instead of
    // being formatted.
    const QVariant admitted = patient.isEmpty() ? QVariant() : patient.value(s("DATETIMEADMITTED"));
    m_values.insert(s("ADMITTED"), admitted.isNull()
                                       ? QString()
                                       : datetext::localShortDateTime(admitted.toDateTime()));
    m_values.insert(s("PHYSICIAN"), stay.attendingPhysician);
    m_values.insert(s("USER"), user);
}

namespace {

TextStyle plainStyle() {
    TextStyle plain;
    plain.points = 9;
    // Values start at 9 points and may shrink to 6 before any rest is returned as overflow.
    plain.minPoints = 6;
    return plain;
}

TextStyle captionStyle() {
    TextStyle caption = plainStyle().boldened().sized(7.5);
    caption.minPoints = 5;
    // Captions never wrap and may shrink to 5 points, so each stays on a single line of its box.
    caption.wrap = false;
    return caption;
}

} // namespace

void ObPrintout::draw(PrintCanvas& canvas) {
    // What a box cannot hold: the box's caption and the rest.
    QList<std::pair<QString, QString>> overflow;
    // The three filling steps all run before drawCarried(), because that step calls newPage(). The
    // signature is also drawn before it, so it stays on the first page.
    drawBoxes(canvas, overflow);
    drawScore(canvas, overflow);
    drawHistory(canvas, overflow);
    drawSignature(canvas);
    drawCarried(canvas, overflow);
}

// The letterhead, the form's title and the boxes of the patient and the
// examination.
void ObPrintout::drawBoxes(PrintCanvas& canvas, Overflow& overflow) const {
    const TextStyle plain = plainStyle();
    const TextStyle caption = captionStyle();
    TextStyle name = plain.boldened().sized(14);
    name.align = Qt::AlignHCenter | Qt::AlignTop;
    drawLetterhead(canvas, m_letterhead, left, right);
    canvas.text(QRectF(left, 27, width, 8), s("OBSTETRICAL HISTORY AND PHYSICAL EXAMINATION"),
                name.sized(12));

    for (const Box& box : boxes) {
        canvas.rect(box.area, 0.2);
        // The 1.5 gap after the caption is used only by one-line boxes, whose value starts where
        // the caption ends.
        const double captionWidth = canvas.textWidth(s(box.caption), caption) + 1.5;
        const QRectF inside = box.area.adjusted(1, 0.8, -1, -0.5);
        const QString value = m_values.value(s(box.field));
        QString rest;
        // In a tall box the caption sits at the top and the value starts 3.5 lower. In a one-line
        // box, caption and value share a vertically centred line.
        if (box.tall) {
            canvas.text(inside, s(box.caption), caption);
            rest = canvas.text(inside.adjusted(0, 3.5, 0, 0), value, plain);
        } else {
            canvas.text(inside, s(box.caption), caption.aligned(Qt::AlignLeft | Qt::AlignVCenter));
            rest = canvas.text(inside.adjusted(captionWidth, 0, 0, 0), value,
                               plain.aligned(Qt::AlignLeft | Qt::AlignVCenter));
        }
        // canvas.text returns the text that did not fit, and a non-empty rest is queued under the
        // box's caption.
        if (!rest.isEmpty())
            overflow.append({s(box.caption), rest});
    }
}

// The OB score, bold and centred in its boxes.
void ObPrintout::drawScore(PrintCanvas& canvas, Overflow& overflow) const {
    const TextStyle plain = plainStyle();
    const TextStyle caption = captionStyle();
    const double scoreTop = 66;
    canvas.text(QRectF(left, scoreTop, 25, 7), s("OB SCORE:"),
                caption.aligned(Qt::AlignLeft | Qt::AlignVCenter));
    const char* const score[][2] = {{"G", "GRAVIDA"},   {"P", "PARAGRAVIDA"}, {"F", "FULLTERM"},
                                    {"P", "PREMATURE"}, {"A", "ABORTION"},    {"L", "LIVING"}};
    // Six cells 24 wide at 26 apart start 25 right of the margin. The first starts at 40 and the
    // last ends at 194, inside the right edge of 200.9.
    for (int i = 0; i < 6; ++i) {
        const QRectF cell(left + 25 + i * 26, scoreTop, 24, 7);
        canvas.rect(cell, 0.2);
        canvas.text(QRectF(cell.left() + 1, cell.top(), 6, 7), s(score[i][0]),
                    caption.aligned(Qt::AlignLeft | Qt::AlignVCenter));
        // The 6 left of each cell's letter hold the caption letter, and the value is centred in
        // the remaining 18.
        const QString rest = canvas.text(cell.adjusted(6, 0, 0, 0), m_values.value(s(score[i][1])),
                                         plain.boldened().aligned(Qt::AlignCenter));
        if (!rest.isEmpty())
            overflow.append({s("OB SCORE ") + s(score[i][0]), rest});
    }
}

// The OB history, G1 to G5.
void ObPrintout::drawHistory(PrintCanvas& canvas, Overflow& overflow) const {
    const TextStyle plain = plainStyle();
    const TextStyle caption = captionStyle();
    const double tableTop = 76;
    const char* const headings[] = {
        "GRAVIDA",      "YEAR",         "PLACE OF CONFINEMENT", "AOG", "MANNER OF DELIVERY",
        "PRESENTATION", "COMPLICATIONS"};
    // Offsets from the left margin: eight bounds define seven columns, and the last column ends at
    // the full width.
    const double columns[] = {0, 16, 30, 75, 92, 127, 155, width};
    const char* const fields[] = {"YEAR",        "PLACEOFCONF",  "AOG",
                                  "MANNEROFDEL", "PRESENTATION", "COMPLICATIONS"};
    canvas.text(QRectF(left, tableTop - 0.5, width, 4), s("OB HISTORY:"), caption);
    // Row 0 holds the headings and rows 1 to 5 are G1 to G5. The value key is the field name plus
    // the row number, e.g. PLACEOFCONF3 for G3's place of confinement.
    for (int row = 0; row <= 5; ++row) {
        // Rows are 6 tall and start 4 below tableTop. Row 5 spans 110 to 116, just above the
        // history box at 118.
        const double y = tableTop + 4 + row * 6;
        for (int c = 0; c < 7; ++c) {
            const QRectF cell(left + columns[c], y, columns[c + 1] - columns[c], 6);
            canvas.rect(cell, 0.15);
            QString value;
            if (row == 0)
                value = s(headings[c]);
            else if (c == 0)
                value = s("G%1").arg(row);
            else
                value = m_values.value(s(fields[c - 1]) + QString::number(row));
            const QString rest = canvas.text(cell.adjusted(0.8, 0, -0.8, 0), value,
                                             (row == 0 || c == 0 ? caption : plain.sized(8))
                                                 .aligned(Qt::AlignHCenter | Qt::AlignVCenter));
            if (!rest.isEmpty())
                overflow.append({s("G%1 %2").arg(row).arg(s(headings[c])), rest});
        }
    }
}

// The physician's signature: whoever prints.
void ObPrintout::drawSignature(PrintCanvas& canvas) const {
    const TextStyle plain = plainStyle();
    const TextStyle caption = captionStyle();
    // The signature rule lies at 250 across the rightmost 80, with the printing user's name in the
    // 5 above it.
    const double signature = 250;
    canvas.text(QRectF(right - 80, signature - 5, 80, 5), m_values.value(s("USER")),
                plain.boldened().aligned(Qt::AlignHCenter | Qt::AlignBottom));
    canvas.line(QPointF(right - 80, signature), QPointF(right, signature), 0.2);
    canvas.text(QRectF(right - 80, signature + 0.5, 80, 4),
                s("Signature over Printed Name of Physician"),
                caption.aligned(Qt::AlignHCenter | Qt::AlignTop));
}

// What the boxes could not hold, on an added sheet.
void ObPrintout::drawCarried(PrintCanvas& canvas, const Overflow& overflow) const {
    const TextStyle plain = plainStyle();
    // With no overflow, no extra page is added.
    if (overflow.isEmpty())
        return;
    canvas.newPage();
    // The overflow sheet flows between 15 and 265 with no footer callback.
    PageFlow flow(canvas, left, right, 15, 265);
    canvas.text(QRectF(left, flow.y(), width, 6),
                s("OB History and Physical Examination (continued)"), plain.boldened());
    flow.advance(8);
    for (const auto& [label, rest] : overflow) {
        // Each entry prints as its label, " ... ", then the rest, e.g. "SKIN: ... " followed by
        // the text that did not fit.
        flow.paragraph(left, width, label + s(" ... ") + rest, plain);
        flow.advance(2);
    }
}

} // namespace kelvor
