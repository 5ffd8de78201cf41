/*
 * Builds the CF4 printout from the stay, hospital, summary, order and medicine datasets, then
 * prints it as a first page and a flowing second page. prepare reopens the hospital and stay
 * datasets, refreshes the summary's print copy, resets the first-page record and runs the read
 * steps in a fixed order; readStayOutcome relies on the diagnoses and discharge digits that
 * readPatient and readAdmission have already stored in m_first. draw prints page 1, collects what
 * did not fit there and hands it to the second page, whose sections share one SecondPage: a
 * PageFlow, two text styles and a line height. m_texts, filled by readSummary, supplies the second
 * page's "Others" texts.
 */
#include "documents/cf4printout.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "documents/documentdata.h"
#include "documents/printfields.h"
#include "medication/medicationdata.h"
#include "report/pageflow.h"
#include "report/printcanvas.h"
#include "summary/summarydata.h"
#include "summary/summaryrecord.h"

#include <QLocale>

namespace kelvor {

namespace {

// A diagnosis longer than this does not fit the first page's boxes.
constexpr int diagnosisRoom = 108;

// Printed in place of a drug list when the summary's OPD, NB or WB print field is "Y".
const char* const noticeText = "DRUGS AND MEDICINE NOT REQUIRED";

// True only when the print text is exactly "P"; any other value, including an empty one, reads as
// unticked.
bool marked(const Dataset& rows, const char* column) {
    return printText(rows, s(column)) == QLatin1String("P");
}

// The digits of a group of single-digit fields; empty when the first is
// null (no date).
QString digits(const Dataset& rows, std::initializer_list<const char*> columns) {
    // Concatenates the fields in the order given; for example, fields holding 0, 9, 3 and 0 give
    // "0930".
    QString result;
    for (const char* column : columns) {
        // A closed or empty dataset, or a null in any of the columns rather than just the first,
        // discards the digits gathered so far and yields an empty string.
        if (!rows.isOpen() || rows.isEmpty() || rows.isNull(s(column)))
            return {};
        result += rows.value(s(column)).toString();
    }
    return result;
}

// The second page's physical examination sections: title, boxes (caption,
// print copy field) and the section's "Others" text.
struct Box {
    // Caption printed beside the tick box.
    const char* caption;
    // Print copy field name, looked up in m_first.ticked.
    const char* field;
};
struct Section {
    const char* title;
    // Drawn four to a row, so the row count is the list size divided by four and rounded up.
    std::initializer_list<Box> boxes;
    // Key into m_texts for the section's free text.
    const char* others;
};

// Drawn on the second page in this order, each section followed by its "Others" line.
const Section sections[] = {
    {"CHEST/LUNGS:",
     {{"Essentially normal", "CHESTEN"},
      {"Assymetrical chest expansion", "CHESTASYM"},
      {"Decreased breath sounds", "CHESTDECREASEDBS"},
      {"Wheezes", "CHESTWHEEZING"},
      {"Lump/s over breast(s)", "CHESTLUMPS"},
      {"Rales/crackles/rhonchi", "CHESTRALES"},
      {"Intercostal rib/clavicular retraction", "CHESTINTER"}},
     "CHESOTHERS"},
    {"CVS:",
     {{"Essentially normal", "CVSEN"},
      {"Displaced apex beat", "CVSDISPLACED"},
      {"Heaves and/or chills", "CVSHEAVES"},
      {"Pericardial bulge", "CVSPERI"},
      {"Irregular rhythm", "CVSIRREG"},
      {"Muffled heart sounds", "CVSMUFFLED"},
      {"Murmur", "CVSMURMUR"}},
     "CVSOTHERS"},
    {"ABDOMEN:",
     {{"Essentially normal", "ABDEN"},
      {"Abdominal rigidity", "ABDRIGIDITY"},
      {"Abdomen tenderness", "ABDTENDER"},
      {"Hyperactive bowel sounds", "ABDHYPERACTIVE"},
      {"Palpable mass(es)", "ABDMASS"},
      {"Tympanitic/dull abdomen", "ABDLYMPANITIC"},
      {"Uterine contraction", "ABDUTERINE"}},
     "ABDOTHERS"},
    {"GU (IE)",
     {{"Essentially normal", "GUEN"},
      {"Blood stained in exam finger", "GUBLOOD"},
      {"Cervical dilatation", "GUCERVICAL"},
      {"Presence of abdominal discharge", "GUDISCHARGE"}},
     "GUOTHERS"},
    {"SKIN/EXTREMITIES:",
     {{"Essentially normal", "SKINEN"},
      {"Clubbing", "SKINCLUBBING"},
      {"Cold clammy skin", "SKINCOLD"},
      {"Cyanosis/mottled skin", "SKINCYANOSIS"},
      {"Edema/swelling", "SKINEDEMA"},
      {"Decreased mobility", "SKINMUSCLES"},
      {"Pail nailbeds", "SKINPALE"},
      {"Poor skin turgor", "SKINPOOR"},
      {"Rashes/petechiae", "SKINPETECHIAE"},
      {"Weak pulses", "SKINWEAK"}},
     "SKINOTHERS"},
    {"NEURO-EXAM",
     {{"Essentially normal", "NEUROEN"},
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

// Holds references only, so the four data objects must outlive the printout.
Cf4Printout::Cf4Printout(SummaryData& summaryData, MedicineData& medicineData, OrderData& orderData,
                         DocumentData& documentData)
    : m_summaryData(summaryData)
    , m_medicineData(medicineData)
    , m_orderData(orderData)
    , m_documentData(documentData) {}

// Each call rebuilds every field from scratch, so one object can prepare several stays in turn.
void Cf4Printout::prepare(int stayId, const QString& attendingPhysician) {
    Dataset& hospital = m_documentData.brw_HCI;
    // The hospital block always comes from the HCI record with ID 1.
    hospital.reopenWhere(s("WHERE ID = 1"));
    Dataset& stay = m_summaryData.brw_Patient;
    stay.reopenWhere(s("WHERE D.ID = ?"), {stayId});
    const Dataset& summary = m_summaryData.qry_RFA;
    Dataset& copy = m_summaryData.tb_RFA;
    // Without a summary, the print copy is emptied so readSummary cannot pick up ticks or texts
    // left from an earlier stay.
    if (summary.isOpen() && !summary.isEmpty())
        fillPrintCopy(summary, copy);
    else if (copy.isOpen())
        copy.emptyTable();

    // Reset first because readSummary only inserts into ticked and some fields are only assigned
    // conditionally; a previous stay's values would otherwise survive.
    m_first = Cf4FirstPage();
    readPatient(stayId);
    readAdmission();
    readSummary();
    // Must follow readPatient and readAdmission: it reads the diagnoses for m_tall and copies the
    // discharge digits.
    readStayOutcome(attendingPhysician);
    readOrders(stayId);
    readMedicines();
}

// I. and II.: the hospital, the patient and the diagnoses.
void Cf4Printout::readPatient(int stayId) {
    const Dataset& hospital = m_documentData.brw_HCI;
    const Dataset& stay = m_summaryData.brw_Patient;
    Cf4FirstPage& page = m_first;
    page.hospital = printText(hospital, s("HOSPITAL"));
    page.accreditation = printText(hospital, s("PHICACCREDITATIONNO"));
    page.hciAddress = printText(hospital, s("ADDRESS"));
    page.zipCode = printText(hospital, s("ZIPCODE"));
    page.lastName = printText(stay, s("LASTNAME"));
    page.firstName = printText(stay, s("FIRSTNAME"));
    page.middleName = printText(stay, s("MIDDLENAME"));
    page.pin = printText(stay, s("PHICPATIDNO"));
    page.age = printText(stay, s("AGEYY"));
    page.male = marked(stay, "SEXM");
    page.female = marked(stay, "SEXF");
    // The chief complaint as typed in the editor, saved or not.
    const Dataset& record = m_summaryData.qry_HospRec;
    // The editor's record is used only when it is open, non-empty and belongs to this stay;
    // otherwise the stay's saved chief complaint is used.
    page.chiefComplaint =
        record.isOpen() && !record.isEmpty() && record.value(s("ID")).toInt() == stayId
            ? printText(record, s("CHIEFCOMPLAINT"))
            : printText(stay, s("CHIEFCOMPLAINT"));
    // The stay column is spelled ADMITINGDIAGNOSIS and must be looked up exactly so.
    page.admittingDiagnosis = printText(stay, s("ADMITINGDIAGNOSIS"));
    page.dischargeDiagnosis = printText(stay, s("PRINCIPALDIAGNOSIS"));
    page.caseRate1 = printText(stay, s("ICDCODE1"));
    page.caseRate2 = printText(stay, s("ICDCODE2"));
}

// II.9 and II.10: the admission's and the discharge's digits and halves of
// the day, from the stay's print fields.
void Cf4Printout::readAdmission() {
    const Dataset& stay = m_summaryData.brw_Patient;
    Cf4FirstPage& page = m_first;
    // Two passes with the same code: "ADM" fills the admission fields and "DIS" the discharge
    // fields, through pointers into m_first.
    for (const auto& [prefix, date, time, am, pm] :
         {std::tuple{"ADM", &page.admittedDate, &page.admittedTime, &page.admittedAm,
                     &page.admittedPm},
          std::tuple{"DIS", &page.dischargedDate, &page.dischargedTime, &page.dischargedAm,
                     &page.dischargedPm}}) {
        const QByteArray p(prefix);
        // With "ADM" these are ADMM1, ADMM2, ADMD1 … ADMY4, then ADMH1, ADMH2, ADMMIN1, ADMMIN2;
        // the order gives month, day, year, then hour and minute.
        const QByteArray names[] = {p + "M1", p + "M2", p + "D1", p + "D2", p + "Y1",   p + "Y2",
                                    p + "Y3", p + "Y4", p + "H1", p + "H2", p + "MIN1", p + "MIN2"};
        *date = digits(stay, {names[0].constData(), names[1].constData(), names[2].constData(),
                              names[3].constData(), names[4].constData(), names[5].constData(),
                              names[6].constData(), names[7].constData()});
        *time = digits(stay, {names[8].constData(), names[9].constData(), names[10].constData(),
                              names[11].constData()});
        *am = marked(stay, (p + "AM").constData());
        *pm = marked(stay, (p + "PM").constData());
    }
}

// III. and the examination: the summary as typed, with the print
// copy's ticks and its texts whole.
void Cf4Printout::readSummary() {
    const Dataset& stay = m_summaryData.brw_Patient;
    const Dataset& summary = m_summaryData.qry_RFA;
    const Dataset& copy = m_summaryData.tb_RFA;
    Cf4FirstPage& page = m_first;
    page.history = printText(summary, s("HISTORYOFPRESENTILLNESS"));
    page.pastHistory = printText(summary, s("PERTINENTMEDHISTORY"));
    page.gravidity = printText(summary, s("GRAVIDITY"));
    page.parity = printText(summary, s("PARITY"));
    page.fullTerm = printText(summary, s("FULLTERM"));
    page.premature = printText(summary, s("PREMATURE"));
    page.abortion = printText(summary, s("ABORTION"));
    page.living = printText(summary, s("LIVING"));
    // A null or absent LMP leaves the reset empty string, so the blank prints empty.
    if (summary.isOpen() && !summary.isEmpty() && !summary.isNull(s("LMP")))
        page.lmp = datetext::date(summary.value(s("LMP")).toDate());
    page.obNotApplicable = marked(summary, "OBGYN_NAY");
    // Cleared on every call so texts from an earlier stay cannot reach the second page.
    m_texts.clear();
    if (copy.isOpen() && !copy.isEmpty()) {
        for (const Field& field : copy.fields()) {
            const QString value = copy.value(field.name).toString();
            // Single-character string fields are tick boxes and count only when they hold "P";
            // every other field, of whatever type, is kept as its trimmed text under its field
            // name.
            if (field.type == FieldType::String && field.size == 1) {
                if (value == QLatin1String("P"))
                    page.ticked.insert(field.name);
            } else {
                m_texts.insert(field.name, value.trimmed());
            }
        }
    }
    // The copy's texts are cut to its columns' widths; the boxes print the
    // summary's whole text and carry on what they cannot hold.
    wholeTexts(summary, copy, m_texts);
    page.painSite = m_texts.value(s("PAIN_SITE"));
    page.otherSigns = m_texts.value(s("PERTINENT_OTHERS_STATE"));
    page.referredNo = marked(stay, "TRANSNO");
    page.referredYes = marked(stay, "TRANSYES");
    page.referralReason = printText(stay, s("TRANSREASON"));
    page.originatingHci = printText(stay, s("NAMEREFHCI"));
    page.alteredSensoriumText = m_texts.value(s("GENALTEREDSENSORIUMTXT"));
    page.bp = m_texts.value(s("VITALBP"));
    page.hr = m_texts.value(s("VITALHR"));
    page.rr = m_texts.value(s("VITALRR"));
    page.temp = m_texts.value(s("VITALTEMP"));
    page.height = m_texts.value(s("HEIGHT"));
    page.weight = m_texts.value(s("WEIGHT"));
    page.heentOthers = m_texts.value(s("HEENOTH"));
}

// What the second page needs of the stay: the variant, the notice, the
// certifying physician, the date signed and the outcome.
void Cf4Printout::readStayOutcome(const QString& attendingPhysician) {
    const Dataset& stay = m_summaryData.brw_Patient;
    const Dataset& summary = m_summaryData.qry_RFA;
    const Cf4FirstPage& page = m_first;
    // Either diagnosis longer than 108 characters after trimming sets m_tall; for example, a
    // 120-character discharge diagnosis moves the HEENT "Others" text to the second page.
    m_tall = page.admittingDiagnosis.trimmed().size() > diagnosisRoom ||
             page.dischargeDiagnosis.trimmed().size() > diagnosisRoom;
    // Any one of the three flags being "Y" is enough for the notice.
    const bool noMedicines = printText(summary, s("OPD")) == QLatin1String("Y") ||
                             printText(summary, s("NB")) == QLatin1String("Y") ||
                             printText(summary, s("WB")) == QLatin1String("Y");
    // An empty notice still takes its line on the second page; only its text is blank.
    m_notice = noMedicines ? s(noticeText) : QString();
    m_attendingPhysician = attendingPhysician;
    // The "MMddyyyy" digits, or empty when any discharge digit is null; they fill the date-signed
    // comb.
    m_dischargeDate = page.dischargedDate;
    m_outcomes.clear();
    // Names must match the outcomes drawn in drawOutcome, which looks them up in m_outcomes.
    for (const char* box : {"IMPROVED", "HAMA", "EXPIRED", "ABSCONDED", "TRANSFERRED"}) {
        if (marked(stay, box))
            m_outcomes.insert(s(box));
    }
}

// The course in the ward: the stay's validated orders, by date.
void Cf4Printout::readOrders(int stayId) {
    Dataset& orders = m_orderData.brw_DocOrder;
    // Only orders that are not cancelled and are validated, bound to this stay's record number.
    orders.reopenWhere(s("where CANCELLED = 'N' and HOSPITALRECNO = ? AND VALIDATE = 'Y'"),
                       {stayId});
    Dataset& orderRows = m_orderData.tb_DocOrders;
    if (!orderRows.isOpen())
        orderRows.open();
    // The order table is emptied, then refilled row for row with the same entries pushed to
    // m_orders, so the two stay in step.
    orderRows.emptyTable();
    m_orders.clear();
    const int ordered = orders.fieldIndex(s("DATEORDERED"));
    const int order = orders.fieldIndex(s("DOCTORSORDER"));
    for (int row = 0; row < orders.recordCount(); ++row) {
        const QVariant at = orders.valueAt(row, ordered);
        // A null order date prints as an empty date cell rather than a converted invalid date.
        const Order entry{at.isNull() ? QString() : datetext::localShortDateTime(at.toDateTime()),
                          orders.valueAt(row, order).toString()};
        m_orders << entry;
        orderRows.append();
        orderRows.setValue(s("DATETIME"), entry.dateTime);
        orderRows.setValue(s("DESCRIPTION"), entry.description);
        orderRows.post();
    }
}

// The drugs and medicines: the medicine record as the drugs page holds it.
void Cf4Printout::readMedicines() {
    Dataset& medicines = m_medicineData.tb_Drugs;
    Dataset& medicineRows = m_medicineData.tb_Meds;
    if (!medicineRows.isOpen())
        medicineRows.open();
    // Emptied even when tb_Drugs is closed, so a stay without a medicine record prints no drugs.
    medicineRows.emptyTable();
    m_medicines.clear();
    if (medicines.isOpen()) {
        // A fixed US English locale keeps the cost format independent of the system locale: 1234.5
        // becomes "1,234.50", with two decimals always.
        const QLocale money(QLocale::English, QLocale::UnitedStates);
        const int generic = medicines.fieldIndex(s("GENERICDESCRIPTION"));
        const int dosage = medicines.fieldIndex(s("DOSAGEDESC"));
        const int cost = medicines.fieldIndex(s("COST"));
        for (int row = 0; row < medicines.recordCount(); ++row) {
            const Medicine entry{medicines.valueAt(row, generic).toString(),
                                 medicines.valueAt(row, dosage).toString(),
                                 money.toString(medicines.valueAt(row, cost).toDouble(), 'f', 2)};
            m_medicines << entry;
            medicineRows.append();
            medicineRows.setValue(s("GENERIC"), entry.generic);
            medicineRows.setValue(s("MEDICINE"), entry.dosage);
            medicineRows.setValue(s("COST"), entry.cost);
            medicineRows.post();
        }
        // Leaves tb_Drugs on its first record after the indexed reads.
        if (!medicines.isEmpty())
            medicines.first();
    }
}

void Cf4Printout::draw(PrintCanvas& canvas) {
    // m_tall tells page 1 to skip the HEENT "Others" text, which drawContinued then prints.
    const QList<Cf4Overflow> overflow = drawCf4FirstPage(canvas, m_first, m_tall);
    // Everything after this flows from the top of a new page.
    canvas.newPage();
    drawSecondPage(canvas, overflow);
}

// The second page: the official frame centred on the long paper (its
// margins, in points as the form was measured), and the measures of what
// flows in it, in millimetres.
struct Cf4SecondPageLayout {
    // The frame edges are given in points and converted with pt; the measures below them are used
    // directly as millimetres.
    double left = pt(56);
    double right = pt(556.5);
    double top = pt(62);
    double bottom = pt(896);
    double textPoints = 7.5;
    double othersLabelWidth = 14; // "Others:" before a section's text
    double boxSize = 3;           // a tick box
    int boxColumns = 4;           // tick boxes a row in the examination
    double boxRowGap = 1.2;
    double dateShare = 0.25;       // the course in the ward's date column
    double genericShare = 0.35;    // the drugs' generic name column
    double costShare = 0.18;       // the drugs' cost column
    // The limit between a framed order row and an order printed as a paragraph that runs over
    // pages.
    double tallestOrder = pt(834); // an order taller runs on over the next page
    int outcomeColumns = 5;
    double reasonLabelWidth = 30; // "Specify Reason :"
    double signatureShare = 0.6;  // the signature line of the certification
    double combOffset = 22;       // the date signed's comb after the signature
    double combCell = 4.2;
    double combGroupGap = 1.5;
};
// Shared by all second-page sections; its values are read, never changed.
constexpr Cf4SecondPageLayout secondPage;

// What the sections of the second page share: the flow they go down and the
// styles they set their texts in.
struct Cf4Printout::SecondPage {
    PrintCanvas& canvas;
    PageFlow flow;
    TextStyle plain;
    TextStyle bold;
    double line; // the height of a line of plain text

    // The flow is bounded by the converted frame edges of secondPage.
    explicit SecondPage(PrintCanvas& c)
        : canvas(c)
        , flow(c, secondPage.left, secondPage.right, secondPage.top, secondPage.bottom) {
        plain.points = secondPage.textPoints;
        // With minPoints equal to points, plain text is never set smaller to fit.
        plain.minPoints = secondPage.textPoints;
        bold = plain.boldened();
        // One line's height measured on "X" at a 100 mm width; it spaces every section below.
        line = canvas.textHeight(100, s("X"), plain);
    }

    // A section's "Others:" and its text over a rule, as long as it is.
    void others(const QString& othersText) {
        // Asks the flow for room for one line plus a millimetre, so the label and its first line
        // stay together.
        flow.ensure(line + 1);
        const double labelWidth = secondPage.othersLabelWidth;
        canvas.text(QRectF(flow.left(), flow.y(), labelWidth, line), s("Others:"), plain);
        const double top = flow.y();
        // A single space stands in for an empty text so the paragraph still takes a line and the
        // rule is drawn under it.
        flow.paragraph(flow.left() + labelWidth, flow.width() - labelWidth,
                       othersText.isEmpty() ? s(" ") : othersText, plain);
        // Keeps at least one line below the label, so the rule never runs through "Others:".
        if (flow.y() < top + line)
            flow.advance(top + line - flow.y());
        canvas.line(QPointF(flow.left() + labelWidth, flow.y()),
                    QPointF(flow.left() + flow.width(), flow.y()), 0.15);
        flow.advance(1.5);
    }

    // A table's column headings over a rule.
    void headings(std::initializer_list<std::pair<const char*, QRectF>> cells) {
        // The cells carry their own rectangles, so callers must build them from the current flow
        // position.
        for (const auto& [caption, cell] : cells)
            canvas.text(cell, s(caption), bold.aligned(Qt::AlignHCenter | Qt::AlignTop));
        // Advances exactly one line, however tall the captions render.
        flow.advance(line);
        canvas.line(QPointF(flow.left(), flow.y()), QPointF(flow.left() + flow.width(), flow.y()),
                    0.15);
        flow.advance(0.8);
    }
};

// The sections run in this fixed order down one flow; each table sets its own new-page headings
// and clears them when it ends.
void Cf4Printout::drawSecondPage(PrintCanvas& canvas, const QList<Cf4Overflow>& overflow) {
    SecondPage page(canvas);
    drawContinued(page, overflow);
    drawExaminationContinued(page);
    drawCourseInTheWard(page);
    drawDrugs(page);
    drawOutcome(page);
    drawCertification(page);
}

// What the first page's boxes could not hold goes on here; with long
// diagnoses, the HEENT "Others" text too.
void Cf4Printout::drawContinued(SecondPage& page, const QList<Cf4Overflow>& overflow) const {
    PrintCanvas& canvas = page.canvas;
    PageFlow& flow = page.flow;
    const double line = page.line;
    if (!overflow.isEmpty()) {
        // Room for the heading and one line of text, so the heading is not left alone at a page
        // foot.
        flow.ensure(line * 2);
        canvas.text(QRectF(flow.left(), flow.y(), flow.width(), line), s("Continued from page 1:"),
                    page.bold);
        flow.advance(line + 0.5);
        for (const Cf4Overflow& part : overflow)
            flow.paragraph(flow.left(), flow.width(), part.label + s(": ... ") + part.rest,
                           page.plain);
        flow.advance(2);
    }
    // Prints the whole HEENT "Others" text from m_texts, not a leftover, because page 1 did not
    // print it at all when m_tall is set.
    if (m_tall)
        page.others(m_texts.value(s("HEENOTH")));
}

// III.5 continued: each system's tick boxes, four a row, and its "Others".
void Cf4Printout::drawExaminationContinued(SecondPage& page) const {
    PrintCanvas& canvas = page.canvas;
    PageFlow& flow = page.flow;
    const double line = page.line;
    flow.ensure(line * 2);
    canvas.text(QRectF(flow.left(), flow.y(), flow.width(), line * 1.4),
                s("5. Physical Examination continued (Pertinent Findings per System)"),
                page.bold.sized(8.5));
    flow.advance(line * 1.6);

    const double boxSize = secondPage.boxSize;
    const int columns = secondPage.boxColumns;
    // Each of the four columns takes a quarter of the flow width.
    const double column = flow.width() / columns;
    // A caption keeps to its line and is set smaller when long.
    TextStyle caption = page.plain;
    caption.wrap = false;
    caption.minPoints = 5;
    for (const Section& section : sections) {
        // Rounds up: seven boxes make two rows, ten boxes make three.
        const int rows = int((section.boxes.size() + columns - 1) / columns);
        // Asks for room for the title, the box rows and the "Others" line, plus four millimetres,
        // before drawing any of them.
        flow.ensure(line * (rows + 2) + 4);
        canvas.text(QRectF(flow.left(), flow.y(), flow.width(), line), s(section.title), page.bold);
        flow.advance(line + 0.8);
        int i = 0;
        for (const Box& box : section.boxes) {
            const double x = flow.left() + (i % columns) * column;
            // Row index i / columns, each row one line plus the row gap down from the section's
            // top.
            const double y = flow.y() + (i / columns) * (line + secondPage.boxRowGap);
            canvas.checkBox(QRectF(x + 1, y, boxSize, boxSize),
                            m_first.ticked.contains(s(box.field)));
            // The caption starts 1.5 mm after the box and leaves about 3 mm of the column unused,
            // so neighbouring captions do not touch.
            canvas.text(QRectF(x + 1 + boxSize + 1.5, y - 0.3, column - boxSize - 3, line),
                        s(box.caption), caption);
            ++i;
        }
        // Moves past all box rows at once, since the loop draws at computed positions without
        // advancing.
        flow.advance(rows * (line + secondPage.boxRowGap) + 0.5);
        page.others(m_texts.value(s(section.others)));
    }
}

// IV. The validated orders, framed, their headings on every page they reach.
void Cf4Printout::drawCourseInTheWard(SecondPage& page) const {
    PrintCanvas& canvas = page.canvas;
    PageFlow& flow = page.flow;
    const double line = page.line;
    const TextStyle& plain = page.plain;
    flow.advance(1);
    flow.bar(s("IV. COURSE IN THE WARD (Attach photocopy of laboratory/imaging results)"));
    const double dateWidth = flow.width() * secondPage.dateShare;
    // Rows that run onto another page carry the column headings there too.
    const auto orderHeadings = [&](PrintCanvas&) {
        page.headings({{"DATE", QRectF(flow.left(), flow.y(), dateWidth, line)},
                       {"DESCRIPTION", QRectF(flow.left() + dateWidth, flow.y(),
                                              flow.width() - dateWidth, line)}});
    };
    flow.ensure(line * 3);
    orderHeadings(canvas);
    // From here until the end of the table, a page break in this section repeats the headings.
    flow.setOnNewPage(orderHeadings);
    const QColor frame(0xc0, 0xc0, 0xc0);
    for (const Order& order : m_orders) {
        // The row is as tall as the taller of its two cells plus 1 mm of padding.
        const double height =
            std::max(canvas.textHeight(dateWidth - 2, order.dateTime, plain),
                     canvas.textHeight(flow.width() - dateWidth - 2, order.description, plain)) +
            1;
        // Orders that fit within tallestOrder get framed cells; longer ones print the date on a
        // line and the description as a paragraph that may cross pages, without frames.
        if (height <= secondPage.tallestOrder) {
            flow.ensure(height);
            const double y = flow.y();
            canvas.rect(QRectF(flow.left(), y, dateWidth, height), 0.15, frame);
            canvas.rect(QRectF(flow.left() + dateWidth, y, flow.width() - dateWidth, height), 0.15,
                        frame);
            canvas.text(QRectF(flow.left() + 1, y + 0.5, dateWidth - 2, height - 1), order.dateTime,
                        plain);
            canvas.text(QRectF(flow.left() + dateWidth + 1, y + 0.5, flow.width() - dateWidth - 2,
                               height - 1),
                        order.description, plain);
            flow.advance(height);
        } else {
            // An order longer than a page runs on over the next.
            flow.ensure(line);
            canvas.text(QRectF(flow.left() + 1, flow.y() + 0.5, dateWidth - 2, line),
                        order.dateTime, plain);
            flow.paragraph(flow.left() + dateWidth + 1, flow.width() - dateWidth - 2,
                           order.description, plain);
        }
    }
    // Cleared so later sections do not print the order headings after a page break.
    flow.setOnNewPage({});
}

// The surgical procedure's line, then V. the drugs and medicines (or the
// notice that none was required), their headings on every page they reach.
void Cf4Printout::drawDrugs(SecondPage& page) const {
    PrintCanvas& canvas = page.canvas;
    PageFlow& flow = page.flow;
    const double line = page.line;
    const TextStyle& plain = page.plain;
    // Starts two millimetres below the last order row.
    flow.advance(2);
    flow.ensure(line * 4);
    canvas.text(QRectF(flow.left(), flow.y(), flow.width(), line),
                s("SURGICAL PROCECURE/RVS CODE (Attach photocopy of OR Technique)"), page.bold);
    flow.advance(line + 1);
    flow.bar(s("V. DRUGS/MEDICINES"));
    const double genericWidth = flow.width() * secondPage.genericShare;
    const double costWidth = flow.width() * secondPage.costShare;
    // The dosage column takes whatever width the generic and cost shares leave, 47% here.
    const double dosageWidth = flow.width() - genericWidth - costWidth;
    const auto medicineHeadings = [&](PrintCanvas&) {
        page.headings({{"GENERIC NAME", QRectF(flow.left(), flow.y(), genericWidth, line)},
                       {"QUANTITY/DOSAGE/ROUTE",
                        QRectF(flow.left() + genericWidth, flow.y(), dosageWidth, line)},
                       {"TOTAL COST", QRectF(flow.left() + genericWidth + dosageWidth, flow.y(),
                                             costWidth, line)}});
    };
    flow.ensure(line * 3);
    medicineHeadings(canvas);
    flow.setOnNewPage(medicineHeadings);
    flow.ensure(line);
    // Drawn whether or not the notice is empty, so the drug rows always start one line below the
    // headings.
    canvas.text(QRectF(flow.left(), flow.y(), flow.width(), line), m_notice,
                page.bold.aligned(Qt::AlignHCenter | Qt::AlignTop));
    flow.advance(line + 0.5);
    for (const Medicine& medicine : m_medicines) {
        // The cost column is not measured; only the generic and dosage texts set the row height.
        const double height = std::max(canvas.textHeight(genericWidth - 2, medicine.generic, plain),
                                       canvas.textHeight(dosageWidth - 2, medicine.dosage, plain)) +
                              0.8;
        flow.ensure(height);
        const double y = flow.y();
        canvas.text(QRectF(flow.left() + 1, y, genericWidth - 2, height), medicine.generic, plain);
        canvas.text(QRectF(flow.left() + genericWidth + 1, y, dosageWidth - 2, height),
                    medicine.dosage, plain);
        // The cost is right-aligned within 1 mm of the column's right edge.
        canvas.text(QRectF(flow.left() + genericWidth + dosageWidth, y, costWidth - 1, height),
                    medicine.cost, plain.aligned(Qt::AlignRight | Qt::AlignTop));
        flow.advance(height);
    }
    // Cleared so the outcome and certification sections do not repeat the drug headings.
    flow.setOnNewPage({});
}

// VI. The stay's outcome ticked, and the reason's blank line.
void Cf4Printout::drawOutcome(SecondPage& page) const {
    PrintCanvas& canvas = page.canvas;
    PageFlow& flow = page.flow;
    const double line = page.line;
    const double boxSize = secondPage.boxSize;
    flow.advance(2);
    flow.bar(s("VI. OUTCOME OF PATIENTS"));
    flow.ensure(line * 3);
    // outcomeColumns is used as the count of this array, so the two must match.
    const char* const outcomes[] = {"IMPROVED", "HAMA", "EXPIRED", "ABSCONDED", "TRANSFERRED"};
    const double outcomeWidth = flow.width() / secondPage.outcomeColumns;
    for (int i = 0; i < secondPage.outcomeColumns; ++i) {
        const double x = flow.left() + i * outcomeWidth + 2;
        // Ticked when readStayOutcome found the same name marked "P" on the stay.
        canvas.checkBox(QRectF(x, flow.y(), boxSize, boxSize), m_outcomes.contains(s(outcomes[i])));
        canvas.text(QRectF(x + boxSize + 1.5, flow.y() - 0.3, outcomeWidth - boxSize - 4, line),
                    s(outcomes[i]), page.plain);
    }
    flow.advance(line + 2);
    canvas.text(QRectF(flow.left() + 2, flow.y(), secondPage.reasonLabelWidth, line),
                s("Specify Reason :"), page.plain);
    // The reason's line sits one line below the label's top, under its baseline.
    canvas.line(QPointF(flow.left() + secondPage.reasonLabelWidth, flow.y() + line),
                QPointF(flow.left() + flow.width() - 2, flow.y() + line), 0.15);
    flow.advance(line + 3);
}

// VII. The attending physician's certification: the statement, the name
// over the signature line and the discharge date as the date signed.
void Cf4Printout::drawCertification(SecondPage& page) const {
    PrintCanvas& canvas = page.canvas;
    PageFlow& flow = page.flow;
    const double line = page.line;
    const TextStyle& plain = page.plain;
    flow.bar(s("VII. CERTIFICATION OF HEALTH CARE PROFESSIONAL"));
    // Asks for nine lines so the statement, name, signature line and captions stay on one page.
    flow.ensure(line * 9);
    canvas.text(QRectF(flow.left() + 2, flow.y(), flow.width(), line),
                s("Certification of Attending Health Care Professional:"), page.bold);
    flow.advance(line + 1);
    TextStyle italic = plain;
    italic.italic = true;
    italic.align = Qt::AlignHCenter | Qt::AlignTop;
    canvas.text(QRectF(flow.left(), flow.y(), flow.width(), line),
                s("I certify that the above information given in this form, including all "
                  "attachments, are true and correct."),
                italic);
    // Leaves room above the printed name for a handwritten signature.
    flow.advance(line * 3);
    const double signatureWidth = flow.width() * secondPage.signatureShare;
    canvas.text(QRectF(flow.left(), flow.y(), signatureWidth, line), m_attendingPhysician,
                page.bold.aligned(Qt::AlignHCenter | Qt::AlignBottom));
    // Date signed: the discharge date, one digit a box, a gap between
    // month, day and year.
    const double combLeft = flow.left() + signatureWidth + secondPage.combOffset;
    const double cell = secondPage.combCell;
    // Adds a gap after the month and another after the day: with 4.2 mm cells and a 1.5 mm gap,
    // cell 2 starts at 9.9 mm and cell 4 at 19.8 mm from combLeft.
    const auto cellX = [&](int i) {
        return combLeft + i * cell + (i >= 2 ? secondPage.combGroupGap : 0) +
               (i >= 4 ? secondPage.combGroupGap : 0);
    };
    canvas.text(QRectF(flow.left() + signatureWidth + 2, flow.y(), 20, line), s("Date Signed:"),
                plain);
    // Eight boxes are drawn however long the date is; a digit is written only where
    // m_dischargeDate has one, so an empty date leaves them blank.
    for (int i = 0; i < 8; ++i) {
        const double x = cellX(i);
        canvas.rect(QRectF(x, flow.y() - 0.5, cell, line + 1), 0.15);
        if (i < m_dischargeDate.size()) {
            canvas.text(QRectF(x, flow.y() - 0.5, cell, line + 1), m_dischargeDate.mid(i, 1),
                        plain.aligned(Qt::AlignCenter));
        }
    }
    flow.advance(line + 0.8);
    // The signature line is inset 10 mm from each end of the signature area.
    canvas.line(QPointF(flow.left() + 10, flow.y()),
                QPointF(flow.left() + signatureWidth - 10, flow.y()), 0.2);
    TextStyle small = plain.sized(6);
    small.minPoints = 5;
    small.align = Qt::AlignHCenter | Qt::AlignTop;
    canvas.text(QRectF(flow.left(), flow.y() + 0.5, signatureWidth, line),
                s("Signature over Printed Name of Attending Health Care Professional"), small);
    // The same cell ranges as the date digits, so each caption centres under its own group of
    // cells.
    const struct {
        const char* caption;
        int first;
        int cells;
    } groups[] = {{"month", 0, 2}, {"day", 2, 2}, {"year", 4, 4}};
    for (const auto& group : groups)
        canvas.text(QRectF(cellX(group.first), flow.y() + 0.5, group.cells * cell, line),
                    s(group.caption), small);
}

} // namespace kelvor
