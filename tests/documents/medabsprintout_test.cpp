#include "base/childprocess.h"
#include "base/literal.h"
#include "documents/medabsprintout.h"
#include "documentstation.h"
#include "pdftext.h"
#include "report/printout.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

// The abstract as typed: an empty section keeps its numbered title, a long
// one runs over the page, every page ends with the signature lines and the
// form number; the patient's lines come from the stay.
TEST(MedicalAbstractPrintout, SectionsGrowOverPagesUnderTheirTitles) {
    TestDb db;
    const int stay = db.scalar(s("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                                 "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'"))
                         .toInt();
    db.exec(s("UPDATE HIS_HOSPITALRECORD SET DATETIMEDISCHARGED = NULL, LASTNAME = 'ABRIGO', "
              "FIRSTNAME = 'LUZ' WHERE ID = ?"),
            {stay});
    DocumentStation ws(db);
    ASSERT_TRUE(ws.openStay(db, stay));
    Dataset& abstract = ws.rows(DocumentMode::MedicalAbstract);
    QString medication;
    for (int i = 1; i <= 180; ++i)
        medication += s("DRUG%1 500 MG TAB BID\n").arg(i);
    abstract.setValue(s("BRIEFHISTORY"), s("FEVER FOR THREE DAYS"));
    abstract.setValue(s("PATPROCEDURE"), QVariant());
    abstract.setValue(s("MEDICATION"), medication);

    MedicalAbstractPrintout printout(ws.dm->summaryData, ws.dm->documentData);
    printout.prepare(stay);
    QTemporaryDir dir;
    const QString path = dir.filePath(s("medabs.pdf"));
    ASSERT_TRUE(writePdf(printout, path));
    const PdfText pdf(path);
    ASSERT_GE(pdf.pages().size(), 2) << "the long medication runs over the page";
    QString all;
    for (int page = 0; page < pdf.pages().size(); ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_NEAR(pdf.pages()[page].size.width(), 215.9, 0.2);
        EXPECT_NEAR(pdf.pages()[page].size.height(), 279.4, 0.2);
        const QString text = pdf.pageText(page);
        EXPECT_TRUE(text.contains(s("F-HD-07.00")));
        EXPECT_TRUE(text.contains(s("PHYSICIAN SIGNATURE OVER PRINTED NAME")));
        all += text + s(" ");
    }
    const QString first = pdf.pageText(0);
    EXPECT_TRUE(first.contains(s("MEDICAL ABSTRACT")));
    EXPECT_TRUE(first.contains(s("ABRIGO, LUZ")));
    EXPECT_TRUE(first.contains(s("STILL ADMITTED")));
    EXPECT_TRUE(first.contains(ws.dm->serverTime.serverDateTime().date().toString(s("MM/dd/yyyy"))))
        << "a document not yet stored is dated today";
    for (const char* title :
         {"1. BRIEF HISTORY", "2. PHYSICAL ASSESSMENT", "3. IMPRESSION", "4. MEDICATION",
          "5. PROCEDURES", "6. FINAL DIAGNOSIS", "7. RECOMMENDATION"})
        EXPECT_TRUE(all.contains(s(title))) << title;
    EXPECT_TRUE(all.contains(s("FEVER FOR THREE DAYS")));
    // The medication prints whole (over 1,000 characters), on whichever
    // page, every line of it.
    EXPECT_EQ(printout.sections().at(3).content, medication.trimmed());
    const QStringList printed = all.split(QLatin1Char(' '));
    for (int i = 1; i <= 180; ++i)
        EXPECT_TRUE(printed.contains(s("DRUG%1").arg(i))) << i;
}

} // namespace
} // namespace kelvor::test

namespace kelvor::test {
namespace {

// The number of pictures a PDF holds (poppler's pdfimages).
int picturesIn(const QString& path) {
    QProcess list;
    kelvor::startWithStandardChannelsOnly(list);
    list.start(s("pdfimages"), {s("-list"), path});
    if (!list.waitForFinished(60000))
        return -1;
    // Two lines of headings, then one line a picture.
    return int(QString::fromUtf8(list.readAllStandardOutput()).trimmed().split(s("\n")).size()) - 2;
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
        db.exec(s("UPDATE SYS_COMPANYLIST SET LOGO = ? WHERE ID = 1"),
                {logo ? QVariant(png) : QVariant(QMetaType::fromType<QByteArray>())});
        const int stay = db.scalar(s("SELECT MIN(HOSPITALRECORDID) FROM HIS_PHICCF4")).toInt();
        DocumentStation ws(db);
        ASSERT_TRUE(ws.openStay(db, stay));
        MedicalAbstractPrintout printout(ws.dm->summaryData, ws.dm->documentData);
        printout.prepare(stay);
        QTemporaryDir dir;
        const QString path = dir.filePath(s("medabs.pdf"));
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
    const int stay = db.scalar(s("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                                 "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'"))
                         .toInt();
    DocumentStation ws(db);
    ASSERT_TRUE(ws.openStay(db, stay));
    const int length = 12000;
    ws.rows(DocumentMode::MedicalAbstract)
        .setValue(s("MEDICATION"),
                  s("FIRSTWORD ") + QString(length, QLatin1Char('X')) + s(" LASTWORD"));
    MedicalAbstractPrintout printout(ws.dm->summaryData, ws.dm->documentData);
    printout.prepare(stay);
    QTemporaryDir dir;
    const QString path = dir.filePath(s("medabs.pdf"));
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
    EXPECT_TRUE(all.contains(s("FIRSTWORD")));
    EXPECT_TRUE(all.contains(s("LASTWORD")));
    EXPECT_TRUE(all.contains(s("RECOMMENDATION"))) << "the sections after it";
}

} // namespace
} // namespace kelvor::test
