/*
 * A modal picker over the code list held by Tf_brwICD. The filter field and the mode list feed the
 * logic's filter and mode, the logic runs the search, and its changed signal calls refresh, which
 * copies filter, mode and a first-row selection back into the widgets. A search starts from the
 * trailing search action, from a mode choice, from F3, Return or Enter caught by eventFilter, or
 * from a single-shot timer that every edit restarts, so it runs typingPauseMs after the last
 * keystroke. The grid's current row is written into the dataset's record number, so on accept the
 * dataset's current record is the chosen code.
 */
#include "ui/medication/fbrwicdwindow.h"

#include "base/literal.h"
#include "data/datasetmodel.h"
#include "medication/fbrwicd.h"
#include "ui/base/guarded.h"
#include "ui/base/windowhelpers.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvor {

BrwIcdWindow::BrwIcdWindow(Tf_brwICD& logic, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_logic(logic)
    , m_dialogs(dialogs) {
    setObjectName(s("f_brwICD"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_filter = new QLineEdit;
    m_filter->setObjectName(s("filter"));
    // Key presses and focus changes of the filter reach eventFilter first, which turns F3, Return
    // and Enter into a search.
    m_filter->installEventFilter(this);
    QAction* searchButton = m_filter->addAction(
        style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    m_mode = new QComboBox;
    m_mode->setObjectName(s("mode"));
    // Each item carries its Mode as int data: search converts currentData back to a Mode, and
    // refresh finds the item again by that value.
    m_mode->addItem(s("Code"), int(Tf_brwICD::Mode::Code));
    m_mode->addItem(s("Description"), int(Tf_brwICD::Mode::Description));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(s("Filter")));
    top->addWidget(m_filter, 1);
    top->addWidget(m_mode);

    m_model = new DatasetModel(
        m_logic.codes(), {{s("CODE"), s("CODE")}, {s("DESCRIPTION"), s("DESCRIPTION")}}, this);
    m_grid = new QTableView;
    // Tab leaves the grid; the arrow keys move within it.
    m_grid->setTabKeyNavigation(false);
    m_grid->setObjectName(s("codes"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 1, DESCRIPTION, takes whatever width CODE leaves.
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();
    // Rows of one line: a long list is laid out without measuring each row.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setWordWrap(false);

    auto* ok = new QPushButton(s("OK"));
    ok->setObjectName(s("ok"));
    auto* cancel = new QPushButton(s("Cancel"));
    cancel->setObjectName(s("cancel"));
    for (QPushButton* button : {ok, cancel}) {
        // With no default or auto-default button, Return does not press "OK"; in the filter it
        // searches instead.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(640, 480);

    // Every edit restarts this timer, so timeout only fires once typing has paused for
    // typingPauseMs.
    m_typing = new QTimer(this);
    m_typing->setSingleShot(true);
    m_typing->setInterval(typingPauseMs);
    connectGuarded(m_dialogs, m_typing, &QTimer::timeout, this, &BrwIcdWindow::search);
    connectGuarded(m_dialogs, m_filter, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Lower-case input is upper-cased in place and the cursor is put back. setText does not
        // emit textEdited, so this handler does not run again.
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = m_filter->cursorPosition();
            m_filter->setText(upper);
            m_filter->setCursorPosition(cursor);
        }
        m_typing->start();
    });
    connectGuarded(m_dialogs, searchButton, &QAction::triggered, this, &BrwIcdWindow::search);
    connectGuarded(m_dialogs, m_mode, &QComboBox::activated, this, &BrwIcdWindow::search);
    // The grid's current row is the chosen code.
    connectGuarded(m_dialogs, m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this](const QModelIndex& current) {
                       if (current.isValid())
                           m_logic.codes().setRecNo(current.row());
                   });
    // After a search or any other change in the logic, the widgets are brought back in line with
    // it.
    connectGuarded(m_dialogs, &m_logic, &Tf_brwICD::changed, this, &BrwIcdWindow::refresh);
    // The double-click has already made its row current, so accepting returns that row.
    connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void BrwIcdWindow::search() {
    // A pending timer is stopped so that a search from the button, the mode list or F3 is not
    // repeated by the timer.
    m_typing->stop();
    guarded(m_dialogs, [this] {
        // Filter and mode are pushed before searching, so the search uses exactly what is shown.
        m_logic.setFilter(m_filter->text());
        m_logic.setMode(Tf_brwICD::Mode(m_mode->currentData().toInt()));
        m_logic.search();
    });
}

void BrwIcdWindow::refresh() {
    // The text is replaced only when it differs, so a refresh that follows the user's own typing
    // leaves the cursor where it is.
    if (m_filter->text() != m_logic.filter())
        m_filter->setText(m_logic.filter());
    const int mode = m_mode->findData(int(m_logic.mode()));
    // findData returns -1 for a mode that has no item, and the list then keeps its current choice.
    if (mode >= 0)
        m_mode->setCurrentIndex(mode);
    // selectRow also makes row 0 current; when that changes the current row, the grid's connection
    // sets the dataset's record to 0.
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
}

void BrwIcdWindow::showEvent(QShowEvent* event) {
    setWindowTitle(m_logic.caption());
    refresh();
    centreOnScreen(this);
    QDialog::showEvent(event);
    // Focus is set after the base showEvent so the visible filter takes it; the resulting FocusIn
    // selects its text through eventFilter.
    m_filter->setFocus();
}

bool BrwIcdWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_filter) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_F3 || key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The key is consumed so the line edit and the dialog never see it.
                search();
                return true;
            }
        }
        // Clicking into or entering the filter selects its whole text.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, m_filter, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kelvor
