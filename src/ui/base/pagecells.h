#pragma once

#include <QString>

#include <span>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kelvor {

class ColumnBinder;
class DateField;
class Dialogs;

// The controls of a document's page, each bound by column name to one
// binder's row and named as the dataset's field objects are (dataset and
// column: "qry_OBLMP"), since several documents and the CF4's pages share
// column names. Text controls are guarded like the CF4's.
class BoundControls {
public:
    BoundControls(ColumnBinder& binder, Dialogs& dialogs);

    QString controlName(const QString& column) const;
    QPlainTextEdit* memo(const QString& column, bool upperCase = false);
    QLineEdit* textField(const QString& column, bool upperCase = false);
    DateField* dateField(const QString& column);
    QCheckBox* checkBox(const QString& column, const QString& caption);

    ColumnBinder& binder() const { return m_binder; }

private:
    ColumnBinder& m_binder;
    Dialogs& m_dialogs;
};

// A caption as the forms write it: a doubled ampersand shows as one.
QString shownCaption(const char* text);
QLabel* boldLabel(const char* text);

// A static page described as data: one cell per caption or control, as it
// sits on the paper form, placed in a grid. A line reads like the form:
// what it asks, the column that keeps the answer, and where it stands.
struct PageCell {
    enum Kind {
        Memo,       // a memo under its bold caption
        Field,      // a line field, its caption (if any) in `column`, the field beside it
        FieldUnder, // a line field under its caption: caption in `row`, field in `row + 1`
        Date,       // a date field, its caption (if any) beside it
        Check,      // a check box showing its caption
        Label,      // a caption alone
        Heading,    // a bold caption alone
    };
    Kind kind;
    const char* column; // the bound column; none for a caption alone
    const char* caption;
    int row = 0;
    int col = 0;
    int rowSpan = 1;
    int colSpan = 1;
    bool upperCase = false; // text typed is kept in capitals
    int height = 0;         // a memo's fixed height, when it has one
};

// Makes and places `cells` in `grid`, the controls bound through `controls`.
void placeCells(QGridLayout* grid, BoundControls& controls, std::span<const PageCell> cells);

} // namespace kelvor
