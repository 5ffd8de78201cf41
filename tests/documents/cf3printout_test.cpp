#include "documents/cf3printout.h"
#include "documents/printcanvas.h"
#include "documents/printout.h"
#include "documentstation.h"
#include "pdftext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace kelvor::test {
namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

const QString tick = QString(QChar(0x2713));

// A box of the form, measured in points from the page's top-left corner.
QRectF form(double x, double y, double w, double h) {
    return QRectF(pt(x), pt(y), pt(w), pt(h));
}

bool tickIn(const PdfText& pdf, int page, const QRectF& box) {
    return pdf.textIn(page, box.adjusted(-0.5, -0.5, 0.5, 0.5)) == tick;
}

int openCf3Stay(TestDb& db) {
    return db
        .scalar(u8("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                   "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'"))
        .toInt();
}

// The CF3 record's columns a case sets; the others are null.
const char* const caseColumns[] = {
    "IPC",    "CLIN_C_LMP", "EXPDATEOFDEL",   "DELIVERYDATE",      "DELIVERYTIME", "FOLLOWUPCONS",
    "DOV_5",  "DOV_12",     "MEDRISK_K",      "MEDRISK_A",         "OB_A",         "OB_I",
    "CLIN_A", "CLIN_B",     "DEVORIENTATION", "BREASTFEEDING_DONE"};

struct PrepCase {
    const char* name;
    std::map<QString, QVariant> record;
    std::map<QString, QString> expected; // tb_CF3 field -> text
};

// The preparation turns the record into digits and check marks, one field
// per box.
TEST(Cf3Preparation, LaysTheRecordOutForPrinting) {
    const QDateTime delivery(QDate(2026, 12, 25), QTime(14, 20));
    const std::vector<PrepCase> cases = {
        {"no dates and nothing answered",
         {},
         {{u8("IPCM1"), u8("")},
          {u8("IPCY4"), u8("")},
          {u8("LMPM1"), u8("")},
          {u8("EDODD2"), u8("")},
          {u8("DATEDELM1"), u8("")},
          {u8("SCHEDY1"), u8("")},
          {u8("DATEDELTIMEAM"), u8("")},
          {u8("DATEDELTIMEPM"), u8("")},
          {u8("DOV5M"), u8("")},
          {u8("ORIENT_YES"), u8("")},
          {u8("ORIENT_NO"), u8("P")},
          {u8("VITAL_A"), u8("")},
          {u8("MED_K"), u8("")}}},
        {"a delivery at 14:20",
         {{u8("DELIVERYDATE"), QDateTime(delivery.date(), QTime(0, 0))},
          {u8("DELIVERYTIME"), delivery}},
         {{u8("DATEDELM1"), u8("1")},
          {u8("DATEDELM2"), u8("2")},
          {u8("DATEDELD1"), u8("2")},
          {u8("DATEDELD2"), u8("5")},
          {u8("DATEDELY1"), u8("2")},
          {u8("DATEDELY4"), u8("6")},
          {u8("DATEDELTIMEAM"), u8("")},
          {u8("DATEDELTIMEPM"), u8("02:20 PM")}}},
        {"a delivery half an hour after midnight",
         {{u8("DELIVERYTIME"), QDateTime(QDate(2026, 12, 25), QTime(0, 30))}},
         {{u8("DATEDELTIMEAM"), u8("12:30 AM")}, {u8("DATEDELTIMEPM"), u8("")}}},
        {"a delivery date without its time",
         {{u8("DELIVERYDATE"), QDateTime(delivery.date(), QTime(0, 0))}},
         {{u8("DATEDELD2"), u8("5")},
          {u8("DATEDELTIMEAM"), u8("")},
          {u8("DATEDELTIMEPM"), u8("")}}},
        {"the visit dates of columns 5 and 12",
         {{u8("DOV_5"), QDateTime(QDate(2021, 3, 7), QTime(0, 0))},
          {u8("DOV_12"), QDateTime(QDate(2020, 11, 30), QTime(9, 15))}},
         {{u8("DOV5M"), u8("03")},
          {u8("DOV5D"), u8("07")},
          {u8("DOV5Y"), u8("21")},
          {u8("DOV12M"), u8("11")},
          {u8("DOV12D"), u8("30")},
          {u8("DOV12Y"), u8("20")},
          {u8("DOV4M"), u8("")},
          {u8("DOV6Y"), u8("")}}},
        {"the other dates, digit by digit",
         {{u8("IPC"), QDateTime(QDate(2026, 4, 9), QTime(8, 0))},
          {u8("CLIN_C_LMP"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
          {u8("EXPDATEOFDEL"), QDateTime(QDate(2026, 12, 6), QTime(0, 0))},
          {u8("FOLLOWUPCONS"), QDateTime(QDate(2027, 1, 2), QTime(0, 0))}},
         {{u8("IPCM1"), u8("0")},
          {u8("IPCM2"), u8("4")},
          {u8("IPCD2"), u8("9")},
          {u8("IPCY3"), u8("2")},
          {u8("LMPM2"), u8("3")},
          {u8("LMPD2"), u8("1")},
          {u8("EDODM1"), u8("1")},
          {u8("EDODD2"), u8("6")},
          {u8("SCHEDY4"), u8("7")},
          {u8("SCHEDD2"), u8("2")}}},
        {"flags: exactly \"Y\" ticks",
         {{u8("MEDRISK_K"), u8("Y")},
          {u8("MEDRISK_A"), u8("y")},
          {u8("OB_A"), u8("y")},
          {u8("OB_I"), u8("Y")},
          {u8("CLIN_B"), u8("Y")},
          {u8("DEVORIENTATION"), u8("Y")},
          {u8("BREASTFEEDING_DONE"), u8("Y")}},
         {{u8("MED_K"), u8("P")},
          {u8("MED_A"), u8("")},
          {u8("OB_A"), u8("")},
          {u8("OB_I"), u8("P")},
          {u8("VITAL_A"), u8("")},
          {u8("VITAL_B"), u8("P")},
          {u8("ORIENT_YES"), u8("P")},
          {u8("ORIENT_NO"), u8("")},
          {u8("BREASTFEED"), u8("P")},
          {u8("PERINEAL"), u8("")}}},
        {"an orientation stored in lower case ticks \"no\"",
         {{u8("DEVORIENTATION"), u8("y")}},
         {{u8("ORIENT_YES"), u8("")}, {u8("ORIENT_NO"), u8("P")}}},
    };

    TestDb db;
    DocumentStation ws(db);
    ASSERT_TRUE(ws.openStay(db, openCf3Stay(db)));
    Dataset& record = ws.rows(DocumentMode::Cf3);
    for (const PrepCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* column : caseColumns)
            record.setValue(u8(column), QVariant());
        for (const auto& [column, value] : c.record)
            record.setValue(column, value);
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
    DocumentStation ws(db, 3, u8("CRUZ, ANNA LIZA T., MD"));
    ASSERT_TRUE(ws.openStay(db, stay));
    Dataset& record = ws.rows(DocumentMode::Cf3);
    record.setValue(u8("DELIVERYDATE"), QDateTime(QDate(2026, 12, 25), QTime(0, 0)));
    record.setValue(u8("DELIVERYTIME"), QDateTime(QDate(2026, 12, 25), QTime(14, 20)));
    record.setValue(u8("DOV_5"), QDateTime(QDate(2021, 3, 7), QTime(0, 0)));
    record.setValue(u8("WEIGHT_5"), u8("58.5"));
    record.setValue(u8("MEDRISK_K"), u8("Y"));
    record.setValue(u8("OB_A"), u8("y"));
    record.setValue(u8("DEVORIENTATION"), QVariant());
    record.setValue(u8("OBINDEX"), u8("G2P1"));
    record.setValue(u8("FAMPLANNING_REMARKS"), u8("PILLS DISCUSSED"));
    Dataset& ob = ws.rows(DocumentMode::ObHistory);
    ob.setValue(u8("HEENT"), u8("PINK CONJUNCTIVAE"));
    ob.setValue(u8("BP"), u8("110/70"));
    QString course;
    for (int i = 1; i <= 500; ++i)
        course += u8("DAY%1 STABLE; ").arg(i);
    course += u8("COURSEEND");
    ws.rows(DocumentMode::DischargeSummary).setValue(u8("COURSEINTHEWARD"), course);
    // No CF4 was printed before: the hospital record is not read yet.
    ws.dm->documentData.brw_HCI.close();

    Cf3Printout printout(ws.dm->summaryData, ws.dm->documentData);
    Stay opened;
    opened.id = stay;
    opened.admittingDiagnosis = u8("G2P1 PREGNANCY UTERINE 38 WEEKS");
    opened.attendingPhysician = u8("DR. ATTENDING");
    printout.prepare(opened);
    QTemporaryDir dir;
    const QString path = dir.filePath(u8("cf3.pdf"));
    ASSERT_TRUE(writePdf(printout, path));
    const PdfText pdf(path);
    ASSERT_EQ(pdf.pages().size(), 3) << "the long course in the ward goes on on an added sheet";
    for (const PdfText::Page& page : pdf.pages()) {
        EXPECT_NEAR(page.size.width(), 215.9, 0.2);
        EXPECT_NEAR(page.size.height(), 355.6, 0.2);
    }

    // Page 1: the accreditation number one character per cell, the name,
    // the OB record's findings and the course, cut where its area ends.
    EXPECT_EQ(pdf.textIn(0, form(283, 162, 153, 13)), u8("H 0 1 0 1 2 3 4 5"));
    const QString first = pdf.pageText(0);
    EXPECT_TRUE(first.contains(printout.value(u8("PATNAME")).simplified()));
    EXPECT_FALSE(printout.value(u8("PATNAME")).isEmpty());
    EXPECT_EQ(pdf.textIn(0, form(92, 527, 284, 26)), u8("PINK CONJUNCTIVAE"));
    EXPECT_EQ(pdf.textIn(0, form(114.5, 500, 34, 11)), u8("110/70"));
    EXPECT_TRUE(first.contains(u8("DAY1 STABLE;")));
    EXPECT_FALSE(first.contains(u8("COURSEEND")));

    // Page 2: the delivery in the PM box (the "PM" beside it), none in the
    // AM box.
    EXPECT_EQ(pdf.textIn(1, form(370.5, 514.9, 17.3, 11.6)), u8("02:20"));
    EXPECT_EQ(pdf.textIn(1, form(370.5, 514.9, 30, 11.6)), u8("02:20 PM"));
    EXPECT_EQ(pdf.textIn(1, form(335.9, 514.9, 17.3, 11.6)), QString());
    // The visit of column 5 under "5th", its weight in that column.
    const double fifth = 3 * 38.88;
    EXPECT_EQ(pdf.textIn(1, form(154.46 + fifth, 362, 22.3, 11.3)), u8("5th"));
    EXPECT_EQ(pdf.textIn(1, form(145.82 + fifth, 375.9, 38.88, 11.6)), u8("03 07 21"));
    EXPECT_EQ(pdf.textIn(1, form(150.14 + fifth, 413.9, 31, 11.3)), u8("58.5"));
    EXPECT_EQ(pdf.textIn(1, form(145.82 + 2 * 38.88, 375.9, 38.88, 11.6)), QString());
    // 4k ticked; 3a stored "y" is not; an unanswered orientation ticks "no".
    EXPECT_TRUE(tickIn(pdf, 1, form(560.6, 241.2, 8.64, 11.3)));
    EXPECT_FALSE(tickIn(pdf, 1, form(128.5, 170.1, 8.64, 11.3)));
    EXPECT_FALSE(tickIn(pdf, 1, form(223.6, 316.8, 8.64, 11.3)));
    EXPECT_TRUE(tickIn(pdf, 1, form(240.9, 316.8, 8.64, 11.3)));
    EXPECT_EQ(pdf.textIn(1, form(128.9, 548, 47.6, 11.6)), u8("G2P1"));
    EXPECT_EQ(pdf.textIn(1, form(353.6, 750.5, 220.5, 11.3)), u8("PILLS DISCUSSED"));
    EXPECT_EQ(pdf.textIn(1, form(128.9, 270, 446, 18.6)), u8("G2P1 PREGNANCY UTERINE 38 WEEKS"));
    // The attending physician signs.
    EXPECT_EQ(pdf.textIn(1, form(55.4, 858, 220.5, 16)), u8("DR. ATTENDING"));

    // The added sheet carries the rest of the course.
    const QString added = pdf.pageText(2);
    EXPECT_TRUE(added.contains(u8("8. Course in the Wards ...")));
    EXPECT_TRUE(added.contains(u8("COURSEEND")));
}

} // namespace
} // namespace kelvor::test
