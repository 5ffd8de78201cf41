/*
 * A fixed-size modal form over the medicine record's qry_Drugs dataset and its Tf_Meds logic. A
 * ColumnBinder built on qry_Drugs takes the medicine, generic, frequency, route and cost fields;
 * the salt, strength, form, unit and package lists stay disabled, show only the codes the logic
 * reports, and refill whenever their lookup dataset resets. Buttons call into the logic or the
 * record, and the logic's changed signal runs refresh, which pulls back the quantity, the five
 * codes, the button states and the library text, then reloads the binder. Keys typed into the
 * library text are passed to the logic before the field receives them.
 */
#include "ui/medication/fmedswindow.h"

#include "base/literal.h"
#include "medication/fmeds.h"
#include "medication/medicationdata.h"
#include "medication/medicinerecord.h"
#include "ui/base/columnbinder.h"
#include "ui/base/guarded.h"
#include "ui/base/windowhelpers.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvor {

namespace {

// Not auto-default, so Return in a field does not press one of these buttons.
QPushButton* button(const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromLatin1(caption));
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

MedsWindow::MedsWindow(MedicineRecord& record, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_record(record)
    , m_logic(record.medsWindow())
    , m_dialogs(dialogs)
    , m_binder(new ColumnBinder(record.data().qry_Drugs, dialogs, this)) {
    MedicineData& medicines = record.data();
    setObjectName(s("f_Meds"));
    // The title is read from the logic once here, not on each show.
    setWindowTitle(m_logic.caption());
    setModal(true);
    // The size is fixed by setFixedSize below; this flag asks Windows for a dialog frame to match.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_medicine = new QComboBox;
    m_medicine->setObjectName(s("DRUGCODE"));
    m_binder->bindLookup(m_medicine, medicines.brw_Medicine, s("DRUGCODE"), s("DRUGDESCRIPTION"));
    m_generic = new QComboBox;
    m_generic->setObjectName(s("GENERIC"));
    // The generic is displayed through its binding but cannot be chosen here.
    m_generic->setEnabled(false);
    m_binder->bindLookup(m_generic, medicines.brw_Generic, s("GENERICDESCRIPTION"),
                         s("GENERICDESCRIPTION"));
    m_salt = libraryList("salt", "SALTCODE", "SALTDESCRIPTION", medicines.brw_Salt);
    m_strength =
        libraryList("strength", "STRENGTHCODE", "STRENGTHDESCRIPTION", medicines.brw_Strength);
    m_form = libraryList("form", "FORMCODE", "FORMDESCRIPTION", medicines.brw_Form);
    m_unit = libraryList("unit", "UNITCODE", "UNITDESCRIPTION", medicines.brw_Unit);
    m_package = libraryList("package", "PACKAGECODE", "PACKAGEDESCRIPTION", medicines.brw_Package);

    m_quantity = new QDoubleSpinBox;
    m_quantity->setObjectName(s("QTY"));
    m_quantity->setDecimals(0);
    // Whole numbers from 1 to 999999.
    m_quantity->setRange(1, 999999);
    auto* frequency = new QComboBox;
    frequency->setObjectName(s("FREQNAME"));
    m_binder->bindLookup(frequency, medicines.brw_Frequency, s("NAME"), s("NAME"));
    auto* route = new QComboBox;
    route->setObjectName(s("ROUTENAME"));
    m_binder->bindLookup(route, medicines.brw_Route, s("NAME"), s("NAME"));
    auto* addFrequency = new QToolButton;
    addFrequency->setObjectName(s("addFrequency"));
    addFrequency->setText(s("+"));
    auto* addRoute = new QToolButton;
    addRoute->setObjectName(s("addRoute"));
    addRoute->setText(s("+"));
    auto* cost = new QLineEdit;
    cost->setObjectName(s("COST"));
    m_binder->bindLineEdit(cost);

    m_add = button("&Add", "add");
    m_saveGeneric = button("&Save Generic", "saveGeneric");
    m_cancel = button("&Cancel", "cancel");
    m_libraryText = new QLineEdit;
    m_libraryText->setObjectName(s("libraryMedicine"));
    m_libraryText->setMaxLength(255);
    m_libraryText->setPlaceholderText(s("Description should be encoded in the ff. order: "
                                        "Generic/Salt/Strength/Form/Unit/Package"));
    m_libraryText->setToolTip(m_libraryText->placeholderText());
    m_libraryText->installEventFilter(this);
    auto* save = button("&Save", "save");
    auto* close = button("&Close", "close");

    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](const char* caption, std::initializer_list<QWidget*> controls) {
        grid->addWidget(new QLabel(s(caption)), row, 0);
        auto* line = new QHBoxLayout;
        for (QWidget* control : controls)
            line->addWidget(control, qobject_cast<QToolButton*>(control) ? 0 : 1);
        grid->addLayout(line, row++, 1);
    };
    addRow("Drug Description :", {m_medicine});
    addRow("Generic:", {m_generic});
    addRow("Salt | Strength | Form:", {m_salt, m_strength, m_form});
    addRow("Unit | Package:", {m_unit, m_package});
    addRow("Qty. :", {m_quantity});
    addRow("Frequency | Route", {frequency, addFrequency, route, addRoute});
    addRow("Cost: (Php)", {cost});
    auto* library = new QHBoxLayout;
    library->addWidget(m_add);
    library->addWidget(m_saveGeneric);
    library->addWidget(m_cancel);
    library->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(library);
    layout->addWidget(m_libraryText);
    layout->addLayout(buttons);
    setFixedSize(620, 360);

    connectGuarded(m_dialogs, m_medicine, &QComboBox::activated, this,
                   [this] { m_logic.chooseMedicine(); });
    connectGuarded(m_dialogs, m_quantity, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // The quantity reaches qry_Drugs only while a row is being inserted and not during
        // refresh; in any other state a change here leaves the dataset untouched.
        if (!m_refreshing && m_record.data().qry_Drugs.state() == Dataset::State::Insert)
            m_record.data().qry_Drugs.setValue(s("QTY"), v);
    });
    connectGuarded(m_dialogs, addFrequency, &QToolButton::clicked, this,
                   [this] { m_record.addFrequency(); });
    connectGuarded(m_dialogs, addRoute, &QToolButton::clicked, this,
                   [this] { m_record.addRoute(); });
    connectGuarded(m_dialogs, m_add, &QPushButton::clicked, this,
                   [this] { m_logic.startLibraryMedicine(); });
    connectGuarded(m_dialogs, m_cancel, &QPushButton::clicked, this,
                   [this] { m_logic.cancelLibraryMedicine(); });
    connectGuarded(m_dialogs, m_saveGeneric, &QPushButton::clicked, this, [this] {
        // The text is pushed first so that saving uses what the field shows now.
        m_logic.setLibraryMedicineText(m_libraryText->text());
        m_logic.saveLibraryMedicine();
    });
    connectGuarded(m_dialogs, save, &QPushButton::clicked, this, [this] {
        // The binder commits the fields into qry_Drugs before the logic saves.
        m_binder->commit();
        m_logic.save();
    });
    connectGuarded(m_dialogs, close, &QPushButton::clicked, this, [this] {
        // The logic closes first, then the dialog is rejected whatever the logic did.
        m_logic.closeWindow();
        reject();
    });
    connectGuarded(m_dialogs, &m_logic, &Tf_Meds::changed, this, &MedsWindow::refresh);
}

QComboBox* MedsWindow::libraryList(const char* name, const char* codeColumn, const char* textColumn,
                                   const Dataset& list) {
    auto* box = new QComboBox;
    box->setObjectName(s(name));
    box->setEnabled(false);
    // The box is the receiver, so the connection ends with it. The lambda keeps list by reference
    // and the column names as raw pointers, so both must outlive the box; the callers pass string
    // literals.
    connectGuarded(m_dialogs, &list, &Dataset::reset, box,
                   [this, box, codeColumn, textColumn, &list] {
                       fillList(box, codeColumn, textColumn, list);
                   });
    // Filled once now, for a dataset that is already open.
    fillList(box, codeColumn, textColumn, list);
    return box;
}

void MedsWindow::fillList(QComboBox* box, const char* codeColumn, const char* textColumn,
                          const Dataset& list) {
    // Signals are blocked so that rebuilding the list emits no index changes.
    const QSignalBlocker block(box);
    box->clear();
    if (!list.isOpen())
        return;
    const int code = list.fieldIndex(s(codeColumn));
    const int text = list.fieldIndex(s(textColumn));
    for (int r = 0; r < list.recordCount(); ++r)
        box->addItem(list.valueAt(r, text).toString(), list.valueAt(r, code));
    // Nothing is selected until showCode picks the logic's code.
    box->setCurrentIndex(-1);
}

void MedsWindow::showCode(QComboBox* box, const QVariant& code) {
    const QSignalBlocker block(box);
    int found = -1;
    // A null code leaves the index at -1. Codes are compared as text, so an int 5 and a string "5"
    // match; with duplicates, the last match wins.
    for (int i = 0; i < box->count() && !code.isNull(); ++i)
        if (box->itemData(i).toString() == code.toString())
            found = i;
    box->setCurrentIndex(found);
}

void MedsWindow::refresh() {
    // While set, the spin box's valueChanged does not write back to qry_Drugs.
    m_refreshing = true;
    const Dataset& row = m_record.data().qry_Drugs;
    // The value is only read when the dataset is open and positioned on a record; otherwise the
    // spin box keeps its value.
    if (row.isOpen() && row.recNo() >= 0)
        m_quantity->setValue(row.asFloat(s("QTY")));
    m_refreshing = false;
    showCode(m_salt, m_logic.saltCode());
    showCode(m_strength, m_logic.strengthCode());
    showCode(m_form, m_logic.formCode());
    showCode(m_unit, m_logic.unitCode());
    showCode(m_package, m_logic.packageCode());
    m_add->setEnabled(m_logic.addEnabled());
    m_saveGeneric->setEnabled(m_logic.saveGenericEnabled());
    m_libraryText->setEnabled(m_logic.libraryTextEnabled());
    if (m_libraryText->text() != m_logic.libraryMedicineText())
        m_libraryText->setText(m_logic.libraryMedicineText());
    m_medicine->setEnabled(m_logic.medicineListEnabled());
    // The binder reloads last, after the logic's states have been applied.
    m_binder->load();
}

bool MedsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_libraryText && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        bool accepted = true;
        // Keys the logic refuses are swallowed before the line edit sees them; accepted stays true
        // unless the logic returns false.
        guarded(m_dialogs, [&] { accepted = m_logic.acceptLibraryKey(typed); });
        if (!accepted)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MedsWindow::showEvent(QShowEvent* event) {
    // formShow runs before refresh so that refresh reads the logic's state as prepared for this
    // showing.
    m_logic.formShow();
    refresh();
    m_medicine->setFocus();
    centreOnScreen(this);
    QDialog::showEvent(event);
}

} // namespace kelvor
