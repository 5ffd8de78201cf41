/*
 * Non-modal users browser over a Tf_Users logic and a users dataset. A DatasetModel shows four
 * columns in a read-only, single-selection table, with the two flag columns drawn as yes or no
 * icons instead of text. The grid's current row is pushed into the dataset with setRecNo, and when
 * the dataset resets the window reselects the dataset's record and refreshes the footer. Search
 * text goes to the logic as it is typed, and a search runs on Enter or on the field's icon; Add,
 * Edit and a double-click call the logic, which can also ask the window to close.
 */
#include "ui/users/fuserswindow.h"

#include "base/literal.h"
#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "ui/base/guarded.h"
#include "ui/base/windowhelpers.h"
#include "users/fusers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace kelvor {

UsersWindow::UsersWindow(Tf_Users& logic, Dataset& users, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_logic(logic)
    , m_users(users)
    , m_dialogs(dialogs) {
    setObjectName(QStringLiteral("f_Users"));
    setWindowTitle(m_logic.caption());
    setModal(false);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* add = new QPushButton(s("&Add"));
    auto* edit = new QPushButton(s("&Edit"));
    auto* close = new QPushButton(s("&Close"));
    // Enter belongs to the search field: no button of this window is pressed
    // by it.
    for (QPushButton* button : {add, edit, close}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        top->addWidget(button);
    }
    top->addStretch();
    top->addWidget(new QLabel(s("Search:")));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("searchText"));
    m_search->installEventFilter(this);
    // The trailing icon in the field triggers the same search as Enter.
    auto* searchAction = m_search->addAction(
        style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    top->addWidget(m_search);
    layout->addLayout(top);

    m_model = new DatasetModel(m_users,
                               {{s("LOGINNAME"), s("USER NAME")},
                                {s("NAME"), s("NAME")},
                                {s("ISDOCTOR"), s("DOCTOR")},
                                {s("PHARMACYACCESS"), s("RX ACCESS")}},
                               this);
    const QIcon yesIcon = style()->standardIcon(QStyle::SP_DialogYesButton);
    const QIcon noIcon = style()->standardIcon(QStyle::SP_DialogNoButton);
    // The flag columns get empty text, so only the decoration from the role hook shows in them.
    m_model->setFormatter([](const QString& field, const QVariant& value) {
        if (field == s("ISDOCTOR") || field == s("PHARMACYACCESS"))
            return QString();
        return value.toString();
    });
    // The icons are captured by value because the hook is called long after the constructor
    // returns.
    m_model->setRoleHook([yesIcon, noIcon](const Dataset& users, int row, const QString& field,
                                           int role) -> QVariant {
        if (role != Qt::DecorationRole)
            return QVariant();
        if (field == s("ISDOCTOR"))
            return Tf_Users::isDoctor(users, row) ? yesIcon : noIcon;
        if (field == s("PHARMACYACCESS"))
            return Tf_Users::hasRxAccess(users, row) ? yesIcon : noIcon;
        return QVariant();
    });
    m_grid = new QTableView;
    // Tab leaves the grid; the arrow keys move within it.
    m_grid->setTabKeyNavigation(false);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 1, NAME, takes the spare width.
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid);
    showEmptyText(m_grid, s("No Display To Display"));
    m_footer = new QLabel;
    layout->addWidget(m_footer);
    setFixedSize(640, 480);

    // The grid's current row is the dataset's current row.
    connectGuarded(m_dialogs, m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this](const QModelIndex& current) {
                       // An invalid index, as when the model has no rows, leaves the dataset's
                       // record alone.
                       if (current.isValid())
                           m_users.setRecNo(current.row());
                   });
    connectGuarded(m_dialogs, &m_users, &Dataset::reset, this, [this] {
        refreshFooter();
        const int row = m_users.recNo();
        // A negative recNo selects no row; selecting a row fires currentRowChanged, which sets the
        // same record number back.
        if (row >= 0)
            m_grid->selectRow(row);
    });
    connectGuarded(m_dialogs, m_search, &QLineEdit::textEdited, this,
                   [this](const QString& text) { m_logic.setSearchText(text); });
    connectGuarded(m_dialogs, searchAction, &QAction::triggered, this,
                   [this] { m_logic.search(); });
    connectGuarded(m_dialogs, &m_logic, &Tf_Users::changed, this, [this] {
        // Written only when it differs, so the cursor is not moved while the user types.
        if (m_search->text() != m_logic.searchText())
            m_search->setText(m_logic.searchText());
    });
    connect(&m_logic, &Tf_Users::closeRequested, this, &QDialog::close);
    connectGuarded(m_dialogs, add, &QPushButton::clicked, this, [this] { m_logic.addUser(); });
    connectGuarded(m_dialogs, edit, &QPushButton::clicked, this, [this] { m_logic.editUser(); });
    connectGuarded(m_dialogs, m_grid, &QTableView::doubleClicked, this,
                   [this] { m_logic.editUser(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    refreshFooter();
}

bool UsersWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter runs the search and is consumed, so it never reaches the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded(m_dialogs, [this] { m_logic.search(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void UsersWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only program-requested shows recentre; a show from the window system keeps the window where
    // it was.
    if (!event->spontaneous())
        centreOnScreen(this);
}

void UsersWindow::refreshFooter() {
    m_footer->setText(m_logic.footerText());
}

} // namespace kelvor
