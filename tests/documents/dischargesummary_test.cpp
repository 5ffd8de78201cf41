/*
 * Tests that storing a stay's Discharge Summary either copies the course in the ward from the
 * stay's uncancelled doctor's orders and the history from its clinical summary, or keeps the typed
 * text, and that later stores stamp the updater. DocumentStation logs in user 2, narrows the
 * clinical summary query to the stay and opens the document. The helpers find a suitable stay,
 * read the stored row back and rebuild the course text the copy is expected to produce. Each case
 * works on a fresh TestDb.
 */
#include "app/programdata.h"
#include "base/literal.h"
#include "documents/dischargesummary.h"
#include "testdb.h"
#include "users/session.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

// A workstation with the Discharge Summary of one stay open, the stay's
// clinical summary read as the editor reads it.
struct DocumentStation {
    DocumentStation(TestDb& db, int stay, bool newSummary = false)
        : dm(db.openModule())
        , document(dm->db_1, dm->serverTime, dm->summaryData, dm->documentData, dm->orderData,
                   session) {
        // User id 2 is the value the copy test later expects in CREATEDBYID.
        session.loggedIn = true;
        session.userid = 2;
        // The summary query is narrowed to this stay before open(), so the document sees only that
        // stay's clinical summary rows.
        dm->summaryData.qry_RFA.reopenWhere(s("WHERE HOSPITALRECORDID = ?"), {stay});
        Stay opened;
        opened.id = stay;
        document.open(opened, newSummary);
    }
    Session session;
    std::unique_ptr<ProgramData> dm;
    DischargeSummary document;
};

QVariant stored(TestDb& db, int stay, const char* column) {
    QSqlQuery row(db.db());
    // ORDER BY ID reads the first row; storedRows checks separately that there is only one.
    row.prepare(s("SELECT * FROM HIS_PHICDISCHARGESUMMARY WHERE HOSPRECID = ? ORDER BY ID"));
    row.addBindValue(stay);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void; with no row the returned QVariant is invalid.
    EXPECT_TRUE(row.exec() && row.next()) << "the stay has a discharge summary";
    return row.value(s(column));
}

int storedRows(TestDb& db, int stay) {
    return db.scalar(s("SELECT COUNT(*) FROM HIS_PHICDISCHARGESUMMARY WHERE HOSPRECID = ?"), {stay})
        .toInt();
}

// A stay with a clinical summary and no Discharge Summary yet; with or
// without doctor's orders.
int stayWithSummary(TestDb& db, bool withOrders) {
    // MAX picks the highest matching stay id; with no match it is NULL, toInt() gives 0, and the
    // copy test stops on ASSERT_GT.
    const QString summariesWithoutDocument =
        s("SELECT MAX(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE NOT EXISTS (SELECT 1 FROM "
          "HIS_PHICDISCHARGESUMMARY D WHERE D.HOSPRECID = C.HOSPITALRECORDID) AND "
          "C.HISTORYOFPRESENTILLNESS IS NOT NULL AND ");
    const QString orders = s("EXISTS (SELECT 1 FROM HIS_DOCTORSORDER O WHERE O.HOSPITALRECNO = "
                             "C.HOSPITALRECORDID AND O.CANCELLED = 'N')");
    // The base query ends in "AND ", so either EXISTS or NOT EXISTS over the orders completes it.
    return db.scalar(summariesWithoutDocument + (withOrders ? orders : s("NOT ") + orders)).toInt();
}

// The course in the ward as the stay's orders give it.
QString expectedCourse(TestDb& db, int stay) {
    QSqlQuery orders(db.db());
    orders.prepare(s("SELECT DATEORDERED, DOCTORSORDER FROM HIS_DOCTORSORDER WHERE "
                     "HOSPITALRECNO = ? AND CANCELLED = 'N' ORDER BY ID"));
    orders.addBindValue(stay);
    EXPECT_TRUE(orders.exec());
    QString course;
    // Each order adds its date as MM/dd/yyyy, " - ", CRLF, the trimmed order text and CRLF; an
    // order typed "  IVF  " adds its date, " - \r\n" and "IVF\r\n". A stay with no orders gives an
    // empty string.
    while (orders.next())
        course += orders.value(0).toDate().toString(s("MM/dd/yyyy")) + s(" - \r\n") +
                  orders.value(1).toString().trimmed() + s("\r\n");
    return course;
}

TEST(DischargeSummaryCopy, FromTheOrdersAndTheHistoryOrAsTyped) {
    const struct {
        const char* name;
        bool withOrders;
        bool copy;
    } cases[] = {
        {"copied, with orders", true, true},
        {"copied, without orders: the course is emptied", false, true},
        {"answered No: stored as typed", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDb db;
        const int stay = stayWithSummary(db, c.withOrders);
        ASSERT_GT(stay, 0);
        DocumentStation ws(db, stay);
        Dataset& rows = ws.document.rows();
        // Until the first store the document's row is still being inserted.
        ASSERT_EQ(rows.state(), Dataset::State::Insert) << "a new row until first stored";
        rows.setValue(s("COURSEINTHEWARD"), s("TYPED COURSE"));
        rows.setValue(s("BRIEFCLINICALHISTORY"), s("TYPED HISTORY"));
        rows.setValue(s("PERTINENTLABFINDINGS"), s("CBC NORMAL"));

        // store() receives the copy answer; its empty result means no text had to be cut.
        EXPECT_TRUE(ws.document.store(c.copy).isEmpty()) << "nothing had to be cut";

        const QString history = db.scalar(s("SELECT HISTORYOFPRESENTILLNESS FROM HIS_PHICCF4 WHERE "
                                            "HOSPITALRECORDID = ? ORDER BY ID"),
                                          {stay})
                                    .toString();
        EXPECT_EQ(storedRows(db, stay), 1);
        EXPECT_EQ(stored(db, stay, "COURSEINTHEWARD").toString(),
                  c.copy ? expectedCourse(db, stay) : s("TYPED COURSE"));
        // Without orders, the copied course is empty, so the typed "TYPED COURSE" must have been
        // overwritten rather than kept.
        if (c.copy && !c.withOrders) {
            EXPECT_TRUE(stored(db, stay, "COURSEINTHEWARD").toString().isEmpty());
        }
        EXPECT_EQ(stored(db, stay, "BRIEFCLINICALHISTORY").toString(),
                  c.copy ? history : s("TYPED HISTORY"));
        EXPECT_EQ(stored(db, stay, "PERTINENTLABFINDINGS").toString(), s("CBC NORMAL"))
            << "the copy leaves the lab findings";
        // A first store sets the creator and creation time but leaves the updater empty.
        EXPECT_EQ(stored(db, stay, "CREATEDBYID").toInt(), 2);
        EXPECT_FALSE(stored(db, stay, "CREATEDDATETIME").isNull());
        EXPECT_TRUE(stored(db, stay, "UPDATEDBYID").isNull());
        // After storing, the row is read back and left in Edit state.
        EXPECT_EQ(rows.state(), Dataset::State::Edit) << "read again, in editing";
    }
}

// A document once stored is updated by the next store; a page change's save
// never creates one.
TEST(DischargeSummaryStore, StampsTheUpdaterAndNeverCreatesOnAPageChange) {
    TestDb db;
    const int stay = stayWithSummary(db, true);
    DocumentStation ws(db, stay);
    // Before anything is stored, stageUpdate returns nullptr and writes no row.
    EXPECT_EQ(ws.document.stageUpdate(ws.dm->serverTime.serverDateTime()), nullptr);
    EXPECT_EQ(storedRows(db, stay), 0) << "a page change stores nothing new";

    ws.document.store(false);
    const QVariant created = stored(db, stay, "CREATEDDATETIME");
    // Switching to user 3 lets the test tell the updater apart from creator 2.
    ws.session.userid = 3;
    ws.document.rows().setValue(s("PERTINENTLABFINDINGS"), s("CXR CLEAR"));
    // The update is staged, applied through db_1 and then followed by stored(), as the page change
    // does.
    Dataset* staged = ws.document.stageUpdate(ws.dm->serverTime.serverDateTime());
    ASSERT_NE(staged, nullptr);
    ws.dm->db_1.applyUpdates({staged});
    ws.document.stored();
    EXPECT_EQ(storedRows(db, stay), 1);
    EXPECT_EQ(stored(db, stay, "PERTINENTLABFINDINGS").toString(), s("CXR CLEAR"));
    EXPECT_EQ(stored(db, stay, "UPDATEDBYID").toInt(), 3);
    EXPECT_EQ(stored(db, stay, "CREATEDBYID").toInt(), 2);
    // The update leaves the creation time unchanged.
    EXPECT_EQ(stored(db, stay, "CREATEDDATETIME"), created);
}

} // namespace
} // namespace kelvor::test
