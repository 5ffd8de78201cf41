// The stay's medicine record on a real fixture database: loading, generating
// from the pharmacy's sales and returns, storing, deleting and the
// no-medicine categories.
#include "base/literal.h"
#include "medication/fcharges.h"
#include "medication/medicinemerge.h"
#include "medication/medicinetexts.h"
#include "recordstation.h"

#include <gtest/gtest.h>

#include <memory>

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// Fixture for the TEST_F cases and for the two parameterised suites that derive from it, so each
// test starts from its own TestDb with PharmacyData's units and route already inserted.
class MedicineRecordTest : public ::testing::Test {
protected:
    // Must stay declared before pharmacy: members are built in declaration order, and
    // PharmacyData's constructor writes rows through its reference to db.
    TestDb db;
    // Its constructor inserts units 901 (TABLET) and 902 (BOTTLE) and route 901 (BY MOUTH), which
    // items made by item() refer to.
    PharmacyData pharmacy{db};
};

// --- Texts ------------------------------------------------------------------------------

struct CostCase {
    // The name generator turns this into the test's suffix, so it must be a valid gtest name:
    // letters, digits and underscores only.
    const char* name;
    QLocale locale;
    // Inputs: total is the amount printed first, cost the unit price and qty the quantity, each
    // formatted with the case's locale.
    double total, cost, qty;
    const char* form;
    // Expected quantityWithForm text: the quantity in locale digits, then the form in its own case
    // with "(s)".
    const char* dqty;
    // Expected totalCostText: "Php" and the total, then "P" and the unit price, "X", the quantity
    // and the form upper-cased with "(S)".
    const char* totalCost;
};

class CostTexts : public ::testing::TestWithParam<CostCase> {};

// In the German case 2.5 becomes "2,5" and 1250 becomes "1.250,00", so the separators follow the
// passed locale, not a fixed format.
TEST_P(CostTexts, FollowTheWorkstationsSeparators) {
    const CostCase& c = GetParam();
    const QString dqty = quantityWithForm(c.qty, s(c.form), c.locale);
    EXPECT_EQ(dqty, s(c.dqty));
    EXPECT_EQ(totalCostText(c.total, c.cost, c.qty, s(c.form), c.locale), s(c.totalCost));
}

// In the third case, under QLocale::c() the total 1234567.891 is rounded to 1,234,567.89 and
// grouped, while the quantity 12345 is printed without grouping in both texts.
INSTANTIATE_TEST_SUITE_P(
    Medicines, CostTexts,
    ::testing::Values(CostCase{"UnitedStates", QLocale(QLocale::English, QLocale::UnitedStates),
                               1250, 12.5, 100, "Tablet", "100 Tablet(s)",
                               "Php 1,250.00 (P12.50 X 100 TABLET(S))"},
                      CostCase{"Germany", QLocale(QLocale::German, QLocale::Germany), 1250, 12.5,
                               2.5, "Vial", "2,5 Vial(s)", "Php 1.250,00 (P12,50 X 2,5 VIAL(S))"},
                      CostCase{"C", QLocale::c(), 1234567.891, 0.5, 12345, "Bottle",
                               "12345 Bottle(s)", "Php 1,234,567.89 (P0.50 X 12345 BOTTLE(S))"}),
    [](const auto& info) { return std::string(info.param.name); });

// Raw generic name and the exact text expected after cleaning; spaces count in the comparison.
struct CleaningCase {
    const char* name;
    const char* raw;
    const char* cleaned;
};

class GenericNames : public ::testing::TestWithParam<CleaningCase> {};

// The cases give the mapping: "&" becomes " AND ", and each of "'", '"' and "<" becomes one space.
// Nothing is trimmed or collapsed, so "A & B" ends up with two spaces on each side of AND.
TEST_P(GenericNames, AreCleanedForTheRecord) {
    EXPECT_EQ(cleanedGenericName(s(GetParam().raw)), s(GetParam().cleaned));
}

// "Everything" traces all four replacements at once: A, " AND ", B, then three spaces for <, ' and
// ".
INSTANTIATE_TEST_SUITE_P(Medicines, GenericNames,
                         ::testing::Values(CleaningCase{"Ampersand", "ALUMINUM&MAGNESIUM",
                                                        "ALUMINUM AND MAGNESIUM"},
                                           CleaningCase{"SpacedAmpersand", "A & B", "A  AND  B"},
                                           CleaningCase{"Apostrophe", "BABY'S OIL", "BABY S OIL"},
                                           CleaningCase{"DoubleQuote", "5\" GAUZE", "5  GAUZE"},
                                           CleaningCase{"LessThan", "<5ML", " 5ML"},
                                           CleaningCase{"Everything", "A&B<'\"", "A AND B   "},
                                           CleaningCase{"Plain", "PARACETAMOL", "PARACETAMOL"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Generating ---------------------------------------------------------------------------

TEST_F(MedicineRecordTest, GeneratingNetsSalesAgainstReturnsAndComputesTheTexts) {
    // TAMOX has a library generic, so its item is tagged; the second item has no medicine code and
    // only an inventory generic name.
    pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
    const int amox = pharmacy.item(s("TAMOX"));
    const int vitc = pharmacy.item(QVariant(), s("ASCORBIC ACID"));
    // Uses the default transaction type 1. The next sale uses type 2, which also charges (see
    // SalesFilter), so amoxicillin is sold 10 + 5 = 15.
    const int sale = pharmacy.sale(stay);
    pharmacy.line(sale, amox, 10, 12.5);
    pharmacy.line(pharmacy.sale(stay, 2), amox, 5, 12.5);
    pharmacy.line(sale, vitc, 4, 3);
    // Returns 3 amoxicillin and 1 vitamin C, giving net quantities 15 - 3 = 12 and 4 - 1 = 3.
    const int back = pharmacy.salesReturn(stay);
    pharmacy.returnLine(back, amox, 3);
    pharmacy.returnLine(back, vitc, 1);

    // The Station is built only after all pharmacy rows exist, so generate() sees every one of
    // them.
    Station ws(db);
    ws.record.generate();

    ASSERT_EQ(ws.drugs().recordCount(), 2);
    ASSERT_TRUE(ws.line(s("AMOXICILLIN")));
    EXPECT_EQ(ws.drugs().asFloat(s("QTY")), 12);
    EXPECT_EQ(ws.drugs().asFloat(s("COST")), 12.5);
    // TOTAL is the sold quantity times the cost, 15 × 12.5 = 187.5, while QTY is the net 12.
    EXPECT_EQ(ws.drugs().asFloat(s("TOTAL")), 187.5) << "returns are not deducted from the total";
    // DOSAGE joins the library strength "500mg" and form "Capsule". FREQ comes from the sale
    // line's default "TID" and ROUTE from the item's route 901.
    EXPECT_EQ(ws.drugs().asString(s("DOSAGE")), s("500mg Capsule(s)"));
    EXPECT_EQ(ws.drugs().asString(s("FREQ")), s("TID"));
    EXPECT_EQ(ws.drugs().asString(s("ROUTE")), s("BY MOUTH"));
    EXPECT_EQ(ws.drugs().asString(s("DRUGCODE")), s("TAMOX"));
    EXPECT_EQ(ws.drugs().asString(s("NOGENERIC")), s("N"));
    EXPECT_EQ(ws.drugs().asInteger(s("INVID")), amox);
    EXPECT_EQ(ws.drugs().asString(s("DQTY")), s("12 Capsule(s)"));
    // DOSAGEDESC joins DQTY, DOSAGE, FREQ and ROUTE with commas, upper-cased.
    EXPECT_EQ(ws.drugs().asString(s("DOSAGEDESC")),
              s("12 CAPSULE(S), 500MG CAPSULE(S), TID, BY MOUTH"));

    // An untagged item's line is named by its inventory generic with a leading "*". It gets
    // DRUGCODE "0" and NOGENERIC "Y", and its form comes from the item's unit 901, TABLET.
    ASSERT_TRUE(ws.line(s("*ASCORBIC ACID")));
    EXPECT_EQ(ws.drugs().asFloat(s("QTY")), 3);
    EXPECT_EQ(ws.drugs().asString(s("DRUGCODE")), s("0"));
    EXPECT_EQ(ws.drugs().asString(s("NOGENERIC")), s("Y"));
    EXPECT_EQ(ws.drugs().asString(s("FORMDESCRIPTION")), s("TABLET"));
    EXPECT_EQ(ws.drugs().asString(s("DOSAGE")), s("3 TABLET(s)"));

    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              QStringList{s("Generating medicine record complete.")});
    // One generate shows two progress captions, and the window is hidden again when it ends.
    EXPECT_EQ(ws.progress.captions, (QStringList{s("Loading Medicine Record"),
                                                 s("Loading Drugs and Medicine Record 2")}));
    EXPECT_EQ(ws.progress.labels.last(), s("Loading Record of 1 of 1"));
    EXPECT_FALSE(ws.progress.visible);
}

// A line's charges: the sales and returns of its own item on the stay; a line
// entered by hand shows nothing.
TEST_F(MedicineRecordTest, ALinesChargesAreThoseOfItsItem) {
    pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
    const int amox = pharmacy.item(s("TAMOX"));
    const int vitc = pharmacy.item(QVariant(), s("ASCORBIC ACID"));
    const int sale = pharmacy.sale(stay);
    pharmacy.line(sale, amox, 10, 12.5);
    pharmacy.line(sale, vitc, 4, 3);
    pharmacy.returnLine(pharmacy.salesReturn(stay), amox, 2);

    Station ws(db);
    // Charges window bound to the station's medicine data. It is set before showCharges so the
    // record has a window to fill.
    Tf_Charges charges(ws.dm->medicineData, ws.dialogs);
    ws.record.setCharges(&charges);
    ws.record.generate();
    // A line added by hand, with no pharmacy item behind it.
    ws.drugs().append();
    ws.drugs().setValue(s("GENERICDESCRIPTION"), s("BY HAND"));
    ws.drugs().post();

    QStringList headings;
    QList<double> quantities;
    // Each time the Charges window opens, the callback records its heading and net quantity, then
    // accepts the window by returning true.
    ws.dialogs.onModal(ModalWindow::Charges, [&] {
        headings << charges.heading();
        quantities << charges.quantityTotal();
        return true;
    });
    // Opens charges for the two generated lines and then for the hand line.
    for (const char* generic : {"AMOXICILLIN", "*ASCORBIC ACID", "BY HAND"}) {
        ASSERT_TRUE(ws.line(s(generic))) << generic;
        ws.record.showCharges(ws.drugs().recNo());
    }
    // Only two headings are recorded, so the hand line opens no window. Amoxicillin nets 10 - 2 =
    // 8; vitamin C has no return, so it stays at 4.
    EXPECT_EQ(headings, (QStringList{s("AMOXICILLIN"), s("*ASCORBIC ACID")}));
    EXPECT_EQ(quantities, (QList<double>{8, 4}));
}

TEST_F(MedicineRecordTest, GeneratingTwiceRefreshesTheSameLinesAndKeepsThePhysiciansEntries) {
    pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
    const int amox = pharmacy.item(s("TAMOX"));
    const int vitc = pharmacy.item(QVariant(), s("ASCORBIC ACID"));
    // Two separate sales; generate adds up lines across every charging sale of the stay.
    pharmacy.line(pharmacy.sale(stay), amox, 10, 12.5);
    pharmacy.line(pharmacy.sale(stay), vitc, 4, 3);

    Station ws(db);
    ws.record.generate();
    ASSERT_TRUE(ws.line(s("AMOXICILLIN")));
    // The physician's edits on the tagged line, which the second generate must keep.
    ws.edit("DOSAGE", s("1 capsule"));
    ws.edit("FREQ", s("Q8H"));
    ws.edit("ROUTE", s("ORAL"));
    ASSERT_TRUE(ws.line(s("*ASCORBIC ACID")));
    ws.edit("DOSAGE", s("typed by hand"));

    // More was charged meanwhile.
    pharmacy.line(pharmacy.sale(stay), amox, 6, 12.5);
    pharmacy.line(pharmacy.sale(stay), vitc, 2, 3);
    // The second generate updates the two existing lines instead of appending new ones.
    ws.record.generate();

    ASSERT_EQ(ws.drugs().recordCount(), 2) << "no line is added twice";
    ASSERT_TRUE(ws.line(s("AMOXICILLIN")));
    EXPECT_EQ(ws.drugs().asString(s("DOSAGE")), s("1 capsule"));
    EXPECT_EQ(ws.drugs().asString(s("FREQ")), s("Q8H"));
    EXPECT_EQ(ws.drugs().asString(s("ROUTE")), s("ORAL"));
    // QTY is 10 + 6 = 16 and TOTAL is 16 × 12.5 = 200, while the typed DOSAGE, FREQ and ROUTE
    // stay.
    EXPECT_EQ(ws.drugs().asFloat(s("QTY")), 16);
    EXPECT_EQ(ws.drugs().asFloat(s("COST")), 12.5);
    EXPECT_EQ(ws.drugs().asFloat(s("TOTAL")), 200);
    ASSERT_TRUE(ws.line(s("*ASCORBIC ACID")));
    EXPECT_EQ(ws.drugs().asFloat(s("QTY")), 6);
    // The untagged line's typed dosage is replaced by its quantity and unit. This text has no
    // "(s)", unlike the "3 TABLET(s)" of a first generate.
    EXPECT_EQ(ws.drugs().asString(s("DOSAGE")), s("6 TABLET"))
        << "an untagged item's dosage is rewritten";
}

TEST_F(MedicineRecordTest, AWhollyReturnedItemAddsNoLineAndLeavesItsLineAsItWas) {
    pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
    pharmacy.medicine(s("TPARA"), s("PARACETAMOL 500MG TABLET"), s("PARACETAMOL"));
    const int amox = pharmacy.item(s("TAMOX"));
    const int para = pharmacy.item(s("TPARA"));
    pharmacy.line(pharmacy.sale(stay), amox, 10, 12.5);
    pharmacy.line(pharmacy.sale(stay), para, 4, 2);

    Station ws(db);
    ws.record.generate();
    ASSERT_EQ(ws.drugs().recordCount(), 2);

    // Returning all 10 brings amoxicillin's net quantity to zero.
    pharmacy.returnLine(pharmacy.salesReturn(stay), amox, 10);
    // The second generate leaves the amoxicillin line already on the page at QTY 10, neither
    // removed nor zeroed.
    ws.record.generate();
    ASSERT_EQ(ws.drugs().recordCount(), 2);
    ASSERT_TRUE(ws.line(s("AMOXICILLIN")));
    EXPECT_EQ(ws.drugs().asFloat(s("QTY")), 10) << "the line of a returned item stays untouched";

    // A fresh station starts with no lines, so a zero net quantity adds none and only paracetamol
    // appears.
    Station other(db);
    other.record.generate();
    EXPECT_EQ(other.drugs().recordCount(), 1);
    EXPECT_FALSE(other.line(s("AMOXICILLIN")));
}

TEST_F(MedicineRecordTest, AMedicineCodeWithoutLibraryGenericIsNamedByItsCleanedDescription) {
    // With a null generic, LIB_MEDICINE points at a generic code that has no LIB_GENERIC row.
    pharmacy.medicine(s("TNOGEN"), s("ALUMINUM & MAGNESIUM'S SUSP"), QVariant());
    // Unit 902 is BOTTLE, which the expected dosage text uses.
    const int item = pharmacy.item(s("TNOGEN"), QString(), 902);
    pharmacy.line(pharmacy.sale(stay), item, 2, 80);

    Station ws(db);
    ws.record.generate();
    ASSERT_EQ(ws.drugs().recordCount(), 1);
    ws.drugs().first();
    // The description is cleaned as in GenericNames: "ALUMINUM & MAGNESIUM'S SUSP" becomes
    // "ALUMINUM  AND  MAGNESIUM S SUSP".
    EXPECT_EQ(ws.drugs().asString(s("GENERICDESCRIPTION")), s("ALUMINUM  AND  MAGNESIUM S SUSP"));
    EXPECT_EQ(ws.drugs().asString(s("DOSAGE")), s("2 BOTTLE(s)"));
    // NOGENERIC stays "N" because the item carries a medicine code, even though it has no library
    // generic.
    EXPECT_EQ(ws.drugs().asString(s("NOGENERIC")), s("N"));
}

// One sale's settings, and whether its lines should produce record lines.
struct FilterCase {
    const char* name;
    int transType;
    const char* cancelled;
    // Written to each sale line; 4 is PharmacyData's default.
    int soaId;
    double qty;
    bool charged;
};

// Combines the fixture's database with a FilterCase parameter.
class SalesFilter : public MedicineRecordTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SalesFilter, DecidesWhichSalesCharge) {
    const FilterCase& c = GetParam();
    pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
    const int amox = pharmacy.item(s("TAMOX"));
    const int vitc = pharmacy.item(QVariant(), s("ASCORBIC ACID"));
    // Both lines go on one sale that carries the case's transaction type and cancelled flag.
    const int sale = pharmacy.sale(stay, c.transType, s(c.cancelled));
    pharmacy.line(sale, amox, c.qty, 10, s("TID"), c.soaId);
    pharmacy.line(sale, vitc, c.qty, 10, s("TID"), c.soaId);
    // Another stay's charges never count.
    pharmacy.line(pharmacy.sale(stay + 1), amox, 5, 10);

    Station ws(db);
    ws.record.generate();
    // When charged, both items give lines. Otherwise the page must stay empty, which also shows
    // that the other stay's 5 amoxicillin add nothing.
    if (c.charged) {
        EXPECT_EQ(ws.drugs().recordCount(), 2);
        EXPECT_EQ(ws.dialogs.texts(Kind::Information),
                  QStringList{s("Generating medicine record complete.")});
    } else {
        EXPECT_EQ(ws.drugs().recordCount(), 0);
        EXPECT_EQ(ws.dialogs.texts(Kind::Information),
                  QStringList{s("No medicine charges found.")});
        EXPECT_TRUE(ws.progress.captions.isEmpty()) << "no progress window without charges";
    }
}

// Types 1 and 2 charge and type 3 does not. A cancelled sale, SOAID 5 instead of 4, or a zero
// quantity each keeps the sale out.
INSTANTIATE_TEST_SUITE_P(Medicines, SalesFilter,
                         ::testing::Values(FilterCase{"Charge", 1, "N", 4, 3, true},
                                           FilterCase{"SecondTransactionType", 2, "N", 4, 3, true},
                                           FilterCase{"ThirdTransactionType", 3, "N", 4, 3, false},
                                           FilterCase{"CancelledSale", 1, "Y", 4, 3, false},
                                           FilterCase{"OtherAccountGroup", 1, "N", 5, 3, false},
                                           FilterCase{"ZeroQuantity", 1, "N", 4, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MedicineRecordTest, ReturnsOfAnotherAccountGroupOrCancelledAreNotDeducted) {
    pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
    const int amox = pharmacy.item(s("TAMOX"));
    pharmacy.line(pharmacy.sale(stay), amox, 10, 1);
    // 2 returned under SOAID 5: not deducted.
    pharmacy.returnLine(pharmacy.salesReturn(stay), amox, 2, 5);
    // 3 returned on a cancelled return: not deducted.
    pharmacy.returnLine(pharmacy.salesReturn(stay, s("Y")), amox, 3);
    // Only this return of 4 counts, so QTY is 10 - 4 = 6.
    pharmacy.returnLine(pharmacy.salesReturn(stay), amox, 4);

    Station ws(db);
    ws.record.generate();
    ASSERT_TRUE(ws.line(s("AMOXICILLIN")));
    EXPECT_EQ(ws.drugs().asFloat(s("QTY")), 6);
}

// --- Storing and loading ---------------------------------------------------------------------

TEST_F(MedicineRecordTest, StoringWritesTheTaggedLinesAndReloadsThemWithTheirIds) {
    pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
    const int amox = pharmacy.item(s("TAMOX"));
    const int vitc = pharmacy.item(QVariant(), s("ASCORBIC ACID"));
    pharmacy.line(pharmacy.sale(stay), amox, 10, 12.5);
    pharmacy.line(pharmacy.sale(stay), vitc, 4, 3);

    Station ws(db);
    // With messages shown, update() reports its warning and result. StoringSilentlyShowsNoMessage
    // runs without this call.
    ws.record.setPageMessages(StoreMessages::Shown);
    ws.record.generate();
    ASSERT_TRUE(ws.line(s("AMOXICILLIN")));
    ws.edit("DOSAGE", s("1 cap"));
    // Clears generate's message, so only update's dialogs are checked.
    ws.dialogs.clear();
    // Writes only the tagged line. The untagged one raises the warning and is not stored.
    ws.record.update();

    EXPECT_EQ(ws.dialogs.texts(Kind::Warning),
              QStringList{s("Some item(s) has/have no generic code indicated and cannot be saved "
                            "at the moment!")});
    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              QStringList{s("Updating medicine record complete.")});
    EXPECT_EQ(storedLines(db), 1);
    // DOSSAGE is the stored column behind the page's DOSAGE field.
    EXPECT_EQ(db.scalar(s("SELECT DOSSAGE FROM HIS_PHICDRUGS WHERE HOSPID = ?"), {stay}),
              s("1 cap"));
    EXPECT_EQ(db.scalar(s("SELECT INVID FROM HIS_PHICDRUGS WHERE HOSPID = ?"), {stay}).toInt(),
              amox);
    // After storing, the page is reloaded from HIS_PHICDRUGS, so it holds only stored lines, now
    // with their IDs.
    ASSERT_EQ(ws.drugs().recordCount(), 1) << "the untagged item is gone after the reload";
    ws.drugs().first();
    const int id = ws.drugs().asInteger(s("ID"));
    EXPECT_GT(id, 0);
    // TOTAL is 10 × 12.5 = 125, from the stored QTY and COST.
    EXPECT_EQ(ws.drugs().asFloat(s("TOTAL")), 125);

    // Generating again finds the stored line; storing changes that row.
    pharmacy.line(pharmacy.sale(stay), amox, 2, 12.5);
    // 10 + 2 = 12 are sold now. Generate finds the stored line, and update rewrites the same row
    // with QTY 12 and the typed dosage kept.
    ws.record.generate();
    ws.record.update();
    EXPECT_EQ(storedLines(db), 1);
    EXPECT_EQ(db.scalar(s("SELECT QTY FROM HIS_PHICDRUGS WHERE ID = ?"), {id}).toDouble(), 12);
    EXPECT_EQ(db.scalar(s("SELECT DOSSAGE FROM HIS_PHICDRUGS WHERE ID = ?"), {id}), s("1 cap"));
}

TEST_F(MedicineRecordTest, StoringUntaggedLinesOnlyStoresNothingAndEmptiesThePage) {
    const int vitc = pharmacy.item(QVariant(), s("ASCORBIC ACID"));
    pharmacy.line(pharmacy.sale(stay), vitc, 4, 3);

    Station ws(db);
    ws.record.setPageMessages(StoreMessages::Shown);
    ws.record.generate();
    ws.dialogs.clear();
    // The only line is untagged, so nothing is written, the warning is given and the reload
    // empties the page.
    ws.record.update();
    EXPECT_EQ(ws.dialogs.texts(Kind::Warning),
              QStringList{s("Some item(s) has/have no generic code indicated and cannot be saved "
                            "at the moment!")});
    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              QStringList{s("Updating medicine record complete.")});
    EXPECT_EQ(storedLines(db), 0);
    EXPECT_EQ(ws.drugs().recordCount(), 0);

    ws.dialogs.clear();
    // A second update on the empty page gives only the "No medicine record to save!" warning.
    ws.record.update();
    EXPECT_EQ(ws.dialogs.texts(Kind::Warning), QStringList{s("No medicine record to save!")});
}

TEST_F(MedicineRecordTest, StoringSilentlyShowsNoMessage) {
    const int vitc = pharmacy.item(QVariant(), s("ASCORBIC ACID"));
    pharmacy.line(pharmacy.sale(stay), vitc, 4, 3);
    // No setPageMessages call, unlike the two tests before.
    Station ws(db);
    ws.record.update();
    ws.record.generate();
    // Clears generate's message, so the check covers only the last update, which warns when
    // messages are shown.
    ws.dialogs.clear();
    ws.record.update();
    EXPECT_TRUE(ws.dialogs.shown().isEmpty());
}

TEST_F(MedicineRecordTest, TextsWiderThanTheStoredColumnsAreCutAndTheLinesNamed) {
    // Six copies of "CO-AMOXICLAV " trimmed give 6 × 13 - 1 = 77 characters, wider than the 50
    // stored.
    const QString longGeneric = QString(s("CO-AMOXICLAV ")).repeated(6).trimmed();
    pharmacy.medicine(s("TCOAM"), s("CO-AMOXICLAV"), longGeneric);
    pharmacy.medicine(s("TPARA"), s("PARACETAMOL 500MG TABLET"), s("PARACETAMOL"));
    pharmacy.line(pharmacy.sale(stay), pharmacy.item(s("TCOAM")), 1, 100);
    pharmacy.line(pharmacy.sale(stay), pharmacy.item(s("TPARA")), 1, 2);

    Station ws(db);
    ws.record.generate();
    ASSERT_TRUE(ws.line(s("PARACETAMOL")));
    const QString longDosage = s("one tablet every six hours when the fever is high");
    // This dosage is longer than the 30 characters that DOSSAGE keeps.
    ws.edit("DOSAGE", longDosage);
    ws.dialogs.clear();
    ws.record.update();

    // Both cut texts are reported in one warning, each entry naming the line number, its generic
    // and the column.
    ASSERT_EQ(ws.dialogs.texts(Kind::Warning).size(), 1);
    const QString warning = ws.dialogs.texts(Kind::Warning).first();
    EXPECT_TRUE(warning.contains(s("Line 1 (") + longGeneric + s("): GENERIC")))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains(s("Line 2 (PARACETAMOL): DOSSAGE"))) << warning.toStdString();
    // Cutting does not stop the store: both lines are written with the cut values, and
    // DRUGDESCRIPTION keeps the library description.
    EXPECT_EQ(storedLines(db), 2);
    EXPECT_EQ(db.scalar(s("SELECT GENERIC FROM HIS_PHICDRUGS WHERE DRUGCODE = 'TCOAM'")),
              longGeneric.left(50));
    EXPECT_EQ(db.scalar(s("SELECT DOSSAGE FROM HIS_PHICDRUGS WHERE DRUGCODE = 'TPARA'")),
              longDosage.left(30));
    EXPECT_EQ(db.scalar(s("SELECT DRUGDESCRIPTION FROM HIS_PHICDRUGS WHERE DRUGCODE = 'TCOAM'")),
              s("CO-AMOXICLAV"));
}

TEST_F(MedicineRecordTest, ARefusedStoreWritesNothingKeepsTheLinesAndNamesTheLine) {
    pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
    pharmacy.medicine(s("TPARA"), s("PARACETAMOL 500MG TABLET"), s("PARACETAMOL"));
    pharmacy.line(pharmacy.sale(stay), pharmacy.item(s("TAMOX")), 1, 100);
    pharmacy.line(pharmacy.sale(stay), pharmacy.item(s("TPARA")), 1, 2);
    // Database exception and trigger that reject any insert or update whose DOSSAGE is "refuse
    // me".
    db.exec(s("CREATE EXCEPTION DOSAGE_REFUSED 'this dosage is not allowed'"));
    db.exec(s("CREATE TRIGGER REFUSE_DOSAGE FOR HIS_PHICDRUGS BEFORE INSERT OR UPDATE AS BEGIN "
              "IF (NEW.DOSSAGE = 'refuse me') THEN EXCEPTION DOSAGE_REFUSED; END"));
    // The refused line gets the key 5,000,000, which a FLOAT key writes as
    // "5e+06" in the database layer's message.
    db.exec(s("SET GENERATOR HIS_PHICDRUGSID TO 4999998"));

    Station ws(db);
    ws.record.generate();
    ASSERT_TRUE(ws.line(s("PARACETAMOL")));
    ws.edit("DOSAGE", s("refuse me"));
    try {
        // update() must throw DbError here; reaching the next line fails the test.
        ws.record.update();
        FAIL() << "the store was not refused";
    } catch (const DbError& error) {
        // The message names the refused line by number and generic and carries the trigger's
        // exception text.
        EXPECT_TRUE(error.message().startsWith(
            s("Line 2 of the medicine record (PARACETAMOL) was refused:")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(s("this dosage is not allowed")));
    }
    EXPECT_EQ(storedLines(db), 0) << "the line before the refused one is not stored either";
    ASSERT_EQ(ws.drugs().recordCount(), 2);
    ASSERT_TRUE(ws.line(s("PARACETAMOL")));
    EXPECT_EQ(ws.drugs().asString(s("DOSAGE")), s("refuse me"));
    // A null ID shows that the refused line has no stored row behind it on the page.
    EXPECT_TRUE(ws.drugs().isNull(s("ID")));

    // Once the dosage is changed, the same page stores both lines.
    ws.edit("DOSAGE", s("1 tablet"));
    ws.record.update();
    EXPECT_EQ(storedLines(db), 2);
}

TEST_F(MedicineRecordTest, ACharacterTheDatabaseCannotStoreNamesItsLine) {
    pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
    pharmacy.medicine(s("TPARA"), s("PARACETAMOL 500MG TABLET"), s("PARACETAMOL"));
    pharmacy.line(pharmacy.sale(stay), pharmacy.item(s("TAMOX")), 1, 100);
    pharmacy.line(pharmacy.sale(stay), pharmacy.item(s("TPARA")), 1, 2);
    Station ws(db);
    ws.record.generate();
    ASSERT_TRUE(ws.line(s("PARACETAMOL")));
    // The dosage contains Ω, which the database cannot store.
    ws.edit("DOSAGE", s("5 \u03a9 units"));
    try {
        ws.record.update();
        FAIL() << "the store was not refused";
    } catch (const DbError& error) {
        // Kind Unencodable separates this failure from a trigger refusal, and the message quotes
        // the character.
        EXPECT_EQ(error.kind(), DbError::Kind::Unencodable);
        EXPECT_EQ(error.message(), s("Line 2 of the medicine record (PARACETAMOL) was refused:\n\n"
                                     "The character \"\u03a9\" cannot be stored in the "
                                     "database."));
    }
    EXPECT_EQ(storedLines(db), 0);
    EXPECT_EQ(ws.drugs().recordCount(), 2);
    // The two lines stay on the page, but no staged edits are left in qry_Drugs after the failure.
    EXPECT_FALSE(ws.dm->medicineData.qry_Drugs.hasPendingChanges()) << "nothing stays staged";
}

TEST_F(MedicineRecordTest, LoadingShowsOnlyTheStaysLiveLines) {
    // Inserts a stored line straight into HIS_PHICDRUGS with QTY 4 and COST 2.5, for a given stay
    // and CANCELLED value.
    auto store = [&](int forStay, const QVariant& cancelled, const char* generic) {
        db.exec(s("INSERT INTO HIS_PHICDRUGS (ID, HOSPID, QTY, COST, GENERIC, DRUGCODE, FORM, "
                  "DOSSAGE, FREQNAME, ROUTENAME, CANCELLED) VALUES (GEN_ID(HIS_PHICDRUGSID, 1), "
                  "?, 4, 2.5, ?, 'X', 'Tablet', '1 tab', 'BID', 'ORAL', ?)"),
                {forStay, s(generic), cancelled});
    };
    // Four rows: live ("N"), no flag (null), deleted ("Y"), and one belonging to another stay.
    store(stay, s("N"), "LIVE");
    store(stay, QVariant(), "NO FLAG");
    store(stay, s("Y"), "DELETED");
    store(stay + 1, s("N"), "OTHER STAY");

    // Constructing the Station loads the stay's stored lines without any generate.
    Station ws(db);
    // Only "LIVE" and "NO FLAG" load: a null CANCELLED counts as live, while "Y" and the other
    // stay are left out.
    ASSERT_EQ(ws.drugs().recordCount(), 2);
    EXPECT_TRUE(ws.line(s("LIVE")));
    // TOTAL is computed on load as 4 × 2.5 = 10, and REFID holds the stay.
    EXPECT_EQ(ws.drugs().asFloat(s("TOTAL")), 10);
    EXPECT_EQ(ws.drugs().asInteger(s("REFID")), stay);
    EXPECT_EQ(ws.drugs().asString(s("DOSAGEDESC")), s("4 TABLET(S), 1 TAB, BID, ORAL"));
    EXPECT_TRUE(ws.line(s("NO FLAG")));
    EXPECT_EQ(ws.progress.captions, QStringList{s("Loading Medicine Record")});
    // One progress label per loaded line, counted out of the 2 lines.
    EXPECT_EQ(ws.progress.labels,
              (QStringList{s("Loading Record of 1 of 2"), s("Loading Record of 2 of 2")}));
}

// --- Deleting -----------------------------------------------------------------------------------

TEST_F(MedicineRecordTest, DeletingAStoredLineCancelsItAndAnUnstoredOneOnlyLeavesThePage) {
    pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
    pharmacy.medicine(s("TPARA"), s("PARACETAMOL 500MG TABLET"), s("PARACETAMOL"));
    // Only amoxicillin is sold before the first store.
    pharmacy.line(pharmacy.sale(stay), pharmacy.item(s("TAMOX")), 1, 100);
    Station ws(db);
    ws.record.generate();
    // Stores amoxicillin, which gives its line an ID.
    ws.record.update();
    pharmacy.line(pharmacy.sale(stay), pharmacy.item(s("TPARA")), 1, 2);
    // Paracetamol, sold afterwards, joins the page without being stored.
    ws.record.generate();
    ASSERT_EQ(ws.drugs().recordCount(), 2);

    ASSERT_TRUE(ws.line(s("PARACETAMOL")));
    // Deleting an unstored line only removes it from the page; the stay still has one stored row.
    ws.record.deleteRow(ws.drugs().recNo());
    EXPECT_EQ(ws.drugs().recordCount(), 1);
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM HIS_PHICDRUGS WHERE HOSPID = ?"), {stay}).toInt(),
              1);

    ASSERT_TRUE(ws.line(s("AMOXICILLIN")));
    const int id = ws.drugs().asInteger(s("ID"));
    // Deleting a stored line keeps its row but marks it cancelled, with CANCELLEDBY 7 and a
    // cancellation time.
    ws.record.deleteRow(ws.drugs().recNo());
    EXPECT_EQ(ws.drugs().recordCount(), 0);
    EXPECT_EQ(db.scalar(s("SELECT CANCELLED FROM HIS_PHICDRUGS WHERE ID = ?"), {id}), s("Y"));
    EXPECT_EQ(db.scalar(s("SELECT CANCELLEDBY FROM HIS_PHICDRUGS WHERE ID = ?"), {id}).toInt(), 7);
    EXPECT_FALSE(
        db.scalar(s("SELECT CANCELLEDDATETIME FROM HIS_PHICDRUGS WHERE ID = ?"), {id}).isNull());
    // Reloading skips the cancelled row, as LoadingShowsOnlyTheStaysLiveLines shows for "Y".
    ws.record.viewDrugs();
    EXPECT_EQ(ws.drugs().recordCount(), 0) << "a deleted line is not loaded again";
}

// --- Frequencies and routes -------------------------------------------------------------------

struct ListCase {
    const char* name;
    // Selects INV_ROUTE, qry_Route and ROUTEID when true, and the frequency counterparts when
    // false.
    bool route;
    const char* typed;
};

class NewListEntry : public MedicineRecordTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(NewListEntry, ReachesTheListAndTheCurrentLine) {
    const ListCase& c = GetParam();
    pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
    pharmacy.line(pharmacy.sale(stay), pharmacy.item(s("TAMOX")), 1, 100);
    Station ws(db);
    ws.record.generate();
    ws.drugs().first();
    // The current line's ID is read first, to check later that it does not change.
    const int before = ws.drugs().asInteger(c.route ? s("ROUTEID") : s("FREQID"));
    // Dataset behind the modal entry window, where the callback types the name.
    Dataset& entry = c.route ? ws.dm->medicineData.qry_Route : ws.dm->medicineData.qry_Freq;
    const ModalWindow window = c.route ? ModalWindow::Route : ModalWindow::Freq;

    // First attempt: the name is typed, then the window is cancelled by returning false.
    ws.dialogs.onModal(window, [&] {
        entry.setValue(s("NAME"), s(c.typed));
        return false;
    });
    // A conditional expression used as a statement, calling either addRoute or addFrequency.
    c.route ? ws.record.addRoute() : ws.record.addFrequency();
    const char* table = c.route ? "INV_ROUTE" : "INV_FREQUENCY";
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM ") + s(table) + s(" WHERE NAME = ?"), {s(c.typed)})
                  .toInt(),
              0)
        << "a cancelled window stores nothing";

    // Second attempt: the same name is typed and the window is accepted.
    ws.dialogs.onModal(window, [&] {
        entry.setValue(s("NAME"), s(c.typed));
        return true;
    });
    c.route ? ws.record.addRoute() : ws.record.addFrequency();

    // The stored entry has CREATEDBY 7, the same value as CANCELLEDBY in the deletion test, and
    // CANCELLED "N".
    EXPECT_EQ(db.scalar(s("SELECT CREATEDBY FROM ") + s(table) + s(" WHERE NAME = ?"), {s(c.typed)})
                  .toInt(),
              7);
    EXPECT_EQ(
        db.scalar(s("SELECT CANCELLED FROM ") + s(table) + s(" WHERE NAME = ?"), {s(c.typed)}),
        s("N"));
    // The browse dataset behind the drop-downs is refreshed to include the new name.
    Dataset& list = c.route ? ws.dm->medicineData.brw_Route : ws.dm->medicineData.brw_Frequency;
    EXPECT_TRUE(list.locate(s("NAME"), s(c.typed))) << "the drop-down lists show it";
    // The current line's text becomes the new name while its ROUTEID or FREQID keeps the old
    // value.
    EXPECT_EQ(ws.drugs().asString(c.route ? s("ROUTE") : s("FREQ")), s(c.typed));
    EXPECT_EQ(ws.drugs().asInteger(c.route ? s("ROUTEID") : s("FREQID")), before)
        << "only the text changes";
}

INSTANTIATE_TEST_SUITE_P(Medicines, NewListEntry,
                         ::testing::Values(ListCase{"Frequency", false, "EVERY 5 HOURS"},
                                           ListCase{"Route", true, "INTRAOSSEOUS"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvor::test
