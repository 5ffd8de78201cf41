#include "ui/medication/doctorsorderspage.h"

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

namespace {

QString t(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

DoctorsOrdersPage::DoctorsOrdersPage(DoctorsOrders& logic, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_dialogs(dialogs) {
    m_add = new QPushButton(t("&Add Doctors Order"));
    m_add->setObjectName(t("addOrder"));
    m_edit = new QPushButton(t("&Edit Doctors Order"));
    m_edit->setObjectName(t("editOrder"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_edit);
    buttons->addStretch(1);

    Dataset& orders = m_logic.orders();
    m_model = new DatasetModel(orders,
                               {{t("DATEORDERED"), t("DATE")},
                                {t("DOCTORSORDER"), t("DOCTORS ORDER")},
                                {t("ORDERREQUESTEDBY"), t("ORDERED BY")},
                                {t("CREATEDBY"), t("CREATED BY")},
                                {t("VALIDATE"), t("VALIDATED")}},
                               this);
    m_model->setFormatter([this](const QString& field, const QVariant& value) {
        if (field == t("DATEORDERED"))
            return value.isNull() ? QString() : value.toDateTime().toString(t("MM/dd/yyyy"));
        if (field == t("ORDERREQUESTEDBY"))
            return m_logic.physicianName(value);
        if (field == t("CREATEDBY"))
            return m_logic.creatorName(value);
        if (field == t("VALIDATE"))
            return QString();
        return value.toString();
    });
    const QIcon validated = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon notValidated = style()->standardIcon(QStyle::SP_DialogCancelButton);
    m_model->setRoleHook([validated, notValidated](const Dataset& list, int row,
                                                   const QString& field, int role) -> QVariant {
        if (role != Qt::DecorationRole || field != t("VALIDATE"))
            return QVariant();
        const QVariant value = list.valueAt(row, list.fieldIndex(field));
        return value.toString() == t("Y") ? validated : notValidated;
    });
    m_grid = new QTableView;
    // Tab leaves the grid; the arrow keys move within it.
    m_grid->setTabKeyNavigation(false);
    m_grid->setObjectName(t("orders"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(true);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();
    m_footer = new QLabel;
    m_footer->setObjectName(t("orderCount"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_footer);

    // The grid's current row is the list's current row, the order edited;
    // an order being added or changed in the order window stays current.
    connectGuarded(m_dialogs, m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [&orders](const QModelIndex& current) {
                       if (current.isValid() && orders.state() == Dataset::State::Browse)
                           orders.setRecNo(current.row());
                   });
    connectGuarded(m_dialogs, &m_logic, &DoctorsOrders::changed, this, &DoctorsOrdersPage::refresh);
    connectGuarded(m_dialogs, m_add, &QPushButton::clicked, this, [this] { m_logic.addOrder(); });
    connectGuarded(m_dialogs, m_edit, &QPushButton::clicked, this, [this] { m_logic.editOrder(); });
    connectGuarded(m_dialogs, m_grid, &QTableView::doubleClicked, this,
                   [this] { m_logic.editOrder(); });
    refresh();
}

void DoctorsOrdersPage::refresh() {
    m_add->setEnabled(m_logic.addEnabled());
    m_footer->setText(m_logic.footerText());
    const Dataset& orders = m_logic.orders();
    if (orders.isOpen() && orders.recNo() >= 0 && orders.recNo() < m_model->rowCount())
        m_grid->selectRow(orders.recNo());
}

void DoctorsOrdersPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

} // namespace kelvor
