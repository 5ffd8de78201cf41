// The "Doctors Order" page and the order window on a real fixture database:
// who may validate, when "&Save" is enabled, what a stored order holds, and
// that a posted summary's orders stay as they are.
#include "base/literal.h"
#include "medicationharness.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// The exact text of the Information message shown when an account that may not validate ticks
// VALIDATE; the new-order test expects it only for cases marked refused.
const QString notAllowedText = s("Your account is not allowed to validate doctors request.");

// Every column of one stored order, by name.
QVariantMap storedOrder(TestDb& db, const QVariant& id) {
    // Reads the row by ID with SELECT * so every column is keyed by its field name; when no row
    // matches, the map stays empty, which is why callers assert it is not empty before reading
    // columns.
    QSqlQuery query(db.db());
    query.prepare(s("SELECT * FROM HIS_DOCTORSORDER WHERE ID = ?"));
    query.addBindValue(id);
    EXPECT_TRUE(query.exec());
    QVariantMap row;
    if (query.next())
        for (int i = 0; i < query.record().count(); ++i)
            row.insert(query.record().fieldName(i), query.value(i));
    return row;
}

// Counts every order of the stay, cancelled or not, so a stored insert always shows up as one
// more.
int orderCount(TestDb& db, int stayId) {
    return db.scalar(s("SELECT COUNT(*) FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {stayId})
        .toInt();
}

// Takes the lowest physician ID recorded for the stay; with no such row the scalar is null and
// toInt gives 0, which the fixture's SetUp rejects.
int requestingPhysician(TestDb& db, int stayId) {
    return db
        .scalar(s("SELECT FIRST 1 PHYSICIANSLISTID FROM HIS_PFRECORD WHERE HOSPITALRECORDID = ? "
                  "ORDER BY PHYSICIANSLISTID"),
                {stayId})
        .toInt();
}

// Reads the database server's clock, so stamps written by the server can be compared against a
// moment taken before the action rather than against the workstation's time.
QDateTime serverNow(TestDb& db) {
    return db.scalar(s("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE")).toDateTime();
}

// What the user does in the order window: types the order, chooses the
// requesting physician and, if asked, ticks VALIDATE; then "&Save", which
// closes the window once the order is stored.
void answerOrderWindow(MedicationStation& station, const QString& text, int physician,
                       bool tickValidate) {
    // The handler runs later, when the order window opens modally, so text, physician and the flag
    // are captured by value; returning save()'s result closes the window as accepted only when the
    // order was stored.
    station.dialogs.onModal(ModalWindow::DoctorOrder, [&station, text, physician, tickValidate] {
        Tf_DoctorOrder& window = station.orderWindow;
        window.setOrderText(text);
        window.setRequestedBy(physician);
        // VALIDATE is only touched when asked, so an unticked case leaves whatever default the
        // window chose for this user.
        if (tickValidate)
            window.setValidated(true);
        return window.save();
    });
}

// Members initialize in declaration order: db must exist before stay is looked up, and stay before
// its physician; SetUp then only checks that the fixture database gave both a positive ID.
class DoctorsOrdersTest : public ::testing::Test {
protected:
    TestDb db;
    int stay = stayWithoutSummary(db);
    int physician = requestingPhysician(db, stay);
    void SetUp() override {
        ASSERT_GT(stay, 0);
        ASSERT_GT(physician, 0);
    }
};

// One user scenario for a new order: orderType and validate are the expected ORDERTYPE and
// VALIDATE strings, validatedByServerTime says whether ORDERVALIDATEDDATETIME comes from the
// server clock or equals the workstation's time.
struct NewOrderCase {
    const char* name;
    DemoLogin user;
    bool tickValidate;
    const char* orderType;
    const char* validate;
    bool validatorIsUser; // ORDERVALIDATEBY is the user, else null
    bool validatedByServerTime;
    bool refused; // the "not allowed" message is shown
};

// Lets gtest print a failing parameter by its case name instead of raw bytes.
void PrintTo(const NewOrderCase& c, std::ostream* os) {
    *os << c.name;
}

class NewOrderTest : public DoctorsOrdersTest,
                     public ::testing::WithParamInterface<NewOrderCase> {};

TEST_P(NewOrderTest, StoresTypeValidationAndStamps) {
    const NewOrderCase& c = GetParam();
    auto ws = station(db, c.user);
    ASSERT_TRUE(ws->open(stay));
    // Counted after the stay is open, so the order window must add exactly one row.
    const int before = orderCount(db, stay);
    answerOrderWindow(*ws, s("start iv fluids: pnss 1l x 8 hours"), physician, c.tickValidate);

    // Taken before addOrder so any time the server stamps during the save is greater than or equal
    // to it.
    const QDateTime serverBefore = serverNow(db);
    ws->orders.addOrder();

    EXPECT_EQ(ws->orderWindow.caption(), s("New Doctors Order"));
    ASSERT_EQ(orderCount(db, stay), before + 1);
    Dataset& list = ws->orders.orders();
    ASSERT_EQ(list.recordCount(), before + 1);
    // The list's current row is expected to be the order just added; its ID is the key for the
    // direct database read.
    const QVariant id = list.value(s("ID"));
    const QVariantMap stored = storedOrder(db, id);
    ASSERT_FALSE(stored.isEmpty()) << "the new order is the current row of the list";

    EXPECT_EQ(stored[s("ORDERTYPE")].toString(), s(c.orderType));
    EXPECT_EQ(stored[s("VALIDATE")].toString(), s(c.validate));
    if (c.validatorIsUser)
        EXPECT_EQ(stored[s("ORDERVALIDATEBY")].toInt(), c.user.id);
    else
        EXPECT_TRUE(stored[s("ORDERVALIDATEBY")].isNull());
    // Typed in lower case and stored in upper case.
    EXPECT_EQ(stored[s("DOCTORSORDER")].toString(), s("START IV FLUIDS: PNSS 1L X 8 HOURS"));
    EXPECT_EQ(stored[s("HOSPITALRECNO")].toInt(), stay);
    EXPECT_EQ(stored[s("ORDERREQUESTEDBY")].toInt(), physician);
    EXPECT_EQ(stored[s("CREATEDBY")].toInt(), c.user.id);
    EXPECT_EQ(stored[s("CANCELLED")].toString(), s("N"));
    EXPECT_EQ(stored[s("STATUS")].toString(), s("SAVED"));
    EXPECT_EQ(stored[s("EXCLUDE")].toString(), s("N"));
    // The order date the user left untouched keeps the workstation's time.
    EXPECT_EQ(stored[s("DATEORDERED")].toDateTime(), ws->workstationNow);
    // Creation is stamped with the server's time, never the workstation's.
    EXPECT_GE(stored[s("CREATEDDATETIME")].toDateTime(), serverBefore);
    // Only the physician who ticks VALIDATE gets a server-stamped validation time; in every other
    // case the column keeps the workstation's time, as DATEORDERED does.
    if (c.validatedByServerTime)
        EXPECT_GE(stored[s("ORDERVALIDATEDDATETIME")].toDateTime(), serverBefore);
    else
        EXPECT_EQ(stored[s("ORDERVALIDATEDDATETIME")].toDateTime(), ws->workstationNow);
    // contains() must match refused both ways: the message appears for the refused case and for no
    // other.
    EXPECT_EQ(ws->dialogs.texts(Kind::Information).contains(notAllowedText), c.refused);
}

// Worked example: drReyes without ticking stores type D, VALIDATE N and a null validator; ticking
// stores D, Y, validator drReyes and a server time. Nurses get type P and are validators of their
// own orders, whether they have no physician record or one with ID zero.
INSTANTIATE_TEST_SUITE_P(
    Users, NewOrderTest,
    ::testing::Values(
        NewOrderCase{"NurseWithoutPhysicianRecord", nurseAna, false, "P", "Y", true, false, false},
        NewOrderCase{"NurseWithPhysicianRecordZero", nurseBong, false, "P", "Y", true, false,
                     false},
        NewOrderCase{"PhysicianNotTicked", drReyes, false, "D", "N", false, false, false},
        NewOrderCase{"PhysicianTicksValidate", drReyes, true, "D", "Y", true, true, false},
        // A phone order starts validated; ticking it again is refused and
        // leaves it not validated.
        NewOrderCase{"NurseTicksValidate", nurseAna, true, "P", "N", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A physician's order waits for validation; a nurse who edits it can neither
// tick VALIDATE nor store a validation the window wrote by itself. The
// physician who ticks and stores it becomes its validator.
TEST_F(DoctorsOrdersTest, OnlyPhysiciansValidate) {
    // The physician leaves VALIDATE unticked, so the order starts as N, which the nurse edits
    // below then try to change.
    auto doctor = station(db, drReyes);
    ASSERT_TRUE(doctor->open(stay));
    answerOrderWindow(*doctor, s("cbc, urinalysis"), physician, false);
    doctor->orders.addOrder();
    const QVariant id = doctor->orders.orders().value(s("ID"));
    ASSERT_EQ(storedOrder(db, id)[s("VALIDATE")].toString(), s("N"));
    // The doctor's editor must close cleanly before other stations work on the same order.
    ASSERT_TRUE(doctor->editor.close());

    struct NurseEdit {
        const char* name;
        std::function<void(MedicationStation&)> action;
    };
    // Both routes must be stopped: the check box, and a direct write to the window's dataset that
    // skips the check box entirely.
    const NurseEdit edits[] = {
        {"ticks VALIDATE",
         [](MedicationStation& ws) {
             ws.orderWindow.setValidated(true);
         }},
        {"writes VALIDATE past the check box",
         [](MedicationStation& ws) {
             ws.dm->orderData.qry_DocOrder.setValue(s("VALIDATE"), s("Y"));
         }},
    };
    for (const NurseEdit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // A fresh station per attempt, so each edit starts from the stored row and not from what
        // the last attempt left in memory.
        auto nurse = station(db, nurseAna);
        ASSERT_TRUE(nurse->open(stay));
        ASSERT_TRUE(nurse->orders.orders().locate(s("ID"), id));
        nurse->dialogs.onModal(ModalWindow::DoctorOrder, [&] {
            edit.action(*nurse);
            return nurse->orderWindow.save();
        });
        nurse->orders.editOrder();
        EXPECT_EQ(nurse->orderWindow.caption(), s("Update Doctors Order"));
        const QVariantMap stored = storedOrder(db, id);
        EXPECT_EQ(stored[s("VALIDATE")].toString(), s("N"));
        EXPECT_TRUE(stored[s("ORDERVALIDATEBY")].isNull());
        // UPDATEDBY being the nurse shows the edit itself was stored; only the validation was
        // dropped.
        EXPECT_EQ(stored[s("UPDATEDBY")].toInt(), nurseAna.id);
        ASSERT_TRUE(nurse->editor.close());
    }

    // A second physician, not the creator, validates; the validator stored is whoever ticked and
    // saved.
    auto other = station(db, drCruz);
    ASSERT_TRUE(other->open(stay));
    ASSERT_TRUE(other->orders.orders().locate(s("ID"), id));
    other->dialogs.onModal(ModalWindow::DoctorOrder, [&] {
        other->orderWindow.setValidated(true);
        return other->orderWindow.save();
    });
    other->orders.editOrder();
    const QVariantMap stored = storedOrder(db, id);
    EXPECT_EQ(stored[s("VALIDATE")].toString(), s("Y"));
    EXPECT_EQ(stored[s("ORDERVALIDATEBY")].toInt(), drCruz.id);
    // A physician's validation raises no "not allowed" message.
    EXPECT_TRUE(other->dialogs.texts(Kind::Information).isEmpty());
    EXPECT_EQ(other->orders.orders().value(s("ID")), id) << "the edited order stays current";
}

// "&Save" needs the text, the requesting physician and both dates; the
// window cannot store an order it would not enable "&Save" for.
TEST_F(DoctorsOrdersTest, SaveEnabling) {
    // Each case fills the text and the physician, then applies its one change before the window's
    // state is read.
    struct Case {
        const char* name;
        std::function<void(Tf_DoctorOrder&)> change;
        bool enabled;
    };
    const Case cases[] = {
        {"everything filled", [](Tf_DoctorOrder&) {}, true},
        {"blank text", [](Tf_DoctorOrder& w) { w.setOrderText(QString()); }, false},
        {"text of spaces only", [](Tf_DoctorOrder& w) { w.setOrderText(s("   ")); }, false},
        {"no requesting physician", [](Tf_DoctorOrder& w) { w.setRequestedBy(0); }, false},
        {"order date cleared", [](Tf_DoctorOrder& w) { w.setOrderDate(QDate()); }, false},
        {"validation date cleared", [](Tf_DoctorOrder& w) { w.setValidationDate(QDate()); }, false},
    };
    auto ws = station(db, drReyes);
    ASSERT_TRUE(ws->open(stay));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = orderCount(db, stay);
        bool enabledInWindow = false;
        bool missingMark = false;
        ws->dialogs.onModal(ModalWindow::DoctorOrder, [&] {
            Tf_DoctorOrder& window = ws->orderWindow;
            // Every iteration opens a new-order window, which starts with empty text and so with
            // "&Save" disabled.
            EXPECT_FALSE(window.saveEnabled()) << "a new order has no text yet";
            EXPECT_TRUE(window.orderTextMissing());
            window.setOrderText(s("diet as tolerated"));
            window.setRequestedBy(physician);
            c.change(window);
            enabledInWindow = window.saveEnabled();
            missingMark = window.orderTextMissing();
            // save() must refuse whenever "&Save" is disabled; the handler then returns false so
            // that the window closes as cancelled.
            EXPECT_EQ(window.save(), c.enabled);
            return c.enabled;
        });
        ws->orders.addOrder();
        EXPECT_EQ(enabledInWindow, c.enabled);
        // A row is stored only in the enabled case; a refused save adds nothing.
        EXPECT_EQ(orderCount(db, stay), before + (c.enabled ? 1 : 0));
        // The list must match the table, so a refused save leaves no unsaved row behind in the
        // list.
        EXPECT_EQ(ws->orders.orders().recordCount(), orderCount(db, stay));
        // The mark depends on the case names: "blank text" and "text of spaces only" expect it,
        // every other case does not, so renaming a case changes what it checks.
        EXPECT_EQ(missingMark, QString(c.name).contains(s("text")));
    }
}

TEST_F(DoctorsOrdersTest, CancelledWindowAbandonsTheOrder) {
    auto ws = station(db, nurseAna);
    ASSERT_TRUE(ws->open(stay));
    answerOrderWindow(*ws, s("first order"), physician, false);
    ws->orders.addOrder();
    const QVariant id = ws->orders.orders().value(s("ID"));
    const QString before = storedOrder(db, id)[s("DOCTORSORDER")].toString();

    ws->dialogs.onModal(ModalWindow::DoctorOrder, [&] {
        ws->orderWindow.setOrderText(s("typed and cancelled"));
        return false;
    });
    ws->orders.addOrder();
    // Exactly one order: the stay starts without orders, and the cancelled second window must not
    // insert anything.
    EXPECT_EQ(orderCount(db, stay), 1);
    EXPECT_EQ(ws->orders.orders().recordCount(), 1);
    // Cancelling a new order must also drop its pending insert from the dataset, not just skip the
    // database write.
    EXPECT_FALSE(ws->dm->orderData.qry_DocOrder.hasPendingChanges());

    // Opening and abandoning the stored order must leave both the database and the list's copy
    // with the earlier text.
    ws->orders.editOrder();
    EXPECT_EQ(storedOrder(db, id)[s("DOCTORSORDER")].toString(), before);
    EXPECT_EQ(ws->orders.orders().asString(s("DOCTORSORDER")), before);
    EXPECT_FALSE(ws->dm->orderData.qry_DocOrder.hasPendingChanges());
}

// The database refuses the order (here: another program's rule refusing
// the orders of a cancelled stay, while the stay is cancelled by mistake for
// a moment). The window stays open with everything typed,
// up to the 2,000 characters of the order; "&Save" pressed again stores it
// once the rule lets it. Closed instead, nothing is stored and nothing
// stays pending.
TEST_F(DoctorsOrdersTest, ARefusedOrderKeepsTheWindowOpenWithEverythingTyped) {
    // The trigger refuses any insert or update of an order whose stay is cancelled, so the test
    // can turn the refusal on and off with cancelStay.
    db.exec(s("CREATE EXCEPTION ORDER_REFUSED 'the stay is cancelled'"));
    db.exec(s("CREATE TRIGGER REFUSE_ORDER FOR HIS_DOCTORSORDER BEFORE INSERT OR UPDATE AS "
              "BEGIN IF (EXISTS (SELECT 1 FROM HIS_HOSPITALRECORD H WHERE H.ID = "
              "NEW.HOSPITALRECNO AND H.CANCELLED = 'Y')) THEN EXCEPTION ORDER_REFUSED; END"));
    const auto cancelStay = [&](bool cancelled) {
        db.exec(s("UPDATE HIS_HOSPITALRECORD SET CANCELLED = ? WHERE ID = ?"),
                {cancelled ? s("Y") : s("N"), stay});
    };
    QString typed;
    // Built from upper-case text without characters the order filters out, so the stored text can
    // be compared with typed as is; it is cut to exactly 2,000 characters.
    while (typed.size() < 2000)
        typed += s("IVF D5LR 1L X 8H, THEN D5NM 1L X 8H; ");
    typed.truncate(2000);
    auto ws = station(db, nurseAna);
    ASSERT_TRUE(ws->open(stay));
    answerOrderWindow(*ws, s("an order stored before"), physician, false);
    ws->orders.addOrder();
    // The ID of an order that exists before the loop, used by the edit cases.
    const QVariant storedBefore = ws->orders.orders().value(s("ID"));

    const struct {
        const char* name;
        bool edit;
        bool saveAgain;
    } cases[] = {{"a new order saved again", false, true},
                 {"a new order closed", false, false},
                 {"a changed order closed", true, false},
                 {"a changed order saved again", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = orderCount(db, stay);
        // Each case starts with the stay cancelled so the first save is refused, and with no
        // earlier dialog texts, so exactly one error belongs to this case.
        cancelStay(true);
        ws->dialogs.clear();
        int shown = 0;
        ws->dialogs.onModal(ModalWindow::DoctorOrder, [&] {
            ++shown;
            Tf_DoctorOrder& window = ws->orderWindow;
            window.setOrderText(typed);
            window.setRequestedBy(physician);
            EXPECT_FALSE(window.save());
            const QStringList errors = ws->dialogs.texts(Kind::Error);
            EXPECT_EQ(errors.size(), 1);
            // The error is a fixed lead line, a blank line, then the database's own message.
            EXPECT_TRUE(errors.value(0).startsWith(s("The doctor's order was not saved.\n\n")))
                << errors.value(0).toStdString();
            EXPECT_TRUE(errors.value(0).contains(s("the stay is cancelled")));
            EXPECT_EQ(window.orderText(), typed) << "kept in the open window";
            EXPECT_EQ(window.requestedBy(), physician);
            EXPECT_TRUE(window.saveEnabled());
            // Lifting the refusal here lets a second save in the same window succeed.
            cancelStay(false);
            // Short-circuit: the closed cases never press "&Save" again, so the window closes as
            // cancelled.
            return c.saveAgain && window.save();
        });
        if (c.edit) {
            ASSERT_TRUE(ws->orders.orders().locate(s("ID"), storedBefore));
            ws->orders.editOrder();
        } else {
            ws->orders.addOrder();
        }
        // The window opened once: a refused save keeps it open instead of closing and reopening
        // it.
        EXPECT_EQ(shown, 1);
        // Only a new order saved again adds a row; a changed order saved again rewrites the
        // existing one, and the closed cases add nothing.
        EXPECT_EQ(orderCount(db, stay), before + (c.saveAgain && !c.edit ? 1 : 0));
        EXPECT_FALSE(ws->dm->orderData.qry_DocOrder.hasPendingChanges());
        EXPECT_EQ(ws->orders.orders().recordCount(), orderCount(db, stay));
        // For a new order the list's current row is the one just stored.
        const QVariant id = c.edit ? storedBefore : ws->orders.orders().value(s("ID"));
        if (c.saveAgain) {
            EXPECT_EQ(storedOrder(db, id)[s("DOCTORSORDER")].toString(), typed);
        } else {
            // Stored in upper case, as entered before the loop.
            EXPECT_EQ(storedOrder(db, storedBefore)[s("DOCTORSORDER")].toString(),
                      s("AN ORDER STORED BEFORE"));
        }
    }
}

// A stay without orders: editing has no current row to open.
TEST_F(DoctorsOrdersTest, EditingWithoutOrdersDoesNothing) {
    auto ws = station(db, drReyes);
    ASSERT_TRUE(ws->open(stay));
    ASSERT_TRUE(ws->orders.orders().isEmpty());
    ws->dialogs.clear();
    ws->orders.editOrder();
    EXPECT_TRUE(ws->dialogs.shown().isEmpty()) << "no window opens";
    EXPECT_EQ(orderCount(db, stay), 0);
}

// The dates the user changes are stored without a time of day; a date left
// as it was keeps its time.
TEST_F(DoctorsOrdersTest, ChangedDatesAreStoredWithoutTime) {
    auto ws = station(db, nurseAna);
    ASSERT_TRUE(ws->open(stay));
    answerOrderWindow(*ws, s("refer to surgery"), physician, false);
    ws->orders.addOrder();
    const QVariant id = ws->orders.orders().value(s("ID"));

    struct Case {
        const char* name;
        const char* changedColumn;
        const char* untouchedColumn;
        std::function<void(Tf_DoctorOrder&, QDate)> set;
    };
    const Case cases[] = {
        {"order date", "DATEORDERED", "ORDERVALIDATEDDATETIME",
         [](Tf_DoctorOrder& w, QDate d) {
             w.setOrderDate(d);
         }},
        {"validation date", "ORDERVALIDATEDDATETIME", "DATEORDERED",
         [](Tf_DoctorOrder& w, QDate d) {
             w.setValidationDate(d);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both dates are reset to the workstation's time and the list reloaded before each case,
        // since the previous case left one date without its time.
        db.exec(s("UPDATE HIS_DOCTORSORDER SET DATEORDERED = ?, ORDERVALIDATEDDATETIME = ? "
                  "WHERE ID = ?"),
                {ws->workstationNow, ws->workstationNow, id});
        ws->orders.load(stay);
        ASSERT_TRUE(ws->orders.orders().locate(s("ID"), id));
        // Expected back as 2021-03-04 00:00, the chosen day with its time of day dropped.
        const QDate chosen(2021, 3, 4);
        ws->dialogs.onModal(ModalWindow::DoctorOrder, [&] {
            c.set(ws->orderWindow, chosen);
            return ws->orderWindow.save();
        });
        ws->orders.editOrder();
        const QVariantMap stored = storedOrder(db, id);
        EXPECT_EQ(stored[s(c.changedColumn)].toDateTime(), QDateTime(chosen, QTime(0, 0)));
        // The other date, left untouched in the window, keeps its full workstation time.
        EXPECT_EQ(stored[s(c.untouchedColumn)].toDateTime(), ws->workstationNow);
    }
}

// A posted summary's orders can be read but not changed: the add button is
// disabled and refuses, the window opens read-only and cannot store.
TEST_F(DoctorsOrdersTest, PostedSummaryIsReadOnly) {
    // The fixture's posted stay has orders, so the window can still be opened for an existing one.
    const int posted = postedStay(db);
    ASSERT_GT(posted, 0);
    auto ws = station(db, drReyes);
    ASSERT_TRUE(ws->open(posted));
    ASSERT_TRUE(ws->editor.isPosted());
    EXPECT_FALSE(ws->orders.addEnabled());
    const int before = orderCount(db, posted);
    ASSERT_GT(ws->orders.orders().recordCount(), 0);

    ws->dialogs.clear();
    // Adding on a posted summary must not open the window or insert anything.
    ws->orders.addOrder();
    EXPECT_TRUE(ws->dialogs.shown().isEmpty()) << "no window opens for a new order";
    EXPECT_EQ(orderCount(db, posted), before);

    const QVariant id = ws->orders.orders().value(s("ID"));
    const QVariantMap was = storedOrder(db, id);
    bool readOnly = false;
    bool saveEnabled = true;
    ws->dialogs.onModal(ModalWindow::DoctorOrder, [&] {
        Tf_DoctorOrder& window = ws->orderWindow;
        readOnly = window.readOnly();
        window.setOrderText(s("changed on a posted summary"));
        // Flips VALIDATE whatever its current value, so some change is always attempted.
        window.setValidated(window.validated() ? false : true);
        window.setOrderDate(QDate(2021, 3, 4));
        saveEnabled = window.saveEnabled();
        EXPECT_FALSE(window.save());
        return false;
    });
    ws->orders.editOrder();
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(saveEnabled);
    // The whole row must be unchanged, column for column.
    EXPECT_EQ(storedOrder(db, id), was);
    EXPECT_FALSE(ws->dm->orderData.qry_DocOrder.hasPendingChanges());
}

// Whatever reaches the order's text (a paste the window's guard let
// through, a script) is stored without the special characters.
TEST_F(DoctorsOrdersTest, OrderTextRefusesSpecialCharacters) {
    auto ws = station(db, drReyes);
    ASSERT_TRUE(ws->open(stay));
    // Worked example: the apostrophe, ampersand, double quotes and '<' are removed while '>' and
    // '/' stay, and the text is upper-cased; " & " therefore leaves two spaces between ONEIL and
    // SON.
    answerOrderWindow(*ws, s("o'neil & \"son\" <stat> 1/2 tab"), physician, false);
    ws->orders.addOrder();
    EXPECT_EQ(ws->orders.orders().asString(s("DOCTORSORDER")), s("ONEIL  SON STAT> 1/2 TAB"));
}

// The list names the requesting physician, and the creator only for the
// user's own orders; the footer counts the orders.
TEST_F(DoctorsOrdersTest, ListColumnsAndFooter) {
    // The nurse's order is created under her account, so for the doctor it is someone else's
    // order.
    auto nurse = station(db, nurseAna);
    ASSERT_TRUE(nurse->open(stay));
    answerOrderWindow(*nurse, s("nurse's phone order"), physician, false);
    nurse->orders.addOrder();
    ASSERT_TRUE(nurse->editor.close());

    auto doctor = station(db, drReyes);
    ASSERT_TRUE(doctor->open(stay));
    answerOrderWindow(*doctor, s("doctor's own order"), physician, false);
    doctor->orders.addOrder();

    const QString physicianName =
        db.scalar(s("SELECT NAME FROM HIS_PHYSICIANSLIST WHERE ID = ?"), {physician}).toString();
    Dataset& list = doctor->orders.orders();
    ASSERT_EQ(list.recordCount(), 2);
    // The footer counts the rows of the list: two orders here.
    EXPECT_EQ(doctor->orders.footerText(), s("Number of Patients: 2"));
    for (list.first(); !list.eof(); list.next()) {
        SCOPED_TRACE(list.asString(s("DOCTORSORDER")).toStdString());
        EXPECT_EQ(doctor->orders.physicianName(list.value(s("ORDERREQUESTEDBY"))), physicianName);
        // The creator's name is shown only for rows the viewing physician created; the nurse's row
        // shows an empty name.
        const bool own = list.asInteger(s("CREATEDBY")) == drReyes.id;
        EXPECT_EQ(doctor->orders.creatorName(list.value(s("CREATEDBY"))),
                  own ? QString::fromUtf8(drReyes.name) : QString());
    }
}

// Opening a stay in the editor reads its live orders and diagnoses.
// The editor's check of the orders page sees what the page added: a
// physician's order waits for its validation.
TEST_F(DoctorsOrdersTest, TheOrdersPageCheckSeesTheOrdersAdded) {
    // Removes the stay's orders so the first step runs the check with none at all.
    db.exec(s("DELETE FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {stay});
    auto ws = station(db, drReyes);
    ASSERT_TRUE(ws->open(stay));
    const QString none = s("No data provided for Doctor's order!");
    const QString invalidated =
        s("There is/are still invalidated Dr's order found! Pls. validate all orders.");

    struct Step {
        const char* name;
        bool tickValidate;
        bool passes;
        QString warning;
    };
    // The third step adds a validated order, but the check still fails because the first order
    // remains unvalidated.
    const Step steps[] = {
        {"no order yet", false, false, none},
        {"an order not validated", false, false, invalidated},
        {"a validated order beside it", true, false, invalidated},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The first step adds nothing; steps are told apart by address.
        if (&step != &steps[0]) {
            answerOrderWindow(*ws, s("cbc, urinalysis"), physician, step.tickValidate);
            ws->orders.addOrder();
        }
        ws->dialogs.clear();
        EXPECT_EQ(ws->editor.checkPage(4), step.passes);
        // Exactly one warning per step, and exactly the step's one.
        EXPECT_EQ(ws->dialogs.texts(Kind::Warning), QStringList{step.warning});
    }
    // Validating the first order through its window clears the check.
    Dataset& orders = ws->orders.orders();
    // Makes the unvalidated order current, so editOrder opens that one.
    ASSERT_TRUE(orders.locate(s("VALIDATE"), s("N")));
    ws->dialogs.onModal(ModalWindow::DoctorOrder, [&] {
        ws->orderWindow.setValidated(true);
        return ws->orderWindow.save();
    });
    ws->orders.editOrder();
    ws->dialogs.clear();
    EXPECT_TRUE(ws->editor.checkPage(4));
    EXPECT_TRUE(ws->dialogs.texts(Kind::Warning).isEmpty());
}

TEST(EditorOpening, LoadsOrdersAndDiagnoses) {
    TestDb db;
    const int stay = postedStay(db);
    ASSERT_GT(stay, 0);
    // Cancels one live order first, so the editor's load must leave cancelled orders out and the
    // counts below can tell.
    db.exec(s("UPDATE HIS_DOCTORSORDER SET CANCELLED = 'Y' WHERE ID = (SELECT FIRST 1 ID FROM "
              "HIS_DOCTORSORDER WHERE HOSPITALRECNO = ? AND CANCELLED = 'N')"),
            {stay});
    auto ws = station(db, drReyes);
    ASSERT_TRUE(ws->open(stay));
    // Counted after opening, against the same database, so they are what the editor should have
    // loaded.
    const int liveOrders =
        db.scalar(s("SELECT COUNT(*) FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ? AND "
                    "CANCELLED = 'N'"),
                  {stay})
            .toInt();
    const int liveDiagnoses =
        db.scalar(s("SELECT COUNT(*) FROM HIS_ICDRECORD WHERE HOSPITALRECORDID = ? AND "
                    "CANCELLED = 'N'"),
                  {stay})
            .toInt();
    EXPECT_EQ(ws->orders.stayId(), stay);
    EXPECT_EQ(ws->orders.orders().recordCount(), liveOrders);
    EXPECT_EQ(ws->diagnoses.stayId(), stay);
    EXPECT_EQ(ws->diagnoses.diagnoses().recordCount(), liveDiagnoses);
    Dataset& orders = ws->orders.orders();
    for (orders.first(); !orders.eof(); orders.next())
        EXPECT_EQ(orders.asString(s("CANCELLED")), s("N"));
    // The print's copy of the orders, by order date, each date as text.
    Dataset& printed = ws->dm->orderData.brw_DocOrder;
    ASSERT_EQ(printed.recordCount(), liveOrders);
    for (printed.first(); !printed.eof(); printed.next()) {
        const QDate ordered = printed.asDateTime(s("DATEORDERED")).date();
        // Month, day and four-digit year, zero-padded: an order of 2024-05-01 shows as 05/01/2024.
        EXPECT_EQ(
            printed.asString(s("ORDEREDON")),
            QString::asprintf("%02d/%02d/%04d", ordered.month(), ordered.day(), ordered.year()));
    }
}

} // namespace
} // namespace kelvor::test
