// The rules of the editor's four CF4 pages on a real fixture database:
// "Essentially normal" against the findings, required marks, the section
// checks with their exact titles and texts and the page-leave rule. Posting
// is in posting_test.cpp.
#include "base/literal.h"
#include "cf4station.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// Adds nothing to Cf4Test: every test here takes the fixture's db and builds its own Cf4Station
// over stay(0), then drives the editor through clicks, writes and page changes.
class Cf4Pages : public Cf4Test {};

// --- "Essentially normal" against the findings --------------------------------

struct SectionCase {
    // Given to SCOPED_TRACE, so a failing expectation names the section it failed in.
    const char* name;
    // The editor page the section sits on, 2 or 3. pageChanged is called with it before any of the
    // section's items are tested.
    int page;
    // Column of the section's "Essentially normal" check box.
    const char* normal;
    const char* finding;
    // The test reads an empty string through its first character (*c.secondFinding), so "" takes
    // the one-finding branch.
    const char* secondFinding; // "" where the section has one finding only
    // Free-text column that a checked normal item empties and locks.
    const char* othersText;
    // Tested only when not empty. The column must lock the normal item when the page is entered,
    // yet clicks must never change, enable or disable it.
    const char* withoutCheckBox; // a column the catalogue names without a check box, or ""
};

// Four sections on page 2 and four on page 3. These are the same systems that checkPage(2) and
// checkPage(3) list in their warnings further down.
const SectionCase sectionCases[] = {
    {"general survey", 2, "GENAWAKE", "GENALTEREDSENSORIUM", "", "GENALTEREDSENSORIUMTXT", ""},
    {"HEENT", 2, "HEENTEN", "HEENTICTERIC", "HEENTPALE", "HEENOTH", "HEENCOUGHDRY"},
    {"chest/lungs", 2, "CHESTEN", "CHESTASYM", "CHESTWHEEZING", "CHESOTHERS", ""},
    {"CVS", 2, "CVSEN", "CVSMURMUR", "CVSPERI", "CVSOTHERS", "CVSTACHY"},
    {"abdomen", 3, "ABDEN", "ABDMASS", "ABDTENDER", "ABDOTHERS", "ABDOMINALBLOATING"},
    {"GU", 3, "GUEN", "GUBLOOD", "GUDISCHARGE", "GUOTHERS", ""},
    {"skin/extremities", 3, "SKINEN", "SKINCLUBBING", "SKINWEAK", "SKINOTHERS", "SKINSWELLING"},
    {"neuro", 3, "NEUROEN", "NEUROGAIT", "NEUROREFLEXES", "NEUROOTHERS", ""},
};

TEST_F(Cf4Pages, NormalItemAndFindingsExcludeEachOtherInEverySection) {
    Cf4Station ws(db, stay(0));
    for (const SectionCase& c : sectionCases) {
        SCOPED_TRACE(c.name);
        // Entering the page makes the editor read the section's columns. The ASSERT ends the whole
        // test, not only this section, because every later step needs the normal item free at the
        // start.
        ws.editor.pageChanged(c.page);
        ASSERT_TRUE(ws.enabled(c.normal));

        // A finding checked locks the normal item, which reads "N".
        ws.summary().setValue(s(c.normal), s("Y"));
        ws.click(c.finding, true);
        EXPECT_FALSE(ws.enabled(c.normal));
        EXPECT_EQ(ws.value(c.normal), s("N"));

        // The normal item checked (as a row written elsewhere may have it):
        // the findings are cleared and locked, the free text emptied and locked.
        ws.write(c.othersText, s("see notes"));
        ws.click(c.normal, true);
        EXPECT_EQ(ws.value(c.finding), s("N"));
        EXPECT_FALSE(ws.enabled(c.finding));
        EXPECT_TRUE(ws.isNull(c.othersText));
        EXPECT_FALSE(ws.enabled(c.othersText));
        // Cleared again: the findings and the text are free, still cleared.
        ws.click(c.normal, false);
        EXPECT_TRUE(ws.enabled(c.finding));
        EXPECT_EQ(ws.value(c.finding), s("N"));
        EXPECT_TRUE(ws.enabled(c.othersText));

        // Clearing a finding frees the normal item only when it was the last.
        if (*c.secondFinding) {
            ws.click(c.finding, true);
            ws.click(c.secondFinding, true);
            ws.click(c.finding, false);
            EXPECT_FALSE(ws.enabled(c.normal)) << "another finding is still checked";
            ws.click(c.secondFinding, false);
        } else {
            ws.click(c.finding, true);
            ws.click(c.finding, false);
        }
        // Both branches end with no finding checked, so the normal item must be free again and
        // still read "N".
        EXPECT_TRUE(ws.enabled(c.normal));
        EXPECT_EQ(ws.value(c.normal), s("N"));

        if (*c.withoutCheckBox) {
            // A column without a check box is read on page entry...
            ws.summary().setValue(s(c.withoutCheckBox), s("Y"));
            // Leaving for the other examination page and coming back forces a fresh page entry: 2
            // swaps with 3 and 3 with 2.
            ws.editor.pageChanged(c.page == 2 ? 3 : 2);
            ws.editor.pageChanged(c.page);
            EXPECT_FALSE(ws.enabled(c.normal)) << "read by name on entering the page";
            // ...but never counted as a check box: clearing the last finding
            // frees the normal item, and checking it leaves the column alone.
            ws.click(c.finding, true);
            ws.click(c.finding, false);
            EXPECT_TRUE(ws.enabled(c.normal));
            ws.click(c.normal, true);
            EXPECT_EQ(ws.value(c.withoutCheckBox), s("Y"));
            EXPECT_TRUE(ws.enabled(c.withoutCheckBox)) << "never enabled or disabled";
            ws.click(c.normal, false);
            // Leaves the normal item unchecked and the column at "N" before the next section's
            // case.
            ws.summary().setValue(s(c.withoutCheckBox), s("N"));
        }
    }
}

TEST_F(Cf4Pages, EnteringAPageWithTheNormalItemCheckedEmptiesItsText) {
    Cf4Station ws(db, stay(0));
    // The columns are set straight in the row, with no clicks, the way another program might leave
    // them. Only the page entry applies the rules to them.
    ws.summary().setValue(s("ABDEN"), s("Y"));
    ws.summary().setValue(s("ABDOTHERS"), s("written by another program"));
    ws.summary().setValue(s("CVSEN"), s("Y"));
    ws.summary().setValue(s("CVSMURMUR"), s("Y"));
    // On page 3, ABDEN is "Y", so ABDOTHERS is emptied and locked and ABDMASS is locked. No GU
    // column is set, so GUEN stays free.
    ws.editor.pageChanged(3);
    EXPECT_TRUE(ws.isNull("ABDOTHERS"));
    EXPECT_FALSE(ws.enabled("ABDOTHERS"));
    EXPECT_FALSE(ws.enabled("ABDMASS"));
    EXPECT_TRUE(ws.enabled("ABDEN"));
    EXPECT_TRUE(ws.enabled("GUEN"));
    // Page 2: the normal item and a finding both checked lock each other.
    ws.editor.pageChanged(2);
    EXPECT_FALSE(ws.enabled("CVSEN"));
    EXPECT_FALSE(ws.enabled("CVSMURMUR"));
}

// --- Required marks ---------------------------------------------------------------

TEST_F(Cf4Pages, RequiredMarksOfTheReasonForAdmission) {
    Cf4Station ws(db, stay(0));
    // The seven OB-history fields. While OBAPPLICABLE is checked they are all disabled and
    // unmarked.
    const char* const ob[] = {"GRAVIDITY", "PARITY", "FULLTERM", "PREMATURE",
                              "ABORTION",  "LIVING", "LMP"};
    // A new summary: "NOT APPLICABLE" is checked, the OB history is not required.
    EXPECT_TRUE(ws.marked("CHIEFCOMPLAINT"));
    EXPECT_TRUE(ws.marked("HISTORYOFPRESENTILLNESS"));
    for (const char* field : ob) {
        SCOPED_TRACE(field);
        EXPECT_FALSE(ws.marked(field));
        EXPECT_FALSE(ws.enabled(field));
    }
    EXPECT_FALSE(ws.enabled("PMH_OTHERSTEXT"));

    // The OB history applies: every field enabled and marked while empty.
    ws.click("OBAPPLICABLE", false);
    ws.write("GRAVIDITY", s("2"));
    // Three blanks in PARITY leave it marked as required, while "2" in GRAVIDITY clears that mark.
    ws.write("PARITY", s("   "));
    for (const char* field : ob) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(ws.enabled(field));
        EXPECT_EQ(ws.marked(field), QByteArray(field) != "GRAVIDITY") << "blanks are empty";
    }
    // Texts written clear their marks.
    ws.write("HISTORYOFPRESENTILLNESS", s("Fever"));
    EXPECT_FALSE(ws.marked("HISTORYOFPRESENTILLNESS"));
    // CHIEFCOMPLAINT lives in qry_HospRec, not in the summary row, so the editor is told through
    // columnWritten. The workstation's "complaint" command makes the same pair of calls.
    ws.dm->summaryData.qry_HospRec.setValue(s("CHIEFCOMPLAINT"), s("FEVER"));
    ws.editor.columnWritten(s("CHIEFCOMPLAINT"));
    EXPECT_FALSE(ws.marked("CHIEFCOMPLAINT"));

    // "Others" of the past history: its text is required while it is checked.
    ws.click("PMH_OTHERS", true);
    EXPECT_TRUE(ws.enabled("PMH_OTHERSTEXT"));
    EXPECT_TRUE(ws.marked("PMH_OTHERSTEXT"));
    ws.write("PMH_OTHERSTEXT", s("SMOKER"));
    EXPECT_FALSE(ws.marked("PMH_OTHERSTEXT"));
    ws.click("PMH_ASTHMA", true);
    // ASTHMA comes first even though Others was checked before it, so the order follows the items,
    // not the clicks.
    EXPECT_EQ(ws.value("PERTINENTMEDHISTORY"), s("ASTHMA; SMOKER"));
    ws.click("PMH_OTHERS", false);
    EXPECT_FALSE(ws.enabled("PMH_OTHERSTEXT"));
    EXPECT_FALSE(ws.marked("PMH_OTHERSTEXT"));
    // Unchecking Others keeps its text in its column, even though the text is no longer required.
    EXPECT_EQ(ws.value("PMH_OTHERSTEXT"), s("SMOKER")) << "its text stays";
    EXPECT_EQ(ws.value("PERTINENTMEDHISTORY"), s("ASTHMA; "));

    // "NOT APPLICABLE" checked again: the OB fields are emptied and locked.
    ws.write("LMP", QDateTime(QDate(2026, 1, 5), QTime()));
    ws.click("OBAPPLICABLE", true);
    for (const char* field : ob) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(ws.isNull(field));
        EXPECT_FALSE(ws.enabled(field));
        EXPECT_FALSE(ws.marked(field));
    }
}

TEST_F(Cf4Pages, RequiredMarksOfPainOthersAndTheVitalSigns) {
    Cf4Station ws(db, stay(0));
    ws.editor.pageChanged(1);
    EXPECT_FALSE(ws.enabled("PAIN_SITE"));
    EXPECT_FALSE(ws.marked("PAIN_SITE"));
    ws.click("PAIN", true);
    EXPECT_TRUE(ws.enabled("PAIN_SITE"));
    EXPECT_TRUE(ws.marked("PAIN_SITE"));
    // PERTINENT_OTHERS_STATE stays locked until PERTINENT_OTHERS is checked, which then marks it
    // as required.
    EXPECT_FALSE(ws.enabled("PERTINENT_OTHERS_STATE"));
    ws.write("PAIN_SITE", s("epigastric"));
    EXPECT_FALSE(ws.marked("PAIN_SITE"));
    ws.click("PERTINENT_OTHERS", true);
    EXPECT_TRUE(ws.marked("PERTINENT_OTHERS_STATE"));
    // Unchecking PAIN locks PAIN_SITE but keeps "epigastric" in it.
    ws.click("PAIN", false);
    EXPECT_FALSE(ws.enabled("PAIN_SITE"));
    EXPECT_EQ(ws.value("PAIN_SITE"), s("epigastric"));

    ws.write("VITALTEMP", s("  "));
    ws.write("HEIGHT", 160.0);
    // The vital-sign marks are read after entering page 2. HEIGHT, given 160, loses its mark;
    // WEIGHT does too once it is written.
    ws.editor.pageChanged(2);
    for (const char* vital : {"SYSTOLIC", "DIALOTIC", "VITALHR", "VITALRR", "VITALTEMP", "WEIGHT"})
        EXPECT_TRUE(ws.marked(vital)) << vital;
    EXPECT_FALSE(ws.marked("HEIGHT"));
    ws.write("WEIGHT", 60.5);
    EXPECT_FALSE(ws.marked("WEIGHT"));
}

// --- Section checks -------------------------------------------------------------

TEST_F(Cf4Pages, ReasonForAdmissionCheck) {
    Cf4Station ws(db, stay(0));
    // Clearing the dialogs means warnings() returns only what checkPage shows.
    ws.dialogs.clear();
    // On a new summary, page 0 fails with one warning. The missing fields are listed in the order
    // chief complaint, history, past medical history.
    EXPECT_FALSE(ws.editor.checkPage(0));
    EXPECT_EQ(ws.warnings(),
              QStringList{s("The following fields are required: \n\n*CHIEF COMPLAINT\n"
                            "*HISTORY OF PRESENT ILLNESS\n*PERTINENT PAST MEDICAL HISTORY")});
    EXPECT_EQ(ws.dialogs.titles, QStringList{s("REASON FOR ADMISSON")});

    // With the OB history: all but the premature births are required.
    ws.dialogs.clear();
    // With the OB history applying, PREMATURE "0" is accepted, LIVING of one blank is still
    // listed, and the written history drops out of the list.
    ws.click("OBAPPLICABLE", false);
    ws.write("PREMATURE", s("0"));
    ws.write("LIVING", s(" "));
    ws.write("HISTORYOFPRESENTILLNESS", s("Fever"));
    EXPECT_FALSE(ws.editor.checkPage(0));
    EXPECT_EQ(ws.warnings(),
              QStringList{s("The following fields are required: \n\n*CHIEF COMPLAINT\n"
                            "*PERTINENT PAST MEDICAL HISTORY\n*GRAVIDITY\n*PARITY\n"
                            "*FULL TERM\n*ABORTION\n*LIVING\n*LAST MENSTRUATION PERIOD")});

    ws.dialogs.clear();
    ws.click("OBAPPLICABLE", true);
    ws.click("PMH_HERNIA", true);
    // Here the chief complaint is set without columnWritten and the check still passes, so
    // checkPage reads qry_HospRec itself. PMH_HERNIA supplies the past medical history.
    ws.dm->summaryData.qry_HospRec.setValue(s("CHIEFCOMPLAINT"), s("FEVER"));
    EXPECT_TRUE(ws.editor.checkPage(0));
    EXPECT_TRUE(ws.dialogs.shown().isEmpty());
}

TEST_F(Cf4Pages, SignsAndSymptomsCheck) {
    struct Case {
        const char* name;
        QList<std::pair<const char*, const char*>> values;
        bool passes;
        QStringList warnings;
    };
    // The warning texts are compared character for character.
    const QString none = s("Required to check atleast one signs/symptoms");
    const QString lead = s("Please input required fields: \n\n");
    const Case cases[] = {
        {"nothing checked", {}, false, {none}},
        {"only pain, without its site", {{"PAIN", "Y"}}, false, {lead + s("*PAIN")}},
        {"pain with its site", {{"PAIN", "Y"}, {"PAIN_SITE", "chest"}}, true, {}},
        {"others without its text",
         {{"FEVER", "Y"}, {"PERTINENT_OTHERS", "Y"}, {"PERTINENT_OTHERS_STATE", "  "}},
         false,
         {lead + s("*OTHERS")}},
        {"pain and others both without text",
         {{"PAIN", "Y"}, {"PERTINENT_OTHERS", "Y"}},
         false,
         {lead + s("*PAIN\n*OTHERS")}},
        {"a site without its box counts nothing", {{"PAIN_SITE", "chest"}}, false, {none}},
        {"a lower-case y is not a check", {{"COUGH", "y"}}, false, {none}},
        {"one sign", {{"COUGH", "Y"}}, true, {}},
    };
    Cf4Station ws(db, stay(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with all ROS columns at "N" and both texts null, so no case sees the
        // values of the one before.
        for (const QLatin1String& column : checklist::ROS)
            ws.summary().setValue(QString(column), s("N"));
        ws.summary().setNull(s("PAIN_SITE"));
        ws.summary().setNull(s("PERTINENT_OTHERS_STATE"));
        for (const auto& [column, value] : c.values)
            ws.summary().setValue(s(column), s(value));
        ws.dialogs.clear();
        // The titles are emptied as well, so the loop below looks only at this case's titles. A
        // case with no warnings leaves nothing for it to check.
        ws.dialogs.titles.clear();
        // A case passes only when some box is exactly "Y" and every checked PAIN or
        // PERTINENT_OTHERS has non-blank text. A site alone, or "y", counts as nothing.
        EXPECT_EQ(ws.editor.checkPage(1), c.passes);
        EXPECT_EQ(ws.warnings(), c.warnings);
        for (const QString& title : ws.dialogs.titles)
            EXPECT_EQ(title, s("PERTINENT SIGNS AND SYMPTOMS"));
    }
}

TEST_F(Cf4Pages, PhysicalExaminationChecks) {
    Cf4Station ws(db, stay(0));
    const QString lead =
        s("The ff. systems are required and need to have at least one field to be checked:\n\n");
    // A fresh page 2 gives two warnings in order: first the systems with nothing checked, then the
    // empty vital signs. HEIGHT is listed here although entering the page does not mark it.
    EXPECT_FALSE(ws.editor.checkPage(2));
    EXPECT_EQ(ws.warnings(),
              QStringList({lead + s("*GENERAL SURVEY\n*HEENT\n*CHEST/LUNGS\n*CVS"),
                           s("Vital Signs have no data for the ff. required fields: \n\n*BP "
                             "SYSTOLIC\n*BP DIATOLIC\n*HEART RATE\n*RESPIRATORY RATE\n"
                             "*TEMPERATURE\n*HEIGHT\n*WEIGHT")}));
    // One title for each warning, in the same order as the warnings.
    EXPECT_EQ(ws.dialogs.titles,
              QStringList({s("PHYSICAL EXAMINATION"), s("PHYSICAL EXAMINATION (A)")}));

    // A finding, a free text, a column without a check box (which does not
    // count) and vital signs of blanks (which are values here).
    ws.dialogs.clear();
    ws.dialogs.titles.clear();
    // GENALTEREDSENSORIUM covers the general survey, HEENOTH text covers HEENT and CHESTEN covers
    // the chest. CVSTACHY has no check box, so CVS is still listed.
    ws.summary().setValue(s("GENALTEREDSENSORIUM"), s("Y"));
    ws.summary().setValue(s("HEENOTH"), s("nasal flaring"));
    ws.summary().setValue(s("CVSTACHY"), s("Y"));
    ws.summary().setValue(s("CHESTEN"), s("Y"));
    // Five vital signs of one blank count as values in this check, so only WEIGHT remains in the
    // warning.
    for (const char* vital : {"SYSTOLIC", "DIALOTIC", "VITALHR", "VITALRR", "VITALTEMP"})
        ws.summary().setValue(s(vital), s(" "));
    ws.summary().setValue(s("HEIGHT"), 150.0);
    EXPECT_FALSE(ws.editor.checkPage(2));
    EXPECT_EQ(ws.warnings(),
              QStringList({lead + s("*CVS"), s("Vital Signs have no data for the ff. required "
                                               "fields: \n\n*WEIGHT")}));

    ws.dialogs.clear();
    ws.summary().setValue(s("CVSOTHERS"), s("  "));
    // CVSMURMUR covers CVS and WEIGHT completes the vital signs, so page 2 passes without a
    // dialog.
    ws.summary().setValue(s("CVSMURMUR"), s("Y"));
    ws.summary().setValue(s("WEIGHT"), 50.0);
    EXPECT_TRUE(ws.editor.checkPage(2));
    EXPECT_TRUE(ws.dialogs.shown().isEmpty());

    // Page 3 has no vital signs.
    ws.dialogs.clear();
    ws.dialogs.titles.clear();
    ws.summary().setValue(s("SKINEN"), s("Y"));
    // SKINEN covers the skin section. ABDOMINALBLOATING has no check box, so page 3 lists abdomen,
    // GU and neuro in one warning and one title.
    ws.summary().setValue(s("ABDOMINALBLOATING"), s("Y"));
    EXPECT_FALSE(ws.editor.checkPage(3));
    EXPECT_EQ(ws.warnings(), QStringList{lead + s("*ABDOMEN\n*GU (IE)\n*NEURO-EXAM")});
    EXPECT_EQ(ws.dialogs.titles, QStringList{s("PHYSICAL EXAMINATION")});
}

TEST_F(Cf4Pages, DoctorsOrdersCheckReadsTheOpenStaysOrders) {
    Cf4Station ws(db, stay(0));
    const QString noOrder = s("No data provided for Doctor's order!");
    const QString invalidated =
        s("There is/are still invalidated Dr's order found! Pls. validate all orders.");
    struct Case {
        const char* name;
        QList<const char*> orders; // VALIDATE of each order, null for none
        QStringList warnings;
    };
    const Case cases[] = {
        {"no order", {}, {noOrder}},
        {"one validated", {"Y"}, {}},
        {"one not validated", {"Y", "N"}, {invalidated}},
        {"one without the flag", {"Y", nullptr}, {invalidated}},
        {"three not validated, told once", {"N", nullptr, "N", "Y"}, {invalidated}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first deletes the stay's orders, then adds its own through addOrder.
        db.exec(s("DELETE FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {ws.stayId});
        for (const char* validated : c.orders)
            ws.addOrder(validated);
        // Leaving a page reloads the orders.
        ws.editor.pageChanged(4);
        ws.editor.pageChanged(5);
        ws.dialogs.clear();
        ws.dialogs.titles.clear();
        // The check passes exactly when no warning is expected. The invalidated warning appears
        // once, however many orders lack "Y", and a null VALIDATE counts as not validated.
        EXPECT_EQ(ws.editor.checkPage(4), c.warnings.isEmpty());
        EXPECT_EQ(ws.warnings(), c.warnings);
        for (const QString& title : ws.dialogs.titles)
            EXPECT_EQ(title, s("COURSE IN THE WARD"));
    }
    // Orders not loaded: nothing to check.
    ws.dm->orderData.qry_DocOrder.close();
    ws.dialogs.clear();
    EXPECT_TRUE(ws.editor.checkPage(4));
    EXPECT_TRUE(ws.dialogs.shown().isEmpty());
}

TEST_F(Cf4Pages, DrugsAndMedicinesCheck) {
    const QString incomplete = s("Dosage, Frequency and Route must not be empty!");
    const QString none = s("No medicine has been generated!");
    struct Case {
        const char* name;
        QList<QStringList> medicines;
        const char* category; // OPD, NB or WB checked, or ""
        bool passes;
        QStringList warnings;
    };
    const QStringList complete = {s("AMOXICILLIN"), s("500mg"), s("TID"), s("ORAL")};
    const Case cases[] = {
        {"complete", {complete}, "", true, {}},
        {"no frequency",
         {complete, {s("ORS"), s("1 sachet"), s(""), s("ORAL")}},
         "",
         false,
         {incomplete}},
        {"no route", {{s("ORS"), s("1 sachet"), s("PRN"), s("")}}, "", false, {incomplete}},
        {"blank dosage", {{s("ORS"), s("  "), s("PRN"), s("ORAL")}}, "", false, {incomplete}},
        {"none, no category", {}, "", false, {none}},
        {"none, outpatient", {}, "OPD", true, {none}},
        {"none, newborn", {}, "NB", true, {none}},
        {"none, well baby", {}, "WB", true, {none}},
    };
    Cf4Station ws(db, stay(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the case's category reads "Y" and the other two read "N". An empty category sets
        // all three to "N".
        for (const char* category : {"OPD", "NB", "WB"})
            ws.summary().setValue(s(category),
                                  s(*c.category && QByteArray(category) == c.category ? "Y" : "N"));
        ws.setMedicines(c.medicines);
        ws.dialogs.clear();
        ws.dialogs.titles.clear();
        // With no medicines the "none" warning always shows, but a checked OPD, NB or WB turns the
        // result into a pass.
        EXPECT_EQ(ws.editor.checkPage(5), c.passes);
        EXPECT_EQ(ws.warnings(), c.warnings);
        for (const QString& title : ws.dialogs.titles)
            EXPECT_EQ(title, s("DRUGS AND MEDICINES"));
        if (!c.passes && !c.medicines.isEmpty()) {
            // After a failed check on medicine rows, tb_Drugs is back on its first row.
            EXPECT_EQ(ws.dm->medicineData.tb_Drugs.recNo(), 0) << "the record shows its first row";
        }
    }
}

// --- Leaving a page -------------------------------------------------------------

TEST_F(Cf4Pages, LeavingAPageSavesThenWarnsAndTheChangeStands) {
    Cf4Station ws(db, stay(0));
    ws.write("HISTORYOFPRESENTILLNESS", s("Cough"));
    ws.dialogs.clear();
    // Moving from page 0 to page 1 saves first, as the query below proves, and then checks page 0.
    // The history is now filled, so only two fields are listed.
    ws.editor.pageChanged(1);
    EXPECT_EQ(ws.editor.currentPage(), 1);
    EXPECT_EQ(db.scalar(s("SELECT HISTORYOFPRESENTILLNESS FROM HIS_PHICCF4 WHERE "
                          "HOSPITALRECORDID = ?"),
                        {ws.stayId})
                  .toString(),
              s("Cough"))
        << "saved before the warning";
    EXPECT_EQ(ws.warnings(),
              QStringList{s("The following fields are required: \n\n*CHIEF COMPLAINT\n"
                            "*PERTINENT PAST MEDICAL HISTORY")});
    EXPECT_TRUE(ws.dm->orderData.qry_DocOrder.isOpen()) << "the orders are reloaded";
    EXPECT_EQ(ws.dm->userData.brw_user1.asInteger(s("ID")), 2);

    // Pages of another document warn about nothing.
    ws.editor.selectDocument(DocumentMode::DischargeSummary);
    ws.dialogs.clear();
    ws.editor.pageChanged(6);
    EXPECT_TRUE(ws.dialogs.shown().isEmpty());
}

// A save that fails on leaving a page (the connection gone) leaves the
// window on the page it shows: the next page change saves and checks that
// page, not the one before.
TEST_F(Cf4Pages, AFailedSaveOnLeavingAPageStillMovesToTheNextPage) {
    Cf4Station ws(db, stay(0));
    ws.write("HISTORYOFPRESENTILLNESS", s("Cough"));
    // With db_1 closed, the save that the next page change attempts fails.
    ws.dm->db_1.close(); // the server became unreachable
    ws.dialogs.clear();
    // The failure must surface as exactly one Error dialog, not an exception, and page 0 is not
    // checked.
    EXPECT_NO_THROW(ws.editor.pageChanged(1));
    EXPECT_EQ(ws.editor.currentPage(), 1);
    const QStringList errors = ws.dialogs.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(s("The clinical summary was not saved.\n\n")))
        << errors.first().toStdString();
    EXPECT_TRUE(ws.warnings().isEmpty()) << "no check of a page that was not saved";

    // Reconnects to the same database path with an empty password string.
    ws.dm->connectTo(db.path(), QString()); // and came back
    ws.dialogs.clear();
    // This change saves and checks page 1, the page shown after the failed move. That gives the
    // signs-and-symptoms warning and writes "Cough" at last.
    ws.editor.pageChanged(2);
    EXPECT_EQ(ws.editor.currentPage(), 2);
    EXPECT_EQ(ws.warnings(), QStringList{s("Required to check atleast one signs/symptoms")})
        << "the page left is the signs and symptoms";
    EXPECT_EQ(db.scalar(s("SELECT HISTORYOFPRESENTILLNESS FROM HIS_PHICCF4 WHERE "
                          "HOSPITALRECORDID = ?"),
                        {ws.stayId})
                  .toString(),
              s("Cough"));
}

// --- Document modes ---------------------------------------------------------------

TEST_F(Cf4Pages, TheButtonOfTheDocumentInViewIsDrawnFlat) {
    Cf4Station ws(db, stay(0));
    struct Case {
        int mode;
        int flatButton; // -1: none
        int firstPage;
    };
    // The referral letter has no button of its own.
    const Case cases[] = {{2, 1, 6},  {3, 2, 8},  {4, 3, 9},   {5, 4, 7},
                          {6, 5, 11}, {7, 6, 13}, {8, -1, 14}, {1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ws.editor.selectDocument(DocumentMode(c.mode));
        EXPECT_EQ(ws.editor.currentPage(), c.firstPage);
        // Of the seven buttons, only the case's flatButton may report current, and none does for
        // mode 8.
        for (int button = 0; button < 7; ++button)
            EXPECT_EQ(ws.editor.documentButtonCurrent(button), button == c.flatButton) << button;
    }
}

} // namespace
} // namespace kelvor::test
