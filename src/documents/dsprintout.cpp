/*
 * Prints the Discharge Summary. prepare gathers each printed value as text into m_values, from the
 * patient, the hospital record, the room record and the stored Discharge Summary, and decides
 * there whether the course in the ward moves to page 2 when a line counter is set. draw then lays
 * out page 1 and, when the course moved, the continuation pages, each with the letterhead, the
 * patient's name and a heading. prepare must come before draw, because draw reads only what
 * prepare stored.
 */
#include "documents/dsprintout.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "data/servertime.h"
#include "documents/documentdata.h"
#include "documents/printfields.h"
#include "report/pageflow.h"
#include "report/printcanvas.h"
#include "summary/stay.h"
#include "summary/summarydata.h"

#include <QLocale>

namespace kelvor {

namespace {

// The left and right edges shared by every box, line and text on the pages; width is their
// difference, 185.9.
const double left = 15;
const double right = 200.9;
const double width = right - left;
// More lines than this in the editor's memo send the course to page 2.
constexpr int courseRoom = 4;
// The course's text area inside its block, used only for measuring: it runs from 181 to 219, and
// the block and the DISPOSITION row below are placed by its bottom.
const QRectF courseBox(left + 1, 181, width - 2, 38);

// A closed or empty dataset and a null column all give an empty string rather than a formatted
// date.
QString dateTimeText(const Dataset& rows, const char* column) {
    const QVariant value = rows.isOpen() && !rows.isEmpty() ? rows.value(s(column)) : QVariant();
    return value.isNull() ? QString() : datetext::localShortDateTime(value.toDateTime());
}

TextStyle plainStyle() {
    TextStyle plain;
    plain.points = 8.5;
    plain.minPoints = 5.5;
    return plain;
}

// Right-aligned in a 40-wide box ending at the right edge, at 268 from the top.
void pageFooter(PrintCanvas& canvas, const QString& text) {
    canvas.text(QRectF(right - 40, 268, 40, 5), text,
                plainStyle().aligned(Qt::AlignRight | Qt::AlignTop));
}

} // namespace

DischargeSummaryPrintout::DischargeSummaryPrintout(const ServerTime& serverTime,
                                                   SummaryData& summaryData,
                                                   DocumentData& documentData)
    : m_serverTime(serverTime)
    , m_summaryData(summaryData)
    , m_documentData(documentData) {}

void DischargeSummaryPrintout::prepare(const Stay& stay, const QString& user) {
    // Cleared first, so a value of a stay printed earlier cannot show up again.
    m_values.clear();
    m_letterhead = readLetterhead(m_documentData);
    readStay(m_summaryData, stay.id);
    const Dataset& patient = m_summaryData.brw_Patient;
    for (const char* column : {"LASTNAME", "FIRSTNAME", "MI", "CASENO", "SEX", "AGEYY",
                               "ADMITINGDIAGNOSIS", "PRINCIPALDIAGNOSIS"})
        m_values.insert(s(column), printText(patient, s(column)));
    m_values.insert(s("ADMITTED"), dateTimeText(patient, "DATETIMEADMITTED"));
    m_values.insert(s("DISCHARGED"), dateTimeText(patient, "DATETIMEDISCHARGED"));
    // Built from MIDDLENAME, not MI, as "LAST, FIRST MIDDLE", for the continuation pages.
    m_values.insert(s("PATNAME"), printText(patient, s("LASTNAME")) + s(", ") +
                                      printText(patient, s("FIRSTNAME")) + s(" ") +
                                      printText(patient, s("MIDDLENAME")));
    const Dataset& record = m_summaryData.qry_HospRec;
    m_values.insert(s("CHIEFCOMPLAINT"), printText(record, s("CHIEFCOMPLAINT")));
    m_values.insert(s("DISPOSITION"), printText(record, s("DISPOSITION")));
    Dataset& rooms = m_summaryData.qry_RoomRec;
    // The room dataset is reopened for this stay before the ROOM value is read.
    rooms.reopenWhere(s("WHERE HIS_ROOMRECORD.HOSPITALRECORDID = ?"), {stay.id});
    m_values.insert(s("ROOM"), printText(rooms, s("ROOM")));
    const Dataset& summary = m_documentData.qry_DisSum;
    for (const char* column : {"BRIEFCLINICALHISTORY", "PERTINENTLABFINDINGS", "COURSEINTHEWARD"})
        m_values.insert(s(column), printText(summary, s(column)));
    m_values.insert(s("PHYSICIAN"), stay.attendingPhysician);
    m_values.insert(s("USER"), user);
    m_values.insert(s("TODAY"), datetext::date(m_serverTime.serverDateTime().date()));
    // m_lineCount, when set, counts the course's lines the way the editor's memo wraps them; five
    // lines is more than courseRoom's 4 and sends the course to page 2.
    m_decided = bool(m_lineCount);
    m_twoPages = m_decided && m_lineCount(m_values.value(s("COURSEINTHEWARD"))) > courseRoom;
}

namespace {

// The captions of the form's boxes.
TextStyle captionStyle() {
    TextStyle caption = plainStyle().boldened().sized(7.5);
    caption.minPoints = 5;
    caption.wrap = false;
    return caption;
}

// The heading of the form and of its continuation.
TextStyle titleStyle() {
    TextStyle title = plainStyle().boldened().sized(12);
    title.align = Qt::AlignHCenter | Qt::AlignTop;
    return title;
}

} // namespace

void DischargeSummaryPrintout::draw(PrintCanvas& canvas) {
    const QString course = m_values.value(s("COURSEINTHEWARD"));
    // Without the editor's memo, the page's own box decides.
    if (!m_decided) {
        // The course is measured at the box's width in the plain style; the 0.1 margin keeps a
        // text that just fills the 38-high box on page 1.
        m_twoPages =
            canvas.textHeight(courseBox.width(), course, plainStyle()) > courseBox.height() - 0.1;
    }
    // Page 1 is drawn completely before drawContinuation, which ends it with newPage.
    drawForm(canvas, course);
    drawSignatures(canvas);
    drawContinuation(canvas, course);
}

// The letterhead, the heading, the patient's boxes and the clinical texts.
void DischargeSummaryPrintout::drawForm(PrintCanvas& canvas, const QString& course) const {
    const TextStyle plain = plainStyle();
    const TextStyle caption = captionStyle();
    drawLetterhead(canvas, m_letterhead, left, right);
    canvas.text(QRectF(left, 26, width, 7), s("DISCHARGE SUMMARY"), titleStyle());

    // A one-line boxed row: the caption, then the value starting 1.5 past the caption's measured
    // width.
    const auto cell = [&](const QRectF& area, const char* label, const QString& value) {
        canvas.rect(area, 0.2);
        const double labelWidth = canvas.textWidth(s(label), caption) + 1.5;
        canvas.text(area.adjusted(1, 0, 0, 0), s(label),
                    caption.aligned(Qt::AlignLeft | Qt::AlignVCenter));
        canvas.text(area.adjusted(1 + labelWidth, 0, -1, 0), value,
                    plain.aligned(Qt::AlignLeft | Qt::AlignVCenter));
    };
    // A boxed area with its caption in a 4-high strip at the top and the value in the rest.
    const auto block = [&](const QRectF& area, const char* label, const QString& value) {
        canvas.rect(area, 0.2);
        canvas.text(QRectF(area.left() + 1, area.top() + 0.5, area.width() - 2, 4), s(label),
                    caption);
        canvas.text(area.adjusted(1, 4.5, -1, -0.5), value, plain);
    };
    // Four rows of 7 from 35 bring y to 63; the diagnoses, chief complaint, history and findings
    // then take 16, 14, 40 and 30, so the course's block starts at 163.
    double y = 35;
    cell({left, y, width * 0.45, 7}, "LAST NAME:", m_values.value(s("LASTNAME")));
    cell({left + width * 0.45, y, width * 0.15, 7}, "M.I.:", m_values.value(s("MI")));
    cell({left + width * 0.6, y, width * 0.4, 7},
         "HOSPITAL CASE NO.:", m_values.value(s("CASENO")));
    y += 7;
    cell({left, y, width * 0.45, 7}, "FIRST NAME:", m_values.value(s("FIRSTNAME")));
    cell({left + width * 0.45, y, width * 0.2, 7}, "SEX:", m_values.value(s("SEX")));
    cell({left + width * 0.65, y, width * 0.12, 7}, "AGE:", m_values.value(s("AGEYY")));
    cell({left + width * 0.77, y, width * 0.23, 7}, "ROOM:", m_values.value(s("ROOM")));
    y += 7;
    cell({left, y, width * 0.5, 7}, "DATE ADMITTED:", m_values.value(s("ADMITTED")));
    cell({left + width * 0.5, y, width * 0.5, 7},
         "DATE OF DISCHARGE:", m_values.value(s("DISCHARGED")));
    y += 7;
    cell({left, y, width, 7}, "ATTENDING PHYSICIAN(S):", m_values.value(s("PHYSICIAN")));
    y += 7;
    block({left, y, width / 2, 16}, "ADMITTING DIAGNOSIS", m_values.value(s("ADMITINGDIAGNOSIS")));
    block({left + width / 2, y, width / 2, 16}, "FINAL DIAGNOSIS",
          m_values.value(s("PRINCIPALDIAGNOSIS")));
    y += 16;
    block({left, y, width, 14}, "1. CHIEF COMPLAINT(S)", m_values.value(s("CHIEFCOMPLAINT")));
    y += 14;
    block({left, y, width, 40}, "2. BRIEF CLINICAL HISTORY & PERTINENT P.E.",
          m_values.value(s("BRIEFCLINICALHISTORY")));
    y += 40;
    block({left, y, width, 30}, "3. PERTINENT LABORATORY FINDINGS",
          m_values.value(s("PERTINENTLABFINDINGS")));
    y += 30;
    // Its height reaches courseBox's bottom plus 0.5: from 163 to 219.5, a height of 56.5.
    block({left, y, width, courseBox.bottom() - y + 0.5}, "4. COURSE IN THE WARD",
          m_twoPages ? s("(see page 2)") : course);
    y = courseBox.bottom() + 0.5;
    // Placed right under the course's block, from 219.5 to 227.5.
    cell({left, y, width, 8}, "DISPOSITION:", m_values.value(s("DISPOSITION")));
}

// Date accomplished and the resident physician: whoever prints.
void DischargeSummaryPrintout::drawSignatures(PrintCanvas& canvas) const {
    const TextStyle plain = plainStyle();
    const TextStyle caption = captionStyle();
    // The line both signatures sit on; the texts sit 5 above it and the captions just under it.
    const double signature = 250;
    canvas.text(QRectF(left, signature - 5, 60, 5), m_values.value(s("TODAY")),
                plain.aligned(Qt::AlignHCenter | Qt::AlignBottom));
    canvas.line(QPointF(left, signature), QPointF(left + 60, signature), 0.2);
    canvas.text(QRectF(left, signature + 0.5, 60, 4), s("DATE ACCOMPLISHED"),
                caption.aligned(Qt::AlignHCenter | Qt::AlignTop));
    canvas.text(QRectF(right - 80, signature - 5, 80, 5), m_values.value(s("USER")),
                plain.boldened().aligned(Qt::AlignHCenter | Qt::AlignBottom));
    canvas.line(QPointF(right - 80, signature), QPointF(right, signature), 0.2);
    canvas.text(QRectF(right - 80, signature + 0.5, 80, 4), s("RESIDENT PHYSICIAN"),
                caption.aligned(Qt::AlignHCenter | Qt::AlignTop));
}

// The footer of page 1 and, when the course in the ward goes to page 2,
// its continuation, the letterhead, the patient and the heading repeated on
// every page it takes.
void DischargeSummaryPrintout::drawContinuation(PrintCanvas& canvas, const QString& course) const {
    const TextStyle plain = plainStyle();
    const TextStyle caption = captionStyle();
    const TextStyle title = titleStyle();
    // Extra line spacing on the continuation: one line apart.
    QString spaced = course;
    // CRLF is turned into LF first; otherwise "a\r\nb" would become "a\r\n\nb" rather than
    // "a\n\nb".
    spaced.replace(s("\r\n"), s("\n")).replace(s("\n"), s("\n\n"));
    const TextStyle continued = plain.sized(9);
    // The pages the continuation takes: its lines over the lines a page
    // holds under the continuation's heading, which every page repeats.
    const double top = 27;
    const double bottom = 262;
    const double start = top + 17;
    int pages = 1;
    if (m_twoPages) {
        // Each count is the measured height of the text over the height of one line: at a line
        // height of 4, a page holds (262 - 44) / 4 = 54.5, so 54 lines, and 120 lines need 3
        // pages, 4 with page 1.
        const double lineHeight = canvas.textHeight(width, s("X"), continued);
        const int lines = int(canvas.textHeight(width, spaced, continued) / lineHeight + 0.5);
        // The 0.01 keeps a quotient that lands just under a whole number from losing a line; max
        // keeps at least one line per page.
        const int perPage = std::max(1, int((bottom - start) / lineHeight + 0.01));
        // Even an empty course counts one continuation page once m_twoPages is set.
        pages = 1 + std::max(1, (lines + perPage - 1) / perPage);
    }
    const auto footer = [&](PrintCanvas& page) {
        // Numbers each page from the canvas, against the total counted above: "Page 1 of 1" when
        // the course stays on page 1.
        pageFooter(page, s("Page %1 of %2").arg(page.pageNumber()).arg(pages));
    };
    footer(canvas);
    if (!m_twoPages)
        return;

    canvas.newPage();
    PageFlow flow(canvas, left, right, top, bottom);
    // Each page of the continuation: the letterhead, the patient and the
    // heading, then the course goes on.
    const auto heading = [&](PrintCanvas& page) {
        drawLetterhead(page, m_letterhead, left, right);
        footer(page);
        page.text(QRectF(left, flow.y(), 30, 5), s("PATIENT NAME:"), caption);
        page.text(QRectF(left + 30, flow.y(), width - 30, 5), m_values.value(s("PATNAME")), plain);
        flow.advance(8);
        page.text(QRectF(left, flow.y(), width, 6), s("COURSE IN THE WARD (CONT.)"), title);
        flow.advance(9);
    };
    // The first continuation page gets its heading here; the hook set next repeats it on each
    // further page the flow opens.
    heading(canvas);
    flow.setOnNewPage(heading);
    flow.paragraph(left, width, spaced, continued);
}

} // namespace kelvor
