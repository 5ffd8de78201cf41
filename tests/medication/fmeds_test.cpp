// Medicines added by hand ("Drugs and Medicines") and new medicines of the
// library, on a real fixture database with the window answered by script.
#include "base/literal.h"
#include "medication/fmeds.h"
#include "recordstation.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;

class ManualMedicines : public ::testing::Test {
protected:
    ManualMedicines() {
        // TAMOX is given no strength or form arguments, yet the first test expects choosing it to
        // select strength code TAMOXS and form code TAMOXF, so those codes come from
        // pharmacy.medicine itself.
        pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
        // TPARA carries strength 250mg/5mL and form Syrup; the saving test relies on these
        // lingering in the lists when a medicine without codes is chosen after it.
        pharmacy.medicine(s("TPARA"), s("PARACETAMOL 250MG SYRUP"), s("PARACETAMOL"),
                          s("250mg/5mL"), s("Syrup"));
        // A library row without strength, form, unit or package codes.
        db.exec(s("INSERT INTO LIB_MEDICINE (DRUGCODE, DRUGDESCRIPTION, GENCODE, ISMANUAL) "
                  "VALUES ('TBARE', 'BARE MEDICINE', 'TAMOXG', 'N')"));
        // Inventory item id of TAMOX; ManualRefusals charges the stay with it so that generating
        // the record yields an amoxicillin line whose generic then clashes.
        amoxicillin = pharmacy.item(s("TAMOX"));
    }

    // Opens the window; `user` acts in it, then it is closed.
    void inWindow(Station& ws, const std::function<void(Tf_Meds&, Dataset&)>& user) {
        // Registered before addMedicines so the scripted handler is in place when the Meds modal
        // opens; the user's steps run between formShow and closeWindow, and false is the handler's
        // answer for the modal.
        ws.dialogs.onModal(ModalWindow::Meds, [&] {
            Tf_Meds& meds = ws.record.medsWindow();
            meds.formShow();
            EXPECT_TRUE(meds.shown());
            // qry_Drugs is the window's pending row; tests write its fields directly instead of
            // through widgets, then call the window's methods that react to them.
            user(meds, ws.dm->medicineData.qry_Drugs);
            // Closing inside the handler is what lets the check after addMedicines find the window
            // hidden; without it that expectation fails.
            meds.closeWindow();
            return false;
        });
        ws.record.addMedicines();
        EXPECT_FALSE(ws.record.medsWindow().shown());
    }

    // Declared before pharmacy because members are built in declaration order and pharmacy{db}
    // needs a constructed database.
    TestDb db;
    PharmacyData pharmacy{db};
    // Zero only until the constructor looks up TAMOX's inventory item.
    int amoxicillin = 0;
};

TEST_F(ManualMedicines, ChoosingAMedicineFillsGenericListsAndPrice) {
    Station ws(db);
    inWindow(ws, [&](Tf_Meds& meds, Dataset& row) {
        // A freshly opened window starts its pending row at quantity 1.
        EXPECT_EQ(row.asFloat(s("QTY")), 1);
        row.setValue(s("DRUGCODE"), s("TAMOX"));
        // Reads DRUGCODE from the row and fills GENERIC, COST and the strength and form lists from
        // it.
        meds.chooseMedicine();
        EXPECT_EQ(row.asString(s("GENERIC")), s("AMOXICILLIN"));
        // 10 comes from the inventory item that pharmacy.medicine created for TAMOX, not from the
        // library row.
        EXPECT_EQ(row.asFloat(s("COST")), 10) << "the inventory's selling price";
        EXPECT_EQ(meds.strengthCode().toString(), s("TAMOXS"));
        EXPECT_EQ(meds.formCode().toString(), s("TAMOXF"));

        // Without codes of its own the lists stay at the previous medicine's.
        row.setValue(s("DRUGCODE"), s("TBARE"));
        // TBARE's library row has no strength, form, unit or package codes, and no inventory item,
        // so the lists keep TAMOX's choices while COST becomes null.
        meds.chooseMedicine();
        EXPECT_EQ(meds.strengthCode().toString(), s("TAMOXS"));
        EXPECT_TRUE(row.isNull(s("COST"))) << "no inventory item sells it";
    });
}

TEST_F(ManualMedicines, SavingStoresTheLineAndStartsTheNext) {
    Station ws(db);
    inWindow(ws, [&](Tf_Meds& meds, Dataset& row) {
        row.setValue(s("DRUGCODE"), s("TPARA"));
        // TPARA is chosen first only so that its strength 250mg/5mL and form Syrup stay selected
        // when TBARE, which has none, is chosen next.
        meds.chooseMedicine();
        row.setValue(s("DRUGCODE"), s("TBARE"));
        meds.chooseMedicine();
        // Typed by hand because TBARE has no selling price to fill COST with.
        row.setValue(s("COST"), 0.5);
        row.setValue(s("FREQNAME"), s("BID"));
        row.setValue(s("ROUTENAME"), s("ORAL"));
        // A successful save stores the line and opens a new pending row in Insert state with
        // quantity 1 again, so several lines can be entered in one sitting.
        EXPECT_TRUE(meds.save());
        EXPECT_EQ(row.state(), Dataset::State::Insert) << "the window stays open on a new row";
        EXPECT_EQ(row.asFloat(s("QTY")), 1);
    });
    EXPECT_TRUE(ws.dialogs.texts(Kind::Warning).isEmpty());
    EXPECT_EQ(storedLines(db), 1);
    // The column name is spliced into the SQL text and the stay id is bound, so only trusted
    // literal column names may be passed here.
    const auto stored = [&](const char* column) {
        return db.scalar(s("SELECT ") + s(column) + s(" FROM HIS_PHICDRUGS WHERE HOSPID = ?"),
                         {stay});
    };
    EXPECT_EQ(stored("COST").toDouble(), 0.5);
    EXPECT_EQ(stored("QTY").toDouble(), 1);
    EXPECT_EQ(stored("DRUGCODE"), s("TBARE"));
    EXPECT_EQ(stored("DRUGDESCRIPTION"), s("BARE MEDICINE"));
    EXPECT_EQ(stored("GENERIC"), s("AMOXICILLIN"));
    EXPECT_EQ(stored("STRENGTH"), s("250mg/5mL")) << "the list kept the previous medicine's";
    // DOSSAGE is built as strength, a space, then form: "250mg/5mL" + " " + "Syrup".
    EXPECT_EQ(stored("DOSSAGE"), s("250mg/5mL Syrup"));
    // Copied from TBARE's library row, which was inserted with ISMANUAL 'N'.
    EXPECT_EQ(stored("ISMANUAL"), s("N"));
    EXPECT_EQ(stored("FREQNAME"), s("BID"));
    // No inventory item sells TBARE, so the stored line has no inventory id.
    EXPECT_TRUE(stored("INVID").isNull());
    ASSERT_EQ(ws.drugs().recordCount(), 1) << "the record is reloaded";
    ws.drugs().first();
    EXPECT_EQ(ws.drugs().asString(s("DRUGCODE")), s("TBARE"));
}

// One refused save: the medicine code, quantity and cost typed, and the single warning the window
// must show.
struct Refusal {
    const char* name;
    const char* code;
    double qty;
    double cost;
    const char* warning;
};

class ManualRefusals : public ManualMedicines, public ::testing::WithParamInterface<Refusal> {};

// The row is set directly and chooseMedicine is never called, so each case tests the save's own
// checks on raw values.
TEST_P(ManualRefusals, StoreNothing) {
    const Refusal& c = GetParam();
    // The record already holds the generated amoxicillin line.
    pharmacy.line(pharmacy.sale(stay), amoxicillin, 3, 10);
    Station ws(db);
    ws.record.generate();
    // Cleared after generate so that only the warnings raised by save are counted.
    ws.dialogs.clear();
    inWindow(ws, [&](Tf_Meds& meds, Dataset& row) {
        row.setValue(s("DRUGCODE"), s(c.code));
        row.setValue(s("QTY"), c.qty);
        row.setValue(s("COST"), c.cost);
        // A refused save returns false, and because exactly one warning is expected, checking
        // stops at the first rule broken.
        EXPECT_FALSE(meds.save());
    });
    EXPECT_EQ(ws.dialogs.texts(Kind::Warning), QStringList{s(c.warning)});
    // Not even the generated amoxicillin line reaches HIS_PHICDRUGS, since only the page holds it.
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM HIS_PHICDRUGS WHERE HOSPID = ?"), {stay}).toInt(),
              0);
    EXPECT_EQ(ws.drugs().recordCount(), 1) << "the page keeps its generated line";
}

// NothingTyped (quantity 0, cost 0) expects the quantity warning rather than the cost warning, so
// quantity is checked before cost; AlreadyInTheRecord refuses TAMOX because the stay's generated
// line already has its generic.
INSTANTIATE_TEST_SUITE_P(
    Medicines, ManualRefusals,
    ::testing::Values(Refusal{"NoMedicine", "", 1, 5,
                              "Please choose a medicine in \"Drug Description :\" first!"},
                      Refusal{"ZeroQuantity", "TPARA", 0, 5, "Quantity must be greater than zero!"},
                      Refusal{"NothingTyped", "TPARA", 0, 0, "Quantity must be greater than zero!"},
                      Refusal{"ZeroCost", "TPARA", 1, 0, "Cost must be greater than zero!"},
                      Refusal{"NegativeCost", "TPARA", 2, -1, "Cost must be greater than zero!"},
                      Refusal{"AlreadyInTheRecord", "TAMOX", 1, 5, "Generic already exists!"}),
    [](const auto& info) { return std::string(info.param.name); });

struct QuantityCase {
    const char* name;
    double typed;
    double stored;
};

class ManualQuantities : public ManualMedicines,
                         public ::testing::WithParamInterface<QuantityCase> {};

// A quantity above zero and below 1 is stored as 1; any other is stored as
// typed.
TEST_P(ManualQuantities, AreStoredAtLeastOne) {
    // Cost is fixed at 5 so that only the quantity rule decides the stored value.
    const QuantityCase& c = GetParam();
    Station ws(db);
    inWindow(ws, [&](Tf_Meds& meds, Dataset& row) {
        row.setValue(s("DRUGCODE"), s("TPARA"));
        meds.chooseMedicine();
        row.setValue(s("COST"), 5);
        // Typed after chooseMedicine because choosing resets the row's fields, which would
        // overwrite an earlier quantity.
        row.setValue(s("QTY"), c.typed);
        EXPECT_TRUE(meds.save());
    });
    EXPECT_TRUE(ws.dialogs.texts(Kind::Warning).isEmpty());
    EXPECT_EQ(db.scalar(s("SELECT QTY FROM HIS_PHICDRUGS WHERE HOSPID = ?"), {stay}).toDouble(),
              c.stored);
    ASSERT_EQ(ws.drugs().recordCount(), 1);
    ws.drugs().first();
    // The reloaded page must match the database, so rounding happens before storing, not only on
    // display.
    EXPECT_EQ(ws.drugs().asFloat(s("QTY")), c.stored) << "the page shows what was stored";
}

// 0.5 and 0.99 are raised to 1, 1 stays 1, and 2.5 stays 2.5, so fractions above 1 are not
// rounded.
INSTANTIATE_TEST_SUITE_P(Medicines, ManualQuantities,
                         ::testing::Values(QuantityCase{"Half", 0.5, 1},
                                           QuantityCase{"JustBelowOne", 0.99, 1},
                                           QuantityCase{"One", 1, 1},
                                           QuantityCase{"TwoAndAHalf", 2.5, 2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// "&Save" pressed again after the database refused the line (another
// program's rule): refused again, cleanly, with the database's reason; once
// the line is mended it is stored, once.
TEST_F(ManualMedicines, ASaveTheDatabaseRefusedCanBePressedAgain) {
    // The exception and trigger make the database reject any insert or update of HIS_PHICDRUGS
    // with FREQNAME 'EVERY MINUTE', a refusal the window cannot foresee.
    db.exec(s("CREATE EXCEPTION FREQUENCY_REFUSED 'this frequency is not allowed'"));
    db.exec(s("CREATE TRIGGER REFUSE_FREQUENCY FOR HIS_PHICDRUGS BEFORE INSERT OR UPDATE AS "
              "BEGIN IF (NEW.FREQNAME = 'EVERY MINUTE') THEN EXCEPTION FREQUENCY_REFUSED; END"));
    Station ws(db);
    inWindow(ws, [&](Tf_Meds& meds, Dataset& row) {
        row.setValue(s("DRUGCODE"), s("TPARA"));
        meds.chooseMedicine();
        row.setValue(s("COST"), 5);
        row.setValue(s("FREQNAME"), s("EVERY MINUTE"));
        // Pressing twice checks that the first failure leaves the window able to retry: no
        // exception escapes, the row stays in edit or insert, and the typed values survive.
        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(press);
            bool saved = true;
            EXPECT_NO_THROW(saved = meds.save());
            EXPECT_FALSE(saved);
            EXPECT_NE(row.state(), Dataset::State::Browse) << "still being typed";
            EXPECT_EQ(row.asString(s("FREQNAME")), s("EVERY MINUTE"));
            EXPECT_EQ(row.asString(s("DRUGCODE")), s("TPARA"));
        }
        // Mending only the frequency is enough; the third save then succeeds on the same pending
        // row.
        row.setValue(s("FREQNAME"), s("BID"));
        EXPECT_TRUE(meds.save());
    });
    const QStringList errors = ws.dialogs.texts(Kind::Error);
    // One error dialog per refused press, each starting with the fixed prefix and carrying the
    // database exception's message.
    ASSERT_EQ(errors.size(), 2);
    for (const QString& error : errors) {
        EXPECT_TRUE(error.startsWith(s("The medicine was not saved.\n\n"))) << error.toStdString();
        EXPECT_TRUE(error.contains(s("this frequency is not allowed"))) << error.toStdString();
    }
    // The two refused attempts left no partial rows, so exactly the mended line is stored.
    EXPECT_EQ(storedLines(db), 1);
    EXPECT_EQ(db.scalar(s("SELECT FREQNAME FROM HIS_PHICDRUGS WHERE HOSPID = ?"), {stay}),
              s("BID"));
    EXPECT_EQ(ws.drugs().recordCount(), 1);
}

// Text typed for a new library medicine, how many hand-made medicines already exist, and the code
// expected.
struct CodeCase {
    const char* name;
    const char* typed;
    int madeByHand;
    const char* code;
};

class LibraryCodes : public ::testing::TestWithParam<CodeCase> {};

// The code is the typed text's first five characters upper-cased, followed by the count padded
// with zeros to five digits.
TEST_P(LibraryCodes, AreThePrefixAndTheCount) {
    EXPECT_EQ(libraryMedicineCode(s(GetParam().typed), GetParam().madeByHand), s(GetParam().code));
}

// "ors" with 3 gives ORS00003 because a short name keeps all its letters; " cefa" keeps its
// leading space; "zinc drops" with 123456 gives "ZINC " plus 123456, since a count wider than five
// digits is not cut.
INSTANTIATE_TEST_SUITE_P(Medicines, LibraryCodes,
                         ::testing::Values(CodeCase{"First", "amoxicillin syrup", 0, "AMOXI00000"},
                                           CodeCase{"Seventh", "Paracetamol", 7, "PARAC00007"},
                                           CodeCase{"ShortName", "ors", 3, "ORS00003"},
                                           CodeCase{"AsTyped", " cefa", 1, " CEFA00001"},
                                           CodeCase{"WideCount", "zinc drops", 123456,
                                                    "ZINC 123456"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManualMedicines, NewLibraryMedicinesAreNumberedAndStoredWithTheirDescription) {
    // Removing every hand-made medicine makes the count start at 0, so the first code ends in
    // 00000.
    db.exec(s("DELETE FROM LIB_MEDICINE WHERE ISMANUAL = 'Y'"));
    Station ws(db);
    inWindow(ws, [&](Tf_Meds& meds, Dataset& row) {
        // While a library medicine is being entered, only its save is enabled and the add button
        // and medicine list are disabled; saving reverses this, clears the text and puts the new
        // code in the pending row.
        auto addToLibrary = [&](const char* typed) {
            meds.startLibraryMedicine();
            EXPECT_TRUE(meds.saveGenericEnabled());
            EXPECT_FALSE(meds.addEnabled());
            EXPECT_FALSE(meds.medicineListEnabled());
            meds.setLibraryMedicineText(s(typed));
            meds.saveLibraryMedicine();
            EXPECT_FALSE(meds.saveGenericEnabled());
            EXPECT_TRUE(meds.addEnabled());
            EXPECT_TRUE(meds.libraryMedicineText().isEmpty());
            return row.asString(s("DRUGCODE"));
        };
        // The trailing space does not affect the code; the stored description is checked below to
        // be trimmed.
        EXPECT_EQ(addToLibrary("amoxicillin syrup "), s("AMOXI00000"));
        // One hand-made medicine now exists, so the count part is 00001.
        EXPECT_EQ(addToLibrary("paracetamol drops"), s("PARAC00001"));
        EXPECT_EQ(addToLibrary("ors"), s("ORS00002"));
        // Text of only spaces stores nothing and leaves the pending row's code at the last one
        // made.
        EXPECT_EQ(addToLibrary("   "), s("ORS00002")) << "spaces add nothing";
        // The new code can be found only because brw_Medicine is queried again after the insert.
        EXPECT_TRUE(ws.dm->medicineData.brw_Medicine.locate(s("DRUGCODE"), s("AMOXI00000")))
            << "the list of medicines is read again";

        // A hand-made medicine is named by its description; its cost is typed.
        row.setValue(s("DRUGCODE"), s("AMOXI00000"));
        meds.chooseMedicine();
        row.setValue(s("COST"), 25);
        EXPECT_TRUE(meds.save());
    });
    // Three, not four, so the entry of spaces added no row.
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM LIB_MEDICINE WHERE ISMANUAL = 'Y'")).toInt(), 3);
    EXPECT_EQ(
        db.scalar(s("SELECT DRUGDESCRIPTION FROM LIB_MEDICINE WHERE DRUGCODE = 'AMOXI00000'")),
        s("amoxicillin syrup"));
    // A hand-made medicine's generic name is its description.
    EXPECT_EQ(db.scalar(s("SELECT GENERICNAME FROM LIB_MEDICINE WHERE DRUGCODE = 'AMOXI00000'")),
              s("amoxicillin syrup"));
    EXPECT_EQ(db.scalar(s("SELECT GENERIC FROM HIS_PHICDRUGS WHERE HOSPID = ?"), {stay}),
              s("amoxicillin syrup"));
    // Lines of hand-made medicines are marked 'Y', unlike the 'N' of library medicines.
    EXPECT_EQ(db.scalar(s("SELECT ISMANUAL FROM HIS_PHICDRUGS WHERE HOSPID = ?"), {stay}), s("Y"));
}

TEST_F(ManualMedicines, TheNewMedicinesNameRefusesTheEditorsSpecialCharacters) {
    Station ws(db);
    Tf_Meds& meds = ws.record.medsWindow();
    // Each of these keys is refused with the same single warning.
    for (const char* typed : {"\"", "&", "'", "<"}) {
        // Cleared on every key so each check sees only that key's warning.
        ws.dialogs.clear();
        EXPECT_FALSE(meds.acceptLibraryKey(s(typed))) << typed;
        EXPECT_EQ(ws.dialogs.texts(Kind::Warning),
                  QStringList{s("System cannot allow these special characters! [&&,<,\",']")});
    }
    ws.dialogs.clear();
    // '>' is accepted although '<' is refused.
    for (const char* typed : {"a", "/", "5", ">"})
        EXPECT_TRUE(meds.acceptLibraryKey(s(typed))) << typed;
    // Accepted keys raise no dialog of any kind.
    EXPECT_TRUE(ws.dialogs.shown().isEmpty());
}

TEST_F(ManualMedicines, CancellingANewLibraryMedicineStoresNothing) {
    Station ws(db);
    // Counted before the window opens so that any row added by the cancelled entry would show as a
    // difference.
    const int before = db.scalar(s("SELECT COUNT(*) FROM LIB_MEDICINE")).toInt();
    inWindow(ws, [&](Tf_Meds& meds, Dataset&) {
        meds.startLibraryMedicine();
        meds.setLibraryMedicineText(s("cough syrup"));
        // Cancelling restores the add button and the medicine list and clears the text, as a save
        // would, but inserts nothing.
        meds.cancelLibraryMedicine();
        EXPECT_TRUE(meds.addEnabled());
        EXPECT_TRUE(meds.medicineListEnabled());
        EXPECT_TRUE(meds.libraryMedicineText().isEmpty());
    });
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM LIB_MEDICINE")).toInt(), before);
}

TEST_F(ManualMedicines, ANewFrequencyOrRouteGoesToThePendingRow) {
    Station ws(db);
    inWindow(ws, [&](Tf_Meds&, Dataset& row) {
        // These modals open from within the Meds handler; each scripted answer fills NAME on its
        // query and returns true.
        ws.dialogs.onModal(ModalWindow::Freq, [&] {
            ws.dm->medicineData.qry_Freq.setValue(s("NAME"), s("EVERY 5 HOURS"));
            return true;
        });
        ws.dialogs.onModal(ModalWindow::Route, [&] {
            ws.dm->medicineData.qry_Route.setValue(s("NAME"), s("INTRAOSSEOUS"));
            return true;
        });
        // addFrequency and addRoute copy the NAME that was entered into the pending row's FREQNAME
        // and ROUTENAME.
        ws.record.addFrequency();
        ws.record.addRoute();
        EXPECT_EQ(row.asString(s("FREQNAME")), s("EVERY 5 HOURS"));
        EXPECT_EQ(row.asString(s("ROUTENAME")), s("INTRAOSSEOUS"));
    });
}

} // namespace
} // namespace kelvor::test
