/*
 * Prepares and draws a two-page clinical record for one stay. prepare reads the stay's patient,
 * hospital record, room, PCR row, impression and the clinical summary's print copy into two
 * stores: m_values holds printable texts by name, and m_ticked holds the names of the copy's
 * one-character columns that hold "P". draw reads only those two stores, so prepare must run
 * first. Page 1 is laid out in fixed cells and growing boxes, and page 2 runs through a PageFlow
 * that puts the footer on each page. Both pages add to one list of carried texts, which is printed
 * at the end of page 2.
 */
#include "documents/pcrprintout.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "documents/documentdata.h"
#include "documents/printfields.h"
#include "report/pageflow.h"
#include "report/printcanvas.h"
#include "summary/checklist.h"
#include "summary/stay.h"
#include "summary/summarydata.h"
#include "summary/summaryrecord.h"

namespace kelvor {

namespace {

// Margins in mm on the 215.9 mm wide sheet: 15 on the left and 215.9 − 200.9 = 15 on the right,
// which leaves a width of 185.9.
const double left = 15;
const double right = 200.9;
const double width = right - left;

// A check box on page 2: the caption printed beside it, and the print copy's column whose name in
// m_ticked checks it.
struct Box {
    const char* caption;
    const char* field;
};
// One system of page 2: its bold title, its boxes laid four to a row, and the print copy's column
// (without the "RFA." prefix) whose text fills the "Others:" line.
struct Section {
    const char* title;
    std::initializer_list<Box> boxes;
    const char* others;
};

// The second page's systems, as the hospital's record words them.
const Section sections[] = {
    {"HEENT:",
     {{"Essentialy Normal", "HEENTEN"},
      {"Abnormal pupillary reaction", "HEENABNORMALPR"},
      {"Cervical lymphadenopathy", "HEENCERVICALLYMP"},
      {"Dry mucous membrane", "HEENDRYMUCUS"},
      {"Icteric sclerae", "HEENTICTERIC"},
      {"Pale conjuctivae", "HEENTPALE"},
      {"Sunken eyeballs", "HEENTSUNKENEB"},
      {"Sunken fontanelle", "HEENSUNKENFON"}},
     "HEENOTH"},
    {"CHEST/LUNGS:",
     {{"Essentialy Normal", "CHESTEN"},
      {"Asymmetrical chest expansion", "CHESTASYM"},
      {"Decreased breath sounds", "CHESTDECREASEDBS"},
      {"Wheezes", "CHESTWHEEZING"},
      {"Lump/s over breast(s)", "CHESTLUMPS"},
      {"Rales/crackles/rhonchi", "CHESTRALES"},
      {"Intercostal rib/clavicular retraction", "CHESTINTER"}},
     "CHESOTHERS"},
    {"CVS:",
     {{"Essentialy Normal", "CVSEN"},
      {"Displaced apex beat", "CVSDISPLACED"},
      {"Heaves and/or thrills", "CVSHEAVES"},
      {"Pericardial bulge", "CVSPERI"},
      {"Irregular rhythm", "CVSIRREG"},
      {"Muffled heart sounds", "CVSMUFFLED"},
      {"Murmur", "CVSMURMUR"}},
     "CVSOTHERS"},
    {"ABDOMEN:",
     {{"Essentialy Normal", "ABDEN"},
      {"Abdominal rigidity", "ABDRIGIDITY"},
      {"Abdomen tenderness", "ABDTENDER"},
      {"Hyperactive bowel sounds", "ABDHYPERACTIVE"},
      {"Palpable mass(es)", "ABDMASS"},
      {"Tympanitic/dull abdomen", "ABDLYMPANITIC"},
      {"Uterine contraction", "ABDUTERINE"}},
     "ABDOTHERS"},
    {"GU (IE):",
     {{"Essentialy Normal", "GUEN"},
      {"Blood stained in exam finger", "GUBLOOD"},
      {"Cervical dilatation", "GUCERVICAL"},
      {"Presence of abnormal discharge", "GUDISCHARGE"}},
     "GUOTHERS"},
    {"SKIN/EXTREMITIES:",
     {{"Essentialy Normal", "SKINEN"},
      {"Clubbing", "SKINCLUBBING"},
      {"Cold clammy skin", "SKINCOLD"},
      {"Cyanosis/mottled skin", "SKINCYANOSIS"},
      {"Edema/swelling", "SKINEDEMA"},
      {"Decreased mobility", "SKINMUSCLES"},
      {"Pale nailbeds", "SKINPALE"},
      {"Poor skin turgor", "SKINPOOR"},
      {"Rashes/petechiae", "SKINPETECHIAE"},
      {"Weak pulses", "SKINWEAK"}},
     "SKINOTHERS"},
    {"NEURO-EXAM:",
     {{"Essentialy Normal", "NEUROEN"},
      {"Abnormal gait", "NEUROGAIT"},
      {"Abnormal position sense", "NEUROPOSITION"},
      {"Abnormal/decreased sensation", "NEUROSENSATION"},
      {"Abnormal reflex(es)", "NEUROREFLEXES"},
      {"Poor/altered memory", "NEUROPOORMEMORY"},
      {"Poor muscle tone/strength", "NEUROPOORMUSCLE"},
      {"Poor coordination", "NEUROPOORCOORDINATION"}},
     "NEUROOTHERS"},
};

} // namespace

// Only references are kept, so both data holders must outlive the printout; nothing is read until
// prepare.
PcrPrintout::PcrPrintout(SummaryData& summaryData, DocumentData& documentData)
    : m_summaryData(summaryData)
    , m_documentData(documentData) {}

// Both stores are cleared first, so preparing a second stay leaves nothing of the first behind.
void PcrPrintout::prepare(const Stay& stay, const QString& user) {
    m_values.clear();
    m_ticked.clear();
    m_letterhead = readLetterhead(m_documentData);
    // readStay reopens the patient and hospital-record datasets on this stay before they are read
    // below.
    readStay(m_summaryData, stay.id);
    const Dataset& patient = m_summaryData.brw_Patient;
    // These columns keep their own names as keys in m_values.
    for (const char* column : {"LASTNAME", "FIRSTNAME", "AGEYY"})
        m_values.insert(s(column), printText(patient, s(column)));
    // With no patient row the date is taken from a null value instead of being read from the empty
    // dataset.
    const QVariant admitted = patient.isEmpty() ? QVariant() : patient.value(s("DATETIMEADMITTED"));
    m_values.insert(s("ADMITTED"), datetext::date(admitted));
    const QVariant discharged =
        patient.isEmpty() ? QVariant() : patient.value(s("DATETIMEDISCHARGED"));
    m_values.insert(s("DISCHARGED"), datetext::date(discharged));
    const Dataset& record = m_summaryData.qry_HospRec;
    m_values.insert(s("GENDER"), printText(record, s("GENDER")));
    // The room dataset is reopened for this stay, and the room printed is the row that is current
    // after reopening.
    Dataset& rooms = m_summaryData.qry_RoomRec;
    rooms.reopenWhere(s("WHERE HIS_ROOMRECORD.HOSPITALRECORDID = ?"), {stay.id});
    m_values.insert(s("ROOM"), printText(rooms, s("ROOM")));
    // With the PCR closed or empty, no PCR keys are added, so its boxes print blank because a
    // missing key reads as an empty string.
    const Dataset& pcr = m_documentData.qry_PCR;
    if (pcr.isOpen() && !pcr.isEmpty()) {
        for (const Field& field : pcr.fields()) {
            // Every PCR column is stored under its own name except one-character string columns,
            // which are not printed from the PCR.
            if (field.type != FieldType::String || field.size != 1)
                m_values.insert(field.name, printText(pcr, field.name));
        }
    }
    // Printed on page 2 as the admitting diagnosis.
    m_values.insert(s("IMPRESSION"), printText(m_documentData.qry_MedAbs, s("IMPRESSION")));
    m_values.insert(s("USER"), user);
    m_values.insert(s("PHYSICIAN"), stay.attendingPhysician);
    // The clinical summary's ticks and texts, as the CF4 prints them.
    const Dataset& summary = m_summaryData.qry_RFA;
    // With a summary row, fillPrintCopy builds the print copy from it; without one, the copy is
    // emptied so that rows left from earlier are not read as ticks below.
    Dataset& copy = m_summaryData.tb_RFA;
    if (summary.isOpen() && !summary.isEmpty())
        fillPrintCopy(summary, copy);
    else if (copy.isOpen())
        copy.emptyTable();
    // A one-character string column is a box, ticked only when it holds exactly "P"; every other
    // column goes into m_values under "RFA." plus its name, trimmed.
    if (copy.isOpen() && !copy.isEmpty()) {
        for (const Field& field : copy.fields()) {
            const QString value = copy.value(field.name).toString();
            if (field.type == FieldType::String && field.size == 1) {
                if (value == QLatin1String("P"))
                    m_ticked.insert(field.name);
            } else {
                m_values.insert(s("RFA.") + field.name, value.trimmed());
            }
        }
    }
    // Where the copy's text is a cut-off start of the summary's text, the whole text replaces it
    // under the same "RFA." key.
    wholeTexts(summary, copy, m_values, s("RFA."));
}

// Page 1 and page 2 share one carried list, so texts that page 1 could not hold are printed after
// page 2's last box.
void PcrPrintout::draw(PrintCanvas& canvas) {
    QList<Carried> carried;
    drawFirstPage(canvas, carried);
    canvas.newPage();
    drawSecondPage(canvas, carried);
}

// plain may shrink from 8.5 to 5.5 points to fit a box, and captions are bold, 7.5 points, and
// stay on one line. The flow runs from 15 to 265 mm and draws nothing on a new page.
void PcrPrintout::drawFirstPage(PrintCanvas& canvas, QList<Carried>& carried) {
    TextStyle plain;
    plain.points = 8.5;
    plain.minPoints = 5.5;
    TextStyle caption = plain.boldened().sized(7.5);
    caption.minPoints = 5;
    caption.wrap = false;
    PageFlow flow(canvas, left, right, 15, 265);
    // drawLetterhead returns 25, and the flow starts at 15, so advancing 25 − 15 + 2 = 12 sets the
    // title at y = 27.
    flow.advance(drawLetterhead(canvas, m_letterhead, left, right) - 15 + 2);
    TextStyle title = plain.boldened().sized(12);
    title.align = Qt::AlignHCenter | Qt::AlignTop;
    canvas.text(QRectF(left, flow.y(), width, 7), s("PATIENT'S CLINICAL RECORD"), title);
    flow.advance(9);

    // The patient: captioned cells in a row.
    const auto cells = [&](std::initializer_list<std::tuple<const char*, QString, double>> row) {
        // Each cell takes its share of the width: 0.35 gives 65.065 mm. The value sits after the
        // measured label plus 1.5 mm and stops 1 mm short of the cell's edge. It is carried under
        // its label, colon included. Each call's shares add up to 1, so the row ends at the right
        // margin. The lambda does not make room on the page itself.
        double x = left;
        for (const auto& [label, value, share] : row) {
            const QRectF cell(x, flow.y(), width * share, 7);
            canvas.rect(cell, 0.2);
            const double labelWidth = canvas.textWidth(s(label), caption) + 1.5;
            canvas.text(cell.adjusted(1, 0, 0, 0), s(label),
                        caption.aligned(Qt::AlignLeft | Qt::AlignVCenter));
            setOrCarry(canvas, cell.adjusted(1 + labelWidth, 0, -1, 0), value,
                       plain.aligned(Qt::AlignLeft | Qt::AlignVCenter), s(label), carried);
            x += width * share;
        }
        flow.advance(7);
    };
    cells({{"SURNAME:", m_values.value(s("LASTNAME")), 0.35},
           {"FIRST NAME:", m_values.value(s("FIRSTNAME")), 0.35},
           {"AGE:", m_values.value(s("AGEYY")), 0.15},
           {"SEX:", m_values.value(s("GENDER")), 0.15}});
    cells({{"ROOM:", m_values.value(s("ROOM")), 0.5},
           {"DATE ADMITTED:", m_values.value(s("ADMITTED")), 0.5}});
    // A 2 mm gap between the patient cells and the first history box.
    flow.advance(2);

    // A captioned box whose text grows.
    const auto block = [&](const char* label, const QString& value, double minimum) {
        // The caption and the box's minimum height start on the same page. A text longer than the
        // page runs on through paragraph, and an empty value is set as a blank so that the box
        // still opens. A short text is padded to the minimum: with IMMUNIZATIONS (minimum 9), a
        // caption of 4.5 and one line of about 3.5 reach 8, so the flow advances 1 more before the
        // border is drawn.
        flow.ensure(minimum);
        const double top = flow.y();
        canvas.text(QRectF(left + 1, top + 0.5, width - 2, 4), s(label), caption);
        flow.advance(4.5);
        flow.paragraph(left + 1, width - 2, value.isEmpty() ? s(" ") : value, plain);
        if (flow.y() < top + minimum)
            flow.advance(top + minimum - flow.y());
        canvas.rect(QRectF(left, top, width, flow.y() - top), 0.2);
    };
    block("PAST MEDICAL HISTORY", m_values.value(s("PASTMEDHISTORY")), 12);
    block("FAMILY HISTORY", m_values.value(s("FAMHISTORY")), 10);
    block("OB-GYNE/PEDIATRIC/SURGICAL HISTORY", m_values.value(s("OBSHISTORY")), 10);
    block("NUTRITIONAL STATUS", m_values.value(s("NUTSTATUS")), 9);
    block("IMMUNIZATIONS", m_values.value(s("IMMUNIZATIONS")), 9);

    // The review of systems: the summary's signs, four columns of nine.
    namespace cl = checklist;
    // Room is ensured for ten rows plus 6 mm (52 mm), and the grid itself takes 5 + 9 × 4.6 + 1 =
    // 47.4 mm. Each column is 185.9 / 4 ≈ 46.5 mm wide.
    const double rowHeight = 4.6;
    flow.ensure(rowHeight * 10 + 6);
    const double top = flow.y();
    canvas.text(QRectF(left + 1, top + 0.5, width - 2, 4), s("REVIEW OF SYSTEMS"), caption);
    const double column = width / 4;
    TextStyle option = plain.sized(7.5);
    option.wrap = false;
    option.minPoints = 5;
    for (int i = 0; i < int(cl::ROS.size()); ++i) {
        // The checklist maps sign i to its column and row, and the first row starts 5 mm below the
        // caption.
        const cl::GridCell cell = cl::rosCheckBoxCell(i);
        const double x = left + 1 + cell.column * column;
        const double y = top + 5 + cell.row * rowHeight;
        const QString field = QString(cl::ROS[i]);
        canvas.checkBox(QRectF(x, y, 3, 3), m_ticked.contains(field));
        const QString caption = QString(cl::rosCheckBoxCaptions[i]);
        QString label = caption;
        // These two signs print with their companion texts after ": ", such as the site of the
        // pain.
        if (field == QLatin1String("PAIN"))
            label += s(": ") + m_values.value(s("RFA.PAIN_SITE"));
        else if (field == QLatin1String("PERTINENT_OTHERS"))
            label += s(": ") + m_values.value(s("RFA.PERTINENT_OTHERS_STATE"));
        // The label box starts 4 mm right of the check box and is raised 0.4 mm to line up with
        // it. What does not fit is carried as "REVIEW OF SYSTEMS, " plus the caption.
        setOrCarry(canvas, QRectF(x + 4, y - 0.4, column - 6, 4), label, option,
                   s("REVIEW OF SYSTEMS, ") + caption, carried);
    }
    flow.advance(5 + 9 * rowHeight + 1);
    canvas.rect(QRectF(left, top, width, flow.y() - top), 0.2);

    block("CHIEF COMPLAINT(S)", m_values.value(s("CHIEFCOMP")), 9);
    block("BRIEF HISTORY OF PRESENT ILLNESS/MEDICO LEGAL CASE", m_values.value(s("NOI")), 16);
    // cells does not check the room left on the page, so space for the vital-signs row is ensured
    // here.
    flow.ensure(8);
    // Six equal shares of 1/6 give cells of about 31 mm each.
    cells({{"BP:", m_values.value(s("BP")), 1.0 / 6},
           {"HR:", m_values.value(s("HR")), 1.0 / 6},
           {"RR:", m_values.value(s("RR")), 1.0 / 6},
           {"TEMP:", m_values.value(s("TEMP")), 1.0 / 6},
           {"WT:", m_values.value(s("WT")), 1.0 / 6},
           {"HT:", m_values.value(s("HT")), 1.0 / 6}});
}

// On this page plain text does not shrink (minPoints equals points), while captions may shrink to
// 5 points on one line. line is the height of one plain line across 100 mm and is the unit for all
// spacing below.
void PcrPrintout::drawSecondPage(PrintCanvas& canvas, QList<Carried>& carried) {
    TextStyle plain;
    plain.points = 8;
    plain.minPoints = 8;
    TextStyle bold = plain.boldened();
    TextStyle caption = plain;
    caption.wrap = false;
    caption.minPoints = 5;
    const double line = canvas.textHeight(100, s("X"), plain);
    // The footer is drawn once on this page and then, through PageFlow's onNewPage, on each page
    // the flow starts. The flow's bottom at 264 keeps content above the footer at 268.
    const auto footer = [&](PrintCanvas& page) {
        page.text(QRectF(right - 30, 268, 30, 5), s("F-ER-16.00"),
                  plain.aligned(Qt::AlignRight | Qt::AlignTop));
    };
    footer(canvas);
    PageFlow flow(canvas, left, right, 15, 264, footer);
    canvas.text(QRectF(left, flow.y(), width, line * 1.5), s("PHYSICAL EXAMINATION:"),
                bold.sized(10));
    flow.advance(line * 1.8);

    // "Others:" takes 14 mm, and its text runs on beside it, at least one line tall, with an
    // underline below and a 1.5 mm gap after.
    const auto others = [&](const QString& value) {
        const double top = flow.y();
        canvas.text(QRectF(left, top, 14, line), s("Others:"), plain);
        flow.paragraph(left + 14, width - 14, value.isEmpty() ? s(" ") : value, plain);
        if (flow.y() < top + line)
            flow.advance(top + line - flow.y());
        canvas.line(QPointF(left + 14, flow.y()), QPointF(right, flow.y()), 0.15);
        flow.advance(1.5);
    };
    const double column = width / 4;
    // Box i goes to column i % 4 and row i / 4, and the flow advances by rounded-up rows: seven
    // boxes take (7 + 3) / 4 = 2 rows and ten take 3. Box captions are not carried, and they
    // shrink instead.
    const auto boxes = [&](std::initializer_list<Box> list) {
        int i = 0;
        for (const Box& box : list) {
            const double x = left + (i % 4) * column;
            const double y = flow.y() + (i / 4) * (line + 1.2);
            canvas.checkBox(QRectF(x + 1, y, 3, 3), m_ticked.contains(s(box.field)));
            canvas.text(QRectF(x + 5.5, y - 0.3, column - 6.5, line), s(box.caption), caption);
            ++i;
        }
        flow.advance(((i + 3) / 4) * (line + 1.2) + 0.5);
    };

    // Three lines are ensured so the title and its boxes start together.
    flow.ensure(line * 3);
    canvas.text(QRectF(left, flow.y(), width, line), s("GENERAL SURVEY:"), bold);
    flow.advance(line + 0.8);
    boxes({{"Awake and alert", "GENAWAKE"}, {"Altered sensorium:", "GENALTEREDSENSORIUM"}});
    // Set after the two boxes' row, in the right half (columns 2 and 3).
    flow.paragraph(left + 2 * column, 2 * column, m_values.value(s("RFA.GENALTEREDSENSORIUMTXT")),
                   plain);
    flow.ensure(line * 2);
    canvas.text(QRectF(left, flow.y(), 25, line), s("VITAL SIGNS:"), bold);
    const char* const signs[][2] = {{"BP:", "RFA.VITALBP"},
                                    {"HR:", "RFA.VITALHR"},
                                    {"RR:", "RFA.VITALRR"},
                                    {"Temp:", "RFA.VITALTEMP"}};
    // The four pairs start 40 mm apart from left + 28, so BP's caption is at 43 and its value box
    // runs from 53 to 81. Values may shrink to 5 points, and overflow is carried as, for example,
    // "VITAL SIGNS, BP".
    for (int i = 0; i < 4; ++i) {
        const double x = left + 28 + i * 40;
        canvas.text(QRectF(x, flow.y(), 10, line), s(signs[i][0]), plain);
        TextStyle value = plain;
        value.minPoints = 5;
        setOrCarry(canvas, QRectF(x + 10, flow.y(), 28, line), m_values.value(s(signs[i][1])),
                   value, s("VITAL SIGNS, ") + s(signs[i][0]).remove(QLatin1Char(':')), carried);
        canvas.line(QPointF(x + 10, flow.y() + line), QPointF(x + 38, flow.y() + line), 0.15);
    }
    flow.advance(line + 2);

    // Five lines are ensured so a system's title, its first row of boxes and its Others line start
    // on one page.
    for (const Section& section : sections) {
        flow.ensure(line * 5);
        canvas.text(QRectF(left, flow.y(), width, line), s(section.title), bold);
        flow.advance(line + 0.8);
        boxes(section.boxes);
        others(m_values.value(s("RFA.") + s(section.others)));
    }

    // A bold caption with its text indented 4 mm below it, and an empty value is set as a blank
    // line.
    const auto labelled = [&](const char* label, const QString& value) {
        flow.ensure(line * 2);
        canvas.text(QRectF(left, flow.y(), width, line), s(label), bold);
        flow.advance(line + 0.3);
        flow.paragraph(left + 4, width - 4, value.isEmpty() ? s(" ") : value, plain);
        flow.advance(1.5);
    };
    labelled("PAIN ASSESSMENT (IF APPLICABLE)", m_values.value(s("PAINASSESS")));
    labelled("NUEROLOGIC EXAM (IF APPLICABLE)", m_values.value(s("NEUROEXAM")));
    labelled("ADMITTING DIAGNOSIS:", m_values.value(s("IMPRESSION")));
    // USER is the printing user's name, stored by prepare.
    labelled("ADMITTING PHYSICIAN:", m_values.value(s("USER")));
    labelled("ATTENDING PHYSICIAN'S NAME & SIGNATURE:", m_values.value(s("PHYSICIAN")));
    labelled("DATE DISCHARGED:", m_values.value(s("DISCHARGED")));
    flow.advance(2);
    // Everything either page could not hold follows here under "Continued:".
    flow.carryOn(s("Continued:"), carried, plain);
}

} // namespace kelvor
