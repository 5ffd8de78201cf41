/*
 * Tests the CF3 form in two steps. The preparation step turns a stay's CF3 record into one text
 * per box in tb_CF3: date digits, clock times, and "P" for a ticked box. The printout lays that
 * data onto legal-size PDF pages. Both tests open, through a DocumentStation on the default
 * fixture database, the stay that openCf3Stay picks, and set values on its rows. One test then
 * runs cf3() and checks the prepared fields. The other runs Cf3Printout::prepare and writePdf, and
 * reads the PDF's text back box by box in points from each page's top-left corner.
 */
#include "base/literal.h"
#include "documents/cf3printout.h"
#include "documentstation.h"
#include "pdftext.h"
#include "report/printcanvas.h"
#include "report/printout.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace kelvor::test {
namespace {

// The check mark that tickIn expects to find, alone, in a ticked box of the PDF.
const QString tick = QString(QChar(0x2713));

// A box of the form, measured in points from the page's top-left corner.
QRectF form(double x, double y, double w, double h) {
    return QRectF(pt(x), pt(y), pt(w), pt(h));
}

bool tickIn(const PdfText& pdf, int page, const QRectF& box) {
    // The box is widened by 0.5 on every side so a glyph whose bounds touch its edge still counts.
    // The whole text must equal the tick, so a box holding anything else as well is not ticked.
    return pdf.textIn(page, box.adjusted(-0.5, -0.5, 0.5, 0.5)) == tick;
}

// Picks the lowest hospital record whose CF4 row has no record holder and is not posted; a null
// CF4POSTED counts as 'N'. If no row matches, the null result converts to 0.
int openCf3Stay(TestDb& db) {
    return db
        .scalar(s("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                  "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'"))
        .toInt();
}

// The CF3 record's columns a case sets; the others are null.
const char* const caseColumns[] = {
    "IPC",    "CLIN_C_LMP", "EXPDATEOFDEL",   "DELIVERYDATE",      "DELIVERYTIME", "FOLLOWUPCONS",
    "DOV_5",  "DOV_12",     "MEDRISK_K",      "MEDRISK_A",         "OB_A",         "OB_I",
    "CLIN_A", "CLIN_B",     "DEVORIENTATION", "BREASTFEEDING_DONE"};

// One preparation case. Only the fields in expected are checked; any other tb_CF3 field may hold
// anything.
struct PrepCase {
    const char* name;
    std::map<QString, QVariant> record;
    std::map<QString, QString> expected; // tb_CF3 field -> text
};

// The preparation turns the record into digits and check marks, one field
// per box.
TEST(Cf3Preparation, LaysTheRecordOutForPrinting) {
    // 2026-12-25 at 14:20 gives the date digits 1 2, 2 5, 2 0 2 6 and "02:20 PM" in the PM field.
    // 00:30 in another case goes to the AM field as "12:30 AM".
    const QDateTime delivery(QDate(2026, 12, 25), QTime(14, 20));
    // Visit dates of columns 5 and 12 come out as two-digit pairs, so 2021-03-07 gives "03", "07",
    // "21". Flags tick only for an exact "Y". An empty or lower-case orientation ticks "no".
    const std::vector<PrepCase> cases = {
        {"no dates and nothing answered",
         {},
         {{s("IPCM1"), s("")},
          {s("IPCY4"), s("")},
          {s("LMPM1"), s("")},
          {s("EDODD2"), s("")},
          {s("DATEDELM1"), s("")},
          {s("SCHEDY1"), s("")},
          {s("DATEDELTIMEAM"), s("")},
          {s("DATEDELTIMEPM"), s("")},
          {s("DOV5M"), s("")},
          {s("ORIENT_YES"), s("")},
          {s("ORIENT_NO"), s("P")},
          {s("VITAL_A"), s("")},
          {s("MED_K"), s("")}}},
        {"a delivery at 14:20",
         {{s("DELIVERYDATE"), QDateTime(delivery.date(), QTime(0, 0))},
          {s("DELIVERYTIME"), delivery}},
         {{s("DATEDELM1"), s("1")},
          {s("DATEDELM2"), s("2")},
          {s("DATEDELD1"), s("2")},
          {s("DATEDELD2"), s("5")},
          {s("DATEDELY1"), s("2")},
          {s("DATEDELY4"), s("6")},
          {s("DATEDELTIMEAM"), s("")},
          {s("DATEDELTIMEPM"), s("02:20 PM")}}},
        {"a delivery half an hour after midnight",
         {{s("DELIVERYTIME"), QDateTime(QDate(2026, 12, 25), QTime(0, 30))}},
         {{s("DATEDELTIMEAM"), s("12:30 AM")}, {s("DATEDELTIMEPM"), s("")}}},
        {"a delivery date without its time",
         {{s("DELIVERYDATE"), QDateTime(delivery.date(), QTime(0, 0))}},
         {{s("DATEDELD2"), s("5")}, {s("DATEDELTIMEAM"), s("")}, {s("DATEDELTIMEPM"), s("")}}},
        {"the visit dates of columns 5 and 12",
         {{s("DOV_5"), QDateTime(QDate(2021, 3, 7), QTime(0, 0))},
          {s("DOV_12"), QDateTime(QDate(2020, 11, 30), QTime(9, 15))}},
         {{s("DOV5M"), s("03")},
          {s("DOV5D"), s("07")},
          {s("DOV5Y"), s("21")},
          {s("DOV12M"), s("11")},
          {s("DOV12D"), s("30")},
          {s("DOV12Y"), s("20")},
          {s("DOV4M"), s("")},
          {s("DOV6Y"), s("")}}},
        {"the other dates, digit by digit",
         {{s("IPC"), QDateTime(QDate(2026, 4, 9), QTime(8, 0))},
          {s("CLIN_C_LMP"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
          {s("EXPDATEOFDEL"), QDateTime(QDate(2026, 12, 6), QTime(0, 0))},
          {s("FOLLOWUPCONS"), QDateTime(QDate(2027, 1, 2), QTime(0, 0))}},
         {{s("IPCM1"), s("0")},
          {s("IPCM2"), s("4")},
          {s("IPCD2"), s("9")},
          {s("IPCY3"), s("2")},
          {s("LMPM2"), s("3")},
          {s("LMPD2"), s("1")},
          {s("EDODM1"), s("1")},
          {s("EDODD2"), s("6")},
          {s("SCHEDY4"), s("7")},
          {s("SCHEDD2"), s("2")}}},
        {"flags: exactly \"Y\" ticks",
         {{s("MEDRISK_K"), s("Y")},
          {s("MEDRISK_A"), s("y")},
          {s("OB_A"), s("y")},
          {s("OB_I"), s("Y")},
          {s("CLIN_B"), s("Y")},
          {s("DEVORIENTATION"), s("Y")},
          {s("BREASTFEEDING_DONE"), s("Y")}},
         {{s("MED_K"), s("P")},
          {s("MED_A"), s("")},
          {s("OB_A"), s("")},
          {s("OB_I"), s("P")},
          {s("VITAL_A"), s("")},
          {s("VITAL_B"), s("P")},
          {s("ORIENT_YES"), s("P")},
          {s("ORIENT_NO"), s("")},
          {s("BREASTFEED"), s("P")},
          {s("PERINEAL"), s("")}}},
        {"an orientation stored in lower case ticks \"no\"",
         {{s("DEVORIENTATION"), s("y")}},
         {{s("ORIENT_YES"), s("")}, {s("ORIENT_NO"), s("P")}}},
    };

    // The default template, not Empty, because the tests need a stay with an open CF3 record.
    TestDb db;
    DocumentStation ws(db);
    ASSERT_TRUE(ws.openStay(db, openCf3Stay(db)));
    Dataset& record = ws.rows(DocumentMode::Cf3);
    for (const PrepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes to the same record, so each listed column is cleared first. Otherwise
        // an earlier case's dates or flags would leak into a later one's expectations.
        for (const char* column : caseColumns)
            record.setValue(s(column), QVariant());
        for (const auto& [column, value] : c.record)
            record.setValue(column, value);
        // cf3 rebuilds the print data from the record on each call; each case must leave exactly
        // one tb_CF3 row.
        cf3(ws.dm->documentData);
        const Dataset& print = ws.dm->documentData.tb_CF3;
        ASSERT_EQ(print.recordCount(), 1);
        for (const auto& [field, expected] : c.expected)
            EXPECT_EQ(print.value(field).toString(), expected) << field.toStdString();
    }
}

// Both pages on legal paper with the data in the form's boxes; a CF3
// printed first (no CF4 before it) still carries the accreditation digits;
// what a box cannot hold goes on on an added sheet.
TEST(Cf3Printout, TheRecordInTheFormsBoxesOnLegalPaper) {
    TestDb db;
    const int stay = openCf3Stay(db);
    DocumentStation ws(db, 3, s("CRUZ, ANNA LIZA T., MD"));
    ASSERT_TRUE(ws.openStay(db, stay));
    Dataset& record = ws.rows(DocumentMode::Cf3);
    record.setValue(s("DELIVERYDATE"), QDateTime(QDate(2026, 12, 25), QTime(0, 0)));
    record.setValue(s("DELIVERYTIME"), QDateTime(QDate(2026, 12, 25), QTime(14, 20)));
    record.setValue(s("DOV_5"), QDateTime(QDate(2021, 3, 7), QTime(0, 0)));
    record.setValue(s("WEIGHT_5"), s("58.5"));
    record.setValue(s("MEDRISK_K"), s("Y"));
    record.setValue(s("OB_A"), s("y"));
    record.setValue(s("DEVORIENTATION"), QVariant());
    record.setValue(s("OBINDEX"), s("G2P1"));
    record.setValue(s("FAMPLANNING_REMARKS"), s("PILLS DISCUSSED"));
    Dataset& ob = ws.rows(DocumentMode::ObHistory);
    ob.setValue(s("HEENT"), s("PINK CONJUNCTIVAE"));
    ob.setValue(s("BP"), s("110/70"));
    // 500 entries such as "DAY1 STABLE; " end with COURSEEND. This is far more than page 1's
    // course area holds, so the end must go on an added third sheet.
    QString course;
    for (int i = 1; i <= 500; ++i)
        course += s("DAY%1 STABLE; ").arg(i);
    course += s("COURSEEND");
    ws.rows(DocumentMode::DischargeSummary).setValue(s("COURSEINTHEWARD"), course);
    // No CF4 was printed before: the hospital record is not read yet.
    ws.dm->documentData.brw_HCI.close();

    Cf3Printout printout(ws.dm->summaryData, ws.dm->documentData);
    // The admitting diagnosis and the attending physician come from this Stay, not from the
    // record, and are checked on page 2.
    Stay opened;
    opened.id = stay;
    opened.admittingDiagnosis = s("G2P1 PREGNANCY UTERINE 38 WEEKS");
    opened.attendingPhysician = s("DR. ATTENDING");
    printout.prepare(opened);
    QTemporaryDir dir;
    const QString path = dir.filePath(s("cf3.pdf"));
    ASSERT_TRUE(writePdf(printout, path));
    const PdfText pdf(path);
    ASSERT_EQ(pdf.pages().size(), 3) << "the long course in the ward goes on on an added sheet";
    for (const PdfText::Page& page : pdf.pages()) {
        // Legal paper is 215.9 by 355.6 millimetres, here allowed 0.2 either way.
        EXPECT_NEAR(page.size.width(), 215.9, 0.2);
        EXPECT_NEAR(page.size.height(), 355.6, 0.2);
    }

    // Page 1: the accreditation number one character per cell, the name,
    // the OB record's findings and the course, cut where its area ends.
    EXPECT_EQ(pdf.textIn(0, form(283, 162, 153, 13)), s("H 0 1 0 1 2 3 4 5"));
    // The course starts on page 1 but is cut before its end, which only the added sheet holds.
    const QString first = pdf.pageText(0);
    EXPECT_TRUE(first.contains(printout.value(s("PATNAME")).simplified()));
    EXPECT_FALSE(printout.value(s("PATNAME")).isEmpty());
    EXPECT_EQ(pdf.textIn(0, form(92, 527, 284, 26)), s("PINK CONJUNCTIVAE"));
    EXPECT_EQ(pdf.textIn(0, form(114.5, 500, 34, 11)), s("110/70"));
    EXPECT_TRUE(first.contains(s("DAY1 STABLE;")));
    EXPECT_FALSE(first.contains(s("COURSEEND")));

    // Page 2: the delivery in the PM box (the "PM" beside it), none in the
    // AM box.
    EXPECT_EQ(pdf.textIn(1, form(370.5, 514.9, 17.3, 11.6)), s("02:20"));
    EXPECT_EQ(pdf.textIn(1, form(370.5, 514.9, 30, 11.6)), s("02:20 PM"));
    EXPECT_EQ(pdf.textIn(1, form(335.9, 514.9, 17.3, 11.6)), QString());
    // The visit of column 5 under "5th", its weight in that column.
    const double fifth = 3 * 38.88;
    EXPECT_EQ(pdf.textIn(1, form(154.46 + fifth, 362, 22.3, 11.3)), s("5th"));
    EXPECT_EQ(pdf.textIn(1, form(145.82 + fifth, 375.9, 38.88, 11.6)), s("03 07 21"));
    EXPECT_EQ(pdf.textIn(1, form(150.14 + fifth, 413.9, 31, 11.3)), s("58.5"));
    EXPECT_EQ(pdf.textIn(1, form(145.82 + 2 * 38.88, 375.9, 38.88, 11.6)), QString());
    // 4k ticked; 3a stored "y" is not; an unanswered orientation ticks "no".
    EXPECT_TRUE(tickIn(pdf, 1, form(560.6, 241.2, 8.64, 11.3)));
    EXPECT_FALSE(tickIn(pdf, 1, form(128.5, 170.1, 8.64, 11.3)));
    EXPECT_FALSE(tickIn(pdf, 1, form(223.6, 316.8, 8.64, 11.3)));
    EXPECT_TRUE(tickIn(pdf, 1, form(240.9, 316.8, 8.64, 11.3)));
    EXPECT_EQ(pdf.textIn(1, form(128.9, 548, 47.6, 11.6)), s("G2P1"));
    EXPECT_EQ(pdf.textIn(1, form(353.6, 750.5, 220.5, 11.3)), s("PILLS DISCUSSED"));
    EXPECT_EQ(pdf.textIn(1, form(128.9, 270, 446, 18.6)), s("G2P1 PREGNANCY UTERINE 38 WEEKS"));
    // The attending physician signs.
    EXPECT_EQ(pdf.textIn(1, form(55.4, 858, 220.5, 16)), s("DR. ATTENDING"));

    // The added sheet carries the rest of the course.
    const QString added = pdf.pageText(2);
    // The added sheet repeats the section's heading before the rest of the text.
    EXPECT_TRUE(added.contains(s("8. Course in the Wards ...")));
    EXPECT_TRUE(added.contains(s("COURSEEND")));
}

} // namespace
} // namespace kelvor::test
