/*
 * Lists the stay's doctors' orders and opens the logic's add and edit actions. A DatasetModel
 * shows five fields of the orders dataset. A formatter turns stored values into display text, and
 * a role hook adds the validated icon. The grid's current row drives the dataset's current record
 * only while the dataset is browsing. refresh, run at construction, on DoctorsOrders::changed and
 * on every show, does three things: it sets whether adding is allowed, updates the footer count
 * text, and reselects the dataset's current record in the grid.
 */
#include "ui/medication/doctorsorderspage.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "data/datasetmodel.h"
#include "medication/doctorsorders.h"
#include "ui/base/guarded.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace kelvor {

DoctorsOrdersPage::DoctorsOrdersPage(DoctorsOrders& logic, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_dialogs(dialogs) {
    m_add = new QPushButton(s("&Add Doctors Order"));
    m_add->setObjectName(s("addOrder"));
    m_edit = new QPushButton(s("&Edit Doctors Order"));
    m_edit->setObjectName(s("editOrder"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_edit);
    buttons->addStretch(1);

    Dataset& orders = m_logic.orders();
    m_model = new DatasetModel(orders,
                               {{s("DATEORDERED"), s("DATE")},
                                {s("DOCTORSORDER"), s("DOCTORS ORDER")},
                                {s("ORDERREQUESTEDBY"), s("ORDERED BY")},
                                {s("CREATEDBY"), s("CREATED BY")},
                                {s("VALIDATE"), s("VALIDATED")}},
                               this);
    // Dates go through datetext::date. The requester and creator fields hold values that the logic
    // maps to names. Any field not matched here is shown as its plain string.
    m_model->setFormatter([this](const QString& field, const QVariant& value) {
        if (field == s("DATEORDERED"))
            return datetext::date(value);
        if (field == s("ORDERREQUESTEDBY"))
            return m_logic.physicianName(value);
        if (field == s("CREATEDBY"))
            return m_logic.creatorName(value);
        // VALIDATE shows no text, so the cell carries only the icon from the role hook below.
        if (field == s("VALIDATE"))
            return QString();
        return value.toString();
    });
    // The icons are taken once from the widget's style at construction and are copied into the
    // hook.
    const QIcon validated = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon notValidated = style()->standardIcon(QStyle::SP_DialogCancelButton);
    m_model->setRoleHook([validated, notValidated](const Dataset& list, int row,
                                                   const QString& field, int role) -> QVariant {
        // Every other role, and every role of the other fields, gets an empty QVariant from the
        // hook.
        if (role != Qt::DecorationRole || field != s("VALIDATE"))
            return QVariant();
        const QVariant value = list.valueAt(row, list.fieldIndex(field));
        // Only the exact value "Y" gets the tick icon; "N", an empty value or null all get the
        // cancel icon.
        return value.toString() == s("Y") ? validated : notValidated;
    });
    m_grid = new QTableView;
    // Tab leaves the grid; the arrow keys move within it.
    m_grid->setTabKeyNavigation(false);
    m_grid->setObjectName(s("orders"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Long order texts wrap within the stretched order column instead of being cut off.
    m_grid->setWordWrap(true);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();
    m_footer = new QLabel;
    m_footer->setObjectName(s("orderCount"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_footer);

    // The grid's current row is the list's current row, the order edited;
    // an order being added or changed in the order window stays current.
    connectGuarded(m_dialogs, m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [&orders](const QModelIndex& current) {
                       // An invalid index is ignored as well, so clearing the selection does not
                       // move the record.
                       if (current.isValid() && orders.state() == Dataset::State::Browse)
                           orders.setRecNo(current.row());
                   });
    connectGuarded(m_dialogs, &m_logic, &DoctorsOrders::changed, this, &DoctorsOrdersPage::refresh);
    connectGuarded(m_dialogs, m_add, &QPushButton::clicked, this, [this] { m_logic.addOrder(); });
    connectGuarded(m_dialogs, m_edit, &QPushButton::clicked, this, [this] { m_logic.editOrder(); });
    // A double-click on any row behaves like the Edit button.
    connectGuarded(m_dialogs, m_grid, &QTableView::doubleClicked, this,
                   [this] { m_logic.editOrder(); });
    refresh();
}

void DoctorsOrdersPage::refresh() {
    // Only the Add button depends on the logic; the Edit button stays enabled.
    m_add->setEnabled(m_logic.addEnabled());
    m_footer->setText(m_logic.footerText());
    const Dataset& orders = m_logic.orders();
    // The range check skips a record number of -1 and any record beyond the model's rows. For
    // example, recNo 3 with only 3 rows leaves the grid's selection untouched.
    if (orders.isOpen() && orders.recNo() >= 0 && orders.recNo() < m_model->rowCount())
        m_grid->selectRow(orders.recNo());
}

void DoctorsOrdersPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

} // namespace kelvor
