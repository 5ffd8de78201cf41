// "Medicine Charges": the sales and returns of one medicine line on a real
// fixture database, for the rows of the medicine record (tb_Drugs) the
// drugs page double-clicks.
#include "base/literal.h"
#include "medicationharness.h"

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

// Sales and returns get different stamps so the row dates show which header each row comes from.
const QDateTime saleDate(QDate(2024, 5, 1), QTime(8, 15));
const QDateTime returnDate(QDate(2024, 5, 3), QTime(14, 0));

// Items of the test: a tagged medicine, an untagged one (no medicine code)
// and one that was only returned. Each has one stock row with its own ID.
constexpr int tagged = 990001;
// Has no medicine code; its description row stores null there.
constexpr int untagged = 990002;
// Has only a return on the stay, never a sale.
constexpr int returnedOnly = 990003;

class ChargesTest : public ::testing::Test {
protected:
    TestDb db;
    int stay = stayWithoutSummary(db);
    // Only a REFID for a sale the view must leave out; it is not opened.
    int otherStay = stay + 1;
    // Created during member initialization, before SetUp inserts the test charges.
    std::unique_ptr<MedicationStation> ws = station(db, drReyes);
    // The medicine record's columns that the charges view reads.
    Dataset medicines{s("tb_Drugs"), medicineColumns()};

    // Builds the field list of the in-memory medicine table; the integer column gets no size.
    static QList<Field> medicineColumns() {
        const std::tuple<const char*, FieldType, int> columns[] = {
            {"INVID", FieldType::Integer, 0},
            {"GENERICDESCRIPTION", FieldType::String, 500},
            {"DRUGCODE", FieldType::String, 100},
            {"NOGENERIC", FieldType::String, 20}};
        QList<Field> fields;
        for (const auto& [name, type, size] : columns) {
            Field field;
            field.name = s(name);
            field.type = type;
            field.size = size;
            fields << field;
        }
        return fields;
    }

    void SetUp() override {
        ASSERT_GT(stay, 0);
        const std::tuple<int, const char*, const char*> items[] = {
            {tagged, "PARACETAMOL 500MG TABLET", "TEST-PCM"},
            {untagged, "ASCORBIC ACID 500MG TABLET", nullptr},
            {returnedOnly, "CEFUROXIME 750MG VIAL", "TEST-CXM"},
        };
        // Description and stock rows share the same ID, so a charge's ITEMINVID of, say, 990001
        // points to PARACETAMOL 500MG TABLET.
        for (const auto& [id, description, code] : items) {
            db.exec(s("INSERT INTO INV_DESCRIPTION (ID, DESCRIPTION, MEDICINECODE, CANCELLED) "
                      "VALUES (?, ?, ?, 'N')"),
                    {id, s(description), code ? QVariant(s(code)) : QVariant()});
            db.exec(s("INSERT INTO INV_INVENTORY (ID, INVDESCRIPTIONID) VALUES (?, ?)"), {id, id});
        }
        // The sale of 10 and the return of 2 that the view shows, and
        // charges of the same item it must leave out: a cancelled sale and
        // return, and a sale on another stay.
        sale(990101, stay, "N", tagged, "PARACETAMOL 500MG", 10, 2.5);
        // Cancelled, with a quantity of 99 that would stand out if the view counted it.
        sale(990102, stay, "Y", tagged, "PARACETAMOL 500MG", 99, 2.5);
        sale(990103, otherStay, "N", tagged, "PARACETAMOL 500MG", 7, 2.5);
        // 4 at 1.75 gives an amount of 7.
        sale(990104, stay, "N", untagged, "ASCORBIC ACID", 4, 1.75);
        // 2 at 2.5 gives an amount of 5, the return the view shows for the tagged item.
        giveBack(990201, stay, "N", tagged, 2, 2.5);
        giveBack(990202, stay, "Y", tagged, 5, 2.5);
        // A return of an item never sold on the stay; it must not make the view open.
        giveBack(990203, stay, "N", returnedOnly, 1, 350);
        medicines.open();
    }

    // Writes a sale header and its one detail line; AMOUNT is quantity times price, e.g. 10 × 2.5
    // = 25.
    void sale(int id, int stayId, const char* cancelled, int item, const char* description,
              double quantity, double price) {
        db.exec(s("INSERT INTO HIS_SALES (ID, SALESDATE, REFID, CANCELLED, TRANSTYPEID) "
                  "VALUES (?, ?, ?, ?, 1)"),
                {id, saleDate, stayId, s(cancelled)});
        db.exec(s("INSERT INTO HIS_SALESDETAIL (HEADERID, ITEMINVID, QTY, PRICE, AMOUNT, "
                  "DESCRIPTION, SOAID) VALUES (?, ?, ?, ?, ?, ?, 4)"),
                {id, item, quantity, price, quantity * price, s(description)});
    }

    // Like sale, but the return detail has no DESCRIPTION column.
    void giveBack(int id, int stayId, const char* cancelled, int item, double quantity,
                  double price) {
        db.exec(s("INSERT INTO HIS_SALESRETURN (ID, RETURNDATE, REFID, CANCELLED) VALUES (?, ?, "
                  "?, ?)"),
                {id, returnDate, stayId, s(cancelled)});
        db.exec(s("INSERT INTO HIS_SALESRETURNDETAIL (HEADERID, ITEMINVID, QTY, PRICE, AMOUNT, "
                  "SOAID) VALUES (?, ?, ?, ?, ?, 4)"),
                {id, item, quantity, price, quantity * price});
    }

    // A medicine line as the drugs page holds it, made current.
    void line(const QVariant& invId, const char* generic, const char* drugCode,
              const char* noGeneric) {
        // Emptied first, so the appended line is the only row and stays current after post.
        medicines.emptyTable();
        medicines.append();
        medicines.setValue(s("INVID"), invId);
        medicines.setValue(s("GENERICDESCRIPTION"), s(generic));
        medicines.setValue(s("DRUGCODE"), s(drugCode));
        medicines.setValue(s("NOGENERIC"), s(noGeneric));
        medicines.post();
    }

    struct Row {
        double id;
        QDateTime date;
        QString description;
        double quantity;
        double price;
        double amount;
        QString order;
        bool red;
        bool operator==(const Row&) const = default;
    };
    friend void PrintTo(const Row& r, std::ostream* os) {
        *os << r.id << " " << r.description.toStdString() << " qty " << r.quantity << " amount "
            << r.amount << " " << r.order.toStdString() << (r.red ? " red" : "");
    }

    // Reads every row by index instead of moving the cursor, so the view's current row is left as
    // it was.
    std::vector<Row> shownRows() {
        std::vector<Row> rows;
        Dataset& table = ws->charges.charges();
        for (int row = 0; row < table.recordCount(); ++row) {
            const auto at = [&](const char* column) {
                return table.valueAt(row, table.fieldIndex(s(column)));
            };
            rows.push_back({at("ID").toDouble(), at("SALESDATE").toDateTime(),
                            at("DESCRIPTION").toString(), at("QTY").toDouble(),
                            at("PRICE").toDouble(), at("AMOUNT").toDouble(), at("ORDER").toString(),
                            ws->charges.isReturn(row)});
        }
        return rows;
    }
};

TEST_F(ChargesTest, SoldTenReturnedTwo) {
    line(tagged, "PARACETAMOL", "TEST-PCM", "N");
    bool shown = false;
    ws->dialogs.onModal(ModalWindow::Charges, [&] {
        shown = true;
        EXPECT_EQ(ws->charges.caption(), s("Medicine Charges"));
        EXPECT_EQ(ws->charges.heading(), s("PARACETAMOL"));
        // The dataset's record numbers start at 0, so 0 means the first row.
        EXPECT_EQ(ws->charges.charges().recNo(), 0) << "the first row is current";
        return true;
    });
    EXPECT_TRUE(ws->charges.showCharges(stay, medicines));
    EXPECT_TRUE(shown);
    // The return shows a negative quantity but a positive amount, and its description comes from
    // the item record, since return details store none.
    const std::vector<Row> expected = {
        {990101, saleDate, s("PARACETAMOL 500MG"), 10, 2.5, 25, s("A"), false},
        {990201, returnDate, s("PARACETAMOL 500MG TABLET"), -2, 2.5, 5, s("B"), true},
    };
    EXPECT_EQ(shownRows(), expected);
    // 10 sold minus 2 returned.
    EXPECT_DOUBLE_EQ(ws->charges.quantityTotal(), 8);
    // The return's amount counts as stored.
    EXPECT_DOUBLE_EQ(ws->charges.amountTotal(), 30);
}

TEST_F(ChargesTest, UntaggedItemOpensLikeAnyOther) {
    // DRUGCODE "0" and NOGENERIC "Y" do not stop the view; the heading keeps the leading asterisk
    // as given.
    line(untagged, "*ASCORBIC ACID", "0", "Y");
    ws->dialogs.onModal(ModalWindow::Charges, [] { return true; });
    EXPECT_TRUE(ws->charges.showCharges(stay, medicines));
    EXPECT_EQ(ws->charges.heading(), s("*ASCORBIC ACID"));
    const std::vector<Row> expected = {
        {990104, saleDate, s("ASCORBIC ACID"), 4, 1.75, 7, s("A"), false},
    };
    EXPECT_EQ(shownRows(), expected);
}

// Without a sale of the item on the stay the view does not open, and the
// table keeps nothing of an earlier item.
TEST_F(ChargesTest, NothingShownWithoutSales) {
    struct Case {
        const char* name;
        QVariant invId;
    };
    const Case cases[] = {
        {"line entered by hand", QVariant()},
        {"item only returned", returnedOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A successful view first fills the table, so the failed call below has rows it must
        // clear.
        line(tagged, "PARACETAMOL", "TEST-PCM", "N");
        ws->dialogs.onModal(ModalWindow::Charges, [] { return true; });
        ASSERT_TRUE(ws->charges.showCharges(stay, medicines));
        // Cleared so shown() reflects only the second call.
        ws->dialogs.clear();
        line(c.invId, "MANUAL MEDICINE", "MAN-1", "N");
        EXPECT_FALSE(ws->charges.showCharges(stay, medicines));
        EXPECT_TRUE(ws->dialogs.shown().isEmpty());
        // The table must be emptied, not left with the rows of the earlier item.
        EXPECT_EQ(ws->charges.charges().recordCount(), 0);
    }
}

} // namespace
} // namespace kelvor::test
