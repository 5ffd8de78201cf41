/*
 * Tests of searchInpatients and legendText run against an empty database that each test fills with
 * its own stays and CF4 summaries by plain SQL. A row in tb_TempID stands for the logged-in user's
 * session, and the list loads only when that row marks a physician. Each search writes its rows to
 * brw_IpdList. It returns the empty, draft and posted counts and also stores them in the data
 * module's fields. The tests check which stays are listed and in what order, each row's CF4POSTED
 * status letter, the counts, and that changes made by other connections appear at the next search.
 */
#include "app/inpatientsearch.h"
#include "base/literal.h"
#include "data/dm1.h"
#include "testdb.h"

#include <QLocale>
#include <QMap>

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::TestDb;

namespace {

// Builds a local date-time; the time parts default to zero, so at(y, m, d) is midnight at the
// start of that day.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int sec = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, sec));
}

// A null QVariant that still carries the QDateTime type; stored as DATETIMEDISCHARGED it leaves
// the stay undischarged, which is what the admitted searches list.
const QVariant stillAdmitted = QVariant(QMetaType::fromType<QDateTime>());

// One HIS_HOSPITALRECORD row; discharged is either a date-time or stillAdmitted, and cancelled is
// 'Y' or 'N'.
struct Stay {
    int id;
    const char* lastName;
    const char* firstName;
    QDateTime admitted;
    QVariant discharged;
    const char* cancelled;
};

// Writes only these six columns, so every other column of the stay keeps its table default.
void addStay(TestDb& db, const Stay& stay) {
    db.exec(s("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, FIRSTNAME, DATETIMEADMITTED, "
              "DATETIMEDISCHARGED, CANCELLED) VALUES (?, ?, ?, ?, ?, ?)"),
            {stay.id, s(stay.lastName), s(stay.firstName), stay.admitted, stay.discharged,
             s(stay.cancelled)});
}

// posted may be a null QVariant; the status test expects such a summary to count as a draft, like
// 'N'.
void addSummary(TestDb& db, int id, int stay, const QVariant& posted) {
    db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, CF4POSTED) VALUES (?, ?, ?)"),
            {id, stay, posted});
}

// The session marker of a logged-in physician, which lets the list load.
void markSession(Tdm_1& dm, const char* type = "D") {
    dm.tb_TempID.open();
    dm.tb_TempID.append();
    // TYPE "D" is what lets the list load; OnlyAPhysicianSessionLoadsTheList shows that "P" leaves
    // it closed.
    dm.tb_TempID.setValue(s("TYPE"), s(type));
    dm.tb_TempID.setValue(s("ID"), 2);
    dm.tb_TempID.post();
}

// Walks the list from its first row and so leaves the cursor at eof.
QList<int> listedIds(Dataset& list) {
    QList<int> ids;
    for (list.first(); !list.eof(); list.next())
        ids << list.asInteger(s("ID"));
    return ids;
}

// March 2024, a leap year: the day before the range is 29 February.
const QDate from(2024, 3, 1);
// Stays at the very end of this day still count, e.g. stay 502 admitted at 23:59:30.
const QDate to(2024, 3, 31);

// Each row probes an edge. 503 is admitted at exactly 00:00 on the from-date and is listed, while
// 504, one second earlier, is not. 506 and 604 are cancelled, and 507 and 508 test case and
// quoting. 602 is discharged at 00:00 after the to-date and falls outside. 603 is discharged at
// 00:00 on the from-date and falls inside. 10512 has more digits, for matching inside the stay
// number.
const Stay stays[] = {
    {501, "SMITH", "JOHN", at(2024, 3, 10, 8), stillAdmitted, "N"},
    {502, "O'BRIEN", "MARY", at(2024, 3, 31, 23, 59, 30), stillAdmitted, "N"},
    {503, "SMITHSON", "PETER", at(2024, 3, 1, 0, 0, 0), stillAdmitted, "N"},
    {504, "SMITH", "ERIC", at(2024, 2, 29, 23, 59, 59), stillAdmitted, "N"},
    {505, "SMITH", "ANNA", at(2024, 3, 5, 9), at(2024, 3, 20, 10), "N"},
    {506, "SMITH", "CANCELLED", at(2024, 3, 10, 8), stillAdmitted, "Y"},
    {507, "smith", "LOWER", at(2024, 3, 12, 8), stillAdmitted, "N"},
    {508, "X%' OR '1'='1", "HOSTILE", at(2024, 3, 12, 9), stillAdmitted, "N"},
    {601, "REYES", "SMITH", at(2024, 2, 20, 8), at(2024, 3, 31, 23, 59, 30), "N"},
    {602, "CRUZ", "JUAN", at(2024, 3, 2, 8), at(2024, 4, 1, 0, 0, 0), "N"},
    {603, "CRUZ", "PEDRO", at(2024, 2, 1, 8), at(2024, 3, 1, 0, 0, 0), "N"},
    {604, "SMITH", "GONE", at(2024, 3, 2, 8), at(2024, 3, 3, 8), "Y"},
    {10512, "LIM", "ROSA", at(2024, 3, 15, 8), stillAdmitted, "N"},
};

// All cases run one after another on the same module, so each search must replace the previous
// result rather than add to it.
TEST(InpatientSearch, FiltersByRangeColumnAndText) {
    TestDb db(TestDb::Template::Empty);
    for (const Stay& stay : stays)
        addStay(db, stay);
    auto dm = db.openModule();
    markSession(*dm);

    const struct {
        const char* what;
        bool discharged;
        // 0 searches the last name, 1 the first name, and 2 or any other value the stay number.
        int filterIndex;
        const char* text;
        QList<int> expected; // newest stay first
    } cases[] = {
        {"admitted, empty text: whole days, still admitted, not cancelled",
         false,
         0,
         "",
         {10512, 508, 507, 503, 502, 501}},
        {"admitted by last name, case-sensitive containment", false, 0, "SMITH", {503, 501}},
        {"lower case finds only lower case", false, 0, "smith", {507}},
        {"admitted by first name", false, 1, "SMITH", {}},
        {"first name, part of the text", false, 1, "OHN", {501}},
        {"quote in the text is text", false, 0, "O'BRIEN", {502}},
        {"injection-shaped text is matched as text", false, 0, "%' OR '1'='1", {508}},
        {"injection-shaped text that no name holds", false, 1, "%' OR '1'='1", {}},
        {"stay number contains the text", false, 2, "50", {508, 507, 503, 502, 501}},
        {"stay number inside a longer number", false, 2, "051", {10512}},
        {"stay number: no fraction is written", false, 2, ".0", {}},
        {"any other filter index is the stay number", false, 7, "0512", {10512}},
        {"discharged from 00:00 on the from-date to the last seconds of the to-date",
         true,
         0,
         "",
         {603, 601, 505}},
        {"discharged by first name", true, 1, "SMITH", {601}},
        {"discharged by last name", true, 0, "SMITH", {505}},
        {"discharged by stay number", true, 2, "60", {603, 601}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const InpatientFilter filter{c.discharged, c.filterIndex, from, to, s(c.text)};
        searchInpatients(*dm, filter);
        EXPECT_EQ(listedIds(dm->brw_IpdList), c.expected);
        EXPECT_TRUE(dm->brw_IpdList.line(2).isEmpty());
        EXPECT_TRUE(dm->brw_IpdList.line(4).isEmpty());
    }
}

// Status letters are E (no summary), N (draft) and Y (posted); counts is compared as empty, draft,
// posted.
struct StatusCase {
    const char* what;
    QList<std::tuple<int, int, QVariant>> summaries; // summary ID, stay, CF4POSTED
    QList<std::pair<int, const char*>> expected;     // listed stay, status
    InpatientCounts counts;
};

TEST(InpatientSearch, StatusOfEachListedStayAndCounts) {
    const QVariant null;
    // Worked case three: stay 701 has summaries 5 ('Y') and 3 ('N'); the lower ID 3 decides, so
    // 701 shows N. Stays 702 and 703 have no summary, which gives the counts 2, 1, 0. Stays 798
    // (discharged) and 799 (admitted before the range) are never listed, so their summaries count
    // nowhere.
    const StatusCase cases[] = {
        {"one of each status",
         {{1, 701, s("N")}, {2, 702, s("Y")}},
         {{703, "E"}, {702, "Y"}, {701, "N"}},
         {1, 1, 1}},
        {"null CF4POSTED is a draft, summaries of unlisted stays are not counted",
         {{1, 701, null}, {2, 799, s("Y")}, {3, 798, s("N")}},
         {{703, "E"}, {702, "E"}, {701, "N"}},
         {2, 1, 0}},
        {"two summaries: the lower ID, a draft, decides",
         {{5, 701, s("Y")}, {3, 701, s("N")}},
         {{703, "E"}, {702, "E"}, {701, "N"}},
         {2, 1, 0}},
        {"two summaries: the lower ID, posted, decides",
         {{3, 702, s("Y")}, {5, 702, s("N")}, {9, 703, s("Y")}},
         {{703, "Y"}, {702, "Y"}, {701, "E"}},
         {1, 0, 2}},
    };
    // The same answers whether or not the summaries are indexed by stay:
    // the engine reads them differently in the two cases.
    for (const bool linkIndex : {true, false}) {
        for (const StatusCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (linkIndex ? " (indexed)" : " (no index)"));
            TestDb db(TestDb::Template::Empty);
            if (!linkIndex)
                db.exec(s("DROP INDEX HIS_PHICCF4_HOSPITALRECORDID"));
            addStay(db, {701, "A", "A", at(2024, 3, 2, 8), stillAdmitted, "N"});
            addStay(db, {702, "B", "B", at(2024, 3, 3, 8), stillAdmitted, "N"});
            addStay(db, {703, "C", "C", at(2024, 3, 4, 8), stillAdmitted, "N"});
            addStay(db, {798, "D", "D", at(2024, 3, 4, 8), at(2024, 3, 5, 8), "N"});
            addStay(db, {799, "E", "E", at(2024, 1, 4, 8), stillAdmitted, "N"});
            for (const auto& [id, stay, posted] : c.summaries)
                addSummary(db, id, stay, posted);
            auto dm = db.openModule();
            markSession(*dm);
            // Preset to 99 so that a search which left the module's counts untouched would fail
            // the check against the expected values.
            dm->empty = dm->draft = dm->posted = 99;

            // Searching twice counts each stay once.
            const InpatientFilter filter{false, 0, from, to, s("")};
            searchInpatients(*dm, filter);
            // Only the second search's result is checked, which shows that counts are recomputed
            // and not added to the first search's counts.
            const InpatientCounts counts = searchInpatients(*dm, filter);

            Dataset& list = dm->brw_IpdList;
            QList<std::pair<int, QString>> statuses;
            for (list.first(); !list.eof(); list.next())
                statuses.append({list.asInteger(s("ID")), list.asString(s("CF4POSTED"))});
            QList<std::pair<int, QString>> expected;
            for (const auto& [stay, status] : c.expected)
                expected.append({stay, s(status)});
            EXPECT_EQ(statuses, expected);
            EXPECT_EQ(std::tuple(counts.empty, counts.draft, counts.posted),
                      std::tuple(c.counts.empty, c.counts.draft, c.counts.posted));
            EXPECT_EQ(std::tuple(dm->empty, dm->draft, dm->posted),
                      std::tuple(c.counts.empty, c.counts.draft, c.counts.posted));
            // Rows are numbered from zero.
            list.first();
            EXPECT_EQ(list.recNo(), 0);
        }
    }
}

// Each workstation remembers which summary decides each stay; what other
// workstations do between two searches still shows at the next one.
TEST(InpatientSearch, StatusesFollowOtherWorkstationsBetweenSearches) {
    TestDb db(TestDb::Template::Empty);
    for (int stay = 701; stay <= 704; ++stay)
        addStay(db, {stay, "A", "A", at(2024, 3, 2, 8), stillAdmitted, "N"});
    addSummary(db, 5000, 701, s("N"));
    addSummary(db, 5001, 702, s("N"));
    addSummary(db, 5002, 703, s("N"));
    auto dm = db.openModule();
    markSession(*dm);
    const InpatientFilter filter{false, 0, from, to, s("")};
    auto statuses = [&] {
        searchInpatients(*dm, filter);
        QMap<int, QString> result;
        Dataset& list = dm->brw_IpdList;
        for (list.first(); !list.eof(); list.next())
            result.insert(list.asInteger(s("ID")), list.asString(s("CF4POSTED")));
        return result;
    };
    using Statuses = QMap<int, QString>;
    EXPECT_EQ(statuses(), (Statuses{{701, s("N")}, {702, s("N")}, {703, s("N")}, {704, s("E")}}));

    db.exec(s("UPDATE HIS_PHICCF4 SET CF4POSTED = 'Y' WHERE ID = 5000")); // posted elsewhere
    addSummary(db, 5003, 704, s("N"));                                    // a stay opened elsewhere
    // ID 4990 is below 5001, so this later insert now decides stay 702's status.
    addSummary(db, 4990, 702, s("Y")); // committed late with an earlier ID: it now decides
    db.exec(s("DELETE FROM HIS_PHICCF4 WHERE ID = 5002")); // removed by another program
    EXPECT_EQ(statuses(), (Statuses{{701, s("Y")}, {702, s("Y")}, {703, s("E")}, {704, s("N")}}));
    // After the changes 701 and 702 are Y, 703 is E and 704 is N, so the empty, draft and posted
    // counts are 1, 1 and 2.
    EXPECT_EQ(std::tuple(dm->empty, dm->draft, dm->posted), std::tuple(1, 1, 2));
}

TEST(InpatientSearch, OnlyAPhysicianSessionLoadsTheList) {
    TestDb db(TestDb::Template::Empty);
    addStay(db, {701, "A", "A", at(2024, 3, 2, 8), stillAdmitted, "N"});
    auto dm = db.openModule();
    // Preset to 5 so the check below shows that a search without a session still resets the
    // module's count to 0.
    dm->empty = 5;
    const InpatientFilter filter{false, 0, from, to, s("")};

    const InpatientCounts none = searchInpatients(*dm, filter);
    EXPECT_FALSE(dm->brw_IpdList.isOpen());
    EXPECT_EQ(std::tuple(none.empty, dm->empty), std::tuple(0, 0));

    markSession(*dm, "P");
    searchInpatients(*dm, filter);
    EXPECT_FALSE(dm->brw_IpdList.isOpen());

    // Changes the existing session row instead of appending a second one, so the same row turning
    // into a physician's is what loads the list.
    dm->tb_TempID.edit();
    dm->tb_TempID.setValue(s("TYPE"), s("D"));
    dm->tb_TempID.post();
    const InpatientCounts counts = searchInpatients(*dm, filter);
    EXPECT_EQ(dm->brw_IpdList.recordCount(), 1);
    EXPECT_EQ(counts.empty, 1);
}

// The default locale is changed for each case and put back afterwards. For example, 1234 is
// written "1,234" in the US locale and "1.234" in the German one, and 0 gives "(0)".
TEST(InpatientSearch, LegendWritesCountsWithTheLocaleSeparator) {
    const QLocale saved;
    const struct {
        QLocale locale;
        const char* caption;
        int count;
        const char* expected;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Empty", 1234, "Empty (1,234)"},
        {QLocale(QLocale::English, QLocale::Philippines), "Posted", 1234567, "Posted (1,234,567)"},
        {QLocale(QLocale::German, QLocale::Germany), "Draft", 1234, "Draft (1.234)"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "Draft", 0, "Draft (0)"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "Posted", 999, "Posted (999)"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(legendText(s(c.caption), c.count), s(c.expected)) << c.expected;
    }
    QLocale::setDefault(saved);
}

} // namespace
