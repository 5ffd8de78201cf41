/*
 * Builds a page's bound controls from a table of cells and places them in a grid. BoundControls
 * creates each control, names it after its dataset and column, binds it to that column through the
 * ColumnBinder, and gives each text control a TextGuard. placeCells walks the cells in order and,
 * by each cell's kind, puts the control, its caption or both at the cell's row and column.
 */
#include "ui/base/pagecells.h"

#include "base/literal.h"
#include "data/dataset.h"
#include "ui/base/columnbinder.h"
#include "ui/base/datefield.h"
#include "ui/base/textguard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kelvor {

BoundControls::BoundControls(ColumnBinder& binder, Dialogs& dialogs)
    : m_binder(binder)
    , m_dialogs(dialogs) {}

QString BoundControls::controlName(const QString& column) const {
    // The name joins the dataset's name and the column: "Visit" and "Notes" give "VisitNotes", so
    // the same column of two datasets gets two names.
    return m_binder.dataset().name() + column;
}

QPlainTextEdit* BoundControls::memo(const QString& column, bool upperCase) {
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(controlName(column));
    // Tab moves to the next control instead of typing a tab, as it does in a line edit.
    edit->setTabChangesFocus(true);
    m_binder.bindTextEdit(edit, column, upperCase);
    new TextGuard(edit, m_dialogs, false);
    return edit;
}

QLineEdit* BoundControls::textField(const QString& column, bool upperCase) {
    auto* edit = new QLineEdit;
    edit->setObjectName(controlName(column));
    m_binder.bindLineEdit(edit, column, upperCase);
    new TextGuard(edit, m_dialogs, false);
    return edit;
}

DateField* BoundControls::dateField(const QString& column) {
    auto* field = new DateField;
    field->setObjectName(controlName(column));
    m_binder.bindDateField(field, column);
    return field;
}

QCheckBox* BoundControls::checkBox(const QString& column, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(controlName(column));
    m_binder.bindCheckBox(box, column);
    return box;
}

QString shownCaption(const char* text) {
    // Each doubled ampersand shows as one: "Lab && X-ray" becomes "Lab & X-ray".
    return s(text).replace(s("&&"), s("&"));
}

QLabel* boldLabel(const char* text) {
    auto* label = new QLabel(shownCaption(text));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

namespace {

// A control under its bold caption. A label with a buddy reads a doubled
// ampersand as one, as the forms' captions are written.
QWidget* captioned(const char* text, QWidget* control) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* label = boldLabel(text);
    // The raw caption replaces boldLabel's converted text, because a label with a buddy reads the
    // doubled ampersand as one by itself.
    label->setText(s(text));
    label->setBuddy(control);
    layout->addWidget(label);
    // Stretch 1 gives the control all extra height; the caption keeps its own.
    layout->addWidget(control, 1);
    return box;
}

QLabel* captionFor(const char* text, QWidget* control) {
    auto* label = new QLabel(s(text));
    label->setBuddy(control);
    return label;
}

} // namespace

void placeCells(QGridLayout* grid, BoundControls& controls, std::span<const PageCell> cells) {
    for (const PageCell& cell : cells) {
        // A cell without a column binds the empty name.
        const QString column = s(cell.column ? cell.column : "");
        switch (cell.kind) {
        case PageCell::Memo: {
            QPlainTextEdit* memo = controls.memo(column, cell.upperCase);
            // A height of zero or less leaves the memo's height to the layout.
            if (cell.height > 0)
                memo->setFixedHeight(cell.height);
            grid->addWidget(captioned(cell.caption, memo), cell.row, cell.col, cell.rowSpan,
                            cell.colSpan);
            break;
        }
        case PageCell::Field:
        case PageCell::Date: {
            QWidget* field = cell.kind == PageCell::Date
                                 ? static_cast<QWidget*>(controls.dateField(column))
                                 : controls.textField(column, cell.upperCase);
            // A caption takes the cell's column and pushes the field one column right: col 2 puts
            // the caption at 2 and the field at 3.
            int at = cell.col;
            if (cell.caption)
                grid->addWidget(captionFor(cell.caption, field), cell.row, at++);
            grid->addWidget(field, cell.row, at, cell.rowSpan, cell.colSpan);
            break;
        }
        case PageCell::FieldUnder: {
            QLineEdit* field = controls.textField(column, cell.upperCase);
            grid->addWidget(captionFor(cell.caption, field), cell.row, cell.col);
            // The caption sits in the cell's row and the field in the next, one grid cell each;
            // the cell's spans are not used.
            grid->addWidget(field, cell.row + 1, cell.col);
            break;
        }
        case PageCell::Check:
            grid->addWidget(controls.checkBox(column, shownCaption(cell.caption)), cell.row,
                            cell.col, cell.rowSpan, cell.colSpan);
            break;
        case PageCell::Label:
        case PageCell::Heading: {
            // A heading is bold and wraps; a plain label shows its caption as written.
            QLabel* label = cell.kind == PageCell::Heading ? boldLabel(cell.caption)
                                                           : new QLabel(s(cell.caption));
            grid->addWidget(label, cell.row, cell.col, cell.rowSpan, cell.colSpan);
            break;
        }
        }
    }
}

} // namespace kelvor
