// The medicine record inside the clinical summary editor: loaded with the
// stay, stored with the summary's save and by the close, read-only once
// posted, and the no-medicine categories of the summary.
#include "../summary/editorharness.h"
#include "base/literal.h"
#include "pharmacydata.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// CANCELLED is bound as 'N' while the caller's condition is spliced in as text; when no stay
// matches, 0 is returned, so callers must check it.
int firstStay(TestDb& db, const char* where) {
    QSqlQuery query(db.db());
    EXPECT_TRUE(query.prepare(s("SELECT FIRST 1 H.ID FROM HIS_HOSPITALRECORD H WHERE "
                                "H.CANCELLED = ? AND ") +
                              s(where) + s(" ORDER BY H.ID")));
    query.addBindValue(s("N"));
    EXPECT_TRUE(query.exec());
    return query.next() ? query.value(0).toInt() : 0;
}

// A stay with exactly one summary that is not posted (a null CF4POSTED counts as 'N') and is held
// by nobody.
const char* const draft =
    "EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID "
    "AND COALESCE(C.CF4POSTED, 'N') = 'N' AND C.RECORDHOLDERID IS NULL) AND "
    "(SELECT COUNT(*) FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID) = 1";
// A stay with exactly one summary, posted with 'Y' and held by nobody.
const char* const posted = "EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID "
                           "AND C.CF4POSTED = 'Y' AND C.RECORDHOLDERID IS NULL) AND (SELECT "
                           "COUNT(*) FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID) = 1";

class MedicinePage : public ::testing::Test {
protected:
    // A stay charged only with this test's amoxicillin and ascorbic acid.
    int chargedStay(const char* which) {
        const int stay = firstStay(db, which);
        EXPECT_GT(stay, 0);
        // Charges the stay already had are removed so that the generated record holds only the two
        // lines below.
        pharmacy.clearStay(stay);
        pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
        // Amoxicillin, quantity 10 at 12.5, from an item with code TAMOX; generating turns it into
        // a line with generic AMOXICILLIN.
        pharmacy.line(pharmacy.sale(stay), pharmacy.item(s("TAMOX")), 10, 12.5);
        // Ascorbic acid comes from an item with a null code; this is the line the saving test
        // finds without a generic code and does not store.
        pharmacy.line(pharmacy.sale(stay), pharmacy.item(QVariant(), s("ASCORBIC ACID")), 2, 3);
        return stay;
    }
    // Cancelled lines are not counted.
    int storedLines(int stay) {
        return db
            .scalar(s("SELECT COUNT(*) FROM HIS_PHICDRUGS WHERE HOSPID = ? AND CANCELLED = 'N'"),
                    {stay})
            .toInt();
    }

    TestDb db;
    PharmacyData pharmacy{db};
};

TEST_F(MedicinePage, OpeningAStayLoadsItsRecordAndClosingStoresItSilently) {
    const int stay = chargedStay(draft);
    // A line stored before the editor opens, so the load can be told apart from generation.
    db.exec(s("INSERT INTO HIS_PHICDRUGS (ID, HOSPID, QTY, COST, GENERIC, DRUGCODE, CANCELLED) "
              "VALUES (GEN_ID(HIS_PHICDRUGSID, 1), ?, 1, 5, 'STORED BEFORE', 'X', 'N')"),
            {stay});
    EditorStation ws(db, 3, s("REYES, JOSE MIGUEL S., MD"));
    ASSERT_TRUE(ws.open(stay));
    Dataset& drugs = ws.dm->medicineData.tb_Drugs;
    ASSERT_EQ(drugs.recordCount(), 1);
    EXPECT_EQ(drugs.asString(s("GENERICDESCRIPTION")), s("STORED BEFORE"));

    // Generating adds the two charged lines to the one already loaded, giving 3.
    ws.editor.medicines().generate();
    EXPECT_EQ(drugs.recordCount(), 3);
    ws.dialogs.clear();
    ASSERT_TRUE(ws.editor.close());
    EXPECT_TRUE(ws.dialogs.shown().isEmpty()) << "the close stores without a message";
    // The earlier line and amoxicillin are stored; the ascorbic acid line, lacking a generic code,
    // is not.
    EXPECT_EQ(storedLines(stay), 2) << "the generated tagged line is kept";
    EXPECT_EQ(ws.editor.medicines().pageMessages(), StoreMessages::Shown);
}

TEST_F(MedicinePage, SaveStoresTheRecordWithTheSummaryAndReportsBoth) {
    const int stay = chargedStay(draft);
    EditorStation ws(db, 3, s("REYES, JOSE MIGUEL S., MD"));
    ASSERT_TRUE(ws.open(stay));
    ws.editor.medicines().generate();
    ws.dialogs.clear();
    ws.editor.saveFromButton();
    // Exactly one warning, for the ascorbic acid line, followed by both success messages in this
    // order.
    EXPECT_EQ(ws.dialogs.texts(Kind::Warning),
              QStringList{s("Some item(s) has/have no generic code indicated and cannot be saved "
                            "at the moment!")});
    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              (QStringList{s("Updating medicine record complete."), s("Updated successfully")}));
    EXPECT_EQ(storedLines(stay), 1);
    // After the save the page holds only what was stored.
    EXPECT_EQ(ws.dm->medicineData.tb_Drugs.recordCount(), 1);
    EXPECT_EQ(ws.editor.medicines().pageMessages(), StoreMessages::Hidden);

    // The silent saves of page changes leave the record alone.
    ws.editor.medicines().generate();
    ws.dialogs.clear();
    // Changing document saves silently, and that save leaves the untagged line on the page instead
    // of dropping it.
    ws.editor.selectDocument(DocumentMode::Cf4);
    EXPECT_EQ(ws.dm->medicineData.tb_Drugs.recordCount(), 2) << "the untagged item is still shown";
}

TEST_F(MedicinePage, ARefusedLineStoresNeitherTheRecordNorTheSummary) {
    const int stay = chargedStay(draft);
    db.exec(s("CREATE EXCEPTION DOSAGE_REFUSED 'this dosage is not allowed'"));
    // The trigger refuses any line whose DOSSAGE is 'refuse me'; the page's DOSAGE field is what
    // reaches that column.
    db.exec(s("CREATE TRIGGER REFUSE_DOSAGE FOR HIS_PHICDRUGS BEFORE INSERT OR UPDATE AS BEGIN "
              "IF (NEW.DOSSAGE = 'refuse me') THEN EXCEPTION DOSAGE_REFUSED; END"));
    EditorStation ws(db, 3, s("REYES, JOSE MIGUEL S., MD"));
    ASSERT_TRUE(ws.open(stay));
    ws.editor.medicines().generate();
    Dataset& drugs = ws.dm->medicineData.tb_Drugs;
    ASSERT_TRUE(drugs.locate(s("GENERICDESCRIPTION"), s("AMOXICILLIN")));
    drugs.edit();
    drugs.setValue(s("DOSAGE"), s("refuse me"));
    drugs.post();
    // The summary is also changed so the test can show that a refused line stops the summary from
    // being stored too.
    ws.dm->summaryData.qry_RFA.setValue(s("PAIN_SITE"), s("LEFT KNEE"));
    ws.dialogs.clear();
    ws.editor.saveFromButton();

    const QStringList errors = ws.dialogs.texts(Kind::Error);
    // A single error names the line's position and generic and carries the database's message.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(
        errors.first().contains(s("Line 1 of the medicine record (AMOXICILLIN) was refused")))
        << errors.first().toStdString();
    EXPECT_TRUE(errors.first().contains(s("this dosage is not allowed")));
    // No medicine line is stored, and the earlier PAIN_SITE is kept in HIS_PHICCF4.
    EXPECT_EQ(storedLines(stay), 0);
    EXPECT_TRUE(db.scalar(s("SELECT FIRST 1 PAIN_SITE FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ? "
                            "ORDER BY ID"),
                          {stay})
                    .toString() != s("LEFT KNEE"));
    // Both lines and the summary edit remain on the page, so the physician can mend and save
    // again.
    EXPECT_EQ(drugs.recordCount(), 2) << "every line stays as the physician left it";
    EXPECT_EQ(ws.dm->summaryData.qry_RFA.asString(s("PAIN_SITE")), s("LEFT KNEE"));

    drugs.locate(s("GENERICDESCRIPTION"), s("AMOXICILLIN"));
    drugs.edit();
    drugs.setValue(s("DOSAGE"), s("1 capsule"));
    drugs.post();
    ws.editor.saveFromButton();
    // After mending, amoxicillin is stored and the summary change follows; the ascorbic acid line
    // is again left out.
    EXPECT_EQ(storedLines(stay), 1);
    EXPECT_EQ(db.scalar(s("SELECT FIRST 1 PAIN_SITE FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ? "
                          "ORDER BY ID"),
                        {stay}),
              s("LEFT KNEE"));
}

TEST_F(MedicinePage, APostedSummaryKeepsItsRecordReadOnly) {
    const int stay = chargedStay(posted);
    EditorStation ws(db, 3, s("REYES, JOSE MIGUEL S., MD"));
    ASSERT_TRUE(ws.open(stay));
    MedicineRecord& record = ws.editor.medicines();
    // A posted summary's record cannot be changed.
    EXPECT_FALSE(record.editable());
    ws.dialogs.clear();
    record.generate();
    record.addMedicines();
    EXPECT_EQ(ws.dm->medicineData.tb_Drugs.recordCount(), 0);
    // Neither call adds rows nor shows any dialog, not even the manual window.
    EXPECT_TRUE(ws.dialogs.shown().isEmpty()) << "neither generating nor the manual window runs";

    // A draft's record is editable.
    EditorStation other(db, 3, s("REYES, JOSE MIGUEL S., MD"));
    // A second station opens a different stay, a draft, for contrast.
    ASSERT_TRUE(other.open(chargedStay(draft)));
    EXPECT_TRUE(other.editor.medicines().editable());
}

// Only an upper-case "Y" posts a summary: one that another program marked
// "y" is a draft, and its record is generated and completed as a draft's.
TEST_F(MedicinePage, ASummaryMarkedWithALowerCaseYKeepsItsRecordEditable) {
    const int stay = chargedStay(draft);
    // Sets a lower-case 'y', which the posted check does not treat as posted.
    db.exec(s("UPDATE HIS_PHICCF4 SET CF4POSTED = ? WHERE HOSPITALRECORDID = ?"), {s("y"), stay});
    EditorStation ws(db, 3, s("REYES, JOSE MIGUEL S., MD"));
    ASSERT_TRUE(ws.open(stay));
    // The editor loads the value as stored, without turning it into upper case.
    ASSERT_EQ(ws.dm->summaryData.qry_RFA.asString(s("CF4POSTED")), s("y"));
    MedicineRecord& record = ws.editor.medicines();
    EXPECT_TRUE(record.editable());
    ws.dialogs.clear();
    record.generate();
    EXPECT_EQ(ws.dm->medicineData.tb_Drugs.recordCount(), 2);
    // The manual window is answered by script, so its opening is recorded as one Modal dialog.
    ws.dialogs.onModal(ModalWindow::Meds, [] { return false; });
    record.addMedicines();
    EXPECT_EQ(ws.dialogs.texts(Kind::Modal).size(), 1) << "the manual window runs";
}

TEST_F(MedicinePage, ANoMedicineCategoryIsRefusedWhileTheStayHasCharges) {
    const int stay = chargedStay(draft);
    EditorStation ws(db, 3, s("REYES, JOSE MIGUEL S., MD"));
    ASSERT_TRUE(ws.open(stay));
    Dataset& summary = ws.dm->summaryData.qry_RFA;
    // Ticking the category runs noMedicines, which first generates the record and then refuses
    // while charges exist.
    summary.setValue(s("NB"), s("Y"));
    ws.dialogs.clear();
    ws.editor.medicines().noMedicines();
    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              (QStringList{s("Generating medicine record complete."),
                           s("Patient has drugs and medicine charges found. Cannot perform this "
                             "function!")}));
    for (const char* column : {"OPD", "NB", "WB"})
        EXPECT_EQ(summary.asString(s(column)), s("N")) << column;
    EXPECT_EQ(ws.dm->medicineData.tb_Drugs.recordCount(), 2) << "the generated lines stay";
}

TEST_F(MedicinePage, ANoMedicineCategoryStaysTickedWithoutCharges) {
    // No charges are added to this stay, unlike the stays from chargedStay.
    const int stay = firstStay(db, draft);
    pharmacy.clearStay(stay);
    EditorStation ws(db, 3, s("REYES, JOSE MIGUEL S., MD"));
    ASSERT_TRUE(ws.open(stay));
    Dataset& summary = ws.dm->summaryData.qry_RFA;
    summary.setValue(s("OPD"), s("Y"));
    ws.dialogs.clear();
    ws.editor.medicines().noMedicines();
    // Generating finds nothing, so the tick is kept and only this message is shown.
    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList{s("No medicine charges found.")});
    EXPECT_EQ(summary.asString(s("OPD")), s("Y"));

    // Unticking does not generate.
    summary.setValue(s("OPD"), s("N"));
    ws.dialogs.clear();
    // With the category unticked, noMedicines neither generates nor shows anything.
    ws.editor.medicines().noMedicines();
    EXPECT_TRUE(ws.dialogs.shown().isEmpty());
}

} // namespace
} // namespace kelvor::test
