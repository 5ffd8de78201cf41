/*
 * Checks how the document station keeps five companion documents beside the clinical summary: a
 * side-panel button creates one, "&Save" and the first page change update it, a refused write
 * stores nothing, each document copies its own fields from the summary, and over-long copies are
 * cut and reported. The `documents` table gives, for each mode, its table, its audit columns, its
 * print caption and its first page, so the same helpers can check any of the five straight in the
 * database. The fixture picks draft stays and deletes their companion rows. Tests then use
 * separate indexes of that list, so each case starts with no stored document.
 */
#include "base/literal.h"
#include "documentstation.h"
#include "summary/checklist.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;
namespace cl = checklist;

// Links a DocumentMode to the table that stores it and to its creator and updater columns, whose
// names differ between tables (CREATEDBYID against CREATEDBY).
struct Document {
    DocumentMode mode;
    const char* table;
    const char* createdBy;
    const char* updatedBy;
    // Compared verbatim with the editor's printCaption(), so the doubled ampersand in the OB entry
    // is expected as written, the Qt way of showing a literal "&".
    const char* printCaption;
    // Page index the editor must show right after switching to this document.
    int firstPage;
};

// One entry per companion document. The CF4 summary itself is absent, so `of` throws for it.
const Document documents[] = {
    {DocumentMode::DischargeSummary, "HIS_PHICDISCHARGESUMMARY", "CREATEDBYID", "UPDATEDBYID",
     "Print Discharge Summary", 6},
    {DocumentMode::MedicalAbstract, "HIS_PHICMEDABSTRACT", "CREATEDBYID", "UPDATEDBYID",
     "Print Medical Abstract", 8},
    {DocumentMode::ClinicalRecord, "HIS_PHICPCR", "CREATEDBY", "UPDATEDBY", "Print PCR", 9},
    {DocumentMode::ObHistory, "HIS_PHICOB", "CREATEDBYID", "UPDATEDBYID", "Print OB History && PE",
     7},
    {DocumentMode::Cf3, "HIS_PHICCF3", "CREATEDBY", "UPDATEDBY", "Print CF3", 11},
};

// Linear search of the table. Any mode without an entry, such as DocumentMode::Cf4, ends in
// std::logic_error instead of a dangling reference.
const Document& of(DocumentMode mode) {
    for (const Document& d : documents)
        if (d.mode == mode)
            return d;
    throw std::logic_error("not a companion document");
}

// Draft summaries nobody holds; their stays' companion documents are removed
// so each test starts from none.
QList<int> draftStays(TestDb& db) {
    // Keeps non-cancelled stays with exactly one summary row, where that row has no holder and is
    // not posted. A NULL CF4POSTED counts as 'N'. ORDER BY H.ID keeps the indexes the tests use
    // stable for the same data.
    QSqlQuery query(db.db());
    EXPECT_TRUE(query.exec(
        s("SELECT H.ID FROM HIS_HOSPITALRECORD H WHERE H.CANCELLED = 'N' AND "
          "(SELECT COUNT(*) FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID) = 1 AND "
          "EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID AND "
          "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N') ORDER BY H.ID")))
        << query.lastError().text().toStdString();
    QList<int> stays;
    while (query.next())
        stays << query.value(0).toInt();
    // Only the first eight stays are cleared, which covers indexes 0 to 7 used below. If fewer
    // exist, QList::value returns 0 for a missing index, and a test would then open stay 0.
    for (int stay : stays.mid(0, 8))
        for (const Document& d : documents)
            db.exec(s("DELETE FROM ") + s(d.table) + s(" WHERE HOSPRECID = ?"), {stay});
    return stays;
}

// Counts every row of the document's table for the stay. Tests expect 1 after creation, never
// more.
int storedCount(TestDb& db, const Document& d, int stay) {
    return db.scalar(s("SELECT COUNT(*) FROM ") + s(d.table) + s(" WHERE HOSPRECID = ?"), {stay})
        .toInt();
}

// The column name is spliced into the SQL text because identifiers cannot be bound. FIRST 1 with
// ORDER BY ID reads the oldest row, which is the only one whenever storedCount is 1.
QVariant stored(TestDb& db, const Document& d, int stay, const char* column) {
    return db.scalar(s("SELECT FIRST 1 ") + s(column) + s(" FROM ") + s(d.table) +
                         s(" WHERE HOSPRECID = ? ORDER BY ID"),
                     {stay});
}

// Reads the summary table, keyed by HOSPITALRECORDID instead of the companion tables' HOSPRECID,
// to tell whether a step also wrote the summary.
QVariant summaryValue(TestDb& db, int stay, const char* column) {
    return db.scalar(s("SELECT FIRST 1 ") + s(column) +
                         s(" FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ? ORDER BY ID"),
                     {stay});
}

// Every examination item of the open summary cleared.
void clearExamination(Dataset& summary) {
    // Sets every examination column to "N". It skips empty entries of cl::PE and columns this
    // dataset lacks, so only the items a test ticks afterwards are "Y".
    for (const QLatin1String& column : cl::PE)
        if (!column.isEmpty() && summary.hasField(QString(column)))
            summary.setValue(QString(column), s("N"));
}

// Turns a section and position into a cl::PE column through cl::peIndex. `mark` lets a test write
// a value other than "Y" to show it is not counted.
void tick(Dataset& summary, int section, int position, const char* mark = "Y") {
    summary.setValue(QString(cl::PE[cl::peIndex(section, position)]), s(mark));
}

// Members initialise in declaration order, so `db` exists before draftStays(db) runs. Swapping the
// two lines would hand draftStays an unconstructed database.
class CompanionDocumentsTest : public ::testing::Test {
protected:
    TestDb db;
    QList<int> stays = draftStays(db);
};

// A side-panel button saves the summary and creates its document in one
// write, stamped as created; "&Save" and the first page change after the
// switch store it again, stamped as updated; a row never stored is never
// written by them.
TEST_F(CompanionDocumentsTest, ASidePanelButtonCreatesTheDocumentAndLaterSavesUpdateIt) {
    // Every document uses the same stay with a fresh station. The tables differ, so one document's
    // rows do not affect the next iteration's counts.
    for (const Document& d : documents) {
        SCOPED_TRACE(d.printCaption);
        const int stay = stays.value(0);
        DocumentStation ws(db);
        ASSERT_TRUE(ws.openStay(db, stay));
        // Drops whatever the opening showed, so later dialog checks see only the step under test.
        ws.dialogs.clear();

        // On the CF4, "&Save" stores no companion document.
        ws.editor.saveFromButton();
        // The summary's own save must not insert a row into any companion table.
        EXPECT_EQ(storedCount(db, d, stay), 0) << "a save never creates a document";
        // A document never stored has no update to stage; a non-null result would mean "&Save"
        // could write a row that was never created.
        EXPECT_EQ(ws.documents.stageUpdate(d.mode, ws.dm->serverTime.serverDateTime()), nullptr);
        ws.dialogs.clear();

        // Changed before the switch, so the summary value read back proves the button saved the
        // summary in the same step.
        ws.dm->summaryData.qry_RFA.setValue(s("SYSTOLIC"), s("125"));
        ws.editor.selectDocument(d.mode);
        // The streamed text shows the first unexpected dialog, if any, in the failure message.
        EXPECT_TRUE(ws.dialogs.shown().isEmpty()) << ws.dialogs.shown().value(0).text.toStdString();
        EXPECT_EQ(ws.editor.documentMode(), d.mode);
        EXPECT_EQ(ws.editor.currentPage(), d.firstPage);
        EXPECT_EQ(ws.editor.printCaption(), s(d.printCaption));
        EXPECT_EQ(summaryValue(db, stay, "SYSTOLIC").toString(), s("125"))
            << "the summary is saved with it";
        EXPECT_EQ(storedCount(db, d, stay), 1);
        // The creator is 2 because session.userid is first changed to 3 only below. Its updater
        // column must still be NULL.
        EXPECT_EQ(stored(db, d, stay, d.createdBy).toInt(), 2);
        EXPECT_FALSE(stored(db, d, stay, "CREATEDDATETIME").isNull());
        EXPECT_TRUE(stored(db, d, stay, d.updatedBy).isNull());
        // The dataset is left in Edit so the user can keep typing without a separate edit step.
        EXPECT_EQ(ws.rows(d.mode).state(), Dataset::State::Edit) << "typing goes on at once";

        // Another user's "&Save" updates it.
        ws.session.userid = 3;
        // A second user saving fills the updater column with 3, leaves the creator at 2 and adds
        // no second row.
        ws.editor.saveFromButton();
        EXPECT_EQ(storedCount(db, d, stay), 1);
        EXPECT_EQ(stored(db, d, stay, d.createdBy).toInt(), 2);
        EXPECT_EQ(stored(db, d, stay, d.updatedBy).toInt(), 3);

        // The first page change stores it once, the next ones do not.
        ws.session.userid = 4;
        // The first page change after the switch writes with user 4. The next one, under user 5,
        // must leave the updater at 4.
        ws.editor.pageChanged(0);
        EXPECT_EQ(stored(db, d, stay, d.updatedBy).toInt(), 4);
        ws.session.userid = 5;
        ws.editor.pageChanged(1);
        EXPECT_EQ(stored(db, d, stay, d.updatedBy).toInt(), 4) << "stored once per switch";
        // ASSERT ends the loop if closing is refused, instead of opening the next document on a
        // station left open.
        ASSERT_TRUE(ws.editor.close());
    }
}

// The documents are written in the save's one transaction: a refused write
// stores none of them, is shown, and everything typed stays.
TEST_F(CompanionDocumentsTest, ARefusedWriteStoresNothingAndKeepsWhatWasTyped) {
    const int stay = stays.value(1);
    const Document& d = of(DocumentMode::DischargeSummary);
    DocumentStation ws(db);
    ASSERT_TRUE(ws.openStay(db, stay));
    // Read before any edit, so the refusal can be shown to leave the stored summary untouched.
    const QVariant systolic = summaryValue(db, stay, "SYSTOLIC");
    ws.dialogs.clear();

    // The button that would create the document.
    ws.dm->summaryData.qry_RFA.setValue(s("SYSTOLIC"), s("135"));
    // The assertions below expect the write to refuse a value containing Ω, which makes the whole
    // transaction fail.
    ws.rows(d.mode).setValue(s("PERTINENTLABFINDINGS"), s("CBC Ω"));
    ws.editor.selectDocument(d.mode);
    // Exactly one error, naming both the summary and the document, and no success message
    // alongside it.
    QStringList errors = ws.dialogs.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(
        s("The clinical summary and the Discharge Summary were not saved.\n\n")))
        << errors.first().toStdString();
    EXPECT_TRUE(ws.dialogs.texts(Kind::Information).isEmpty());
    // The switch is abandoned, so the editor stays on the CF4.
    EXPECT_EQ(ws.editor.documentMode(), DocumentMode::Cf4) << "the editor stays where it was";
    EXPECT_EQ(storedCount(db, d, stay), 0);
    EXPECT_EQ(summaryValue(db, stay, "SYSTOLIC"), systolic);
    EXPECT_EQ(ws.rows(d.mode).asString(s("PERTINENTLABFINDINGS")), s("CBC Ω"));
    EXPECT_EQ(ws.dm->summaryData.qry_RFA.asString(s("SYSTOLIC")), s("135"));

    // Mended, the button creates it, stamped as created.
    ws.dialogs.clear();
    // With a plain value, the same button now writes the summary and the document together.
    ws.rows(d.mode).setValue(s("PERTINENTLABFINDINGS"), s("CBC NORMAL"));
    ws.editor.selectDocument(d.mode);
    EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty());
    EXPECT_EQ(storedCount(db, d, stay), 1);
    EXPECT_EQ(stored(db, d, stay, "CREATEDBYID").toInt(), 2);
    // Literal audit column names fit here only because `d` is the Discharge Summary, whose columns
    // end in ID.
    EXPECT_TRUE(stored(db, d, stay, "UPDATEDBYID").isNull());
    EXPECT_EQ(summaryValue(db, stay, "SYSTOLIC").toString(), s("135"));

    // "&Save" refused: neither is written.
    ws.dialogs.clear();
    // Both the summary and the document are changed, then refused together: the stored values stay
    // at 135 and "CBC NORMAL".
    ws.dm->summaryData.qry_RFA.setValue(s("SYSTOLIC"), s("140"));
    ws.rows(d.mode).setValue(s("PERTINENTLABFINDINGS"), s("XRAY Ω"));
    ws.editor.saveFromButton();
    errors = ws.dialogs.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(
        s("The clinical summary and the Discharge Summary were not saved.\n\n")));
    EXPECT_TRUE(ws.dialogs.texts(Kind::Information).isEmpty()) << "no success after a refusal";
    EXPECT_EQ(summaryValue(db, stay, "SYSTOLIC").toString(), s("135"));
    EXPECT_EQ(stored(db, d, stay, "PERTINENTLABFINDINGS").toString(), s("CBC NORMAL"));
    EXPECT_EQ(ws.rows(d.mode).asString(s("PERTINENTLABFINDINGS")), s("XRAY Ω"));

    ws.dialogs.clear();
    ws.rows(d.mode).setValue(s("PERTINENTLABFINDINGS"), s("XRAY CLEAR"));
    ws.editor.saveFromButton();
    // A successful update of an existing row reports "Updated successfully", while a posted
    // summary reports "Saved successfully" in the next test.
    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList{s("Updated successfully")});
    EXPECT_EQ(summaryValue(db, stay, "SYSTOLIC").toString(), s("140"));
    EXPECT_EQ(stored(db, d, stay, "PERTINENTLABFINDINGS").toString(), s("XRAY CLEAR"));
    // The updater is 2 as well, because session.userid was never changed in this test.
    EXPECT_EQ(stored(db, d, stay, "UPDATEDBYID").toInt(), 2);
}

// A posted summary is not written by "&Save", but the document in view is,
// before "Saved successfully"; a refusal is told instead of the success.
TEST_F(CompanionDocumentsTest, SaveOnAPostedSummaryStoresTheDocumentInView) {
    // MIN yields NULL when no posted, unheld summary exists. toInt() then gives 0, and ASSERT_GT
    // stops the test there.
    const int stay = db.scalar(s("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                                 "C.RECORDHOLDERID IS NULL AND C.CF4POSTED = 'Y'"))
                         .toInt();
    ASSERT_GT(stay, 0);
    const Document& d = of(DocumentMode::MedicalAbstract);
    // This stay does not come from draftStays, so its Medical Abstract rows are cleared here by
    // hand.
    db.exec(s("DELETE FROM HIS_PHICMEDABSTRACT WHERE HOSPRECID = ?"), {stay});
    DocumentStation ws(db);
    ASSERT_TRUE(ws.openStay(db, stay));
    ASSERT_TRUE(ws.editor.isPosted());
    // Even on a posted summary, selecting the document creates its row, as the next assertion
    // requires.
    ws.editor.selectDocument(d.mode);
    ASSERT_EQ(storedCount(db, d, stay), 1);
    // Kept so the final check can prove "&Save" left the posted summary's row unwritten.
    const QVariant updated = summaryValue(db, stay, "UPDATEDDATETIME");
    ws.dialogs.clear();

    ws.rows(d.mode).setValue(s("RECOMMENDATION"), s("FOLLOW UP IN 1 WEEK Ω"));
    ws.editor.saveFromButton();
    ASSERT_EQ(ws.dialogs.texts(Kind::Error).size(), 1);
    // With the summary not written, the refusal names only the Medical Abstract, unlike the draft
    // case that names both.
    EXPECT_TRUE(ws.dialogs.texts(Kind::Error)
                    .first()
                    .startsWith(s("The Medical Abstract was not saved.\n\n")));
    EXPECT_TRUE(ws.dialogs.texts(Kind::Information).isEmpty());
    // The row created on selection has no recommendation, and the refused save must leave it that
    // way.
    EXPECT_TRUE(stored(db, d, stay, "RECOMMENDATION").isNull());

    ws.dialogs.clear();
    ws.rows(d.mode).setValue(s("RECOMMENDATION"), s("FOLLOW UP IN 1 WEEK"));
    ws.editor.saveFromButton();
    EXPECT_EQ(ws.dialogs.texts(Kind::Information), QStringList{s("Saved successfully")});
    EXPECT_EQ(stored(db, d, stay, "RECOMMENDATION").toString(), s("FOLLOW UP IN 1 WEEK"));
    EXPECT_EQ(stored(db, d, stay, "UPDATEDBYID").toInt(), 2);
    EXPECT_EQ(summaryValue(db, stay, "UPDATEDDATETIME"), updated) << "the summary is not written";
}

// The copy buttons ask first; Yes copies, No stores the document as typed.
// The Medical Abstract: the physical assessment from the ticked items, the
// brief history, the medication from the medicine record (kept without
// one); impression and final diagnosis from the stay on every store.
TEST_F(CompanionDocumentsTest, MedicalAbstractCopy) {
    // Each case sets the confirmation answer and whether the drugs page has rows.
    const struct {
        const char* name;
        bool yes;
        bool medicines;
    } cases[] = {
        {"copied, with a medicine record", true, true},
        {"copied, without a medicine record: medication as typed", true, false},
        {"answered No", false, true},
    };
    const Document& d = of(DocumentMode::MedicalAbstract);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own TestDb, hiding the fixture's `db`, and clears index 2 again, so
        // the cases share no stored abstract.
        TestDb db;
        const int stay = draftStays(db).value(2);
        // Gives known stay diagnoses: IMPRESSION must come from ADMITINGDIAGNOSIS and
        // FINALDIAGNOSIS from PRINCIPALDIAGNOSIS, whatever the answer.
        db.exec(s("UPDATE HIS_HOSPITALRECORD SET ADMITINGDIAGNOSIS = 'CAP-MR', "
                  "PRINCIPALDIAGNOSIS = 'PNEUMONIA' WHERE ID = ?"),
                {stay});
        DocumentStation ws(db);
        ASSERT_TRUE(ws.openStay(db, stay));
        Dataset& summary = ws.dm->summaryData.qry_RFA;
        // Ticks three items in two systems. Yes must group them per system as caption, colon,
        // space, each item caption followed by ";", then CRLF. Abdomen comes before HEENT, and the
        // lowercase Skin mark is left out.
        clearExamination(summary);
        tick(summary, cl::Abdomen, 0);
        tick(summary, cl::Heent, 7);
        tick(summary, cl::Heent, 8);
        tick(summary, cl::Skin, 0, "y"); // only an exact "Y" counts
        summary.setValue(s("HISTORYOFPRESENTILLNESS"), s("COUGH FOR 5 DAYS"));
        Dataset& abstract = ws.rows(d.mode);
        abstract.setValue(s("PHYSICALASSESSMENT"), s("TYPED ASSESSMENT"));
        abstract.setValue(s("MEDICATION"), s("TYPED MEDICATION"));
        abstract.setValue(s("IMPRESSION"), s("TYPED IMPRESSION"));
        // The medicine record as the drugs page holds it.
        Dataset& drugs = ws.dm->medicineData.tb_Drugs;
        // emptyTable removes any loaded medicine rows, so the medication expected below depends
        // only on the case.
        drugs.emptyTable();
        if (c.medicines) {
            for (const char* generic : {"PARACETAMOL", "CEFUROXIME"}) {
                drugs.append();
                drugs.setValue(s("GENERICDESCRIPTION"), s(generic));
                drugs.setValue(s("QTY"), 10);
                drugs.setValue(s("DOSAGE"), s("500MG"));
                drugs.post();
            }
        }
        // The expected medication is built from the dataset itself: generic description, a space,
        // the DOSAGEDESC value as the dataset holds it, then CRLF, one line per row.
        QString medication;
        for (int row = 0; row < drugs.recordCount(); ++row)
            medication +=
                drugs.valueAt(row, drugs.fieldIndex(s("GENERICDESCRIPTION"))).toString() + s(" ") +
                drugs.valueAt(row, drugs.fieldIndex(s("DOSAGEDESC"))).toString() + s("\r\n");
        // Guards the case set-up: with no drug rows the built medication is empty.
        EXPECT_EQ(medication.startsWith(s("PARACETAMOL ")), c.medicines);

        // Sets the reply to the next confirmation dialog. copyFromCf4 must ask exactly once, with
        // the text checked below.
        ws.dialogs.answer(c.yes);
        EXPECT_TRUE(ws.documents.copyFromCf4(d.mode));
        EXPECT_EQ(ws.dialogs.texts(Kind::Confirmation),
                  QStringList{s("Overwrite Physical Assessment and Brief History?")});
        EXPECT_EQ(stored(db, d, stay, "PHYSICALASSESSMENT").toString(),
                  c.yes ? s("ABDOMINAL: Essentially normal;\r\nHEENT: Icteric sclerae;Pale "
                            "conjunctivae;\r\n")
                        : s("TYPED ASSESSMENT"));
        // When the answer is No, the brief history was never typed, so the null value reads back
        // as an empty QString.
        EXPECT_EQ(stored(db, d, stay, "BRIEFHISTORY").toString(),
                  c.yes ? s("COUGH FOR 5 DAYS") : QString());
        // The typed medication survives a No, and also a Yes when there is no medicine record to
        // copy from.
        EXPECT_EQ(stored(db, d, stay, "MEDICATION").toString(),
                  c.yes && c.medicines ? medication : s("TYPED MEDICATION"));
        // The typed impression is replaced in every case, because both diagnoses are taken from
        // the stay on each store.
        EXPECT_EQ(stored(db, d, stay, "IMPRESSION").toString(), s("CAP-MR"));
        EXPECT_EQ(stored(db, d, stay, "FINALDIAGNOSIS").toString(), s("PNEUMONIA"));
        EXPECT_EQ(stored(db, d, stay, "CREATEDBYID").toInt(), 2);
        // After the copy stores it, the abstract is still in Edit for further typing.
        EXPECT_EQ(abstract.state(), Dataset::State::Edit);
    }
}

// The OB copy: each system's ticked items, then the summary's own text of
// that system; LMP only when the summary has one; OB score, history and
// vital signs.
TEST_F(CompanionDocumentsTest, ObHistoryCopyPerSystem) {
    // Each row pairs the item to tick, the OB column it must fill and the summary text field
    // appended after the ticked captions.
    const struct {
        int section;
        int position;
        const char* column;
        const char* summaryText;
    } systems[] = {
        {cl::Abdomen, 0, "ABDOMEN", "ABDOTHERS"},
        {cl::ChestLungs, 0, "CHEST", "CHESOTHERS"},
        {cl::Cvs, 0, "CVS", "CVSOTHERS"},
        {cl::GeneralSurvey, 0, "GENSURVEY", "GENALTEREDSENSORIUMTXT"},
        {cl::Gu, 0, "GENITOURINARY", "GUOTHERS"},
        {cl::Heent, 7, "HEENT", "HEENOTH"},
        {cl::Neuro, 0, "NEURO", "NEUROOTHERS"},
        {cl::Skin, 0, "SKIN", "SKINOTHERS"},
    };
    const Document& d = of(DocumentMode::ObHistory);
    // Two stays are used, so the LMP case and the no-LMP case each start from an empty OB row.
    for (bool lmp : {true, false}) {
        SCOPED_TRACE(lmp ? "with the summary's LMP" : "without it");
        const int stay = stays.value(lmp ? 3 : 4);
        DocumentStation ws(db);
        ASSERT_TRUE(ws.openStay(db, stay));
        Dataset& summary = ws.dm->summaryData.qry_RFA;
        clearExamination(summary);
        for (const auto& system : systems) {
            tick(summary, system.section, system.position);
            // Each note carries its own column name, so a value copied into the wrong column fails
            // its check.
            summary.setValue(s(system.summaryText), s(system.column) + s(" NOTE"));
        }
        // Set the same way as in the CF3 tests before the OB fields are filled.
        summary.setValue(s("OBAPPLICABLE"), s("N"));
        summary.setValue(s("LMP"),
                         lmp ? QVariant(QDateTime(QDate(2026, 3, 9), QTime(8, 0))) : QVariant());
        summary.setValue(s("GRAVIDITY"), s("3"));
        summary.setValue(s("PARITY"), s("2"));
        // LIVING is null in the summary, yet "9" is typed on the document, so the expected NULL
        // shows that empty values overwrite too.
        summary.setValue(s("LIVING"), QVariant());
        summary.setValue(s("SYSTOLIC"), s("110"));
        // SYSTOLIC and DIALOTIC are joined with "/": 110 and 70 must give BP "110/70".
        summary.setValue(s("DIALOTIC"), s("70"));
        // The heart rate's column is blank-padded: the blanks are no text.
        summary.setValue(s("VITALHR"), s("88").leftJustified(100));
        summary.setValue(s("HISTORYOFPRESENTILLNESS"), s("LABOR PAINS"));
        // Kept only when the summary has no LMP. Otherwise the summary's value replaces it.
        ws.rows(d.mode).setValue(s("LMP"), s("TYPED LMP"));
        ws.rows(d.mode).setValue(s("LIVING"), s("9"));

        ws.dialogs.answer(true);
        ASSERT_TRUE(ws.documents.copyFromCf4(d.mode));
        EXPECT_EQ(ws.dialogs.texts(Kind::Confirmation),
                  QStringList{s("Overwrite Physical Examination, Vital Signs, OB/GYN History, and "
                                "History of Present Illness.?")});
        for (const auto& system : systems) {
            SCOPED_TRACE(system.column);
            // Expected text per system: the ticked item's PECaption, ";", then the note, such as
            // the Skin caption followed by ";SKIN NOTE".
            EXPECT_EQ(stored(db, d, stay, system.column).toString(),
                      QString(cl::PECaption[cl::peIndex(system.section, system.position)]) +
                          s(";") + s(system.column) + s(" NOTE"));
        }
        // The summary's date-time must be stored as MM/dd/yyyy text with no time part.
        EXPECT_EQ(stored(db, d, stay, "LMP").toString(), lmp ? s("03/09/2026") : s("TYPED LMP"));
        EXPECT_EQ(stored(db, d, stay, "GRAVIDA").toString(), s("3"));
        EXPECT_EQ(stored(db, d, stay, "PARAGRAVIDA").toString(), s("2"));
        EXPECT_TRUE(stored(db, d, stay, "LIVING").isNull()) << "an empty value is copied too";
        EXPECT_EQ(stored(db, d, stay, "BP").toString(), s("110/70"));
        EXPECT_EQ(stored(db, d, stay, "HR").toString(), s("88"));
        EXPECT_EQ(stored(db, d, stay, "HISTORYOFPRESENTILLNESS").toString(), s("LABOR PAINS"));
        // No column was overflowed, so no information message about cut text is expected.
        EXPECT_TRUE(ws.dialogs.texts(Kind::Information).isEmpty()) << "nothing was cut";
    }
}

// A composed text longer than its column is cut to it, and the physician
// is told which.
TEST_F(CompanionDocumentsTest, ACopiedTextLongerThanItsColumnIsCutAndTold) {
    const int stay = stays.value(5);
    const Document& d = of(DocumentMode::ObHistory);
    DocumentStation ws(db);
    ASSERT_TRUE(ws.openStay(db, stay));
    Dataset& summary = ws.dm->summaryData.qry_RFA;
    clearExamination(summary);
    tick(summary, cl::Skin, 0);
    // A 300-character note after the "Essentially normal;" caption makes 319 characters, so SKIN
    // must hold only the first 200.
    const QString note = QString(300, QLatin1Char('X'));
    summary.setValue(s("SKINOTHERS"), note);
    ws.dialogs.clear();
    ws.dialogs.answer(true);
    ASSERT_TRUE(ws.documents.copyFromCf4(d.mode));
    EXPECT_EQ(stored(db, d, stay, "SKIN").toString(), (s("Essentially normal;") + note).left(200));
    const QStringList told = ws.dialogs.texts(Kind::Information);
    ASSERT_EQ(told.size(), 1);
    // The notice names the document and lists the cut column as "SKIN:" on its own line.
    EXPECT_TRUE(told.first().contains(s("the OB History and Physical Examination")));
    EXPECT_TRUE(told.first().contains(s("\nSKIN:\n"))) << told.first().toStdString();
}

// The PCR copy, and the chief complaint taken from the stay on every store.
TEST_F(CompanionDocumentsTest, ClinicalRecordCopyAndChiefComplaint) {
    const Document& d = of(DocumentMode::ClinicalRecord);
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "copied" : "answered No");
        // The two answers use different stays, so a No never sees a row stored by the Yes.
        const int stay = stays.value(yes ? 5 : 6);
        DocumentStation ws(db);
        ASSERT_TRUE(ws.openStay(db, stay));
        Dataset& summary = ws.dm->summaryData.qry_RFA;
        summary.setValue(s("PERTINENTMEDHISTORY"), s("ASTHMA;"));
        summary.setValue(s("NEUROOTHERS"), s("GCS 15"));
        summary.setValue(s("SYSTOLIC"), s("120"));
        summary.setValue(s("DIALOTIC"), s("80"));
        summary.setValue(s("VITALTEMP"), s("37.2"));
        summary.setValue(s("HISTORYOFPRESENTILLNESS"), s("FEVER"));
        // The chief complaint comes from the hospital record dataset, not the summary, and
        // replaces the typed one whatever the answer.
        ws.dm->summaryData.qry_HospRec.setValue(s("CHIEFCOMPLAINT"), s("HIGH FEVER"));
        Dataset& record = ws.rows(d.mode);
        record.setValue(s("NOI"), s("TYPED NOI"));
        record.setValue(s("CHIEFCOMP"), s("TYPED COMPLAINT"));

        ws.dialogs.answer(yes);
        ASSERT_TRUE(ws.documents.copyFromCf4(d.mode));
        EXPECT_EQ(ws.dialogs.texts(Kind::Confirmation),
                  QStringList{s("Overwrite Past Medical History, Neuro Examination and Vital "
                                "Signs?")});
        EXPECT_EQ(stored(db, d, stay, "CHIEFCOMP").toString(), s("HIGH FEVER"));
        EXPECT_EQ(stored(db, d, stay, "NOI").toString(), yes ? s("FEVER") : s("TYPED NOI"));
        // After a No, the fields never typed on the record read back as empty strings from NULL.
        EXPECT_EQ(stored(db, d, stay, "PASTMEDHISTORY").toString(), yes ? s("ASTHMA;") : s(""));
        EXPECT_EQ(stored(db, d, stay, "NEUROEXAM").toString(), yes ? s("GCS 15") : s(""));
        EXPECT_EQ(stored(db, d, stay, "BP").toString(), yes ? s("120/80") : s(""));
        EXPECT_EQ(stored(db, d, stay, "TEMP").toString(), yes ? s("37.2") : s(""));
        // The PCR table uses CREATEDBY without the ID suffix, as its table entry records.
        EXPECT_EQ(stored(db, d, stay, "CREATEDBY").toInt(), 2);
    }
}

// The CF3 button always copies: the LMP when the summary has one, the six
// numbers even when empty; a stay whose summary the opening creates starts
// its CF3 with the orientation answered "N".
TEST_F(CompanionDocumentsTest, Cf3CopiesOnItsButton) {
    const Document& d = of(DocumentMode::Cf3);
    for (bool lmp : {true, false}) {
        SCOPED_TRACE(lmp ? "with the summary's LMP" : "without it");
        // Separate stays keep the two LMP passes from reading each other's CF3 row.
        const int stay = stays.value(lmp ? 6 : 7);
        const QDateTime typed(QDate(2026, 1, 2), QTime(0, 0));
        DocumentStation ws(db);
        ASSERT_TRUE(ws.openStay(db, stay));
        // Only a stay whose summary is created by the opening gets DEVORIENTATION preset. These
        // stays already had one.
        EXPECT_TRUE(ws.rows(d.mode).isNull(s("DEVORIENTATION")))
            << "a stay that had a summary is not answered for";
        Dataset& summary = ws.dm->summaryData.qry_RFA;
        const QDateTime lastPeriod(QDate(2026, 4, 1), QTime(6, 30));
        // The OB history applies (a save empties it otherwise).
        summary.setValue(s("OBAPPLICABLE"), s("N"));
        summary.setValue(s("LMP"), lmp ? QVariant(lastPeriod) : QVariant());
        // A null gravidity must still overwrite the typed "4", because the copied numbers are
        // written even when empty.
        summary.setValue(s("GRAVIDITY"), QVariant());
        summary.setValue(s("PARITY"), s("1"));
        ws.rows(d.mode).setValue(s("CLIN_C_LMP"), typed);
        ws.rows(d.mode).setValue(s("CLIN_GRAVIDA"), s("4"));

        ws.editor.selectDocument(d.mode);
        EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty())
            << ws.dialogs.texts(Kind::Error).value(0).toStdString();
        EXPECT_TRUE(ws.dialogs.texts(Kind::Confirmation).isEmpty()) << "the CF3 does not ask";
        EXPECT_EQ(storedCount(db, d, stay), 1);
        EXPECT_EQ(stored(db, d, stay, "CLIN_C_LMP").toDateTime(), lmp ? lastPeriod : typed);
        EXPECT_TRUE(stored(db, d, stay, "CLIN_GRAVIDA").isNull());
        EXPECT_EQ(stored(db, d, stay, "CLIN_PARITY").toString(), s("1"));
        // The page matches the CF3 entry of the `documents` table.
        EXPECT_EQ(ws.editor.currentPage(), 11);
    }

    QSqlQuery none(db.db());
    // Finds a non-cancelled stay with no summary row at all. ASSERT on next() stops the test if
    // none exists.
    ASSERT_TRUE(none.exec(s("SELECT FIRST 1 H.ID FROM HIS_HOSPITALRECORD H WHERE H.CANCELLED = "
                            "'N' AND NOT EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE "
                            "C.HOSPITALRECORDID = H.ID) ORDER BY H.ID")));
    ASSERT_TRUE(none.next());
    const int fresh = none.value(0).toInt();
    DocumentStation ws(db);
    ASSERT_TRUE(ws.openStay(db, fresh));
    EXPECT_EQ(ws.rows(d.mode).asString(s("DEVORIENTATION")), s("N"));
    ws.editor.selectDocument(d.mode);
    EXPECT_EQ(stored(db, d, fresh, "DEVORIENTATION").toString(), s("N"));
}

// What each press of "CF3" copies is the clinical summary's on the CF3: the
// six numbers always, the LMP when the summary has one, and the page is told
// so. An LMP the summary lacks is the CF3's own: typed on the CF3, it
// survives the next press.
TEST_F(CompanionDocumentsTest, Cf3TellsWhatTheNextPressReplaces) {
    const Document& d = of(DocumentMode::Cf3);
    const QStringList numbers{s("CLIN_GRAVIDA"),   s("CLIN_PARITY"),   s("CLIN_FULLTERM"),
                              s("CLIN_PREMATURE"), s("CLIN_ABORTION"), s("CLIN_LIVING")};
    // The fixed list of copied columns: the LMP first, then the six numbers in the order the test
    // declares them.
    EXPECT_EQ(Cf3Record::copiedColumns(), QStringList{s("CLIN_C_LMP")} + numbers);
    for (bool lmp : {true, false}) {
        SCOPED_TRACE(lmp ? "with the summary's LMP" : "without it");
        const int stay = stays.value(lmp ? 4 : 5);
        DocumentStation ws(db);
        ASSERT_TRUE(ws.openStay(db, stay));
        Dataset& summary = ws.dm->summaryData.qry_RFA;
        const QDateTime lastPeriod(QDate(2026, 4, 1), QTime(0, 0));
        const QDateTime typed(QDate(2026, 1, 2), QTime(0, 0));
        summary.setValue(s("OBAPPLICABLE"), s("N"));
        summary.setValue(s("LMP"), lmp ? QVariant(lastPeriod) : QVariant());
        summary.setValue(s("GRAVIDITY"), s("3"));
        // Without a summary LMP the column is dropped from what the summary supplies, and the hint
        // says the typed one is kept.
        EXPECT_EQ(ws.documents.cf3().columnsFromSummary(),
                  lmp ? QStringList{s("CLIN_C_LMP")} + numbers : numbers);
        EXPECT_EQ(ws.documents.cf3().fromSummaryHint(),
                  lmp ? s("The LMP and the obstetric history are the clinical summary's, copied "
                          "at every press of \"CF3\": edit them on the CF4's first page, "
                          "\"Reason for Admission\", under \"OB/GYN History\".")
                      : s("The obstetric history is the clinical summary's, copied at every "
                          "press of \"CF3\": edit it on the CF4's first page, \"Reason for "
                          "Admission\", under \"OB/GYN History\". The clinical summary has no "
                          "LMP: the one typed here is kept."));

        // Types an LMP on the CF3, goes back to the CF4, then returns, so the second selection
        // copies again over what was typed.
        ws.editor.selectDocument(d.mode);
        ws.rows(d.mode).setValue(s("CLIN_C_LMP"), typed);
        ws.editor.selectDocument(DocumentMode::Cf4);
        ws.editor.selectDocument(d.mode);
        EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty())
            << ws.dialogs.texts(Kind::Error).value(0).toStdString();
        // The typed LMP survives the second press only when the summary has none. Gravidity is
        // always refreshed from the summary.
        EXPECT_EQ(stored(db, d, stay, "CLIN_C_LMP").toDateTime(), lmp ? lastPeriod : typed);
        EXPECT_EQ(stored(db, d, stay, "CLIN_GRAVIDA").toString(), s("3"));
        ASSERT_TRUE(ws.editor.close());
    }
}

// The Medical Abstract's date: today by the server's clock until it is
// stored, then the day it was created.
TEST_F(CompanionDocumentsTest, MedicalAbstractDate) {
    const int stay = stays.value(0);
    DocumentStation ws(db);
    ASSERT_TRUE(ws.openStay(db, stay));
    Dataset& abstract = ws.rows(DocumentMode::MedicalAbstract);
    // Before any row is stored, DATE must equal the server clock's date, not the local clock's.
    EXPECT_EQ(abstract.value(s("DATE")).toDate(), ws.dm->serverTime.serverDateTime().date());
    ws.editor.selectDocument(DocumentMode::MedicalAbstract);
    // The creation time is rewritten straight in the database, and the selection below reads the
    // row again, so DATE must follow CREATEDDATETIME's day.
    db.exec(s("UPDATE HIS_PHICMEDABSTRACT SET CREATEDDATETIME = '2025-02-03 10:00:00' WHERE "
              "HOSPRECID = ?"),
            {stay});
    ws.editor.selectDocument(DocumentMode::MedicalAbstract); // read again
    EXPECT_EQ(abstract.value(s("DATE")).toDate(), QDate(2025, 2, 3));
}

} // namespace
} // namespace kelvor::test
