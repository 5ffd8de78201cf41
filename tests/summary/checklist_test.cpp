/*
 * Checks the summary's checklist catalogue: the physical examination table, laid out as eight
 * sections of thirteen slots with gaps, its parallel caption and check-box tables, the
 * review-of-systems and past-history tables, the section helpers, the grid places of check boxes
 * and the document buttons. Most tests hold a table of cases and check each row in a loop, with
 * SCOPED_TRACE naming the row so that a failure says which one. The last test opens a fixture
 * database and matches every catalogue name against the columns of HIS_PHICCF4.
 */
#include "base/literal.h"
#include "data/dataset.h"
#include "summary/checklist.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace kelvor;
using namespace kelvor::checklist;
using kelvor::test::TestDb;

namespace {

TEST(ChecklistTest, PhysicalExaminationEntriesSitWhereTheCatalogueListsThem) {
    // An empty column marks a gap in the section. An empty check-box text means the entry has no
    // check box. An empty caption means the entry prints no text in the document.
    const struct {
        const char* name;
        int section, position;
        const char *column, *checkBox, *caption;
    } cases[] = {
        {"abdomen normal item", Abdomen, 0, "ABDEN", "Essentially normal", "Essentially normal"},
        {"abdomen gap at 5", Abdomen, 5, "", "", ""},
        {"abdomen column without a check box", Abdomen, 4, "ABDOMINALBLOATING", "", ""},
        {"abdomen others text", Abdomen, 8, "ABDOTHERS", "", ""},
        {"abdomen last item", Abdomen, 11, "ABDUTERINE", "Uterine contraction",
         "Uterine contraction"},
        {"abdomen end", Abdomen, 12, "", "", ""},
        {"chest others text at 1", ChestLungs, 1, "CHESOTHERS", "", ""},
        {"chest asymmetry has no document caption", ChestLungs, 2, "CHESTASYM",
         "Asymmetrical chest expansion", ""},
        {"chest gap at 6", ChestLungs, 6, "", "", ""},
        {"chest wheezes", ChestLungs, 8, "CHESTWHEEZING", "Wheezes", "Wheezes"},
        {"cvs bradycardia without check box", Cvs, 1, "CVSBRAD", "", ""},
        {"cvs murmur", Cvs, 6, "CVSMURMUR", "Murmur", "Murmur"},
        {"cvs thrills at 10", Cvs, 10, "CVSTHRILLS", "", ""},
        {"cvs end", Cvs, 11, "", "", ""},
        {"general survey normal item", GeneralSurvey, 0, "GENAWAKE", "Awake and alert",
         "Awake and alert"},
        {"general survey text", GeneralSurvey, 2, "GENALTEREDSENSORIUMTXT", "", ""},
        {"general survey end", GeneralSurvey, 3, "", "", ""},
        {"gu blood", Gu, 1, "GUBLOOD", "Blood stained in examining finger",
         "Blood stained in examining finger"},
        {"gu others text", Gu, 4, "GUOTHERS", "", ""},
        {"heent dry cough without check box", Heent, 3, "HEENCOUGHDRY", "", ""},
        {"heent others text", Heent, 5, "HEENOTH", "", ""},
        {"heent sunken eyeballs", Heent, 9, "HEENTSUNKENEB", "Sunken eyeballs", "Sunken eyeballs"},
        {"neuro gait printed as abdominal", Neuro, 1, "NEUROGAIT", "Abnormal gait",
         "Abdominal gait"},
        {"neuro sensation", Neuro, 8, "NEUROSENSATION", "Abnormal/decreased sensation",
         "Abnormal/decreased sensation"},
        {"skin decreased mobility", Skin, 5, "SKINMUSCLES", "Decreased mobility",
         "Decreased mobility"},
        {"skin gap at 10", Skin, 10, "", "", ""},
        {"skin swelling without check box", Skin, 11, "SKINSWELLING", "", ""},
        {"skin weak pulses closes the table", Skin, 12, "SKINWEAK", "Weak pulses", "Weak pulses"},
    };
    // Each row is checked against every table that shares the index, so one row proves that the
    // tables line up at that slot.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = peIndex(c.section, c.position);
        // Sections are thirteen slots wide. The last row, Skin at position 12, must name PE.back()
        // for the test to pass, so Skin is section 7: 13 × 7 + 12 = 103, the last of the 104
        // slots.
        EXPECT_EQ(index, 13 * c.section + c.position);
        EXPECT_EQ(sectionOf(index), c.section);
        EXPECT_EQ(positionOf(index), c.position);
        EXPECT_EQ(QString(PE[index]), s(c.column));
        // Check-box and document texts are separate tables and may differ: the chest asymmetry row
        // has a box but no caption, and the neuro gait row reads "Abnormal gait" on its box but
        // "Abdominal gait" in the document.
        EXPECT_EQ(QString(PECaption[index]), s(c.caption));
        EXPECT_EQ(QString(peCheckBoxCaptions[index]), s(c.checkBox));
        // hasCheckBox must be true exactly when the row's check-box text is non-empty.
        EXPECT_EQ(hasCheckBox(index), *c.checkBox != '\0');
    }
    // 104 = eight sections × thirteen slots, gaps included.
    EXPECT_EQ(PE.size(), 104u);
    EXPECT_EQ(PECaption.size(), 104u);
    EXPECT_EQ(QString(PE.back()), s("SKINWEAK"));
}

TEST(ChecklistTest, TablesHoldTheirEntriesAndNoMore) {
    int entries = 0, captions = 0;
    // Counts over all slots, so gaps count toward neither total.
    for (int i = 0; i < peSize; ++i) {
        entries += !PE[i].isEmpty();
        captions += !PECaption[i].isEmpty();
        // A caption or a check box never stands on an empty entry.
        if (PE[i].isEmpty()) {
            EXPECT_TRUE(PECaption[i].isEmpty()) << i;
            EXPECT_FALSE(hasCheckBox(i)) << i;
        }
    }
    // 69 of the 104 slots hold a column; the other 35 are gaps.
    EXPECT_EQ(entries, 69);
    EXPECT_EQ(captions, 52); // the 53 check boxes but the chest asymmetry
    EXPECT_EQ(ROS.size(), 36u);
    EXPECT_EQ(PastMed.size(), 24u);
    EXPECT_EQ(PastMedCaption.size(), 24u);
    EXPECT_EQ(btnName.size(), 7u);

    // Gathers the column names of all three tables into one set. Its size reaches 69 + 36 + 24 =
    // 129 only if no name appears twice, within a table or across tables.
    QSet<QString> names;
    // Unlike PE, the review-of-systems and past-history tables have no gaps, so an empty entry
    // here fails.
    for (const auto* table : {&ROS, &rosCheckBoxCaptions})
        for (const QLatin1String& entry : *table)
            EXPECT_FALSE(entry.isEmpty());
    for (const auto* table : {&PastMed, &PastMedCaption, &pastMedCheckBoxCaptions})
        for (const QLatin1String& entry : *table)
            EXPECT_FALSE(entry.isEmpty());
    // Gaps are left out, since the many empty PE entries would otherwise fold into one set member
    // and upset the count.
    for (const QLatin1String& entry : PE)
        if (!entry.isEmpty())
            names.insert(entry);
    for (const QLatin1String& entry : ROS)
        names.insert(entry);
    for (const QLatin1String& entry : PastMed)
        names.insert(entry);
    EXPECT_EQ(names.size(), 69 + 36 + 24) << "a column appears twice in the catalogue";
}

// Spot rows near the ends and around the items that break the alphabetical order (pain, then
// others) pin each column to its check-box text.
TEST(ChecklistTest, ReviewOfSystemsAndPastHistorySpotEntries) {
    const struct {
        int index;
        const char *column, *checkBox;
    } ros[] = {
        {0, "ALTEREDMENTALSENSORIUM", "Altered Mental Sensorium"},
        {5, "BLURREDVISION", "Blurring of vision"},
        {25, "ORTHOPNEA", "Orthopnea"},
        {29, "STOOLBLOODY", "Stool, bloody/black tarry/mucoid"},
        {30, "SWEATS", "Sweating"},
        {31, "URGENCYOFURINATION", "Urgency"},
        {34, "PAIN", "Pain"},
        {35, "PERTINENT_OTHERS", "Others"},
    };
    for (const auto& c : ros) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(QString(ROS[c.index]), s(c.column));
        EXPECT_EQ(QString(rosCheckBoxCaptions[c.index]), s(c.checkBox));
    }
    // Past history has three parallel tables: column, check-box text and upper-case document
    // caption.
    const struct {
        int index;
        const char *column, *checkBox, *caption;
    } pastMed[] = {
        {0, "PMH_ASTHMA", "Asthma", "ASTHMA"},
        {3, "PMH_DIABETES", "Diabetes Mellitus", "DIABETES"},
        {16, "PMH_NOSETHROAT", "Nose/Throat Problems", "NOSE/THROAT PROB."},
        {18, "PMH_OTHERLUND", "Other Lund Diseases", "OTHER LUND DISEASES"},
        {19, "PMH_STOMACHPAINS", "Stomach Pains", "STOMACH PAINS"},
        {20, "PMH_RHEUMATIC", "Rheumatic Fever", "RHEUMATIC FEVER"},
        {23, "PMH_TYPHOIDFEVER", "Typhoid Fever", "TYPHOID FEVER"},
    };
    for (const auto& c : pastMed) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(QString(PastMed[c.index]), s(c.column));
        EXPECT_EQ(QString(pastMedCheckBoxCaptions[c.index]), s(c.checkBox));
        EXPECT_EQ(QString(PastMedCaption[c.index]), s(c.caption));
    }
}

// Each section must have a normal item, a printed label, an others-text column and a page.
// pageOfSection and sectionsOfPage must agree.
TEST(ChecklistTest, SectionsHaveTheirNormalItemLabelPageAndOthersText) {
    const struct {
        int section;
        const char *normal, *label, *othersText;
        int page;
    } cases[] = {
        {Abdomen, "ABDEN", "ABDOMEN", "ABDOTHERS", 3},
        {ChestLungs, "CHESTEN", "CHEST/LUNGS", "CHESOTHERS", 2},
        {Cvs, "CVSEN", "CVS", "CVSOTHERS", 2},
        {GeneralSurvey, "GENAWAKE", "GENERAL SURVEY", "GENALTEREDSENSORIUMTXT", 2},
        {Gu, "GUEN", "GU (IE)", "GUOTHERS", 3},
        {Heent, "HEENTEN", "HEENT", "HEENOTH", 2},
        {Neuro, "NEUROEN", "NEURO-EXAM", "NEUROOTHERS", 3},
        {Skin, "SKINEN", "SKIN/EXTREMITIES", "SKINOTHERS", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(QString(normalItem(c.section)), s(c.normal));
        EXPECT_EQ(QString(sectionLabel(c.section)), s(c.label));
        EXPECT_EQ(QString(othersTextColumn(c.section)), s(c.othersText));
        EXPECT_EQ(pageOfSection(c.section), c.page);
        EXPECT_TRUE(sectionsOfPage(c.page).contains(c.section));
        // The normal item always has its check box; the others text never.
        EXPECT_TRUE(hasCheckBox(peIndex(c.section, 0)));
        // The others-text slot is found by a linear search. When it is missing, find returns
        // PE.end() and the index equals peSize, and ASSERT_LT then ends the whole test, not just
        // this row.
        const int others = static_cast<int>(
            std::find(PE.begin(), PE.end(), othersTextColumn(c.section)) - PE.begin());
        ASSERT_LT(others, peSize);
        EXPECT_EQ(sectionOf(others), c.section);
        EXPECT_FALSE(hasCheckBox(others));
    }
    // The lists are compared with QList equality, so the order of sections on each page matters,
    // and it is not the order of their indices.
    EXPECT_EQ(sectionsOfPage(2), (QList<int>{GeneralSurvey, Heent, ChestLungs, Cvs}));
    EXPECT_EQ(sectionsOfPage(3), (QList<int>{Abdomen, Gu, Skin, Neuro}));
    // Edge cases: page 1 has no examination sections, the normal item past the last section is
    // empty, and a negative section has no page (-1).
    EXPECT_TRUE(sectionsOfPage(1).isEmpty());
    EXPECT_TRUE(normalItem(peSectionCount).isEmpty());
    EXPECT_EQ(pageOfSection(-1), -1);
}

TEST(ChecklistTest, CheckBoxColumnsAreTheFiftyThreeFindingsOfTheSummary) {
    // The expected columns follow catalogue order, section by section and slot by slot. The list
    // includes CHESTASYM, so it holds 53 columns against the 52 document captions.
    const QStringList expected = {
        s("ABDEN"),
        s("ABDHYPERACTIVE"),
        s("ABDLYMPANITIC"),
        s("ABDMASS"),
        s("ABDRIGIDITY"),
        s("ABDTENDER"),
        s("ABDUTERINE"),
        s("CHESTEN"),
        s("CHESTASYM"),
        s("CHESTDECREASEDBS"),
        s("CHESTINTER"),
        s("CHESTLUMPS"),
        s("CHESTRALES"),
        s("CHESTWHEEZING"),
        s("CVSEN"),
        s("CVSDISPLACED"),
        s("CVSHEAVES"),
        s("CVSIRREG"),
        s("CVSMUFFLED"),
        s("CVSMURMUR"),
        s("CVSPERI"),
        s("GENAWAKE"),
        s("GENALTEREDSENSORIUM"),
        s("GUEN"),
        s("GUBLOOD"),
        s("GUCERVICAL"),
        s("GUDISCHARGE"),
        s("HEENTEN"),
        s("HEENABNORMALPR"),
        s("HEENCERVICALLYMP"),
        s("HEENDRYMUCUS"),
        s("HEENSUNKENFON"),
        s("HEENTICTERIC"),
        s("HEENTPALE"),
        s("HEENTSUNKENEB"),
        s("NEUROEN"),
        s("NEUROGAIT"),
        s("NEUROPOORCOORDINATION"),
        s("NEUROPOORMEMORY"),
        s("NEUROPOORMUSCLE"),
        s("NEUROPOSITION"),
        s("NEUROREFLEXES"),
        s("NEUROSENSATION"),
        s("SKINEN"),
        s("SKINCLUBBING"),
        s("SKINCOLD"),
        s("SKINCYANOSIS"),
        s("SKINEDEMA"),
        s("SKINMUSCLES"),
        s("SKINPALE"),
        s("SKINPETECHIAE"),
        s("SKINPOOR"),
        s("SKINWEAK"),
    };
    // QStringList equality checks both the set of columns and their order.
    EXPECT_EQ(peCheckBoxColumns(), expected);
}

// Review of systems fills four columns of nine rows (GridCell is column, then row). Indices 0–8
// fill column 0 and 9–17 column 1. Columns 2 and 3 take 18–25 and 26–33 in rows 0–7, and pain (34)
// and others (35) close them in row 8.
TEST(ChecklistTest, CheckBoxesAreLaidOutInTheirGrids) {
    const struct {
        const char* name;
        int index;
        GridCell cell;
    } ros[] = {
        {"first", 0, {0, 0}},
        {"end of first column", 8, {0, 8}},
        {"second column", 9, {1, 0}},
        {"end of second column", 17, {1, 8}},
        {"third column", 18, {2, 0}},
        {"orthopnea before pain", 25, {2, 7}},
        {"fourth column", 26, {3, 0}},
        {"weight loss before others", 33, {3, 7}},
        {"pain closes the third column", 34, {2, 8}},
        {"others closes the fourth column", 35, {3, 8}},
    };
    for (const auto& c : ros) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rosCheckBoxCell(c.index), c.cell);
    }
    QSet<int> taken;
    for (int i = 0; i < static_cast<int>(ROS.size()); ++i) {
        const GridCell cell = rosCheckBoxCell(i);
        EXPECT_TRUE(cell.column >= 0 && cell.column < 4 && cell.row >= 0 && cell.row < 9) << i;
        // column × 9 + row gives each cell of the 4 × 9 grid its own key. 36 distinct keys
        // therefore means the 36 boxes fill the grid with no overlap.
        taken.insert(cell.column * 9 + cell.row);
    }
    EXPECT_EQ(taken.size(), 36) << "two review-of-systems check boxes share a place";

    // Past history runs five rows per column: index 4 ends column 0, 5 opens column 1, and 23
    // falls at column 4, row 3. The others box takes the slot after it, at column 4, row 4.
    const struct {
        const char* name;
        int index;
        GridCell cell;
    } pastMed[] = {
        {"asthma", 0, {0, 0}},
        {"endocrine ends the first column", 4, {0, 4}},
        {"eye problems opens the second", 5, {1, 0}},
        {"typhoid fever", 23, {4, 3}},
        {"others after the last item", pastMedOthersIndex, {4, 4}},
    };
    for (const auto& c : pastMed) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pastMedCheckBoxCell(c.index), c.cell);
    }
}

// For the seven buttons, the mode number is the button index plus one, and the mapping is checked
// both ways. Names and captions are compared exactly, character for character.
TEST(ChecklistTest, DocumentButtonsSelectTheirModes) {
    const struct {
        int mode;
        int button;
        const char *name, *caption;
    } cases[] = {
        {1, 0, "showCf4", "CF4"},
        {2, 1, "showDischargeSummary", "Discharge Summary"},
        {3, 2, "showMedicalAbstract", "Medical Abstract "},
        {4, 3, "showClinicalRecord", "Patient's Clinical Record"},
        {5, 4, "showObHistory", "OB History and PE"},
        {6, 5, "showCf3", "CF3"},
        {7, 6, "showReferral", "Refferal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(buttonOfDocumentMode(DocumentMode(c.mode)), c.button);
        EXPECT_EQ(int(documentModeOfButton(c.button)), c.mode);
        EXPECT_EQ(QString(btnName[c.button]), s(c.name));
        EXPECT_EQ(QString(documentButtonCaptions[c.button]), s(c.caption));
    }
    // Modes without a document button map to -1.
    EXPECT_EQ(buttonOfDocumentMode(DocumentMode::ReferralLetter),
              -1); // the referral letter, from the menu
    EXPECT_EQ(buttonOfDocumentMode(DocumentMode::None), -1);
}

// Every name in the catalogue is a column of the hospital's summary table.
TEST(ChecklistTest, EveryCatalogueColumnIsASummaryColumn) {
    TestDb db;
    auto dm = db.openModule();
    // The query reads a single ID only to get the table's field list; the rows are not used.
    Dataset summary(dm->db_1, s("summary"), Dataset::Kind::ReadOnly,
                    {s("SELECT *"), s("FROM HIS_PHICCF4"), s("WHERE ID = 0")});
    summary.open();
    QStringList names;
    for (const QLatin1String& entry : PE)
        if (!entry.isEmpty())
            names << QString(entry);
    for (const QLatin1String& entry : ROS)
        names << QString(entry);
    for (const QLatin1String& entry : PastMed)
        names << QString(entry);
    QStringList othersTexts;
    // The others texts are also PE entries, so names + othersTexts checks them twice, each time
    // against the wider size.
    for (int section = 0; section < peSectionCount; ++section)
        othersTexts << QString(othersTextColumn(section));
    for (const QString& name : names + othersTexts) {
        // ASSERT ends the test at the first missing column, before fieldIndex is used for a name
        // the dataset lacks.
        ASSERT_TRUE(summary.hasField(name)) << name.toStdString();
        const Field& field = summary.fields().at(summary.fieldIndex(name));
        // Free-text others columns must hold at least 500 characters. Every other column is one
        // character wide, enough for the single "Y" or "N" that Cf4Station::click writes.
        if (othersTexts.contains(name))
            EXPECT_GE(field.size, 500) << name.toStdString();
        else
            EXPECT_EQ(field.size, 1) << name.toStdString() << " is not a one-letter column";
    }
}

} // namespace
