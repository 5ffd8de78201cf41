// The data module's catalogue: every dataset the hospital's programs know by
// name is registered under that name, and every query opens on the demo
// hospital with its base SQL. The names are written out here from the
// catalogue's description, apart from the table the module is built from.
#include "app/programdata.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::TestDb;

namespace {

struct Expected {
    const char* name;
    Dataset::Kind kind;
};

constexpr auto Editable = Dataset::Kind::Editable;
constexpr auto ReadOnly = Dataset::Kind::ReadOnly;
constexpr auto Memory = Dataset::Kind::Memory;

const Expected catalogue[] = {
    // Users and session
    {"qry_User", Editable},
    {"brw_User", ReadOnly},
    {"brw_user1", ReadOnly},
    {"brw_Kelvor", ReadOnly},
    {"brw_Physicians", ReadOnly},
    {"tb_TempID", Memory},
    // Hospital and server time
    {"brw_CompanyInfo", ReadOnly},
    {"brw_HCI", ReadOnly},
    {"brw_syscompanylist", ReadOnly},
    {"brw_ServerDateTime", ReadOnly},
    {"brw_ST", ReadOnly},
    // Hospital stays
    {"brw_IpdList", ReadOnly},
    {"brw_Patient", ReadOnly},
    {"qry_HospRec", Editable},
    {"qry_RoomRec", ReadOnly},
    {"brw_DR", ReadOnly},
    {"brw_PFList", ReadOnly},
    // Clinical summary
    {"qry_RFA", Editable},
    {"brw_RFA", ReadOnly},
    {"tb_RFA", Memory},
    {"qry_RecordHolder", Editable},
    // Medicines and pharmacy charges
    {"qry_Drugs", Editable},
    {"brw_Drugs", ReadOnly},
    {"tb_Drugs", Memory},
    {"tb_Meds", Memory},
    {"tb_Meds2", Memory},
    {"brw_Items", ReadOnly},
    {"brw_NoGeneric", ReadOnly},
    {"brw_ReturnItems", ReadOnly},
    {"brw_RetNoGeneric", ReadOnly},
    {"brw_Charges", ReadOnly},
    {"brw_Return", ReadOnly},
    {"tb_Charges", Memory},
    {"brw_Medicine", ReadOnly},
    {"qry_Medicine", Editable},
    {"brw_MaxCode", ReadOnly},
    {"brw_Generic", ReadOnly},
    {"brw_Unit", ReadOnly},
    {"brw_Form", ReadOnly},
    {"brw_Strength", ReadOnly},
    {"brw_Package", ReadOnly},
    {"brw_Salt", ReadOnly},
    {"brw_Cost", ReadOnly},
    {"brw_DrugCode", ReadOnly},
    {"brw_Frequency", ReadOnly},
    {"brw_Route", ReadOnly},
    {"qry_Freq", Editable},
    {"qry_Route", Editable},
    // Doctor's orders
    {"qry_DocOrder", Editable},
    {"brw_DocOrder", ReadOnly},
    {"brw_docorders", ReadOnly},
    {"tb_DocOrders", Memory},
    {"tb_DocOrdersCont", Memory},
    {"tb_OrderType", Memory},
    // Diagnoses
    {"brw_icdcode", ReadOnly},
    {"tb_icdcode", Memory},
    {"qry_icdrecord", Editable},
    {"brw_icdrecord", ReadOnly},
    // Companion documents
    {"qry_CF3", Editable},
    {"qry_PCR", Editable},
    {"qry_OB", Editable},
    {"qry_DisSum", Editable},
    {"qry_MedAbs", Editable},
    {"tb_CF3", Memory},
    {"tb_MedAbs", Memory},
    // Referrals
    {"qry_refForm", Editable},
    {"qry_refLetter", Editable},
    // The referral printouts
    {"brw_refLetter", ReadOnly},
    {"tb_refForm", Memory},
    {"tb_gender", Memory},
};

TEST(CatalogueTest, EveryDatasetIsRegisteredUnderItsNameAndOpens) {
    TestDb db(TestDb::Template::Demo);
    auto dm = db.openModule();
    QStringList expectedNames;
    for (const Expected& e : catalogue) {
        const QString name = QLatin1String(e.name);
        SCOPED_TRACE(e.name);
        expectedNames << name;
        Dataset* dataset = dm->dataset(name);
        ASSERT_NE(dataset, nullptr);
        EXPECT_EQ(dataset->name(), name);
        EXPECT_EQ(dataset->kind(), e.kind);
        EXPECT_NO_THROW(dataset->open());
        EXPECT_TRUE(dataset->isOpen());
    }
    QStringList registered;
    for (const Dataset* dataset : dm->datasets())
        registered << dataset->name();
    registered.sort();
    expectedNames.sort();
    EXPECT_EQ(registered, expectedNames); // nothing more, nothing twice

    // The members are the registered datasets.
    EXPECT_EQ(dm->dataset(QStringLiteral("qry_RFA")), &dm->summaryData.qry_RFA);
    EXPECT_EQ(dm->dataset(QStringLiteral("qry_refLetter")), &dm->referralData.qry_refLetter);
    EXPECT_GT(dm->listData.brw_IpdList.recordCount(), 0);
    EXPECT_GT(dm->medicineData.brw_Items.recordCount(), 0);
}

// A WHERE text replaces its query's line whole: the catalogue must name a
// blank line, never one that carries SQL, and every query with a blank line
// names one.
TEST(CatalogueTest, EachQueryNamesABlankLineForItsWhere) {
    ProgramData dm;
    for (const Dataset* dataset : dm.datasets()) {
        SCOPED_TRACE(dataset->name().toStdString());
        const QStringList& sql = dataset->sql();
        const int line = dataset->whereLine();
        bool hasBlank = false;
        for (const QString& text : sql)
            hasBlank = hasBlank || text.trimmed().isEmpty();
        if (dataset->kind() == Dataset::Kind::Memory || !hasBlank) {
            EXPECT_EQ(line, -1);
            continue;
        }
        ASSERT_GE(line, 0);
        ASSERT_LT(line, sql.size());
        EXPECT_TRUE(sql.at(line).trimmed().isEmpty()) << sql.at(line).toStdString();
    }
}

} // namespace
