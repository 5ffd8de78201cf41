// The ICD-10 browser's search and the stay's diagnoses on a real fixture
// database.
#include "base/literal.h"
#include "medicationharness.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;
using Mode = Tf_brwICD::Mode;

// Returns an empty list when the browser's dataset is not open, for example when no mode was set
// before searching.
QStringList listedCodes(Tf_brwICD& browser) {
    QStringList codes;
    Dataset& list = browser.codes();
    if (!list.isOpen())
        return codes;
    for (list.first(); !list.eof(); list.next())
        codes << list.asString(s("CODE"));
    return codes;
}

// Codes that show where "10" may stand in a code, one that no search may
// list (cancelled) and one without "10".
void addCodes(TestDb& db) {
    // Ids 90001 to 90004. X10 has CANCELLED 'Y', and B20's description holds "FEVER" in capitals.
    const std::tuple<int, const char*, const char*, const char*> codes[] = {
        {90001, "A10", "Test category with ten", "N"},
        {90002, "J10.1", "Influenza with other respiratory manifestations", "N"},
        {90003, "X10", "Cancelled code with ten", "Y"},
        {90004, "B20", "Dengue-like FEVER of the test", "N"},
    };
    for (const auto& [id, code, description, cancelled] : codes)
        db.exec(s("INSERT INTO HIS_ICDCODE (ID, CODE, DESCRIPTION, CANCELLED) VALUES (?, ?, ?, ?)"),
                {id, s(code), s(description), s(cancelled)});
}

struct SearchCase {
    const char* name;
    Mode mode;
    const char* filter;
    // Codes that must be in the result; I10 is already in the fixture database, not added by
    // `addCodes`.
    QStringList listed;    // must be listed
    QStringList notListed; // must not be listed
    // An empty string skips the column check and the count check.
    const char* column;    // every listed row holds the upper-cased filter here
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class IcdSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(IcdSearchTest, ListsLiveCodesHoldingTheFilter) {
    const SearchCase& c = GetParam();
    TestDb db;
    addCodes(db);
    auto ws = station(db, drReyes);
    Tf_brwICD& browser = ws->browser;
    browser.setMode(c.mode);
    browser.setFilter(s(c.filter));
    browser.search();
    const QStringList codes = listedCodes(browser);
    for (const QString& code : c.listed)
        EXPECT_TRUE(codes.contains(code)) << code.toStdString();
    for (const QString& code : c.notListed)
        EXPECT_FALSE(codes.contains(code)) << code.toStdString();
    if (*c.column) {
        Dataset& list = browser.codes();
        for (list.first(); !list.eof(); list.next())
            EXPECT_TRUE(list.asString(s(c.column)).toUpper().contains(s(c.filter).toUpper()))
                << list.asString(s("CODE")).toStdString();
        // Counts live codes whose upper-cased column holds the upper-cased filter. Matching this
        // count means the search ignores case on both sides, leaves out cancelled codes, and lists
        // every match.
        const int live = db.scalar(s("SELECT COUNT(*) FROM HIS_ICDCODE WHERE CANCELLED = 'N' AND "
                                     "POSITION(CAST(? AS VARCHAR(255)) IN UPPER(%1)) > 0")
                                       .arg(s(c.column)),
                                   {s(c.filter).toUpper()})
                             .toInt();
        EXPECT_EQ(list.recordCount(), live);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, IcdSearchTest,
    ::testing::Values(
        SearchCase{
            "CodeAnywhere", Mode::Code, "10", {"A10", "J10.1", "I10"}, {"X10", "B20"}, "CODE"},
        SearchCase{
            "DescriptionInCapitals", Mode::Description, "fever", {"B20"}, {"A10"}, "DESCRIPTION"},
        SearchCase{"CodeTypedInSmallLetters", Mode::Code, "j10", {"J10.1"}, {"A10"}, "CODE"},
        SearchCase{"FilterLongerThanTheColumn",
                   Mode::Code,
                   "A10 AND SOMETHING FAR LONGER THAN THIRTY",
                   {},
                   {"A10"},
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

// With no mode chosen nothing is searched; opening the browser repeats the
// last search, then offers "Code" with an empty filter.
TEST(IcdBrowser, OpeningRepeatsTheLastSearch) {
    TestDb db;
    addCodes(db);
    auto ws = station(db, drReyes);
    Tf_brwICD& browser = ws->browser;
    browser.setFilter(s("10"));
    browser.search();
    // `setMode` was never called, so `search` opens nothing.
    EXPECT_FALSE(browser.codes().isOpen()) << "no mode, no search";

    // Showing the browser resets it to the Code mode with an empty filter.
    browser.formShow();
    EXPECT_FALSE(browser.codes().isOpen()) << "the first opening has nothing to repeat";
    EXPECT_EQ(browser.mode(), Mode::Code);
    EXPECT_EQ(browser.filter(), QString());

    // Left from the previous use, not searched yet.
    browser.setMode(Mode::Description);
    browser.setFilter(s("influenza"));
    browser.formShow();
    EXPECT_TRUE(listedCodes(browser).contains(s("J10.1")));
    EXPECT_FALSE(listedCodes(browser).contains(s("A10")));
    EXPECT_EQ(browser.mode(), Mode::Code);
    EXPECT_EQ(browser.filter(), QString());
}

class DiagnosesTest : public ::testing::Test {
protected:
    TestDb db;
    // Members are initialised in declaration order: `db` first, then `stay` and `ws`, both of
    // which read it.
    int stay = stayWithoutSummary(db);
    std::unique_ptr<MedicationStation> ws = station(db, drReyes);

    void SetUp() override {
        ASSERT_GT(stay, 0);
        ASSERT_TRUE(ws->open(stay));
    }

    // The user searches for `code` and chooses it, then "OK"; `meanwhile`
    // is what happens elsewhere while the browser is open.
    void choose(const QString& code, std::function<void()> meanwhile = {}) {
        // Registers what the BrwICD modal does whenever it is shown later. `code` and `meanwhile`
        // are captured by value because the handler runs inside `addDiagnosis`, and returning true
        // stands for "OK" with the located row current.
        ws->dialogs.onModal(ModalWindow::BrwICD, [this, code, meanwhile] {
            Tf_brwICD& browser = ws->browser;
            EXPECT_EQ(browser.caption(), s("Select ICD"));
            browser.setFilter(code);
            browser.search();
            // `locate` makes the chosen code the current row, which is the one `addDiagnosis`
            // takes.
            EXPECT_TRUE(browser.codes().locate(s("CODE"), code));
            if (meanwhile)
                meanwhile();
            return true;
        });
    }

    // Counts the stay's J18.9 records that have the given CANCELLED flag.
    int rows(const char* cancelled) {
        return db
            .scalar(s("SELECT COUNT(*) FROM HIS_ICDRECORD WHERE HOSPITALRECORDID = ? AND "
                      "CODE = 'J18.9' AND CANCELLED = ?"),
                    {stay, s(cancelled)})
            .toInt();
    }
};

TEST_F(DiagnosesTest, AddTwiceDeleteAndAddAgain) {
    choose(s("J18.9"));
    // The database's clock is read before adding, so CREATEDDATETIME can be required to be no
    // earlier.
    const QDateTime before =
        db.scalar(s("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE")).toDateTime();
    ws->diagnoses.addDiagnosis();
    ASSERT_EQ(rows("N"), 1);
    Dataset& list = ws->diagnoses.diagnoses();
    ASSERT_EQ(list.recordCount(), 1);
    EXPECT_EQ(list.asString(s("CODE")), s("J18.9"));
    EXPECT_EQ(list.asString(s("DESCRIPTION")), s("Pneumonia, unspecified"));
    EXPECT_EQ(list.asInteger(s("ICDID")),
              db.scalar(s("SELECT MIN(ID) FROM HIS_ICDCODE WHERE CODE = 'J18.9'")).toInt());
    EXPECT_EQ(list.asInteger(s("CREATEDBY")), drReyes.id);
    EXPECT_GE(list.asDateTime(s("CREATEDDATETIME")), before);
    EXPECT_EQ(list.asString(s("CANCELLED")), s("N"));
    EXPECT_TRUE(ws->dialogs.texts(Kind::Information).isEmpty());

    // The handler is still registered, so the same code is chosen again. This second add only
    // shows the information message.
    ws->diagnoses.addDiagnosis();
    EXPECT_EQ(ws->dialogs.texts(Kind::Information), QStringList{s("Diagnosis already exist")});
    EXPECT_EQ(rows("N"), 1);
    EXPECT_EQ(list.recordCount(), 1);

    // Answers "yes" to the confirmation the delete asks for.
    ws->dialogs.answer(true);
    ws->diagnoses.deleteDiagnosis();
    EXPECT_EQ(ws->dialogs.texts(Kind::Confirmation),
              QStringList{s("Continue to delete this record?")});
    EXPECT_EQ(rows("N"), 0);
    // Deleting keeps the row, marked cancelled, with who cancelled it and when.
    EXPECT_EQ(rows("Y"), 1);
    EXPECT_EQ(list.recordCount(), 0);
    EXPECT_EQ(
        db.scalar(s("SELECT CANCELLEDBY FROM HIS_ICDRECORD WHERE HOSPITALRECORDID = ?"), {stay})
            .toInt(),
        drReyes.id);
    EXPECT_FALSE(
        db.scalar(s("SELECT CANCELLEDDATETIME FROM HIS_ICDRECORD WHERE HOSPITALRECORDID = ?"),
                  {stay})
            .isNull());

    ws->dialogs.clear();
    // A cancelled record is not a duplicate, so the same code is added again as a second, live
    // row.
    ws->diagnoses.addDiagnosis();
    EXPECT_TRUE(ws->dialogs.texts(Kind::Information).isEmpty());
    EXPECT_EQ(rows("N"), 1);
    EXPECT_EQ(rows("Y"), 1);
    EXPECT_EQ(list.recordCount(), 1);
}

// A code that another workstation added to the stay while the browser was
// open is a duplicate as well.
TEST_F(DiagnosesTest, ACodeAnotherWorkstationAddedMeanwhileIsRefused) {
    // A second station with another user, on the same database and the same stay.
    auto other = station(db, drCruz);
    other->diagnoses.load(stay);
    other->dialogs.onModal(ModalWindow::BrwICD, [&] {
        other->browser.setFilter(s("J18.9"));
        other->browser.search();
        return other->browser.codes().locate(s("CODE"), s("J18.9"));
    });
    ASSERT_TRUE(ws->diagnoses.diagnoses().isEmpty());
    // The other station adds the code while this browser is still open, so the duplicate appears
    // only after this station's list was loaded.
    choose(s("J18.9"), [&] { other->diagnoses.addDiagnosis(); });
    ws->diagnoses.addDiagnosis();
    EXPECT_EQ(ws->dialogs.texts(Kind::Information), QStringList{s("Diagnosis already exist")});
    EXPECT_EQ(rows("N"), 1);
    EXPECT_EQ(db.scalar(s("SELECT CREATEDBY FROM HIS_ICDRECORD WHERE HOSPITALRECORDID = ?"), {stay})
                  .toInt(),
              drCruz.id);
    EXPECT_EQ(ws->diagnoses.diagnoses().recordCount(), 1) << "the list shows the other's";
    // The refused add leaves nothing unposted in the record dataset.
    EXPECT_FALSE(ws->dm->diagnosisData.qry_icdrecord.hasPendingChanges());
}

// Nothing is added or deleted when the user backs out.
TEST_F(DiagnosesTest, NothingChangesWhenTheUserBacksOut) {
    struct Case {
        const char* name;
        std::function<bool(Tf_brwICD&)> browse;
    };
    const Case cases[] = {
        {"browser cancelled",
         [](Tf_brwICD&) {
             return false;
         }},
        {"OK on an empty list",
         [](Tf_brwICD& browser) {
             browser.setFilter(s("NO SUCH CODE"));
             browser.search();
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `c` is captured by reference; it outlives the `addDiagnosis` call made in the same
        // iteration.
        ws->dialogs.onModal(ModalWindow::BrwICD, [&] { return c.browse(ws->browser); });
        ws->diagnoses.addDiagnosis();
        // The stay has no records at all: the count over all stays equals the count over the other
        // stays.
        EXPECT_EQ(
            db.scalar(s("SELECT COUNT(*) FROM HIS_ICDRECORD")).toInt(),
            db.scalar(s("SELECT COUNT(*) FROM HIS_ICDRECORD WHERE HOSPITALRECORDID <> ?"), {stay})
                .toInt());
        EXPECT_FALSE(ws->dm->diagnosisData.qry_icdrecord.hasPendingChanges());
    }

    choose(s("J18.9"));
    ws->diagnoses.addDiagnosis();
    // Answers "no", so the confirmed delete does not happen and the live row stays.
    ws->dialogs.answer(false);
    ws->diagnoses.deleteDiagnosis();
    EXPECT_EQ(rows("N"), 1);
    EXPECT_EQ(ws->diagnoses.diagnoses().recordCount(), 1);
}

// Posting does not close the diagnoses: the referral form needs them, so
// they are added and deleted whether or not the summary is posted.
TEST(PostedDiagnoses, AreStillAddedAndDeleted) {
    TestDb db;
    const int stay = postedStay(db);
    ASSERT_GT(stay, 0);
    // Any J18.9 record of the posted stay is removed first, so the count starts at zero.
    db.exec(s("DELETE FROM HIS_ICDRECORD WHERE HOSPITALRECORDID = ? AND CODE = ?"),
            {stay, s("J18.9")});
    auto ws = station(db, drReyes);
    ASSERT_TRUE(ws->open(stay));
    ASSERT_TRUE(ws->editor.isPosted());
    // The diagnoses stay editable even though `isPosted()` is true.
    EXPECT_TRUE(ws->diagnoses.editable());
    const auto live = [&] {
        return db
            .scalar(s("SELECT COUNT(*) FROM HIS_ICDRECORD WHERE HOSPITALRECORDID = ? AND "
                      "CODE = ? AND CANCELLED = ?"),
                    {stay, s("J18.9"), s("N")})
            .toInt();
    };
    ASSERT_EQ(live(), 0);
    ws->dialogs.onModal(ModalWindow::BrwICD, [&] {
        ws->browser.setFilter(s("J18.9"));
        ws->browser.search();
        return ws->browser.codes().locate(s("CODE"), s("J18.9"));
    });
    ws->diagnoses.addDiagnosis();
    EXPECT_EQ(live(), 1);
    ASSERT_TRUE(ws->diagnoses.diagnoses().locate(s("CODE"), s("J18.9")));

    ws->dialogs.answer(true);
    ws->diagnoses.deleteDiagnosis();
    EXPECT_EQ(live(), 0);
    EXPECT_FALSE(ws->diagnoses.diagnoses().locate(s("CODE"), s("J18.9")));
    EXPECT_TRUE(ws->dialogs.texts(Kind::Error).isEmpty());
}

} // namespace
} // namespace kelvor::test
