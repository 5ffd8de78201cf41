/*
 * Builds the referral letter from the stay, the company record and the clinical summary. show
 * fills in the patient's particulars each time the letter comes into view. compose, once the user
 * answers Yes, runs copyFromSummary to fill the clinical texts from the summary's history, the
 * stay's uncancelled doctor's orders, the medicine record and the stored examination. systemLine
 * builds the examination text from the systems table, one line per system, and the lines are
 * joined with letterLineSeparator. Each method here only edits the row; none of them posts it.
 */
#include "referrals/referralletter.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "data/connection.h"
#include "data/servertime.h"
#include "documents/printfields.h"
#include "medication/medicationdata.h"
#include "referrals/referraldata.h"
#include "referrals/referralform.h"
#include "summary/summarydata.h"

#include <QLocale>

namespace kelvor {

namespace {

// Captions for the letter's typed and composed columns, handed to the companion document.
const QList<ColumnLabel> letterLabels = {
    {"REFFEREDTO", "Reffered To"},
    {"REFFEREDADDRESS", "Address"},
    {"PHYSICALEXAMINATION", "Physical Examination"},
    {"HISTORYOFPRESENTILLNESS", "History of Present Illness"},
    {"COURSEINTHEWARD", "Course in the ward"},
    {"MEDICATIONGIVEN", "Medicines Given"},
    {"LABORATORYEXAMINATION", "Laboratory Physical Examination"},
    {"FINALDIAGNOSIS", "Final Diagnosis"},
    {"LATESTPHYSICALEXAMINATION", "Latest Physical Examination"},
    {"PLANS", "Plans"},
    {"REASONFORREFFERAL", "Reason for Refferal"},
    {"REFFEREDBY", "Reffered By"},
};

// A summary column and the phrase that is written when that column holds Y.
struct Finding {
    const char* column;
    const char* phrase;
};

// One system of the examination: its findings in the order they are
// tested, the "others" column and what comes before its text.
struct System {
    std::initializer_list<Finding> findings;
    const char* others;
    const char* prefix;
};

// Order matters in two ways. The general survey must stay first, because letterPhysicalExamination
// puts the vital signs after systems[0] and then loops from index 1. Within a system the first
// ticked finding wins, so each leading "Essentially Normal" entry hides every later tick.
const System systems[] = {
    {{{"GENAWAKE", "General Survey: Awake and Alert"},
      {"GENALTEREDSENSORIUM", "General Survey: Altered Sensoriom"}},
     "GENALTEREDSENSORIUMTXT",
     "General Survey: "},
    {{{"HEENTEN", "Heen: Essentially Normal"},
      {"HEENTICTERIC", "Heen: Icteric Sclerae"},
      {"HEENABNORMALPR", "Heen: Abnormal puppilary reaction"},
      {"HEENTPALE", "Heen: Pale Conjuctivae"},
      {"HEENCERVICALLYMP", "Heen: Cervical lympadenopathy"},
      {"HEENTSUNKENEB", "Heen: Sunken eyeballs"},
      {"HEENDRYMUCUS", "Heen: Dry mucus membrane"},
      {"HEENSUNKENFON", "Heen: Sunken fontalle"}},
     "HEENOTH",
     "Heen: "},
    {{{"CHESTEN", "Chest/Lungs: Essentially Normal"},
      {"CHESTLUMPS", "Chest/Lungs: Lumps or breast(s)"},
      {"CHESTASYM", "Chest/Lungs: Assymetric chest expansion"},
      {"CHESTRALES", "Chest/Lungs: Rales/crackles/rhonchi"},
      {"CHESTDECREASEDBS", "Chest/Lungs: Decreased breath sounds"},
      {"CHESTINTER", "Chest/Lungs: Intercostal rib retraction"},
      {"CHESTWHEEZING", "Chest/Lungs: Wheezes"}},
     "CHESOTHERS",
     "Chest/Lungs: "},
    {{{"CVSEN", "Cvs: Essentially Normal"},
      {"CVSIRREG", "Cvs: Irregular Rythm"},
      {"CVSDISPLACED", "Cvs: Displace apex beat"},
      {"CVSMUFFLED", "Cvs: Muffled heart sounds"},
      {"CVSHEAVES", "Cvs: Heaves and/or thrills"},
      {"CVSMURMUR", "Cvs: Murmur"},
      {"CVSPERI", "Cvs: Pericardial bulge"}},
     "CVSOTHERS",
     "Cvs: "},
    {{{"ABDEN", "Abdomen: Essentially Normal"},
      {"ABDMASS", "Abdomen: Palpable mass(es)"},
      {"ABDRIGIDITY", "Abdomen: Abdominal rigidity"},
      {"ABDLYMPANITIC", "Abdomen: Tympanitic/dull abdomen"},
      {"ABDTENDER", "Abdomen: Abdominal Terderness"},
      {"ABDUTERINE", "Uterine contraction"},
      {"ABDHYPERACTIVE", "Abdomen: Hyperactive bowel sounds"}},
     "ABDOTHERS",
     "Abdomen: "},
    {{{"GUEN", "GU(IE): Essentially Normal"},
      {"GUBLOOD", "GU(IE):Blood stained in examining finger"},
      {"GUCERVICAL", "GU(IE): Cervical dilatation"},
      {"GUDISCHARGE", "GU(IE): Presence of abnormal discharged"}},
     "GUOTHERS",
     "GU(IE): "},
    {{{"SKINEN", "Skin: Essentially Normal"},
      {"SKINEDEMA", "Skin: Edima/swelling"},
      {"SKINPETECHIAE", "Skin: Rashes/Petechiae"},
      {"SKINCLUBBING", "Skin: Clubbing"},
      {"SKINMUSCLES", "Skin: Decreased mobility"},
      {"SKINWEAK", "Skin: Weak pulses"},
      {"SKINCOLD", "Skin: Cold clammy"},
      {"SKINPALE", "Skin: Pale nailbeds"},
      {"SKINCYANOSIS", "Skin: Cyanosis/mottled skin"},
      {"SKINPOOR", "Skin: Poor skin turgor"}},
     "SKINOTHERS",
     "Skin: "},
    {{{"NEUROEN", "Neuro-Exam: Essentially Normal"},
      {"NEUROREFLEXES", "Neuro-Exam: Abnormal reflex(es)"},
      {"NEUROGAIT", "Neuro-Exam: Abnormal gait rigidity"},
      {"NEUROPOORMEMORY", "Neuro-Exam: Poor altered memory"},
      {"NEUROPOSITION", "Neuro-Exam: Abnormal position sense"},
      {"NEUROPOORMUSCLE", "Neuro-Exam: Poor muscle tone/strength"},
      {"NEUROSENSATION", "Neuro-Exam: Abnormal/decreased sensation"},
      {"NEUROPOORCOORDINATION", "Neuro-Exam: Poor coordination"}},
     "NEUROOTHERS",
     "Neuro-Exam: "},
};

QString systemLine(const Dataset& summary, const System& system) {
    // Only the exact text Y counts as ticked. With HEENTEN and HEENTPALE both Y, the line is just
    // "Heen: Essentially Normal" and the others column is never read.
    for (const Finding& finding : system.findings) {
        if (summary.value(s(finding.column)).toString() == s("Y"))
            return s(finding.phrase);
    }
    // A blank "others" text is no text: the line stays empty.
    const QString others = printText(summary, s(system.others));
    // With nothing ticked and HEENOTH holding "mild", the line is "Heen: mild".
    return others.isEmpty() ? QString() : s(system.prefix) + others;
}

} // namespace

QString letterLineSeparator() {
    return QString(QChar(10)) + QChar(30);
}

QString letterPhysicalExamination(const Dataset& summary) {
    // The heart rate column is fixed-width: its padding is no part of it.
    const auto text = [&summary](const char* column) {
        return printText(summary, s(column));
    };
    // All nine parts are always joined, empty ones included, so a system with nothing recorded
    // still leaves a blank line between its neighbours.
    QStringList parts;
    parts << systemLine(summary, systems[0]);
    // With SYSTOLIC 120, DIALOTIC 80, VITALHR 88, VITALRR 20 and VITALTEMP 37, this line reads
    // "Vital Signs BP: 120/80 HR: 88 RR: 20 TEMP: 37".
    parts << s("Vital Signs BP: ") + text("SYSTOLIC") + s("/") + text("DIALOTIC") + s(" HR: ") +
                 text("VITALHR") + s(" RR: ") + text("VITALRR") + s(" TEMP: ") + text("VITALTEMP");
    for (int i = 1; i < int(std::size(systems)); ++i)
        parts << systemLine(summary, systems[i]);
    return parts.join(letterLineSeparator());
}

ReferralLetter::ReferralLetter(Connection& db, const ServerTime& serverTime,
                               SummaryData& summaryData, ReferralData& referralData,
                               MedicineData& medicineData, OrderData& orderData,
                               const Session& session)
    : CompanionDocument(db, serverTime, summaryData, session, referralData.qry_refLetter,
                        {"CREATEDBY", "UPDATEDBY", true}, s("the referral letter"), letterLabels)
    , m_referralData(referralData)
    , m_medicineData(medicineData)
    , m_orderData(orderData) {}

void ReferralLetter::show(const Stay& stay) {
    Dataset& letter = rows();
    if (!letter.isOpen() || letter.isEmpty())
        return;
    // Editing starts before any set, because every set below writes into the edited row.
    letter.edit();
    set("HOSPRECID", stay.id);
    set("PATIENTNAME", stay.patientName);
    set("HOSPNO", QString::number(stay.id));
    set("OCCUPATION", stay.occupation);
    set("AGE", stay.age);
    set("SEX", stay.sex);
    set("ADDRESS", stay.address);
    set("MEDICALDIRECTOR", printText(m_referralData.brw_syscompanylist, s("PHIC_REPRESENTATIVE")));
    // The server clock is read only when one of the two columns is empty, and each column is
    // filled only if empty, so a letter's referral date and time stay the same through later
    // showings.
    if (letter.isNull(s("REFFEREDDATE")) || letter.isNull(s("REFFEREDTIME"))) {
        const QDateTime now = m_serverTime.serverDateTime();
        if (letter.isNull(s("REFFEREDDATE")))
            set("REFFEREDDATE", QDateTime(now.date(), QTime(0, 0)));
        if (letter.isNull(s("REFFEREDTIME")))
            set("REFFEREDTIME", timeOfDay(now.time()));
    }
}

void ReferralLetter::compose() {
    if (!rows().isOpen() || rows().isEmpty())
        return;
    // compose puts the row into editing itself, so copying works whether or not show ran first.
    rows().edit();
    copyFromSummary();
}

// The history of present illness comes from the current qry_RFA row, and it is cleared when that
// dataset holds no row.
void ReferralLetter::copyFromSummary() {
    const QString separator = letterLineSeparator();
    set("HISTORYOFPRESENTILLNESS",
        m_summaryData.qry_RFA.isOpen() && !m_summaryData.qry_RFA.isEmpty()
            ? m_summaryData.qry_RFA.value(s("HISTORYOFPRESENTILLNESS"))
            : QVariant());
    set("FINALDIAGNOSIS", m_stay.principalDiagnosis);

    Dataset& orders = m_orderData.brw_docorders;
    // This reopens the shared orders dataset on this stay's uncancelled orders, so any later
    // reader of brw_docorders sees this filter.
    orders.reopenWhere(s("WHERE HOSPITALRECNO = ? AND CANCELLED ='N'"), {m_stay.id});
    // When there are no such orders, COURSEINTHEWARD keeps its previous text rather than being
    // cleared.
    if (!orders.isEmpty()) {
        QString course;
        for (int row = 0; row < orders.recordCount(); ++row) {
            // setRecNo moves the current row, which value and asString then read.
            orders.setRecNo(row);
            // Each order adds its local short date, a hyphen, the separator, the order text and
            // the separator again. An order reading "CBC" thus becomes date, "-", separator,
            // "CBC", separator; a null date leaves only the hyphen.
            const QVariant ordered = orders.value(s("DATEORDERED"));
            course += (ordered.isNull() ? QString() : datetext::localShortDate(ordered.toDate())) +
                      s("-") + separator + orders.asString(s("DOCTORSORDER")) + separator;
        }
        set("COURSEINTHEWARD", course);
    }

    QString medicines;
    const Dataset& drugs = m_medicineData.tb_Drugs;
    // When the medicine record is closed, MEDICATIONGIVEN is set to empty text, which clears what
    // it held.
    if (drugs.isOpen()) {
        for (int row = 0; row < drugs.recordCount(); ++row) {
            const auto text = [&](const char* column) {
                // valueAt reads by row number, so the current row of the const drugs dataset does
                // not move.
                const QVariant value = drugs.valueAt(row, drugs.fieldIndex(s(column)));
                return value.isNull() ? QString() : value.toString();
            };
            // Rows run together with no separator, and each ends in a comma, for example
            // "Paracetamol 10 500mg, q4h, oral,".
            medicines += text("GENERICDESCRIPTION") + s(" ") + text("QTY") + s(" ") +
                         text("DOSAGE") + s(", ") + text("FREQ") + s(", ") + text("ROUTE") + s(",");
        }
    }
    set("MEDICATIONGIVEN", medicines);

    Dataset& stored = m_summaryData.brw_RFA;
    // The examination is read from brw_RFA reopened on the stay, not from qry_RFA. It is written
    // only when the stay has a stored row; otherwise the letter's examination keeps its text.
    stored.reopenWhere(s("WHERE HOSPITALRECORDID = ?"), {m_stay.id});
    if (!stored.isEmpty())
        set("PHYSICALEXAMINATION", letterPhysicalExamination(stored));
}

} // namespace kelvor
