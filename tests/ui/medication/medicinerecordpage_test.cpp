// The "Drugs and Medicine" page and the medicine windows, offscreen, on a
// fixture database with a stay charged by the test's own pharmacy data.
#include "../../medication/pharmacydata.h"
#include "app/programdata.h"
#include "medication/ffreq.h"
#include "medication/fmeds.h"
#include "medication/froute.h"
#include "medication/medicinerecord.h"
#include "medication/medicinetexts.h"
#include "scripteddialogs.h"
#include "summary/frfa.h"
#include "summary/stay.h"
#include "summary/summaryrowstate.h"
#include "testdb.h"
#include "ui/medication/fmedswindow.h"
#include "ui/medication/fprogresswindow.h"
#include "ui/medication/medicinerecordpage.h"
#include "ui/medication/namelistentrywindow.h"
#include "ui/summary/frfawindow.h"
#include "users/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::PharmacyData;
using kelvor::test::ScriptedDialogs;
using kelvor::test::TestDb;

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// One workstation's editor with its window, on a draft (or posted) stay
// charged with amoxicillin and ascorbic acid.
struct Workstation {
    explicit Workstation(TestDb& db, const char* posted = "N")
        : module(db.openModule())
        , logic(module->db_1, module->serverTime, module->userData, module->summaryData,
                module->medicineData, module->orderData, session, dialogs,
                [] { return u8("10.0.0.7"); })
        , window(logic, module->summaryData.qry_RFA, module->summaryData.qry_HospRec,
                 module->userData.brw_Kelvor, dialogs) {
        session.loggedIn = true;
        session.userid = 2;
        session.username = u8("REYES, JOSE MIGUEL S., MD");
        stay.id = db.scalar(u8("SELECT FIRST 1 C.HOSPITALRECORDID FROM HIS_PHICCF4 C WHERE "
                               "COALESCE(C.CF4POSTED, 'N') = ? AND C.RECORDHOLDERID IS NULL AND "
                               "(SELECT COUNT(*) FROM HIS_PHICCF4 D WHERE D.HOSPITALRECORDID = "
                               "C.HOSPITALRECORDID) = 1 ORDER BY C.HOSPITALRECORDID"),
                            {u8(posted)})
                      .toInt();
    }
    void charge(PharmacyData& pharmacy) {
        pharmacy.clearStay(stay.id);
        pharmacy.medicine(u8("TAMOX"), u8("AMOXICILLIN 500MG CAPSULE"), u8("AMOXICILLIN"));
        pharmacy.line(pharmacy.sale(stay.id), pharmacy.item(u8("TAMOX")), 10, 12.5);
        pharmacy.line(pharmacy.sale(stay.id), pharmacy.item(QVariant(), u8("ASCORBIC ACID")), 2,
                      1000);
    }
    MedicineRecordPage* page() const { return window.medicinesPage(); }
    template <typename T> T* control(const char* name) const {
        return page()->findChild<T*>(u8(name));
    }

    std::unique_ptr<ProgramData> module;
    Session session;
    ScriptedDialogs dialogs;
    Tf_RFA logic;
    RfaWindow window;
    Stay stay;
};

TEST(MedicineRecordPageWindow, GeneratesIntoTheGridWithItsFooterAndProgress) {
    TestDb db;
    PharmacyData pharmacy(db);
    Workstation ws(db);
    ws.charge(pharmacy);
    ASSERT_TRUE(ws.logic.openStay(ws.stay));
    MedicineRecordPage* page = ws.page();
    ASSERT_NE(page, nullptr) << "page 5 is the medicine record";
    EXPECT_EQ(ws.window.pages()->widget(5), page);

    QTest::mouseClick(ws.control<QPushButton>("generate"), Qt::LeftButton);
    QTableView* grid = page->grid();
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, DrugsModel::Generic).data().toString(), u8("AMOXICILLIN"));
    EXPECT_EQ(grid->model()->index(1, DrugsModel::Generic).data().toString(), u8("*ASCORBIC ACID"));
    EXPECT_EQ(grid->model()->index(0, DrugsModel::AddFrequency).data().toString(), u8("+"));
    EXPECT_EQ(grid->model()->headerData(DrugsModel::TotalCost, Qt::Horizontal).toString(),
              u8("TOTAL COST"));
    EXPECT_EQ(page->footer()->text(), u8("TOTAL COST:  ") + moneyText(2125));
    EXPECT_FALSE(page->progress()->isVisible());
    EXPECT_EQ(page->progress()->windowTitle(), u8("Loading Drugs and Medicine Record 2"));
    EXPECT_EQ(page->progress()->label()->text(), u8("Loading Record of 1 of 1"));

    // Editing in place writes the line.
    QAbstractItemModel* model = grid->model();
    EXPECT_TRUE(model->setData(model->index(0, DrugsModel::Dosage), u8("1 capsule")));
    EXPECT_EQ(ws.module->medicineData.tb_Drugs.valueAt(
                  0, ws.module->medicineData.tb_Drugs.fieldIndex(u8("DOSAGE"))),
              u8("1 capsule"));
    EXPECT_FALSE(model->flags(model->index(0, DrugsModel::Generic)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, DrugsModel::TotalCost)) & Qt::ItemIsEditable);

    // A double-click on a column that is not edited asks for the line's
    // charges; on an edited column it edits.
    QSignalSpy charges(page, &MedicineRecordPage::chargesRequested);
    emit grid->doubleClicked(model->index(1, DrugsModel::Generic));
    emit grid->doubleClicked(model->index(1, DrugsModel::Dosage));
    ASSERT_EQ(charges.count(), 1);
    EXPECT_EQ(charges.first().first().toInt(), 1);
}

TEST(MedicineRecordPageWindow, ANoMedicineBoxRunsTheCheckAndIsClearedOnCharges) {
    TestDb db;
    PharmacyData pharmacy(db);
    Workstation ws(db);
    ws.charge(pharmacy);
    ASSERT_TRUE(ws.logic.openStay(ws.stay));
    ws.dialogs.clear();
    auto* newborn = ws.control<QCheckBox>("NB");
    ASSERT_NE(newborn, nullptr);
    QTest::mouseClick(newborn, Qt::LeftButton, Qt::NoModifier, QPoint(6, newborn->height() / 2));
    EXPECT_TRUE(ws.dialogs.texts(ScriptedDialogs::Kind::Information)
                    .contains(u8("Patient has drugs and medicine charges found. Cannot perform "
                                 "this function!")));
    EXPECT_FALSE(newborn->isChecked());
    EXPECT_EQ(ws.module->summaryData.qry_RFA.asString(u8("NB")), u8("N"));
}

TEST(MedicineRecordPageWindow, APostedSummaryDisablesThePage) {
    TestDb db;
    Workstation ws(db, "Y");
    ASSERT_TRUE(ws.logic.openStay(ws.stay));
    for (const char* name : {"generate", "addMedicine", "saveMedicineRecord"})
        EXPECT_FALSE(ws.control<QPushButton>(name)->isEnabled()) << name;
    EXPECT_FALSE(ws.page()->findChild<QWidget*>(u8("noMedicineCategory"))->isEnabled());
}

TEST(MedicineWindows, AddFrequencyAndRouteBindTheirName) {
    TestDb db;
    std::unique_ptr<ProgramData> dm = db.openModule();
    Session session;
    ScriptedDialogs dialogs;
    Tf_Freq frequency(dm->serverTime, dm->medicineData, session, dialogs);
    Tf_Route route(dm->serverTime, dm->medicineData, session, dialogs);
    NameListEntryWindow frequencyWindow(frequency, u8("f_Freq"), dialogs);
    NameListEntryWindow routeWindow(route, u8("f_Route"), dialogs);
    EXPECT_EQ(frequencyWindow.windowTitle(), u8("Add Frequency"));
    EXPECT_EQ(routeWindow.windowTitle(), u8("Add Route"));

    for (auto [window, entry] : {std::pair{&frequencyWindow, &dm->medicineData.qry_Freq},
                                 std::pair{&routeWindow, &dm->medicineData.qry_Route}}) {
        entry->close();
        entry->setLine(2, u8("WHERE ID = 0"));
        entry->open();
        entry->append();
        window->show();
        QTest::keyClicks(window->description(), u8("q4h prn"));
        QTest::mouseClick(window->findChild<QPushButton*>(u8("save")), Qt::LeftButton);
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_EQ(entry->asString(u8("NAME")),
                  window == &routeWindow ? u8("Q4H PRN") : u8("q4h prn"));
        entry->cancel();
    }
}

TEST(MedicineWindows, TheManualEntryFollowsTheChosenMedicine) {
    TestDb db;
    PharmacyData pharmacy(db);
    pharmacy.medicine(u8("TAMOX"), u8("AMOXICILLIN 500MG CAPSULE"), u8("AMOXICILLIN"));
    pharmacy.item(u8("TAMOX"));
    std::unique_ptr<ProgramData> dm = db.openModule();
    Session session;
    ScriptedDialogs dialogs;
    SummaryRowState summary(dm->summaryData.qry_RFA);
    MedicineRecord record(dm->db_1, dm->serverTime, dm->medicineData, session, dialogs, summary);
    MedsWindow window(record, dialogs);
    dialogs.onModal(ModalWindow::Meds, [&] {
        window.show();
        QComboBox* medicine = window.medicine();
        const int index = medicine->findText(u8("AMOXICILLIN 500MG CAPSULE"));
        EXPECT_GE(index, 0);
        medicine->setCurrentIndex(index);
        emit medicine->activated(index);
        EXPECT_EQ(window.findChild<QComboBox*>(u8("GENERIC"))->currentText(), u8("AMOXICILLIN"));
        EXPECT_EQ(window.strength()->currentText(), u8("500mg"));
        EXPECT_EQ(window.findChild<QLineEdit*>(u8("COST"))->text(), u8("10"));
        EXPECT_EQ(window.quantity()->value(), 1);
        EXPECT_FALSE(window.libraryText()->isEnabled());
        QTest::mouseClick(window.findChild<QPushButton*>(u8("add")), Qt::LeftButton);
        EXPECT_TRUE(window.libraryText()->isEnabled());
        EXPECT_FALSE(medicine->isEnabled());
        window.hide();
        return false;
    });
    record.addMedicines();
    EXPECT_FALSE(record.medsWindow().shown());
}

TEST(MedicineWindows, TheProgressWindowShowsCaptionBarAndLabel) {
    ProgressWindow progress;
    progress.showProgress(u8("Loading Medicine Record"), 4);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.windowTitle(), u8("Loading Medicine Record"));
    EXPECT_EQ(progress.bar()->maximum(), 4);
    progress.setProgress(3, u8("Loading Record of 3 of 4"));
    EXPECT_EQ(progress.bar()->value(), 3);
    EXPECT_EQ(progress.label()->text(), u8("Loading Record of 3 of 4"));
    progress.closeProgress();
    EXPECT_FALSE(progress.isVisible());
}

} // namespace
