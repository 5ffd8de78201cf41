/*
 * Builds the insurer's CF4 XML file for one stay, checks it against the bundled CF4.dtd and saves
 * it. compose() gathers a Composition (the open summary, the stay's hospital record row and the
 * keys derived from them), builds a tree of Element values section by section, then serialises it
 * with written(). written() orders and completes each element's attributes from the declarations
 * that Dtd parsed. validate() reparses the bytes with libxml2 against the same parsed definition.
 * writeCf4File() runs the whole path in order: posted-summary check, claim readiness, compose,
 * validate, then a save that replaces the file only on commit.
 */
#include "documents/cf4xml.h"

#include "base/literal.h"
#include "base/posted.h"
#include "data/connection.h"
#include "medication/medicationdata.h"
#include "summary/checklist.h"
#include "summary/claimreadiness.h"
#include "summary/summarydata.h"
#include "summary/summaryrecord.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>

#include <cstdarg>
#include <cstdio>

namespace kelvor {

namespace {

namespace cl = checklist;

// One element of the file: the values of the attributes it fills (every
// other declared attribute is written empty) and its children in order.
struct Element {
    // The tag written for this element; written() also uses it to look up the declared attributes.
    QString name;
    // Attribute name and value pairs. For declared attributes their order here does not matter,
    // because written() writes them in declaration order; any undeclared ones are written
    // afterwards, in this order.
    QList<std::pair<QString, QString>> values;
    QList<Element> children;
};

// Converts the C-string attribute names with s() and keeps the values in the order they are given;
// the children are moved into the result.
Element element(const char* name, std::initializer_list<std::pair<const char*, QString>> values,
                QList<Element> children = {}) {
    Element result{s(name), {}, std::move(children)};
    for (const auto& [attribute, value] : values)
        result.values.append({s(attribute), value});
    return result;
}

// What XML 1.0 cannot carry (control characters but tab, line feed and
// carriage return; lone surrogates) is left out. Line breaks stay: the
// writer writes them as character references, so they survive the
// reader's attribute normalisation.
QString xmlText(const QString& text, int width = 0) {
    QString result;
    result.reserve(text.size());
    // Walks the text by UTF-16 unit, so a surrogate pair is seen as two units and handled in the
    // first branch.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // A high surrogate followed by a low one is a valid pair: both units are copied and `i`
        // skips past the second.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += c;
            result += text.at(++i);
        } else if (u == 0x9 || u == 0xA || u == 0xD ||
                   (u >= 0x20 && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF)) {
            result += c;
        }
    }
    // Trimming runs before truncation, so `width` limits the trimmed text; leading and trailing
    // line breaks go with the trim.
    result = result.trimmed();
    // Zero or a negative width means no limit.
    if (width > 0 && result.size() > width)
        result.truncate(width);
    return result;
}

// A null value gives an empty string without calling toString(); otherwise the value goes through
// xmlText with the same width.
QString text(const QVariant& value, int width = 0) {
    return value.isNull() ? QString() : xmlText(value.toString(), width);
}

QString isoDate(const QVariant& value) {
    // Only the date part is kept, as yyyy-MM-dd; a null value gives an empty string, so the year
    // derived from it is empty too.
    return value.isNull() ? QString() : value.toDateTime().date().toString(Qt::ISODate);
}

// Keeps only the digit characters, e.g. "12-345678901-2" gives "123456789012"; an empty or
// digitless text gives an empty string.
QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    return digits;
}

// The library IDs of the pertinent signs and symptoms, in the catalogue's
// ROS order ("X" is "Others").
constexpr const char* signIds[36] = {
    "1",  "2",  "3",  "4",  "5",  "6",  "8",  "7",  "9",  "10", "11", "12",
    "13", "14", "15", "37", "17", "18", "20", "19", "21", "22", "23", "25",
    "26", "27", "28", "33", "29", "30", "32", "34", "35", "36", "38", "X",
};

// A physical examination item and its library ID.
struct Finding {
    const char* column;
    int id;
};
struct System {
    // Used to find the system's "Others" text column through checklist::othersTextColumn().
    int section; // checklist section
    const char* attribute;
    const char* remark;
    // Each finding's ID belongs to its own system's library, so the same number stands for
    // different items in different systems.
    std::initializer_list<Finding> findings;
};
// Appended after a system's ticked items whenever that system's "Others" text is not empty.
constexpr int othersId = 99;

// The systems in the order of PEMISC's attributes; each item's ID comes from
// the insurer's library of the system.
const System systems[] = {
    {cl::Skin,
     "pSkinId",
     "pSkinRem",
     {{"SKINEN", 1},
      {"SKINCLUBBING", 2},
      {"SKINCOLD", 3},
      {"SKINCYANOSIS", 4},
      {"SKINEDEMA", 5},
      {"SKINMUSCLES", 6},
      {"SKINPALE", 7},
      {"SKINPOOR", 8},
      {"SKINPETECHIAE", 9},
      {"SKINWEAK", 10}}},
    {cl::Heent,
     "pHeentId",
     "pHeentRem",
     {{"HEENTEN", 11},
      {"HEENABNORMALPR", 12},
      {"HEENCERVICALLYMP", 13},
      {"HEENDRYMUCUS", 14},
      {"HEENTICTERIC", 15},
      {"HEENTPALE", 16},
      {"HEENTSUNKENEB", 17},
      {"HEENSUNKENFON", 18}}},
    {cl::ChestLungs,
     "pChestId",
     "pChestRem",
     {{"CHESTINTER", 3},
      {"CHESTRALES", 4},
      {"CHESTWHEEZING", 5},
      {"CHESTEN", 6},
      {"CHESTASYM", 7},
      {"CHESTDECREASEDBS", 8},
      {"CHESTLUMPS", 10}}},
    {cl::Cvs,
     "pHeartId",
     "pHeartRem",
     {{"CVSHEAVES", 3},
      {"CVSMURMUR", 4},
      {"CVSEN", 5},
      {"CVSDISPLACED", 6},
      {"CVSIRREG", 7},
      {"CVSMUFFLED", 8},
      {"CVSPERI", 9}}},
    {cl::Abdomen,
     "pAbdomenId",
     "pAbdomenRem",
     {{"ABDEN", 7},
      {"ABDRIGIDITY", 8},
      {"ABDTENDER", 9},
      {"ABDHYPERACTIVE", 10},
      {"ABDMASS", 11},
      {"ABDLYMPANITIC", 12},
      {"ABDUTERINE", 13}}},
    {cl::Neuro,
     "pNeuroId",
     "pNeuroRem",
     {{"NEUROEN", 6},
      {"NEUROGAIT", 7},
      {"NEUROPOSITION", 8},
      {"NEUROSENSATION", 9},
      {"NEUROREFLEXES", 10},
      {"NEUROPOORMEMORY", 11},
      {"NEUROPOORMUSCLE", 12},
      {"NEUROPOORCOORDINATION", 13}}},
    {cl::Gu,
     "pGuId",
     "pGuRem",
     {{"GUEN", 1}, {"GUBLOOD", 2}, {"GUCERVICAL", 3}, {"GUDISCHARGE", 4}}},
};

// Written as the only MEDICINE when the medicine record has no rows. Like a library code it is 30
// characters long.
const char* const noMedicineCode = "NOMED0000000000000000000000000";
const char* const noMedicineDescription =
    "DRUGS AND MEDICINES NOT NEEDED DURING THIS PARTICULAR EPISODE OF CARE";

// The lab results are not part of a CF4; the definition still wants one of
// each, not applicable.
Element labResults() {
    // Every test gets pIsApplicable "N"; SPUTUM is the only one that also carries pDataCollection
    // "X".
    Element result = element("LABRESULT", {});
    for (const char* test : {"CBC", "URINALYSIS", "CHESTXRAY", "SPUTUM", "LIPIDPROF", "FBS", "ECG",
                             "FECALYSIS", "PAPSSMEAR", "OGTT"}) {
        Element lab = element(test, {{"pIsApplicable", s("N")}});
        if (qstrcmp(test, "SPUTUM") == 0)
            lab.values.append({s("pDataCollection"), s("X")});
        result.children << lab;
    }
    return result;
}

// One declared attribute: its name and, for an enumerated one, its values.
struct Attribute {
    QString name;
    QStringList values;
};

// libxml2's printf-style error callback: formats the message into a fixed 1024-byte buffer (longer
// ones are cut), trims it and appends it to the QStringList passed as `context`. Blank messages
// are dropped.
void collectError(void* context, const char* format, ...) {
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    auto* errors = static_cast<QStringList*>(context);
    const QString message = QString::fromUtf8(buffer).trimmed();
    if (!message.isEmpty())
        errors->append(message);
}

// The rows of a plain SELECT, each value read by the name its column has in
// the statement's list ("SELECT LASTNAME, FIRSTNAME FROM ..."), so that a
// value and its column cannot drift apart.
class NamedRows {
public:
    // The query runs first; the column names are then taken from the text between "SELECT " and
    // the following " FROM ".
    NamedRows(Connection& db, const QString& sql, const QVariantList& values = {})
        : m_rows(db.select(sql, values)) {
        // For "SELECT LASTNAME, FIRSTNAME FROM X", `from` is 7 and the slice is "LASTNAME,
        // FIRSTNAME", which splits on commas and trims to LASTNAME and FIRSTNAME.
        const qsizetype from = sql.indexOf(QLatin1String("SELECT ")) + 7;
        const qsizetype to = sql.indexOf(QLatin1String(" FROM "), from);
        for (const QString& column : sql.mid(from, to - from).split(QLatin1Char(',')))
            m_columns << column.trimmed();
    }

    qsizetype size() const { return m_rows.size(); }
    // `column` of row `row`; null when there is no such row.
    QVariant value(qsizetype row, const char* column) const {
        // Q_ASSERT only checks in debug builds; in a release build an unknown column gives index
        // -1, which reads as a null value.
        const qsizetype index = m_columns.indexOf(QLatin1String(column));
        Q_ASSERT(index >= 0);
        // QList::value() returns a default value when out of range, so a missing row gives an
        // empty list and then a null QVariant.
        return m_rows.value(row).value(index);
    }
    // `column` of the first row; null when none was read.
    QVariant value(const char* column) const { return value(0, column); }

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

// What every part of the file is made from: the summary the data module
// holds, the stay's patient read by its key, and what is derived from them.
struct Composition {
    // A reference to the data module's dataset, so a Composition must not outlive it.
    const Dataset& summary;
    // At most one row: the stay's hospital record, read by its ID.
    NamedRows patient;
    QString caseNo;   // the CF4's own reference: the stay's number
    QString admitted; // the admission's date, ISO
    QString year;     // its year
    QString pin;
    QString patientType;
    QString posted; // the posting's date, ISO

    QVariant value(const char* column) const { return summary.value(s(column)); }
    QString summaryText(const char* column, int width = 0) const {
        return text(value(column), width);
    }
    // Reads the summary column by name and judges it with isChecked().
    bool ticked(const QString& column) const { return isChecked(summary.value(column)); }

    // The summary's keys before an element's own attributes.
    Element identified(Element e) const {
        // The two prepends leave pHciCaseNo first and pHciTransNo second, both the stay's number,
        // before the element's own values.
        e.values.prepend({s("pHciTransNo"), caseNo});
        e.values.prepend({s("pHciCaseNo"), caseNo});
        return e;
    }
};

Composition compositionOf(Connection& db, const Dataset& summary, int stayId) {
    // The patient query runs inside this initialiser; the remaining fields start empty and are
    // derived below from the row and the summary.
    Composition c{summary,
                  NamedRows(db,
                            s("SELECT LASTNAME, FIRSTNAME, MIDDLENAME, SUFFIX, SEX, DOB, "
                              "DATETIMEADMITTED, PHICIDNO, PHICPATIDNO, CHIEFCOMPLAINT FROM "
                              "HIS_HOSPITALRECORD WHERE ID = ?"),
                            {stayId}),
                  QString::number(stayId),
                  {},
                  {},
                  {},
                  {},
                  {}};
    c.admitted = isoDate(c.patient.value("DATETIMEADMITTED"));
    // The first four characters of the ISO date, e.g. "2023-05-14" gives "2023"; empty when the
    // admission date is null.
    c.year = c.admitted.left(4);
    const QString memberPin = digitsOf(text(c.patient.value("PHICIDNO")));
    const QString ownPin = digitsOf(text(c.patient.value("PHICPATIDNO")));
    // The patient's own number wins. The type is MM when there is no member number or it has the
    // same digits (e.g. "12-345" and "12345"), and DD when the two differ.
    if (!ownPin.isEmpty()) {
        c.pin = ownPin;
        c.patientType = memberPin.isEmpty() || memberPin == ownPin ? s("MM") : s("DD");
    } else if (!memberPin.isEmpty()) {
        // A dependant without a number of its own goes by the member's.
        c.pin = memberPin;
        c.patientType = s("DD");
    } else {
        // With neither number the PIN stays empty and the type is NM.
        c.patientType = s("NM");
    }
    // Taken from the summary's posting time, not from the stay; it becomes each MEDICINE's
    // pDateAdded.
    c.posted = isoDate(c.value("CF4POSTEDDATETIME"));
    return c;
}

// The pertinent signs and symptoms and the complaints.
Element subjectiveOf(const Composition& c, const QString& chiefComplaint) {
    QStringList signs;
    // The i-th ROS column of the checklist maps to the i-th entry of signIds.
    for (int i = 0; i < int(cl::ROS.size()); ++i) {
        if (c.ticked(QString(cl::ROS[i])))
            signs << s(signIds[i]);
    }
    // The IDs are numeric strings, so they are compared as numbers: ticked "8", "37" and "7"
    // become "7;8;37". "X" counts as 1000 and so sorts after every numbered ID.
    std::sort(signs.begin(), signs.end(), [](const QString& a, const QString& b) {
        // By number, "X" last.
        const int x = a == QLatin1String("X") ? 1000 : a.toInt();
        const int y = b == QLatin1String("X") ? 1000 : b.toInt();
        return x < y;
    });
    // pOtherComplaint and pPainSite carry their text only when their box is ticked; otherwise they
    // are written empty.
    return element(
        "SUBJECTIVE",
        {{"pChiefComplaint", chiefComplaint},
         {"pIllnessHistory", c.summaryText("HISTORYOFPRESENTILLNESS")},
         {"pOtherComplaint",
          c.ticked(s("PERTINENT_OTHERS")) ? c.summaryText("PERTINENT_OTHERS_STATE") : QString()},
         {"pSignsSymptoms", signs.join(QLatin1Char(';'))},
         {"pPainSite", c.ticked(s("PAIN")) ? c.summaryText("PAIN_SITE") : QString()}});
}

// The physical examination, the same in the profile and the SOAP.
struct Examination {
    Element vitals;
    Element survey;
    QList<Element> findings;
    Element remarks;
};

Examination examinationOf(const Composition& c) {
    // The height and weight go through claimNumber(), while the other vitals are written as typed
    // in the summary.
    Examination exam;
    exam.vitals = element("PEPERT", {{"pSystolic", c.summaryText("SYSTOLIC")},
                                     {"pDiastolic", c.summaryText("DIALOTIC")},
                                     {"pHr", c.summaryText("VITALHR")},
                                     {"pRr", c.summaryText("VITALRR")},
                                     {"pTemp", c.summaryText("VITALTEMP")},
                                     {"pHeight", claimNumber(c.value("HEIGHT"))},
                                     {"pWeight", claimNumber(c.value("WEIGHT"))}});
    // One PEMISC per finding: the n-th holds the n-th finding of each
    // system, empty where a system has fewer.
    QList<QStringList> found;
    // PESPECIFIC receives one remark attribute per system, in the order of `systems`, holding that
    // system's "Others" text or an empty string.
    exam.remarks = element("PESPECIFIC", {});
    // Starts at 1 so that at least one PEMISC is written even when no finding is ticked in any
    // system.
    qsizetype rows = 1;
    for (const System& system : systems) {
        QStringList ids;
        // The IDs keep the order of the system's table, not the order of ticking.
        for (const Finding& finding : system.findings) {
            if (c.ticked(s(finding.column)))
                ids << QString::number(finding.id);
        }
        const QString others = text(c.summary.value(QString(cl::othersTextColumn(system.section))));
        if (!others.isEmpty())
            ids << QString::number(othersId);
        exam.remarks.values.append({s(system.remark), others});
        // The PEMISC count is the length of the longest list. For example, Skin with SKINEN and
        // SKINPALE ticked gives "1" and "7", so there are two rows, the second with only pSkinId
        // "7".
        rows = std::max(rows, ids.size());
        found << ids;
    }
    for (qsizetype row = 0; row < rows; ++row) {
        Element misc = element("PEMISC", {});
        // `found` is filled in the order of `systems`, so index i names the same system in both
        // lists; value(row) gives an empty string past the end of a shorter list.
        for (qsizetype i = 0; i < found.size(); ++i)
            misc.values.append({s(systems[i].attribute), found[i].value(row)});
        exam.findings << misc;
    }
    // Survey ID "2" with the altered-sensorium text when that box is ticked, otherwise "1" with an
    // empty remark.
    const bool alteredSensorium = c.ticked(s("GENALTEREDSENSORIUM"));
    exam.survey = element(
        "PEGENSURVEY", {{"pGenSurveyId", alteredSensorium ? s("2") : s("1")},
                        {"pGenSurveyRem",
                         alteredSensorium ? c.summaryText("GENALTEREDSENSORIUMTXT") : QString()}});
    return exam;
}

QList<Element> planOf() {
    // A fixed plan with no diagnostics or management ("0") and the advice "NA", shared by the
    // profile and the SOAP.
    return {element("DIAGNOSTIC", {{"pDiagnosticId", s("0")}}),
            element("MANAGEMENT", {{"pManagementId", s("0")}}),
            element("ADVICE", {{"pRemarks", s("NA")}})};
}

// The patient's profile: the histories, the OB history (unless "NOT
// APPLICABLE" is ticked) and the examination.
Element profileOf(const Composition& c, const Examination& exam) {
    // The OBAPPLICABLE column is the "NOT APPLICABLE" box, so a tick turns the OB history off.
    const bool obApplies = !c.ticked(s("OBAPPLICABLE"));
    // Returns the column's text when the OB history applies, and an empty string when it does not.
    const auto ob = [&](const char* column) {
        return obApplies ? c.summaryText(column) : QString();
    };
    Element profile = c.identified(element("PROFILE", {{"pPatientPin", c.pin},
                                                       {"pProfDate", c.admitted},
                                                       {"pEffYear", c.year},
                                                       {"pProfileATC", s("CF4")}}));
    // The children are written in this order. Several history elements carry no values; written()
    // still fills them with every declared attribute, left empty. exam.findings adds all the
    // PEMISC rows at that point.
    profile.children << element("OINFO", {}) << element("MEDHIST", {})
                     << element("MHSPECIFIC",
                                {{"pSpecificDesc", c.summaryText("PERTINENTMEDHISTORY")}})
                     << element("SURGHIST", {}) << element("FAMHIST", {})
                     << element("FHSPECIFIC", {}) << element("SOCHIST", {})
                     << element("IMMUNIZATION", {})
                     << element("MENSHIST", {{"pLastMensPeriod",
                                              obApplies ? isoDate(c.value("LMP")) : QString()},
                                             {"pIsApplicable", obApplies ? s("Y") : s("N")}})
                     << element("PREGHIST", {{"pPregCnt", ob("GRAVIDITY")},
                                             {"pDeliveryCnt", ob("PARITY")},
                                             {"pFullTermCnt", ob("FULLTERM")},
                                             {"pPrematureCnt", ob("PREMATURE")},
                                             {"pAbortionCnt", ob("ABORTION")},
                                             {"pLivChildrenCnt", ob("LIVING")}})
                     << exam.vitals << element("BLOODTYPE", {}) << exam.survey << exam.findings
                     << exam.remarks << planOf() << element("NCDQANS", {});
    return profile;
}

// The consultation: complaints, examination, diagnosis and plan.
Element soapOf(const Composition& c, const Examination& exam, const QString& chiefComplaint) {
    // Unlike the profile, the SOAP carries the patient type.
    Element soap = c.identified(element("SOAP", {{"pPatientPin", c.pin},
                                                 {"pPatientType", c.patientType},
                                                 {"pSoapDate", c.admitted},
                                                 {"pEffYear", c.year},
                                                 {"pSoapATC", s("CF4")}}));
    // Reuses the same vitals, findings and remarks elements as the profile. The diagnosis is
    // written as the fixed code "000".
    soap.children << subjectiveOf(c, chiefComplaint) << exam.vitals << exam.findings << exam.remarks
                  << element("ICDS", {{"pIcdCode", s("000")}}) << planOf();
    return soap;
}

// The course in the ward: one entry per validated order.
Element courseWardsOf(const Composition& c, const NamedRows& orders) {
    Element courseWards = element("COURSEWARDS", {});
    // One COURSEWARD per row, in the query's order by order date and then ID.
    for (qsizetype row = 0; row < orders.size(); ++row) {
        courseWards.children << c.identified(
            element("COURSEWARD", {{"pDateAction", isoDate(orders.value(row, "DATEORDERED"))},
                                   {"pDoctorsAction", text(orders.value(row, "DOCTORSORDER"))}}));
    }
    return courseWards;
}

// The drugs and medicines as the medicine record holds them; none given is
// the insurer's no-medicine record.
Element medicinesOf(const Composition& c, const Dataset& drugs) {
    Element medicines = element("MEDICINES", {});
    // A closed medicine record counts as empty, which leads to the no-medicine entry below.
    const int drugCount = drugs.isOpen() ? drugs.recordCount() : 0;
    for (int row = 0; row < drugCount; ++row) {
        const auto drug = [&](const char* column) {
            return text(drugs.valueAt(row, drugs.fieldIndex(s(column))));
        };
        QString name = drug("GENERICDESCRIPTION");
        const QString dosage = drug("DOSAGE");
        // The dosage is joined to the generic name with one space, and the joined text is cut to
        // 500 characters.
        if (!dosage.isEmpty())
            name += s(" ") + dosage;
        // A code of the insurer's library is 30 characters: generic, salt,
        // strength, form, unit and package, five each.
        const QString code = drug("DRUGCODE");
        // Any other length, an empty code included, leaves pDrugCode and all six part codes empty.
        const bool library = code.size() == 30;
        const auto part = [&](int i) {
            // Part i is characters 5·i to 5·i+4 of the code, so parts 0 to 5 cover all 30
            // characters.
            return library ? code.mid(i * 5, 5) : QString();
        };
        medicines.children << c.identified(element(
            "MEDICINE",
            {{"pDrugCode", library ? code : QString()},
             {"pGenericName", name.left(500)},
             {"pGenericCode", part(0)},
             {"pSaltCode", part(1)},
             {"pStrengthCode", part(2)},
             {"pFormCode", part(3)},
             {"pUnitCode", part(4)},
             {"pPackageCode", part(5)},
             {"pRoute", drug("ROUTE")},
             {"pQuantity", claimNumber(drugs.valueAt(row, drugs.fieldIndex(s("QTY"))))},
             {"pTotalAmtPrice",
              QString::number(drugs.valueAt(row, drugs.fieldIndex(s("COST"))).toDouble(), 'f', 2)},
             {"pInstructionFrequency", drug("FREQ").left(50)},
             {"pIsApplicable", s("Y")},
             {"pDateAdded", c.posted},
             {"pModule", s("CF4")}}));
    }
    // Written only when there were no rows at all.
    if (drugCount == 0) {
        medicines.children << c.identified(
            element("MEDICINE", {{"pDrugCode", s(noMedicineCode)},
                                 {"pGenericName", s(noMedicineDescription)},
                                 {"pGenericCode", s("NOMED")},
                                 {"pSaltCode", s("00000")},
                                 {"pStrengthCode", s("00000")},
                                 {"pFormCode", s("00000")},
                                 {"pUnitCode", s("00000")},
                                 {"pPackageCode", s("00000")},
                                 {"pRoute", s("-")},
                                 {"pQuantity", s("0")},
                                 {"pTotalAmtPrice", s("0.00")},
                                 {"pInstructionFrequency", s("-")},
                                 {"pIsApplicable", s("N")},
                                 {"pDateAdded", c.posted},
                                 {"pModule", s("CF4")}}));
    }
    return medicines;
}

// The patient's enlistment: who, and who created the summary when.
Element enlistmentOf(const Composition& c, const QString& creator) {
    // Only the first letter counts, so "male" gives M and "Female" gives F; an empty or other
    // value leaves pPatientSex empty.
    const QString sexText = text(c.patient.value("SEX")).toUpper();
    const QString sex = sexText.startsWith(QLatin1Char('M'))   ? s("M")
                        : sexText.startsWith(QLatin1Char('F')) ? s("F")
                                                               : QString();
    // Apart from the name, sex, birth date and keys, the values are fixed; pCreatedBy is the login
    // name of the summary's creator.
    return c.identified(
        element("ENLISTMENT", {{"pEffYear", c.year},
                               {"pEnlistStat", s("1")},
                               {"pEnlistDate", c.admitted},
                               {"pPackageType", s("A")},
                               {"pPatientPin", c.pin},
                               {"pPatientFname", text(c.patient.value("FIRSTNAME"))},
                               {"pPatientMname", text(c.patient.value("MIDDLENAME"))},
                               {"pPatientLname", text(c.patient.value("LASTNAME"))},
                               {"pPatientExtname", text(c.patient.value("SUFFIX"))},
                               {"pPatientType", c.patientType},
                               {"pPatientSex", sex},
                               {"pPatientContactno", s("NA")},
                               {"pPatientDob", isoDate(c.patient.value("DOB"))},
                               {"pCivilStatus", s("U")},
                               {"pWithConsent", s("X")},
                               {"pWithLoa", s("X")},
                               {"pWithDisability", s("X")},
                               {"pDependentType", s("X")},
                               {"pTransDate", isoDate(c.value("CREATEDDATETIME"))},
                               {"pCreatedBy", creator},
                               {"pAvailFreeService", s("X")}}));
}

// The file: each element's attributes in the order the definition declares
// them, every one of them written.
QByteArray written(const Element& root, const QHash<QString, QList<Attribute>>& declared) {
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    // Each nesting level is indented by one space.
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    writer.writeStartDocument();
    // A std::function, so the lambda can call itself for the children.
    const std::function<void(const Element&)> write = [&](const Element& e) {
        writer.writeStartElement(e.name);
        QList<std::pair<QString, QString>> rest = e.values;
        // Removes the first pair with that name from `rest` and hands back its value. Whatever is
        // left afterwards was not declared for the element.
        const auto take = [&](const QString& attribute, QString* found) {
            for (qsizetype i = 0; i < rest.size(); ++i) {
                if (rest[i].first == attribute) {
                    *found = rest.takeAt(i).second;
                    return true;
                }
            }
            return false;
        };
        // An element the definition does not know has no declarations, so all its values are
        // written as they stand, in their given order.
        for (const Attribute& attribute : declared.value(e.name)) {
            QString given;
            // Only pReportStatus gets a default; every other declared attribute that was not given
            // is written as an empty string.
            if (!take(attribute.name, &given) && attribute.name == QLatin1String("pReportStatus"))
                given = s("U"); // unvalidated, as every record is sent
            writer.writeAttribute(attribute.name, given);
        }
        // A value the definition does not declare makes the check fail.
        for (const auto& [attribute, given] : rest)
            writer.writeAttribute(attribute, given);
        for (const Element& child : e.children)
            write(child);
        writer.writeEndElement();
    };
    write(root);
    writer.writeEndDocument();
    return xml;
}

} // namespace

// The definition, parsed once per writer: libxml2's own for validating, and
// the attribute declarations in their order for writing.
struct Cf4Xml::Dtd {
    // Stays null when the resource cannot be opened or the definition does not parse; validate()
    // checks for this before anything else.
    xmlDtdPtr dtd = nullptr;
    // Declarations grouped by the name of the element they belong to, in the order the definition
    // lists them.
    QHash<QString, QList<Attribute>> attributes;

    Dtd() {
        // Read from the application's Qt resources, not from disk.
        QFile file(s(":/documents/CF4.dtd"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray data = file.readAll();
        // The function frees the buffer.
        xmlParserInputBufferPtr input = xmlParserInputBufferCreateMem(
            data.constData(), int(data.size()), XML_CHAR_ENCODING_UTF8);
        dtd = xmlIOParseDTD(nullptr, input, XML_CHAR_ENCODING_UTF8);
        if (!dtd)
            return;
        // Walks the definition's top-level nodes and keeps only the attribute declarations;
        // element declarations and other nodes are skipped.
        for (xmlNodePtr node = dtd->children; node; node = node->next) {
            if (node->type != XML_ATTRIBUTE_DECL)
                continue;
            const auto* declaration = reinterpret_cast<const xmlAttribute*>(node);
            Attribute attribute{QString::fromUtf8(reinterpret_cast<const char*>(declaration->name)),
                                {}};
            // Collects an enumerated attribute's allowed values; for other attributes the list
            // stays empty.
            for (xmlEnumerationPtr value = declaration->tree; value; value = value->next)
                attribute.values << QString::fromUtf8(reinterpret_cast<const char*>(value->name));
            attributes[QString::fromUtf8(reinterpret_cast<const char*>(declaration->elem))]
                << attribute;
        }
    }
    ~Dtd() {
        // Releases the libxml2 definition only when it was parsed.
        if (dtd)
            xmlFreeDtd(dtd);
    }
};

Cf4Xml::Cf4Xml(Connection& db, SummaryData& summaryData, MedicineData& medicineData)
    : m_db(db)
    , m_summaryData(summaryData)
    , m_medicineData(medicineData)
    , m_dtd(std::make_unique<Dtd>()) {}

Cf4Xml::~Cf4Xml() = default;

QString Cf4Xml::fileName(int stayId) {
    // For example, stay 42 gives "CF4-42.xml".
    return s("CF4-%1.xml").arg(stayId);
}

// Reads the stay afresh from the database on each call, apart from the summary and the medicine
// record, which come from the data modules as they stand.
QByteArray Cf4Xml::compose(int stayId) {
    Connection& db = m_db;
    const Composition c = compositionOf(db, m_summaryData.qry_RFA, stayId);
    // The hospital's accreditation number comes from the company list row with ID 1.
    const NamedRows hospital(db, s("SELECT PHICACCREDITATIONNO FROM SYS_COMPANYLIST WHERE ID = 1"));
    // The creator is looked up by the summary's CREATEDBY; with no such user the login name, and
    // so pCreatedBy, is empty.
    const NamedRows creator(db, s("SELECT LOGINNAME FROM USERADMIN WHERE ID = ?"),
                            {c.value("CREATEDBY")});
    // Only orders that are validated and not cancelled reach the course in the ward.
    const NamedRows orders(
        db,
        s("SELECT DATEORDERED, DOCTORSORDER FROM HIS_DOCTORSORDER WHERE CANCELLED = 'N' AND "
          "HOSPITALRECNO = ? AND VALIDATE = 'Y' ORDER BY DATEORDERED, ID"),
        {stayId});

    // The chief complaint as the editor holds it when it holds this stay.
    const Dataset& record = m_summaryData.qry_HospRec;
    // The editor's record wins only when it is open, has a row and is this stay, so that unsaved
    // typing is used; otherwise the stored chief complaint is read.
    const QString chiefComplaint =
        record.isOpen() && !record.isEmpty() && record.value(s("ID")).toInt() == stayId
            ? text(record.value(s("CHIEFCOMPLAINT")))
            : text(c.patient.value("CHIEFCOMPLAINT"));

    // Built once and then copied into both the profile and the SOAP.
    const Examination exam = examinationOf(c);
    // EPCB's children follow this order: enlistment, profiling, SOAP, course in the ward, lab
    // results and medicines.
    const Element root = element(
        "EPCB", {{"pHciAccreNo", text(hospital.value("PHICACCREDITATIONNO"))}},
        {element("ENLISTMENTS", {}, {enlistmentOf(c, text(creator.value("LOGINNAME")))}),
         element("PROFILING", {}, {profileOf(c, exam)}),
         element("SOAPS", {}, {soapOf(c, exam, chiefComplaint)}), courseWardsOf(c, orders),
         element("LABRESULTS", {}, {labResults()}), medicinesOf(c, m_medicineData.tb_Drugs)});
    return written(root, m_dtd->attributes);
}

QStringList Cf4Xml::validate(const QByteArray& xml) const {
    // Without a parsed definition the only message returned is that it cannot be read.
    if (!m_dtd->dtd)
        return {s("The insurer's definition of the file (CF4.dtd) cannot be read.")};
    QStringList errors;
    // XML_PARSE_NONET stops network access while parsing; the error and warning flags silence
    // libxml2's own printing, and any parse error is read back just below.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "CF4.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // A document that is not well-formed yields a single message, libxml2's last error or a
    // generic one.
    if (!doc) {
        const xmlError* error = xmlGetLastError();
        return {error && error->message ? QString::fromUtf8(error->message).trimmed()
                                        : s("The file is not well-formed XML.")};
    }
    xmlValidCtxtPtr context = xmlNewValidCtxt();
    // Errors and warnings both go through collectError into `errors`, so warnings also make the
    // list non-empty.
    context->userData = &errors;
    context->error = collectError;
    context->warning = collectError;
    const bool valid = xmlValidateDtd(context, doc, m_dtd->dtd) == 1;
    xmlFreeValidCtxt(context);
    xmlFreeDoc(doc);
    // Validation can fail without any message having been collected, so a generic one is added to
    // keep the failure visible to the caller.
    if (!valid && errors.isEmpty())
        errors << s("The file does not follow the insurer's definition.");
    return errors;
}

// Each step stops on the first failure and reports its status: the summary must be this stay's and
// be posted, then claim readiness, then composing and validation, then the save.
Cf4FileOutcome Cf4Xml::writeCf4File(int stayId, const QString& path) {
    using Status = Cf4FileOutcome::Status;
    const Dataset& summary = m_summaryData.qry_RFA;
    // The open summary must hold this very stay and carry the posted mark; otherwise nothing is
    // composed.
    if (!summary.isOpen() || summary.isEmpty() ||
        summary.value(s("HOSPITALRECORDID")).toInt() != stayId ||
        !isPostedMark(summary.value(s("CF4POSTED"))))
        return {Status::NotPosted, {}};
    const QStringList warnings =
        claimReadiness(claimFactsOf(summary, m_summaryData.qry_HospRec, m_medicineData.tb_Drugs));
    if (!warnings.isEmpty())
        return {Status::NotReady, warnings};
    const QByteArray xml = compose(stayId);
    const QStringList errors = validate(xml);
    if (!errors.isEmpty())
        return {Status::Invalid, errors};
    // QSaveFile writes to a temporary file and replaces `path` only on commit(), so a failed or
    // short write leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit())
        return {Status::NotWritten, {file.errorString()}};
    // The default-constructed outcome is what a completed save returns.
    return {};
}

} // namespace kelvor
