/*
 * A read-only modal view of the charges dataset held by Tf_Charges. A DatasetModel shows six of
 * its columns, a formatter turns raw values into display text, and a role hook right-aligns the
 * numeric columns and colours the reference number of return rows. The heading and both totals
 * come from the logic rather than being summed here, and they are read each time the window is
 * shown, together with a first-row selection. "&Close" only accepts the dialog.
 */
#include "ui/medication/fchargeswindow.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "data/datasetmodel.h"
#include "medication/fcharges.h"
#include "ui/base/windowhelpers.h"

#include <QBrush>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace kelvor {

ChargesWindow::ChargesWindow(Tf_Charges& logic, QWidget* parent)
    : QDialog(parent)
    , m_logic(logic) {
    setObjectName(s("f_Charges"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_heading = new QLabel;
    m_heading->setObjectName(s("heading"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    // The heading is bold and 20% above the default size, e.g. 9 pt becomes 10.8 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_heading->setFont(bold);

    m_model = new DatasetModel(m_logic.charges(),
                               {{s("ID"), s("REF NO.")},
                                {s("SALESDATE"), s("DATE")},
                                {s("DESCRIPTION"), s("ITEM DESCRIPTION")},
                                {s("QTY"), s("QTY")},
                                {s("PRICE"), s("PRICE")},
                                {s("AMOUNT"), s("AMOUNT")}},
                               this);
    m_model->setFormatter([](const QString& field, const QVariant& value) {
        // Null cells stay blank instead of showing 0 or a date made from nothing.
        if (value.isNull())
            return QString();
        const QLocale locale;
        if (field == s("QTY"))
            return locale.toString(value.toDouble(), 'f', 0);
        if (field == s("PRICE") || field == s("AMOUNT"))
            return locale.toString(value.toDouble(), 'f', 2);
        if (field == s("ID"))
            return QString::number(value.toDouble(), 'f', 0);
        if (field == s("SALESDATE"))
            return datetext::date(value);
        return value.toString();
    });
    m_model->setRoleHook(
        [this](const Dataset&, int row, const QString& field, int role) -> QVariant {
            if (field == s("QTY") || field == s("PRICE") || field == s("AMOUNT")) {
                if (role == Qt::TextAlignmentRole)
                    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            }
            // Only the ID cell of a row the logic reports as a return is coloured, white on red.
            if (field == s("ID") && m_logic.isReturn(row)) {
                if (role == Qt::BackgroundRole)
                    return QBrush(QColor(Qt::red));
                if (role == Qt::ForegroundRole)
                    return QBrush(QColor(Qt::white));
            }
            return QVariant();
        });
    m_grid = new QTableView;
    // Tab leaves the grid; the arrow keys move within it.
    m_grid->setTabKeyNavigation(false);
    m_grid->setObjectName(s("charges"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 2, ITEM DESCRIPTION, takes the width the other five leave.
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();

    m_quantity = new QLabel;
    m_quantity->setObjectName(s("quantityTotal"));
    m_amount = new QLabel;
    m_amount->setObjectName(s("amountTotal"));
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(new QLabel(s("QTY")));
    footer->addWidget(m_quantity);
    footer->addSpacing(24);
    footer->addWidget(new QLabel(s("AMOUNT")));
    footer->addWidget(m_amount);
    auto* close = new QPushButton(s("&Close"));
    close->setObjectName(s("close"));
    footer->addSpacing(24);
    footer->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_grid, 1);
    layout->addLayout(footer);
    resize(760, 420);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void ChargesWindow::showEvent(QShowEvent* event) {
    setWindowTitle(m_logic.caption());
    m_heading->setText(m_logic.heading());
    const QLocale locale;
    // The totals use the same number formats as their grid columns: quantity without decimals,
    // amount with two.
    m_quantity->setText(locale.toString(m_logic.quantityTotal(), 'f', 0));
    m_amount->setText(locale.toString(m_logic.amountTotal(), 'f', 2));
    // An empty list leaves nothing selected.
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
    centreOnScreen(this);
    QDialog::showEvent(event);
}

} // namespace kelvor
