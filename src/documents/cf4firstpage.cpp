#include "documents/cf4firstpage.h"

#include "base/literal.h"
#include "report/printcanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <initializer_list>

namespace kelvor {

namespace {

// The form was measured in points on a scan whose 500-pt frame sits 40 pt
// from the left edge; 16 pt more centres it on the 8.5 in paper.
constexpr double kShift = 16;
constexpr double kLeft = 40;
constexpr double kRight = 540.5;
constexpr double kThin = 0.2; // mm, the printed rules are hairlines

QRectF at(double x, double y, double w, double h) {
    return QRectF(pt(x + kShift), pt(y), pt(w), pt(h));
}

QPointF point(double x, double y) {
    return QPointF(pt(x + kShift), pt(y));
}

// How the form's own texts and the written-in data are set.
enum class Look {
    Title,   // section title bar: bold, centred
    Item,    // numbered item label: bold
    Option,  // text beside a tick box or a blank
    Caption, // tiny caption under a write line
};

TextStyle lookStyle(Look look) {
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    switch (look) {
    case Look::Title:
        return TextStyle{
            .points = 7, .bold = true, .align = Qt::AlignCenter, .minPoints = 5, .wrap = false};
    case Look::Item:
        return TextStyle{
            .points = 6.5, .bold = true, .align = left, .minPoints = 4.5, .wrap = false};
    case Look::Option:
        return TextStyle{.points = 6, .align = left, .minPoints = 4.5, .wrap = false};
    case Look::Caption:
        return TextStyle{.points = 4.5, .align = Qt::AlignCenter, .minPoints = 3.5, .wrap = false};
    }
    return {};
}

// What is written in: one line that shrinks and, at worst, wraps; free text
// shrinks to fit its box rather than being cut.
TextStyle writeIn(Qt::Alignment horizontal = Qt::AlignLeft) {
    return TextStyle{.points = 8, .align = horizontal | Qt::AlignVCenter, .minPoints = 4.5};
}
TextStyle freeText(double points) {
    return TextStyle{.points = points, .align = Qt::AlignLeft | Qt::AlignTop, .minPoints = 4.5};
}

struct Label {
    const char* text;
    double x, y, w, h;
    Look look;
};

// The form's fixed texts, top to bottom (points, before the shift).
const Label kLabels[] = {
    // I.
    {"I. HEALTH CARE INSTITUTION (HCI) INFORMATION", kLeft, 148.5, 500.5, 11, Look::Title},
    {"1. Name of HCI", 43, 161, 290, 8, Look::Item},
    {"2. Accreditation Number", 344, 161, 190, 8, Look::Item},
    {"3. Address of HCI", 43, 186.5, 200, 8, Look::Item},
    {"Bldg No. and Name/Lot/Block", 40, 209.2, 78, 8.8, Look::Caption},
    {"Street/Subdivision/Village", 118, 209.2, 70, 8.8, Look::Caption},
    {"Barangay/City/Municipality", 188, 209.2, 130.5, 8.8, Look::Caption},
    {"Province", 318.5, 209.2, 169, 8.8, Look::Caption},
    {"Zip Code", 487.5, 209.2, 53, 8.8, Look::Caption},
    // II.
    {"II. PATIENT'S DATA", kLeft, 218, 500.5, 10.8, Look::Title},
    {"1. Name of Patient", 43, 231, 300, 8, Look::Item},
    {"Last Name", 40, 249.5, 111.5, 11, Look::Caption},
    {"First Name", 151.5, 249.5, 114, 11, Look::Caption},
    {"Middle Name", 265.5, 249.5, 135.3, 11, Look::Caption},
    {"2. PIN", 404, 231, 30, 8, Look::Item},
    {"3. Age", 404, 252, 30, 8, Look::Item},
    {"4. Sex", 404, 274.5, 40, 8, Look::Item},
    {"Male", 467, 273.5, 16, 11, Look::Option},
    {"Female", 499.5, 273.5, 38, 11, Look::Option},
    {"5. Chief Complaint", 43, 263, 300, 8, Look::Item},
    {"6. Admitting Diagnosis", 43, 294.5, 170, 8, Look::Item},
    {"7. Discharge Diagnosis", 221.5, 294.5, 175, 8, Look::Item},
    {"8. a. 1st Case Rate Code", 404, 294.5, 134, 8, Look::Item},
    {"8. b. 2nd Case Rate Code", 404, 315.5, 134, 8, Look::Item},
    // III.
    {"III. REASON FOR ADMISSION", kLeft, 376.5, 500.5, 10.7, Look::Title},
    {"1. History of Present Illness:", 43, 389.5, 300, 8, Look::Item},
    {"2.a. Pertinent Past Medical History:", 43, 488.5, 300, 8, Look::Item},
    {"2.b. OB/GYN History", 43, 546.5, 200, 8, Look::Item},
    {"G", 43, 556, 9, 9, Look::Option},
    {"P", 73, 556, 7, 9, Look::Option},
    {"(", 99.5, 556, 5, 9, Look::Option},
    {"-", 125.5, 556, 4, 9, Look::Option},
    {"-", 151, 556, 4, 9, Look::Option},
    {"-", 176.5, 556, 4, 9, Look::Option},
    {")", 201.5, 556, 4, 9, Look::Option},
    {"LMP:", 205.5, 556, 18, 9, Look::Option},
    {"NA", 314.5, 554, 20, 11, Look::Option},
    {"3. Pertinent Signs and Symptoms on Admission (tick applicable box/es):", 43, 571.5, 450, 8,
     Look::Item},
    {"(site)", 346, 713.2, 26, 11, Look::Option},
    {"4. Referred from another health care institution (HCI):", 42.5, 748, 176, 8, Look::Item},
    {"No", 237, 746.5, 14, 11, Look::Option},
    {"Yes, Specify Reason", 269, 746.5, 58, 11, Look::Option},
    {"Name of Originating HCI", 268, 764, 72, 10, Look::Option},
    {"5. Physical Examination on Admission (Pertinent Findings per System)", 43, 788, 376, 8,
     Look::Item},
    {"Height:", 434, 795, 24, 8.5, Look::Option},
    {"(cm)", 499, 795, 20, 8.5, Look::Option},
    {"Weight:", 434, 807.5, 26, 8.5, Look::Option},
    {"(kg)", 501, 807.5, 20, 8.5, Look::Option},
    {"General Survey", 51, 804, 66, 10.5, Look::Option},
    {"Vital Signs:", 51, 833, 66, 9, Look::Option},
    {"BP:", 123, 833, 10, 9, Look::Option},
    {"HR:", 221.6, 833, 12, 9, Look::Option},
    {"RR:", 304.4, 833, 13, 9, Look::Option},
    {"Temp:", 389.5, 833, 24, 9, Look::Option},
    {"HEENT:", 51, 850, 66, 11, Look::Option},
    {"Others:", 122, 882, 27, 9, Look::Option},
};

struct Rule {
    double x0, y0, x1, y1;
};

// Rules inside the frame, then the write lines of the blanks.
const Rule kRules[] = {
    // Full-width rules: title bars, rows.
    {kLeft, 159.5, kRight, 159.5},
    {kLeft, 184, kRight, 184},
    {kLeft, 209.2, kRight, 209.2},
    {kLeft, 218, kRight, 218},
    {kLeft, 228.8, kRight, 228.8},
    {kLeft, 249.5, kRight, 249.5},
    {kLeft, 292, kRight, 292},
    {kLeft, 334.2, kRight, 334.2},
    {kLeft, 355.5, kRight, 355.5},
    {kLeft, 376.5, kRight, 376.5},
    {kLeft, 387.2, kRight, 387.2},
    {kLeft, 486, kRight, 486},
    {kLeft, 569.2, kRight, 569.2},
    {kLeft, 740.5, kRight, 740.5},
    {kLeft, 780, kRight, 780},
    // Partial rules and dividers.
    {kLeft, 260.5, 400.8, 260.5},
    {400.8, 271.2, kRight, 271.2},
    {400.8, 313.2, kRight, 313.2},
    {341, 159.5, 341, 184},
    {400.8, 228.8, 400.8, 334.2},
    {218.5, 292, 218.5, 334.2},
    {118, 209.2, 118, 218},
    {188, 209.2, 188, 218},
    {318.5, 209.2, 318.5, 218},
    {487.5, 209.2, 487.5, 218},
    {151.5, 249.5, 151.5, 260.5},
    {265.5, 249.5, 265.5, 260.5},
    // OB/GYN blanks: G, P, the four bracketed counts, LMP.
    {53, 565.5, 70, 565.5},
    {81, 565.5, 96, 565.5},
    {106, 565.5, 124, 565.5},
    {130, 565.5, 150, 565.5},
    {155, 565.5, 174, 565.5},
    {181, 565.5, 200, 565.5},
    {224, 565.5, 292, 565.5},
    // Pain site and other signs.
    {298, 722.5, 345, 722.5},
    {420, 723, 534, 723},
    // Referral.
    {328, 758, 534, 758},
    {342, 774.5, 532.5, 774.5},
    // Physical examination.
    {459, 803, 498, 803},
    {461, 815.5, 500, 815.5},
    {297, 815, 410, 815},
    {133, 843.5, 198, 843.5},
    {234, 843.5, 298, 843.5},
    {318, 843.5, 380, 843.5},
    {414, 843.5, 479, 843.5},
    {149.5, 892.5, 263, 892.5},
};

// A field's text printed in its box.
struct Value {
    QString Cf4FirstPage::*field;
    const char* label; // names the text where it is continued

    double x, y, w, h;
    Qt::Alignment align;
};

const Value kValues[] = {
    {&Cf4FirstPage::hospital, "I.1 Name of HCI", 43, 170.5, 295, 13, Qt::AlignLeft},
    {&Cf4FirstPage::accreditation, "I.2 Accreditation Number", 344, 170.5, 194, 13, Qt::AlignLeft},
    {&Cf4FirstPage::hciAddress, "I.3 Address of HCI", 43, 195, 442, 14, Qt::AlignLeft},
    {&Cf4FirstPage::zipCode, "Zip Code", 489.5, 195, 49, 14, Qt::AlignHCenter},
    {&Cf4FirstPage::lastName, "Last Name", 42, 239, 107.5, 10.5, Qt::AlignHCenter},
    {&Cf4FirstPage::firstName, "First Name", 153.5, 239, 110, 10.5, Qt::AlignHCenter},
    {&Cf4FirstPage::middleName, "Middle Name", 267.5, 239, 131.3, 10.5, Qt::AlignHCenter},
    {&Cf4FirstPage::pin, "II.2 PIN", 436, 230.5, 102, 18, Qt::AlignLeft},
    {&Cf4FirstPage::age, "II.3 Age", 436, 251, 102, 19, Qt::AlignLeft},
    {&Cf4FirstPage::chiefComplaint, "II.5 Chief Complaint", 43, 271.5, 355, 20, Qt::AlignLeft},
    {&Cf4FirstPage::caseRate1, "II.8a 1st Case Rate Code", 404, 302.5, 134, 10.5, Qt::AlignLeft},
    {&Cf4FirstPage::caseRate2, "II.8b 2nd Case Rate Code", 404, 323.5, 134, 10.5, Qt::AlignLeft},
    {&Cf4FirstPage::gravidity, "G", 53, 556, 17, 9, Qt::AlignHCenter},
    {&Cf4FirstPage::parity, "P", 81, 556, 15, 9, Qt::AlignHCenter},
    {&Cf4FirstPage::fullTerm, "Full term", 106, 556, 18, 9, Qt::AlignHCenter},
    {&Cf4FirstPage::premature, "Premature", 130, 556, 20, 9, Qt::AlignHCenter},
    {&Cf4FirstPage::abortion, "Abortion", 155, 556, 19, 9, Qt::AlignHCenter},
    {&Cf4FirstPage::living, "Living", 181, 556, 19, 9, Qt::AlignHCenter},
    {&Cf4FirstPage::lmp, "LMP", 224, 556, 68, 9, Qt::AlignHCenter},
    {&Cf4FirstPage::painSite, "Pain (site)", 298, 712.5, 47, 10, Qt::AlignHCenter},
    {&Cf4FirstPage::otherSigns, "Other signs and symptoms", 420.5, 712.5, 113.5, 10.5,
     Qt::AlignLeft},
    {&Cf4FirstPage::referralReason, "Reason for referral", 329, 746.5, 205, 11, Qt::AlignLeft},
    {&Cf4FirstPage::originatingHci, "Name of Originating HCI", 343, 764, 189.5, 10.5,
     Qt::AlignLeft},
    {&Cf4FirstPage::height, "Height", 459, 794.5, 39, 8.5, Qt::AlignHCenter},
    {&Cf4FirstPage::weight, "Weight", 461, 807, 39, 8.5, Qt::AlignHCenter},
    {&Cf4FirstPage::alteredSensoriumText, "Altered sensorium", 297.5, 804, 112.5, 10.5,
     Qt::AlignLeft},
    {&Cf4FirstPage::bp, "BP", 133, 833.5, 65, 9.5, Qt::AlignHCenter},
    {&Cf4FirstPage::hr, "HR", 234, 833.5, 64, 9.5, Qt::AlignHCenter},
    {&Cf4FirstPage::rr, "RR", 318, 833.5, 62, 9.5, Qt::AlignHCenter},
    {&Cf4FirstPage::temp, "Temp", 414, 833.5, 65, 9.5, Qt::AlignHCenter},
};

// A tick box of the form ticked by a flag of the data.
struct FlagBox {
    double x, y;
    bool Cf4FirstPage::*flag;
};

const FlagBox kFlagBoxes[] = {
    {451, 273.5, &Cf4FirstPage::male},
    {483.5, 273.5, &Cf4FirstPage::female},
    {299.5, 554, &Cf4FirstPage::obNotApplicable},
    {221, 746.5, &Cf4FirstPage::referredNo},
    {253, 746.5, &Cf4FirstPage::referredYes},
};

// A tick box ticked when its field name is in Cf4FirstPage::ticked.
struct NamedOption {
    const char* field;
    const char* caption;
};

// III.3, read down each column.
const NamedOption kSigns[36] = {
    {"ALTEREDMENTALSENSORIUM", "Altered mental sensorium"},
    {"ABDOMINALCRAMP", "Abdominal cramp/pain"},
    {"ANOREXIA", "Anorexia"},
    {"BLEEDINGGUMS", "Bleeding gums"},
    {"BODYWEAKNESS", "Body weakness"},
    {"BLURREDVISION", "Blurring of vision"},
    {"CHESTPAIN", "Chest pain/discomfort"},
    {"CONSTIPATION", "Constipation"},
    {"COUGH", "Cough"},
    {"DIARRHEA", "Diarrhea"},
    {"DIZZINESS", "Dizziness"},
    {"DYSPHAGIA", "Dysphagia"},
    {"DYSPNEA", "Dyspnea"},
    {"DYSURIA", "Dysuria"},
    {"EPISTAXIS", "Epistaxis"},
    {"FEVER", "Fever"},
    {"FREQOFURINATION", "Frequency of urination"},
    {"HEADACHE", "Headache"},
    {"HEMATEMESIS", "Hematemesis"},
    {"HEMATURIA", "Hematuria"},
    {"HEMOPTYSIS", "Hemoptysis"},
    {"IRRITABILITY", "Irritability"},
    {"JAUNDICE", "Jaundice"},
    {"LOWEREXTREMITYEDEMA", "Lower extremity edema"},
    {"MYALGIA", "Myalgia"},
    {"ORTHOPNEA", "Orthopnea"},
    {"PAIN", "Pain,"},
    {"PALPITATIONS", "Palpitations"},
    {"SEIZURES", "Seizures"},
    {"SKINRASHES", "Skin rashes"},
    {"STOOLBLOODY", "Stool, bloody/black tarry/mucoid"},
    {"SWEATS", "Sweating"},
    {"URGENCYOFURINATION", "Urgency"},
    {"VOMITING", "Vomiting"},
    {"WEIGHTLOSS", "Weight loss"},
    {"PERTINENT_OTHERS", "Others"},
};
constexpr double kSignBoxX[4] = {48, 160.5, 267.5, 376.5};
constexpr double kSignTextX[4] = {63.4, 176.3, 282.8, 391.6};
// Where each column's captions must end: the next column's box, or the
// blank that follows "Pain," and "Others".
constexpr double kSignTextEnd[4] = {158, 265, 374, 537};
constexpr double kSignTop = 594;
constexpr double kSignPitch = 14.9;

// III.5: the general survey row, then HEENT's two rows of four.
constexpr double kExamBoxX[4] = {120.5, 219.2, 327, 427};
constexpr double kExamTextX[4] = {136, 234.7, 342.6, 442.7};

struct ExamOption {
    const char* field;
    const char* caption;
    int column;
    double top;
};

const ExamOption kExamOptions[] = {
    {"GENAWAKE", "Awake and alert", 0, 804},
    {"GENALTEREDSENSORIUM", "Altered sensorium:", 1, 804},
    {"HEENTEN", "Essentially normal", 0, 850},
    {"HEENABNORMALPR", "Abnormal pupillary reaction", 1, 850},
    {"HEENCERVICALLYMP", "Cervical lymphadenopathy", 2, 850},
    {"HEENDRYMUCUS", "Dry mucous membrane", 3, 850},
    {"HEENTICTERIC", "Icteric sclerae", 0, 864.5},
    {"HEENTPALE", "Pale conjunctivae", 1, 864.5},
    {"HEENTSUNKENEB", "Sunken eyeballs", 2, 864.5},
    {"HEENSUNKENFON", "Sunken fontanelle", 3, 864.5},
};

// The tick boxes are 12 × 11 pt; the form's text starts right after them.
constexpr double kBoxW = 12;
constexpr double kBoxH = 11;

// II.9 and II.10: a date comb (month-day-year), a time comb (hour:min) and
// the AM/PM boxes, in two rows 21 pt apart.
struct StayRow {
    const char* dateLabel;
    const char* timeLabel;
    double timeLabelX;
    double top;
    QString Cf4FirstPage::*date;
    QString Cf4FirstPage::*time;
    bool Cf4FirstPage::*am;
    bool Cf4FirstPage::*pm;
};

const StayRow kStayRows[] = {
    {"9. a. Date Admitted:", "9. b. Time Admitted:", 304, 334.2, &Cf4FirstPage::admittedDate,
     &Cf4FirstPage::admittedTime, &Cf4FirstPage::admittedAm, &Cf4FirstPage::admittedPm},
    {"10. a. Date Discharged:", "10. b. Time Discharged:", 302, 355.5,
     &Cf4FirstPage::dischargedDate, &Cf4FirstPage::dischargedTime, &Cf4FirstPage::dischargedAm,
     &Cf4FirstPage::dischargedPm},
};

// One group of comb cells and the part of the value it holds.
struct CombGroup {
    double x;
    int from;
    int cells;
    const char* caption;
};

constexpr double kCombPitch = 12;
const CombGroup kDateGroups[] = {{120, 0, 2, "month"}, {151.5, 2, 2, "day"}, {183, 4, 4, "year"}};
const CombGroup kTimeGroups[] = {{392, 0, 2, "hour"}, {423.5, 2, 2, "min"}};

// The page's frame and the boxes free texts fill (points, before the shift).
struct Place {
    double x, y, w, h;
};

struct Cf4FirstPageBoxes {
    Place frame{kLeft, 148.5, kRight - kLeft, 896.5 - 148.5};
    Place admittingDiagnosis{43, 302.5, 173, 31};
    Place dischargeDiagnosis{221.5, 302.5, 177, 31};
    Place history{43, 398, 494, 87};
    Place pastHistory{43, 497, 494, 48.5};
    Place heightAndWeight{422.5, 787, 107.5, 40.5}; // a box of their own
    Place bloodPressureSlash{162, 834, 6, 8};
    Place heentOthers{150, 881.5, 386, 10.5};
};
constexpr Cf4FirstPageBoxes kBoxes;

QRectF at(const Place& place) {
    return at(place.x, place.y, place.w, place.h);
}

void rule(PrintCanvas& canvas, const Rule& r) {
    canvas.line(point(r.x0, r.y0), point(r.x1, r.y1), kThin);
}

void label(PrintCanvas& canvas, const char* text, QRectF box, Look look) {
    canvas.text(box, s(text), lookStyle(look));
}

// Open-top comb cells: a baseline with a short tick at every cell boundary.
void combCells(PrintCanvas& canvas, double x, double baseline, int cells, double pitch) {
    canvas.line(point(x, baseline), point(x + cells * pitch, baseline), kThin);
    for (int i = 0; i <= cells; ++i)
        canvas.line(point(x + i * pitch, baseline - 3.5), point(x + i * pitch, baseline), kThin);
}

// Comb groups with their captions underneath and `separator` between them;
// `value` is spread over the cells, one character each.
void combGroups(PrintCanvas& canvas, std::initializer_list<CombGroup> groups, double baseline,
                const QString& value, const char* separator) {
    const TextStyle digit{.points = 7.5, .align = Qt::AlignCenter, .minPoints = 5, .wrap = false};
    const CombGroup* previous = nullptr;
    for (const CombGroup& group : groups) {
        const double width = group.cells * kCombPitch;
        combCells(canvas, group.x, baseline, group.cells, kCombPitch);
        label(canvas, group.caption, at(group.x, baseline + 0.3, width, 5.5), Look::Caption);
        canvas.comb(at(group.x, baseline - 9.5, kCombPitch, 8.5), pt(kCombPitch),
                    value.mid(group.from, group.cells), digit);
        if (previous) {
            const double gapStart = previous->x + previous->cells * kCombPitch;
            label(canvas, separator, at(gapStart, baseline - 10, group.x - gapStart, 7),
                  Look::Option);
        }
        previous = &group;
    }
}

// Texts of mixed weight on one line (the header's reminders), set smaller
// when the line would run past `width`.
struct Run {
    const char* text;
    bool bold;
};

void runs(PrintCanvas& canvas, double x, double y, double width, std::initializer_list<Run> parts,
          double points) {
    auto advance = [&](const Run& run, double size) {
        QFont font(TextStyle().family);
        font.setPointSizeF(size);
        font.setBold(run.bold);
        return QFontMetricsF(font, canvas.painter().device()).horizontalAdvance(s(run.text)) /
               canvas.scale();
    };
    double total = 0;
    for (const Run& run : parts)
        total += advance(run, points);
    const double available = pt(width);
    double size = points;
    if (total > available)
        size = points * available / total;
    double left = pt(x + kShift);
    for (const Run& run : parts) {
        const double runWidth = advance(run, size);
        TextStyle style{.points = size,
                        .bold = run.bold,
                        .align = Qt::AlignLeft | Qt::AlignVCenter,
                        .minPoints = size,
                        .wrap = false};
        // A little slack: the layout and the metrics may differ by a hair.
        canvas.text(QRectF(left, pt(y), runWidth + pt(2), pt(8)), s(run.text), style);
        left += runWidth;
    }
}

// The header's texts beside the reminders: the insurer's name in type where
// the official copy has its logo, then the form's name and edition.
struct HeaderText {
    const char* text;
    double x, y, w, h;
    double points;
    bool bold;
    bool italic;
    Qt::Alignment align;
};

const HeaderText kHeaderTexts[] = {
    {"PhilHealth", 43, 60, 160, 22, 16, true, false, Qt::AlignLeft | Qt::AlignBottom},
    {"Your Partner in Health", 45, 82, 160, 9, 6, false, true, Qt::AlignLeft | Qt::AlignTop},
    {"This form may be reproduced and is NOT FOR SALE", 300, 60.5, 238, 8, 6.5, true, false,
     Qt::AlignRight | Qt::AlignVCenter},
    {"CF4", 400, 69, 116, 17, 14, true, false, Qt::AlignCenter},
    {"(Claim Form 4)", 400, 86, 116, 8, 7, true, false, Qt::AlignCenter},
    {"August 2018", 400, 94, 116, 8, 7, true, false, Qt::AlignCenter},
    {"Series #", 320, 104.5, 54, 8, 7, true, false, Qt::AlignRight | Qt::AlignVCenter},
    {"IMPORTANT REMINDERS:", 43, 108.5, 200, 8, 6.5, true, false, Qt::AlignLeft | Qt::AlignVCenter},
};

void drawHeader(PrintCanvas& canvas) {
    for (const HeaderText& h : kHeaderTexts)
        canvas.text(at(h.x, h.y, h.w, h.h), s(h.text),
                    TextStyle{.points = h.points,
                              .bold = h.bold,
                              .italic = h.italic,
                              .align = h.align,
                              .minPoints = h.points,
                              .wrap = false});
    combCells(canvas, 377, 114.5, 13, 12.15);

    runs(canvas, 43, 116.5, 495,
         {{"PLEASE FILL OUT APPROPRIATE FIELDS. WRITE IN CAPITAL LETTERS AND CHECK THE "
           "APPROPRIATE BOXES.",
           false}},
         5.5);
    runs(canvas, 43, 124.3, 495,
         {{"This form, together with other supporting documents, should be filed within ", false},
          {"sixty (60) calendar days", true},
          {" from date of discharge.", false}},
         5.5);
    runs(canvas, 43, 132.1, 495,
         {{"All information, fields and tick boxes in this form are necessary. ", false},
          {"Claim forms with incomplete information shall not be processed.", true}},
         5.5);
    runs(canvas, 43, 139.9, 495,
         {{"FALSE / INCORRECT INFORMATION OR MISREPRESENTATION SHALL BE SUBJECT TO CRIMINAL, "
           "CIVIL OR ADMINISTRATIVE LIABILITIES.",
           true}},
         5.5);
}

void drawStayRow(PrintCanvas& canvas, const Cf4FirstPage& data, const StayRow& row) {
    const double baseline = row.top + 15.2;
    label(canvas, row.dateLabel, at(43, row.top + 2.8, 75, 8), Look::Item);
    label(canvas, row.timeLabel, at(row.timeLabelX, row.top + 2.8, 390 - row.timeLabelX, 8),
          Look::Item);
    combGroups(canvas, {kDateGroups[0], kDateGroups[1], kDateGroups[2]}, baseline, data.*row.date,
               "-");
    combGroups(canvas, {kTimeGroups[0], kTimeGroups[1]}, baseline, data.*row.time, ":");
    const double boxTop = row.top + 4.3;
    canvas.checkBox(at(450, boxTop, kBoxW, 10.5), data.*row.am);
    label(canvas, "AM", at(463.5, boxTop, 10, 10.5), Look::Option);
    canvas.checkBox(at(474.5, boxTop, kBoxW, 10.5), data.*row.pm);
    label(canvas, "PM", at(488, boxTop, 12, 10.5), Look::Option);
}

void drawSigns(PrintCanvas& canvas, const Cf4FirstPage& data) {
    for (int i = 0; i < 36; ++i) {
        const int column = i / 9;
        const double top = kSignTop + (i % 9) * kSignPitch;
        const NamedOption& sign = kSigns[i];
        canvas.checkBox(at(kSignBoxX[column], top, kBoxW, kBoxH),
                        data.ticked.contains(s(sign.field)));
        // "Pain," and "Others" are followed by their blank.
        const bool blankFollows = i % 9 == 8 && column >= 2;
        const double end =
            blankFollows ? kSignTextX[column] + (column == 2 ? 15 : 27) : kSignTextEnd[column];
        label(canvas, sign.caption, at(kSignTextX[column], top, end - kSignTextX[column], kBoxH),
              Look::Option);
    }
}

void drawExamination(PrintCanvas& canvas, const Cf4FirstPage& data) {
    // The height and weight sit in a box of their own.
    canvas.rect(at(kBoxes.heightAndWeight), kThin);
    for (const ExamOption& option : kExamOptions) {
        canvas.checkBox(at(kExamBoxX[option.column], option.top, kBoxW, kBoxH),
                        data.ticked.contains(s(option.field)));
        const double end = option.column == 3 ? 537 : kExamBoxX[option.column + 1] - 3;
        label(canvas, option.caption,
              at(kExamTextX[option.column], option.top, end - kExamTextX[option.column], kBoxH),
              Look::Option);
    }
    // The form's "/" splits the blood pressure blank; a written value
    // carries its own.
    if (data.bp.isEmpty())
        label(canvas, "/", at(kBoxes.bloodPressureSlash), Look::Option);
}

} // namespace

QList<Cf4Overflow> drawCf4FirstPage(PrintCanvas& canvas, const Cf4FirstPage& data,
                                    bool tallDiagnoses) {
    drawHeader(canvas);

    canvas.rect(at(kBoxes.frame), kThin);
    for (const Rule& r : kRules)
        rule(canvas, r);
    for (const Label& l : kLabels)
        label(canvas, l.text, at(l.x, l.y, l.w, l.h), l.look);

    for (const StayRow& row : kStayRows)
        drawStayRow(canvas, data, row);
    for (const FlagBox& box : kFlagBoxes)
        canvas.checkBox(at(box.x, box.y, kBoxW, kBoxH), data.*box.flag);
    drawSigns(canvas, data);

    // What does not fit its box even at the smallest size is continued on
    // the next page, under its name.
    QList<Cf4Overflow> overflow;
    const auto write = [&](const char* name, const QRectF& box, const QString& text,
                           const TextStyle& style) {
        const QString rest = canvas.text(box, text, style);
        if (!rest.isEmpty())
            overflow.append({s(name), rest});
    };
    // With long diagnoses the second page carries the HEENT "Others" text.
    drawExamination(canvas, data);
    if (!tallDiagnoses)
        write("HEENT Others", at(kBoxes.heentOthers), data.heentOthers,
              TextStyle{.points = 7.5, .align = Qt::AlignLeft | Qt::AlignBottom, .minPoints = 4.5});

    for (const Value& value : kValues)
        write(value.label, at(value.x, value.y, value.w, value.h), data.*value.field,
              writeIn(value.align));

    // The diagnoses are set small and keep to their boxes, long ones too:
    // the date rows below them print there. What even the smallest size
    // cannot hold is continued.
    const TextStyle diagnosis = freeText(6);
    write("II.6 Admitting Diagnosis", at(kBoxes.admittingDiagnosis), data.admittingDiagnosis,
          diagnosis);
    write("II.7 Discharge Diagnosis", at(kBoxes.dischargeDiagnosis), data.dischargeDiagnosis,
          diagnosis);
    write("III.1 History of Present Illness", at(kBoxes.history), data.history, freeText(7.5));
    write("III.2a Pertinent Past Medical History", at(kBoxes.pastHistory), data.pastHistory,
          freeText(7.5));
    return overflow;
}

} // namespace kelvor
