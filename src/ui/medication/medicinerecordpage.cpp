/*
 * Shows the medicine record as a table. DrugsModel adapts the tb_Drugs dataset to Qt's model,
 * mapping each column to a dataset field through fieldOf; the page surrounds the table with a band
 * header, a cost footer, action buttons and category boxes. The dataset's reset and rowChanged
 * signals drive model resets, row repaints, row heights and refresh(). refresh() reads
 * MedicineRecord::editable() again to enable the controls and the editing of cells. Clicks,
 * double-clicks and the context menu first make the line the dataset's current record, then call
 * MedicineRecord or emit chargesRequested, with handlers run through connectGuarded or guarded.
 */
#include "ui/medication/medicinerecordpage.h"

#include "base/literal.h"
#include "medication/medicationdata.h"
#include "medication/medicinerecord.h"
#include "medication/medicinetexts.h"
#include "ui/base/columnbinder.h"
#include "ui/base/guarded.h"
#include "ui/medication/fprogresswindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace kelvor {

namespace {

// The dataset field of each grid column, indexed by DrugsModel::Column. nullptr marks the two "+"
// columns, which have no field and show "+" instead.
const char* const fieldOf[DrugsModel::columns] = {
    "GENERICDESCRIPTION", "QTY", "DOSAGE", "FREQ", nullptr, "ROUTE", nullptr, "TOTALCOST"};

// The drop-down of a frequency or route description: the names of the list,
// setting only the line's text.
class NameListDelegate : public QStyledItemDelegate {
public:
    NameListDelegate(const Dataset& list, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_list(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        // Rows are read only while the list is open, so a closed list gives an empty drop-down.
        const int name = m_list.fieldIndex(s("NAME"));
        for (int r = 0; m_list.isOpen() && r < m_list.recordCount(); ++r)
            box->addItem(m_list.valueAt(r, name).toString());
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // findText returns -1 when the cell's text isn't among the names, leaving no item
        // selected.
        box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // With no selection (index -1) the cell keeps its value; otherwise the chosen name's text
        // is written, not its position in the list.
        if (box->currentIndex() >= 0)
            model->setData(index, box->currentText());
    }

private:
    // Held by reference, so the list must outlive the delegate.
    const Dataset& m_list;
};

// The band captions over the grid's header: "FREQUENCY" over the frequency's
// two columns, "ROUTE" over the route's, blank elsewhere.
class BandHeader : public QWidget {
public:
    explicit BandHeader(QTableView* grid)
        : m_grid(grid) {
        setObjectName(s("bands"));
        // One line of text plus 8 pixels of padding.
        setFixedHeight(fontMetrics().height() + 8);
        QHeaderView* header = grid->horizontalHeader();
        // Repaints whenever a section's width, the header's geometry or the horizontal scroll
        // changes, because the band edges follow the sections.
        connect(header, &QHeaderView::sectionResized, this, [this] { update(); });
        connect(header, &QHeaderView::geometriesChanged, this, [this] { update(); });
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QHeaderView* header = m_grid->horizontalHeader();
        // The header and the grid are siblings: map through their window,
        // which is an ancestor of both.
        const QWidget* top = window();
        // The horizontal distance from this widget's left edge to the grid's viewport. Section
        // positions are in viewport coordinates, so this puts them under the right columns: a
        // viewport at x 12 and a band header at x 10 in the window give 2.
        const int offset =
            m_grid->viewport()->mapTo(top, QPoint(0, 0)).x() - mapTo(top, QPoint(0, 0)).x();
        struct Band {
            int first;
            int last;
            const char* caption;
        };
        // Each band spans its first to last column inclusive, and the four bands cover columns
        // 0-2, 3-4, 5-6 and 7 in order.
        static constexpr Band bands[] = {
            {DrugsModel::Generic, DrugsModel::Dosage, ""},
            {DrugsModel::Frequency, DrugsModel::AddFrequency, "FREQUENCY"},
            {DrugsModel::Route, DrugsModel::AddRoute, "ROUTE"},
            {DrugsModel::TotalCost, DrugsModel::TotalCost, ""},
        };
        for (const Band& band : bands) {
            const int left = offset + header->sectionViewportPosition(band.first);
            const int right = offset + header->sectionViewportPosition(band.last) +
                              header->sectionSize(band.last);
            // Width and height are one less so that drawRect's outline stays inside the area. With
            // offset 0, a first section at 100 and a last at 160 that is 40 wide, left is 100,
            // right is 200 and the width is 99.
            const QRect area(left, 0, right - left - 1, height() - 1);
            painter.drawRect(area);
            painter.drawText(area, Qt::AlignCenter, s(band.caption));
        }
    }

private:
    QTableView* m_grid;
};

} // namespace

// --- The grid's model -------------------------------------------------------------------

DrugsModel::DrugsModel(Dataset& drugs, QObject* parent)
    : QAbstractTableModel(parent)
    , m_drugs(drugs) {
    // Any dataset reset is a full model reset; the empty begin/end pair makes views read rowCount
    // and every cell again.
    connect(&drugs, &Dataset::reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // A changed record repaints all of its columns.
    connect(&drugs, &Dataset::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columns - 1)); });
}

void DrugsModel::setEditable(bool editable) {
    // Returns early when nothing changes, so refresh() can call this on every change without
    // repainting.
    if (m_editable == editable)
        return;
    m_editable = editable;
    // The flags depend on editability, so every cell is announced as changed.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columns - 1));
}

int DrugsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: valid parents have no children, and a closed dataset shows no rows.
    return parent.isValid() || !m_drugs.isOpen() ? 0 : m_drugs.recordCount();
}

int DrugsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns;
}

QVariant DrugsModel::data(const QModelIndex& index, int role) const {
    // Rows past the dataset's count give no data.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int column = index.column();
    // QTY is right-aligned and the two "+" columns are centred.
    if (role == Qt::TextAlignmentRole && column == Quantity)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::TextAlignmentRole && (column == AddFrequency || column == AddRoute))
        return QVariant(Qt::AlignCenter);
    // A dosage or generic name longer than its column is read whole here.
    if (role == Qt::ToolTipRole && (column == Generic || column == Dosage))
        return m_drugs.valueAt(index.row(), m_drugs.fieldIndex(s(fieldOf[column]))).toString();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The "+" columns give "+" only as display text; their edit role is empty.
    if (!fieldOf[column])
        return role == Qt::DisplayRole ? QVariant(s("+")) : QVariant();
    const QVariant value = m_drugs.valueAt(index.row(), m_drugs.fieldIndex(s(fieldOf[column])));
    // QTY is displayed through quantityText and a null quantity shows blank, while the edit role
    // gets the raw value.
    if (column == Quantity && role == Qt::DisplayRole)
        return value.isNull() ? QString() : quantityText(value.toDouble());
    return value;
}

bool DrugsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Edits are accepted only where flags() marks the cell editable; otherwise this returns false
    // before touching the dataset.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Moves the dataset's current record to the row, then edit, setValue and post write that one
    // field.
    m_drugs.setRecNo(index.row());
    m_drugs.edit();
    m_drugs.setValue(s(fieldOf[index.column()]), value);
    m_drugs.post();
    return true;
}

Qt::ItemFlags DrugsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const int column = index.column();
    // Cells are editable only while the record is editable and only in QTY, DOSAGE and the two
    // descriptions; GENERIC, TOTAL COST and the "+" columns never are.
    if (m_editable &&
        (column == Quantity || column == Dosage || column == Frequency || column == Route))
        flags |= Qt::ItemIsEditable;
    // The "+" columns are disabled while the record isn't editable, and the click handler checks
    // this before adding a frequency or route.
    if (!m_editable && (column == AddFrequency || column == AddRoute))
        flags &= ~Qt::ItemIsEnabled;
    return flags;
}

QVariant DrugsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Captions are indexed by Column; the "+" columns have empty captions, and the band header
    // above names their groups.
    static const char* const captions[columns] = {"GENERIC", "QTY",         "DOSAGE", "DESCRIPTION",
                                                  "",        "DESCRIPTION", "",       "TOTAL COST"};
    return s(captions[section]);
}

// --- The page ---------------------------------------------------------------------------

MedicineRecordPage::MedicineRecordPage(MedicineRecord& record, ColumnBinder& summary,
                                       Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_record(record)
    , m_dialogs(dialogs)
    , m_progress(new ProgressWindow(this)) {
    // The record reports its long loops through this page's progress window. The window is a child
    // of the page, so the destructor clears the pointer again.
    m_record.setProgress(m_progress);
    // The page's own signal is routed back into the record, so the double-click and the menu share
    // one path to showCharges.
    connectGuarded(m_dialogs, this, &MedicineRecordPage::chargesRequested, this,
                   [this](int row) { m_record.showCharges(row); });

    auto* generate = new QPushButton(s("&Generate Medicine Record"));
    generate->setObjectName(s("generate"));
    auto* addMedicine = new QPushButton(s("Add Medicine"));
    addMedicine->setObjectName(s("addMedicine"));
    auto* save = new QPushButton(s("&Save Medicine Record"));
    save->setObjectName(s("saveMedicineRecord"));
    auto* pharmacyTag = new QLabel(s(" PHARMACY CHARGES  "));
    auto* manualTag = new QLabel(s(" MANUAL DRUGS/MEDS  "));
    auto* note = new QLabel(s("NOTE: Generic names with  ( * )  are not yet tagged with PHIC drug "
                              "code."));
    note->setStyleSheet(s("color: red;"));

    auto* categories = new QGroupBox(s("NO MEDICINE CATEGORY"));
    categories->setObjectName(s("noMedicineCategory"));
    auto* categoryLayout = new QHBoxLayout(categories);
    struct Category {
        const char* column;
        const char* caption;
    };
    // Each box's object name is its summary column, and the binder ties the box to that column.
    for (const Category& c : {Category{"OPD", "OPD/Hemodialysis"},
                              Category{"NB", "Newborn Package"}, Category{"WB", "Well-baby"}}) {
        auto* box = new QCheckBox(s(c.caption));
        box->setObjectName(s(c.column));
        summary.bindCheckBox(box, s(c.column));
        categoryLayout->addWidget(box);
    }
    // After the binder writes one of the three category columns, noMedicines() runs; other columns
    // written by the same binder are ignored.
    connectGuarded(m_dialogs, &summary, &ColumnBinder::written, this,
                   [this](const QString& column) {
                       if (column == s("OPD") || column == s("NB") || column == s("WB"))
                           m_record.noMedicines();
                   });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pharmacyTag);
    buttons->addWidget(generate);
    buttons->addSpacing(12);
    buttons->addWidget(manualTag);
    buttons->addWidget(addMedicine);
    buttons->addSpacing(12);
    buttons->addWidget(save);
    buttons->addStretch(1);
    // The categories go beside the note, not after the buttons: one row of
    // both would be wider than a laptop's screen at 150 %.
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(note);
    noteRow->addStretch(1);
    noteRow->addWidget(categories);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(noteRow);
    layout->addWidget(createBandedGrid(), 1);
    // These controls are enabled and disabled together by refresh(); the grid's cells follow the
    // model's own editable flag instead.
    m_editingControls = {generate, addMedicine, save, pharmacyTag, manualTag, categories};

    connectGuarded(m_dialogs, generate, &QPushButton::clicked, this,
                   [this] { m_record.generate(); });
    connectGuarded(m_dialogs, addMedicine, &QPushButton::clicked, this,
                   [this] { m_record.addMedicines(); });
    connectGuarded(m_dialogs, save, &QPushButton::clicked, this, [this] { m_record.update(); });
    connectGuarded(m_dialogs, &m_record, &MedicineRecord::changed, this,
                   &MedicineRecordPage::refresh);
    // Sets the enabled state and the footer before the page is first shown.
    refresh();
}

MedicineRecordPage::~MedicineRecordPage() {
    m_record.setProgress(nullptr);
}

QWidget* MedicineRecordPage::createBandedGrid() {
    Dataset& drugs = m_record.data().tb_Drugs;
    m_model = new DrugsModel(drugs, this);
    m_grid = new QTableView;
    // Tab leaves the grid; the arrow keys move within it.
    m_grid->setTabKeyNavigation(false);
    m_grid->setObjectName(s("drugs"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts on a double-click, the edit key, or a click on an already selected cell.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::SelectedClicked);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The description columns are edited through a drop-down of the frequency list or the route
    // list; the delegates are children of the grid.
    m_grid->setItemDelegateForColumn(DrugsModel::Frequency,
                                     new NameListDelegate(m_record.data().brw_Frequency, m_grid));
    m_grid->setItemDelegateForColumn(DrugsModel::Route,
                                     new NameListDelegate(m_record.data().brw_Route, m_grid));
    QHeaderView* header = m_grid->horizontalHeader();
    // The generic name and the dosage share what the other columns leave;
    // a dosage longer than its cell wraps onto more lines.
    header->setSectionResizeMode(DrugsModel::Generic, QHeaderView::Stretch);
    header->setSectionResizeMode(DrugsModel::Dosage, QHeaderView::Stretch);
    m_grid->setWordWrap(true);
    for (int button : {DrugsModel::AddFrequency, DrugsModel::AddRoute})
        m_grid->setColumnWidth(button, 28);
    m_grid->setColumnWidth(DrugsModel::Quantity, 60);
    m_grid->setColumnWidth(DrugsModel::TotalCost, 240);

    m_footer = new QLabel;
    m_footer->setObjectName(s("totalCost"));
    m_footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(m_grid, &QTableView::customContextMenuRequested, this,
            &MedicineRecordPage::showContextMenu);
    connectGuarded(m_dialogs, m_grid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Every click first makes the line the dataset's current record, even a click on a
        // disabled "+" cell.
        selectLine(index.row());
        // A disabled cell does nothing more.
        if (!(m_model->flags(index) & Qt::ItemIsEnabled))
            return;
        if (index.column() == DrugsModel::AddFrequency)
            m_record.addFrequency();
        else if (index.column() == DrugsModel::AddRoute)
            m_record.addRoute();
    });
    connectGuarded(m_dialogs, m_grid, &QTableView::doubleClicked, this,
                   [this](const QModelIndex& index) {
                       // The grid's own editor opens on the columns that are
                       // edited; the others show the line's charges.
                       if (!(m_model->flags(index) & Qt::ItemIsEditable))
                           emit chargesRequested(index.row());
                   });
    // Both a reset and a changed line read the enabled state and the total cost again.
    connectGuarded(m_dialogs, &drugs, &Dataset::reset, this, &MedicineRecordPage::refresh);
    connectGuarded(m_dialogs, &drugs, &Dataset::rowChanged, this, &MedicineRecordPage::refresh);
    // Each line is as tall as its wrapped text, also once a dosage is edited
    // or the columns' widths change.
    connect(&drugs, &Dataset::reset, m_grid, [this] { m_grid->resizeRowsToContents(); });
    connect(&drugs, &Dataset::rowChanged, m_grid,
            [this](int row) { m_grid->resizeRowToContents(row); });
    // A width change can rewrap every line, so all rows are resized.
    connect(header, &QHeaderView::sectionResized, m_grid,
            [this] { m_grid->resizeRowsToContents(); });

    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The band header sits directly above the grid, with no margin or spacing, so its bands line
    // up with the columns.
    layout->addWidget(new BandHeader(m_grid));
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_footer);
    return area;
}

void MedicineRecordPage::selectLine(int row) {
    Dataset& drugs = m_record.data().tb_Drugs;
    // Out-of-range rows, such as -1 from an invalid index, are ignored.
    if (row >= 0 && row < drugs.recordCount())
        drugs.setRecNo(row);
}

void MedicineRecordPage::showContextMenu(const QPoint& at) {
    const QModelIndex index = m_grid->indexAt(at);
    // A click on blank space shows no menu.
    if (!index.isValid())
        return;
    selectLine(index.row());
    QMenu menu(this);
    QAction* remove = menu.addAction(s("Delete"));
    // Delete stays in the menu but is disabled while the record isn't editable; Charges is always
    // enabled.
    remove->setEnabled(m_record.editable());
    QAction* charges = menu.addAction(s("Charges"));
    // exec blocks until the menu closes and returns the chosen action, or nullptr when none is
    // chosen, in which case neither branch runs.
    QAction* chosen = menu.exec(m_grid->viewport()->mapToGlobal(at));
    guarded(m_dialogs, [&] {
        if (chosen == remove)
            m_record.deleteRow(index.row());
        else if (chosen == charges)
            emit chargesRequested(index.row());
    });
}

void MedicineRecordPage::refresh() {
    const bool editable = m_record.editable();
    for (QWidget* control : m_editingControls)
        control->setEnabled(editable);
    m_model->setEditable(editable);
    // The footer shows the record's total through moneyText.
    m_footer->setText(s("TOTAL COST:  ") + moneyText(m_record.totalCost()));
}

} // namespace kelvor
