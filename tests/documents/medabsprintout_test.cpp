#include "base/childprocess.h"
#include "documents/medabsprintout.h"
#include "documents/printout.h"
#include "documentstation.h"
#include "pdftext.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// The abstract as typed: an empty section keeps its numbered title, a long
// one runs over the page, every page ends with the signature lines and the
// form number; the patient's lines come from the stay.
TEST(MedicalAbstractPrintout, SectionsGrowOverPagesUnderTheirTitles) {
    TestDb db;
    const int stay = db.scalar(u8("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                                  "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'"))
                         .toInt();
    db.exec(u8("UPDATE HIS_HOSPITALRECORD SET DATETIMEDISCHARGED = NULL, LASTNAME = 'ABRIGO', "
               "FIRSTNAME = 'LUZ' WHERE ID = ?"),
            {stay});
    DocumentStation ws(db);
    ASSERT_TRUE(ws.openStay(db, stay));
    Dataset& abstract = ws.rows(DocumentMode::MedicalAbstract);
    QString medication;
    for (int i = 1; i <= 180; ++i)
        medication += u8("DRUG%1 500 MG TAB BID\n").arg(i);
    abstract.setValue(u8("BRIEFHISTORY"), u8("FEVER FOR THREE DAYS"));
    abstract.setValue(u8("PATPROCEDURE"), QVariant());
    abstract.setValue(u8("MEDICATION"), medication);

    MedicalAbstractPrintout printout(ws.dm->summaryData, ws.dm->documentData);
    printout.prepare(stay);
    QTemporaryDir dir;
    const QString path = dir.filePath(u8("medabs.pdf"));
    ASSERT_TRUE(writePdf(printout, path));
    const PdfText pdf(path);
    ASSERT_GE(pdf.pages().size(), 2) << "the long medication runs over the page";
    QString all;
    for (int page = 0; page < pdf.pages().size(); ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_NEAR(pdf.pages()[page].size.width(), 215.9, 0.2);
        EXPECT_NEAR(pdf.pages()[page].size.height(), 279.4, 0.2);
        const QString text = pdf.pageText(page);
        EXPECT_TRUE(text.contains(u8("F-HD-07.00")));
        EXPECT_TRUE(text.contains(u8("PHYSICIAN SIGNATURE OVER PRINTED NAME")));
        all += text + u8(" ");
    }
    const QString first = pdf.pageText(0);
    EXPECT_TRUE(first.contains(u8("MEDICAL ABSTRACT")));
    EXPECT_TRUE(first.contains(u8("ABRIGO, LUZ")));
    EXPECT_TRUE(first.contains(u8("STILL ADMITTED")));
    EXPECT_TRUE(
        first.contains(ws.dm->serverTime.serverDateTime().date().toString(u8("MM/dd/yyyy"))))
        << "a document not yet stored is dated today";
    for (const char* title :
         {"1. BRIEF HISTORY", "2. PHYSICAL ASSESSMENT", "3. IMPRESSION", "4. MEDICATION",
          "5. PROCEDURES", "6. FINAL DIAGNOSIS", "7. RECOMMENDATION"})
        EXPECT_TRUE(all.contains(u8(title))) << title;
    EXPECT_TRUE(all.contains(u8("FEVER FOR THREE DAYS")));
    // The medication prints whole (over 1,000 characters), on whichever
    // page, every line of it.
    EXPECT_EQ(printout.sections().at(3).content, medication.trimmed());
    const QStringList printed = all.split(QLatin1Char(' '));
    for (int i = 1; i <= 180; ++i)
        EXPECT_TRUE(printed.contains(u8("DRUG%1").arg(i))) << i;
}

} // namespace
} // namespace kelvor::test

namespace kelvor::test {
namespace {

// The number of pictures a PDF holds (poppler's pdfimages).
int picturesIn(const QString& path) {
    QProcess list;
    kelvor::startWithStandardChannelsOnly(list);
    list.start(u8("pdfimages"), {u8("-list"), path});
    if (!list.waitForFinished(60000))
        return -1;
    // Two lines of headings, then one line a picture.
    return int(QString::fromUtf8(list.readAllStandardOutput()).trimmed().split(u8("\n")).size()) -
           2;
}

// The letterhead carries the hospital's logo when its company record has
// one, and none otherwise.
TEST(MedicalAbstractPrintout, TheLetterheadCarriesTheHospitalsLogo) {
    for (bool logo : {false, true}) {
        SCOPED_TRACE(logo ? "with a logo" : "without");
        TestDb db;
        QByteArray png;
        if (logo) {
            QImage picture(60, 30, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
        }
        db.exec(u8("UPDATE SYS_COMPANYLIST SET LOGO = ? WHERE ID = 1"),
                {logo ? QVariant(png) : QVariant(QMetaType::fromType<QByteArray>())});
        const int stay = db.scalar(u8("SELECT MIN(HOSPITALRECORDID) FROM HIS_PHICCF4")).toInt();
        DocumentStation ws(db);
        ASSERT_TRUE(ws.openStay(db, stay));
        MedicalAbstractPrintout printout(ws.dm->summaryData, ws.dm->documentData);
        printout.prepare(stay);
        QTemporaryDir dir;
        const QString path = dir.filePath(u8("medabs.pdf"));
        ASSERT_TRUE(writePdf(printout, path));
        EXPECT_EQ(picturesIn(path), logo ? 1 : 0);
    }
}

} // namespace
} // namespace kelvor::test

namespace kelvor::test {
namespace {

// A "word" longer than a page (a pasted run without blanks) is broken where
// the pages end rather than lost; the words after it print too.
TEST(MedicalAbstractPrintout, AWordLongerThanAPagePrintsOverThePages) {
    TestDb db;
    const int stay = db.scalar(u8("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                                  "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'"))
                         .toInt();
    DocumentStation ws(db);
    ASSERT_TRUE(ws.openStay(db, stay));
    const int length = 12000;
    ws.rows(DocumentMode::MedicalAbstract)
        .setValue(u8("MEDICATION"),
                  u8("FIRSTWORD ") + QString(length, QLatin1Char('X')) + u8(" LASTWORD"));
    MedicalAbstractPrintout printout(ws.dm->summaryData, ws.dm->documentData);
    printout.prepare(stay);
    QTemporaryDir dir;
    const QString path = dir.filePath(u8("medabs.pdf"));
    ASSERT_TRUE(writePdf(printout, path));
    const PdfText pdf(path);
    ASSERT_GE(pdf.pages().size(), 2);
    qsizetype printed = 0;
    QStringList all;
    for (const PdfText::Page& page : pdf.pages()) {
        for (const PdfText::Word& word : page.words) {
            all << word.text;
            if (!word.text.isEmpty() && word.text.count(QLatin1Char('X')) == word.text.size())
                printed += word.text.size();
        }
    }
    EXPECT_EQ(printed, length);
    EXPECT_TRUE(all.contains(u8("FIRSTWORD")));
    EXPECT_TRUE(all.contains(u8("LASTWORD")));
    EXPECT_TRUE(all.contains(u8("RECOMMENDATION"))) << "the sections after it";
}

} // namespace
} // namespace kelvor::test
