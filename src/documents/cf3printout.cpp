/*
 * Prints the two-page CF3 claim form for one stay. Page 1 is the patient's clinical record and
 * page 2 the maternity care package, drawn as rules, labels, date combs, time boxes and tick boxes
 * at fixed positions measured in points. prepare must run first: it reopens the datasets and
 * copies each value the drawing needs into m_values as text, keyed by column name, so the draw
 * methods only look up strings. draw lays out both pages. Any text a box cannot hold comes back
 * from the canvas as an Overflow and is printed, labelled, on an added continuation page.
 */
#include "documents/cf3printout.h"

#include "base/literal.h"
#include "documents/documentdata.h"
#include "documents/printfields.h"
#include "report/pageflow.h"
#include "report/printcanvas.h"
#include "summary/stay.h"
#include "summary/summarydata.h"

#include <initializer_list>
#include <utility>

namespace kelvor {

namespace {

// The form's own texts and rules are measured in points on legal paper.
QRectF at(double x, double y, double w, double h) {
    // All four measurements go through pt, so every position in this file is written in points.
    return QRectF(pt(x), pt(y), pt(w), pt(h));
}

constexpr double thin = 0.25; // mm, the form's 0.72-pt rules
const QColor red(255, 0, 0);

// Left-aligned, vertically centred, one line, and allowed to shrink to 70% of its size when the
// text does not fit; e.g. look(8) may go down to 5.6 pt.
TextStyle look(double points, bool bold = false, bool italic = false) {
    return TextStyle{.points = points,
                     .bold = bold,
                     .italic = italic,
                     .align = Qt::AlignLeft | Qt::AlignVCenter,
                     .minPoints = points * 0.7,
                     .wrap = false};
}

void hline(PrintCanvas& canvas, double y, double x0, double x1, double width = thin) {
    canvas.line(QPointF(pt(x0), pt(y)), QPointF(pt(x1), pt(y)), width);
}
void vline(PrintCanvas& canvas, double x, double y0, double y1) {
    canvas.line(QPointF(pt(x), pt(y0)), QPointF(pt(x), pt(y1)), thin);
}

// A label of the form, in black.
void label(PrintCanvas& canvas, double x, double y, double w, const char* text,
           const TextStyle& style, double h = 10) {
    // Room for a whole line about the same middle, or the text would be set
    // smaller to fit a box lower than its line.
    const double line = style.points * 1.5;
    // E.g. 8.5-pt text needs a 12.75-pt line. With the default h of 10, the box grows by 2.75 and
    // y moves up 1.375, so the centre stays where it was.
    if (h < line) {
        y -= (line - h) / 2;
        h = line;
    }
    canvas.text(at(x, y, w, h), s(text), style);
}

// A numbered item: its number (red on page 2) and its text after it, set
// smaller when it would run past `right`.
void item(PrintCanvas& canvas, double x, double y, const char* number, const char* text,
          const TextStyle& style, bool redNumber, double right) {
    TextStyle numberStyle = style;
    if (redNumber)
        numberStyle.colour = red;
    // textWidth gives canvas units, so dividing by pt(1) brings it back to points; 2.5 pt is the
    // gap before the text, and the number's own box gets 1 pt more.
    const double numberWidth = canvas.textWidth(s(number), numberStyle) / pt(1) + 2.5;
    label(canvas, x, y, numberWidth + 1, number, numberStyle);
    // The text's box ends at `right`, so a long caption shrinks down to its minPoints rather than
    // run into the next column.
    label(canvas, x + numberWidth, y, right - x - numberWidth, text, style);
}

// A date comb: cells `pitch` wide for the month (2), day (2) and year (4)
// starting at the groups' x, full-height outer walls, half-height inner
// ticks and a baseline; one digit of `value` per cell.
struct DateComb {
    double month, day, year;
    double pitch;
    double baseline;
    double height;
    bool hyphens;
    bool captions; // "Month", "Day", "Year" under the groups
};

void dateComb(PrintCanvas& canvas, const DateComb& comb, const QString& value, double points) {
    // Outer walls rise the full height above the baseline and inner ticks only half, so each digit
    // sits in its own cell.
    const double top = comb.baseline - comb.height;
    const TextStyle digit{
        .points = points, .align = Qt::AlignCenter, .minPoints = 4, .wrap = false};
    const TextStyle caption = look(6.5, false, true);
    const struct {
        double x;
        int cells;
        int from;
        const char* caption;
    } groups[] = {{comb.month, 2, 0, "Month"}, {comb.day, 2, 2, "Day"}, {comb.year, 4, 4, "Year"}};
    for (const auto& group : groups) {
        // E.g. page 1's month group at 102.84 with an 11.29 pitch ends at 125.42; its four-cell
        // year at 181.82 ends at 226.98.
        const double end = group.x + group.cells * comb.pitch;
        hline(canvas, comb.baseline, group.x, end);
        vline(canvas, group.x, top, comb.baseline);
        vline(canvas, end, top, comb.baseline);
        for (int i = 1; i < group.cells; ++i)
            vline(canvas, group.x + i * comb.pitch, comb.baseline - comb.height / 2, comb.baseline);
        // The digits' box is inset half a point at top and bottom to keep them off the rules; comb
        // places one character in each pitch-wide cell.
        canvas.comb(at(group.x, top + 0.5, comb.pitch, comb.height - 1), pt(comb.pitch),
                    value.mid(group.from, group.cells), digit);
        if (comb.captions)
            canvas.text(at(group.x - 4, comb.baseline + 1.5, end - group.x + 8, 8),
                        s(group.caption), caption.aligned(Qt::AlignCenter));
    }
    if (comb.hyphens) {
        // One hyphen is centred in each gap between groups: from the end of the month's cells to
        // the day, and from the end of the day's cells to the year. Each hyphen is 5.8 pt long at
        // half height.
        for (const auto& [from, to] : {std::pair{comb.month + 2 * comb.pitch, comb.day},
                                       std::pair{comb.day + 2 * comb.pitch, comb.year}}) {
            const double middle = (from + to) / 2;
            hline(canvas, comb.baseline - comb.height / 2, middle - 2.9, middle + 2.9);
        }
    }
}

// An open time box (walls and a baseline) followed by "AM" or "PM", with
// "hh-mm" under it; the time written in it.
void timeBox(PrintCanvas& canvas, double x0, double x1, double baseline, double height,
             const char* half, const QString& time, double points) {
    vline(canvas, x0, baseline - height, baseline);
    vline(canvas, x1, baseline - height, baseline);
    hline(canvas, baseline, x0, x1);
    label(canvas, x1 + 1.5, baseline - 8, 14, half, look(points));
    canvas.text(at(x0 - 2, baseline + 1.5, x1 - x0 + 4, 8), s("hh-mm"),
                look(6.5, false, true).aligned(Qt::AlignCenter));
    // The box holds "hh-mm", as its caption says; its half of the day is the
    // "AM" or "PM" printed beside it. "hh:nn AM" whole ran past the box's
    // walls into that label.
    QString shown = time;
    // E.g. a stored "08:30 AM" in the AM box ends with " AM" and prints as "08:30"; chopping 3
    // removes the space and both letters. A time without that suffix prints as it is.
    if (shown.endsWith(QLatin1Char(' ') + s(half)))
        shown.chop(3);
    canvas.text(at(x0 + 0.5, baseline - height + 0.5, x1 - x0 - 1, height - 1), shown,
                TextStyle{.points = 7, .align = Qt::AlignCenter, .minPoints = 4.5, .wrap = false});
}

// The header of page 1: a text header where the official copy has the
// insurer's logo, the form's name and edition.
void drawHeader(PrintCanvas& canvas) {
    label(canvas, 386, 14, 200, "This form may be reproduced and is NOT FOR SALE",
          look(7.5, true).aligned(Qt::AlignRight | Qt::AlignVCenter));
    label(canvas, 25, 40, 220, "PhilHealth", look(26, true), 34);
    label(canvas, 60, 74, 185, "Your Partner in Health", look(9, true, true), 12);
    label(canvas, 500, 34, 88, "CF3", look(28.8).aligned(Qt::AlignCenter), 31);
    label(canvas, 500, 65, 88, "(Claim Form)", look(8).aligned(Qt::AlignCenter));
    label(canvas, 496, 75, 92, "revised November 2013", look(8).aligned(Qt::AlignCenter));
}

// A free text below its label, down to the next rule.
struct TextArea {
    const char* name; // what it is called where it is continued
    const char* field;
    double x, y, w, h;
};

// Each box starts just under its printed label and ends above the next rule; name labels the text
// that does not fit when it is printed on the continuation page.
const TextArea clinicalTexts[] = {
    {"3. Chief Complaint / Reason for Admission", "CHIEFCOMPLAINT", 433, 206, 153, 90},
    {"6. Brief History of Present Illness / OB History", "HISTORYOFPRESENTILLNESS", 24, 325, 562,
     125},
    {"7. General Survey", "GENSURVEY", 92, 474, 494, 14},
    {"7. HEENT", "HEENT", 92, 527, 284, 26},
    {"7. Chest/Lungs", "CHEST", 92, 555, 284, 26},
    {"7. CVS", "CVS", 92, 583, 284, 56},
    {"7. Abdomen", "ABDOMEN", 459, 499, 128, 26},
    {"7. GU (IE)", "GENITOURINARY", 459, 527, 128, 26},
    {"7. Skin/Extremities", "SKIN", 459, 555, 128, 26},
    {"7. Neuro Examination", "NEURO", 459, 583, 128, 56},
    {"8. Course in the Wards", "COURSEINTHEWARD", 24, 661, 562, 137},
    {"9. Pertinent Laboratory and Diagnostic Findings", "PERTINENTLABFINDINGS", 24, 819, 562, 92},
};

// The patient's clinical record's rows of the examination: left and right
// labels with their colons.
const struct {
    double y;
    const char* left;
    const char* right;
} examRows[] = {
    {500, "Vital Signs", "Abdomen"},
    {529, "HEENT", "GU ( IE )"},
    {557, "Chest/Lungs", "Skin/Extremities"},
    {585, "CVS", "Neuro Examination"},
};

// The vital signs' blanks: label, field, blank from x0 to x1.
const struct {
    const char* label;
    double labelX;
    const char* field;
    double x0, x1;
} vitalBlanks[] = {
    {"BP :", 98, "BP", 114.5, 148.5},
    {"CR:", 150.5, "HR", 165.3, 204.9},
    {"RR:", 207, "RR", 221.7, 255.7},
    {"Temperature:", 265.5, "TEMP", 311.9, 351.6},
};

const struct {
    double x;
    const char* caption;
    const char* field;
} dispositions[] = {
    {136.7, "Improved", "IMPROVED"}, {221.3, "Transferred", "TRANSFERRED"},
    {311.6, "HAMA", "HAMA"},         {396.2, "Absconded", "ABSCONDED"},
    {469.5, "Expired", "EXPIRED"},
};

// Page 2's tick boxes are 8.64 × 11.3 pt.
QRectF box2(double x, double top) {
    // Used for every page-2 tick box; the risk captions are given the same 11.3-pt height so that
    // box and caption share a middle.
    return at(x, top, 8.64, 11.3);
}

const struct {
    const char* caption;
    const char* field;
    int column;
    int row;
} obRisks[] =
    {
        {"a. Multiple pregnancy", "OB_A", 0, 0},
        {"b. Ovarian cyst", "OB_B", 0, 1},
        {"c. Myoma uteri", "OB_C", 0, 2},
        {"d. Placenta previa", "OB_D", 1, 0},
        {"e. History of 3 miscarriages", "OB_E", 1, 1},
        {"f. History of stillbirth", "OB_F", 1, 2},
        {"g. History of pre-eclampsia", "OB_G", 2, 0},
        {"h. History of eclampsia", "OB_H", 2, 1},
        {"i. Premature contraction", "OB_I", 2, 2},
},
  medicalRisks[] = {
      {"a. Hypertension", "MED_A", 0, 0},
      {"b. Heart Disease", "MED_B", 0, 1},
      {"c. Diabetes", "MED_C", 0, 2},
      {"d. Thyroid Disorder", "MED_D", 1, 0},
      {"e. Obesity", "MED_E", 1, 1},
      {"f. Moderate to severe asthma", "MED_F", 1, 2},
      {"g. Epilepsy", "MED_G", 2, 0},
      {"h. Renal disease", "MED_H", 2, 1},
      {"i. Bleeding disorders", "MED_I", 2, 2},
      {"j. History of previous cesarian section", "MED_J", 3, 0},
      {"k. History of uterine myomectomy", "MED_K", 3, 1},
};
// Indexed by a risk's column. A caption starts at riskTextX and its box at riskBoxX, so the
// caption gets the width between them less 3 pt.
constexpr double riskTextX[4] = {56.9, 173.5, 311.8, 445.8};
constexpr double riskBoxX[4] = {128.5, 266.8, 396.4, 560.6};

// The follow-up visits' rows: label and the record's column prefix.
const struct {
    const char* number;
    const char* caption;
    double top;
    const char* prefix;
} visitRows[] = {
    {"c.", "AOG in weeks", 389.1, "AOG_"},       {"d.1.", "Weight", 413.9, "WEIGHT_"},
    {"d.2.", "Cardiac Rate", 427.5, "CARDIAC_"}, {"d.3.", "Respiratory Rate", 441.1, "RESPRATE_"},
    {"d.4", "Blood Pressure", 454.6, "BP_"},     {"d.5.", "Temperature", 468.2, "TEMP_"},
};
// Distance between visit columns; the 11 columns span 11 × 38.88 = 427.68 pt from visitsLeft.
constexpr double visitPitch = 38.88;

// Write lines with a caption under them and the value above.
struct WriteLine {
    double x0, x1, y;
    const char* caption;
    const char* field;
};

const WriteLine outcomeLines[] = {
    {128.9, 176.5, 559.6, "Obstetric Index", "OBINDEX"},
    {241.2, 349.3, 559.6, "AOG by LMP", "AOGBYLMP"},
    {357.9, 461.7, 559.6, "Manner of Delivery", "MANNEROFDELIVERY"},
    {470.3, 574.1, 559.6, "Presentation", "PRESENTATION"},
    {128.9, 232.7, 593.5, "Fetal Outcome", "FETALOUTCOME"},
    {241.2, 349.3, 593.5, "Sex", "SEX"},
    {357.9, 461.7, 593.5, "Birth Weight (grm)", "BIRTHWEIGHT"},
    {470.3, 574.1, 593.5, "APGAR Score", "APGARSCORE"},
};

const struct {
    const char* number;
    const char* caption;
    const char* small; // the smaller parenthesised part
    double numberX;
    double top;
    const char* done;
    const char* remarks;
} postpartum[] = {
    {"13.", "Perineal wound care", "", 48.4, 696.2, "PERINEAL", "PERINEALWOUNDCARE_REMARKS"},
    {"14.", "Signs of Maternal Postpartum Complications", "", 48.4, 709.8, "SIGNS",
     "SIGNSOFPOSTPARTUM_REMARKS"},
    {"a.", "Breastfeeding and Nutrition", "", 56.9, 736.9, "BREASTFEED", "BREASTFEEDING_REMARKS"},
    {"b.", "Family Planning", "", 56.9, 750.5, "FAMPLANNING", "FAMPLANNING_REMARKS"},
    {"16.", "Provided family planning service to patient", "(as requested by patient)", 48.4, 764.0,
     "PROVIDED", "PROVFAMPLANNING_REMARKS"},
    {"17.", "Referred to partner physician for Voluntary Surgical Sterilization",
     "(as requested by pt.)", 48.4, 777.6, "REFERRED", "REFERREDTOPHYSICIAN_REMARKS"},
    {"18.", "Schedule the next postpartum follow-up", "", 48.4, 791.1, "SCHEDULE",
     "SCHEDOFFOLLOWUP_REMARKS"},
};

// A section band of page 2: rules above and below, its title in red.
void band(PrintCanvas& canvas, double top, double bottom, const char* title) {
    hline(canvas, top, 33, 579);
    hline(canvas, bottom, 33, 579);
    TextStyle style = look(9.36, true).aligned(Qt::AlignCenter);
    style.colour = red;
    // (top + bottom) / 2 − 5 is the top of a 10-pt box on the band's middle. label then grows the
    // box to the 14.04-pt line of 9.36-pt text about that same middle; e.g. the prenatal band is
    // centred at 57.65.
    label(canvas, 33, (top + bottom) / 2 - 5, 546, title, style);
}

// Page 2's date combs and time boxes (points on legal paper, as measured):
// where each date and time of the maternity care package is written.
struct TimeBoxes {
    double amLeft, amRight;
    double pmLeft, pmRight;
    double baseline;
    double height;
};

struct Cf3MaternityLayout {
    // Fields in order: month, day and year x, cell pitch, baseline, height, hyphens, captions. The
    // date signed has neither hyphens nor captions; the label printed under it takes their place.
    DateComb initialConsultation{193.3, 223.6, 253.8, 8.65, 88.8, 11.6, true, true};
    DateComb lastMenstruation{340.3, 370.5, 400.8, 8.65, 128.3, 11.6, true, true};
    DateComb expectedDelivery{400.8, 431.0, 461.3, 8.65, 328.1, 11.6, true, true};
    DateComb delivery{193.3, 223.6, 253.8, 8.65, 525.8, 11.6, true, true};
    // amLeft, amRight, pmLeft, pmRight, baseline and height. Each pair of boxes shares the
    // baseline of the date comb on its row, 525.8 and 644.2.
    TimeBoxes deliveryTime{335.9, 353.2, 370.5, 387.8, 525.8, 11.6};
    DateComb postpartumFollowUp{335.9, 366.2, 396.4, 8.65, 621.7, 11.6, true, true};
    DateComb discharge{193.3, 223.6, 253.8, 8.65, 644.2, 11.6, true, true};
    TimeBoxes dischargeTime{340.3, 357.6, 374.8, 392.1, 644.2, 11.6};
    DateComb dateSigned{357.6, 387.8, 418.0, 8.64, 879.5, 13.1, false, false};
    double visitsLeft = 145.82; // the follow-up visits' first column
    double visitCell = 12.96;   // a visit's month, day and year cells
};
// One constant layout, read by all of page 2's drawing.
const Cf3MaternityLayout maternity;

// The AM and the PM box of a time, the time written in the box of its half.
void timeBoxes(PrintCanvas& canvas, const TimeBoxes& boxes, const QString& am, const QString& pm,
               double points) {
    timeBox(canvas, boxes.amLeft, boxes.amRight, boxes.baseline, boxes.height, "AM", am, points);
    timeBox(canvas, boxes.pmLeft, boxes.pmRight, boxes.baseline, boxes.height, "PM", pm, points);
}

} // namespace

Cf3Printout::Cf3Printout(SummaryData& summaryData, DocumentData& documentData)
    : m_summaryData(summaryData)
    , m_documentData(documentData) {}

void Cf3Printout::prepare(const Stay& stay) {
    // The accreditation digits come from the hospital record, whether or not
    // a CF4 was printed first.
    m_documentData.brw_HCI.reopenWhere(s("WHERE ID = 1"));
    readStay(m_summaryData, stay.id);
    cf3(m_documentData);

    // Rebuilt on each prepare, so no value from an earlier stay carries over.
    m_values.clear();
    // take copies the named columns of a dataset's current row as print text. allOf copies every
    // column, but only from a dataset that is open and has a row.
    const auto take = [this](const Dataset& rows, const QStringList& columns) {
        for (const QString& column : columns)
            m_values.insert(column, printText(rows, column));
    };
    const auto allOf = [this](const Dataset& rows) {
        if (!rows.isOpen() || rows.isEmpty())
            return;
        for (const Field& field : rows.fields())
            m_values.insert(field.name, printText(rows, field.name));
    };
    // insert replaces an existing key, so later sources win. A column name shared with qry_CF3 or
    // tb_CF3 takes its value from qry_OB, the discharge summary, the patient or the explicit
    // entries below.
    allOf(m_documentData.qry_CF3);
    allOf(m_documentData.tb_CF3);
    take(m_documentData.qry_OB, {s("HISTORYOFPRESENTILLNESS"), s("GENSURVEY"), s("BP"), s("HR"),
                                 s("RR"), s("TEMP"), s("HEENT"), s("CHEST"), s("CVS"), s("ABDOMEN"),
                                 s("GENITOURINARY"), s("SKIN"), s("NEURO")});
    take(m_documentData.qry_DisSum, {s("COURSEINTHEWARD"), s("PERTINENTLABFINDINGS")});
    const Dataset& patient = m_summaryData.brw_Patient;
    QStringList stayFields = {s("ADMTIME"),   s("ADMTIMEPM"), s("DISTIME"),
                              s("DISTIMEPM"), s("IMPROVED"),  s("TRANSFERRED"),
                              s("HAMA"),      s("ABSCONDED"), s("EXPIRED")};
    // Adds the admission and discharge date columns: each prefix joined with every entry of
    // cf3DateDigits.
    for (const char* prefix : {"ADM", "DIS"}) {
        for (const char* digit : cf3DateDigits)
            stayFields << QLatin1String(prefix) + QLatin1String(digit);
    }
    take(patient, stayFields);
    // ACC1 to ACC9 come from the hospital record reopened at ID 1 above.
    for (int i = 1; i <= 9; ++i)
        take(m_documentData.brw_HCI, {s("ACC%1").arg(i)});
    // The patient's name as the inpatient list writes it.
    m_values.insert(s("PATNAME"), printText(patient, s("LASTNAME")) + s(", ") +
                                      printText(patient, s("FIRSTNAME")) + s(" ") +
                                      printText(patient, s("MIDDLENAME")));
    m_values.insert(s("ADMITINGDIAGNOSIS"), stay.admittingDiagnosis.trimmed());
    m_values.insert(s("ATNDGPHYSNAME"), stay.attendingPhysician.trimmed());
    m_values.insert(s("CHIEFCOMPLAINT"), printText(m_summaryData.qry_HospRec, s("CHIEFCOMPLAINT")));
}

// Builds a comb's string in cf3DateDigits order, taking one character from each of the prefix's
// columns. An empty column becomes a space so the digits after it keep their cells. When nothing
// but spaces results, the comb gets a null string and prints blank.
QString Cf3Printout::digits(const char* prefix) const {
    QString result;
    for (const char* digit : cf3DateDigits) {
        const QString one = m_values.value(QLatin1String(prefix) + QLatin1String(digit));
        // An empty box keeps its place.
        result += one.isEmpty() ? s(" ") : one.left(1);
    }
    return result.trimmed().isEmpty() ? QString() : result;
}

void Cf3Printout::draw(PrintCanvas& canvas) {
    // Both pages append overflow as they are drawn, so the continuation lists page 1's parts
    // before page 2's, each in its page's drawing order.
    QList<Overflow> overflow = drawClinicalRecord(canvas);
    canvas.newPage();
    overflow += drawMaternityCare(canvas);
    if (overflow.isEmpty())
        return;

    // What the boxes could not hold, on an added sheet, as the form asks.
    canvas.newPage();
    const double left = pt(20);
    const double right = pt(588);
    PageFlow flow(canvas, left, right, 15, 340);
    const TextStyle plain{.points = 9, .align = Qt::AlignLeft | Qt::AlignTop, .minPoints = 9};
    canvas.text(QRectF(left, flow.y(), right - left, 6),
                s("CF3 (continued): ") + m_values.value(s("PATNAME")), plain.boldened());
    flow.advance(9);
    for (const Overflow& part : overflow) {
        // Each part prints as its label, " ... ", then the text its box could not hold, e.g. "8.
        // Course in the Wards ... " followed by the rest.
        flow.paragraph(left, right - left, part.label + s(" ... ") + part.rest, plain);
        flow.advance(2);
    }
}

QList<Cf3Printout::Overflow> Cf3Printout::drawClinicalRecord(PrintCanvas& canvas) const {
    QList<Overflow> overflow;
    drawHeader(canvas);
    drawClinicalTitle(canvas);
    drawAccreditation(canvas);
    drawPatient(canvas, overflow);
    drawStay(canvas);
    drawClinicalTexts(canvas, overflow);
    drawDisposition(canvas);
    return overflow;
}

// The title band: two thin rules, the title, two rules that print as one.
void Cf3Printout::drawClinicalTitle(PrintCanvas& canvas) const {
    hline(canvas, 134.9, 19, 588);
    hline(canvas, 136.5, 19, 588);
    label(canvas, 19, 140, 569, "PART I - PATIENT'S CLINICAL RECORD",
          look(9.6, true).aligned(Qt::AlignCenter));
    // 0.55 mm, heavier than the 0.25-mm thin rules, closes the title band.
    hline(canvas, 154.3, 19, 588, 0.55);
}

// 1. The accreditation number, one character per cell.
void Cf3Printout::drawAccreditation(PrintCanvas& canvas) const {
    const TextStyle item = look(8.5);
    label(canvas, 20, 163, 262,
          "1. PhilHealth Accreditation No. (PAN) - Institutional Health "
          "Care Provider:",
          item);
    const double pitch = 16.92;
    hline(canvas, 173.8, 283.37, 283.37 + 9 * pitch);
    QString accreditation;
    // Ten walls make nine cells 16.92 pt wide, from 283.37 to 435.65.
    for (int i = 0; i < 10; ++i)
        vline(canvas, 283.37 + i * pitch, 162.6, 174.5);
    // A missing ACC digit becomes a space so the later digits keep their cells; only the first
    // character of each column is used.
    for (int i = 1; i <= 9; ++i) {
        const QString one = m_values.value(s("ACC%1").arg(i));
        accreditation += one.isEmpty() ? s(" ") : one.left(1);
    }
    // One comb over the nine cells, each character centred in its own cell.
    canvas.comb(at(283.37, 163, pitch, 10.5), pt(pitch), accreditation,
                TextStyle{.points = 8, .align = Qt::AlignCenter, .minPoints = 6, .wrap = false});
}

// 2. The patient's name on its write line, 3. the chief complaint's box.
void Cf3Printout::drawPatient(PrintCanvas& canvas, QList<Overflow>& overflow) const {
    const TextStyle item = look(8.5);
    label(canvas, 20, 186, 200, "2. Name of Patient", item);
    hline(canvas, 219.9, 24.2, 391.0);
    const TextStyle caption = look(7.2);
    label(canvas, 29, 223, 78, "Last Name,", caption);
    label(canvas, 109, 223, 74, "First Name,", caption);
    label(canvas, 185, 223, 66, "Middle Name", caption);
    label(canvas, 253, 223, 140, "(example: Dela Cruz, Juan Jr., Sipag)", caption);
    // text returns the part the box could not hold; any such rest goes to the continuation page
    // under the item's name.
    const QString name = canvas.text(
        at(26, 203, 364, 16), m_values.value(s("PATNAME")),
        TextStyle{.points = 10, .align = Qt::AlignLeft | Qt::AlignBottom, .minPoints = 6});
    if (!name.isEmpty())
        overflow.append({s("2. Name of Patient"), name});

    // The chief complaint's text is drawn later with the clinical texts, inside this box under its
    // label.
    canvas.rect(at(430.1, 185.3, 158, 112.6), thin);
    label(canvas, 433, 193, 153,
          "3. Chief Complaint / Reason for Admission:", item.aligned(Qt::AlignCenter));
}

// 4. and 5. The admission and the discharge: date combs and time boxes.
void Cf3Printout::drawStay(PrintCanvas& canvas) const {
    const TextStyle item = look(8.5);
    const struct {
        const char* dateLabel;
        const char* timeLabel;
        double baseline;
        const char* prefix;
        const char* am;
        const char* pm;
    } stayRows[] = {
        {"4. Date Admitted:", "Time Admitted:", 254.4, "ADM", "ADMTIME", "ADMTIMEPM"},
        {"5. Date Discharged:", "Time Discharged:", 286.8, "DIS", "DISTIME", "DISTIMEPM"}};
    for (const auto& row : stayRows) {
        label(canvas, 20, row.baseline - 10.5, 80, row.dateLabel, item);
        label(canvas, 245.8, row.baseline - 10.5, 64, row.timeLabel, item);
        // Both rows use the same comb and differ only in the baseline, 32.4 pt apart.
        dateComb(canvas, {102.84, 142.34, 181.82, 11.29, row.baseline, 11.5, true, true},
                 digits(row.prefix), 8);
        // The AM box gets ADMTIME or DISTIME and the PM box the matching PM column; timeBox chops
        // a " AM" or " PM" suffix that matches its own half.
        timeBox(canvas, 311.57, 334.15, row.baseline, 11.5, "AM", m_values.value(s(row.am)), 7.5);
        timeBox(canvas, 362.35, 384.91, row.baseline, 11.5, "PM", m_values.value(s(row.pm)), 7.5);
    }
}

// 6. to 9., the sections of free text with the examination's labels and
// the vital signs' blanks.
void Cf3Printout::drawClinicalTexts(PrintCanvas& canvas, QList<Overflow>& overflow) const {
    const TextStyle item = look(8.5);
    hline(canvas, 307.5, 19, 588);
    label(canvas, 20, 313, 400, "6. Brief History of Present Illness / OB History:", item);
    hline(canvas, 452.2, 19, 588);
    label(canvas, 20, 457.5, 400, "7. Physical Examination ( Pertinent Findings per System )",
          item);
    label(canvas, 25.8, 475, 66, "General Survey:", item);
    for (const auto& row : examRows) {
        label(canvas, 25.8, row.y, 60, row.left, item);
        label(canvas, 88, row.y, 4, ":", item);
        label(canvas, 381.2, row.y, 72, row.right, item);
        label(canvas, 454.7, row.y, 4, ":", item);
    }
    const TextStyle blankValue{
        .points = 8, .align = Qt::AlignCenter, .minPoints = 4.5, .wrap = false};
    // Each label runs from its x to the start of its blank. The value is centred on the line and
    // may shrink to 4.5 pt before the rest overflows. The rest is named after the label without
    // its colon, e.g. "7. Vital Signs, Temperature".
    for (const auto& blank : vitalBlanks) {
        label(canvas, blank.labelX, 500, blank.x0 - blank.labelX, blank.label, item);
        hline(canvas, 510.9, blank.x0, blank.x1);
        const QString rest = canvas.text(at(blank.x0, 498, blank.x1 - blank.x0, 12.5),
                                         m_values.value(s(blank.field)), blankValue);
        if (!rest.isEmpty())
            overflow.append(
                {s("7. Vital Signs, ") + s(blank.label).remove(QLatin1Char(':')), rest});
    }
    hline(canvas, 642.2, 19, 588);
    label(canvas, 20, 649, 400,
          "8. Course in the Wards (attach additional sheets if necessary):", item);
    hline(canvas, 800, 19, 588);
    label(canvas, 20, 807, 560,
          "9. Pertinent Laboratory and Diagnostic Findings: ( CBC, Urinalysis, Fecalysis, X-ray, "
          "Biopsy, etc. )",
          item);
    const TextStyle freeText{.points = 8.5, .align = Qt::AlignLeft | Qt::AlignTop, .minPoints = 6};
    // The areas are drawn after all of the page's rules and labels; each overflow is named by the
    // area's name, e.g. "7. CVS".
    for (const TextArea& area : clinicalTexts) {
        const QString rest = canvas.text(at(area.x, area.y, area.w, area.h),
                                         m_values.value(s(area.field)), freeText);
        if (!rest.isEmpty())
            overflow.append({s(area.name), rest});
    }
}

// 10. The disposition on discharge.
void Cf3Printout::drawDisposition(PrintCanvas& canvas) const {
    const TextStyle item = look(8.5);
    hline(canvas, 913.4, 19, 588, 0.55);
    label(canvas, 20, 939, 110, "10. Disposition on Discharge:", item);
    for (const auto& box : dispositions) {
        // A disposition is ticked only when its column holds exactly "P"; any other text, null
        // included, leaves the box empty.
        canvas.checkBox(at(box.x, 936.0, 11.28, 13.4), m_values.value(s(box.field)) == s("P"));
        // The caption starts 22.3 pt right of its box's left edge, past the 11.28-pt box.
        label(canvas, box.x + 22.3, 937.5, 60, box.caption, item);
    }
    hline(canvas, 968.4, 19, 588);
}

QList<Cf3Printout::Overflow> Cf3Printout::drawMaternityCare(PrintCanvas& canvas) const {
    QList<Overflow> overflow;
    drawMaternityTitle(canvas);
    drawPrenatalConsultation(canvas, overflow);
    drawRiskFactors(canvas);
    drawDeliveryPlan(canvas, overflow);
    drawFollowUpVisits(canvas, overflow);
    drawDeliveryOutcome(canvas, overflow);
    drawPostpartumCare(canvas, overflow);
    drawCertification(canvas, overflow);
    return overflow;
}

void Cf3Printout::write(PrintCanvas& canvas, QList<Overflow>& overflow, const QString& name,
                        const QRectF& box, const QString& value, const TextStyle& style) const {
    const QString rest = canvas.text(box, value, style);
    if (!rest.isEmpty())
        overflow.append({name, rest});
}

// The same test as the dispositions: "P" ticks, anything else does not.
bool Cf3Printout::ticked(const char* field) const {
    return m_values.value(s(field)) == s("P");
}

// The title band: "PART II" in red, the rest in black.
void Cf3Printout::drawMaternityTitle(PrintCanvas& canvas) const {
    hline(canvas, 24.1, 33, 579);
    hline(canvas, 25.7, 33, 579);
    TextStyle partRed = look(10.9, true);
    partRed.colour = red;
    // Both parts are measured so that the whole title centres on x = 306. "PART II" is red, and
    // the black rest starts where its width ends.
    const double titleWidth = (canvas.textWidth(s("PART II"), partRed) +
                               canvas.textWidth(s("- MATERNITY CARE PACKAGE"), look(10.9, true))) /
                              pt(1);
    const double titleX = 306 - titleWidth / 2;
    label(canvas, titleX, 30, 60, "PART II", partRed);
    label(canvas, titleX + canvas.textWidth(s("PART II"), partRed) / pt(1), 30, 250,
          "- MATERNITY CARE PACKAGE", look(10.9, true));
    hline(canvas, 42.2, 33, 579);
    hline(canvas, 43.8, 33, 579);
}

// 1. The initial consultation, 2. the clinical history and examination.
void Cf3Printout::drawPrenatalConsultation(PrintCanvas& canvas, QList<Overflow>& overflow) const {
    const TextStyle text = look(8);
    const TextStyle onLine{
        .points = 8, .align = Qt::AlignHCenter | Qt::AlignBottom, .minPoints = 4.5};
    band(canvas, 48.6, 66.7, "PRENATAL CONSULTATION");
    item(canvas, 48.4, 78, "1.", "Initial Prenatal Consultation", text, true, 190);
    // Each comb reads the digit columns of its own prefix: IPC here, LMP, EDOD, DATEDEL, SCHED and
    // DIS further on.
    dateComb(canvas, maternity.initialConsultation, digits("IPC"), 7);

    // 2. Clinical history and physical examination.
    item(canvas, 48.4, 101, "2.", "Clinical History and Physical Examination", text, true, 400);
    item(canvas, 56.9, 117.5, "a.", "Vital signs are normal", text, true, 216);
    canvas.checkBox(box2(219.3, 117.0), ticked("VITAL_A"));
    item(canvas, 56.9, 140, "b.", "Ascertain the present Pregnancy is low-Risk", text, true, 216);
    canvas.checkBox(box2(219.3, 139.6), ticked("VITAL_B"));
    item(canvas, 250, 118, "c.", "Menstrual History  LMP", text, true, 338);
    dateComb(canvas, maternity.lastMenstruation, digits("LMP"), 7);
    label(canvas, 446, 118, 60, "Age of Menarche", text);
    hline(canvas, 128.3, 506, 541);
    // The age of menarche is bottom-aligned on the line drawn just below its box; a rest that does
    // not fit is named "2c. Age of Menarche".
    write(canvas, overflow, s("2c. Age of Menarche"), at(506, 118, 35, 10),
          m_values.value(s("CLIN_C_AOM")), onLine);
    item(canvas, 249, 140, "d.", "Obstetric History", text, true, 325);
    label(canvas, 327.6, 140, 8, "G", text);
    label(canvas, 369, 140, 6, "P", text);
    label(canvas, 402.6, 140, 3, "(", text);
    label(canvas, 489, 140, 3, ")", text);
    // G and P stand alone. T, P, A and L sit inside the parentheses, each with its letter under
    // the line and a comma after every one but L, whose line ends past 487.
    const struct {
        double x0, x1;
        const char* field;
        const char* below;
        const char* name;
    } counts[] = {{336.3, 358.0, "CLIN_GRAVIDA", "", "G"},
                  {375.2, 401.2, "CLIN_PARITY", "", "P"},
                  {405.4, 422.8, "CLIN_FULLTERM", "T", "T"},
                  {427.0, 444.4, "CLIN_PREMATURE", "P", "P (premature)"},
                  {448.7, 466.1, "CLIN_ABORTION", "A", "A"},
                  {470.3, 487.7, "CLIN_LIVING", "L", "L"}};
    for (const auto& count : counts) {
        hline(canvas, 150.9, count.x0, count.x1);
        if (*count.below) {
            label(canvas, count.x0, 152.5, count.x1 - count.x0, count.below,
                  text.aligned(Qt::AlignCenter), 9);
            if (count.x1 < 487)
                label(canvas, count.x1 + 0.5, 143, 4, ",", text);
        }
        // Overflow is named per count, e.g. "2d. Obstetric History, P (premature)".
        write(canvas, overflow, s("2d. Obstetric History, ") + s(count.name),
              at(count.x0, 140.5, count.x1 - count.x0, 10), m_values.value(s(count.field)), onLine);
    }
}

// 3. and 4. The obstetric and the medical or surgical risk factors.
void Cf3Printout::drawRiskFactors(PrintCanvas& canvas) const {
    const TextStyle text = look(8);
    const TextStyle risk = look(7.6);
    const auto risks = [&](const auto& factors, double firstTop) {
        for (const auto& factor : factors) {
            // Rows are 13.55 pt apart from firstTop; e.g. an obstetric risk in row 2 sits at 170.1
            // + 27.1 = 197.2.
            const double top = firstTop + factor.row * 13.55;
            label(canvas, riskTextX[factor.column], top,
                  riskBoxX[factor.column] - 3 - riskTextX[factor.column], factor.caption, risk,
                  11.3);
            canvas.checkBox(box2(riskBoxX[factor.column], top), ticked(factor.field));
        }
    };
    item(canvas, 48.4, 157, "3.", "Obstetric risk factors", text, true, 300);
    risks(obRisks, 170.1);
    item(canvas, 48.4, 215, "4.", "Medical/Surgical risk factors", text, true, 300);
    risks(medicalRisks, 227.7);
}

// 5. The admitting diagnosis, 6. the delivery plan.
void Cf3Printout::drawDeliveryPlan(PrintCanvas& canvas, QList<Overflow>& overflow) const {
    const TextStyle text = look(8);
    item(canvas, 48.4, 278, "5.", "Admitting Diagnosis", text, true, 127);
    hline(canvas, 288.6, 128.9, 574.1);
    // The 270–288 box ends at the write line at 288.6, and the diagnosis is bottom-aligned on it,
    // shrinking to 5 pt before the rest overflows.
    write(canvas, overflow, s("5. Admitting Diagnosis"), at(130, 270, 444, 18),
          m_values.value(s("ADMITINGDIAGNOSIS")),
          TextStyle{.points = 8, .align = Qt::AlignLeft | Qt::AlignBottom, .minPoints = 5});
    item(canvas, 48.4, 295, "6.", "Delivery Plan", text, true, 300);
    item(canvas, 56.9, 317, "a.", "Orientation to MCP/Availment of Benefits", text, true, 220);
    // Yes and no are separate columns, each ticked by its own "P".
    canvas.checkBox(box2(223.6, 316.8), ticked("ORIENT_YES"));
    canvas.checkBox(box2(240.9, 316.8), ticked("ORIENT_NO"));
    label(canvas, 221, 329, 14, "yes", look(7, false, true).aligned(Qt::AlignCenter), 9);
    label(canvas, 238.3, 329, 14, "no", look(7, false, true).aligned(Qt::AlignCenter), 9);
    item(canvas, 305, 317, "b.", "Expected date of delivery", text, true, 398);
    dateComb(canvas, maternity.expectedDelivery, digits("EDOD"), 7);
}

// 7. The follow-up visits, columns 2nd to 12th.
void Cf3Printout::drawFollowUpVisits(PrintCanvas& canvas, QList<Overflow>& overflow) const {
    const TextStyle text = look(8);
    item(canvas, 48.4, 346, "7.", "Follow-up Prenatal Consultation", text, true, 400);
    item(canvas, 56.9, 362.5, "a.", "Prenatal Consultation No.", text, true, 152);
    item(canvas, 56.9, 376.5, "b.", "Date of visit", text, true, 111);
    label(canvas, 112, 377.5, 34, "(mm/ dd/ yy)", look(5.5), 9);
    const char* const ordinals[] = {"2nd", "3rd", "4th",  "5th",  "6th", "7th",
                                    "8th", "9th", "10th", "11th", "12th"};
    const TextStyle cell{.points = 7.5, .align = Qt::AlignCenter, .minPoints = 3.5};
    hline(canvas, 386.8, maternity.visitsLeft, maternity.visitsLeft + 11 * visitPitch);
    // Column i is visit i + 2, the 2nd to the 12th. Its values come from columns named by a prefix
    // plus the visit number, e.g. AOG_5 for the 5th visit's age of gestation.
    for (int i = 0; i < 11; ++i) {
        const double x = i * visitPitch;
        const int visit = i + 2;
        // The ordinal box (22.32 wide at 154.46 + x) and the value boxes below it (30.96 wide at
        // 150.14 + x) share the middle 165.62 + x.
        canvas.rect(at(154.46 + x, 362.0, 22.32, 11.3), thin);
        label(canvas, 154.46 + x, 362.6, 22.32, ordinals[i], look(7.8).aligned(Qt::AlignCenter));
        vline(canvas, maternity.visitsLeft + x, 375.9, 386.8);
        // The month, day and year cells are 12.96 pt each; the ticks at 12.96 and 25.92 split one
        // 38.88-pt pitch into three.
        vline(canvas, maternity.visitsLeft + x + maternity.visitCell, 381.0, 386.8);
        vline(canvas, maternity.visitsLeft + x + 25.92, 381.0, 386.8);
        // The date of a visit is held in three columns, e.g. DOV5M, DOV5D and DOV5Y.
        const QString prefix = s("DOV%1").arg(visit);
        const char* parts[] = {"M", "D", "Y"};
        for (int part = 0; part < 3; ++part)
            canvas.text(
                at(maternity.visitsLeft + x + part * maternity.visitCell, 376.5,
                   maternity.visitCell, 10),
                m_values.value(prefix + QLatin1String(parts[part])),
                TextStyle{.points = 7, .align = Qt::AlignCenter, .minPoints = 4, .wrap = false});
        for (const auto& row : visitRows) {
            // The text is inset 0.3 pt from the walls and 0.2 pt from top and bottom so it stays
            // inside the drawn rectangle.
            const QRectF box = at(150.14 + x, row.top, 30.96, 11.3);
            canvas.rect(box, thin);
            // Overflow is named per row and visit, e.g. "7d.1. Weight, 5th visit".
            write(canvas, overflow,
                  s("7%1 %2, %3 visit").arg(s(row.number), s(row.caption), s(ordinals[i])),
                  box.adjusted(0.3, 0.2, -0.3, -0.2),
                  m_values.value(QLatin1String(row.prefix) + QString::number(visit)), cell);
        }
    }
    // The closing wall after the 11th column; inside the loop each column draws only its own left
    // wall.
    vline(canvas, maternity.visitsLeft + 11 * visitPitch, 375.9, 386.8);
    for (const auto& row : visitRows) {
        // Rows numbered d.1 to d.5 are indented under the "d. Weight & Vital signs" heading drawn
        // after the loop.
        const bool sub = row.number[0] == 'd';
        item(canvas, sub ? 65 : 56.9, row.top, row.number, row.caption, text, true, 148);
    }
    item(canvas, 56.9, 403.6, "d.", "Weight & Vital signs:", text, true, 200);
}

// 8. The delivery, 9. and 10. its outcome, 11. the postpartum follow-up,
// 12. the discharge.
void Cf3Printout::drawDeliveryOutcome(PrintCanvas& canvas, QList<Overflow>& overflow) const {
    const TextStyle text = look(8);
    const TextStyle onLine{
        .points = 8, .align = Qt::AlignHCenter | Qt::AlignBottom, .minPoints = 4.5};
    band(canvas, 490.7, 508.9, "DELIVERY OUTCOME");
    item(canvas, 48.4, 515, "8.", "Date and Time of Delivery", text, true, 170);
    label(canvas, 173.7, 515, 18, "Date", text);
    dateComb(canvas, maternity.delivery, digits("DATEDEL"), 7);
    label(canvas, 316.2, 515, 18, "Time", text);
    timeBoxes(canvas, maternity.deliveryTime, m_values.value(s("DATEDELTIMEAM")),
              m_values.value(s("DATEDELTIMEPM")), 7);
    item(canvas, 48.4, 549, "9.", "Maternal Outcome:", text, true, 127);
    label(canvas, 178.8, 549, 62, "Pregnancy Uterine,", text);
    item(canvas, 48.4, 583, "10.", "Birth Outcome:", text, true, 127);
    for (const WriteLine& line : outcomeLines) {
        hline(canvas, line.y, line.x0, line.x1);
        label(canvas, line.x0, line.y + 1.5, line.x1 - line.x0, line.caption,
              look(6.5).aligned(Qt::AlignCenter), 9);
        // The value box stands 11 pt above the line, 10.5 high, with the text bottom-aligned onto
        // the line; the caption sits 1.5 pt below it.
        write(canvas, overflow, s(line.caption), at(line.x0, line.y - 11, line.x1 - line.x0, 10.5),
              m_values.value(s(line.field)), onLine);
    }
    item(canvas, 48.4, 611, "11.",
         "Scheduled Postpartum  follow-up consultation 1 week after delivery", text, true, 333);
    dateComb(canvas, maternity.postpartumFollowUp, digits("SCHED"), 7);
    item(canvas, 48.4, 634, "12.", "Date and Time of Discharge", text, true, 170);
    label(canvas, 173.7, 634, 18, "Date", text);
    // The discharge reuses the DIS digits and the DISTIME columns read in prepare for page 1, so
    // both pages show the same discharge.
    dateComb(canvas, maternity.discharge, digits("DIS"), 7);
    label(canvas, 320.6, 634, 18, "Time", text);
    timeBoxes(canvas, maternity.dischargeTime, m_values.value(s("DISTIME")),
              m_values.value(s("DISTIMEPM")), 7);
}

// 13. to 18. What was done after the delivery, and the remarks.
void Cf3Printout::drawPostpartumCare(PrintCanvas& canvas, QList<Overflow>& overflow) const {
    const TextStyle text = look(8);
    const TextStyle risk = look(7.6);
    band(canvas, 661.1, 679.3, "POSTPARTUM CARE");
    label(canvas, 326, 686, 28, "done", look(7, false, true).aligned(Qt::AlignCenter), 9);
    label(canvas, 451, 686, 40, "Remarks", look(7, false, true), 9);
    item(canvas, 48.4, 723.3, "15.", "Counselling and Education", text, true, 330);
    for (const auto& row : postpartum) {
        // Only the numbered items at x 48.4 get red numbers; the lettered a. and b. at 56.9 stay
        // black.
        const bool red = row.numberX < 50;
        item(canvas, row.numberX, row.top, row.number, row.caption, risk, red, 333);
        if (*row.small) {
            // The parenthesised part follows the caption, set smaller, and
            // ends before the "done" box.
            const double start = row.numberX + canvas.textWidth(s(row.number), risk) / pt(1) + 2.5 +
                                 canvas.textWidth(s(row.caption), risk) / pt(1) + 3;
            label(canvas, start, row.top + 0.5, 334 - start, row.small, look(6.96));
        }
        // The box lies under the "done" heading, and the remarks line runs from just past it to
        // the right margin.
        canvas.checkBox(box2(335.9, row.top), ticked(row.done));
        hline(canvas, row.top + 11.3, 353.6, 574.1);
        // Overflow is named after the row, e.g. "18. Schedule the next postpartum follow-up
        // (remarks)".
        write(canvas, overflow, s("%1 %2 (remarks)").arg(s(row.number), s(row.caption)),
              at(355, row.top, 219, 11), m_values.value(s(row.remarks)),
              TextStyle{.points = 7.5,
                        .align = Qt::AlignLeft | Qt::AlignBottom,
                        .minPoints = 4.5,
                        .wrap = false});
    }
}

// 19. The attending physician's or midwife's certification.
void Cf3Printout::drawCertification(PrintCanvas& canvas, QList<Overflow>& overflow) const {
    const TextStyle text = look(8);
    const TextStyle onLine{
        .points = 8, .align = Qt::AlignHCenter | Qt::AlignBottom, .minPoints = 4.5};
    canvas.rect(at(46.4, 813.7, 527.9, 85.7), thin);
    item(canvas, 48.4, 815, "19.", "Certification of Attending Physician/Midwife:", text, true,
         400);
    TextStyle statement = look(8.64, true, true);
    statement.family = s("Nimbus Roman");
    label(canvas, 75.6, 842, 290,
          "I certify that the above information given in this form are true and correct.",
          statement);
    hline(canvas, 874.2, 55.4, 275.9);
    label(canvas, 55.4, 879.5, 220.5, "Signature Over Printed Name of Attending Physician/Midwife",
          look(7).aligned(Qt::AlignCenter), 9);
    // The name is bottom-aligned in a box ending at 873.5, just above the signature line at 874.2.
    write(canvas, overflow, s("19. Attending Physician"), at(57, 860, 218, 13.5),
          m_values.value(s("ATNDGPHYSNAME")), onLine);
    // The date signed is the discharge date; it reuses the DIS digits in a comb without hyphens or
    // captions.
    dateComb(canvas, maternity.dateSigned, digits("DIS"), 7);
    label(canvas, 357.6, 880, 95, "Date Signed (Month / Day / Year)",
          look(6.5).aligned(Qt::AlignCenter), 9);
}

} // namespace kelvor
