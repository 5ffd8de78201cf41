/*
 * Tests the editor's companion and referral documents against a test database: when the documents
 * are first read, what is stored when a document is left, what the referral form fills in and
 * stores, how the letter's physical examination and its copy from the summary are composed, and
 * what the printouts show. Each test builds a TestDb, usually picks an unheld, unposted stay, and
 * drives a ReferralStation whose editor reaches the referral documents and the report through the
 * pointers set in its constructor. Results are read back from datasets, from SQL run directly on
 * the database, and from the dialog texts that ScriptedDialogs records. Printouts are written to a
 * PDF and checked with PdfText.
 */
#include "../summary/editorharness.h"
#include "base/literal.h"
#include "documents/companiondocuments.h"
#include "documents/freport.h"
#include "documents/referralprintouts.h"
#include "pdftext.h"
#include "referrals/referrals.h"
#include "report/printout.h"
#include "summary/stay.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// The line delimiter of the composed letter texts: the physical examination splits on it into its
// lines, and the course in the ward puts it after each date and each order.
const QString separator = QString(QChar(10)) + QChar(30);

// One workstation's editor with the companion and referral documents.
struct ReferralStation : EditorStation {
    // Logs in as user 2, which is why the stored form's CREATEDBY is expected to be 2. Members are
    // built in declaration order, so documents exists before referrals receives it.
    explicit ReferralStation(const TestDb& db)
        : EditorStation(db, 2, s("REYES, JOSE MIGUEL S., MD"))
        , documents(dm->db_1, dm->serverTime, dm->summaryData, dm->medicineData, dm->orderData,
                    dm->documentData, session, dialogs)
        , referrals(dm->db_1, dm->serverTime, dm->summaryData, dm->medicineData, dm->orderData,
                    dm->referralData, session, dialogs, documents)
        , report(dm->serverTime, dm->summaryData, dm->medicineData, dm->orderData,
                 dm->diagnosisData, dm->documentData, dm->referralData.qry_refForm,
                 dm->referralData.qry_refLetter, session, dialogs) {
        // Without these two calls, selectDocument and print would not reach this station's
        // referral documents and report.
        editor.setDocuments(&referrals);
        editor.setPrinter(&report);
    }

    // Opens the stay as the inpatient list hands it over.
    bool openFromList(int stayId) {
        // Narrows the inpatient list to the one stay, so the current row is that stay's.
        Dataset& list = dm->listData.brw_IpdList;
        list.reopenWhere(s("WHERE D.ID = ?"), {stayId});
        // False when the list has no row for the id, without calling openStay.
        return !list.isEmpty() && editor.openStay(stayOfListRow(list));
    }

    Dataset& form() { return referrals.form().rows(); }
    Dataset& letter() { return referrals.letter().rows(); }

    CompanionDocuments documents;
    Referrals referrals;
    Tf_Report report;
};

// The lowest stay id whose summary has no holder and is not posted; a NULL CF4POSTED counts as a
// draft.
int draftStay(TestDb& db) {
    return db
        .scalar(s("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                  "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'"))
        .toInt();
}

// The documents are read when one of them is first needed, not by the
// opening (most openings never leave the CF4): an opening reads none and
// draws no referral form key, and a document chosen shows the open stay's
// row, never the one of the stay open before.
TEST(EditorDocuments, AreReadWhenFirstChosenAndNeverShowTheLastStays) {
    TestDb db;
    const int first = draftStay(db);
    // The next such stay above the first, so the loop opens two different stays one after the
    // other.
    const int second =
        db.scalar(s("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                    "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N' AND "
                    "C.HOSPITALRECORDID > ?"),
                  {first})
            .toInt();
    // Fails when the fixture holds only one draft, since MIN over no rows gives nothing greater
    // than first.
    ASSERT_GT(second, first);
    const int stays[] = {first, second};
    for (const int stay : stays) {
        db.exec(s("DELETE FROM HIS_PHICDISCHARGESUMMARY WHERE HOSPRECID = ?"), {stay});
        // A history carrying the stay's id, so a summary showing the previously opened stay's row
        // would be caught.
        db.exec(s("INSERT INTO HIS_PHICDISCHARGESUMMARY (ID, HOSPRECID, BRIEFCLINICALHISTORY) "
                  "VALUES (GEN_ID(HIS_PHICDISCHARGESUMMARYID, 1), ?, ?)"),
                {stay, s("HISTORY OF %1").arg(stay)});
    }
    // Increment 0 reads the generator without advancing it, so comparing the value before and
    // after opening shows whether the opening drew a form key.
    const auto formKey = [&] {
        return db.scalar(s("SELECT GEN_ID(HIS_REFFERALFORMID, 0) FROM RDB$DATABASE")).toLongLong();
    };
    ReferralStation ws(db);
    Dataset& summary = ws.dm->documentData.qry_DisSum;
    for (const int stay : stays) {
        SCOPED_TRACE(stay);
        const qint64 keyBefore = formKey();
        ASSERT_TRUE(ws.openFromList(stay));
        // Seven datasets, none opened by the opening itself.
        for (const Dataset* unread :
             {&summary, &ws.dm->documentData.qry_MedAbs, &ws.dm->documentData.qry_PCR,
              &ws.dm->documentData.qry_OB, &ws.dm->documentData.qry_CF3, &ws.form(), &ws.letter()})
            EXPECT_FALSE(unread->isOpen()) << unread->name().toStdString();
        EXPECT_EQ(formKey(), keyBefore);

        ws.editor.selectDocument(DocumentMode::DischargeSummary);
        // Page 6 is where the editor shows the discharge summary.
        EXPECT_EQ(ws.editor.currentPage(), 6);
        EXPECT_EQ(summary.asString(s("BRIEFCLINICALHISTORY")), s("HISTORY OF %1").arg(stay));
        // Read together: the referral form, chosen next, is there already.
        EXPECT_TRUE(ws.form().isOpen());
        // Back on the CF4 before closing, so each iteration starts from the same page on the same
        // station.
        ws.editor.selectDocument(DocumentMode::Cf4);
        // The close has to succeed, because the next iteration opens the second stay on this same
        // station.
        ASSERT_TRUE(ws.editor.close());
    }
    // One check over both stays: any error dialog from either opening or document choice fails the
    // test.
    EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty())
        << ws.dialogs.texts(Kind::Error).join(s("|")).toStdString();
}

// What was typed into a companion document is stored when the side panel or
// the referral menu leaves it: the store of the first page change after its
// button has already been, and nothing else would keep it.
TEST(EditorDocuments, TypingIsStoredWhenTheDocumentIsLeft) {
    TestDb db;
    const int stay = draftStay(db);
    const char* const stored =
        "SELECT BRIEFCLINICALHISTORY FROM HIS_PHICDISCHARGESUMMARY WHERE HOSPRECID = ?";
    for (const DocumentMode next :
         {DocumentMode::Cf4, DocumentMode::MedicalAbstract, DocumentMode::ReferralForm}) {
        SCOPED_TRACE(int(next));
        // Starts each iteration without a stored summary, with a fresh station, so an earlier
        // iteration's store cannot satisfy this one.
        db.exec(s("DELETE FROM HIS_PHICDISCHARGESUMMARY WHERE HOSPRECID = ?"), {stay});
        ReferralStation ws(db);
        ASSERT_TRUE(ws.openFromList(stay));
        ws.editor.selectDocument(DocumentMode::DischargeSummary);
        // Choosing the document alone stores no history.
        ASSERT_TRUE(db.scalar(s(stored), {stay}).toString().isEmpty());
        // Typed straight into the dataset; only the page change after it can store it.
        ws.dm->documentData.qry_DisSum.setValue(s("BRIEFCLINICALHISTORY"),
                                                s("TYPED BEFORE LEAVING"));
        ws.editor.selectDocument(next);
        EXPECT_EQ(db.scalar(s(stored), {stay}).toString(), s("TYPED BEFORE LEAVING"));
        EXPECT_TRUE(ws.editor.close());
        EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty())
            << ws.dialogs.texts(Kind::Error).join(s("|")).toStdString();
    }
}

// The referring side comes from the stay and the hospital at every showing;
// the date and time of referral are the server's the first time and stay
// as stored; the letter's reason goes into the form; every store keeps one
// row and stamps it again.
TEST(ReferralForm, ReferringSideDatesReasonAndStores) {
    TestDb db;
    const int stay = draftStay(db);
    // Without a stored form or letter, the first showing fills the form from the stay and the
    // server clock.
    db.exec(s("DELETE FROM HIS_REFFERALFORM WHERE HOSPRECID = ?"), {stay});
    db.exec(s("DELETE FROM HIS_REFFERALLETTER WHERE HOSPRECID = ?"), {stay});
    // A known birth date to compare with the form's PIDOB.
    db.exec(s("UPDATE HIS_HOSPITALRECORD SET DOB = ? WHERE ID = ?"),
            {QDateTime(QDate(1950, 3, 17), QTime(0, 0)), stay});
    ReferralStation ws(db);
    ASSERT_TRUE(ws.openFromList(stay));
    const QString patient = ws.dm->listData.brw_IpdList.asString(s("PATNAME"));

    ws.editor.selectDocument(DocumentMode::ReferralForm);
    EXPECT_EQ(ws.editor.printCaption(), s("Print Refferal Form"));
    Dataset& form = ws.form();
    EXPECT_EQ(form.asString(s("PIPATIENTNAME")), patient);
    EXPECT_EQ(form.asDateTime(s("PIDOB")).date(), QDate(1950, 3, 17));
    EXPECT_EQ(form.asString(s("RFHCIPHICNO")), s("H01012345"));
    EXPECT_EQ(form.asString(s("RFHCI")),
              db.scalar(s("SELECT NAME FROM SYS_COMPANYLIST WHERE ID = 1")).toString().trimmed());
    // Four separators, so five parts joined into the hospital's address.
    EXPECT_EQ(form.asString(s("RFHCIADDRESS")).count(s(", ")), 4);
    EXPECT_EQ(form.asInteger(s("HOSPRECID")), stay);
    const QDateTime server = ws.dm->serverTime.serverDateTime();
    // On a first showing the date of referral is the server's date, and the time falls within 120
    // seconds of the server's time.
    EXPECT_EQ(form.asDateTime(s("RFDATE")).date(), server.date());
    EXPECT_FALSE(form.isNull(s("RFTIME")));
    EXPECT_LE(std::abs(form.asDateTime(s("RFTIME")).time().secsTo(server.time())), 120);

    // The letter's reason for referral, typed, goes into the form.
    ws.editor.selectDocument(DocumentMode::ReferralLetter);
    EXPECT_EQ(ws.editor.printCaption(), s("Print Refferal Letter"));
    // Typed only, not stored; choosing the form again copies it into PIREFERRALREASON.
    ws.letter().setValue(s("REASONFORREFFERAL"), s("FOR HEMODIALYSIS"));
    ws.editor.selectDocument(DocumentMode::ReferralForm);
    EXPECT_EQ(form.asString(s("PIREFERRALREASON")), s("FOR HEMODIALYSIS"));

    // Stored by "&Save" while in view: one row, stamped at every store.
    const QDateTime referred(QDate(2026, 1, 5), QTime(0, 0));
    // A date other than today's, so the reopening below can show that the stored date is kept
    // rather than replaced.
    form.setValue(s("RFDATE"), referred);
    form.setValue(s("RHCIHCI"), s("REGIONAL MEDICAL CENTER"));
    // Stores only the form in view; the letter count below stays 0.
    ws.editor.saveFromButton();
    EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty())
        << ws.dialogs.texts(Kind::Error).join(s("|")).toStdString();
    const char* const rowCount = "SELECT COUNT(*) FROM HIS_REFFERALFORM WHERE HOSPRECID = ?";
    EXPECT_EQ(db.scalar(s(rowCount), {stay}).toInt(), 1);
    const QDateTime first =
        db.scalar(s("SELECT CREATEDDATETIME FROM HIS_REFFERALFORM WHERE HOSPRECID = ?"), {stay})
            .toDateTime();
    EXPECT_EQ(
        db.scalar(s("SELECT CREATEDBY FROM HIS_REFFERALFORM WHERE HOSPRECID = ?"), {stay}).toInt(),
        2);
    // The letter was not stored by the form's save, and keeps what was typed.
    EXPECT_EQ(
        db.scalar(s("SELECT COUNT(*) FROM HIS_REFFERALLETTER WHERE HOSPRECID = ?"), {stay}).toInt(),
        0);
    EXPECT_EQ(ws.letter().asString(s("REASONFORREFFERAL")), s("FOR HEMODIALYSIS"));
    // Waits over a second, so that a restamp on the second store gives a later CREATEDDATETIME.
    QThread::msleep(1100);
    ws.editor.saveFromButton();
    // A second store updates the one row instead of adding another.
    EXPECT_EQ(db.scalar(s(rowCount), {stay}).toInt(), 1);
    EXPECT_GT(
        db.scalar(s("SELECT CREATEDDATETIME FROM HIS_REFFERALFORM WHERE HOSPRECID = ?"), {stay})
            .toDateTime(),
        first);

    // Reopened later: the stored date of referral stays; the receiving side too.
    ASSERT_TRUE(ws.editor.close());
    ASSERT_TRUE(ws.openFromList(stay));
    ws.editor.selectDocument(DocumentMode::ReferralForm);
    // The stored date wins over the server's date once a form row exists.
    EXPECT_EQ(ws.form().asDateTime(s("RFDATE")), referred);
    EXPECT_EQ(ws.form().asString(s("RHCIHCI")), s("REGIONAL MEDICAL CENTER"));
}

// The form laid out for printing: each diagnosis on a line after a line
// break and a blank; none gives empty texts.
TEST(ReferralForm, DiagnosesForPrinting) {
    TestDb db;
    const int stay = draftStay(db);
    // No diagnoses, so the first layout must leave both texts empty.
    db.exec(s("DELETE FROM HIS_ICDRECORD WHERE HOSPITALRECORDID = ?"), {stay});
    ReferralStation ws(db);
    ASSERT_TRUE(ws.openFromList(stay));
    ws.editor.selectDocument(DocumentMode::ReferralForm);

    // Lays the form out into documentData.tb_refForm from the open form and the stay's diagnoses.
    refForm(ws.dm->referralData.qry_refForm, ws.dm->documentData, ws.dm->diagnosisData);
    EXPECT_EQ(ws.dm->documentData.tb_refForm.asString(s("DIAGNOSIS")), QString());
    EXPECT_EQ(ws.dm->documentData.tb_refForm.asString(s("ICD10CODE")), QString());
    // The date of referral is printed in the system locale's short date format.
    EXPECT_EQ(ws.dm->documentData.tb_refForm.asString(s("DATEOFREFFERAL")),
              QLocale::system().toString(ws.dm->serverTime.serverDateTime().date(),
                                         QLocale::ShortFormat));

    const struct {
        const char* code;
        const char* description;
        const char* cancelled;
    } rows[] = {{"A09", "ACUTE GASTROENTERITIS", "N"},
                {"E11.9", "DIABETES MELLITUS", "N"},
                {"J18.9", "PNEUMONIA", "Y"}};
    // Pre-increment gives the three rows ids 900001, 900002 and 900003.
    int id = 900000;
    for (const auto& row : rows)
        db.exec(s("INSERT INTO HIS_ICDRECORD (ID, HOSPITALRECORDID, CODE, DESCRIPTION, "
                  "CANCELLED) VALUES (?, ?, ?, ?, ?)"),
                {++id, stay, s(row.code), s(row.description), s(row.cancelled)});
    refForm(ws.dm->referralData.qry_refForm, ws.dm->documentData, ws.dm->diagnosisData);
    // Each diagnosis is preceded by a line break and a blank; the cancelled pneumonia row is left
    // out of both texts.
    EXPECT_EQ(ws.dm->documentData.tb_refForm.asString(s("DIAGNOSIS")),
              s("\r\n ACUTE GASTROENTERITIS\r\n DIABETES MELLITUS"));
    EXPECT_EQ(ws.dm->documentData.tb_refForm.asString(s("ICD10CODE")), s("\r\n A09\r\n E11.9"));

    // Printed: the codes beside their diagnoses under the patient's name.
    ReferralFormPrintout printout(ws.dm->referralData.qry_refForm, ws.dm->documentData,
                                  ws.dm->diagnosisData);
    // Has to be prepared before writePdf renders it.
    printout.prepare();
    QTemporaryDir dir;
    const QString path = dir.filePath(s("form.pdf"));
    ASSERT_TRUE(writePdf(printout, path));
    const PdfText pdf(path);
    ASSERT_EQ(pdf.pages().size(), 1);
    // A single page sized 216 by 330, each within 0.2.
    EXPECT_NEAR(pdf.pages()[0].size.width(), 216.0, 0.2);
    EXPECT_NEAR(pdf.pages()[0].size.height(), 330.0, 0.2);
    const QRectF code = pdf.find(0, s("E11.9"));
    const QRectF diabetes = pdf.find(0, s("DIABETES"));
    ASSERT_FALSE(code.isEmpty());
    ASSERT_FALSE(diabetes.isEmpty());
    // Same baseline within 1.0 and the code to the left: each code sits beside its diagnosis.
    EXPECT_NEAR(code.center().y(), diabetes.center().y(), 1.0);
    EXPECT_LT(code.right(), diabetes.left());
    // Simplified, because the PDF text collapses runs of whitespace.
    EXPECT_TRUE(pdf.pageText(0).contains(ws.form().asString(s("PIPATIENTNAME")).simplified()));
}

// One examination case: the trace name, the SET list applied to the stay's summary, the line index
// checked and its expected text.
struct ExamCase {
    const char* name;
    const char* set; // SQL SET list for the stay's summary
    int line;        // 0-based line of the composed examination
    const char* expected;
};

// The letter's physical examination: the first ticked finding's phrase per
// system, else its "others" text, else an empty line; nine lines always.
TEST(ReferralLetter, PhysicalExaminationPhrases) {
    const ExamCase cases[] = {
        {"HEEN normal and pale: normal wins", "HEENTEN = 'Y', HEENTPALE = 'Y'", 2,
         "Heen: Essentially Normal"},
        {"pale alone", "HEENTPALE = 'Y'", 2, "Heen: Pale Conjuctivae"},
        {"a lower-case y ticks nothing", "HEENTPALE = 'y'", 2, ""},
        {"abdomen free text alone", "ABDOTHERS = 'SOFT, NONTENDER'", 5, "Abdomen: SOFT, NONTENDER"},
        {"abdomen neither", "", 5, ""},
        {"uterine contraction has no prefix", "ABDUTERINE = 'Y'", 5, "Uterine contraction"},
        {"GU blood has no blank", "GUBLOOD = 'Y'", 6, "GU(IE):Blood stained in examining finger"},
        {"general survey", "GENAWAKE = 'Y'", 0, "General Survey: Awake and Alert"},
        {"vital signs",
         "SYSTOLIC = '120', DIALOTIC = '80', VITALHR = '88', VITALRR = '20', "
         "VITALTEMP = '37.1'",
         1, "Vital Signs BP: 120/80 HR: 88 RR: 20 TEMP: 37.1"},
        {"neuro others", "NEUROOTHERS = 'GCS 15'", 8, "Neuro-Exam: GCS 15"},
    };
    TestDb db;
    const int stay = draftStay(db);
    // Clears every column any case sets, plus the other findings of the systems checked, so that
    // no tick from an earlier case carries into the next.
    const char* const reset =
        "UPDATE HIS_PHICCF4 SET HEENTEN = NULL, HEENTPALE = NULL, ABDOTHERS = NULL, "
        "ABDUTERINE = NULL, GUBLOOD = NULL, GENAWAKE = NULL, SYSTOLIC = NULL, DIALOTIC = NULL, "
        "VITALHR = NULL, VITALRR = NULL, VITALTEMP = NULL, NEUROOTHERS = NULL, ABDEN = NULL, "
        "ABDMASS = NULL, ABDRIGIDITY = NULL, ABDLYMPANITIC = NULL, ABDTENDER = NULL, "
        "ABDHYPERACTIVE = NULL, GUEN = NULL, GENALTEREDSENSORIUM = NULL, "
        "GENALTEREDSENSORIUMTXT = NULL, HEENTICTERIC = NULL, HEENABNORMALPR = NULL, "
        "HEENCERVICALLYMP = NULL, HEENTSUNKENEB = NULL, HEENDRYMUCUS = NULL, "
        "HEENSUNKENFON = NULL, HEENOTH = NULL, NEUROEN = NULL WHERE HOSPITALRECORDID = ?";
    // One module for all cases; each case reopens brw_RFA to read its own update.
    auto dm = db.openModule();
    for (const ExamCase& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(s(reset), {stay});
        // An empty SET list skips the update, leaving every finding cleared.
        if (*c.set)
            db.exec(s("UPDATE HIS_PHICCF4 SET %1 WHERE HOSPITALRECORDID = ?").arg(s(c.set)),
                    {stay});
        dm->summaryData.brw_RFA.reopenWhere(s("WHERE HOSPITALRECORDID = ?"), {stay});
        ASSERT_FALSE(dm->summaryData.brw_RFA.isEmpty());
        const QStringList lines =
            letterPhysicalExamination(dm->summaryData.brw_RFA).split(separator);
        // Always nine lines, even when every system is empty.
        ASSERT_EQ(lines.size(), 9);
        EXPECT_EQ(lines[c.line], s(c.expected));
    }
}

// "Copy Info from CF4": No changes nothing; Yes composes the history, the
// diagnosis, the orders with their dates and the medicines, and keeps the
// course and examination when their sources are empty. The print shows the
// stored letter, and says so when the letter holds unsaved changes.
TEST(ReferralLetter, CopyFromTheSummaryAndPrintTheStoredLetter) {
    TestDb db;
    const int stay = draftStay(db);
    db.exec(s("DELETE FROM HIS_REFFERALLETTER WHERE HOSPRECID = ?"), {stay});
    db.exec(s("DELETE FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {stay});
    const QDateTime firstOrder(QDate(2026, 12, 1), QTime(8, 30));
    const QDateTime secondOrder(QDate(2026, 12, 2), QTime(9, 0));
    db.exec(s("INSERT INTO HIS_DOCTORSORDER (ID, HOSPITALRECNO, DOCTORSORDER, CANCELLED, "
              "DATEORDERED) VALUES (900001, ?, 'ADMIT TO WARD', 'N', ?)"),
            {stay, firstOrder});
    db.exec(s("INSERT INTO HIS_DOCTORSORDER (ID, HOSPITALRECNO, DOCTORSORDER, CANCELLED, "
              "DATEORDERED) VALUES (900002, ?, 'CBC, URINALYSIS', 'N', ?)"),
            {stay, secondOrder});
    // A cancelled order, which the course in the ward must leave out.
    db.exec(s("INSERT INTO HIS_DOCTORSORDER (ID, HOSPITALRECNO, DOCTORSORDER, CANCELLED, "
              "DATEORDERED) VALUES (900003, ?, 'CANCELLED ORDER', 'Y', ?)"),
            {stay, secondOrder});
    db.exec(s("UPDATE HIS_PHICCF4 SET CVSEN = 'Y' WHERE HOSPITALRECORDID = ?"), {stay});
    ReferralStation ws(db);
    ASSERT_TRUE(ws.openFromList(stay));
    ws.editor.selectDocument(DocumentMode::ReferralLetter);
    Dataset& letter = ws.letter();
    letter.setValue(s("PHYSICALEXAMINATION"), s("STORED EXAMINATION"));
    letter.setValue(s("REFFEREDTO"), s("DR. SANTOS"));
    // Stores a letter, so the print can show the stored text after the copy changes it.
    ws.editor.saveFromButton();
    ASSERT_EQ(
        db.scalar(s("SELECT COUNT(*) FROM HIS_REFFERALLETTER WHERE HOSPRECID = ?"), {stay}).toInt(),
        1);

    // Typed into the open summary without saving; the copy takes it as shown.
    ws.dm->summaryData.qry_RFA.setValue(s("HISTORYOFPRESENTILLNESS"), s("TYPED HISTORY"));
    Dataset& drugs = ws.dm->medicineData.tb_Drugs;
    // Replaces the medicine lines with exactly the two below.
    drugs.emptyTable();
    const struct {
        const char* generic;
        double quantity;
        const char* dosage;
        const char* frequency;
        const char* route;
    } medicines[] = {{"PARACETAMOL", 10, "500MG", "TID", "ORAL"},
                     {"CEFUROXIME", 2.5, "750MG", "Q8", "IV"}};
    for (const auto& medicine : medicines) {
        drugs.append();
        drugs.setValue(s("GENERICDESCRIPTION"), s(medicine.generic));
        drugs.setValue(s("QTY"), medicine.quantity);
        drugs.setValue(s("DOSAGE"), s(medicine.dosage));
        drugs.setValue(s("FREQ"), s(medicine.frequency));
        drugs.setValue(s("ROUTE"), s(medicine.route));
        drugs.post();
    }

    // Answers the next confirmation with No.
    ws.dialogs.answer(false);
    // No returns false and leaves the letter as it was.
    EXPECT_FALSE(ws.referrals.copyFromCf4());
    EXPECT_EQ(ws.dialogs.texts(Kind::Confirmation), QStringList{s("Copy into from CF4?")});
    EXPECT_EQ(letter.asString(s("PHYSICALEXAMINATION")), s("STORED EXAMINATION"));
    EXPECT_TRUE(letter.isNull(s("MEDICATIONGIVEN")));

    ws.dialogs.answer(true);
    ASSERT_TRUE(ws.referrals.copyFromCf4());
    const QLocale locale = QLocale::system();
    // Per order: the short-format date, a dash, the delimiter, the order text, the delimiter; the
    // cancelled order does not appear.
    EXPECT_EQ(letter.asString(s("COURSEINTHEWARD")),
              locale.toString(firstOrder.date(), QLocale::ShortFormat) + s("-") + separator +
                  s("ADMIT TO WARD") + separator +
                  locale.toString(secondOrder.date(), QLocale::ShortFormat) + s("-") + separator +
                  s("CBC, URINALYSIS") + separator);
    // Each medicine gives generic, quantity, dosage, frequency and route, and ends in a comma with
    // no space before the next; 10 prints as 10 and 2.5 as 2.5.
    EXPECT_EQ(letter.asString(s("MEDICATIONGIVEN")),
              s("PARACETAMOL 10 500MG, TID, ORAL,CEFUROXIME 2.5 750MG, Q8, IV,"));
    EXPECT_EQ(letter.asString(s("HISTORYOFPRESENTILLNESS")), s("TYPED HISTORY"));
    EXPECT_EQ(letter.asString(s("FINALDIAGNOSIS")),
              ws.dm->listData.brw_IpdList.asString(s("PRINCIPALDIAGNOSIS")));
    EXPECT_EQ(letter.asString(s("PHYSICALEXAMINATION")).split(separator).value(4),
              s("Cvs: Essentially Normal"));

    // Printed right after the copy, unsaved: the stored letter, and a word
    // that it is the stored one.
    ws.dialogs.clear();
    // Lets the report window's modal run return as if accepted.
    ws.dialogs.onModal(ModalWindow::Report, [] { return true; });
    ws.editor.print();
    EXPECT_EQ(ws.dialogs.texts(Kind::Information).size(), 1);
    EXPECT_TRUE(ws.dialogs.texts(Kind::Information).value(0).contains(s("last saved")));
    auto* printout = dynamic_cast<ReferralLetterPrintout*>(ws.report.printout());
    ASSERT_NE(printout, nullptr);
    // The printout holds the stored examination, not the one just copied.
    EXPECT_EQ(printout->value(s("PHYSICALEXAMINATION")), s("STORED EXAMINATION"));
    QTemporaryDir dir;
    const QString path = dir.filePath(s("letter.pdf"));
    ASSERT_TRUE(writePdf(*printout, path));
    const PdfText pdf(path);
    ASSERT_FALSE(pdf.pages().isEmpty());
    EXPECT_NEAR(pdf.pages()[0].size.height(), 330.0, 0.2);
    const QString text = pdf.pageText(0);
    EXPECT_TRUE(text.contains(s("REFFERAL LETTER")));
    EXPECT_TRUE(text.contains(s("REFFERED TO: DR. SANTOS")));
    // The letter's date, set when it was first shown, is a day: no time.
    const QString day =
        locale.toString(ws.dm->serverTime.serverDateTime().date(), QLocale::ShortFormat);
    // The date is printed as a short-format day, with no time before ADDRESS.
    EXPECT_TRUE(text.contains(s("DATE: ") + day + s(" ADDRESS:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("STORED EXAMINATION")));
    // The copied course was never stored, so it is not printed.
    EXPECT_FALSE(text.contains(s("CBC, URINALYSIS")));

    // Without orders and without a stored summary, the course and the
    // examination keep what they hold.
    db.exec(s("DELETE FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {stay});
    // Without orders and without a summary row, the copy has no source for the course or the
    // examination.
    db.exec(s("DELETE FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), {stay});
    // A value that is not stored, set to show that the copy leaves it in place.
    letter.setValue(s("PHYSICALEXAMINATION"), s("KEPT EXAMINATION"));
    const QString course = letter.asString(s("COURSEINTHEWARD"));
    ws.dialogs.answer(true);
    ASSERT_TRUE(ws.referrals.copyFromCf4());
    EXPECT_EQ(letter.asString(s("PHYSICALEXAMINATION")), s("KEPT EXAMINATION"));
    EXPECT_EQ(letter.asString(s("COURSEINTHEWARD")), course);
}

// A stay whose letter was never stored prints the captions with empty values.
TEST(ReferralLetter, NeverStoredPrintsTheCaptions) {
    TestDb db;
    const int stay = draftStay(db);
    db.exec(s("DELETE FROM HIS_REFFERALLETTER WHERE HOSPRECID = ?"), {stay});
    auto dm = db.openModule();
    // Built from the documents data alone, without an editor or a station.
    ReferralLetterPrintout printout(dm->documentData);
    printout.prepare(stay);
    QTemporaryDir dir;
    const QString path = dir.filePath(s("letter.pdf"));
    ASSERT_TRUE(writePdf(printout, path));
    const PdfText pdf(path);
    ASSERT_EQ(pdf.pages().size(), 1);
    const QString text = pdf.pageText(0);
    for (const char* caption : {"REFFERED TO:", "PATIENT'S NAME:", "HISTORY OF PRESENT ILLNESS:",
                                "REASON FOR REFFERAL:", "MEDICAL DIRECTOR"})
        EXPECT_TRUE(text.contains(s(caption))) << caption;
    // With no stored letter, the values are empty while the captions are still printed.
    EXPECT_EQ(printout.value(s("PATIENTNAME")), QString());
}

} // namespace
} // namespace kelvor::test
