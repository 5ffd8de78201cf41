// The "Drugs and Medicine" page and the medicine windows, offscreen, on a
// fixture database with a stay charged by the test's own pharmacy data.
#include "../../medication/pharmacydata.h"
#include "app/programdata.h"
#include "base/literal.h"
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

// One workstation's editor with its window, on a draft (or posted) stay
// charged with amoxicillin and ascorbic acid.
struct Workstation {
    // The fields are built in declaration order, so `session` and `dialogs` exist before `logic`
    // takes them, and `logic` exists before `window` takes it; reordering the members below would
    // hand the constructors unbuilt objects. `posted` is matched against the summary's CF4POSTED,
    // with a null flag counted as "N".
    explicit Workstation(TestDb& db, const char* posted = "N")
        : module(db.openModule())
        , logic(module->db_1, module->serverTime, module->userData, module->summaryData,
                module->medicineData, module->orderData, session, dialogs,
                [] { return s("10.0.0.7"); })
        , window(logic, module->summaryData.qry_RFA, module->summaryData.qry_HospRec,
                 module->userData.brw_Kelvor, dialogs) {
        // The session is filled in after `logic` and `window` are built. The tests then act as
        // user 2.
        session.loggedIn = true;
        session.userid = 2;
        session.username = s("REYES, JOSE MIGUEL S., MD");
        // Picks the lowest stay whose summary matches `posted` and is held by no one. The stay
        // must have exactly one summary row, so the editor meets no second, conflicting summary
        // for it.
        stay.id = db.scalar(s("SELECT FIRST 1 C.HOSPITALRECORDID FROM HIS_PHICCF4 C WHERE "
                              "COALESCE(C.CF4POSTED, 'N') = ? AND C.RECORDHOLDERID IS NULL AND "
                              "(SELECT COUNT(*) FROM HIS_PHICCF4 D WHERE D.HOSPITALRECORDID = "
                              "C.HOSPITALRECORDID) = 1 ORDER BY C.HOSPITALRECORDID"),
                            {s(posted)})
                      .toInt();
    }
    // Clears the stay's earlier pharmacy lines first, so the grid holds only the two lines charged
    // here. Amoxicillin is 10 at 12.5 = 125 and ascorbic acid is 2 at 1000 = 2000, giving the 2125
    // that the footer test expects.
    void charge(PharmacyData& pharmacy) {
        pharmacy.clearStay(stay.id);
        pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
        pharmacy.line(pharmacy.sale(stay.id), pharmacy.item(s("TAMOX")), 10, 12.5);
        // This item is given by name alone, with no medicine code; the grid marks such a line with
        // a leading "*".
        pharmacy.line(pharmacy.sale(stay.id), pharmacy.item(QVariant(), s("ASCORBIC ACID")), 2,
                      1000);
    }
    MedicineRecordPage* page() const { return window.medicinesPage(); }
    // Searches only under the medicine page, not the whole window, and yields null when no child
    // has that object name.
    template <typename T> T* control(const char* name) const {
        return page()->findChild<T*>(s(name));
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
    // The page is looked up through the window, and it must also sit at tab index 5.
    ASSERT_NE(page, nullptr) << "page 5 is the medicine record";
    EXPECT_EQ(ws.window.pages()->widget(5), page);

    QTest::mouseClick(ws.control<QPushButton>("generate"), Qt::LeftButton);
    QTableView* grid = page->grid();
    // One grid row for each sale line, in the order they were charged.
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, DrugsModel::Generic).data().toString(), s("AMOXICILLIN"));
    EXPECT_EQ(grid->model()->index(1, DrugsModel::Generic).data().toString(), s("*ASCORBIC ACID"));
    EXPECT_EQ(grid->model()->index(0, DrugsModel::AddFrequency).data().toString(), s("+"));
    EXPECT_EQ(grid->model()->headerData(DrugsModel::TotalCost, Qt::Horizontal).toString(),
              s("TOTAL COST"));
    EXPECT_EQ(page->footer()->text(), s("TOTAL COST:  ") + moneyText(2125));
    // Generating closes the progress window, but its caption and label keep what the run last set.
    EXPECT_FALSE(page->progress()->isVisible());
    EXPECT_EQ(page->progress()->windowTitle(), s("Loading Drugs and Medicine Record 2"));
    EXPECT_EQ(page->progress()->label()->text(), s("Loading Record of 1 of 1"));

    // Editing in place writes the line.
    QAbstractItemModel* model = grid->model();
    // A grid edit goes straight through to the `tb_Drugs` table: row 0 of the grid is row 0 of the
    // table.
    EXPECT_TRUE(model->setData(model->index(0, DrugsModel::Dosage), s("1 capsule")));
    EXPECT_EQ(ws.module->medicineData.tb_Drugs.valueAt(
                  0, ws.module->medicineData.tb_Drugs.fieldIndex(s("DOSAGE"))),
              s("1 capsule"));
    // The generic name and the total cost come from the pharmacy data, so the model refuses edits
    // on them.
    EXPECT_FALSE(model->flags(model->index(0, DrugsModel::Generic)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, DrugsModel::TotalCost)) & Qt::ItemIsEditable);

    // A double-click on a column that is not edited asks for the line's
    // charges; on an edited column it edits.
    QSignalSpy charges(page, &MedicineRecordPage::chargesRequested);
    // Only the double-click on the non-editable Generic column emits the signal. Its argument is
    // the row, here 1.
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
    // Drops the messages from opening the stay, so only those caused by the click below are looked
    // at.
    ws.dialogs.clear();
    auto* newborn = ws.control<QCheckBox>("NB");
    ASSERT_NE(newborn, nullptr);
    // Clicks near the left edge, where the check box's indicator is drawn, as a user would.
    QTest::mouseClick(newborn, Qt::LeftButton, Qt::NoModifier, QPoint(6, newborn->height() / 2));
    EXPECT_TRUE(ws.dialogs.texts(ScriptedDialogs::Kind::Information)
                    .contains(s("Patient has drugs and medicine charges found. Cannot perform "
                                "this function!")));
    EXPECT_FALSE(newborn->isChecked());
    // The refused click leaves the summary row's NB column at "N".
    EXPECT_EQ(ws.module->summaryData.qry_RFA.asString(s("NB")), s("N"));
}

TEST(MedicineRecordPageWindow, APostedSummaryDisablesThePage) {
    TestDb db;
    // A posted summary is opened without any charges, because the page should be locked before
    // anything is generated.
    Workstation ws(db, "Y");
    ASSERT_TRUE(ws.logic.openStay(ws.stay));
    for (const char* name : {"generate", "addMedicine", "saveMedicineRecord"})
        EXPECT_FALSE(ws.control<QPushButton>(name)->isEnabled()) << name;
    EXPECT_FALSE(ws.page()->findChild<QWidget*>(s("noMedicineCategory"))->isEnabled());
}

TEST(MedicineWindows, AddFrequencyAndRouteBindTheirName) {
    TestDb db;
    std::unique_ptr<ProgramData> dm = db.openModule();
    Session session;
    ScriptedDialogs dialogs;
    Tf_Freq frequency(dm->serverTime, dm->medicineData, session, dialogs);
    Tf_Route route(dm->serverTime, dm->medicineData, session, dialogs);
    NameListEntryWindow frequencyWindow(frequency, s("f_Freq"), dialogs);
    NameListEntryWindow routeWindow(route, s("f_Route"), dialogs);
    EXPECT_EQ(frequencyWindow.windowTitle(), s("Add Frequency"));
    EXPECT_EQ(routeWindow.windowTitle(), s("Add Route"));

    // Both name windows are driven the same way; only the stored spelling differs.
    for (auto [window, entry] : {std::pair{&frequencyWindow, &dm->medicineData.qry_Freq},
                                 std::pair{&routeWindow, &dm->medicineData.qry_Route}}) {
        entry->close();
        entry->setLine(2, s("WHERE ID = 0"));
        entry->open();
        entry->append();
        window->show();
        QTest::keyClicks(window->description(), s("q4h prn"));
        QTest::mouseClick(window->findChild<QPushButton*>(s("save")), Qt::LeftButton);
        EXPECT_EQ(window->result(), QDialog::Accepted);
        // The route's name is stored in capitals; the frequency keeps the case as typed.
        EXPECT_EQ(entry->asString(s("NAME")), window == &routeWindow ? s("Q4H PRN") : s("q4h prn"));
        // Cancels the appended row, so neither loop pass leaves a record behind.
        entry->cancel();
    }
}

TEST(MedicineWindows, TheManualEntryFollowsTheChosenMedicine) {
    TestDb db;
    PharmacyData pharmacy(db);
    pharmacy.medicine(s("TAMOX"), s("AMOXICILLIN 500MG CAPSULE"), s("AMOXICILLIN"));
    // Registers a stock item for TAMOX, so the medicine can be chosen in the window.
    pharmacy.item(s("TAMOX"));
    std::unique_ptr<ProgramData> dm = db.openModule();
    Session session;
    ScriptedDialogs dialogs;
    SummaryRowState summary(dm->summaryData.qry_RFA);
    MedicineRecord record(dm->db_1, dm->serverTime, dm->medicineData, session, dialogs, summary);
    MedsWindow window(record, dialogs);
    // The scripted body runs when the Meds window is asked for modally, and the test drives the
    // window from inside it.
    dialogs.onModal(ModalWindow::Meds, [&] {
        window.show();
        QComboBox* medicine = window.medicine();
        const int index = medicine->findText(s("AMOXICILLIN 500MG CAPSULE"));
        EXPECT_GE(index, 0);
        medicine->setCurrentIndex(index);
        // `setCurrentIndex` alone does not emit `activated`, which Qt sends only for user choices,
        // so the signal is raised by hand.
        emit medicine->activated(index);
        EXPECT_EQ(window.findChild<QComboBox*>(s("GENERIC"))->currentText(), s("AMOXICILLIN"));
        EXPECT_EQ(window.strength()->currentText(), s("500mg"));
        EXPECT_EQ(window.findChild<QLineEdit*>(s("COST"))->text(), s("10"));
        EXPECT_EQ(window.quantity()->value(), 1);
        EXPECT_FALSE(window.libraryText()->isEnabled());
        // Adding the chosen medicine opens the free-text field and locks the medicine choice.
        QTest::mouseClick(window.findChild<QPushButton*>(s("add")), Qt::LeftButton);
        EXPECT_TRUE(window.libraryText()->isEnabled());
        EXPECT_FALSE(medicine->isEnabled());
        window.hide();
        return false;
    });
    // Runs the add flow, which reaches the scripted modal above. Once it returns, the record
    // reports its window as no longer shown.
    record.addMedicines();
    EXPECT_FALSE(record.medsWindow().shown());
}

TEST(MedicineWindows, TheProgressWindowShowsCaptionBarAndLabel) {
    ProgressWindow progress;
    // The title comes from the caption, and the bar's maximum from the count.
    progress.showProgress(s("Loading Medicine Record"), 4);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.windowTitle(), s("Loading Medicine Record"));
    EXPECT_EQ(progress.bar()->maximum(), 4);
    // One call sets the bar's value and the label text together.
    progress.setProgress(3, s("Loading Record of 3 of 4"));
    EXPECT_EQ(progress.bar()->value(), 3);
    EXPECT_EQ(progress.label()->text(), s("Loading Record of 3 of 4"));
    // Closing hides the window; it is not destroyed.
    progress.closeProgress();
    EXPECT_FALSE(progress.isVisible());
}

} // namespace
