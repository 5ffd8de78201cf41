/*
 * Exercises the CF4 printout end to end. `PrintStation` picks an unposted summary stay from the
 * test database and replaces that stay's doctors' orders with three known rows. Each call to
 * `print` then opens the stay in a `DocumentStation`, lets the test change the in-memory datasets,
 * builds a `Cf4Printout` from those datasets and writes it to a PDF in a temporary directory. The
 * tests read the PDF back through `PdfText` and check paper size, text inside fixed millimetre
 * boxes, ticks beside captions found by their text, and the order of sections across pages.
 * Database edits a case needs are made between constructing the station and calling `print`.
 */
#include "base/literal.h"
#include "documents/cf4printout.h"
#include "documentstation.h"
#include "pdftext.h"
#include "report/printout.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

// Only spaces are removed, so spaced-out digit boxes such as "0 3" compare as "03". Callers strip
// colons and dashes themselves where a field has them.
QString compact(QString text) {
    return text.remove(QLatin1Char(' '));
}

// The mark the printout puts in a ticked box. An unticked box reads back as an empty string, so
// every box check compares against either this or `QString()`.
const QString tick = QString(QChar(0x2713));

// Where the first page prints (mm from the page's top-left).
const QRectF admittedMonth(47.5, 119.0, 9, 4.5);
// Month, day and year share the 119 mm row, and each field starts 11.1 mm after the previous one
// (47.5, 58.6, 69.7). The year field is wider so that it holds four digits.
const QRectF admittedDay(58.6, 119.0, 9, 4.5);
const QRectF admittedYear(69.7, 119.0, 17.5, 4.5);
const QRectF admittedTime(143.4, 119.0, 21, 4.5); // hour and minute
// The AM and PM boxes sit 0.2 mm lower and are shorter than the date fields, so each rectangle
// captures only its own tick.
const QRectF admittedAm(164.2, 119.2, 4.6, 4.1);
const QRectF admittedPm(172.8, 119.2, 4.6, 4.1);
const QRectF dischargedDate(47.5, 126.5, 40, 4.5);
const QRectF maleBox(164.5, 96.2, 4.6, 4.4);
const QRectF femaleBox(176.0, 96.2, 4.6, 4.4);

// A stay with a draft summary, opened in the editor with its companion
// documents; its orders replaced by three: validated, not validated and
// cancelled.
struct PrintStation {
    // Takes the lowest `HOSPITALRECORDID` among CF4 rows with no `RECORDHOLDERID` that are not
    // posted; `COALESCE` treats a NULL `CF4POSTED` as 'N'. If no row matches, `MIN` yields NULL
    // and `toInt` gives 0, so `stay` stays 0.
    PrintStation(TestDb& db)
        : db(db) {
        QSqlQuery query(db.db());
        EXPECT_TRUE(query.exec(s("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                                 "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'")));
        EXPECT_TRUE(query.next());
        stay = query.value(0).toInt();
        // The stay's existing orders are deleted first so that only the three rows below exist.
        // The order tests rely on this when they check that BRAVO and CHARLIE never print.
        db.exec(s("DELETE FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {stay});
        const struct {
            int id;
            const char* text;
            const char* validated;
            const char* cancelled;
        } orders[] = {{900001, "VALIDATED ORDER ALPHA", "Y", "N"},
                      {900002, "UNVALIDATED ORDER BRAVO", "N", "N"},
                      {900003, "CANCELLED ORDER CHARLIE", "Y", "Y"}};
        // Each row covers one rule: validated and not cancelled ('Y','N') should print, while not
        // validated ('N','N') and cancelled ('Y','Y') should not. All three rows share one
        // `DATEORDERED`.
        for (const auto& order : orders) {
            db.exec(s("INSERT INTO HIS_DOCTORSORDER (ID, HOSPITALRECNO, DOCTORSORDER, VALIDATE, "
                      "CANCELLED, DATEORDERED) VALUES (?, ?, ?, ?, ?, '2026-03-05 08:15:00')"),
                    {order.id, stay, s(order.text), s(order.validated), s(order.cancelled)});
        }
    }

    // Opens the stay, lets `arrange` change what is in memory, prints.
    PdfText print(const std::function<void(DocumentStation&)>& arrange = {}) {
        // A new `DocumentStation` is built per call, so each PDF reflects the database at the
        // moment of the call plus whatever `arrange` changes.
        DocumentStation ws(db);
        EXPECT_TRUE(ws.openStay(db, stay));
        // `arrange` runs after `openStay` and before the printout is built. Its `setValue` calls
        // change only memory, which lets the tests show that unsaved values print.
        if (arrange)
            arrange(ws);
        // The printout is built from the open stay's four datasets, not from the database, so it
        // prints what the editor currently holds.
        Cf4Printout printout(ws.dm->summaryData, ws.dm->medicineData, ws.dm->orderData,
                             ws.dm->documentData);
        // `tall` is read right after `prepare` with a fixed physician name, and records which
        // layout variant `prepare` chose for this print.
        printout.prepare(stay, s("DR. ATTENDING PHYSICIAN"));
        tall = printout.tallDiagnoses();
        // Every print writes the same file name in the station's temporary directory, so a second
        // print in one test overwrites the first.
        const QString path = dir.filePath(s("cf4.pdf"));
        QString error;
        EXPECT_TRUE(writePdf(printout, path, &error)) << error.toStdString();
        // The editor is closed before the PDF is returned; the returned `PdfText` reads the file
        // that was written to `path`.
        EXPECT_TRUE(ws.editor.close());
        return PdfText(path);
    }

    TestDb& db;
    QTemporaryDir dir;
    // Stays 0 if the constructor's query finds no matching CF4 row.
    int stay = 0;
    // Overwritten by every `print`, so it always describes the most recent printout.
    bool tall = false;
};

TEST(Cf4Printout, PaperAndPages) {
    TestDb db;
    PrintStation station(db);
    const PdfText pdf = station.print();
    ASSERT_GE(pdf.pages().size(), 2);
    for (const PdfText::Page& page : pdf.pages()) {
        EXPECT_NEAR(page.size.width(), 215.9, 0.2);
        EXPECT_NEAR(page.size.height(), 330.2, 0.2);
    }
    // Every word lies on its page.
    for (int i = 0; i < pdf.pages().size(); ++i) {
        for (const PdfText::Word& word : pdf.pages()[i].words) {
            // A word box that extends past any page edge fails the test, reporting the word's text
            // and its 1-based page number.
            EXPECT_TRUE(QRectF(QPointF(0, 0), pdf.pages()[i].size).contains(word.box))
                << word.text.toStdString() << " on page " << i + 1;
        }
    }
    EXPECT_TRUE(pdf.pageText(0).contains(s("August 2018")));
    EXPECT_TRUE(pdf.pageText(1).contains(s("COURSE IN THE WARD")));
}

// The admission's and discharge's boxes, the sex and the outcome.
TEST(Cf4Printout, DatesTimesSexAndOutcome) {
    const struct {
        const char* name;
        QDateTime admitted;
        QVariant discharged;
        const char* sex;
        int disposition;
        // expected
        const char* month;
        const char* day;
        const char* year;
        const char* time;
        bool pm;
        const char* sexTicked; // "M", "F" or ""
        const char* dischargeDigits;
        const char* outcome; // the ticked outcome, or ""
    } cases[] = {
        {"noon, male, discharged improved", QDateTime(QDate(2026, 3, 4), QTime(12, 5)),
         QDateTime(QDate(2026, 3, 9), QTime(9, 0)), "MALE", 6, "03", "04", "2026", "1205", true,
         "M", "03092026", "IMPROVED"},
        {"after midnight, female, still admitted", QDateTime(QDate(2025, 12, 31), QTime(0, 30)),
         QVariant(QMetaType::fromType<QDateTime>()), "FEMALE", 7, "12", "31", "2025", "1230", false,
         "F", "", ""},
        {"mixed-case sex, expired", QDateTime(QDate(2026, 1, 2), QTime(7, 45)),
         QDateTime(QDate(2026, 1, 3), QTime(18, 10)), "Male", 7, "01", "02", "2026", "0745", false,
         "", "01032026", "EXPIRED"},
    };
    // Each case gets its own `TestDb` and renames disposition 7 to EXPIRED before the station is
    // made. The first case relies on disposition 6 already printing as IMPROVED.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDb db;
        db.exec(s("UPDATE HIS_DISPOSITION SET NAME = 'EXPIRED' WHERE ID = 7"));
        PrintStation station(db);
        // The stay is rewritten after the station picks it and before `print` opens it, so the
        // printout shows these values. The second case binds a null `QDateTime` for the discharge.
        db.exec(s("UPDATE HIS_HOSPITALRECORD SET DATETIMEADMITTED = ?, DATETIMEDISCHARGED = ?, "
                  "SEX = ?, DISPOSITIONID = ? WHERE ID = ?"),
                {c.admitted, c.discharged, s(c.sex), c.disposition, station.stay});
        const PdfText pdf = station.print();
        ASSERT_GE(pdf.pages().size(), 2);
        EXPECT_EQ(compact(pdf.textIn(0, admittedMonth)), s(c.month));
        EXPECT_EQ(compact(pdf.textIn(0, admittedDay)), s(c.day));
        EXPECT_EQ(compact(pdf.textIn(0, admittedYear)), s(c.year));
        // The time prints on a 12-hour clock with a separate AM/PM tick. For example, 12:05 gives
        // "1205" with PM ticked, and 00:30 gives "1230" with AM ticked.
        EXPECT_EQ(compact(pdf.textIn(0, admittedTime)).remove(QLatin1Char(':')), s(c.time));
        EXPECT_EQ(pdf.textIn(0, admittedPm), c.pm ? tick : QString());
        EXPECT_EQ(pdf.textIn(0, admittedAm), c.pm ? QString() : tick);
        // The third case stores "Male" in mixed case and expects neither sex box ticked, so only
        // an exact "MALE" or "FEMALE" ticks a box.
        EXPECT_EQ(pdf.textIn(0, maleBox), s(c.sexTicked) == s("M") ? tick : QString());
        EXPECT_EQ(pdf.textIn(0, femaleBox), s(c.sexTicked) == s("F") ? tick : QString());
        // Dashes are dropped, leaving month, day and year digits such as "03092026" for 9 March
        // 2026. With no discharge the field is blank, and the second case also expects no outcome
        // tick even though disposition 7 is set.
        EXPECT_EQ(compact(pdf.textIn(0, dischargedDate)).remove(QLatin1Char('-')),
                  s(c.dischargeDigits));
        // The outcome's box: a tick just left of its caption on the last page.
        const int last = int(pdf.pages().size()) - 1;
        // All five captions are checked, so the tick is proved to sit beside exactly one outcome,
        // or beside none when `c.outcome` is empty.
        for (const char* outcome : {"IMPROVED", "HAMA", "EXPIRED", "ABSCONDED", "TRANSFERRED"}) {
            const QRectF caption = pdf.find(last, s(outcome));
            ASSERT_FALSE(caption.isEmpty()) << outcome;
            // The box starts 6 mm left of the caption and is 5.5 mm wide, so it ends 0.5 mm before
            // the caption's text. It also extends 1 mm above and below the caption.
            const QRectF box(caption.left() - 6, caption.top() - 1, 5.5, caption.height() + 2);
            EXPECT_EQ(pdf.textIn(last, box), s(outcome) == s(c.outcome) ? tick : QString())
                << outcome;
        }
        // Date signed: the discharge date's digits beside the caption.
        const QRectF signedCaption = pdf.find(last, s("Signed:"));
        ASSERT_FALSE(signedCaption.isEmpty());
        // A 50 mm strip starting at the caption's right edge, with the same vertical slack as the
        // outcome boxes.
        const QRectF signedDigits(signedCaption.right(), signedCaption.top() - 1, 50,
                                  signedCaption.height() + 2);
        EXPECT_EQ(compact(pdf.textIn(last, signedDigits)), s(c.dischargeDigits));
    }
}

// Diagnoses longer than 108 characters take the variant whose second page
// carries the HEENT "Others" text; 108 keeps it on the first page.
TEST(Cf4Printout, LongDiagnosesTakeTheTallVariant) {
    // The lengths 108 and 109 sit on either side of the threshold, so each side of the boundary is
    // checked once.
    for (int length : {108, 109}) {
        SCOPED_TRACE(length);
        TestDb db;
        PrintStation station(db);
        // Builds 107 'D's followed by a 'Z', giving 108 characters for the first case. The final
        // 'Z' makes a dropped last character show up in the `startsWith` check.
        const QString diagnosis = QString(length - 1, QLatin1Char('D')) + s("Z");
        db.exec(s("UPDATE HIS_HOSPITALRECORD SET ADMITINGDIAGNOSIS = ? WHERE ID = ?"),
                {diagnosis + s("   "), station.stay});
        const PdfText pdf = station.print([](DocumentStation& ws) {
            // A marker in the HEENT "Others" field makes it easy to see which page that text lands
            // on in each variant.
            ws.dm->summaryData.qry_RFA.setValue(s("HEENOTH"), s("HEENTNOTE"));
        });
        EXPECT_EQ(station.tall, length > 108);
        ASSERT_GE(pdf.pages().size(), 2);
        EXPECT_EQ(pdf.pageText(0).contains(s("HEENTNOTE")), length <= 108);
        EXPECT_EQ(pdf.pageText(1).contains(s("HEENTNOTE")), length > 108);
        // The whole diagnosis prints in its box on the first page.
        EXPECT_TRUE(compact(pdf.textIn(0, QRectF(20.5, 106, 61.5, 23))).startsWith(diagnosis));
    }
}

// What prints is what the editor holds: typed values unsaved, only exact
// "Y" ticks, validated orders, the notice of a stay that needs no medicine.
TEST(Cf4Printout, PrintsTheEditorsDataAsItStands) {
    TestDb db;
    PrintStation station(db);
    const PdfText pdf = station.print([](DocumentStation& ws) {
        // All edits in this lambda touch only the open datasets; nothing is posted or saved to the
        // database.
        Dataset& summary = ws.dm->summaryData.qry_RFA;
        summary.setValue(s("HISTORYOFPRESENTILLNESS"), s("TYPEDNOTSAVED HISTORY"));
        summary.setValue(s("FEVER"), s("Y"));
        // A lowercase "y" is expected to leave the Cough box empty, so only the exact "Y" counts
        // as ticked.
        summary.setValue(s("COUGH"), s("y"));
        // OPD set to "Y" is what makes the no-medicine notice print, checked below alongside the
        // drug row.
        summary.setValue(s("OPD"), s("Y"));
        ws.dm->summaryData.qry_HospRec.setValue(s("CHIEFCOMPLAINT"), s("TYPEDCOMPLAINT"));
        Dataset& drugs = ws.dm->medicineData.tb_Drugs;
        // Empties the drug table, then appends and posts one row to the dataset, so exactly one
        // medicine prints.
        drugs.emptyTable();
        drugs.append();
        drugs.setValue(s("GENERICDESCRIPTION"), s("PARACETAMOL"));
        drugs.setValue(s("QTY"), 10);
        // 1234.5 is expected to print as "1,234.50", with a thousands separator and two decimals.
        drugs.setValue(s("COST"), 1234.5);
        drugs.post();
    });
    ASSERT_GE(pdf.pages().size(), 2);
    const QString first = pdf.pageText(0);
    EXPECT_TRUE(first.contains(s("TYPEDNOTSAVED"))) << "the history as typed";
    EXPECT_TRUE(first.contains(s("TYPEDCOMPLAINT"))) << "the chief complaint as typed";
    // The signs' ticks: Fever's box holds one, Cough's ("y") none.
    const QRectF fever = pdf.find(0, s("Fever"));
    const QRectF cough = pdf.find(0, s("Cough"));
    ASSERT_FALSE(fever.isEmpty());
    ASSERT_FALSE(cough.isEmpty());
    // The same left-of-caption box used for the outcomes: 6 mm to the left, 5.5 mm wide, with 1 mm
    // of slack.
    EXPECT_EQ(pdf.textIn(0, QRectF(fever.left() - 6, fever.top() - 1, 5.5, fever.height() + 2)),
              tick);
    EXPECT_EQ(pdf.textIn(0, QRectF(cough.left() - 6, cough.top() - 1, 5.5, cough.height() + 2)),
              QString());
    QString rest;
    // Pages after the first are joined with a space so that words at a page boundary do not run
    // together.
    for (int page = 1; page < pdf.pages().size(); ++page)
        rest += pdf.pageText(page) + s(" ");
    EXPECT_TRUE(rest.contains(s("VALIDATED ORDER ALPHA")));
    EXPECT_FALSE(rest.contains(s("BRAVO"))) << "an order not validated";
    EXPECT_FALSE(rest.contains(s("CHARLIE"))) << "a cancelled order";
    EXPECT_TRUE(rest.contains(s("DRUGS AND MEDICINE NOT REQUIRED")));
    EXPECT_TRUE(rest.contains(s("PARACETAMOL"))) << "the medicines print whatever the notice";
    EXPECT_TRUE(rest.contains(s("1,234.50")));
}

// Each of the three categories that need no medicine prints the notice
// between the drugs' headings and their rows; a stay of none of them
// prints no notice.
TEST(Cf4Printout, TheNoMedicineNoticeOfEachCategory) {
    // The empty string stands for a stay in none of the three categories, in which case every flag
    // is set to "N".
    for (const char* category : {"OPD", "NB", "WB", ""}) {
        SCOPED_TRACE(*category ? category : "none");
        TestDb db;
        PrintStation station(db);
        const PdfText pdf = station.print([&](DocumentStation& ws) {
            for (const char* each : {"OPD", "NB", "WB"})
                ws.dm->summaryData.qry_RFA.setValue(s(each),
                                                    s(each) == s(category) ? s("Y") : s("N"));
            Dataset& drugs = ws.dm->medicineData.tb_Drugs;
            drugs.emptyTable();
            drugs.append();
            drugs.setValue(s("GENERICDESCRIPTION"), s("AMOXICILLIN"));
            drugs.setValue(s("QTY"), 1);
            drugs.setValue(s("COST"), 5.0);
            drugs.post();
        });
        QString rest;
        for (int page = 1; page < pdf.pages().size(); ++page)
            rest += pdf.pageText(page) + s(" ");
        // `indexOf` returns -1 for missing text, and the two assertions that follow stop the test
        // before `mid` runs on negative offsets.
        const int headings = int(rest.indexOf(s("TOTAL COST")));
        const int row = int(rest.indexOf(s("AMOXICILLIN")));
        ASSERT_GT(headings, 0);
        ASSERT_GT(row, headings);
        // The text between the headings and the drug row, with whitespace collapsed, must be the
        // heading alone or the heading followed by the notice, and nothing else.
        EXPECT_EQ(rest.mid(headings, row - headings).simplified(),
                  *category ? s("TOTAL COST DRUGS AND MEDICINE NOT REQUIRED") : s("TOTAL COST"));
    }
}

// An empty medicine record prints the headings and nothing else there.
TEST(Cf4Printout, AnEmptyMedicineRecord) {
    TestDb db;
    PrintStation station(db);
    const PdfText pdf = station.print([](DocumentStation& ws) {
        // No drug rows, and all three categories set to "N" below, so neither a row nor the notice
        // should print.
        ws.dm->medicineData.tb_Drugs.emptyTable();
        ws.dm->summaryData.qry_RFA.setValue(s("OPD"), s("N"));
        ws.dm->summaryData.qry_RFA.setValue(s("NB"), s("N"));
        ws.dm->summaryData.qry_RFA.setValue(s("WB"), s("N"));
    });
    QString rest;
    for (int page = 1; page < pdf.pages().size(); ++page)
        rest += pdf.pageText(page) + s(" ");
    EXPECT_TRUE(rest.contains(s("GENERIC NAME")));
    EXPECT_FALSE(rest.contains(s("NOT REQUIRED")));
    const int headings = int(rest.indexOf(s("TOTAL COST")));
    // The outcome section bounds the medicine section here because there is no drug row to end it.
    const int outcome = int(rest.indexOf(s("VI. OUTCOME")));
    ASSERT_GT(headings, 0);
    ASSERT_GT(outcome, headings);
    EXPECT_EQ(rest.mid(headings, outcome - headings).simplified(), s("TOTAL COST"))
        << "nothing between the drugs' headings and the outcome";
}

} // namespace
} // namespace kelvor::test

namespace kelvor::test {
namespace {

// A history too long for its box, even set small, goes on over the page:
// nothing of it is lost.
TEST(Cf4Printout, ATextTooLongForItsBoxContinuesOnTheNextPage) {
    TestDb db;
    PrintStation station(db);
    QString history;
    // 400 numbered words plus a final "LASTWORD" is far more than the history box can hold.
    for (int i = 1; i <= 400; ++i)
        history += s("WORD%1 ").arg(i);
    history += s("LASTWORD");
    const PdfText pdf = station.print([&](DocumentStation& ws) {
        ws.dm->summaryData.qry_RFA.setValue(s("HISTORYOFPRESENTILLNESS"), history);
    });
    ASSERT_GE(pdf.pages().size(), 2);
    // The trailing space keeps "WORD1" from matching "WORD10" and higher.
    EXPECT_TRUE(pdf.pageText(0).contains(s("WORD1 "))) << "it starts in its box";
    EXPECT_FALSE(pdf.pageText(0).contains(s("LASTWORD")));
    const QString second = pdf.pageText(1);
    EXPECT_TRUE(second.contains(s("Continued from page 1:")));
    // Page 2 must carry both the continuation notice and the section caption, so the overflow is
    // labelled with where it came from.
    EXPECT_TRUE(second.contains(s("III.1 History of Present Illness:")));
    EXPECT_TRUE(second.contains(s("LASTWORD")));
    // Every word is printed once, on one page or the other.
    for (int i = 1; i <= 400; i += 37) {
        const QString word = s("WORD%1").arg(i);
        // Splitting on spaces counts whole tokens, so "WORD1" does not count "WORD10". Only pages
        // 1 and 2 are searched, so a word printed on a third page would count as missing.
        const int count = int(pdf.pageText(0).split(QLatin1Char(' ')).count(word) +
                              second.split(QLatin1Char(' ')).count(word));
        EXPECT_EQ(count, 1) << word.toStdString();
    }
}

} // namespace
} // namespace kelvor::test
