/*
 * Checks the computed columns of the data module's datasets against rows written into a test
 * database. Each test builds a TestDb, fills or changes rows with exec, opens a module with
 * openModule, then opens or reopens one dataset and reads its columns by name. The summary-status
 * tests run twice, with and without the HIS_PHICCF4_HOSPITALRECORDID index. They show that
 * summaryStatuses.apply fills CF4POSTED and the module's empty, draft and posted counts only for
 * the list it is given, and only after that list is open.
 */
#include "base/literal.h"
#include "data/dm1.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::TestDb;

namespace {

// An invalid QVariant binds as SQL NULL, so a case can leave any column empty.
const QVariant null;
// A typed but null QDateTime marks a stay with no discharge yet; such a stay is expected to show
// "STILL ADMITTED" in MEDABSDISCHARGE.
const QVariant noDate = QVariant(QMetaType::fromType<QDateTime>());

// Expected values, traced through the cases: PATNAME is "LAST, FIRST MIDDLE", and a null or empty
// middle name leaves the trailing space ("DOE, JANE "). ADRESS joins all five parts with ", ",
// blanks included (", , , , "). TRANSYES is "P" only when the referral has more than whitespace ("
// X " counts, " \t " does not), and TRANSNO is its opposite. DATE is the discharge date and
// ADMITTED the admission date.
TEST(CalcFields, InpatientListColumns) {
    const struct {
        int id;
        QVariant last, first, middle;
        QVariant street, barangay, city, province, zip;
        QVariant disposition;
        QVariant referral;
        QVariant admitted, discharged;
        // expected
        const char* patName;
        const char* address;
        const char* dispositionName;
        const char* transYes;
        const char* transNo;
        const char* date;
        const char* admittedText;
        const char* medAbs;
    } cases[] = {
        {1,
         s("DELA CRUZ"),
         s("JUAN"),
         s("SANTOS"),
         s("12 RIZAL ST"),
         s("SAN ROQUE"),
         s("MARIKINA"),
         s("METRO MANILA"),
         s("1801"),
         2,
         s("HIGHER LEVEL OF CARE"),
         QDateTime(QDate(2024, 3, 5), QTime(8, 45)),
         QDateTime(QDate(2024, 3, 20), QTime(14, 7)),
         "DELA CRUZ, JUAN SANTOS",
         "12 RIZAL ST, SAN ROQUE, MARIKINA, METRO MANILA, 1801",
         "TRANSFFERED",
         "P",
         "",
         "03/20/2024",
         "03/05/2024",
         "03/20/2024"},
        {2,
         s("DOE"),
         s("JANE"),
         null,
         null,
         s("POBLACION"),
         s("TAGUIG"),
         s(""),
         s("1630"),
         1,
         s("   "),
         QDateTime(QDate(2024, 12, 31), QTime(23, 59, 30)),
         noDate,
         "DOE, JANE ",
         ", POBLACION, TAGUIG, , 1630",
         "DISCHARGED",
         "",
         "P",
         "",
         "12/31/2024",
         "STILL ADMITTED"},
        {3,
         s("LIM"),
         s("ROSA"),
         s(""),
         null,
         null,
         null,
         null,
         null,
         0,
         s(" \t "),
         QDateTime(QDate(2023, 1, 9), QTime(0, 0)),
         QDateTime(QDate(2023, 2, 1), QTime(0, 0)),
         "LIM, ROSA ",
         ", , , , ",
         "",
         "",
         "P",
         "02/01/2023",
         "01/09/2023",
         "02/01/2023"},
        {4,      s("TAN"),     s("LEE"),
         s("O"), null,         null,
         null,   null,         null,
         null,   null,         QDateTime(QDate(2023, 1, 9), QTime(6, 0)),
         noDate, "TAN, LEE O", ", , , , ",
         "",     "",           "P",
         "",     "01/09/2023", "STILL ADMITTED"},
        {5,      s("ONG"),     s("AL"),
         s("B"), null,         null,
         null,   null,         null,
         10,     s(" X "),     QDateTime(QDate(2023, 1, 9), QTime(6, 0)),
         noDate, "ONG, AL B",  ", , , , ",
         "",     "P",          "",
         "",     "01/09/2023", "STILL ADMITTED"},
    };
    // The expected DISPOSITION name, indexed by code; code 0, code 10 and a null code all show "".
    // "TRANSFFERED" is matched exactly as the list spells it.
    const char* names[] = {"",           "DISCHARGED", "TRANSFFERED", "HAMA",      "ABSCONDED",
                           "UNIMPROVED", "IMPROVED",   "EXPIRED",     "WELL BABY", "OTHERS"};

    // The empty template lets the test's rows be the only ones, so the record count below is
    // exact.
    TestDb db(TestDb::Template::Empty);
    for (const auto& c : cases) {
        db.exec(s("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, FIRSTNAME, MIDDLENAME, NOSTREET, "
                  "BARANGAY, CITY, PROVINCE, ZIPCODE, DISPOSITIONID, TRANSREASON, "
                  "DATETIMEADMITTED, DATETIMEDISCHARGED, CANCELLED) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
                {c.id, c.last, c.first, c.middle, c.street, c.barangay, c.city, c.province, c.zip,
                 c.disposition, c.referral, c.admitted, c.discharged});
    }
    // Every disposition code by its name.
    for (int code = 1; code <= 9; ++code) {
        // Rows 101 to 109 carry one disposition code each and no dates, so every name in the table
        // is checked once.
        db.exec(s("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, DISPOSITIONID, CANCELLED) "
                  "VALUES (?, 'X', ?, 'N')"),
                {100 + code, code});
    }
    // The dataset is opened only after all inserts, so it reads every row.
    auto dm = db.openModule();
    Dataset& list = dm->brw_IpdList;
    list.open();
    // 14 rows: the five cases plus the nine disposition rows.
    ASSERT_EQ(list.recordCount(), 14);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Rows are found by ID rather than position, so the list's ordering does not matter here.
        ASSERT_TRUE(list.locate(s("ID"), c.id));
        EXPECT_EQ(list.asString(s("PATNAME")), s(c.patName));
        EXPECT_EQ(list.asString(s("ADRESS")), s(c.address));
        EXPECT_EQ(list.asString(s("DISPOSITION")), s(c.dispositionName));
        EXPECT_EQ(list.asString(s("TRANSYES")), s(c.transYes));
        EXPECT_EQ(list.asString(s("TRANSNO")), s(c.transNo));
        EXPECT_EQ(list.asString(s("DATE")), s(c.date));
        EXPECT_EQ(list.asString(s("ADMITTED")), s(c.admittedText));
        // For case 2, a null discharge gives an empty DATE, while MEDABSDISCHARGE gives "STILL
        // ADMITTED".
        EXPECT_EQ(list.asString(s("MEDABSDISCHARGE")), s(c.medAbs));
        // Opened outside a search: no status and nothing counted.
        EXPECT_TRUE(list.isNull(s("CF4POSTED")));
    }
    for (int code = 1; code <= 9; ++code) {
        ASSERT_TRUE(list.locate(s("ID"), 100 + code));
        EXPECT_EQ(list.asString(s("DISPOSITION")), s(names[code])) << code;
        // A missing admission date leaves ADMITTED null, not an empty string.
        EXPECT_TRUE(list.isNull(s("ADMITTED")));
    }
    // apply was never called in this test, so all three counters stay at zero.
    EXPECT_EQ(std::tuple(dm->empty, dm->draft, dm->posted), std::tuple(0, 0, 0));
}

// ISDOCTOR is true only for a PFID above zero: 7 and 1 are doctors, while 0, null and -3 are not.
TEST(CalcFields, UserIsDoctorWhenPhysicianRecordIsPositive) {
    const struct {
        int id;
        QVariant pfid;
        bool doctor;
    } cases[] = {{1, 7, true}, {2, 1, true}, {3, 0, false}, {4, null, false}, {5, -3, false}};

    TestDb db(TestDb::Template::Empty);
    // The user's NAME is built from the ID ("USER 1" and so on).
    for (const auto& c : cases)
        db.exec(s("INSERT INTO USERADMIN (ID, NAME, PFID, CANCELLED) VALUES (?, ?, ?, 'N')"),
                {c.id, QStringLiteral("USER %1").arg(c.id), c.pfid});
    auto dm = db.openModule();
    Dataset& users = dm->qry_User;
    users.open();
    ASSERT_EQ(users.recordCount(), 5);
    for (const auto& c : cases) {
        ASSERT_TRUE(users.locate(s("ID"), c.id));
        EXPECT_EQ(users.asBoolean(s("ISDOCTOR")), c.doctor)
            << "PFID " << c.pfid.toString().toStdString();
    }

    // The column follows an edit of PFID.
    ASSERT_TRUE(users.locate(s("ID"), 3));
    // The edit is never posted; cancel then drops the changed PFID.
    users.edit();
    users.setValue(s("PFID"), 4);
    // User 3 had PFID 0 and so was not a doctor; setting PFID to 4 flips the column before any
    // post.
    EXPECT_TRUE(users.asBoolean(s("ISDOCTOR")));
    users.cancel();
}

// The statuses are read through the summaries' index on their stay where
// there is one, else through the workstation's map of deciding summaries:
// every case runs both ways.
class SummaryStatusesTest : public ::testing::TestWithParam<bool> {
protected:
    // The parameter true keeps the index (the "ByStay" run); false drops it so statuses come from
    // the map (the "ByMap" run).
    static void prepare(TestDb& db) {
        if (!GetParam())
            db.exec(s("DROP INDEX HIS_PHICCF4_HOSPITALRECORDID"));
    }
};

// A summary committed late with an ID lower than any seen so far, and far
// below the newest, changes nothing else in the table: the next search still
// finds it, both for a stay that had no summary and for one whose deciding
// (lowest) summary it now is.
TEST_P(SummaryStatusesTest, LateSummaryWithALowerIdAloneIsPickedUp) {
    // All three stays are inserted first; summaries are then added between searches to watch how
    // each search reacts.
    TestDb db(TestDb::Template::Empty);
    prepare(db);
    for (int stay = 701; stay <= 703; ++stay)
        db.exec(s("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, FIRSTNAME, CANCELLED) "
                  "VALUES (?, 'A', 'B', 'N')"),
                {stay});
    // Only the summary's ID, stay and CF4POSTED flag are set, since those are all the search uses.
    auto addSummary = [&db](int id, int stay, const char* posted) {
        db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, CF4POSTED) VALUES (?, ?, ?)"),
                {id, stay, s(posted)});
    };
    addSummary(5000, 701, "N");
    addSummary(5001, 702, "N");
    auto dm = db.openModule();
    Dataset& list = dm->brw_IpdList;
    // Each search closes and reopens the list before apply, so the statuses always come from a
    // fresh read.
    auto statuses = [&] {
        list.close();
        list.open();
        dm->summaryStatuses.apply(*dm, list);
        QStringList result;
        for (list.first(); !list.eof(); list.next())
            result << list.asString(s("ID")) + s(":") + list.asString(s("CF4POSTED"));
        return result;
    };
    // Stay 703 has no summary and shows "E"; 701 and 702 have draft summaries ("N"). Rows come
    // back highest ID first.
    EXPECT_EQ(statuses(), (QStringList{s("703:E"), s("702:N"), s("701:N")}));

    // ID 10 is far below 5000, the lowest ID so far, yet stay 703 must still turn "N".
    addSummary(10, 703, "N");
    EXPECT_EQ(statuses(), (QStringList{s("703:N"), s("702:N"), s("701:N")}));
    // Stay 702 already has summary 5001 ("N"). The new ID 20 is lower, so it decides and the stay
    // shows "Y".
    addSummary(20, 702, "Y");
    EXPECT_EQ(statuses(), (QStringList{s("703:N"), s("702:Y"), s("701:N")}));
    // A deleted summary no longer counts.
    db.exec(s("DELETE FROM HIS_PHICCF4 WHERE ID IN (10, 20)"));
    // With 10 and 20 gone, the statuses return to those of the first search.
    EXPECT_EQ(statuses(), (QStringList{s("703:E"), s("702:N"), s("701:N")}));
}

// The statuses belong to the list as it stood when they were found: another
// module's list shows none, and the list read again shows none until they
// are found again.
TEST_P(SummaryStatusesTest, StatusesHoldForTheListAsFound) {
    // The second module shares the database but not the statuses applied to the first module's
    // list.
    TestDb db(TestDb::Template::Empty);
    prepare(db);
    for (int stay : {801, 802})
        db.exec(s("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, FIRSTNAME, CANCELLED) "
                  "VALUES (?, 'A', 'B', 'N')"),
                {stay});
    // Only stay 802 has a summary, and it is posted.
    db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, CF4POSTED) VALUES (1, 802, 'Y')"));
    auto dm = db.openModule();
    auto other = db.openModule();
    Dataset& list = dm->brw_IpdList;
    // Reads each row by index with valueAt instead of moving the cursor; a null CF4POSTED reads as
    // an empty string.
    auto statuses = [](Dataset& data) {
        QStringList result;
        for (int row = 0; row < data.recordCount(); ++row)
            result << data.valueAt(row, data.fieldIndex(s("CF4POSTED"))).toString();
        return result;
    };
    list.open();
    other->brw_IpdList.open();
    // apply is given only dm's list, so the other module's list keeps null statuses.
    dm->summaryStatuses.apply(*dm, list);
    EXPECT_EQ(statuses(list), (QStringList{s("Y"), s("E")}));
    EXPECT_EQ(statuses(other->brw_IpdList), (QStringList{QString(), QString()}));

    list.close();
    // Narrows the list to stay 801; the list is closed first, then opened again with the new
    // condition.
    list.setLine(3, s("WHERE D.ID = ?"), {801});
    list.open();
    ASSERT_EQ(list.recordCount(), 1);
    // The reread list starts with a null status, even though statuses were found before.
    EXPECT_TRUE(list.isNull(s("CF4POSTED")));
    dm->summaryStatuses.apply(*dm, list);
    EXPECT_EQ(statuses(list), (QStringList{s("E")}));
}

// A long list reads its summaries' flags in one range of keys; the result
// is the same: the lowest summary of a stay decides, summaries of stays not
// listed do not count, a stay without one is empty.
TEST_P(SummaryStatusesTest, LongListReadsTheSameStatuses) {
    // With 900 stays, the keys are read as one range rather than one at a time.
    TestDb db(TestDb::Template::Empty);
    prepare(db);
    // Stays 1..900: none for n % 3 == 0, a draft for 1, posted for 2; every
    // fifth stay also has a later summary with the opposite flag, which must
    // not decide. Summaries of a stay that is not listed sit among them.
    db.exec(s("EXECUTE BLOCK AS DECLARE n INTEGER = 1; DECLARE id INTEGER = 100; BEGIN "
              "WHILE (n <= 900) DO BEGIN "
              "  INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, FIRSTNAME, CANCELLED) "
              "  VALUES (:n, 'A', 'B', 'N'); "
              "  IF (MOD(n, 3) > 0) THEN BEGIN "
              "    INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, CF4POSTED) "
              "    VALUES (:id, :n, IIF(MOD(:n, 3) = 2, 'Y', 'N')); "
              "    INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, CF4POSTED) "
              "    VALUES (:id + 1, 99999, 'Y'); "
              "    id = id + 2; "
              "  END "
              "  n = n + 1; "
              "END "
              "n = 5; "
              "WHILE (n <= 900) DO BEGIN "
              "  IF (MOD(n, 3) > 0) THEN BEGIN "
              "    INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, CF4POSTED) "
              "    VALUES (:id, :n, IIF(MOD(:n, 3) = 2, 'N', 'Y')); "
              "    id = id + 1; "
              "  END "
              "  n = n + 5; "
              "END "
              "END"));
    // The module is opened after the block runs, so the list sees all 900 stays.
    auto dm = db.openModule();
    Dataset& list = dm->brw_IpdList;
    list.open();
    ASSERT_EQ(list.recordCount(), 900);
    // Applied once to the whole list; the counters below come from this one call.
    dm->summaryStatuses.apply(*dm, list);
    int mismatches = 0;
    for (list.first(); !list.eof(); list.next()) {
        const int stay = list.asInteger(s("ID"));
        // Example: stay 5 gives 5 % 3 == 2, so its first, lower-ID summary is "Y". Its later "N"
        // summary has a higher ID and must not change that. Stay 6 has no summary, so it is "E".
        const QString expected = stay % 3 == 0 ? s("E") : stay % 3 == 1 ? s("N") : s("Y");
        if (list.asString(s("CF4POSTED")) != expected) {
            // Mismatches are counted and reported one by one, so a wrong status names its stay
            // instead of stopping the loop.
            ++mismatches;
            ADD_FAILURE() << "stay " << stay << ": " << list.asString(s("CF4POSTED")).toStdString();
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Each residue of n % 3 covers exactly 300 of the 900 stays, so each counter must be 300.
    EXPECT_EQ(dm->empty, 300);
    EXPECT_EQ(dm->draft, 300);
    EXPECT_EQ(dm->posted, 300);
}

INSTANTIATE_TEST_SUITE_P(Index, SummaryStatusesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names each run after the path it tests.
                             return info.param ? "ByStay" : "ByMap";
                         });

} // namespace

namespace {

// The stay's address and sex as the companion printouts show them: each
// part upper-cased and taken when not blank, ", " after all but the
// province; "M"/"F" for the exact "MALE"/"FEMALE".
TEST(CalcFields, StayAddressAndGender) {
    // Example from the cases: a null barangay and a null province still leave ", " after the city
    // ("12 RIZAL ST, CAPAS, "). A street of spaces and an empty city are skipped entirely. "Male"
    // gives no gender, because only the exact "MALE" maps to "M".
    const struct {
        QVariant street, barangay, city, province, sex;
        const char* address;
        const char* gender;
    } cases[] = {
        {s("12 rizal st"), s("San Roque"), s("Tarlac City"), s("Tarlac"), s("MALE"),
         "12 RIZAL ST, SAN ROQUE, TARLAC CITY, TARLAC", "M"},
        {s("12 Rizal St"), null, s("Capas"), null, s("FEMALE"), "12 RIZAL ST, CAPAS, ", "F"},
        {s("   "), s("Poblacion"), s(""), s("Pampanga"), s("Male"), "POBLACION, PAMPANGA", ""},
        {null, null, null, null, null, "", ""},
    };
    // The default template already holds stays; the test reuses the one with the lowest ID.
    TestDb db;
    const int stay = db.scalar(s("SELECT MIN(ID) FROM HIS_HOSPITALRECORD")).toInt();
    auto dm = db.openModule();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        db.exec(s("UPDATE HIS_HOSPITALRECORD SET NOSTREET = ?, BARANGAY = ?, CITY = ?, "
                  "PROVINCE = ?, SEX = ? WHERE ID = ?"),
                {c.street, c.barangay, c.city, c.province, c.sex, stay});
        // Reopened after each UPDATE, so every case reads its own values.
        dm->qry_HospRec.reopenWhere(s("WHERE H.ID = ?"), {stay});
        ASSERT_EQ(dm->qry_HospRec.recordCount(), 1);
        EXPECT_EQ(dm->qry_HospRec.asString(s("ADDRESS")), s(c.address));
        EXPECT_EQ(dm->qry_HospRec.asString(s("GENDER")), s(c.gender));
    }
}

} // namespace

namespace {

// The stay's print fields: the digit boxes of the admission and discharge,
// AM/PM, the sex and referral boxes and the outcome's box.
TEST(CalcFields, StayPrintFields) {
    // Hours follow the 12-hour clock: 12:05 gives "1205" PM, 00:30 gives "1230" AM, 23:59 gives
    // "1159" PM. The date shows as MMDDYYYY, one digit per field. MI is the middle name's first
    // letter, lower-cased as stored, plus "." ("santos" gives "s."); a blank or null middle name
    // gives "". REFERRED is true only when TRANSREASON is set.
    const struct {
        const char* name;
        QDateTime admitted;
        QVariant discharged;
        QVariant sex;
        QVariant disposition; // HIS_DISPOSITION.NAME
        QVariant reason;      // TRANSREASON
        QVariant middle;
        // expected
        const char* admittedDigits; // ADMM1 ... ADMY4
        const char* admittedTime;   // ADMH1 ADMH2 ADMMIN1 ADMMIN2
        const char* admittedAmPm;   // "AM" or "PM": which box is ticked
        const char* sexBox;         // "M", "F" or ""
        const char* outcome;        // the ticked outcome box, or ""
        bool referred;
        const char* mi;
    } cases[] = {
        {"noon", QDateTime(QDate(2026, 3, 4), QTime(12, 5)),
         QDateTime(QDate(2026, 3, 9), QTime(9, 0)), s("MALE"), s("DISCHARGE"), null, s("santos"),
         "03042026", "1205", "PM", "M", "IMPROVED", false, "s."},
        {"after midnight", QDateTime(QDate(2025, 12, 31), QTime(0, 30)),
         QDateTime(QDate(2026, 1, 2), QTime(15, 45)), s("FEMALE"), s("TRANSFERRED"),
         s("NO ICU BED"), s("  "), "12312025", "1230", "AM", "F", "TRANSFERRED", true, ""},
        {"mixed-case sex, not discharged", QDateTime(QDate(2026, 11, 20), QTime(23, 59)), noDate,
         s("Male"), s("EXPIRED"), null, null, "11202026", "1159", "PM", "", "", false, ""},
    };
    TestDb db;
    // IDs 51 and 52 are new rows; ID 7 already exists in the template and is renamed to "EXPIRED".
    db.exec(s("INSERT INTO HIS_DISPOSITION (ID, NAME) VALUES (51, 'DISCHARGE')"));
    db.exec(s("INSERT INTO HIS_DISPOSITION (ID, NAME) VALUES (52, 'TRANSFERRED')"));
    db.exec(s("UPDATE HIS_DISPOSITION SET NAME = 'EXPIRED' WHERE ID = 7"));
    const int stay = db.scalar(s("SELECT MIN(ID) FROM HIS_HOSPITALRECORD")).toInt();
    auto dm = db.openModule();
    const char* const digitFields[] = {"ADMM1", "ADMM2", "ADMD1", "ADMD2",
                                       "ADMY1", "ADMY2", "ADMY3", "ADMY4"};
    const char* const timeFields[] = {"ADMH1", "ADMH2", "ADMMIN1", "ADMMIN2"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString named = c.disposition.toString();
        // Maps each case's disposition name back to the ID that carries it, because the stay
        // stores only the ID.
        const int disposition = named == s("DISCHARGE") ? 51 : named == s("TRANSFERRED") ? 52 : 7;
        db.exec(s("UPDATE HIS_HOSPITALRECORD SET DATETIMEADMITTED = ?, DATETIMEDISCHARGED = ?, "
                  "SEX = ?, DISPOSITIONID = ?, TRANSREASON = ?, MIDDLENAME = ? WHERE ID = ?"),
                {c.admitted, c.discharged, c.sex, disposition, c.reason, c.middle, stay});
        Dataset& patient = dm->brw_Patient;
        patient.reopenWhere(s("WHERE D.ID = ?"), {stay});
        ASSERT_EQ(patient.recordCount(), 1);
        QString digits;
        for (const char* field : digitFields)
            digits += patient.value(s(field)).toString();
        EXPECT_EQ(digits, s(c.admittedDigits));
        QString time;
        for (const char* field : timeFields)
            time += patient.value(s(field)).toString();
        EXPECT_EQ(time, s(c.admittedTime));
        const bool pm = s(c.admittedAmPm) == s("PM");
        // ADMAM and ADMPM are opposite boxes; exactly one holds "P".
        EXPECT_EQ(patient.asString(s("ADMPM")), pm ? s("P") : QString());
        EXPECT_EQ(patient.asString(s("ADMAM")), pm ? QString() : s("P"));
        // The filled time goes in ADMTIMEPM for PM and in ADMTIME for AM. For example, "1205" plus
        // PM gives "12:05 PM" in ADMTIMEPM.
        EXPECT_EQ(patient.asString(pm ? s("ADMTIMEPM") : s("ADMTIME")),
                  s(c.admittedTime).insert(2, QLatin1Char(':')) + s(" ") + s(c.admittedAmPm));
        EXPECT_TRUE(patient.asString(pm ? s("ADMTIME") : s("ADMTIMEPM")).isEmpty());
        EXPECT_EQ(patient.asString(s("SEXM")), s(c.sexBox) == s("M") ? s("P") : QString());
        EXPECT_EQ(patient.asString(s("SEXF")), s(c.sexBox) == s("F") ? s("P") : QString());
        // At most one outcome box holds "P". The third case, an EXPIRED disposition with no
        // discharge, expects none.
        for (const char* box : {"IMPROVED", "HAMA", "EXPIRED", "ABSCONDED", "TRANSFERRED"})
            EXPECT_EQ(patient.asString(s(box)), s(box) == s(c.outcome) ? s("P") : QString()) << box;
        EXPECT_EQ(patient.asString(s("TRANSYES")), c.referred ? s("P") : QString());
        EXPECT_EQ(patient.asString(s("TRANSNO")), c.referred ? QString() : s("P"));
        EXPECT_EQ(patient.asString(s("MI")), s(c.mi));
        // Without a discharge, the discharge digit fields stay null and both discharge AM/PM boxes
        // stay empty.
        if (c.discharged.isNull()) {
            EXPECT_TRUE(patient.isNull(s("DISM1")));
            EXPECT_TRUE(patient.asString(s("DISAM")).isEmpty());
            EXPECT_TRUE(patient.asString(s("DISPM")).isEmpty());
        }
    }
}

// The hospital's address and accreditation boxes.
TEST(CalcFields, HospitalPrintFields) {
    const struct {
        QVariant accreditation;
        QVariant province;
        // Each ACC box takes one character of the accreditation number. "H12345678901" fills all
        // nine boxes with "H12345678", and the extra characters are dropped. "H1234" leaves ACC6
        // to ACC9 empty.
        const char* boxes; // ACC1 ... ACC9 joined with "|"
        // This follows the same joining rule as the stay's address: a null province still leaves
        // the ", " after the city.
        const char* address;
    } cases[] = {
        {s("H12345678901"), s("Tarlac"), "H|1|2|3|4|5|6|7|8",
         "12 MABINI ST, SAN ROQUE, CAPAS, TARLAC"},
        {s("H1234"), null, "H|1|2|3|4||||", "12 MABINI ST, SAN ROQUE, CAPAS, "},
    };
    TestDb db;
    auto dm = db.openModule();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxes);
        db.exec(s("UPDATE SYS_COMPANYLIST SET PHICACCREDITATIONNO = ?, NOSTREET = '12 Mabini St', "
                  "BARANGAY = 'San Roque', CITY = 'Capas', PROVINCE = ? WHERE ID = 1"),
                {c.accreditation, c.province});
        // The reopen takes no parameters; the hospital row is fixed at ID 1.
        dm->brw_HCI.reopenWhere(s("WHERE ID = 1"));
        QStringList boxes;
        for (int i = 1; i <= 9; ++i)
            boxes << dm->brw_HCI.asString(s("ACC") + QString::number(i));
        EXPECT_EQ(boxes.join(QLatin1Char('|')), s(c.boxes));
        EXPECT_EQ(dm->brw_HCI.asString(s("ADDRESS")), s(c.address));
    }
}

} // namespace
