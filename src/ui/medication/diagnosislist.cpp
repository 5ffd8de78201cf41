/*
 * Lists the stay's diagnoses in a read-only table and lets the user add or delete one. The table
 * shows the diagnoses dataset through a DatasetModel, and moving the table's current row moves the
 * dataset's current record, so a delete acts on the row the user picked. The add and delete
 * buttons only forward to Diagnoses. Their enabled state follows Diagnoses::editable and is
 * refreshed at construction, on every Diagnoses::changed signal and on every show.
 */
#include "ui/medication/diagnosislist.h"

#include "base/literal.h"
#include "data/datasetmodel.h"
#include "medication/diagnoses.h"
#include "ui/base/guarded.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace kelvor {

DiagnosisList::DiagnosisList(Diagnoses& logic, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_dialogs(dialogs) {
    m_add = new QPushButton(s("+"));
    m_add->setObjectName(s("addDiagnosis"));
    m_add->setToolTip(s("Add a diagnosis"));
    m_delete = new QPushButton(s("-"));
    m_delete->setObjectName(s("deleteDiagnosis"));
    m_delete->setToolTip(s("Delete the diagnosis"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(s("Diagnosis / ICD 10 Code")));
    top->addStretch(1);
    top->addWidget(m_add);
    top->addWidget(m_delete);

    Dataset& diagnoses = m_logic.diagnoses();
    m_model = new DatasetModel(
        diagnoses, {{s("CODE"), s("CODE")}, {s("DESCRIPTION"), s("DESCRIPTION")}}, this);
    m_grid = new QTableView;
    // Tab leaves the grid; the arrow keys move within it.
    m_grid->setTabKeyNavigation(false);
    m_grid->setObjectName(s("diagnoses"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; the list changes only through the add and delete buttons.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 1, the description, takes the width left over after the code column.
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);

    connectGuarded(m_dialogs, m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [&diagnoses](const QModelIndex& current) {
                       // An invalid index, as when the selection is cleared, leaves the dataset's
                       // current record where it was.
                       if (current.isValid())
                           diagnoses.setRecNo(current.row());
                   });
    connectGuarded(m_dialogs, &m_logic, &Diagnoses::changed, this, &DiagnosisList::refresh);
    connectGuarded(m_dialogs, m_add, &QPushButton::clicked, this,
                   [this] { m_logic.addDiagnosis(); });
    connectGuarded(m_dialogs, m_delete, &QPushButton::clicked, this,
                   [this] { m_logic.deleteDiagnosis(); });
    // Sets the buttons' initial state before any change signal arrives.
    refresh();
}

void DiagnosisList::refresh() {
    const bool editable = m_logic.editable();
    m_add->setEnabled(editable);
    m_delete->setEnabled(editable);
}

// Editability can change while the widget is hidden, so the buttons are re-checked each time it is
// shown.
void DiagnosisList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

} // namespace kelvor
