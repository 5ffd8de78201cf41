/*
 * Checks the summary record helpers: the exact "Y" rule behind every tick, how the past medical
 * history text is built and cut for its column, and how a summary row is copied into the
 * printout's dataset. The pure functions are driven by case tables. SummaryRowTest then writes
 * rows of HIS_PHICCF4 with SQL, reads them back through the editor's qry_RFA Dataset, and compares
 * what pastMedicalHistoryText, storedPertinentMedHistory and fillPrintCopy make of them. gtest
 * builds a new fixture for each test, so each test gets its own TestDb made from the Empty
 * template.
 */
#include "base/literal.h"
#include "data/dataset.h"
#include "data/printcopy.h"
#include "summary/checklist.h"
#include "summary/summaryrecord.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

using namespace kelvor;
using kelvor::test::TestDb;

namespace {

// A default-constructed QVariant is null. It is the expected value wherever a helper must give
// null rather than an empty string.
const QVariant null;

// Only the exact string "Y" counts as checked. Lower case, a leading blank, an empty string and
// null all count as unchecked. Both mark functions give "P" exactly when isChecked is true, and an
// empty QString otherwise.
TEST(SummaryRecordTest, OnlyAnExactYIsCheckedAndTicked) {
    const struct {
        const char* name;
        QVariant value;
        bool checked;
    } cases[] = {
        {"Y", s("Y"), true},     {"N", s("N"), false},       {"null", null, false},
        {"empty", s(""), false}, {"lower y", s("y"), false}, {"blank before", s(" Y"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isChecked(c.value), c.checked);
        EXPECT_EQ(checkMark(c.value), c.checked ? s("P") : QString());
        // OB history "NOT APPLICABLE" ticks the printout's box the same way.
        EXPECT_EQ(obgynNotApplicableMark(c.value), c.checked ? s("P") : QString());
    }
}

// Builds a 24-slot checklist with only the given indices set, so items({0, 9}) sets the slots the
// first case below reads as ASTHMA and HERNIA. Indices must lie in 0..23, because std::array's
// operator[] does no bounds check.
std::array<bool, 24> items(std::initializer_list<int> checked) {
    std::array<bool, 24> result{};
    for (int i : checked)
        result[i] = true;
    return result;
}

// The cases pin down the rule. Each checked item adds its upper-case text followed by "; ", in
// catalogue index order and not in the order the indices are given. The others text is appended,
// trimmed and with no separator, only when others is true. So items 0 and 9 with "SMOKER" give
// "ASTHMA; HERNIA; SMOKER", while others checked with empty text leaves the trailing "; ".
TEST(SummaryRecordTest, PastMedicalHistoryText) {
    std::array<bool, 24> all;
    all.fill(true);
    const struct {
        const char* name;
        std::array<bool, 24> items;
        bool others;
        const char* othersText;
        const char* expected;
    } cases[] = {
        {"asthma, hernia and others", items({0, 9}), true, "SMOKER", "ASTHMA; HERNIA; SMOKER"},
        {"nothing checked", items({}), false, "", ""},
        {"others unchecked leaves its text out", items({0}), false, "SMOKER", "ASTHMA; "},
        {"others alone, trimmed", items({}), true, "  SMOKER \t", "SMOKER"},
        {"others checked without text", items({3}), true, "", "DIABETES; "},
        {"upper-case texts, not the check box captions", items({3, 16, 17}), false, "",
         "DIABETES; NOSE/THROAT PROB.; OPERATIONS (PREV.); "},
        {"catalogue order, not click order", items({23, 1}), false, "",
         "CANCER/TUMORS; TYPHOID FEVER; "},
        {"all items", all, false, "",
         "ASTHMA; CANCER/TUMORS; CHRONIC COUGH; DIABETES; ENDOCRINE DISORDERS; EYE PROBLEMS; "
         "FAINTING SPELLS; FREQUENT HEADACHES; HEART PROBLEMS; HERNIA; HIGH CHOLESTEROL; "
         "HIGH BLOOD PRESSURE; JOINT PAINS; KIDNEY PROBLEMS; MALARIA; MENTAL DISORDERS; "
         "NOSE/THROAT PROB.; OPERATIONS (PREV.); OTHER LUND DISEASES; STOMACH PAINS; "
         "RHEUMATIC FEVER; SEXUALLY TRANS. D.; TUBERCULOSIS; TYPHOID FEVER; "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pastMedicalHistoryText(c.items, c.others, s(c.othersText)), s(c.expected));
    }
    // With all 24 items and no others text the result is 381 characters long, well over the
    // 255-character column tested next.
    EXPECT_EQ(pastMedicalHistoryText(all, false, QString()).size(), 381);
}

// storedPertinentMedHistory turns empty text into a null QVariant and otherwise keeps at most the
// first 255 characters. Text of exactly 255 characters is kept whole.
TEST(SummaryRecordTest, StoredPastHistoryIsCutToItsColumn) {
    std::array<bool, 24> all;
    all.fill(true);
    // This is the longest text the catalogue can build: the 381 characters of all items plus the 6
    // of "SMOKER", 387 in all.
    const QString full = pastMedicalHistoryText(all, true, s("SMOKER"));
    const QString exact = QString(255, QLatin1Char('x'));
    const struct {
        const char* name;
        QString text;
        QVariant stored;
    } cases[] = {
        {"empty is null", QString(), null},
        {"short text as it is", s("ASTHMA; "), s("ASTHMA; ")},
        {"exactly the width", exact, exact},
        {"all items and others cut at 255", full, full.left(255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant stored = storedPertinentMedHistory(c.text);
        // The two checks are separate because the text of a null QVariant is empty, so comparing
        // text alone would not tell null from an empty string.
        EXPECT_EQ(stored.isNull(), c.stored.isNull());
        EXPECT_EQ(stored.toString(), c.stored.toString());
    }
}

// A summary row of the fixture, arranged by SQL and read back through a
// Dataset the way the editor reads it.
class SummaryRowTest : public ::testing::Test {
protected:
    // Every other column keeps its default. HOSPITALRECORDID is 1000 + id, so the ids 1, 2, 3 and
    // 7 used below get 1001, 1002, 1003 and 1007.
    void insertSummary(int id) {
        db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID) VALUES (?, ?)"), {id, 1000 + id});
    }
    // Only the value is bound. The column name is put into the SQL text with arg, because a
    // placeholder cannot stand for an identifier.
    void set(int id, const QString& column, const QVariant& value) {
        // Column names come from this test's own tables, never from input.
        db.exec(s("UPDATE HIS_PHICCF4 SET %1 = ? WHERE ID = ?").arg(column), {value, id});
    }
    // The open summary as the editor holds it (VITALHR comes back padded).
    Dataset& open(int id) {
        Dataset& rfa = dm->summaryData.qry_RFA;
        rfa.close();
        rfa.setLine(2, s("WHERE ID = ?"), {id});
        rfa.open();
        // Exactly one row must match, or the helpers below would read the wrong row or none.
        EXPECT_EQ(rfa.recordCount(), 1);
        return rfa;
    }

    // Members initialise in declaration order. db must come before dm, which is made by
    // db.openModule(), and dm before summary, which uses dm->db_1.
    TestDb db{TestDb::Template::Empty};
    std::unique_ptr<ProgramData> dm = db.openModule();
    // The summary table's own columns, nothing computed.
    Dataset summary{dm->db_1,
                    s("summary"),
                    Dataset::Kind::ReadOnly,
                    {s("SELECT *"), s("FROM HIS_PHICCF4"), QString()}};
    // This dataset takes its columns from printCopyFields() and has no SQL of its own.
    // fillPrintCopy is what fills it.
    Dataset printCopy{s("tb_RFA"), printCopyFields()};
};

// The text is built from the row's PMH_ columns. Diabetes set to "N" is left out, and the blanks
// around " SMOKER " are trimmed.
TEST_F(SummaryRowTest, PastHistoryIsBuiltFromTheRowAndItsStoredFormIsWritable) {
    insertSummary(1);
    set(1, s("PMH_ASTHMA"), s("Y"));
    set(1, s("PMH_HERNIA"), s("Y"));
    set(1, s("PMH_DIABETES"), s("N"));
    set(1, s("PMH_OTHERS"), s("Y"));
    set(1, s("PMH_OTHERSTEXT"), s(" SMOKER "));
    EXPECT_EQ(pastMedicalHistoryText(open(1)), s("ASTHMA; HERNIA; SMOKER"));

    set(1, s("PMH_OTHERS"), s("N"));
    // With PMH_OTHERS cleared, the others text is dropped and the text ends in "; ".
    EXPECT_EQ(pastMedicalHistoryText(open(1)), s("ASTHMA; HERNIA; "));

    // Every item checked: the whole text is refused by the column, the stored
    // form is written.
    for (const QLatin1String& column : checklist::PastMed)
        set(1, QString(column), s("Y"));
    // With every checklist column set to "Y" and the earlier others text still in place, the text
    // exceeds the column width.
    const QString full = pastMedicalHistoryText(open(1));
    ASSERT_GT(full.size(), pertinentMedHistoryWidth);
    // Writing the full text directly must fail with a truncation error. This shows the column
    // refuses long text instead of cutting it, which is why storedPertinentMedHistory does the
    // cutting.
    QSqlQuery update(db.db());
    update.prepare(s("UPDATE HIS_PHICCF4 SET PERTINENTMEDHISTORY = ? WHERE ID = 1"));
    update.addBindValue(full);
    EXPECT_FALSE(update.exec());
    EXPECT_TRUE(update.lastError().text().contains(s("truncation")))
        << update.lastError().text().toStdString();
    // finish releases the failed statement before the fixture runs its next one.
    update.finish();

    set(1, s("PERTINENTMEDHISTORY"), storedPertinentMedHistory(full));
    // The stored form is accepted and reads back as the first 255 characters.
    EXPECT_EQ(open(1).asString(s("PERTINENTMEDHISTORY")), full.left(255));
}

// Every summary column must be either copied to the print copy or listed as not copied, and never
// both.
TEST_F(SummaryRowTest, PrintCopyHasTheSummaryColumnsButTheExcludedOnes) {
    const QStringList excluded = {s("ID"),
                                  s("HOSPITALRECORDID"),
                                  s("GRAVIDITY"),
                                  s("PARITY"),
                                  s("FULLTERM"),
                                  s("PREMATURE"),
                                  s("ABORTION"),
                                  s("LIVING"),
                                  s("LMP"),
                                  s("OBAPPLICABLE"),
                                  s("SYSTOLIC"),
                                  s("DIALOTIC"),
                                  s("CF4POSTED"),
                                  s("CF4POSTEDBY"),
                                  s("CF4POSTEDDATETIME"),
                                  s("UNPOSTREMARKS"),
                                  s("PMH_OTHERS"),
                                  s("PMH_OTHERSTEXT"),
                                  s("OPD"),
                                  s("NB"),
                                  s("WB"),
                                  s("KELVORID"),
                                  s("KELVORNAME"),
                                  s("SYSTOLICBP"),
                                  s("DIASTOLICBP"),
                                  s("PAINOTH"),
                                  s("SKINDECMO"),
                                  s("RECORDHOLDERID"),
                                  s("RECORDHOLDERNAME"),
                                  s("RECORDHOLDERIP"),
                                  s("RECORDHOLDERTIME")};
    QSet<QString> notCopied(excluded.begin(), excluded.end());
    for (const QLatin1String& column : checklist::PastMed)
        notCopied.insert(column);
    // The explicit list holds 31 names, so a size of 55 means checklist::PastMed adds 24 names
    // that are distinct and not already listed.
    ASSERT_EQ(notCopied.size(), 55);

    // These eight text columns are copied as 100-character strings whatever their width in the
    // summary. The next test writes 400 characters to GENALTEREDSENSORIUMTXT and gets 100 back.
    const QSet<QString> narrowed = {s("GENALTEREDSENSORIUMTXT"),
                                    s("HEENOTH"),
                                    s("CHESOTHERS"),
                                    s("CVSOTHERS"),
                                    s("ABDOTHERS"),
                                    s("GUOTHERS"),
                                    s("SKINOTHERS"),
                                    s("NEUROOTHERS")};
    // No row has ID 0. The query is opened only to read the summary table's column list.
    summary.setLine(2, s("WHERE ID = 0"));
    summary.open();
    const QList<Field> copy = printCopyFields();
    // The print copy has 160 fields. Together with the 55 names not copied, the summary table must
    // have 215 columns, as the final check makes follow.
    EXPECT_EQ(copy.size(), 160);

    QSet<QString> copied;
    for (const Field& field : copy) {
        SCOPED_TRACE(field.name.toStdString());
        EXPECT_FALSE(copied.contains(field.name)) << "listed twice";
        copied.insert(field.name);
        EXPECT_FALSE(notCopied.contains(field.name));
        ASSERT_TRUE(summary.hasField(field.name));
        const Field& source = summary.fields().at(summary.fieldIndex(field.name));
        if (narrowed.contains(field.name)) {
            EXPECT_EQ(field.type, FieldType::String);
            EXPECT_EQ(field.size, 100);
        } else if (field.name == s("HEIGHT") || field.name == s("WEIGHT")) {
            EXPECT_EQ(source.type, FieldType::Single);
            EXPECT_EQ(field.type, FieldType::Double);
        } else {
            // Every other copied field keeps the source's type, size and fixed-length flag.
            EXPECT_EQ(field.type, source.type);
            EXPECT_EQ(field.size, source.size);
            EXPECT_EQ(field.fixedLength, source.fixedLength);
        }
    }
    EXPECT_FALSE(copied.contains(s("OBGYN_NAY")));
    // Together the two lists are exactly the summary's columns.
    QSet<QString> all;
    for (const Field& field : summary.fields())
        all.insert(field.name);
    // The loop already showed that no copied name is in notCopied. This union check adds that no
    // summary column is missing from both lists.
    EXPECT_EQ(copied + notCopied, all);
}

// The tick rule is tested across the review of systems and the physical examination. "Y" gives
// "P". "N", lower-case "y" and never set all give null. "Y" in a column with no check box gives no
// tick.
TEST_F(SummaryRowTest, PrintCopyTicksCheckedItemsAndCopiesTextsAndNumbers) {
    insertSummary(7);
    // Checked, cleared and never set items of the review of systems and of
    // the examination (normal items included); columns without a check box
    // and the past history are not ticked even when "Y".
    const QStringList yes = {s("FEVER"),     s("PAIN"),      s("PERTINENT_OTHERS"),
                             s("HEENTEN"),   s("CVSMURMUR"), s("SKINWEAK"),
                             s("CHESTASYM"), s("NEUROGAIT"), s("GENAWAKE")};
    for (const QString& column : yes)
        set(7, column, s("Y"));
    for (const char* column : {"COUGH", "ABDEN", "GUBLOOD"})
        set(7, s(column), s("N"));
    for (const char* column : {"CVSTACHY", "SKINSWELLING", "CHILLS", "PMH_ASTHMA", "OPD"})
        set(7, s(column), s("Y"));
    set(7, s("DYSPNEA"), s("y"));

    // A 150-character text must be cut to 100, while one of exactly 100 is kept whole.
    const QString longText = QString(150, QLatin1Char('h'));
    const QString hundred = QString(100, QLatin1Char('c'));
    set(7, s("PAIN_SITE"), s("EPIGASTRIC"));
    set(7, s("PERTINENT_OTHERS_STATE"), s("HICCUPS"));
    set(7, s("GENALTEREDSENSORIUMTXT"), QString(400, QLatin1Char('g')));
    set(7, s("HEENOTH"), longText);
    set(7, s("CHESOTHERS"), hundred);
    set(7, s("CVSOTHERS"), s("GALLOP"));
    set(7, s("VITALHR"), s("88"));
    set(7, s("VITALRR"), s("20"));
    set(7, s("VITALTEMP"), s("37.5"));
    set(7, s("SYSTOLIC"), s("120"));
    set(7, s("DIALOTIC"), s("80"));
    set(7, s("HEIGHT"), 170.5);
    set(7, s("WEIGHT"), 65.3);
    set(7, s("CREATEDBY"), 3);
    set(7, s("VITALCR"), s("NOT PRINTED"));

    // fillPrintCopy reads the single open summary row and leaves exactly one row in the print
    // copy.
    fillPrintCopy(open(7), printCopy);
    ASSERT_EQ(printCopy.recordCount(), 1);

    // The columns that can be ticked are the review-of-systems checklist plus the examination's
    // check-box columns. Only those set to the exact "Y" carry "P".
    QStringList ticked;
    for (const QLatin1String& column : checklist::ROS)
        ticked << QString(column);
    ticked << checklist::peCheckBoxColumns();
    for (const QString& column : ticked) {
        SCOPED_TRACE(column.toStdString());
        if (yes.contains(column))
            EXPECT_EQ(printCopy.value(column), QVariant(s("P")));
        else
            EXPECT_TRUE(printCopy.isNull(column));
    }

    // VITALBP has no column of its own in the summary. It is built as SYSTOLIC + "/" + DIALOTIC,
    // so 120 and 80 give "120/80".
    const struct {
        const char* column;
        QVariant expected;
    } copied[] = {
        {"PAIN_SITE", s("EPIGASTRIC")},
        {"PERTINENT_OTHERS_STATE", s("HICCUPS")},
        {"GENALTEREDSENSORIUMTXT", QString(100, QLatin1Char('g'))},
        {"HEENOTH", longText.left(100)},
        {"CHESOTHERS", hundred},
        {"CVSOTHERS", s("GALLOP")},
        {"ABDOTHERS", null},
        // Read back blank-padded to the width of its CHAR column.
        {"VITALHR", s("88").leftJustified(100, QLatin1Char(' '))},
        {"VITALRR", s("20")},
        {"VITALTEMP", s("37.5")},
        {"VITALBP", s("120/80")},
        {"HEIGHT", 170.5},
        {"WEIGHT", 65.3},
        // Columns the printout does not take from the summary stay empty.
        {"CREATEDBY", null},
        {"VITALCR", null},
        {"CVSTACHY", null},
        {"CHILLS", null},
    };
    for (const auto& c : copied) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(printCopy.isNull(s(c.column)), c.expected.isNull());
        if (!c.expected.isNull()) {
            EXPECT_EQ(printCopy.value(s(c.column)), c.expected);
        }
    }
    // HEIGHT must hold a double, not the summary's single-precision value.
    EXPECT_EQ(printCopy.value(s("HEIGHT")).typeId(), QMetaType::Double);
}

// Filling twice must replace the row. If it merged, the first summary's FEVER, HEENOTH and WEIGHT
// would remain beside the second's values.
TEST_F(SummaryRowTest, RefillingThePrintCopyLeavesNothingOfTheFormerSummary) {
    insertSummary(1);
    set(1, s("FEVER"), s("Y"));
    set(1, s("HEENOTH"), s("PHARYNGEAL CONGESTION"));
    set(1, s("SYSTOLIC"), s("120"));
    set(1, s("DIALOTIC"), s("80"));
    set(1, s("WEIGHT"), 70);
    insertSummary(2);
    set(2, s("COUGH"), s("Y"));
    set(2, s("SYSTOLIC"), s("110"));

    fillPrintCopy(open(1), printCopy);
    // The second fill must clear every value from the first, including fields the second summary
    // leaves empty.
    fillPrintCopy(open(2), printCopy);

    ASSERT_EQ(printCopy.recordCount(), 1);
    EXPECT_TRUE(printCopy.isNull(s("FEVER")));
    EXPECT_EQ(printCopy.asString(s("COUGH")), s("P"));
    EXPECT_TRUE(printCopy.isNull(s("HEENOTH")));
    EXPECT_TRUE(printCopy.isNull(s("WEIGHT")));
    // An empty diastolic leaves the slash alone after the systolic.
    EXPECT_EQ(printCopy.asString(s("VITALBP")), s("110/"));

    // A summary without any vital sign still prints the slash.
    insertSummary(3);
    // With neither systolic nor diastolic set, VITALBP still reads "/".
    fillPrintCopy(open(3), printCopy);
    EXPECT_EQ(printCopy.asString(s("VITALBP")), s("/"));
    EXPECT_TRUE(printCopy.isNull(s("COUGH")));
}

} // namespace
