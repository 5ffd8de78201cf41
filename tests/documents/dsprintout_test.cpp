/*
 * Checks how the Discharge Summary printout lays out the course in the ward: short courses stay in
 * their box on page 1, long ones move whole to continuation pages. It also checks the page
 * numbering and that the printing user's name goes on the resident's line. Each case opens, as
 * user 3, the lowest-numbered stay without a record holder whose CF4 is unposted. It types N lines
 * of course, optionally sets a line counter, writes a PDF and reads its text back.
 */
#include "base/literal.h"
#include "documents/dsprintout.h"
#include "documentstation.h"
#include "pdftext.h"
#include "report/printout.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

// Four lines of course in the ward print on page 1; five send it whole to
// page 2 with "(see page 2)" in its box; the resident physician's line
// carries whoever prints.
TEST(DischargeSummaryPrintout, TheCourseInTheWardsPageCount) {
    const struct {
        const char* name;
        int lines;
        bool counted; // by the editor's memo, else by the page's box
        bool twoPages;
        int pages; // 0: more than two
    } cases[] = {
        {"four lines", 4, true, false, 1},
        {"five lines", 5, true, true, 2},
        {"without the editor, short", 3, false, false, 1},
        {"without the editor, long: the continuation runs on", 60, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDb db;
        const int stay =
            db.scalar(s("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                        "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'"))
                .toInt();
        DocumentStation ws(db, 3, s("CRUZ, ANNA LIZA T., MD"));
        ASSERT_TRUE(ws.openStay(db, stay));
        QStringList course;
        for (int i = 1; i <= c.lines; ++i)
            course << s("DAY%1 STABLE").arg(i);
        ws.rows(DocumentMode::DischargeSummary)
            .setValue(s("COURSEINTHEWARD"), course.join(s("\r\n")));
        DischargeSummaryPrintout printout(ws.dm->serverTime, ws.dm->summaryData,
                                          ws.dm->documentData);
        // Counts lines as newlines plus one: five lines joined by CRLF hold four "\n", giving 5.
        // Without a counter, the page's box decides.
        if (c.counted)
            printout.setLineCount([](const QString& text) { return int(text.count(s("\n")) + 1); });
        Stay opened;
        opened.id = stay;
        printout.prepare(opened, ws.session.username);
        QTemporaryDir dir;
        const QString path = dir.filePath(s("ds.pdf"));
        ASSERT_TRUE(writePdf(printout, path));
        const PdfText pdf(path);
        const int pages = int(pdf.pages().size());
        // A pages value of 0 means the case only requires more than two pages.
        if (c.pages > 0)
            ASSERT_EQ(pages, c.pages);
        else
            ASSERT_GT(pages, 2);
        // Every page must carry "Page n of N" with the final count.
        for (int page = 0; page < pages; ++page)
            EXPECT_TRUE(pdf.pageText(page).contains(s("Page %1 of %2").arg(page + 1).arg(pages)))
                << page + 1;
        EXPECT_NEAR(pdf.pages()[0].size.height(), 279.4, 0.2);
        const QString first = pdf.pageText(0);
        // With four lines, DAY4 is on page 1 and there is no "(see page 2)"; with five, DAY5 is
        // missing from page 1 and the box points to page 2.
        EXPECT_EQ(first.contains(s("(see page 2)")), c.twoPages);
        const QString last = s("DAY%1").arg(c.lines);
        EXPECT_EQ(first.contains(last), !c.twoPages);
        if (c.twoPages) {
            QString rest;
            for (int page = 1; page < pages; ++page)
                rest += pdf.pageText(page) + s(" ");
            EXPECT_TRUE(rest.contains(s("COURSE IN THE WARD (CONT.)")));
            EXPECT_TRUE(rest.contains(s("DAY1 ")));
            EXPECT_TRUE(rest.contains(last + s(" ")));
        }
        const QRectF resident = pdf.find(0, s("RESIDENT"));
        ASSERT_FALSE(resident.isEmpty());
        // Looks in a 110 by 6 strip starting 40 left of and 7 above the RESIDENT caption, where
        // the printing user's name is expected.
        EXPECT_TRUE(pdf.textIn(0, QRectF(resident.left() - 40, resident.top() - 7, 110, 6))
                        .contains(s("CRUZ, ANNA LIZA T., MD")));
    }
}

} // namespace
} // namespace kelvor::test
