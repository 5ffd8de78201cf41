#include "documents/cf4printout.h"
#include "documents/printout.h"
#include "documentstation.h"
#include "pdftext.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

QString compact(QString text) {
    return text.remove(QLatin1Char(' '));
}

const QString tick = QString(QChar(0x2713));

// Where the first page prints (mm from the page's top-left).
const QRectF admittedMonth(47.5, 119.0, 9, 4.5);
const QRectF admittedDay(58.6, 119.0, 9, 4.5);
const QRectF admittedYear(69.7, 119.0, 17.5, 4.5);
const QRectF admittedTime(143.4, 119.0, 21, 4.5); // hour and minute
const QRectF admittedAm(164.2, 119.2, 4.6, 4.1);
const QRectF admittedPm(172.8, 119.2, 4.6, 4.1);
const QRectF dischargedDate(47.5, 126.5, 40, 4.5);
const QRectF maleBox(164.5, 96.2, 4.6, 4.4);
const QRectF femaleBox(176.0, 96.2, 4.6, 4.4);

// A stay with a draft summary, opened in the editor with its companion
// documents; its orders replaced by three: validated, not validated and
// cancelled.
struct PrintStation {
    PrintStation(TestDb& db)
        : db(db) {
        QSqlQuery query(db.db());
        EXPECT_TRUE(
            query.exec(u8("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                          "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'")));
        EXPECT_TRUE(query.next());
        stay = query.value(0).toInt();
        db.exec(u8("DELETE FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {stay});
        const struct {
            int id;
            const char* text;
            const char* validated;
            const char* cancelled;
        } orders[] = {{900001, "VALIDATED ORDER ALPHA", "Y", "N"},
                      {900002, "UNVALIDATED ORDER BRAVO", "N", "N"},
                      {900003, "CANCELLED ORDER CHARLIE", "Y", "Y"}};
        for (const auto& order : orders) {
            db.exec(u8("INSERT INTO HIS_DOCTORSORDER (ID, HOSPITALRECNO, DOCTORSORDER, VALIDATE, "
                       "CANCELLED, DATEORDERED) VALUES (?, ?, ?, ?, ?, '2026-03-05 08:15:00')"),
                    {order.id, stay, u8(order.text), u8(order.validated), u8(order.cancelled)});
        }
    }

    // Opens the stay, lets `arrange` change what is in memory, prints.
    PdfText print(const std::function<void(DocumentStation&)>& arrange = {}) {
        DocumentStation ws(db);
        EXPECT_TRUE(ws.openStay(db, stay));
        if (arrange)
            arrange(ws);
        Cf4Printout printout(ws.dm->summaryData, ws.dm->medicineData, ws.dm->orderData,
                             ws.dm->documentData);
        printout.prepare(stay, u8("DR. ATTENDING PHYSICIAN"));
        tall = printout.tallDiagnoses();
        const QString path = dir.filePath(u8("cf4.pdf"));
        QString error;
        EXPECT_TRUE(writePdf(printout, path, &error)) << error.toStdString();
        EXPECT_TRUE(ws.editor.close());
        return PdfText(path);
    }

    TestDb& db;
    QTemporaryDir dir;
    int stay = 0;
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
            EXPECT_TRUE(QRectF(QPointF(0, 0), pdf.pages()[i].size).contains(word.box))
                << word.text.toStdString() << " on page " << i + 1;
        }
    }
    EXPECT_TRUE(pdf.pageText(0).contains(u8("August 2018")));
    EXPECT_TRUE(pdf.pageText(1).contains(u8("COURSE IN THE WARD")));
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDb db;
        db.exec(u8("UPDATE HIS_DISPOSITION SET NAME = 'EXPIRED' WHERE ID = 7"));
        PrintStation station(db);
        db.exec(u8("UPDATE HIS_HOSPITALRECORD SET DATETIMEADMITTED = ?, DATETIMEDISCHARGED = ?, "
                   "SEX = ?, DISPOSITIONID = ? WHERE ID = ?"),
                {c.admitted, c.discharged, u8(c.sex), c.disposition, station.stay});
        const PdfText pdf = station.print();
        ASSERT_GE(pdf.pages().size(), 2);
        EXPECT_EQ(compact(pdf.textIn(0, admittedMonth)), u8(c.month));
        EXPECT_EQ(compact(pdf.textIn(0, admittedDay)), u8(c.day));
        EXPECT_EQ(compact(pdf.textIn(0, admittedYear)), u8(c.year));
        EXPECT_EQ(compact(pdf.textIn(0, admittedTime)).remove(QLatin1Char(':')), u8(c.time));
        EXPECT_EQ(pdf.textIn(0, admittedPm), c.pm ? tick : QString());
        EXPECT_EQ(pdf.textIn(0, admittedAm), c.pm ? QString() : tick);
        EXPECT_EQ(pdf.textIn(0, maleBox), u8(c.sexTicked) == u8("M") ? tick : QString());
        EXPECT_EQ(pdf.textIn(0, femaleBox), u8(c.sexTicked) == u8("F") ? tick : QString());
        EXPECT_EQ(compact(pdf.textIn(0, dischargedDate)).remove(QLatin1Char('-')),
                  u8(c.dischargeDigits));
        // The outcome's box: a tick just left of its caption on the last page.
        const int last = int(pdf.pages().size()) - 1;
        for (const char* outcome : {"IMPROVED", "HAMA", "EXPIRED", "ABSCONDED", "TRANSFERRED"}) {
            const QRectF caption = pdf.find(last, u8(outcome));
            ASSERT_FALSE(caption.isEmpty()) << outcome;
            const QRectF box(caption.left() - 6, caption.top() - 1, 5.5, caption.height() + 2);
            EXPECT_EQ(pdf.textIn(last, box), u8(outcome) == u8(c.outcome) ? tick : QString())
                << outcome;
        }
        // Date signed: the discharge date's digits beside the caption.
        const QRectF signedCaption = pdf.find(last, u8("Signed:"));
        ASSERT_FALSE(signedCaption.isEmpty());
        const QRectF signedDigits(signedCaption.right(), signedCaption.top() - 1, 50,
                                  signedCaption.height() + 2);
        EXPECT_EQ(compact(pdf.textIn(last, signedDigits)), u8(c.dischargeDigits));
    }
}

// Diagnoses longer than 108 characters take the variant whose second page
// carries the HEENT "Others" text; 108 keeps it on the first page.
TEST(Cf4Printout, LongDiagnosesTakeTheTallVariant) {
    for (int length : {108, 109}) {
        SCOPED_TRACE(length);
        TestDb db;
        PrintStation station(db);
        const QString diagnosis = QString(length - 1, QLatin1Char('D')) + u8("Z");
        db.exec(u8("UPDATE HIS_HOSPITALRECORD SET ADMITINGDIAGNOSIS = ? WHERE ID = ?"),
                {diagnosis + u8("   "), station.stay});
        const PdfText pdf = station.print([](DocumentStation& ws) {
            ws.dm->summaryData.qry_RFA.setValue(u8("HEENOTH"), u8("HEENTNOTE"));
        });
        EXPECT_EQ(station.tall, length > 108);
        ASSERT_GE(pdf.pages().size(), 2);
        EXPECT_EQ(pdf.pageText(0).contains(u8("HEENTNOTE")), length <= 108);
        EXPECT_EQ(pdf.pageText(1).contains(u8("HEENTNOTE")), length > 108);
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
        Dataset& summary = ws.dm->summaryData.qry_RFA;
        summary.setValue(u8("HISTORYOFPRESENTILLNESS"), u8("TYPEDNOTSAVED HISTORY"));
        summary.setValue(u8("FEVER"), u8("Y"));
        summary.setValue(u8("COUGH"), u8("y"));
        summary.setValue(u8("OPD"), u8("Y"));
        ws.dm->summaryData.qry_HospRec.setValue(u8("CHIEFCOMPLAINT"), u8("TYPEDCOMPLAINT"));
        Dataset& drugs = ws.dm->medicineData.tb_Drugs;
        drugs.emptyTable();
        drugs.append();
        drugs.setValue(u8("GENERICDESCRIPTION"), u8("PARACETAMOL"));
        drugs.setValue(u8("QTY"), 10);
        drugs.setValue(u8("COST"), 1234.5);
        drugs.post();
    });
    ASSERT_GE(pdf.pages().size(), 2);
    const QString first = pdf.pageText(0);
    EXPECT_TRUE(first.contains(u8("TYPEDNOTSAVED"))) << "the history as typed";
    EXPECT_TRUE(first.contains(u8("TYPEDCOMPLAINT"))) << "the chief complaint as typed";
    // The signs' ticks: Fever's box holds one, Cough's ("y") none.
    const QRectF fever = pdf.find(0, u8("Fever"));
    const QRectF cough = pdf.find(0, u8("Cough"));
    ASSERT_FALSE(fever.isEmpty());
    ASSERT_FALSE(cough.isEmpty());
    EXPECT_EQ(pdf.textIn(0, QRectF(fever.left() - 6, fever.top() - 1, 5.5, fever.height() + 2)),
              tick);
    EXPECT_EQ(pdf.textIn(0, QRectF(cough.left() - 6, cough.top() - 1, 5.5, cough.height() + 2)),
              QString());
    QString rest;
    for (int page = 1; page < pdf.pages().size(); ++page)
        rest += pdf.pageText(page) + u8(" ");
    EXPECT_TRUE(rest.contains(u8("VALIDATED ORDER ALPHA")));
    EXPECT_FALSE(rest.contains(u8("BRAVO"))) << "an order not validated";
    EXPECT_FALSE(rest.contains(u8("CHARLIE"))) << "a cancelled order";
    EXPECT_TRUE(rest.contains(u8("DRUGS AND MEDICINE NOT REQUIRED")));
    EXPECT_TRUE(rest.contains(u8("PARACETAMOL"))) << "the medicines print whatever the notice";
    EXPECT_TRUE(rest.contains(u8("1,234.50")));
}

// Each of the three categories that need no medicine prints the notice
// between the drugs' headings and their rows; a stay of none of them
// prints no notice.
TEST(Cf4Printout, TheNoMedicineNoticeOfEachCategory) {
    for (const char* category : {"OPD", "NB", "WB", ""}) {
        SCOPED_TRACE(*category ? category : "none");
        TestDb db;
        PrintStation station(db);
        const PdfText pdf = station.print([&](DocumentStation& ws) {
            for (const char* each : {"OPD", "NB", "WB"})
                ws.dm->summaryData.qry_RFA.setValue(u8(each),
                                                    u8(each) == u8(category) ? u8("Y") : u8("N"));
            Dataset& drugs = ws.dm->medicineData.tb_Drugs;
            drugs.emptyTable();
            drugs.append();
            drugs.setValue(u8("GENERICDESCRIPTION"), u8("AMOXICILLIN"));
            drugs.setValue(u8("QTY"), 1);
            drugs.setValue(u8("COST"), 5.0);
            drugs.post();
        });
        QString rest;
        for (int page = 1; page < pdf.pages().size(); ++page)
            rest += pdf.pageText(page) + u8(" ");
        const int headings = int(rest.indexOf(u8("TOTAL COST")));
        const int row = int(rest.indexOf(u8("AMOXICILLIN")));
        ASSERT_GT(headings, 0);
        ASSERT_GT(row, headings);
        EXPECT_EQ(rest.mid(headings, row - headings).simplified(),
                  *category ? u8("TOTAL COST DRUGS AND MEDICINE NOT REQUIRED") : u8("TOTAL COST"));
    }
}

// An empty medicine record prints the headings and nothing else there.
TEST(Cf4Printout, AnEmptyMedicineRecord) {
    TestDb db;
    PrintStation station(db);
    const PdfText pdf = station.print([](DocumentStation& ws) {
        ws.dm->medicineData.tb_Drugs.emptyTable();
        ws.dm->summaryData.qry_RFA.setValue(u8("OPD"), u8("N"));
        ws.dm->summaryData.qry_RFA.setValue(u8("NB"), u8("N"));
        ws.dm->summaryData.qry_RFA.setValue(u8("WB"), u8("N"));
    });
    QString rest;
    for (int page = 1; page < pdf.pages().size(); ++page)
        rest += pdf.pageText(page) + u8(" ");
    EXPECT_TRUE(rest.contains(u8("GENERIC NAME")));
    EXPECT_FALSE(rest.contains(u8("NOT REQUIRED")));
    const int headings = int(rest.indexOf(u8("TOTAL COST")));
    const int outcome = int(rest.indexOf(u8("VI. OUTCOME")));
    ASSERT_GT(headings, 0);
    ASSERT_GT(outcome, headings);
    EXPECT_EQ(rest.mid(headings, outcome - headings).simplified(), u8("TOTAL COST"))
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
    for (int i = 1; i <= 400; ++i)
        history += u8("WORD%1 ").arg(i);
    history += u8("LASTWORD");
    const PdfText pdf = station.print([&](DocumentStation& ws) {
        ws.dm->summaryData.qry_RFA.setValue(u8("HISTORYOFPRESENTILLNESS"), history);
    });
    ASSERT_GE(pdf.pages().size(), 2);
    EXPECT_TRUE(pdf.pageText(0).contains(u8("WORD1 "))) << "it starts in its box";
    EXPECT_FALSE(pdf.pageText(0).contains(u8("LASTWORD")));
    const QString second = pdf.pageText(1);
    EXPECT_TRUE(second.contains(u8("Continued from page 1:")));
    EXPECT_TRUE(second.contains(u8("III.1 History of Present Illness:")));
    EXPECT_TRUE(second.contains(u8("LASTWORD")));
    // Every word is printed once, on one page or the other.
    for (int i = 1; i <= 400; i += 37) {
        const QString word = u8("WORD%1").arg(i);
        const int count = int(pdf.pageText(0).split(QLatin1Char(' ')).count(word) +
                              second.split(QLatin1Char(' ')).count(word));
        EXPECT_EQ(count, 1) << word.toStdString();
    }
}

} // namespace
} // namespace kelvor::test
