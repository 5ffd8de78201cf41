// The electronic CF4 of posted summaries on a fixture database: every file
// follows the insurer's definition (checked with libxml2), and the
// summary's values land in the attributes the insurer reads them from.
#include "../summary/cf4station.h"
#include "base/literal.h"
#include "documents/cf4xml.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// One element of a file as a reader sees it.
struct Node {
    QString name;
    // Attributes are keyed by local name, because the reader's `name()` is used rather than the
    // qualified name.
    QHash<QString, QString> attributes;
};

// Walks the whole document and keeps only start elements, in document order; text and end tags are
// skipped. On a parse error the reader stops, the expectation records the error, and the nodes
// read so far are returned.
QList<Node> nodesOf(const QByteArray& xml) {
    QList<Node> nodes;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        Node node{reader.name().toString(), {}};
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            node.attributes.insert(attribute.name().toString(), attribute.value().toString());
        nodes << node;
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return nodes;
}

// Keeps document order, and returns an empty list when no element has that name.
QList<Node> named(const QList<Node>& nodes, const char* name) {
    QList<Node> result;
    for (const Node& node : nodes) {
        if (node.name == QLatin1String(name))
            result << node;
    }
    return result;
}

// The one element of that name (the profile's and the SOAP's copies of the
// physical examination are compared by the tests that need them).
Node only(const QList<Node>& nodes, const char* name) {
    const QList<Node> found = named(nodes, name);
    // Any count other than one fails the test but still returns the first match. When nothing
    // matches, `value(0)` gives a default `Node` with no attributes, so later checks read empty
    // strings instead of crashing.
    EXPECT_EQ(found.size(), 1) << name;
    return found.value(0);
}

// One system's IDs over every PEMISC of the SOAP.
QStringList idsOf(const QList<Node>& nodes, const char* attribute) {
    // Collects every PEMISC element before splitting the list between the profile's and the SOAP's
    // copies.
    QList<Node> misc = named(nodes, "PEMISC");
    // The profile's copies come first; the SOAP's are the second half.
    misc = misc.mid(misc.size() / 2);
    QStringList ids;
    for (const Node& node : misc) {
        const QString id = node.attributes.value(s(attribute));
        // A PEMISC element that lacks this system's attribute, or has it empty, is skipped. The
        // result is just that system's IDs in document order.
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

// Adds the posting step; `db` and `stay()` come from `Cf4Test`.
class Cf4XmlTest : public Cf4Test {
protected:
    // The stay's summary completed, changed by `change`, posted.
    void post(Cf4Station& ws, const std::function<void(Cf4Station&)>& change) {
        // The summary is completed before `change` runs, so a case's edits override the completed
        // values.
        ws.complete();
        if (change)
            change(ws);
        // Old dialog records are cleared and a yes answer is scripted so the post's confirmation
        // is accepted.
        ws.dialogs.clear();
        ws.dialogs.answer(true);
        ASSERT_TRUE(ws.editor.post());
    }
};

// A table of posted summaries: each file is valid, and the values the case
// is about are where the insurer reads them.
TEST_F(Cf4XmlTest, EveryFileFollowsTheDefinitionAndCarriesTheSummary) {
    // `afterPosting` defaults to empty. It exists for changes made directly in the database after
    // posting, such as orders added outside the editor.
    const struct Case {
        const char* name;
        std::function<void(Cf4Station&)> change;
        std::function<void(const QList<Node>&)> check;
        // What changes once the summary is posted, before the file is written.
        std::function<void(Cf4Station&)> afterPosting = {};
    } cases[] = {
        {"as completed",
         {},
         [](const QList<Node>& nodes) {
             const Node subjective = only(nodes, "SUBJECTIVE");
             EXPECT_EQ(subjective.attributes.value(s("pChiefComplaint")), s("FEVER"));
             EXPECT_EQ(subjective.attributes.value(s("pIllnessHistory")),
                       s("Fever for three days"));
             // Only Fever is ticked in the completed summary, and 37 is Fever's library ID in the
             // tick table below.
             EXPECT_EQ(subjective.attributes.value(s("pSignsSymptoms")), s("37"));
             EXPECT_EQ(subjective.attributes.value(s("pPainSite")), QString());
             // The second PEPERT element is the SOAP's copy; the end of the loop checks that it
             // equals the profile's copy.
             const Node vitals = named(nodes, "PEPERT").value(1);
             for (const auto& [attribute, value] : {std::pair{"pSystolic", "120"},
                                                    {"pDiastolic", "80"},
                                                    {"pHr", "80"},
                                                    {"pRr", "18"},
                                                    {"pTemp", "37.5"},
                                                    {"pHeight", "160"},
                                                    {"pWeight", "60"}})
                 EXPECT_EQ(vitals.attributes.value(s(attribute)), s(value)) << attribute;
             // A single specific history is followed by a trailing semicolon.
             EXPECT_EQ(only(nodes, "MHSPECIFIC").attributes.value(s("pSpecificDesc")),
                       s("ASTHMA;"));
             // Every system essentially normal: one PEMISC each with the
             // library's "normal" ID, and no rectal examination.
             const QList<Node> misc = named(nodes, "PEMISC");
             // With every system normal, there is one PEMISC in the profile and one in the SOAP,
             // each carrying every system's normal ID on the same element.
             ASSERT_EQ(misc.size(), 2);
             for (const auto& [attribute, id] : {std::pair{"pSkinId", "1"},
                                                 {"pHeentId", "11"},
                                                 {"pChestId", "6"},
                                                 {"pHeartId", "5"},
                                                 {"pAbdomenId", "7"},
                                                 {"pNeuroId", "6"},
                                                 {"pGuId", "1"},
                                                 {"pRectalId", ""}})
                 EXPECT_EQ(misc[1].attributes.value(s(attribute)), s(id)) << attribute;
             EXPECT_EQ(only(nodes, "PEGENSURVEY").attributes.value(s("pGenSurveyId")), s("1"));
             const Node order = only(nodes, "COURSEWARD");
             EXPECT_EQ(order.attributes.value(s("pDoctorsAction")), s("IVF D5LR 1L x 8h"));
             const Node medicine = only(nodes, "MEDICINE");
             EXPECT_EQ(medicine.attributes.value(s("pGenericName")), s("PARACETAMOL 500mg"));
             EXPECT_EQ(medicine.attributes.value(s("pRoute")), s("ORAL"));
             EXPECT_EQ(medicine.attributes.value(s("pInstructionFrequency")), s("TID"));
             EXPECT_EQ(medicine.attributes.value(s("pQuantity")), s("1"));
             // A quantity of 1 gives a price written with two decimals, "1.00".
             EXPECT_EQ(medicine.attributes.value(s("pTotalAmtPrice")), s("1.00"));
             EXPECT_EQ(medicine.attributes.value(s("pIsApplicable")), s("Y"));
             EXPECT_EQ(only(nodes, "MENSHIST").attributes.value(s("pIsApplicable")), s("N"));
         }},
        {"every sign, with pain and others",
         [](Cf4Station& ws) {
             // Ticks every review-of-systems column, including PAIN and PERTINENT_OTHERS.
             for (const QLatin1String& column : checklist::ROS)
                 ws.click(column.data(), true);
             ws.write("PAIN_SITE", s("Right lower quadrant"));
             ws.write("PERTINENT_OTHERS_STATE", s("Hiccups"));
         },
         [](const QList<Node>& nodes) {
             const Node subjective = only(nodes, "SUBJECTIVE");
             QStringList all;
             // IDs 1 to 38 minus 16, 24 and 31 leave 35, and "X" makes 36. That matches the 36-row
             // table that the second test asserts equals the size of `checklist::ROS`.
             for (int id = 1; id <= 38; ++id) {
                 // Deactivated in the insurer's library: never sent.
                 if (id != 16 && id != 24 && id != 31)
                     all << QString::number(id);
             }
             all << s("X");
             EXPECT_EQ(subjective.attributes.value(s("pSignsSymptoms")), all.join(s(";")));
             EXPECT_EQ(subjective.attributes.value(s("pPainSite")), s("Right lower quadrant"));
             EXPECT_EQ(subjective.attributes.value(s("pOtherComplaint")), s("Hiccups"));
         }},
        {"every system with findings and others",
         [](Cf4Station& ws) {
             // For every section except the general survey, the normal item is unticked and every
             // position from 1 that has a check box is ticked.
             for (int section = 0; section < checklist::peSectionCount; ++section) {
                 if (section == checklist::GeneralSurvey)
                     continue;
                 ws.click(checklist::normalItem(section).data(), false);
                 for (int position = 1; position < checklist::peSectionSize; ++position) {
                     const int index = checklist::peIndex(section, position);
                     if (checklist::hasCheckBox(index))
                         ws.click(checklist::PE[index].data(), true);
                 }
                 // Each section's others text carries its own label, so the remarks check can tell
                 // the sections apart.
                 ws.write(checklist::othersTextColumn(section).data(),
                          s("Other finding of ") + QString(checklist::sectionLabel(section)));
             }
             // The general survey is switched from awake to altered sensorium with a note. The
             // expected result is `pGenSurveyId` 2 and the note "Drowsy" as the remark.
             ws.click("GENAWAKE", false);
             ws.click("GENALTEREDSENSORIUM", true);
             ws.write("GENALTEREDSENSORIUMTXT", s("Drowsy"));
         },
         [](const QList<Node>& nodes) {
             // None of these lists contains its system's normal ID from the first case (1, 11, 6,
             // 5, 7, 6, 1), because every normal item was unticked.
             const std::pair<const char*, QStringList> systems[] = {
                 {"pSkinId",
                  {s("2"), s("3"), s("4"), s("5"), s("6"), s("7"), s("8"), s("9"), s("10"),
                   s("99")}},
                 {"pHeentId",
                  {s("12"), s("13"), s("14"), s("15"), s("16"), s("17"), s("18"), s("99")}},
                 {"pChestId", {s("3"), s("4"), s("5"), s("7"), s("8"), s("10"), s("99")}},
                 {"pHeartId", {s("3"), s("4"), s("6"), s("7"), s("8"), s("9"), s("99")}},
                 {"pAbdomenId", {s("8"), s("9"), s("10"), s("11"), s("12"), s("13"), s("99")}},
                 {"pNeuroId",
                  {s("7"), s("8"), s("9"), s("10"), s("11"), s("12"), s("13"), s("99")}},
                 {"pGuId", {s("2"), s("3"), s("4"), s("99")}},
             };
             for (const auto& [attribute, ids] : systems)
                 EXPECT_EQ(idsOf(nodes, attribute), ids) << attribute;
             // The skin's ten findings take ten PEMISC in each of the two
             // places.
             EXPECT_EQ(named(nodes, "PEMISC").size(), 20);
             // The second PESPECIFIC element is the SOAP's copy of the remarks.
             const Node remarks = named(nodes, "PESPECIFIC").value(1);
             for (const auto& [attribute, label] : {std::pair{"pSkinRem", "SKIN/EXTREMITIES"},
                                                    {"pHeentRem", "HEENT"},
                                                    {"pChestRem", "CHEST/LUNGS"},
                                                    {"pHeartRem", "CVS"},
                                                    {"pAbdomenRem", "ABDOMEN"},
                                                    {"pNeuroRem", "NEURO-EXAM"},
                                                    {"pGuRem", "GU (IE)"}})
                 EXPECT_EQ(remarks.attributes.value(s(attribute)),
                           s("Other finding of ") + s(label));
             // No others text was written for the rectal examination, so its remark is empty.
             EXPECT_EQ(remarks.attributes.value(s("pRectalRem")), QString());
             const Node survey = named(nodes, "PEGENSURVEY").value(0);
             EXPECT_EQ(survey.attributes.value(s("pGenSurveyId")), s("2"));
             EXPECT_EQ(survey.attributes.value(s("pGenSurveyRem")), s("Drowsy"));
         }},
        {"no medicine",
         [](Cf4Station& ws) {
             // No medicines, and the stay marked OPD.
             ws.setMedicines({});
             ws.click("OPD", true);
         },
         [](const QList<Node>& nodes) {
             const Node medicine = only(nodes, "MEDICINE");
             // Even with no medicine, one MEDICINE record is written with these fixed placeholder
             // codes, a quantity of 0, a price of 0.00 and `pIsApplicable` set to N.
             for (const auto& [attribute, value] :
                  {std::pair{"pDrugCode", "NOMED0000000000000000000000000"},
                   {"pGenericCode", "NOMED"},
                   {"pSaltCode", "00000"},
                   {"pStrengthCode", "00000"},
                   {"pFormCode", "00000"},
                   {"pUnitCode", "00000"},
                   {"pPackageCode", "00000"},
                   {"pRoute", "-"},
                   {"pInstructionFrequency", "-"},
                   {"pQuantity", "0"},
                   {"pTotalAmtPrice", "0.00"},
                   {"pIsApplicable", "N"},
                   {"pModule", "CF4"}})
                 EXPECT_EQ(medicine.attributes.value(s(attribute)), s(value)) << attribute;
         }},
        {"multi-line texts and XML's own characters",
         [](Cf4Station& ws) {
             // The text has a newline, an ampersand, double quotes and a less-than sign. XML
             // parsers turn literal newlines and tabs inside attribute values into spaces, so an
             // exact round trip requires the writer to emit them as character references.
             ws.write("HISTORYOFPRESENTILLNESS",
                      s("Fever for 3 days\nthen cough & \"chills\" <2d"));
             // The order text is changed directly in the database, with CR LF, LF and a tab, and
             // is expected back byte for byte.
             ws.db.exec(s("UPDATE HIS_DOCTORSORDER SET DOCTORSORDER = ? WHERE HOSPITALRECNO = ?"),
                        {s("Admit\r\nIVF D5LR\n\tCBC"), ws.stayId});
         },
         [](const QList<Node>& nodes) {
             EXPECT_EQ(only(nodes, "SUBJECTIVE").attributes.value(s("pIllnessHistory")),
                       s("Fever for 3 days\nthen cough & \"chills\" <2d"));
             EXPECT_EQ(only(nodes, "COURSEWARD").attributes.value(s("pDoctorsAction")),
                       s("Admit\r\nIVF D5LR\n\tCBC"));
         }},
        {"orders not validated or cancelled are left out",
         {},
         [](const QList<Node>& nodes) {
             // Of the stay's orders, only the completed summary's validated one is written.
             const QList<Node> orders = named(nodes, "COURSEWARD");
             ASSERT_EQ(orders.size(), 1);
             EXPECT_EQ(orders[0].attributes.value(s("pDoctorsAction")), s("IVF D5LR 1L x 8h"));
         },
         // Orders another program adds to the posted stay.
         [](Cf4Station& ws) {
             // The three rows cover a validated value of 'N', a NULL validated value, and a
             // cancelled order.
             const struct {
                 const char* text;
                 QVariant validated;
                 const char* cancelled;
             } orders[] = {{"NOT VALIDATED ORDER", s("N"), "N"},
                           {"UNCHECKED ORDER", QVariant(), "N"},
                           {"CANCELLED ORDER", s("Y"), "Y"}};
             // `++id` gives the IDs 995001 to 995003. `DATEORDERED` is left unset.
             int id = 995000;
             for (const auto& order : orders)
                 ws.db.exec(s("INSERT INTO HIS_DOCTORSORDER (ID, HOSPITALRECNO, DOCTORSORDER, "
                              "CANCELLED, VALIDATE) VALUES (?, ?, ?, ?, ?)"),
                            {++id, ws.stayId, s(order.text), s(order.cancelled), order.validated});
         }},
        {"an OB history that applies",
         [](Cf4Station& ws) {
             // Unticking this column is what makes MENSHIST's `pIsApplicable` "Y", against "N" in
             // the as-completed case.
             ws.click("OBAPPLICABLE", false);
             for (const auto& [column, value] : {std::pair{"GRAVIDITY", "3"},
                                                 {"PARITY", "2"},
                                                 {"FULLTERM", "2"},
                                                 {"PREMATURE", "0"},
                                                 {"ABORTION", "1"},
                                                 {"LIVING", "2"}})
                 ws.write(column, s(value));
             // The LMP is stored as midnight and is expected as the date alone, "2026-01-07".
             ws.write("LMP", QDateTime(QDate(2026, 1, 7), QTime(0, 0)));
         },
         [](const QList<Node>& nodes) {
             const Node menstrual = only(nodes, "MENSHIST");
             EXPECT_EQ(menstrual.attributes.value(s("pIsApplicable")), s("Y"));
             EXPECT_EQ(menstrual.attributes.value(s("pLastMensPeriod")), s("2026-01-07"));
             const Node pregnancies = only(nodes, "PREGHIST");
             for (const auto& [attribute, value] : {std::pair{"pPregCnt", "3"},
                                                    {"pDeliveryCnt", "2"},
                                                    {"pFullTermCnt", "2"},
                                                    {"pPrematureCnt", "0"},
                                                    {"pAbortionCnt", "1"},
                                                    {"pLivChildrenCnt", "2"}})
                 EXPECT_EQ(pregnancies.attributes.value(s(attribute)), s(value)) << attribute;
         }},
        {"a name with Ñ",
         [](Cf4Station& ws) {
             // The name is changed after posting is set up and must come back with Ñ and É
             // unchanged in the UTF-8 file.
             ws.db.exec(s("UPDATE HIS_HOSPITALRECORD SET LASTNAME = ?, FIRSTNAME = ?, "
                          "MIDDLENAME = ? WHERE ID = ?"),
                        {s("PEÑA"), s("NIÑO JOSÉ"), s("MUÑOZ"), ws.stayId});
         },
         [](const QList<Node>& nodes) {
             const Node patient = only(nodes, "ENLISTMENT");
             EXPECT_EQ(patient.attributes.value(s("pPatientLname")), s("PEÑA"));
             EXPECT_EQ(patient.attributes.value(s("pPatientFname")), s("NIÑO JOSÉ"));
             EXPECT_EQ(patient.attributes.value(s("pPatientMname")), s("MUÑOZ"));
         }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Case `i` works on `stay(i)`.
        Cf4Station ws(db, stay(int(i)));
        post(ws, c.change);
        if (c.afterPosting)
            c.afterPosting(ws);
        // The writer is given the stay's database connection and its summary and medicine
        // datasets.
        Cf4Xml file(ws.dm->db_1, ws.dm->summaryData, ws.dm->medicineData);
        QTemporaryDir out;
        const QString path = out.filePath(Cf4Xml::fileName(ws.stayId));
        const Cf4FileOutcome outcome = file.writeCf4File(ws.stayId, path);
        // When nothing is written, the outcome's reasons are printed one per line to explain why.
        ASSERT_TRUE(outcome.written()) << outcome.reasons.join(s("\n")).toStdString();
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray xml = written.readAll();
        // The declaration is compared as exact bytes, including the UTF-8 encoding name.
        EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // `validate` returns an empty list for a file that passes the definition check.
        EXPECT_EQ(file.validate(xml), QStringList());
        const QList<Node> nodes = nodesOf(xml);
        c.check(nodes);

        // What every file has, whatever the summary: the stay's identity in
        // every record, the admission date, the profile and the SOAP alike.
        const QString caseNo = QString::number(ws.stayId);
        // Every record of these kinds carries the stay's ID as both `pHciCaseNo` and
        // `pHciTransNo`.
        for (const char* record : {"ENLISTMENT", "PROFILE", "SOAP", "COURSEWARD", "MEDICINE"}) {
            for (const Node& node : named(nodes, record)) {
                EXPECT_EQ(node.attributes.value(s("pHciCaseNo")), caseNo) << record;
                EXPECT_EQ(node.attributes.value(s("pHciTransNo")), caseNo) << record;
            }
        }
        // The admission date is read back from the database. `pEnlistDate` and `pSoapDate` must
        // equal it in ISO form (yyyy-MM-dd), and `pEffYear` must equal its year.
        const QDate admitted =
            db.scalar(s("SELECT DATETIMEADMITTED FROM HIS_HOSPITALRECORD WHERE ID = ?"),
                      {ws.stayId})
                .toDateTime()
                .date();
        const Node patient = only(nodes, "ENLISTMENT");
        EXPECT_EQ(patient.attributes.value(s("pEnlistDate")), admitted.toString(Qt::ISODate));
        EXPECT_EQ(only(nodes, "SOAP").attributes.value(s("pSoapDate")),
                  admitted.toString(Qt::ISODate));
        EXPECT_EQ(patient.attributes.value(s("pEffYear")), QString::number(admitted.year()));
        const QList<Node> vitals = named(nodes, "PEPERT");
        ASSERT_EQ(vitals.size(), 2);
        // The profile's and the SOAP's vital signs must match attribute for attribute.
        EXPECT_EQ(vitals[0].attributes, vitals[1].attributes);
        // The accreditation number comes from company row 1.
        EXPECT_EQ(only(nodes, "EPCB").attributes.value(s("pHciAccreNo")),
                  db.scalar(s("SELECT PHICACCREDITATIONNO FROM SYS_COMPANYLIST WHERE ID = 1"))
                      .toString());
    }
}

// Each tick alone goes out as the ID of its item in the insurer's library
// (matched by the library's description), so no two items are crossed.
TEST_F(Cf4XmlTest, EachTickIsItsItemsLibraryId) {
    Cf4Station ws(db, stay(0));
    post(ws, {});
    Cf4Xml file(ws.dm->db_1, ws.dm->summaryData, ws.dm->medicineData);
    Dataset& summary = ws.dm->summaryData.qry_RFA;
    // Every column of `columns` cleared but `tick`, which is ticked.
    const auto tickedAlone = [&](const QStringList& columns, const char* tick) {
        for (const QString& column : columns)
            summary.setValue(column, s("N"));
        summary.setValue(s(tick), s("Y"));
        return nodesOf(file.compose(ws.stayId));
    };
    QStringList signColumns;
    for (const QLatin1String& column : checklist::ROS)
        signColumns << QString(column);
    // The IDs skip 16, 24 and 31, the three left out of the every-sign case.
    const std::pair<const char*, const char*> signs[] = {
        {"ALTEREDMENTALSENSORIUM", "1"},
        {"ABDOMINALCRAMP", "2"},
        {"ANOREXIA", "3"},
        {"BLEEDINGGUMS", "4"},
        {"BODYWEAKNESS", "5"},
        {"BLURREDVISION", "6"},
        {"CONSTIPATION", "7"},
        {"CHESTPAIN", "8"},
        {"COUGH", "9"},
        {"DIARRHEA", "10"},
        {"DIZZINESS", "11"},
        {"DYSPHAGIA", "12"},
        {"DYSPNEA", "13"},
        {"DYSURIA", "14"},
        {"EPISTAXIS", "15"},
        {"FREQOFURINATION", "17"},
        {"HEADACHE", "18"},
        {"HEMATEMESIS", "19"},
        {"HEMATURIA", "20"},
        {"HEMOPTYSIS", "21"},
        {"IRRITABILITY", "22"},
        {"JAUNDICE", "23"},
        {"LOWEREXTREMITYEDEMA", "25"},
        {"MYALGIA", "26"},
        {"ORTHOPNEA", "27"},
        {"PALPITATIONS", "28"},
        {"SKINRASHES", "29"},
        {"STOOLBLOODY", "30"},
        {"SWEATS", "32"},
        {"SEIZURES", "33"},
        {"URGENCYOFURINATION", "34"},
        {"VOMITING", "35"},
        {"WEIGHTLOSS", "36"},
        {"FEVER", "37"},
        {"PAIN", "38"},
        {"PERTINENT_OTHERS", "X"},
    };
    // The table must cover every review-of-systems column, so none goes untested.
    ASSERT_EQ(std::size(signs), checklist::ROS.size());
    for (const auto& [column, id] : signs) {
        EXPECT_EQ(only(tickedAlone(signColumns, column), "SUBJECTIVE")
                      .attributes.value(s("pSignsSymptoms")),
                  s(id))
            << column;
    }
    const QStringList findings = checklist::peCheckBoxColumns();
    // The normal items, such as `SKINEN`, are included; their IDs (1, 11, 6, 5, 7, 6, 1) match the
    // as-completed case.
    const std::tuple<const char*, const char*, const char*> items[] = {
        {"SKINEN", "pSkinId", "1"},
        {"SKINCLUBBING", "pSkinId", "2"},
        {"SKINCOLD", "pSkinId", "3"},
        {"SKINCYANOSIS", "pSkinId", "4"},
        {"SKINEDEMA", "pSkinId", "5"},
        {"SKINMUSCLES", "pSkinId", "6"},
        {"SKINPALE", "pSkinId", "7"},
        {"SKINPOOR", "pSkinId", "8"},
        {"SKINPETECHIAE", "pSkinId", "9"},
        {"SKINWEAK", "pSkinId", "10"},
        {"HEENTEN", "pHeentId", "11"},
        {"HEENABNORMALPR", "pHeentId", "12"},
        {"HEENCERVICALLYMP", "pHeentId", "13"},
        {"HEENDRYMUCUS", "pHeentId", "14"},
        {"HEENTICTERIC", "pHeentId", "15"},
        {"HEENTPALE", "pHeentId", "16"},
        {"HEENTSUNKENEB", "pHeentId", "17"},
        {"HEENSUNKENFON", "pHeentId", "18"},
        {"CHESTINTER", "pChestId", "3"},
        {"CHESTRALES", "pChestId", "4"},
        {"CHESTWHEEZING", "pChestId", "5"},
        {"CHESTEN", "pChestId", "6"},
        {"CHESTASYM", "pChestId", "7"},
        {"CHESTDECREASEDBS", "pChestId", "8"},
        {"CHESTLUMPS", "pChestId", "10"},
        {"CVSHEAVES", "pHeartId", "3"},
        {"CVSMURMUR", "pHeartId", "4"},
        {"CVSEN", "pHeartId", "5"},
        {"CVSDISPLACED", "pHeartId", "6"},
        {"CVSIRREG", "pHeartId", "7"},
        {"CVSMUFFLED", "pHeartId", "8"},
        {"CVSPERI", "pHeartId", "9"},
        {"ABDEN", "pAbdomenId", "7"},
        {"ABDRIGIDITY", "pAbdomenId", "8"},
        {"ABDTENDER", "pAbdomenId", "9"},
        {"ABDHYPERACTIVE", "pAbdomenId", "10"},
        {"ABDMASS", "pAbdomenId", "11"},
        {"ABDLYMPANITIC", "pAbdomenId", "12"},
        {"ABDUTERINE", "pAbdomenId", "13"},
        {"NEUROEN", "pNeuroId", "6"},
        {"NEUROGAIT", "pNeuroId", "7"},
        {"NEUROPOSITION", "pNeuroId", "8"},
        {"NEUROSENSATION", "pNeuroId", "9"},
        {"NEUROREFLEXES", "pNeuroId", "10"},
        {"NEUROPOORMEMORY", "pNeuroId", "11"},
        {"NEUROPOORMUSCLE", "pNeuroId", "12"},
        {"NEUROPOORCOORDINATION", "pNeuroId", "13"},
        {"GUEN", "pGuId", "1"},
        {"GUBLOOD", "pGuId", "2"},
        {"GUCERVICAL", "pGuId", "3"},
        {"GUDISCHARGE", "pGuId", "4"},
    };
    for (const auto& [column, attribute, id] : items) {
        const QList<Node> nodes = tickedAlone(findings, column);
        // Exactly one ID must appear for the system: the ticked item's own ID.
        EXPECT_EQ(idsOf(nodes, attribute), QStringList{s(id)}) << column;
    }
}

// The patient's type and number follow the two numbers the stay records.
TEST_F(Cf4XmlTest, ThePatientsTypeAndNumber) {
    const struct {
        const char* member;  // PHICIDNO
        const char* patient; // PHICPATIDNO
        const char* type;
        const char* pin;
    } cases[] = {
        {"12-345678901-2", "12-345678901-2", "MM", "123456789012"},
        {"12-345678901-2", "19-876543210-5", "DD", "198765432105"},
        {"12-345678901-2", nullptr, "DD", "123456789012"},
        {nullptr, nullptr, "NM", ""},
    };
    Cf4Station ws(db, stay(0));
    post(ws, {});
    Cf4Xml file(ws.dm->db_1, ws.dm->summaryData, ws.dm->medicineData);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Only the database is changed between cases; `compose` is expected to pick the change up.
        db.exec(s("UPDATE HIS_HOSPITALRECORD SET PHICIDNO = ?, PHICPATIDNO = ? WHERE ID = ?"),
                {c.member ? QVariant(s(c.member)) : QVariant(),
                 c.patient ? QVariant(s(c.patient)) : QVariant(), ws.stayId});
        const QByteArray xml = file.compose(ws.stayId);
        EXPECT_EQ(file.validate(xml), QStringList());
        const QList<Node> nodes = nodesOf(xml);
        for (const char* record : {"ENLISTMENT", "SOAP"}) {
            // With equal numbers the type is MM, with a different patient number it is DD, with no
            // patient number it is DD with the member's PIN, and with neither number it is NM with
            // an empty PIN. Dashes are dropped: "12-345678901-2" becomes "123456789012".
            EXPECT_EQ(only(nodes, record).attributes.value(s("pPatientType")), s(c.type));
            EXPECT_EQ(only(nodes, record).attributes.value(s("pPatientPin")), s(c.pin));
        }
    }
}

// The check is libxml2's against the definition: what the insurer's check
// refuses, it refuses too, and such a file is never written.
TEST_F(Cf4XmlTest, AFileAgainstTheDefinitionIsRefused) {
    Cf4Station ws(db, stay(0));
    post(ws, {});
    Cf4Xml file(ws.dm->db_1, ws.dm->summaryData, ws.dm->medicineData);
    const QByteArray valid = file.compose(ws.stayId);
    ASSERT_EQ(file.validate(valid), QStringList());
    const struct {
        const char* name;
        std::function<QByteArray(QByteArray)> spoil;
        const char* reason;
    } cases[] = {
        {"an attribute left out", [](QByteArray xml) { return xml.replace(" pPainSite=\"\"", ""); },
         "pPainSite"},
        {"a sex in lower case",
         [](QByteArray xml) {
             // Whichever sex the file carries becomes a lowercase "m".
             return xml.replace(QByteArray("pPatientSex=\"M\""), "pPatientSex=\"m\"")
                 .replace(QByteArray("pPatientSex=\"F\""), "pPatientSex=\"m\"");
         },
         "pPatientSex"},
        {"no medicine record",
         [](QByteArray xml) {
             const qsizetype start = xml.indexOf("<MEDICINES>");
             const qsizetype end =
                 xml.indexOf("</MEDICINES>") + qsizetype(sizeof "</MEDICINES>") - 1;
             // Replaces the whole MEDICINES block with an empty element.
             return xml.replace(start, end - start, "<MEDICINES/>");
         },
         "MEDICINES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray spoilt = c.spoil(valid);
        // If the pattern was absent from the valid file, nothing changed; this assertion fails
        // instead of letting the case pass without testing anything.
        ASSERT_NE(spoilt, valid);
        const QStringList errors = file.validate(spoilt);
        ASSERT_FALSE(errors.isEmpty());
        // The joined errors must mention the attribute or element that was broken.
        EXPECT_TRUE(errors.join(s("\n")).contains(s(c.reason)))
            << errors.join(s("\n")).toStdString();
    }
    // A patient recorded with neither sex: the file would be refused, so
    // none is written.
    db.exec(s("UPDATE HIS_HOSPITALRECORD SET SEX = NULL WHERE ID = ?"), {ws.stayId});
    QTemporaryDir out;
    const QString path = out.filePath(Cf4Xml::fileName(ws.stayId));
    const Cf4FileOutcome outcome = file.writeCf4File(ws.stayId, path);
    // With `SEX` NULL the outcome is `Invalid`, its reasons name `pPatientSex`, and no file exists
    // at the path.
    EXPECT_EQ(outcome.status, Cf4FileOutcome::Status::Invalid);
    EXPECT_TRUE(outcome.reasons.join(s("\n")).contains(s("pPatientSex")));
    EXPECT_FALSE(QFile::exists(path));
}

// The editor's "Export CF4 XML": a draft and a summary the insurer would
// refuse are told why without asking where to save; a ready one is saved
// where the user says, under the name offered.
TEST_F(Cf4XmlTest, TheEditorsExport) {
    Cf4Station ws(db, stay(0));
    Cf4Xml file(ws.dm->db_1, ws.dm->summaryData, ws.dm->medicineData);
    // The editor exports through this writer.
    ws.editor.setCf4FileWriter(&file);
    QTemporaryDir out;
    const QString path = out.filePath(s("chosen.xml"));
    // The scripted save dialog will return this path.
    ws.dialogs.savePath = path;
    ASSERT_TRUE(ws.editor.exportVisible());
    ASSERT_TRUE(ws.editor.exportEnabled());

    // Completed but not posted: export warns and never opens the save dialog.
    ws.complete();
    ws.dialogs.clear();
    ws.editor.exportCf4File();
    EXPECT_EQ(ws.warnings(), QStringList{s("Only a posted clinical summary can be exported as the "
                                           "CF4 XML file. Post the summary first.")});
    EXPECT_TRUE(ws.dialogs.texts(Kind::SaveFile).isEmpty());

    // Posted as it stood, with what the insurer refuses.
    ws.write("HISTORYOFPRESENTILLNESS", s("N/A"));
    // "N/A" for the history and 18.5 for the respiratory rate both pass posting, but export
    // refuses them.
    ws.write("VITALRR", s("18.5"));
    ws.dialogs.clear();
    ws.dialogs.answer(true);
    ASSERT_TRUE(ws.editor.post());
    ws.dialogs.clear();
    // The warning lists each reason in order and ends with what to do next. No save dialog is
    // shown and no file is written.
    ws.editor.exportCf4File();
    EXPECT_EQ(
        ws.warnings(),
        QStringList{s("The CF4 XML file was not written: the insurer would refuse this summary as "
                      "it stands.\n\n"
                      "- The history of present illness says \"N/A\", which the insurer refuses: "
                      "\"none\", \"N/A\" and \"not applicable\" are not accepted. Write what was "
                      "actually found.\n"
                      "- The respiratory rate \"18.5\" is not a whole number of up to three "
                      "digits. Correct it on \"Physical Examination A\" (for example 88, without "
                      "decimals).\n\n"
                      "Unpost the summary, correct it, post it and export it again.")});
    EXPECT_TRUE(ws.dialogs.texts(Kind::SaveFile).isEmpty());
    EXPECT_FALSE(QFile::exists(path));

    // Corrected in the database as an unposting and posting would leave it.
    db.exec(s("UPDATE HIS_PHICCF4 SET HISTORYOFPRESENTILLNESS = 'Fever for three days', "
              "VITALRR = '18' WHERE HOSPITALRECORDID = ?"),
            {ws.stayId});
    // The same values are set in memory, because the editor's export acts on both.
    ws.dm->summaryData.qry_RFA.setValue(s("HISTORYOFPRESENTILLNESS"), s("Fever for three days"));
    ws.dm->summaryData.qry_RFA.setValue(s("VITALRR"), s("18"));
    ws.dialogs.clear();
    ws.editor.exportCf4File();
    // The save dialog offers the name "CF4-<stay>.xml", and the information message reports the
    // chosen path.
    EXPECT_EQ(ws.dialogs.texts(Kind::SaveFile),
              QStringList{s("Export CF4 XML: CF4-%1.xml").arg(ws.stayId)});
    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              QStringList{s("The CF4 XML file has been written to %1.").arg(path)});
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.validate(written.readAll()), QStringList());

    // Cancelled: nothing is said.
    ws.dialogs.savePath.clear();
    ws.dialogs.clear();
    ws.editor.exportCf4File();
    EXPECT_EQ(ws.dialogs.shown().size(), 1);
}

} // namespace
} // namespace kelvor::test
