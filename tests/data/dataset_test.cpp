/*
 * Tests how Dataset behaves on a data module (Tdm_1) opened over a bare test schema. The areas
 * covered are replaceable SQL lines with bound values, value conversion, packed row storage,
 * generator keys on append, the pending-change cache that applyUpdates writes, conflicts with
 * other workstations, in-memory tables, locate and navigation, computed columns, view
 * notifications and the table model. Each test puts its rows in directly through TestDb::exec,
 * drives one dataset of the module, then checks the dataset or reads the table back with
 * db.scalar. A second module from openModule on the same database plays another workstation.
 */
#include "base/literal.h"
#include "data/datasetmodel.h"
#include "data/dm1.h"
#include "testdb.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::TestDb;

namespace {

// Small fixtures on the bare schema: each test arranges only the rows that
// show what it checks.
class DatasetTest : public ::testing::Test {
protected:
    // Writes straight to INV_ROUTE, bypassing Dataset, so a test's starting rows do not depend on
    // the write path it may be testing; cancelled defaults to "N".
    void addRoute(int id, const QString& name, const QString& cancelled = s("N")) {
        db.exec(s("INSERT INTO INV_ROUTE (ID, NAME, CANCELLED) VALUES (?, ?, ?)"),
                {id, name, cancelled});
    }
    // Counts the table's rows on the database itself, so the tests can check what was or was not
    // written behind the dataset.
    int routeCount() { return db.scalar(s("SELECT COUNT(*) FROM INV_ROUTE")).toInt(); }

    // Members initialise in declaration order, so db must stay above dm, whose initialiser calls
    // db.openModule(); gtest builds a new fixture, and so a new empty database, for each test.
    TestDb db{TestDb::Template::Empty};
    std::unique_ptr<Tdm_1> dm = db.openModule();
};

TEST_F(DatasetTest, ReplacedLineStaysUntilTheNextReplacement) {
    addRoute(1, s("Oral"));
    addRoute(2, s("IV"));
    addRoute(3, s("IM"), s("Y"));
    Dataset& routes = dm->brw_Route;

    routes.setLine(2, s("WHERE CANCELLED = ?"), {s("N")});
    routes.open();
    EXPECT_EQ(routes.recordCount(), 2);
    EXPECT_EQ(routes.statement(), s("SELECT * \nFROM INV_ROUTE\nWHERE CANCELLED = ?\nORDER BY ID"));

    // Reopened without a new filter: the previous one still applies.
    routes.close();
    // Close and open keep the replaced line: a filter lasts until setLine is called again.
    routes.open();
    EXPECT_EQ(routes.recordCount(), 2);

    routes.close();
    routes.setLine(2, s("WHERE NAME = ?"), {s("IM")});
    routes.open();
    ASSERT_EQ(routes.recordCount(), 1);
    EXPECT_EQ(routes.asString(s("NAME")), s("IM"));

    routes.close();
    // A null QString empties the line, so the filter is dropped and the cancelled row 3 comes back
    // too.
    routes.setLine(2, QString());
    routes.open();
    EXPECT_EQ(routes.recordCount(), 3);
}

TEST_F(DatasetTest, StatementEndingWithSemicolonLineOpens) {
    addRoute(1, s("Oral"));
    Dataset& routes = dm->qry_Route; // last line ";"
    // qry_Route's SQL ends in a line holding only ";"; the statement sent must leave it out, or
    // the open would fail.
    routes.setLine(2, s("WHERE ID = ?"), {1});
    routes.open();
    EXPECT_EQ(routes.recordCount(), 1);
    EXPECT_FALSE(routes.statement().endsWith(QLatin1Char(';')));
}

TEST_F(DatasetTest, LineWithWrongNumberOfValuesIsRefused) {
    // setLine counts the placeholders against the values given (two "?" but one value) and refuses
    // a line index past the SQL's end.
    EXPECT_THROW(dm->brw_Route.setLine(2, s("WHERE ID = ? OR ID = ?"), {1}), DbError);
    EXPECT_THROW(dm->brw_Route.setLine(9, s("WHERE ID = 1")), DbError);
    EXPECT_EQ(dm->brw_Route.line(2), QString());
}

// Quotes, semicolons and comment markers must travel only as bound values: each is stored as
// typed, found once by a bound WHERE, and no embedded statement runs.
TEST_F(DatasetTest, HostileTextIsStoredAndFoundAsText) {
    const QStringList hostile = {
        s("O'Brien"),         s("x'; DELETE FROM INV_ROUTE; --"), s("a;b"), s("/* comment */ --"),
        s("\" OR \"\" = \""),
    };
    addRoute(100, s("Oral"));
    Dataset& writer = dm->qry_Route;
    // No route has ID 0, so the writer opens empty and holds only the rows appended below.
    writer.setLine(2, s("WHERE ID = 0"));
    writer.open();
    for (const QString& text : hostile) {
        writer.append();
        writer.setValue(s("NAME"), text);
        writer.post();
    }
    writer.applyUpdates();
    // The hostile rows plus row 100 and nothing else: no text deleted or added rows.
    EXPECT_EQ(routeCount(), hostile.size() + 1);

    Dataset& reader = dm->brw_Route;
    for (const QString& text : hostile) {
        SCOPED_TRACE(text.toStdString());
        reader.close();
        reader.setLine(2, s("WHERE NAME = ?"), {text});
        reader.open();
        ASSERT_EQ(reader.recordCount(), 1);
        EXPECT_EQ(reader.asString(s("NAME")), text);
    }
    reader.close();
    // The classic always-true text is bound as a value, so it matches no name instead of every
    // row.
    reader.setLine(2, s("WHERE NAME = ?"), {s("' OR '1'='1")});
    reader.open();
    EXPECT_EQ(reader.recordCount(), 0);
    EXPECT_EQ(routeCount(), hostile.size() + 1);
}

TEST_F(DatasetTest, FixedLengthTextLosesTrailingBlanksOthersKeepThem) {
    // ID goes in as the double 10001.0; the checks below read it back as the integer 10001 and as
    // the text "10001".
    db.exec(s("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, FIRSTNAME, NURSE, CANCELLED) "
              "VALUES (?, ?, ?, ?, 'N')"),
            {10001.0, s("DELA PEÑA"), s("JUAN"), s("ANA  ")});
    db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, VITALHR) VALUES (1, 10001, '80')"));
    db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID) VALUES (2, 10001)"));

    Dataset& list = dm->brw_IpdList;
    list.setLine(3, s("WHERE D.ID = ?"), {10001});
    list.open();
    ASSERT_EQ(list.recordCount(), 1);
    EXPECT_EQ(list.asString(s("LASTNAME")), s("DELA PEÑA"));
    EXPECT_EQ(list.asString(s("FIRSTNAME")), s("JUAN"));
    // The two trailing blanks of NURSE survive the round trip.
    EXPECT_EQ(list.asString(s("NURSE")), s("ANA  "));
    EXPECT_EQ(list.asInteger(s("ID")), 10001);
    EXPECT_EQ(list.asString(s("ID")), s("10001"));

    // The heart rate keeps its width; an unset one stays null.
    Dataset& summaries = dm->brw_RFA;
    summaries.open();
    // locate moves the cursor to the first row whose ID matches and returns whether one was found.
    ASSERT_TRUE(summaries.locate(s("ID"), 1));
    // The stored "80" comes back padded with blanks to 100 characters.
    EXPECT_EQ(summaries.asString(s("VITALHR")), s("80").leftJustified(100, QLatin1Char(' ')));
    ASSERT_TRUE(summaries.locate(s("ID"), 2));
    // The second row never set VITALHR, so it reads null rather than 100 blanks.
    EXPECT_TRUE(summaries.isNull(s("VITALHR")));
}

TEST_F(DatasetTest, TextAndBinaryBlobsRoundTrip) {
    // Longer than a bound VARCHAR can be: the text goes in as a BLOB.
    const QString course = s("Pasyente ni Dr. Peña: ") + QString(40000, QLatin1Char('x'));
    Dataset& dis = dm->qry_DisSum;
    dis.setLine(2, s("WHERE ID = 0"));
    dis.open();
    dis.append();
    dis.setValue(s("HOSPRECID"), 10001);
    dis.setValue(s("COURSEINTHEWARD"), course);
    dis.post();
    // The ID is readable right after post, before applyUpdates, because append already gave the
    // row its key.
    const int id = dis.asInteger(s("ID"));
    dis.applyUpdates();
    dis.close();
    // Reopening on that key fetches the row as written, not the cached copy.
    dis.setLine(2, s("WHERE ID = ?"), {id});
    dis.open();
    ASSERT_EQ(dis.recordCount(), 1);
    // A text BLOB must come back as a QString, not as a byte array.
    EXPECT_EQ(dis.value(s("COURSEINTHEWARD")).typeId(), QMetaType::QString);
    EXPECT_EQ(dis.asString(s("COURSEINTHEWARD")), course);

    const QByteArray logo = QByteArray::fromHex("ffd8ffe000104a46494600c3a9ff00");
    // A binary BLOB inserted directly must read back byte for byte through LOGO.
    db.exec(s("INSERT INTO SYS_COMPANYLIST (ID, NAME, LOGO) VALUES (1, 'H', ?)"), {logo});
    dm->brw_CompanyInfo.open();
    EXPECT_EQ(dm->brw_CompanyInfo.value(s("LOGO")).toByteArray(), logo);
}

// Rows are kept packed with offsets of two bytes below 32 KB and of four
// above: every size reads back whole, nulls before and after the long value
// included, whichever side of the limit the row falls.
TEST_F(DatasetTest, RowsOfEverySizeReadBackWhole) {
    // -1 stands for a null LOGO; the other entries are LOGO lengths, from empty to well past 64
    // KB.
    QList<int> sizes = {-1, 0, 1, 100, 32000, 40000, 70000};
    // Every size around the limit, whatever the other columns take.
    for (int size = 32650; size <= 32790; ++size)
        sizes << size;
    const QDateTime created(QDate(2024, 2, 29), QTime(13, 5, 7));
    // The fill byte follows the id so one row's bytes cannot pass for another's, and a final 'Z'
    // shows a truncated or shifted read.
    auto logoOf = [](int id, int size) {
        QByteArray logo(size, char(id % 251));
        if (size > 0)
            logo.back() = 'Z';
        return logo;
    };
    // IDs start at 1, so the row read at index r is expected to hold id r+1 and sizes[r]; the
    // checks below rely on the rows coming back in ID order.
    for (int id = 1; id <= sizes.size(); ++id) {
        const int size = sizes[id - 1];
        db.exec(
            s("INSERT INTO SYS_COMPANYLIST (ID, NAME, LOGO, CREATEDDATETIME) "
              "VALUES (?, ?, ?, ?)"),
            {id, s("H%1").arg(size),
             size < 0 ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(logoOf(id, size)),
             created});
    }
    Dataset& company = dm->brw_CompanyInfo;
    company.open();
    ASSERT_EQ(company.recordCount(), sizes.size());
    const int logoColumn = company.fieldIndex(s("LOGO"));
    for (int row = 0; row < company.recordCount(); ++row) {
        const int size = sizes[row];
        SCOPED_TRACE(size);
        EXPECT_EQ(company.valueAt(row, company.fieldIndex(s("NAME"))).toString(),
                  s("H%1").arg(size));
        // CONTACT is never inserted and lies before the long value, while CANCELLEDDATETIME lies
        // after it; both must read null.
        EXPECT_TRUE(company.valueAt(row, company.fieldIndex(s("CONTACT"))).isNull());
        const QVariant logo = company.valueAt(row, logoColumn);
        if (size < 0)
            EXPECT_TRUE(logo.isNull());
        else
            EXPECT_EQ(logo.toByteArray(), logoOf(row + 1, size));
        EXPECT_EQ(company.valueAt(row, company.fieldIndex(s("CREATEDDATETIME"))).toDateTime(),
                  created);
        // dateAt gives the date part of the same timestamp.
        EXPECT_EQ(company.dateAt(row, company.fieldIndex(s("CREATEDDATETIME"))), created.date());
        EXPECT_TRUE(company.valueAt(row, company.fieldIndex(s("CANCELLEDDATETIME"))).isNull());
    }
}

TEST_F(DatasetTest, AppendTakesTheNextGeneratorValue) {
    // The test expects the first append after this restart to receive 41.
    db.exec(s("ALTER SEQUENCE INV_ROUTEID RESTART WITH 40"));
    // Both modules draw from the same generator, so the IDs interleave 41, 42, 43 across
    // workstations: the key is taken at append, not at applyUpdates.
    auto other = db.openModule();
    Dataset& mine = dm->qry_Route;
    Dataset& theirs = other->qry_Route;
    for (Dataset* d : {&mine, &theirs}) {
        d->setLine(2, s("WHERE ID = 0"));
        d->open();
    }
    mine.append();
    EXPECT_EQ(mine.asInteger(s("ID")), 41);
    theirs.append();
    EXPECT_EQ(theirs.asInteger(s("ID")), 42);
    // Appending while a row is being appended posts that row first, so mine now holds two pending
    // inserts.
    mine.append(); // posts the first row, starts another
    EXPECT_EQ(mine.asInteger(s("ID")), 43);
    EXPECT_EQ(mine.pendingCount(), 2);
}

TEST_F(DatasetTest, ApplyWritesInsertsUpdatesAndDeletesByKey) {
    Dataset& freq = dm->qry_Freq;
    db.exec(s("INSERT INTO INV_FREQUENCY (ID, NAME, CANCELLED) VALUES (101, 'OD', 'N')"));
    db.exec(s("INSERT INTO INV_FREQUENCY (ID, NAME, CANCELLED) VALUES (102, 'BID', 'N')"));
    freq.open();
    ASSERT_EQ(freq.recordCount(), 2);

    freq.append();
    freq.setValue(s("NAME"), s("TID"));
    freq.setValue(s("CANCELLED"), s("N"));
    // The generator value is read before post so the inserted row can be found on the database
    // afterwards.
    const int newId = freq.asInteger(s("ID"));
    freq.post();
    ASSERT_TRUE(freq.locate(s("ID"), 101));
    freq.edit();
    freq.setValue(s("NAME"), s("Once a day"));
    freq.post();
    ASSERT_TRUE(freq.locate(s("ID"), 102));
    freq.remove();
    // One insert, one update and one delete wait in the cache.
    EXPECT_EQ(freq.pendingCount(), 3);

    // Another workstation cancels row 101 meanwhile: only the changed column of
    // ours is written, so its change survives.
    db.exec(s("UPDATE INV_FREQUENCY SET CANCELLED = 'Y' WHERE ID = 101"));
    freq.applyUpdates();
    // A successful apply empties the cache.
    EXPECT_FALSE(freq.hasPendingChanges());

    EXPECT_EQ(db.scalar(s("SELECT NAME FROM INV_FREQUENCY WHERE ID = 101")).toString(),
              s("Once a day"));
    EXPECT_EQ(db.scalar(s("SELECT CANCELLED FROM INV_FREQUENCY WHERE ID = 101")).toString(),
              s("Y"));
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM INV_FREQUENCY WHERE ID = 102")).toInt(), 0);
    EXPECT_EQ(db.scalar(s("SELECT NAME FROM INV_FREQUENCY WHERE ID = ?"), {newId}).toString(),
              s("TID"));
}

TEST_F(DatasetTest, UpdateByOldValuesRefusesARowChangedElsewhere) {
    addRoute(1, s("Oral"));
    auto other = db.openModule();
    Dataset& mine = dm->qry_Route;
    Dataset& theirs = other->qry_Route;
    for (Dataset* d : {&mine, &theirs}) {
        d->setLine(2, s("WHERE ID = ?"), {1});
        d->open();
    }
    theirs.edit();
    theirs.setValue(s("NAME"), s("PO"));
    // applyUpdates posts the row being edited before writing it, so no explicit post is needed.
    theirs.applyUpdates();

    mine.edit();
    mine.setValue(s("NAME"), s("By mouth"));
    mine.post();
    // The update checks the old value of each changed column; NAME is no longer "Oral", so the row
    // is refused and stays pending.
    EXPECT_THROW(mine.applyUpdates(), DbError);
    EXPECT_EQ(mine.pendingCount(), 1);
    EXPECT_EQ(db.scalar(s("SELECT NAME FROM INV_ROUTE WHERE ID = 1")).toString(), s("PO"));

    // A column the other workstation did not touch can still be written.
    mine.close();
    // Reopening refreshes the old values to "PO".
    mine.open();
    mine.edit();
    mine.setValue(s("CANCELLED"), s("Y"));
    // UPDATEDBY changes elsewhere, but mine changes only CANCELLED, so the comparison covers
    // CANCELLED alone and the write goes through, giving "PO" plus "Y".
    db.exec(s("UPDATE INV_ROUTE SET UPDATEDBY = 7 WHERE ID = 1"));
    mine.applyUpdates();
    EXPECT_EQ(db.scalar(s("SELECT NAME || CANCELLED FROM INV_ROUTE WHERE ID = 1")).toString(),
              s("POY"));
}

// The old values of a column that was null match only while it is still
// null: set meanwhile elsewhere, the row is refused; untouched, it is written.
TEST_F(DatasetTest, UpdateByOldValuesComparesANullColumnAsNull) {
    db.exec(s("INSERT INTO INV_ROUTE (ID, NAME, CANCELLED) VALUES (1, 'Oral', NULL)"));
    auto other = db.openModule();
    Dataset& mine = dm->qry_Route;
    Dataset& theirs = other->qry_Route;
    for (Dataset* d : {&mine, &theirs}) {
        d->setLine(2, s("WHERE ID = ?"), {1});
        d->open();
        ASSERT_TRUE(d->isNull(s("CANCELLED")));
    }
    theirs.edit();
    theirs.setValue(s("CANCELLED"), s("Y"));
    theirs.applyUpdates();

    mine.edit();
    mine.setValue(s("CANCELLED"), s("N"));
    try {
        // The old value was null and the database now holds 'Y'; the comparison must treat null as
        // a value of its own, or the row would be overwritten.
        mine.applyUpdates();
        FAIL() << "overwrote a value set elsewhere over a null";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::RowChanged) << error.what();
    }
    EXPECT_EQ(mine.pendingCount(), 1);
    EXPECT_EQ(db.scalar(s("SELECT CANCELLED FROM INV_ROUTE WHERE ID = 1")).toString(), s("Y"));

    // A null nobody else touched is replaced.
    db.exec(s("UPDATE INV_ROUTE SET CANCELLED = NULL WHERE ID = 1"));
    mine.close();
    mine.open();
    mine.edit();
    mine.setValue(s("CANCELLED"), s("N"));
    mine.applyUpdates();
    EXPECT_EQ(db.scalar(s("SELECT CANCELLED FROM INV_ROUTE WHERE ID = 1")).toString(), s("N"));
}

// A column of a new row written null is stored null; one never written gets
// the table's default.
TEST_F(DatasetTest, AnAppendedRowStoresItsNullsAndLeavesTheRestToTheDefaults) {
    // A scratch table whose columns each carry a default, created for this test only.
    db.exec(s("CREATE TABLE DEFAULTED (ID INTEGER NOT NULL PRIMARY KEY, "
              "NAME VARCHAR(20) DEFAULT 'unnamed', QTY INTEGER DEFAULT 7, "
              "SEEN TIMESTAMP DEFAULT '2020-01-02 03:04:05', NOTE BLOB SUB_TYPE TEXT DEFAULT "
              "'none', FLAG CHAR(1) DEFAULT 'N')"));
    // Built directly on the module's connection db_1 with three lines: the SELECT, a blank line
    // for the WHERE, and a closing ";".
    Dataset table(dm->db_1, s("qry_Defaulted"), Dataset::Kind::Editable,
                  {s("SELECT * FROM DEFAULTED"), s(""), s(";")});
    table.setUpdateTable(s("DEFAULTED"));
    table.setWhereLine(1);
    // ID 0 matches no row, so the dataset starts empty; with no generator set, each ID is set by
    // hand below.
    table.reopenWhere(s("WHERE ID = 0"));
    table.append();
    table.setValue(s("ID"), 1);
    // Nulling a column explicitly counts as writing it, so row 1 stores these four nulls; FLAG is
    // never touched and gets its default.
    for (const char* column : {"NAME", "QTY", "SEEN", "NOTE"})
        table.setNull(s(column));
    // Appending again posts row 1.
    table.append();
    table.setValue(s("ID"), 2);
    table.setValue(s("NAME"), s("set, then emptied"));
    // Set and then nulled still counts as written, so NAME is stored null while QTY and NOTE take
    // their defaults.
    table.setNull(s("NAME"));
    table.post();
    table.applyUpdates();

    const QString row = s("SELECT %1 FROM DEFAULTED WHERE ID = ?");
    for (const char* column : {"NAME", "QTY", "SEEN", "NOTE"}) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(db.scalar(row.arg(s(column)), {1}).isNull());
    }
    EXPECT_EQ(db.scalar(row.arg(s("FLAG")), {1}).toString(), s("N"));
    EXPECT_TRUE(db.scalar(row.arg(s("NAME")), {2}).isNull());
    EXPECT_EQ(db.scalar(row.arg(s("QTY")), {2}).toInt(), 7);
    EXPECT_EQ(db.scalar(row.arg(s("NOTE")), {2}).toString(), s("none"));
}

TEST_F(DatasetTest, RefusedWriteIsReportedAndNothingIsWritten) {
    Dataset& users = dm->qry_User;
    users.setLine(2, s("WHERE ID = 0"));
    users.open();
    users.append();
    users.setValue(s("LOGINNAME"), s("OK"));
    users.setValue(s("NAME"), s("FIRST"));
    users.post();
    const int firstId = users.asInteger(s("ID"));
    users.append();
    // "ELEVENCHARS" is longer than LOGINNAME holds, so the server refuses this second row.
    users.setValue(s("LOGINNAME"), s("ELEVENCHARS"));
    users.setValue(s("NAME"), s("SECOND"));
    users.post();
    const int secondId = users.asInteger(s("ID"));

    try {
        users.applyUpdates();
        FAIL() << "a login name longer than its column was accepted";
    } catch (const DbError& error) {
        // The error's kind, its message with the server's text and the table name, its table, and
        // the refused row's key together identify the failing row.
        EXPECT_EQ(error.kind(), DbError::Kind::Truncation);
        EXPECT_TRUE(error.message().contains(s("string right truncation"))) << error.what();
        EXPECT_TRUE(error.message().contains(s("USERADMIN"))) << error.what();
        EXPECT_EQ(error.table(), s("USERADMIN"));
        EXPECT_EQ(error.key().toInt(), secondId);
    }
    // The row before the refused one is rolled back with it: both pending.
    EXPECT_EQ(users.pendingCount(), 2);
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM USERADMIN")).toInt(), 0);

    // Nothing is lost: corrected, both rows are written, each once.
    ASSERT_TRUE(users.locate(s("NAME"), s("SECOND")));
    users.edit();
    users.setValue(s("LOGINNAME"), s("SECOND"));
    users.applyUpdates();
    EXPECT_FALSE(users.hasPendingChanges());
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM USERADMIN")).toInt(), 2);
    EXPECT_EQ(db.scalar(s("SELECT NAME FROM USERADMIN WHERE ID = ?"), {firstId}).toString(),
              s("FIRST"));
}

// The medicine record's keys are FLOAT: a large one is written "5e+06" in
// the message, and the error carries it as the number.
TEST_F(DatasetTest, ARefusedRowCarriesItsTableAndItsFloatKey) {
    // The next append receives 5000000, large enough for the FLOAT key to print as "5e+06".
    db.exec(s("SET GENERATOR HIS_PHICDRUGSID TO 4999999"));
    Dataset& drugs = dm->qry_Drugs;
    drugs.reopenWhere(s("WHERE ID = 0"));
    drugs.append();
    // Longer than DOSSAGE holds, so applyUpdates is refused on this row.
    drugs.setValue(s("DOSSAGE"), s("longer than the thirty characters it holds"));
    try {
        drugs.applyUpdates();
        FAIL() << "a dosage longer than its column was accepted";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(s("HIS_PHICDRUGS with ID 5e+06"))) << error.what();
        EXPECT_EQ(error.table(), s("HIS_PHICDRUGS"));
        // The key comes back as the number itself, not as the message's rounded text.
        EXPECT_EQ(error.key().toLongLong(), 5000000);
    }
}

TEST_F(DatasetTest, UpdateOfARowDeletedElsewhereIsReported) {
    addRoute(1, s("Oral"));
    Dataset& freq = dm->qry_Route;
    freq.open();
    // The row disappears behind the open dataset, so the UPDATE matches nothing.
    db.exec(s("DELETE FROM INV_ROUTE"));
    freq.edit();
    freq.setValue(s("NAME"), s("IV"));
    try {
        freq.applyUpdates();
        FAIL() << "updated a row that is gone";
    } catch (const DbError& error) {
        // Zero rows updated is reported as RowChanged, naming the table and the key; the change
        // stays pending.
        EXPECT_EQ(error.kind(), DbError::Kind::RowChanged);
        EXPECT_TRUE(error.message().contains(s("another workstation"))) << error.what();
        EXPECT_EQ(error.table(), s("INV_ROUTE"));
        EXPECT_EQ(error.key().toInt(), 1);
    }
    EXPECT_EQ(freq.pendingCount(), 1);
    EXPECT_EQ(routeCount(), 0);
}

TEST_F(DatasetTest, ClosingDiscardsPendingChanges) {
    addRoute(1, s("Oral"));
    Dataset& routes = dm->qry_Route;
    routes.open();
    routes.edit();
    routes.setValue(s("NAME"), s("IV"));
    // Appending posts the edit first, hence two pending changes.
    routes.append();
    routes.setValue(s("NAME"), s("IM"));
    routes.post();
    EXPECT_EQ(routes.pendingCount(), 2);
    // Closing throws the cache away: nothing reaches the table, and the reopen shows the stored
    // row.
    routes.close();
    routes.open();
    EXPECT_FALSE(routes.hasPendingChanges());
    ASSERT_EQ(routes.recordCount(), 1);
    EXPECT_EQ(routes.asString(s("NAME")), s("Oral"));
    EXPECT_EQ(routeCount(), 1);
}

TEST_F(DatasetTest, CancelUndoesAnEditOrAnAppend) {
    addRoute(1, s("Oral"));
    Dataset& routes = dm->qry_Route;
    routes.open();
    routes.edit();
    routes.setValue(s("NAME"), s("IV"));
    // Cancel restores the edited value; a cancelled append takes its new row back out, leaving
    // nothing pending.
    routes.cancel();
    EXPECT_EQ(routes.asString(s("NAME")), s("Oral"));
    routes.append();
    routes.cancel();
    EXPECT_EQ(routes.recordCount(), 1);
    EXPECT_FALSE(routes.hasPendingChanges());
}

TEST_F(DatasetTest, RevertDropsThePendingChangeOfTheCurrentRowOnly) {
    addRoute(101, s("Oral"));
    addRoute(102, s("IV"));
    Dataset& routes = dm->qry_Route;
    routes.open();
    routes.edit();
    routes.setValue(s("NAME"), s("PO"));
    // Moving to the next row posts the edit of row 101.
    routes.next();
    routes.edit();
    routes.setValue(s("NAME"), s("IM"));
    routes.post();
    // Only the current row's pending change goes: row 102 shows "IV" again while 101's edit stays.
    routes.revertRow();
    EXPECT_EQ(routes.asString(s("NAME")), s("IV"));
    routes.append();
    routes.setValue(s("NAME"), s("SC"));
    routes.post();
    // Reverting a posted append removes the row entirely, back to two records.
    routes.revertRow();
    EXPECT_EQ(routes.recordCount(), 2);
    routes.applyUpdates(); // only the first row's edit is left
    // LIST over the names in ID order gives the table's contents as one text.
    EXPECT_EQ(db.scalar(s("SELECT LIST(NAME, ',') FROM (SELECT NAME FROM INV_ROUTE ORDER BY ID)"))
                  .toString(),
              s("PO,IV"));
}

TEST_F(DatasetTest, InMemoryTableKeepsRowsUntilClosed) {
    Dataset& marker = dm->tb_TempID;
    marker.open();
    marker.append();
    marker.setValue(s("TYPE"), s("D"));
    // The text "5" is converted to the field's integer type, as the type check below shows.
    marker.setValue(s("ID"), s("5"));
    marker.post();
    marker.append();
    marker.setValue(s("TYPE"), s("X"));
    marker.post();
    EXPECT_EQ(marker.recordCount(), 2);
    ASSERT_TRUE(marker.locate(s("TYPE"), s("D")));
    EXPECT_EQ(marker.asInteger(s("ID")), 5);
    EXPECT_TRUE(marker.value(s("ID")).typeId() == QMetaType::Int);

    // setValue outside edit or append, an unknown field name, and applyUpdates on an in-memory
    // table are all refused.
    EXPECT_THROW(marker.setValue(s("TYPE"), s("Y")), DbError); // not editing
    EXPECT_THROW(marker.value(s("NOSUCH")), DbError);
    EXPECT_THROW(marker.applyUpdates(), DbError);
    marker.edit();
    // A value that does not convert to the field's type is refused.
    EXPECT_THROW(marker.setValue(s("ID"), s("five")), DbError);
    marker.cancel();

    // Closing empties an in-memory table; it reopens with no rows and at eof.
    marker.close();
    marker.open();
    EXPECT_EQ(marker.recordCount(), 0);
    EXPECT_TRUE(marker.eof());
}

TEST_F(DatasetTest, LocateFindsTheFirstExactCaseSensitiveMatch) {
    addRoute(1, s("Oral"));
    addRoute(2, s("oral"));
    addRoute(3, s("Oral"));
    Dataset& routes = dm->brw_Route;
    routes.open();
    ASSERT_TRUE(routes.locate(s("NAME"), s("oral")));
    EXPECT_EQ(routes.asInteger(s("ID")), 2);
    // Each search starts from the first row, not from the cursor, so "Oral" finds ID 1 rather than
    // ID 3.
    ASSERT_TRUE(routes.locate(s("NAME"), s("Oral")));
    EXPECT_EQ(routes.asInteger(s("ID")), 1);
    routes.last();
    EXPECT_FALSE(routes.locate(s("NAME"), s("ORAL")));
    EXPECT_FALSE(routes.locate(s("NAME"), s("Ora")));
    // A failed locate leaves the cursor where it was, on the last row.
    EXPECT_EQ(routes.asInteger(s("ID")), 3); // cursor unchanged
    // The text "2" is compared against the integer ID as 2.
    ASSERT_TRUE(routes.locate(s("ID"), s("2")));
    EXPECT_EQ(routes.asString(s("NAME")), s("oral"));
}

TEST_F(DatasetTest, NavigationVisitsEveryRowOnce) {
    for (int id = 1; id <= 3; ++id)
        addRoute(id, QString::number(id));
    Dataset& routes = dm->brw_Route;
    routes.open();
    QStringList seen;
    for (routes.first(); !routes.eof(); routes.next())
        seen << routes.asString(s("NAME"));
    EXPECT_EQ(seen, (QStringList{s("1"), s("2"), s("3")}));
    dm->brw_Route.close();
    dm->brw_Route.setLine(2, s("WHERE ID < 0"));
    dm->brw_Route.open();
    // An empty result is at eof at once, and reading a field there gives an empty QString instead
    // of throwing.
    EXPECT_TRUE(routes.eof());
    EXPECT_EQ(routes.asString(s("NAME")), QString());
}

TEST_F(DatasetTest, ComputedFieldsAreFilledPerRowAndAfterEdits) {
    db.exec(s("INSERT INTO USERADMIN (ID, LOGINNAME, NAME, PFID) VALUES (1, 'A', 'A', 3)"));
    db.exec(s("INSERT INTO USERADMIN (ID, LOGINNAME, NAME, PFID) VALUES (2, 'B', 'B', 0)"));
    db.exec(s("INSERT INTO USERADMIN (ID, LOGINNAME, NAME) VALUES (3, 'C', 'C')"));
    Dataset& users = dm->qry_User;
    // The handler runs for every fetched row and again after a value changes, so ISDOCTOR tracks
    // PFID; PFID 0 and null both give false.
    users.setRowHandler([](Dataset& d) { d.setValue(s("ISDOCTOR"), d.asInteger(s("PFID")) > 0); });
    users.open();
    QList<bool> doctors;
    for (users.first(); !users.eof(); users.next())
        doctors << users.asBoolean(s("ISDOCTOR"));
    EXPECT_EQ(doctors, (QList<bool>{true, false, false}));

    ASSERT_TRUE(users.locate(s("ID"), 3));
    users.edit();
    users.setValue(s("PFID"), 9);
    // Setting PFID reran the handler before any post.
    EXPECT_TRUE(users.asBoolean(s("ISDOCTOR")));
    // ISDOCTOR is computed and is left out of the UPDATE; only PFID is stored.
    users.applyUpdates(); // the computed column is not written
    EXPECT_EQ(db.scalar(s("SELECT PFID FROM USERADMIN WHERE ID = 3")).toInt(), 9);
}

// A column computed when read follows its row's values as they stand (an
// edit shows at once, a cancel takes it back), is found by locate and shown
// by a model, and cannot be written.
TEST_F(DatasetTest, ColumnComputedWhenReadFollowsItsRow) {
    addRoute(1, s("Oral"));
    addRoute(2, s("IV"));
    Dataset& routes = dm->qry_Route;
    routes.addComputedField(s("LABEL"), FieldType::String, 40);
    // Registered in lower case against the declared "LABEL", so the lookup ignores case; the
    // function gets a row index and reads through valueAt, so any row can be computed, not just
    // the current one.
    routes.setColumnFunction(s("label"), [](const Dataset& d, int row) {
        const QVariant name = d.valueAt(row, d.fieldIndex(s("NAME")));
        if (name.isNull())
            return QVariant();
        return QVariant(d.valueAt(row, d.fieldIndex(s("ID"))).toString() + s(": ") +
                        name.toString());
    });
    // The model is created before open and fills in when the dataset opens.
    DatasetModel model(routes, {{s("LABEL"), s("Route")}});
    routes.open();
    QStringList labels;
    for (routes.first(); !routes.eof(); routes.next())
        labels << routes.asString(s("LABEL"));
    EXPECT_EQ(labels, (QStringList{s("1: Oral"), s("2: IV")}));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), s("2: IV"));
    ASSERT_TRUE(routes.locate(s("LABEL"), s("2: IV")));
    EXPECT_EQ(routes.asInteger(s("ID")), 2);

    routes.edit();
    routes.setValue(s("NAME"), s("PO"));
    // The label follows the edited value at once, in the dataset and in the model.
    EXPECT_EQ(routes.asString(s("LABEL")), s("2: PO"));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), s("2: PO"));
    routes.setNull(s("NAME"));
    EXPECT_TRUE(routes.isNull(s("LABEL")));
    // A computed column cannot be written.
    EXPECT_THROW(routes.setValue(s("LABEL"), s("x")), DbError);
    // Cancel brings the label back to the stored row's values.
    routes.cancel();
    EXPECT_EQ(routes.asString(s("LABEL")), s("2: IV"));

    // Only a declared computed column can be computed when read.
    EXPECT_THROW(routes.setColumnFunction(s("NAME"), {}), DbError);
    EXPECT_THROW(routes.setColumnFunction(s("NOSUCH"), {}), DbError);
}

TEST_F(DatasetTest, TwoWorkstationsSeeEachOthersAppliedRows) {
    addRoute(101, s("Oral"));
    auto other = db.openModule();
    Dataset& theirs = other->brw_Route;
    theirs.open();
    EXPECT_EQ(theirs.recordCount(), 1);

    // The reader's open dataset must not hold anything that blocks a writer.
    Dataset& mine = dm->qry_Route;
    // Writing while the other module holds brw_Route open must succeed, so an open reader holds
    // nothing that blocks a writer.
    mine.open();
    mine.edit();
    mine.setValue(s("NAME"), s("PO"));
    mine.append();
    mine.setValue(s("NAME"), s("IV"));
    mine.applyUpdates();

    // The reader's rows were fetched at open and stay as they were until reopened.
    EXPECT_EQ(theirs.recordCount(), 1); // no change until reopened
    theirs.close();
    theirs.open();
    ASSERT_EQ(theirs.recordCount(), 2);
    EXPECT_TRUE(theirs.locate(s("NAME"), s("IV")));
    ASSERT_TRUE(theirs.locate(s("ID"), 101));
    EXPECT_EQ(theirs.asString(s("NAME")), s("PO"));
}

TEST_F(DatasetTest, SuspendedViewsAreToldOnceOnResume) {
    addRoute(1, s("Oral"));
    Dataset& routes = dm->brw_Route;
    QSignalSpy resets(&routes, &Dataset::reset);
    // Nested calls are counted, and views are told only when the count drops back to zero.
    routes.disableControls();
    routes.disableControls();
    routes.open();
    routes.close();
    routes.open();
    routes.enableControls();
    // The opens and closes in between raise no reset while suspended; the last enableControls
    // raises exactly one.
    EXPECT_EQ(resets.count(), 0);
    routes.enableControls();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_FALSE(routes.controlsDisabled());
}

TEST_F(DatasetTest, TableModelFollowsTheDataset) {
    addRoute(1, s("Oral"));
    addRoute(2, s("IV"));
    Dataset& routes = dm->brw_Route;
    DatasetModel model(routes, {{s("ID"), s("No.")}, {s("NAME"), s("Route")}});
    // The tester checks every model change against Qt's model rules and aborts the test on the
    // first breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A closed dataset shows as an empty model.
    EXPECT_EQ(model.rowCount(), 0);
    routes.open();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), s("IV"));
    // The header text is the caption paired with the column in the constructor.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), s("Route"));
    routes.close();
    routes.setLine(2, s("WHERE ID = ?"), {1});
    routes.open();
    // A reopen with a filter resets the model to the new row count.
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(DatasetTest, ServerTimeComesFromTheDatabase) {
    // A company row exists first; the server time is then checked against the local clock,
    // allowing two minutes either way.
    db.exec(s("INSERT INTO SYS_COMPANYLIST (ID, NAME) VALUES (1, 'H')"));
    const QDateTime now = dm->serverDateTime();
    ASSERT_TRUE(now.isValid());
    EXPECT_LT(std::abs(now.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_TRUE(dm->serverTime().isValid());
}

TEST(ConnectionTest, FailureNamesTheDatabaseAndTheReason) {
    Tdm_1 dm;
    const QString missing = s("/nonexistent/folder/hospital.fdb");
    try {
        // The failure message must name the database path but never the password.
        dm.connectTo(missing, s("secret-pw"));
        FAIL() << "opened a database that does not exist";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(missing)) << error.what();
        EXPECT_FALSE(error.message().contains(s("secret-pw")));
        // The message must carry a reason as well as the path, not the path alone.
        EXPECT_GT(error.message().size(), missing.size() + 30) << "no reason given";
    }
    // An empty path is refused, and with no connection a dataset cannot open.
    EXPECT_THROW(dm.connectTo(QString(), s("x")), DbError);
    EXPECT_THROW(dm.brw_Route.open(), DbError);
}

} // namespace
