#include "documents/cf4printout.h"

#include "base/literal.h"
#include "documents/documentdata.h"
#include "documents/pageflow.h"
#include "documents/printcanvas.h"
#include "documents/printfields.h"
#include "medication/medicationdata.h"
#include "summary/summarydata.h"
#include "summary/summaryrecord.h"

#include <QLocale>

namespace kelvor {

namespace {

// A diagnosis longer than this does not fit the first page's boxes.
constexpr int diagnosisRoom = 108;

const char* const noticeText = "DRUGS AND MEDICINE NOT REQUIRED";

bool marked(const Dataset& rows, const char* column) {
    return printText(rows, s(column)) == QLatin1String("P");
}

// The digits of a group of single-digit fields; empty when the first is
// null (no date).
QString digits(const Dataset& rows, std::initializer_list<const char*> columns) {
    QString result;
    for (const char* column : columns) {
        if (!rows.isOpen() || rows.isEmpty() || rows.isNull(s(column)))
            return {};
        result += rows.value(s(column)).toString();
    }
    return result;
}

// The second page's physical examination sections: title, boxes (caption,
// print copy field) and the section's "Others" text.
struct Box {
    const char* caption;
    const char* field;
};
struct Section {
    const char* title;
    std::initializer_list<Box> boxes;
    const char* others;
};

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

Cf4Printout::Cf4Printout(SummaryData& summaryData, MedicineData& medicineData, OrderData& orderData,
                         DocumentData& documentData)
    : m_summaryData(summaryData)
    , m_medicineData(medicineData)
    , m_orderData(orderData)
    , m_documentData(documentData) {}

void Cf4Printout::prepare(int stayId, const QString& attendingPhysician) {
    Dataset& hospital = m_documentData.brw_HCI;
    hospital.reopenWhere(s("WHERE ID = 1"));
    Dataset& stay = m_summaryData.brw_Patient;
    stay.reopenWhere(s("WHERE D.ID = ?"), {stayId});
    const Dataset& summary = m_summaryData.qry_RFA;
    Dataset& copy = m_summaryData.tb_RFA;
    if (summary.isOpen() && !summary.isEmpty())
        fillPrintCopy(summary, copy);
    else if (copy.isOpen())
        copy.emptyTable();

    Cf4FirstPage& page = m_first;
    page = Cf4FirstPage();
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
    page.chiefComplaint =
        record.isOpen() && !record.isEmpty() && record.value(s("ID")).toInt() == stayId
            ? printText(record, s("CHIEFCOMPLAINT"))
            : printText(stay, s("CHIEFCOMPLAINT"));
    page.admittingDiagnosis = printText(stay, s("ADMITINGDIAGNOSIS"));
    page.dischargeDiagnosis = printText(stay, s("PRINCIPALDIAGNOSIS"));
    page.caseRate1 = printText(stay, s("ICDCODE1"));
    page.caseRate2 = printText(stay, s("ICDCODE2"));
    for (const auto& [prefix, date, time, am, pm] :
         {std::tuple{"ADM", &page.admittedDate, &page.admittedTime, &page.admittedAm,
                     &page.admittedPm},
          std::tuple{"DIS", &page.dischargedDate, &page.dischargedTime, &page.dischargedAm,
                     &page.dischargedPm}}) {
        const QByteArray p(prefix);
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
    page.history = printText(summary, s("HISTORYOFPRESENTILLNESS"));
    page.pastHistory = printText(summary, s("PERTINENTMEDHISTORY"));
    page.gravidity = printText(summary, s("GRAVIDITY"));
    page.parity = printText(summary, s("PARITY"));
    page.fullTerm = printText(summary, s("FULLTERM"));
    page.premature = printText(summary, s("PREMATURE"));
    page.abortion = printText(summary, s("ABORTION"));
    page.living = printText(summary, s("LIVING"));
    if (summary.isOpen() && !summary.isEmpty() && !summary.isNull(s("LMP")))
        page.lmp = summary.value(s("LMP")).toDate().toString(s("MM/dd/yyyy"));
    page.obNotApplicable = marked(summary, "OBGYN_NAY");
    m_texts.clear();
    if (copy.isOpen() && !copy.isEmpty()) {
        for (const Field& field : copy.fields()) {
            const QString value = copy.value(field.name).toString();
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

    m_tall = page.admittingDiagnosis.trimmed().size() > diagnosisRoom ||
             page.dischargeDiagnosis.trimmed().size() > diagnosisRoom;
    const bool noMedicines = printText(summary, s("OPD")) == QLatin1String("Y") ||
                             printText(summary, s("NB")) == QLatin1String("Y") ||
                             printText(summary, s("WB")) == QLatin1String("Y");
    m_notice = noMedicines ? s(noticeText) : QString();
    m_attendingPhysician = attendingPhysician;
    m_dischargeDate = page.dischargedDate;
    m_outcomes.clear();
    for (const char* box : {"IMPROVED", "HAMA", "EXPIRED", "ABSCONDED", "TRANSFERRED"}) {
        if (marked(stay, box))
            m_outcomes.insert(s(box));
    }

    // The course in the ward: the stay's validated orders, by date.
    Dataset& orders = m_orderData.brw_DocOrder;
    orders.reopenWhere(s("where CANCELLED = 'N' and HOSPITALRECNO = ? AND VALIDATE = 'Y'"),
                       {stayId});
    Dataset& orderRows = m_orderData.tb_DocOrders;
    if (!orderRows.isOpen())
        orderRows.open();
    orderRows.emptyTable();
    m_orders.clear();
    const int ordered = orders.fieldIndex(s("DATEORDERED"));
    const int order = orders.fieldIndex(s("DOCTORSORDER"));
    for (int row = 0; row < orders.recordCount(); ++row) {
        const QVariant at = orders.valueAt(row, ordered);
        const Order entry{at.isNull()
                              ? QString()
                              : QLocale::system().toString(at.toDateTime(), QLocale::ShortFormat),
                          orders.valueAt(row, order).toString()};
        m_orders << entry;
        orderRows.append();
        orderRows.setValue(s("DATETIME"), entry.dateTime);
        orderRows.setValue(s("DESCRIPTION"), entry.description);
        orderRows.post();
    }

    // The drugs and medicines: the medicine record as the drugs page holds it.
    Dataset& medicines = m_medicineData.tb_Drugs;
    Dataset& medicineRows = m_medicineData.tb_Meds;
    if (!medicineRows.isOpen())
        medicineRows.open();
    medicineRows.emptyTable();
    m_medicines.clear();
    if (medicines.isOpen()) {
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
        if (!medicines.isEmpty())
            medicines.first();
    }
}

void Cf4Printout::draw(PrintCanvas& canvas) {
    const QList<Cf4Overflow> overflow = drawCf4FirstPage(canvas, m_first, m_tall);
    canvas.newPage();
    drawSecondPage(canvas, overflow);
}

void Cf4Printout::drawSecondPage(PrintCanvas& canvas, const QList<Cf4Overflow>& overflow) {
    // The official page's frame, centred on the long paper.
    PageFlow flow(canvas, pt(56), pt(556.5), pt(62), pt(896));
    TextStyle plain;
    plain.points = 7.5;
    plain.minPoints = 7.5;
    TextStyle bold = plain.boldened();
    const double line = canvas.textHeight(100, s("X"), plain);

    const auto others = [&](const QString& othersText) {
        flow.ensure(line + 1);
        const double labelWidth = 14;
        canvas.text(QRectF(flow.left(), flow.y(), labelWidth, line), s("Others:"), plain);
        const double top = flow.y();
        flow.paragraph(flow.left() + labelWidth, flow.width() - labelWidth,
                       othersText.isEmpty() ? s(" ") : othersText, plain);
        if (flow.y() < top + line)
            flow.advance(top + line - flow.y());
        canvas.line(QPointF(flow.left() + labelWidth, flow.y()),
                    QPointF(flow.left() + flow.width(), flow.y()), 0.15);
        flow.advance(1.5);
    };

    // What the first page's boxes could not hold goes on here.
    if (!overflow.isEmpty()) {
        flow.ensure(line * 2);
        canvas.text(QRectF(flow.left(), flow.y(), flow.width(), line), s("Continued from page 1:"),
                    bold);
        flow.advance(line + 0.5);
        for (const Cf4Overflow& part : overflow)
            flow.paragraph(flow.left(), flow.width(), part.label + s(": ... ") + part.rest, plain);
        flow.advance(2);
    }
    if (m_tall)
        others(m_texts.value(s("HEENOTH")));
    flow.ensure(line * 2);
    canvas.text(QRectF(flow.left(), flow.y(), flow.width(), line * 1.4),
                s("5. Physical Examination continued (Pertinent Findings per System)"),
                bold.sized(8.5));
    flow.advance(line * 1.6);

    const double boxSize = 3;
    const double column = flow.width() / 4;
    // A caption keeps to its line and is set smaller when long.
    TextStyle caption = plain;
    caption.wrap = false;
    caption.minPoints = 5;
    for (const Section& section : sections) {
        const int rows = int((section.boxes.size() + 3) / 4);
        flow.ensure(line * (rows + 2) + 4);
        canvas.text(QRectF(flow.left(), flow.y(), flow.width(), line), s(section.title), bold);
        flow.advance(line + 0.8);
        int i = 0;
        for (const Box& box : section.boxes) {
            const double x = flow.left() + (i % 4) * column;
            const double y = flow.y() + (i / 4) * (line + 1.2);
            canvas.checkBox(QRectF(x + 1, y, boxSize, boxSize),
                            m_first.ticked.contains(s(box.field)));
            canvas.text(QRectF(x + 1 + boxSize + 1.5, y - 0.3, column - boxSize - 3, line),
                        s(box.caption), caption);
            ++i;
        }
        flow.advance(rows * (line + 1.2) + 0.5);
        others(m_texts.value(s(section.others)));
    }

    // IV. Course in the ward.
    flow.advance(1);
    flow.bar(s("IV. COURSE IN THE WARD (Attach photocopy of laboratory/imaging results)"));
    const double dateWidth = flow.width() / 4;
    const auto headings = [&](std::initializer_list<std::pair<const char*, QRectF>> cells) {
        for (const auto& [caption, cell] : cells)
            canvas.text(cell, s(caption), bold.aligned(Qt::AlignHCenter | Qt::AlignTop));
        flow.advance(line);
        canvas.line(QPointF(flow.left(), flow.y()), QPointF(flow.left() + flow.width(), flow.y()),
                    0.15);
        flow.advance(0.8);
    };
    // Rows that run onto another page carry the column headings there too.
    const auto orderHeadings = [&](PrintCanvas&) {
        headings({{"DATE", QRectF(flow.left(), flow.y(), dateWidth, line)},
                  {"DESCRIPTION",
                   QRectF(flow.left() + dateWidth, flow.y(), flow.width() - dateWidth, line)}});
    };
    flow.ensure(line * 3);
    orderHeadings(canvas);
    flow.setOnNewPage(orderHeadings);
    const QColor frame(0xc0, 0xc0, 0xc0);
    for (const Order& order : m_orders) {
        const double height =
            std::max(canvas.textHeight(dateWidth - 2, order.dateTime, plain),
                     canvas.textHeight(flow.width() - dateWidth - 2, order.description, plain)) +
            1;
        if (height <= pt(834)) {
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

    flow.setOnNewPage({});

    // V. Drugs and medicines.
    flow.advance(2);
    flow.ensure(line * 4);
    canvas.text(QRectF(flow.left(), flow.y(), flow.width(), line),
                s("SURGICAL PROCECURE/RVS CODE (Attach photocopy of OR Technique)"), bold);
    flow.advance(line + 1);
    flow.bar(s("V. DRUGS/MEDICINES"));
    const double genericWidth = flow.width() * 0.35;
    const double costWidth = flow.width() * 0.18;
    const double dosageWidth = flow.width() - genericWidth - costWidth;
    const auto medicineHeadings = [&](PrintCanvas&) {
        headings({{"GENERIC NAME", QRectF(flow.left(), flow.y(), genericWidth, line)},
                  {"QUANTITY/DOSAGE/ROUTE",
                   QRectF(flow.left() + genericWidth, flow.y(), dosageWidth, line)},
                  {"TOTAL COST",
                   QRectF(flow.left() + genericWidth + dosageWidth, flow.y(), costWidth, line)}});
    };
    flow.ensure(line * 3);
    medicineHeadings(canvas);
    flow.setOnNewPage(medicineHeadings);
    flow.ensure(line);
    canvas.text(QRectF(flow.left(), flow.y(), flow.width(), line), m_notice,
                bold.aligned(Qt::AlignHCenter | Qt::AlignTop));
    flow.advance(line + 0.5);
    for (const Medicine& medicine : m_medicines) {
        const double height = std::max(canvas.textHeight(genericWidth - 2, medicine.generic, plain),
                                       canvas.textHeight(dosageWidth - 2, medicine.dosage, plain)) +
                              0.8;
        flow.ensure(height);
        const double y = flow.y();
        canvas.text(QRectF(flow.left() + 1, y, genericWidth - 2, height), medicine.generic, plain);
        canvas.text(QRectF(flow.left() + genericWidth + 1, y, dosageWidth - 2, height),
                    medicine.dosage, plain);
        canvas.text(QRectF(flow.left() + genericWidth + dosageWidth, y, costWidth - 1, height),
                    medicine.cost, plain.aligned(Qt::AlignRight | Qt::AlignTop));
        flow.advance(height);
    }

    flow.setOnNewPage({});

    // VI. Outcome.
    flow.advance(2);
    flow.bar(s("VI. OUTCOME OF PATIENTS"));
    flow.ensure(line * 3);
    const char* const outcomes[] = {"IMPROVED", "HAMA", "EXPIRED", "ABSCONDED", "TRANSFERRED"};
    const double outcomeWidth = flow.width() / 5;
    for (int i = 0; i < 5; ++i) {
        const double x = flow.left() + i * outcomeWidth + 2;
        canvas.checkBox(QRectF(x, flow.y(), boxSize, boxSize), m_outcomes.contains(s(outcomes[i])));
        canvas.text(QRectF(x + boxSize + 1.5, flow.y() - 0.3, outcomeWidth - boxSize - 4, line),
                    s(outcomes[i]), plain);
    }
    flow.advance(line + 2);
    canvas.text(QRectF(flow.left() + 2, flow.y(), 30, line), s("Specify Reason :"), plain);
    canvas.line(QPointF(flow.left() + 30, flow.y() + line),
                QPointF(flow.left() + flow.width() - 2, flow.y() + line), 0.15);
    flow.advance(line + 3);

    // VII. Certification.
    flow.bar(s("VII. CERTIFICATION OF HEALTH CARE PROFESSIONAL"));
    flow.ensure(line * 9);
    canvas.text(QRectF(flow.left() + 2, flow.y(), flow.width(), line),
                s("Certification of Attending Health Care Professional:"), bold);
    flow.advance(line + 1);
    TextStyle italic = plain;
    italic.italic = true;
    italic.align = Qt::AlignHCenter | Qt::AlignTop;
    canvas.text(QRectF(flow.left(), flow.y(), flow.width(), line),
                s("I certify that the above information given in this form, including all "
                  "attachments, are true and correct."),
                italic);
    flow.advance(line * 3);
    const double signatureWidth = flow.width() * 0.6;
    canvas.text(QRectF(flow.left(), flow.y(), signatureWidth, line), m_attendingPhysician,
                bold.aligned(Qt::AlignHCenter | Qt::AlignBottom));
    // Date signed: the discharge date, one digit a box.
    const double combLeft = flow.left() + signatureWidth + 22;
    const double cell = 4.2;
    canvas.text(QRectF(flow.left() + signatureWidth + 2, flow.y(), 20, line), s("Date Signed:"),
                plain);
    for (int i = 0; i < 8; ++i) {
        const double x = combLeft + i * cell + (i >= 2 ? 1.5 : 0) + (i >= 4 ? 1.5 : 0);
        canvas.rect(QRectF(x, flow.y() - 0.5, cell, line + 1), 0.15);
        if (i < m_dischargeDate.size()) {
            canvas.text(QRectF(x, flow.y() - 0.5, cell, line + 1), m_dischargeDate.mid(i, 1),
                        plain.aligned(Qt::AlignCenter));
        }
    }
    flow.advance(line + 0.8);
    canvas.line(QPointF(flow.left() + 10, flow.y()),
                QPointF(flow.left() + signatureWidth - 10, flow.y()), 0.2);
    TextStyle small = plain.sized(6);
    small.minPoints = 5;
    small.align = Qt::AlignHCenter | Qt::AlignTop;
    canvas.text(QRectF(flow.left(), flow.y() + 0.5, signatureWidth, line),
                s("Signature over Printed Name of Attending Health Care Professional"), small);
    const struct {
        const char* caption;
        int first;
        int cells;
    } groups[] = {{"month", 0, 2}, {"day", 2, 2}, {"year", 4, 4}};
    for (const auto& group : groups) {
        const double x = combLeft + group.first * cell + (group.first >= 2 ? 1.5 : 0) +
                         (group.first >= 4 ? 1.5 : 0);
        canvas.text(QRectF(x, flow.y() + 0.5, group.cells * cell, line), s(group.caption), small);
    }
}

} // namespace kelvor
