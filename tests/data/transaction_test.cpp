// Writes that go in together or not at all, a bounded wait on a record
// another connection holds, the errors' kinds, and a connection that comes
// back after the engine ended it. All on real fixture databases.
#include "base/literal.h"
#include "data/dm1.h"
#include "testdb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::TestDb;

namespace {

QString sorted(QStringList items) {
    items.sort();
    return items.join(QLatin1Char(','));
}

class ApplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.exec(s("ALTER SEQUENCE INV_ROUTEID RESTART WITH 100"));
        db.exec(s("ALTER SEQUENCE USERADMINID RESTART WITH 100"));
        db.exec(s("INSERT INTO INV_ROUTE (ID, NAME, CANCELLED) VALUES (1, 'Oral', 'N')"));
        db.exec(s("INSERT INTO INV_ROUTE (ID, NAME, CANCELLED) VALUES (2, 'IV', 'N')"));
        db.exec(s("INSERT INTO USERADMIN (ID, LOGINNAME, NAME) VALUES (1, 'ANA', 'ANA')"));
        db.exec(s("INSERT INTO USERADMIN (ID, LOGINNAME, NAME) VALUES (2, 'BEN', 'BEN')"));
    }
    QString routes() {
        return sorted(db.scalar(s("SELECT LIST(ID || ':' || NAME, ',') FROM INV_ROUTE"))
                          .toString()
                          .split(QLatin1Char(','), Qt::SkipEmptyParts));
    }
    QString users() {
        QStringList names = db.scalar(s("SELECT LIST(TRIM(LOGINNAME), ',') FROM USERADMIN"))
                                .toString()
                                .split(QLatin1Char(','), Qt::SkipEmptyParts);
        return sorted(names);
    }

    TestDb db{TestDb::Template::Empty};
    std::unique_ptr<Tdm_1> dm = db.openModule();
};

// An edit, an append and a delete in the first dataset, a refused row in the
// second: nothing of either reaches the database, and every row keeps its
// pending state and original values, so the corrected apply writes each once.
TEST_F(ApplyTest, RefusalInTheSecondDatasetKeepsTheFirstOnePending) {
    Dataset& route = dm->qry_Route;
    route.open();
    ASSERT_TRUE(route.locate(s("ID"), 1));
    route.edit();
    route.setValue(s("NAME"), s("PO"));
    route.append();
    route.setValue(s("NAME"), s("IM"));
    route.post();
    const int newRoute = route.asInteger(s("ID"));
    ASSERT_TRUE(route.locate(s("ID"), 2));
    route.remove();

    Dataset& user = dm->qry_User;
    user.open();
    ASSERT_TRUE(user.locate(s("ID"), 2));
    user.edit();
    user.setValue(s("LOGINNAME"), s("ELEVENCHARS")); // CHAR(10)
    user.post();

    const QString routesBefore = routes(), usersBefore = users();
    try {
        dm->db_1.applyUpdates({&route, &user});
        FAIL() << "a login name longer than its column was accepted";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::Truncation);
        EXPECT_TRUE(error.message().contains(s("string right truncation"))) << error.what();
        EXPECT_TRUE(error.message().contains(s("USERADMIN with ID 2"))) << error.what();
    }
    EXPECT_EQ(routes(), routesBefore);
    EXPECT_EQ(users(), usersBefore);
    EXPECT_EQ(route.pendingCount(), 3);
    EXPECT_EQ(user.pendingCount(), 1);

    // The edited route still knows its original name: reverting brings it back.
    ASSERT_TRUE(route.locate(s("ID"), 1));
    route.revertRow();
    EXPECT_EQ(route.asString(s("NAME")), s("Oral"));
    route.edit();
    route.setValue(s("NAME"), s("PO"));
    route.post();

    ASSERT_TRUE(user.locate(s("ID"), 2));
    user.edit();
    user.setValue(s("LOGINNAME"), s("BENJAMIN"));
    dm->db_1.applyUpdates({&route, &user});
    EXPECT_FALSE(route.hasPendingChanges());
    EXPECT_FALSE(user.hasPendingChanges());
    EXPECT_EQ(routes(), sorted({s("1:PO"), s("%1:IM").arg(newRoute)}));
    EXPECT_EQ(users(), s("ANA,BENJAMIN"));

    // Applied means forgotten: a second apply writes nothing again.
    dm->db_1.applyUpdates({&route, &user});
    EXPECT_EQ(routes(), sorted({s("1:PO"), s("%1:IM").arg(newRoute)}));
}

// The delete went through before the refusal inside the same transaction: it
// is rolled back with the rest, stays pending and is done once later.
TEST_F(ApplyTest, DeleteBeforeARefusedRowIsUndoneAndDoneOnceLater) {
    Dataset& user = dm->qry_User;
    user.open();
    ASSERT_TRUE(user.locate(s("ID"), 1));
    user.remove();
    user.append();
    user.setValue(s("LOGINNAME"), s("TOO LONG NAME"));
    user.post();

    EXPECT_THROW(user.applyUpdates(), DbError);
    EXPECT_EQ(users(), s("ANA,BEN"));
    EXPECT_EQ(user.pendingCount(), 2);

    ASSERT_TRUE(user.locate(s("LOGINNAME"), s("TOO LONG NAME")));
    user.edit();
    user.setValue(s("LOGINNAME"), s("CARLO"));
    user.applyUpdates(); // a repeated delete would find no row and fail
    EXPECT_EQ(users(), s("BEN,CARLO"));
    EXPECT_FALSE(user.hasPendingChanges());
}

// A text the database's character set cannot hold is refused before anything
// is sent, naming the character; the other dataset's rows stay pending too.
TEST_F(ApplyTest, UnencodableTextIsRefusedBeforeAnythingIsWritten) {
    EXPECT_EQ(dm->db_1.characterSet(), s("WIN1252"));
    Dataset& route = dm->qry_Route;
    route.open();
    route.append();
    route.setValue(s("NAME"), s("Sublingual"));
    route.post();
    Dataset& user = dm->qry_User;
    user.open();
    ASSERT_TRUE(user.locate(s("ID"), 1));
    user.edit();
    user.setValue(s("NAME"), s("ANA Ωmega"));
    user.post();
    try {
        dm->db_1.applyUpdates({&route, &user});
        FAIL() << "a character outside WIN1252 was accepted";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::Unencodable);
        EXPECT_TRUE(error.message().contains(s("\"Ω\""))) << error.what();
    }
    EXPECT_EQ(routes(), sorted({s("1:Oral"), s("2:IV")}));
    EXPECT_EQ(route.pendingCount(), 1);
    EXPECT_EQ(user.pendingCount(), 1);

    // Characters of the set itself are stored and read back as they were.
    user.edit();
    user.setValue(s("NAME"), s("ANA PEÑA “€”"));
    dm->db_1.applyUpdates({&route, &user});
    user.close();
    user.open();
    ASSERT_TRUE(user.locate(s("ID"), 1));
    EXPECT_EQ(user.asString(s("NAME")), s("ANA PEÑA “€”"));
}

// Search values go through the same checks as written ones.
TEST_F(ApplyTest, SearchValuesAreCheckedLikeWrittenOnes) {
    const struct {
        const char* name;
        const char* where;
        QString value;
        DbError::Kind kind;
    } cases[] = {
        {"character outside the set", "WHERE NAME = ?", s("Ω"), DbError::Kind::Unencodable},
        {"longer than the compared column", "WHERE LOGINNAME LIKE ?", s("ABCDEFGHIJK"),
         DbError::Kind::Truncation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dataset& check = dm->brw_user1;
        check.close();
        check.setLine(2, s(c.where), {c.value});
        try {
            check.open();
            FAIL() << "opened";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), c.kind) << error.what();
            if (c.kind == DbError::Kind::Unencodable) {
                EXPECT_TRUE(error.message().contains(c.value)) << error.what();
            }
        }
        EXPECT_FALSE(check.isOpen());
    }
}

// Another connection holds a row in an open transaction: the apply gives up
// within the lock timeout with a LockConflict naming the record, keeps the
// change pending, and succeeds once the other connection has committed.
TEST_F(ApplyTest, RecordHeldElsewhereFailsWithinTheBoundThenApplies) {
    Connection other;
    other.open(db.path(), s("SYSDBA"), QString());
    auto holder = std::make_unique<Transaction>(other);
    ASSERT_EQ(holder->execute(s("UPDATE INV_ROUTE SET CANCELLED = 'Y' WHERE ID = ?"), {2}), 1);

    dm->db_1.setLockTimeout(1);
    Dataset& route = dm->qry_Route;
    route.open();
    ASSERT_TRUE(route.locate(s("ID"), 2));
    route.edit();
    route.setValue(s("NAME"), s("IV push"));
    route.post();
    QElapsedTimer timer;
    timer.start();
    try {
        route.applyUpdates();
        FAIL() << "wrote a record another connection holds";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::LockConflict);
        EXPECT_TRUE(error.message().contains(s("INV_ROUTE with ID 2"))) << error.what();
        EXPECT_TRUE(error.message().contains(s("another workstation"))) << error.what();
        EXPECT_EQ(error.table(), s("INV_ROUTE"));
        EXPECT_EQ(error.key().toInt(), 2);
    }
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_EQ(route.pendingCount(), 1);

    holder->commit();
    holder.reset();
    route.applyUpdates();
    EXPECT_EQ(db.scalar(s("SELECT NAME || CANCELLED FROM INV_ROUTE WHERE ID = 2")).toString(),
              s("IV pushY"));
}

// A transaction's own lock timeout stands instead of the connection's: 0
// gives up on a held record at once, a second waits that long.
TEST_F(ApplyTest, ATransactionsOwnLockTimeoutBoundsItsWait) {
    Connection other;
    other.open(db.path(), s("SYSDBA"), QString());
    Transaction holder(other);
    ASSERT_EQ(holder.execute(s("UPDATE INV_ROUTE SET CANCELLED = ? WHERE ID = ?"), {s("Y"), 2}), 1);
    dm->db_1.setLockTimeout(10);
    for (const int seconds : {0, 1}) {
        SCOPED_TRACE(seconds);
        Transaction mine(dm->db_1);
        mine.setLockTimeout(seconds);
        QElapsedTimer timer;
        timer.start();
        try {
            mine.execute(s("UPDATE INV_ROUTE SET NAME = ? WHERE ID = ?"), {s("IV push"), 2});
            FAIL() << "wrote a record another connection holds";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), DbError::Kind::LockConflict) << error.what();
        }
        // Far below the connection's 10 s, with room for a busy machine.
        EXPECT_LT(timer.elapsed(), seconds * 1000 + 3000);
    }
}

TEST(StatementTest, PlainSqlInsideAndOutsideAWriteTransaction) {
    TestDb db(TestDb::Template::Empty);
    auto dm = db.openModule();
    Connection& c = dm->db_1;
    EXPECT_EQ(c.execute(s("INSERT INTO INV_ROUTE (ID, NAME) VALUES (?, ?)"), {7, s("Oral")}), 1);
    EXPECT_EQ(c.select(s("SELECT ID, NAME FROM INV_ROUTE WHERE NAME = ?"), {s("Oral")}),
              (QList<QVariantList>{{7, s("Oral")}}));

    {
        // Left without commit(): rolled back.
        Transaction t(c);
        EXPECT_EQ(t.execute(s("UPDATE INV_ROUTE SET NAME = ? WHERE ID = ?"), {s("PO"), 7}), 1);
        const QVariantList row =
            t.executeRow(s("EXECUTE BLOCK (K INTEGER = ?) RETURNS (N VARCHAR(100)) AS BEGIN "
                           "SELECT NAME FROM INV_ROUTE WHERE ID = :K INTO :N; SUSPEND; END"),
                         {7});
        EXPECT_EQ(row, (QVariantList{s("PO")})); // its own change is visible inside
        EXPECT_EQ(t.executeRow(s("INSERT INTO INV_ROUTE (ID, NAME) VALUES (8, 'IV') "
                                 "RETURNING ID")),
                  (QVariantList{8}));
    }
    EXPECT_EQ(db.scalar(s("SELECT LIST(NAME) FROM INV_ROUTE")).toString(), s("Oral"));

    {
        Transaction t(c);
        t.execute(s("UPDATE INV_ROUTE SET NAME = 'PO' WHERE ID = 7"));
        t.commit();
        EXPECT_THROW(t.commit(), DbError);
    }
    EXPECT_EQ(db.scalar(s("SELECT NAME FROM INV_ROUTE WHERE ID = 7")).toString(), s("PO"));
}

// A statement is prepared once per attachment: run again, with other values,
// in another transaction, after one of its runs was refused, it is not
// prepared again and gives each run's own rows; a different text is.
TEST(StatementTest, PreparedOnceAndRunAgainWithOtherValues) {
    TestDb db(TestDb::Template::Empty);
    auto dm = db.openModule();
    Connection& c = dm->db_1;
    const QString insert = s("INSERT INTO INV_ROUTE (ID, NAME) VALUES (?, ?)");
    const QString byId = s("SELECT NAME FROM INV_ROUTE WHERE ID = ?");
    c.execute(insert, {1, s("Oral")});
    const qint64 before = c.prepares();
    c.execute(insert, {2, s("IV")});
    EXPECT_THROW(c.execute(insert, {2, s("again")}), DbError) << "the key is taken";
    c.execute(insert, {3, s("IM")});
    for (const auto& [id, name] : {std::pair{1, "Oral"}, {2, "IV"}, {3, "IM"}, {1, "Oral"}}) {
        Transaction t(c, Transaction::Mode::Read);
        EXPECT_EQ(t.select(byId, {id}), (QList<QVariantList>{{s(name)}}));
        t.commit();
    }
    EXPECT_EQ(c.prepares(), before + 1) << "the select alone was prepared, once";
    EXPECT_EQ(c.select(s("SELECT COUNT(*) FROM INV_ROUTE")), (QList<QVariantList>{{3}}));
    EXPECT_EQ(c.prepares(), before + 2);
}

// The engine ends the attachment (as an administrator or a server shutdown
// would): the next operation says the database cannot be reached, once; the
// one after attaches again and works. While the database stays out of reach,
// every attempt gives the same message.
TEST(ReconnectTest, EndedAttachmentIsReportedOnceThenReconnects) {
    TestDb db(TestDb::Template::Empty);
    db.exec(s("INSERT INTO INV_ROUTE (ID, NAME) VALUES (1, 'Oral')"));
    auto dm = db.openModule();
    Connection admin;
    admin.open(db.path(), s("SYSDBA"), QString());
    auto endAttachment = [&] {
        const QVariant id =
            dm->db_1.select(s("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).value(0).value(0);
        ASSERT_EQ(admin.execute(s("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"), {id}),
                  1);
        // The engine ends the attachment asynchronously: wait (bounded) until
        // it no longer lists it, so that the next operation meets the end.
        QElapsedTimer waited;
        waited.start();
        while (admin.select(s("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"),
                            {id})
                       .value(0)
                       .value(0)
                       .toInt() > 0 &&
               waited.elapsed() < 10000)
            QThread::msleep(20);
    };
    auto expectLost = [&] {
        Dataset& routes = dm->brw_Route;
        routes.close();
        try {
            routes.open();
            FAIL() << "read through an ended attachment";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), DbError::Kind::ConnectionLost);
            EXPECT_TRUE(error.message().startsWith(
                s("The database \"%1\" cannot be reached.").arg(db.path())))
                << error.what();
            EXPECT_TRUE(error.message().contains(s("Check the network connection")));
        }
    };
    // The monitoring tables stop listing an attachment before its shutdown
    // reaches it, so a read may still get through just after: the first read
    // that fails must say the connection was lost.
    auto expectLostSoon = [&] {
        Dataset& routes = dm->brw_Route;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            routes.close();
            try {
                routes.open();
            } catch (const DbError& error) {
                EXPECT_EQ(error.kind(), DbError::Kind::ConnectionLost) << error.what();
                EXPECT_TRUE(error.message().startsWith(
                    s("The database \"%1\" cannot be reached.").arg(db.path())))
                    << error.what();
                return;
            }
            QThread::msleep(20);
        }
        FAIL() << "the ended attachment went on reading";
    };

    endAttachment();
    expectLostSoon();
    dm->brw_Route.close();
    dm->brw_Route.open();
    EXPECT_EQ(dm->brw_Route.recordCount(), 1);
    EXPECT_TRUE(dm->db_1.isOpen());

    // Out of reach for a while: the same message each time, then back. The
    // ended attachment must have met its end, and the other attachments
    // closed, before the file goes: while any attachment keeps the database
    // open, the embedded engine serves a new one by its name.
    endAttachment();
    expectLostSoon();
    admin.close();
    db.db().close();
    const QString away = db.path() + s(".away");
    ASSERT_TRUE(QFile::rename(db.path(), away));
    expectLost();
    expectLost();
    ASSERT_TRUE(QFile::rename(away, db.path()));
    dm->brw_Route.close();
    dm->brw_Route.open();
    EXPECT_EQ(dm->brw_Route.recordCount(), 1);
}

TEST(ConnectionTest, PasswordInTheLibrarysTextIsMasked) {
    const QString password = s("pw-7Hq2");
    const QString database = s("/nonexistent/%1/hospital.fdb").arg(password);
    Connection c;
    try {
        c.open(database, s("SYSDBA"), password);
        FAIL() << "opened a database that does not exist";
    } catch (const DbError& error) {
        EXPECT_FALSE(error.message().contains(password)) << error.what();
        // The library names the file (which holds the password) in its reason.
        EXPECT_GE(error.message().count(s("*****")), 2) << error.what();
    }
    EXPECT_FALSE(c.isOpen());
}

} // namespace
