// The order window, the ICD browser, the charges view and the editor's
// orders and diagnosis pages, offscreen, on a fixture database.
#include "../../medication/medicationharness.h"
#include "base/textguards.h"
#include "data/datasetmodel.h"
#include "ui/base/datefield.h"
#include "ui/medication/diagnosislist.h"
#include "ui/medication/doctorsorderspage.h"
#include "ui/medication/fbrwicdwindow.h"
#include "ui/medication/fchargeswindow.h"
#include "ui/medication/fdoctororderwindow.h"
#include "ui/summary/frfawindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// Converts UTF-8 literals to QString, for object names and expected texts alike.
QString t(const char* text) {
    return QString::fromUtf8(text);
}

// Records a non-fatal failure naming the widget when none is found, and then returns nullptr to
// the caller.
template <typename T> T* child(const QWidget& window, const char* name) {
    T* found = window.findChild<T*>(t(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Runs the real window while the logic waits for it, as exec() would.
bool runDialog(QDialog& dialog, const std::function<void()>& user) {
    // Shows the dialog without a nested loop, lets it lay out, and runs the scripted user actions.
    // It then drains events so that a click's accept or close has taken effect.
    dialog.show();
    QApplication::processEvents();
    user();
    QApplication::processEvents();
    // Counts as accepted only if the result is Accepted and the dialog has hidden itself, so a
    // window left open after a refused save reports false.
    const bool accepted = dialog.result() == QDialog::Accepted && !dialog.isVisible();
    // Hiding and resetting the result let the same window object be run again by a later modal
    // request.
    dialog.hide();
    dialog.setResult(0);
    return accepted;
}

TEST(DoctorOrderWindow, TypesChoosesAndSaves) {
    TestDb db;
    // A stay without a summary, opened under the fixture's nurse account.
    const int stay = stayWithoutSummary(db);
    auto ws = station(db, nurseAna);
    ASSERT_TRUE(ws->open(stay));
    DoctorOrderWindow window(ws->orderWindow, ws->dialogs);
    // The logic's modal request for the order window runs this real window, and runDialog's
    // accepted flag becomes the modal's result.
    ws->dialogs.onModal(ModalWindow::DoctorOrder, [&] {
        return runDialog(window, [&] {
            EXPECT_EQ(window.windowTitle(), t("New Doctors Order"));
            auto* save = child<QPushButton>(window, "save");
            auto* text = child<QPlainTextEdit>(window, "orderText");
            auto* requestedBy = child<QComboBox>(window, "requestedBy");
            // Save starts disabled, and the order type is fixed and cannot be changed.
            EXPECT_FALSE(save->isEnabled());
            EXPECT_FALSE(child<QComboBox>(window, "orderType")->isEnabled());
            EXPECT_EQ(child<QComboBox>(window, "orderType")->currentText(), t("PHONE ORDER"));
            EXPECT_TRUE(child<QCheckBox>(window, "validate")->isChecked());
            EXPECT_FALSE(text->styleSheet().isEmpty()) << "outlined while empty";
            // Typing is uppercased and the ampersand dropped, so rest & fluids becomes REST
            // FLUIDS, with two spaces where the ampersand stood.
            QTest::keyClicks(text, t("rest & fluids"));
            EXPECT_EQ(text->toPlainText(), t("REST  FLUIDS"));
            // A pasted character the database cannot store is left out.
            text->insertPlainText(t(" \u03a9"));
            // The pasted space is kept, and the empty-field outline style is gone now that text
            // exists.
            EXPECT_EQ(text->toPlainText(), t("REST  FLUIDS "));
            EXPECT_TRUE(text->styleSheet().isEmpty());
            EXPECT_FALSE(save->isEnabled()) << "no requesting physician yet";
            ASSERT_GT(requestedBy->count(), 0);
            requestedBy->setCurrentIndex(0);
            // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a
            // user's choice would emit it.
            emit requestedBy->activated(0);
            EXPECT_TRUE(save->isEnabled());
            // The date ordered, emptied and typed again.
            auto* ordered = child<DateField>(window, "orderDate");
            ordered->setFocus();
            // Emptying the date disables Save again. The eight digits and Return then re-enter it,
            // and the database check below shows how they are read.
            QTest::keyClick(ordered, Qt::Key_Delete);
            EXPECT_FALSE(save->isEnabled()) << "no date ordered";
            QTest::keyClicks(ordered, t("11012026"));
            QTest::keyClick(ordered, Qt::Key_Return);
            EXPECT_TRUE(save->isEnabled());
            QTest::mouseClick(save, Qt::LeftButton);
        });
    });
    // addOrder opens the modal. Afterwards, the special-character warning from the paste must have
    // been shown once, and the row stored with the cleaned text and the typed date at midnight.
    ws->orders.addOrder();
    EXPECT_EQ(ws->dialogs.texts(ScriptedDialogs::Kind::Warning),
              QStringList{textguards::specialCharactersWarning()});
    EXPECT_EQ(
        db.scalar(t("SELECT DOCTORSORDER FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {stay})
            .toString(),
        t("REST  FLUIDS"));
    EXPECT_EQ(
        db.scalar(t("SELECT DATEORDERED FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {stay})
            .toDateTime(),
        QDateTime(QDate(2026, 11, 1), QTime()));
}

// The database refuses the order (another program's rule, while the stay
// is cancelled by mistake): the window stays open with the text typed, and
// "&Save" pressed again stores it.
TEST(DoctorOrderWindow, ARefusedSaveKeepsTheWindowOpenWithTheText) {
    TestDb db;
    const int stay = stayWithoutSummary(db);
    // The exception and trigger reject inserts or updates of an order whose hospital record is
    // cancelled, so the refusal comes from the database itself.
    db.exec(t("CREATE EXCEPTION ORDER_REFUSED 'the stay is cancelled'"));
    db.exec(t("CREATE TRIGGER REFUSE_ORDER FOR HIS_DOCTORSORDER BEFORE INSERT OR UPDATE AS "
              "BEGIN IF (EXISTS (SELECT 1 FROM HIS_HOSPITALRECORD H WHERE H.ID = "
              "NEW.HOSPITALRECNO AND H.CANCELLED = 'Y')) THEN EXCEPTION ORDER_REFUSED; END"));
    auto ws = station(db, nurseAna);
    ASSERT_TRUE(ws->open(stay));
    // Toggles the stay's CANCELLED flag, which the trigger reads on each save.
    const auto cancelStay = [&](bool cancelled) {
        db.exec(t("UPDATE HIS_HOSPITALRECORD SET CANCELLED = ? WHERE ID = ?"),
                {cancelled ? t("Y") : t("N"), stay});
    };
    DoctorOrderWindow window(ws->orderWindow, ws->dialogs);
    ws->dialogs.onModal(ModalWindow::DoctorOrder, [&] {
        return runDialog(window, [&] {
            auto* save = child<QPushButton>(window, "save");
            auto* text = child<QPlainTextEdit>(window, "orderText");
            auto* requestedBy = child<QComboBox>(window, "requestedBy");
            QTest::keyClicks(text, t("iv fluids"));
            ASSERT_GT(requestedBy->count(), 0);
            requestedBy->setCurrentIndex(0);
            emit requestedBy->activated(0);
            // Cancelling the stay after the form is filled makes the first save fail inside the
            // trigger.
            cancelStay(true);
            QTest::mouseClick(save, Qt::LeftButton);
            QApplication::processEvents();
            // After the refusal, the window, text, requester and Save button are all as they were,
            // and exactly one error with the fixed lead-in was shown.
            EXPECT_TRUE(window.isVisible()) << "the window stays open";
            EXPECT_EQ(text->toPlainText(), t("IV FLUIDS"));
            EXPECT_EQ(requestedBy->currentIndex(), 0);
            EXPECT_TRUE(save->isEnabled());
            const QStringList errors = ws->dialogs.texts(ScriptedDialogs::Kind::Error);
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors.first().startsWith(t("The doctor's order was not saved.\n\n")));
            // With the stay no longer cancelled, the second click must store the order, which is
            // checked after addOrder returns.
            cancelStay(false);
            QTest::mouseClick(save, Qt::LeftButton);
        });
    });
    ws->orders.addOrder();
    EXPECT_EQ(
        db.scalar(t("SELECT DOCTORSORDER FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {stay})
            .toString(),
        t("IV FLUIDS"));
}

TEST(DoctorOrderWindow, PostedSummaryOpensReadOnly) {
    TestDb db;
    // A stay whose summary is posted, opened under the physician account.
    const int stay = postedStay(db);
    auto ws = station(db, drReyes);
    ASSERT_TRUE(ws->open(stay));
    DoctorOrderWindow window(ws->orderWindow, ws->dialogs);
    ws->dialogs.onModal(ModalWindow::DoctorOrder, [&] {
        return runDialog(window, [&] {
            // Every editing control is disabled and the text is read-only; Cancel is the way out.
            for (const char* name :
                 {"orderDate", "requestedBy", "validate", "validationDate", "save"})
                EXPECT_FALSE(child<QWidget>(window, name)->isEnabled()) << name;
            EXPECT_TRUE(child<QPlainTextEdit>(window, "orderText")->isReadOnly());
            QTest::mouseClick(child<QPushButton>(window, "cancel"), Qt::LeftButton);
        });
    });
    ws->orders.editOrder();
    // editOrder opened exactly one modal, and it was the order window.
    EXPECT_EQ(ws->dialogs.texts(ScriptedDialogs::Kind::Modal), QStringList{t("f_DoctorOrder")});
}

// The list follows the typing once it pauses, and F3 searches at once.
TEST(BrwIcdWindow, SearchesAsTheUserTypes) {
    TestDb db;
    auto ws = station(db, drReyes);
    BrwIcdWindow window(ws->browser, ws->dialogs);
    // formShow prepares the browser's logic before the window is shown.
    ws->browser.formShow();
    window.show();
    auto* filter = window.filterField();
    // Lower-case typing shows as upper case.
    QTest::keyClicks(filter, t("j1"));
    EXPECT_EQ(filter->text(), t("J1"));
    // Waiting three typing pauses lets the delayed search fire; every listed code must then
    // contain J1.
    QTest::qWait(BrwIcdWindow::typingPauseMs * 3);
    const QAbstractItemModel* codes = window.grid()->model();
    ASSERT_GT(codes->rowCount(), 0);
    for (int row = 0; row < codes->rowCount(); ++row)
        EXPECT_TRUE(codes->index(row, 0).data().toString().contains(t("J1")));

    // Entering the field selected its text; the user goes on typing at its end.
    EXPECT_EQ(filter->selectedText(), t("J1"));
    QTest::keyClick(filter, Qt::Key_End);
    QTest::keyClicks(filter, t("8.9"));
    // F3 searches without waiting for the pause: J18.9 narrows the list to one row, and that row
    // becomes the chosen code.
    QTest::keyClick(filter, Qt::Key_F3);
    ASSERT_EQ(codes->rowCount(), 1);
    EXPECT_EQ(codes->index(0, 0).data().toString(), t("J18.9"));
    EXPECT_EQ(ws->browser.chosenCode(), t("J18.9"));
}

TEST(ChargesWindow, ReturnRowsShowARedReferenceNumber) {
    TestDb db;
    const int stay = stayWithoutSummary(db);
    // Fixture rows for one item on this stay: a sale of 1000 at 2.5, amount 2500, and a return of
    // 2 at 2.5, amount 5.
    db.exec(t("INSERT INTO INV_DESCRIPTION (ID, DESCRIPTION, CANCELLED) VALUES (?, ?, ?)"),
            {990001, t("PARACETAMOL 500MG TABLET"), t("N")});
    db.exec(t("INSERT INTO INV_INVENTORY (ID, INVDESCRIPTIONID) VALUES (?, ?)"), {990001, 990001});
    db.exec(t("INSERT INTO HIS_SALES (ID, SALESDATE, REFID, CANCELLED) VALUES (?, "
              "CURRENT_TIMESTAMP, ?, ?)"),
            {990101, stay, t("N")});
    db.exec(t("INSERT INTO HIS_SALESDETAIL (HEADERID, ITEMINVID, QTY, PRICE, AMOUNT, "
              "DESCRIPTION) VALUES (?, ?, ?, ?, ?, ?)"),
            {990101, 990001, 1000, 2.5, 2500, t("PARACETAMOL")});
    db.exec(t("INSERT INTO HIS_SALESRETURN (ID, RETURNDATE, REFID, CANCELLED) VALUES (?, "
              "CURRENT_TIMESTAMP, ?, ?)"),
            {990201, stay, t("N")});
    db.exec(t("INSERT INTO HIS_SALESRETURNDETAIL (HEADERID, ITEMINVID, QTY, PRICE, AMOUNT) "
              "VALUES (?, ?, ?, ?, ?)"),
            {990201, 990001, 2, 2.5, 5});
    auto ws = station(db, drReyes);
    ChargesWindow window(ws->charges);
    ws->dialogs.onModal(ModalWindow::Charges, [&] {
        return runDialog(window, [&] {
            EXPECT_EQ(window.windowTitle(), t("Medicine Charges"));
            EXPECT_EQ(child<QLabel>(window, "heading")->text(), t("PARACETAMOL"));
            const QAbstractItemModel* grid = window.grid()->model();
            // The sale comes first and the return second, and only the return's reference cell in
            // column 0 has a red background.
            ASSERT_EQ(grid->rowCount(), 2);
            EXPECT_EQ(grid->index(0, 0).data().toString(), t("990101"));
            EXPECT_FALSE(grid->index(0, 0).data(Qt::BackgroundRole).isValid());
            EXPECT_EQ(grid->index(1, 0).data().toString(), t("990201"));
            EXPECT_EQ(grid->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                      QColor(Qt::red));
            EXPECT_FALSE(grid->index(1, 1).data(Qt::BackgroundRole).isValid());
            const QLocale locale;
            // Numbers use the current locale, with quantities shown without decimals. The quantity
            // total of 998 is the sale's 1000 less the return's 2, and the amount total shows two
            // decimals.
            EXPECT_EQ(grid->index(0, 3).data().toString(), locale.toString(1000.0, 'f', 0));
            EXPECT_EQ(window.quantityTotal()->text(), locale.toString(998.0, 'f', 0));
            EXPECT_EQ(window.amountTotal()->text(), locale.toString(2505.0, 'f', 2));
            QTest::mouseClick(child<QPushButton>(window, "close"), Qt::LeftButton);
        });
    });
    // showCharges runs the modal for this stay and item, and returns true here because Close
    // leaves the dialog accepted.
    EXPECT_TRUE(ws->charges.showCharges(stay, 990001, t("PARACETAMOL")));
}

// The editor's page 4 lists the orders and page 13 the diagnoses; on a
// posted summary no order is added, while the diagnoses stay open for the
// referral form.
TEST(EditorPages, OrdersAndDiagnosesFollowPosting) {
    TestDb db;
    struct Case {
        const char* name;
        int stay;
        bool posted;
    };
    // Two stays, a draft and a posted one, each walked with a fresh station and window.
    const Case cases[] = {{"draft", stayWithoutSummary(db), false},
                          {"posted", postedStay(db), true}};
    // An order the draft had already, so that the grid has a row to move to.
    db.exec(t("INSERT INTO HIS_DOCTORSORDER (ID, HOSPITALRECNO, DOCTORSORDER, CANCELLED) "
              "VALUES (GEN_ID(HIS_DOCTORSORDERID, 1), ?, 'EARLIER ORDER', 'N')"),
            {cases[0].stay});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ws = station(db, drReyes);
        RfaWindow window(ws->editor, ws->dm->summaryData.qry_RFA, ws->dm->summaryData.qry_HospRec,
                         ws->dm->userData.brw_Kelvor, ws->dialogs);
        ASSERT_TRUE(ws->open(c.stay));
        // Tab 4 holds the orders grid and tab 13 the diagnoses grid, and their row counts match
        // the logic's datasets.
        auto* orders = window.pages()->widget(4)->findChild<QTableView*>(t("orders"));
        ASSERT_NE(orders, nullptr);
        EXPECT_EQ(orders->model()->rowCount(), ws->orders.orders().recordCount());
        // Adding orders is enabled only on the draft, while both diagnosis buttons stay enabled
        // either way.
        EXPECT_EQ(child<QPushButton>(window, "addOrder")->isEnabled(), !c.posted);
        EXPECT_EQ(child<QLabel>(window, "orderCount")->text(), ws->orders.footerText());
        auto* diagnoses = window.pages()->widget(13)->findChild<QTableView*>(t("diagnoses"));
        ASSERT_NE(diagnoses, nullptr);
        EXPECT_EQ(diagnoses->model()->rowCount(), ws->diagnoses.diagnoses().recordCount());
        EXPECT_TRUE(child<QPushButton>(window, "addDiagnosis")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(window, "deleteDiagnosis")->isEnabled());
        if (!c.posted) {
            // "&Add Doctors Order": the new order shows in the grid, selected.
            const int physician =
                db.scalar(t("SELECT FIRST 1 PHYSICIANSLISTID FROM HIS_PFRECORD WHERE "
                            "HOSPITALRECORDID = ?"),
                          {c.stay})
                    .toInt();
            // Rather than opening a window, this callback selects row 0, fills the order through
            // the logic and saves, returning the save's result.
            ws->dialogs.onModal(ModalWindow::DoctorOrder, [&] {
                orders->selectRow(0);
                ws->orderWindow.setOrderText(t("added from the page"));
                ws->orderWindow.setRequestedBy(physician);
                return ws->orderWindow.save();
            });
            const int before = orders->model()->rowCount();
            // One more row appears, and the current row is the new order, with its column 1
            // holding the text uppercased.
            QTest::mouseClick(child<QPushButton>(window, "addOrder"), Qt::LeftButton);
            ASSERT_EQ(orders->model()->rowCount(), before + 1);
            const int current = orders->currentIndex().row();
            ASSERT_GE(current, 0);
            EXPECT_EQ(orders->model()->index(current, 1).data().toString(),
                      t("ADDED FROM THE PAGE"));
            EXPECT_EQ(child<QLabel>(window, "orderCount")->text(), ws->orders.footerText());
        }
        // Closes the editor before the next case opens another station on the same database.
        ws->editor.close();
    }
}

} // namespace
