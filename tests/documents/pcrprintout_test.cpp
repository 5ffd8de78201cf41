/*
 * Prints the Patient's Clinical Record for one open stay to a PDF and reads the PDF back to check
 * which texts land on which of its two pages. The loop runs the same checks twice. In one pass the
 * stay's Medical Abstract row is deleted and never rewritten; in the other an impression is typed
 * into it. Ticks are checked by reading a small box just left of each complaint's label.
 */
#include "base/literal.h"
#include "documents/pcrprintout.h"
#include "documentstation.h"
#include "pdftext.h"
#include "report/printout.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

// The check mark a ticked box prints, compared with the text read from just left of a label.
const QString tick = QString(QChar(0x2713));

// The PCR's two pages: its own texts, the summary's ticks, the Medical
// Abstract's impression as admitting diagnosis (empty while the abstract
// was never written), the printing user as admitting physician.
TEST(PcrPrintout, TwoPagesFromTheRecordTheSummaryAndTheAbstract) {
    for (bool abstract : {false, true}) {
        SCOPED_TRACE(abstract ? "with an impression" : "abstract never written");
        TestDb db;
        // The lowest hospital record among CF4 rows that have no record holder and are not posted,
        // picked the same way as in the printout-words test.
        const int stay =
            db.scalar(s("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                        "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'"))
                .toInt();
        // The abstract row is deleted first, so the "abstract never written" pass starts with no
        // row at all.
        db.exec(s("DELETE FROM HIS_PHICMEDABSTRACT WHERE HOSPRECID = ?"), {stay});
        DocumentStation ws(db, 3, s("CRUZ, ANNA LIZA T., MD"));
        ASSERT_TRUE(ws.openStay(db, stay));
        if (abstract)
            ws.rows(DocumentMode::MedicalAbstract).setValue(s("IMPRESSION"), s("IMPRESSIONX"));
        Dataset& pcr = ws.rows(DocumentMode::ClinicalRecord);
        pcr.setValue(s("FAMHISTORY"), s("HYPERTENSION IN FATHER"));
        pcr.setValue(s("NEUROEXAM"), s("GCS FIFTEEN"));
        Dataset& summary = ws.dm->summaryData.qry_RFA;
        summary.setValue(s("FEVER"), s("Y"));
        // Lower-case "y" is expected to print no tick, as the Cough check below shows; only
        // upper-case "Y" ticks a box.
        summary.setValue(s("COUGH"), s("y"));
        summary.setValue(s("CHESTWHEEZING"), s("Y"));

        PcrPrintout printout(ws.dm->summaryData, ws.dm->documentData);
        Stay opened;
        opened.id = stay;
        opened.attendingPhysician = s("DR. ATTENDING");
        printout.prepare(opened, ws.session.username);
        QTemporaryDir dir;
        const QString path = dir.filePath(s("pcr.pdf"));
        ASSERT_TRUE(writePdf(printout, path));
        const PdfText pdf(path);
        ASSERT_EQ(pdf.pages().size(), 2);
        EXPECT_NEAR(pdf.pages()[1].size.height(), 279.4, 0.2);
        const QString first = pdf.pageText(0);
        const QString second = pdf.pageText(1);
        EXPECT_TRUE(first.contains(s("HYPERTENSION IN FATHER")));
        const QRectF fever = pdf.find(0, s("Fever"));
        const QRectF cough = pdf.find(0, s("Cough"));
        ASSERT_FALSE(fever.isEmpty());
        ASSERT_FALSE(cough.isEmpty());
        // The box starts 5 points left of the label and is 4.5 wide, so it covers the tick's
        // column and stops short of the label's first letter.
        EXPECT_EQ(pdf.textIn(0, QRectF(fever.left() - 5, fever.top() - 1, 4.5, 5)), tick);
        EXPECT_EQ(pdf.textIn(0, QRectF(cough.left() - 5, cough.top() - 1, 4.5, 5)), QString());
        const QRectF wheezes = pdf.find(1, s("Wheezes"));
        ASSERT_FALSE(wheezes.isEmpty());
        EXPECT_EQ(pdf.textIn(1, QRectF(wheezes.left() - 5, wheezes.top() - 1, 4.5, 5)), tick);
        EXPECT_TRUE(second.contains(s("GCS FIFTEEN")));
        EXPECT_TRUE(second.contains(s("F-ER-16.00")));
        EXPECT_EQ(second.contains(s("IMPRESSIONX")), abstract);
        const QRectF admitting = pdf.find(1, s("PHYSICIAN:"));
        ASSERT_FALSE(admitting.isEmpty());
        // The name is looked for in a 5-high strip directly under "PHYSICIAN:". It is the user the
        // DocumentStation was built with, not the stay's attending physician.
        EXPECT_TRUE(pdf.textIn(1, QRectF(0, admitting.bottom(), 216, 5))
                        .contains(s("CRUZ, ANNA LIZA T., MD")));
        EXPECT_TRUE(second.contains(s("DR. ATTENDING")));
    }
}

} // namespace
} // namespace kelvor::test
