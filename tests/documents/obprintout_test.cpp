#include "base/literal.h"
#include "documents/obprintout.h"
#include "documentstation.h"
#include "pdftext.h"
#include "report/printout.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

// The OB record as the editor holds it lands in its boxes; the signature
// line carries whoever prints; a text too long for its box goes on on an
// added sheet.
TEST(ObPrintout, TheRecordInItsBoxesAndThePrintingUsersName) {
    TestDb db;
    const int stay = db.scalar(s("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                                 "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'"))
                         .toInt();
    DocumentStation ws(db, 3, s("CRUZ, ANNA LIZA T., MD"));
    ASSERT_TRUE(ws.openStay(db, stay));
    Dataset& ob = ws.rows(DocumentMode::ObHistory);
    ob.setValue(s("LMP"), s("03/09/2026"));
    ob.setValue(s("GRAVIDA"), s("3"));
    ob.setValue(s("LIVING"), s("2"));
    ob.setValue(s("PLACEOFCONF2"), s("TARLAC PROVINCIAL"));
    ob.setValue(s("YEAR1"), QVariant());
    ob.setValue(s("YEAR2"), 2019);
    ob.setValue(s("BP"), s("110/70"));
    QString skin;
    for (int i = 1; i <= 60; ++i)
        skin += s("FINDING%1; ").arg(i);
    skin += s("SKINEND");
    ob.setValue(s("SKIN"), skin);

    ObPrintout printout(ws.dm->summaryData, ws.dm->documentData);
    Stay opened;
    opened.id = stay;
    opened.attendingPhysician = s("DR. ATTENDING");
    printout.prepare(opened, ws.session.username);
    QTemporaryDir dir;
    const QString path = dir.filePath(s("ob.pdf"));
    ASSERT_TRUE(writePdf(printout, path));
    const PdfText pdf(path);
    ASSERT_EQ(pdf.pages().size(), 2) << "the long skin findings go on on an added sheet";
    EXPECT_NEAR(pdf.pages()[0].size.height(), 279.4, 0.2);
    const QString first = pdf.pageText(0);
    EXPECT_TRUE(first.contains(s("OBSTETRICAL HISTORY AND PHYSICAL EXAMINATION")));
    EXPECT_TRUE(first.contains(s("LMP: 03/09/2026")));
    EXPECT_TRUE(first.contains(s("110/70")));
    EXPECT_TRUE(first.contains(s("TARLAC PROVINCIAL")));
    // A year left empty prints nothing (not "0"); one typed prints.
    const QRectF g1 = pdf.find(0, s("G1"));
    const QRectF g2 = pdf.find(0, s("G2"));
    ASSERT_FALSE(g1.isEmpty());
    ASSERT_FALSE(g2.isEmpty());
    EXPECT_EQ(pdf.textIn(0, QRectF(g1.right() + 2, g1.top() - 1, 12, g1.height() + 2)), QString());
    EXPECT_EQ(pdf.textIn(0, QRectF(g2.right() + 2, g2.top() - 1, 12, g2.height() + 2)), s("2019"));
    EXPECT_TRUE(first.contains(s("DR. ATTENDING")));
    // The signature line: the printing user, not the attending physician.
    const QRectF caption = pdf.find(0, s("Signature"));
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_EQ(pdf.textIn(0, QRectF(caption.left() - 30, caption.top() - 7, 110, 6)),
              s("CRUZ, ANNA LIZA T., MD"));
    // The OB score's G and L hold their numbers.
    const QRectF g = pdf.find(0, s("G"));
    ASSERT_FALSE(g.isEmpty());
    EXPECT_EQ(pdf.textIn(0, QRectF(g.right(), g.top() - 1, 18, g.height() + 2)), s("3"));
    EXPECT_TRUE(first.contains(s("FINDING1;")));
    EXPECT_FALSE(first.contains(s("SKINEND")));
    EXPECT_TRUE(pdf.pageText(1).contains(s("SKIN: ...")));
    EXPECT_TRUE(pdf.pageText(1).contains(s("SKINEND")));
}

} // namespace
} // namespace kelvor::test
