#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kelvor {

class Dataset;
class DateField;
class Dialogs;

// What a typed or pasted text becomes before a text field shows it: the
// characters the database cannot store are dropped, letters become capitals
// where the field asks for it, and the insertion is cut so the text fits its
// column. `previous` is the field's text before the edit, `current` after it;
// what lies between their common beginning and end is what was inserted.
struct TextInput {
    QString text;   // the text the field keeps
    int cursor = 0; // where the cursor goes: after what was kept of the insertion
    QString hint;   // why something was refused; empty when all was taken
};
// Gives the hint for a character (one code point) the database cannot store,
// empty when it can.
using CharacterCheck = std::function<QString(const QString& character)>;
// A control character is dropped without a hint; a line break or a tab is
// kept only in a field of several lines (`multiLine`).
TextInput acceptTextInput(const QString& previous, const QString& current, int maxLength,
                          bool upperCase, bool multiLine, const CharacterCheck& check);

// Binds controls to the columns of one dataset's current row, by column name:
//
// - a check box shows "Y" as checked and anything else (null included) as
//   cleared, and writes "Y" or "N" the moment it is clicked (mouse or Space);
// - a line edit or a plain-text edit shows a text or number column and
//   writes it when the field is left (or by commit()); its input is limited
//   to the column's width and to characters the database can store;
// - a date field shows a date-time column (blank for null, Delete empties it)
//   and writes it when a date is typed, picked or emptied;
// - a look-up combo box lists the rows of another dataset and writes the
//   chosen row's key;
// - a choice, a widget holding radio buttons each with the property
//   "value", shows the button of the column's value checked (none for any
//   other) and writes a button's value the moment it is clicked;
// - a date-time edit writes its date and time the moment they change; it
//   shows its special value text (blank) for null.
//
// The controls follow the row: opening, closing, moving and every change of
// the dataset show the current values again. Writing puts the row into
// editing when it is not yet. A control's object name is its column unless
// another column is given.
class ColumnBinder : public QObject {
    Q_OBJECT
public:
    ColumnBinder(Dataset& dataset, Dialogs& dialogs, QObject* parent = nullptr);
    ~ColumnBinder() override;

    Dataset& dataset() const { return m_dataset; }

    // Refuses characters the database cannot store (see acceptTextInput).
    void setCharacterCheck(CharacterCheck check) { m_check = std::move(check); }

    void bindCheckBox(QCheckBox* box, const QString& column = QString());
    void bindLineEdit(QLineEdit* edit, const QString& column = QString(), bool upperCase = false);
    void bindTextEdit(QPlainTextEdit* edit, const QString& column = QString(),
                      bool upperCase = false);
    void bindDateField(DateField* field, const QString& column = QString());
    void bindLookup(QComboBox* box, const Dataset& list, const QString& keyColumn,
                    const QString& displayColumn, const QString& column = QString());
    void bindChoice(QWidget* choice, const QString& column = QString());
    void bindDateTimeEdit(QDateTimeEdit* edit, const QString& column = QString());

    // The bound control of a column, or null.
    QWidget* control(const QString& column) const;
    QStringList columns() const;

    // Writes every text field whose text was typed and not yet written: the
    // window calls it before an operation that saves or leaves the row.
    void commit();
    // Shows the current row's values in every control again.
    void load();

signals:
    // A column was written from its control.
    void written(const QString& column);
    // A text field of `column` holds `text` after a key or a paste, before
    // it is written (when the field is left).
    void typed(const QString& column, const QString& text);
    // Some typed input was refused; `hint` says why.
    void inputRefused(QWidget* control, const QString& hint);

private:
    enum class Kind { CheckBox, LineEdit, TextEdit, DateField, Lookup, Choice, DateTime };
    struct Binding {
        Kind kind;
        QPointer<QWidget> widget;
        QString column;
        bool upperCase = false;
        bool dirty = false; // typed and not yet written
        QString shown;      // a text field's text as last accepted
        const Dataset* list = nullptr;
        QString keyColumn;
        QString displayColumn;
        bool listStale = true; // the look-up's items must be read again
    };

    Binding& add(Kind kind, QWidget* widget, const QString& column);
    Binding* find(const QWidget* widget);
    bool hasRow() const;
    void write(Binding& binding, const QVariant& value);
    void writeText(Binding& binding);
    void loadOne(Binding& binding);
    void textEdited(Binding& binding, const QString& text);
    int maxLength(const Binding& binding) const;
    void guard(const std::function<void()>& action);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Dataset& m_dataset;
    Dialogs& m_dialogs;
    CharacterCheck m_check;
    QList<Binding> m_bindings;
    bool m_loading = false;
};

} // namespace kelvor
