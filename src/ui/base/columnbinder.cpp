/*
 * Keeps editing widgets in step with the columns of a Dataset's current row. Each binding holds a
 * widget, its column and its kind. Loading copies the row's value into the widget with the
 * widget's signals blocked. User edits write back through the dataset, which is put into edit
 * state first. The binder reloads on the dataset's reset, on a change of current row, and on a
 * change to the current row. Typed text is filtered by acceptTextInput and marked dirty, then
 * written when editing finishes, focus leaves, or commit() runs. Every other control writes at
 * once, after committing any text still pending.
 */
#include "ui/base/columnbinder.h"

#include "ui/base/datefield.h"

#include "base/textguards.h"
#include "data/dataset.h"
#include "ui/base/guarded.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QToolTip>

namespace kelvor {

namespace {

// Flag columns hold these: a checkbox shows checked only for "Y", and a click writes "Y" or "N".
const QString yes = QStringLiteral("Y");
const QString no = QStringLiteral("N");

// A null value gives an empty field. Singles show 7 significant digits and every other numeric
// type shows 15.
QString numberText(const QVariant& value, FieldType type) {
    if (value.isNull())
        return QString();
    // A 4-byte float reads back as 36.59999847 for 36.6: shown at its own precision.
    return QString::number(value.toDouble(), 'g', type == FieldType::Single ? 7 : 15);
}

// A CHAR column's value without the blanks that pad it to the column's
// width: the field shows what was typed, with room to type on.
QString withoutPadding(const QString& text) {
    // Only trailing blanks go, so "AB  " gives "AB" and a value of all blanks gives "".
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace

// Finds what was typed by comparing the old text with the new one. It drops refused characters and
// cuts the insertion to fit maxLength. Example: previous "abc", current "abXYc", maxLength 4. The
// prefix is 2, the suffix is 1 and the insertion is "XY". The rest is 3, so there is room for 1
// character. The result is "abXc" with the cursor at 3, plus the length hint.
TextInput acceptTextInput(const QString& previous, const QString& current, int maxLength,
                          bool upperCase, bool multiLine, const CharacterCheck& check) {
    // The insertion lies between the common beginning and the common end.
    const qsizetype shorter = std::min(previous.size(), current.size());
    qsizetype prefix = 0;
    while (prefix < shorter && previous[prefix] == current[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The suffix is capped at shorter - prefix so the two ends never overlap. For "aa" to "aaa"
    // the prefix is 2, the suffix is 0 and the insertion is "a".
    while (suffix < shorter - prefix &&
           previous[previous.size() - 1 - suffix] == current[current.size() - 1 - suffix])
        ++suffix;
    // Never split a surrogate pair at either end.
    if (prefix > 0 && current[prefix - 1].isHighSurrogate())
        --prefix;
    if (suffix > 0 && current[current.size() - suffix].isLowSurrogate())
        --suffix;
    const QString inserted = current.mid(prefix, current.size() - prefix - suffix);

    TextInput result;
    QString kept;
    // A single unit that textguards::isText refuses is dropped without a hint; a surrogate pair is
    // never passed to it. A character refused by the check is dropped too, and only the first
    // refusal becomes the hint.
    for (qsizetype i = 0; i < inserted.size(); ++i) {
        // One character: a code point, two UTF-16 units when it lies beyond the BMP.
        const qsizetype units = inserted[i].isHighSurrogate() && i + 1 < inserted.size() ? 2 : 1;
        const QString character = inserted.mid(i, units);
        i += units - 1;
        if (units == 1 && !textguards::isText(character[0], multiLine))
            continue;
        const QString refusal = check ? check(character) : QString();
        if (!refusal.isEmpty()) {
            if (result.hint.isEmpty())
                result.hint = refusal;
            continue;
        }
        kept += upperCase ? character.toUpper() : character;
    }
    // Only the inserted characters are cut; the text around the insertion stays even if it already
    // exceeds the limit, since room never goes below 0.
    const qsizetype rest = current.size() - inserted.size();
    if (maxLength > 0 && rest + kept.size() > maxLength) {
        qsizetype room = std::max<qsizetype>(0, maxLength - rest);
        // Room is lowered by one if the last kept unit would be a high surrogate, so a pair is
        // never split.
        if (room > 0 && room < kept.size() && kept[room - 1].isHighSurrogate())
            --room;
        kept.truncate(room);
        if (result.hint.isEmpty())
            result.hint = QStringLiteral("This field holds at most %1 characters.").arg(maxLength);
    }
    result.text = current.left(prefix) + kept + current.right(suffix);
    // The cursor lands right after the kept insertion. For a pure deletion the insertion is empty,
    // so the text comes back unchanged.
    result.cursor = static_cast<int>(prefix + kept.size());
    return result;
}

ColumnBinder::ColumnBinder(Dataset& dataset, Dialogs& dialogs, QObject* parent)
    : QObject(parent)
    , m_dataset(dataset)
    , m_dialogs(dialogs) {
    // A reset or a move to another row reloads every control. The handlers run under
    // connectGuarded, so their errors reach the dialogs.
    connectGuarded(m_dialogs, &m_dataset, &Dataset::reset, this, &ColumnBinder::load);
    connectGuarded(m_dialogs, &m_dataset, &Dataset::currentRowChanged, this, &ColumnBinder::load);
    // A change to some other row leaves the controls alone.
    connectGuarded(m_dialogs, &m_dataset, &Dataset::rowChanged, this, [this](int row) {
        if (row == m_dataset.recNo())
            load();
    });
}

ColumnBinder::~ColumnBinder() = default;

// The column defaults to the widget's object name, and an unnamed widget takes the column's name.
// The returned reference is used at once, before a later append can move the list's storage.
ColumnBinder::Binding& ColumnBinder::add(Kind kind, QWidget* widget, const QString& column) {
    Binding binding;
    binding.kind = kind;
    binding.widget = widget;
    binding.column = column.isEmpty() ? widget->objectName() : column;
    if (widget->objectName().isEmpty())
        widget->setObjectName(binding.column);
    m_bindings.append(binding);
    return m_bindings.last();
}

// Linear search by widget pointer. The slots look their binding up on each signal instead of
// holding a reference, because m_bindings grows and may move.
ColumnBinder::Binding* ColumnBinder::find(const QWidget* widget) {
    for (Binding& binding : m_bindings)
        if (binding.widget == widget)
            return &binding;
    return nullptr;
}

void ColumnBinder::bindCheckBox(QCheckBox* box, const QString& column) {
    add(Kind::CheckBox, box, column);
    // clicked, not toggled: only the user's click (or Space) writes, never a load.
    connect(box, &QCheckBox::clicked, this, [this, box](bool checked) {
        guard([&] {
            if (Binding* binding = find(box))
                write(*binding, checked ? yes : no);
        });
    });
    // Shows the current row's value straight away.
    loadOne(m_bindings.last());
}

void ColumnBinder::bindLineEdit(QLineEdit* edit, const QString& column, bool upperCase) {
    add(Kind::LineEdit, edit, column).upperCase = upperCase;
    // textEdited comes only from the user, never from setText, so loads do not reach the filter.
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
        if (Binding* binding = find(edit))
            textEdited(*binding, text);
    });
    // The text is written here, when editing finishes, not on every keystroke.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
        guard([&] {
            if (Binding* binding = find(edit))
                writeText(*binding);
        });
    });
    loadOne(m_bindings.last());
}

void ColumnBinder::bindTextEdit(QPlainTextEdit* edit, const QString& column, bool upperCase) {
    add(Kind::TextEdit, edit, column).upperCase = upperCase;
    // textChanged also fires on setPlainText during a load; m_loading skips those.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] {
        if (m_loading)
            return;
        if (Binding* binding = find(edit))
            textEdited(*binding, edit->toPlainText());
    });
    // A plain-text edit has no "editing finished": leaving it writes.
    edit->installEventFilter(this);
    loadOne(m_bindings.last());
}

void ColumnBinder::bindDateField(DateField* field, const QString& column) {
    add(Kind::DateField, field, column);
    connect(field, &DateField::dateEdited, this, [this, field](const QDate& date) {
        if (m_loading)
            return;
        guard([&] {
            if (Binding* binding = find(field))
                write(*binding, date.isValid() ? QVariant(QDateTime(date, QTime())) : QVariant());
        });
    });
    connect(field, &DateField::inputRefused, this,
            [this, field](const QString& hint) { emit inputRefused(field, hint); });
    loadOne(m_bindings.last());
}

void ColumnBinder::bindLookup(QComboBox* box, const Dataset& list, const QString& keyColumn,
                              const QString& displayColumn, const QString& column) {
    Binding& binding = add(Kind::Lookup, box, column);
    binding.list = &list;
    binding.keyColumn = keyColumn;
    binding.displayColumn = displayColumn;
    // Reopening the list marks the box stale, so loadOne rebuilds its items rather than showing
    // old keys.
    connect(&list, &Dataset::reset, this, [this, box] {
        if (Binding* b = find(box)) {
            b->listStale = true;
            loadOne(*b);
        }
    });
    // activated fires only on the user's choice. It writes the item's key, not its displayed text.
    connect(box, &QComboBox::activated, this, [this, box](int index) {
        guard([&] {
            if (Binding* b = find(box))
                write(*b, box->itemData(index));
        });
    });
    loadOne(binding);
}

void ColumnBinder::bindChoice(QWidget* choice, const QString& column) {
    add(Kind::Choice, choice, column);
    // Each button carries the value it stands for in its "value" property.
    for (QRadioButton* button : choice->findChildren<QRadioButton*>()) {
        // The buttons are checked by the row, not by each other.
        button->setAutoExclusive(false);
        connect(button, &QRadioButton::clicked, this, [this, choice, button] {
            guard([&] {
                if (Binding* binding = find(choice)) {
                    write(*binding, button->property("value"));
                    // Reloading after the write leaves only the button whose value matches the row
                    // checked, since exclusivity is off.
                    loadOne(*binding);
                }
            });
        });
    }
    loadOne(m_bindings.last());
}

void ColumnBinder::bindDateTimeEdit(QDateTimeEdit* edit, const QString& column) {
    add(Kind::DateTime, edit, column);
    connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this, edit](const QDateTime& value) {
        if (m_loading)
            return;
        guard([&] {
            if (Binding* binding = find(edit))
                write(*binding, value == edit->minimumDateTime() ? QVariant() : QVariant(value));
        });
    });
    loadOne(m_bindings.last());
}

QWidget* ColumnBinder::control(const QString& column) const {
    for (const Binding& binding : m_bindings)
        if (binding.column == column)
            return binding.widget;
    return nullptr;
}

QStringList ColumnBinder::columns() const {
    QStringList result;
    for (const Binding& binding : m_bindings)
        result << binding.column;
    return result;
}

bool ColumnBinder::hasRow() const {
    return m_dataset.isOpen() && !m_dataset.isEmpty() && m_dataset.recNo() >= 0;
}

// Writes into the current row and emits written. Without a row, the control is simply reloaded and
// the edit disappears.
void ColumnBinder::write(Binding& binding, const QVariant& value) {
    if (!hasRow()) {
        // Nothing to write into: the control shows the row's (absent) value again.
        loadOne(binding);
        return;
    }
    // What was typed elsewhere goes in first, so a reload cannot lose it.
    if (binding.kind != Kind::LineEdit && binding.kind != Kind::TextEdit)
        commit();
    // A row still in Browse state is put into edit before setValue.
    if (m_dataset.state() == Dataset::State::Browse)
        m_dataset.edit();
    m_dataset.setValue(binding.column, value);
    binding.dirty = false;
    emit written(binding.column);
}

// Does nothing unless the field was typed in since its last load or write.
void ColumnBinder::writeText(Binding& binding) {
    if (!binding.dirty)
        return;
    QString text;
    if (auto* line = qobject_cast<QLineEdit*>(binding.widget))
        text = line->text();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(binding.widget))
        text = memo->toPlainText();
    binding.dirty = false;
    // An emptied field stores null, as a field never filled.
    if (text.isEmpty()) {
        write(binding, QVariant());
        return;
    }
    // A column the row holds blank-padded (VITALHR) gets its blanks back, so
    // the row reads the same as when it is next read from the database.
    const int index = m_dataset.isOpen() ? m_dataset.fieldIndex(binding.column) : -1;
    const int padTo = m_dataset.paddedWidth(index);
    write(binding, padTo > 0 ? text.leftJustified(padTo, QLatin1Char(' ')) : text);
}

// Each dirty text field is written under its own guard, so one failing write does not stop the
// rest. A date field gets the chance to turn half-typed text into its date.
void ColumnBinder::commit() {
    for (int i = 0; i < m_bindings.size(); ++i) {
        if (m_bindings[i].dirty)
            guard([&] { writeText(m_bindings[i]); });
        else if (m_bindings[i].kind == Kind::DateField && m_bindings[i].widget)
            static_cast<DateField*>(m_bindings[i].widget.data())->commitTyped();
    }
}

void ColumnBinder::load() {
    for (Binding& binding : m_bindings)
        loadOne(binding);
}

// Only String fields have a limit, their field size. A return of 0 means no limit, and it is also
// returned when the dataset is closed or the column is unknown.
int ColumnBinder::maxLength(const Binding& binding) const {
    const int index = m_dataset.isOpen() ? m_dataset.fieldIndex(binding.column) : -1;
    if (index < 0)
        return 0;
    const Field& field = m_dataset.fields()[index];
    return field.type == FieldType::String ? field.size : 0;
}

void ColumnBinder::loadOne(Binding& binding) {
    QWidget* widget = binding.widget;
    if (!widget)
        return;
    // m_loading stays set for the whole load and the scope guard clears it even on an exception.
    // Together with the signal blocker, this keeps a load from being taken as an edit.
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    const QSignalBlocker block(widget);
    const int index = m_dataset.isOpen() ? m_dataset.fieldIndex(binding.column) : -1;
    const QVariant value = index >= 0 && hasRow() ? m_dataset.value(index) : QVariant();
    const FieldType type = index >= 0 ? m_dataset.fields()[index].type : FieldType::String;
    // A CHAR column is shown without its padding: a heart rate of "98" read
    // as 98 and 98 blanks would show the blanks' end, and its field would be
    // full.
    const bool fixedLength = index >= 0 && m_dataset.fields()[index].fixedLength;
    switch (binding.kind) {
    case Kind::CheckBox:
        static_cast<QCheckBox*>(widget)->setChecked(value.toString() == yes);
        break;
    case Kind::LineEdit: {
        auto* edit = static_cast<QLineEdit*>(widget);
        const QString text = isNumeric(type) ? numberText(value, type)
                             : fixedLength   ? withoutPadding(value.toString())
                                             : value.toString();
        const int width = maxLength(binding);
        // 32767 is QLineEdit's own default, so an unlimited column lifts a limit left by an
        // earlier column.
        edit->setMaxLength(width > 0 ? width : 32767);
        // Installed once: digits with at most one point and no sign.
        if (isNumeric(type) && !edit->validator()) {
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), edit));
        }
        // Setting only a changed text keeps the cursor where it was while the user is still in the
        // field.
        if (edit->text() != text)
            edit->setText(text);
        // shown is the text the next edit is compared with in textEdited.
        binding.shown = text;
        binding.dirty = false;
        break;
    }
    case Kind::TextEdit: {
        auto* edit = static_cast<QPlainTextEdit*>(widget);
        const QString text = fixedLength ? withoutPadding(value.toString()) : value.toString();
        if (edit->toPlainText() != text)
            edit->setPlainText(text);
        binding.shown = text;
        binding.dirty = false;
        break;
    }
    case Kind::DateField:
        static_cast<DateField*>(widget)->setDate(value.toDateTime().date());
        break;
    case Kind::Choice:
        for (QRadioButton* button : widget->findChildren<QRadioButton*>()) {
            const QSignalBlocker blockButton(button);
            button->setChecked(!value.isNull() && button->property("value") == value.toString());
        }
        break;
    case Kind::DateTime: {
        auto* edit = static_cast<QDateTimeEdit*>(widget);
        edit->setDateTime(value.isNull() ? edit->minimumDateTime() : value.toDateTime());
        break;
    }
    case Kind::Lookup: {
        auto* box = static_cast<QComboBox*>(widget);
        const Dataset& list = *binding.list;
        // The list is read again only when it was reopened, not on every change of the row.
        if (binding.listStale) {
            binding.listStale = false;
            box->clear();
        }
        if (box->count() == 0 && list.isOpen()) {
            const int key = list.fieldIndex(binding.keyColumn);
            const int display = list.fieldIndex(binding.displayColumn);
            for (int row = 0; row < list.recordCount(); ++row)
                box->addItem(list.valueAt(row, display).toString(), list.valueAt(row, key));
        }
        int at = -1;
        // Keys are compared as numbers and the last match wins. With no match, or a null value,
        // index -1 leaves the box blank.
        for (int i = 0; !value.isNull() && i < box->count(); ++i) {
            if (box->itemData(i).toDouble() == value.toDouble())
                at = i;
        }
        box->setCurrentIndex(at);
        break;
    }
    }
}

// Filters an edit against the text last shown. The widget is rewritten, with its signals blocked,
// only when filtering changed the text. The binding is then marked dirty so writeText stores it
// later.
void ColumnBinder::textEdited(Binding& binding, const QString& text) {
    if (m_loading)
        return;
    const TextInput input =
        acceptTextInput(binding.shown, text, maxLength(binding), binding.upperCase,
                        binding.kind == Kind::TextEdit, m_check);
    if (input.text != text) {
        const QSignalBlocker block(binding.widget);
        if (auto* line = qobject_cast<QLineEdit*>(binding.widget)) {
            line->setText(input.text);
            line->setCursorPosition(input.cursor);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(binding.widget)) {
            memo->setPlainText(input.text);
            QTextCursor cursor = memo->textCursor();
            cursor.setPosition(input.cursor);
            memo->setTextCursor(cursor);
        }
    }
    binding.shown = input.text;
    binding.dirty = true;
    emit typed(binding.column, input.text);
    if (!input.hint.isEmpty()) {
        QWidget* widget = binding.widget;
        // The hint is shown as a tooltip just under the widget's bottom edge, and is also emitted
        // for others to show.
        QToolTip::showText(widget->mapToGlobal(QPoint(0, widget->height())), input.hint, widget);
        emit inputRefused(widget, input.hint);
    }
}

// Runs the action through guarded with this binder's dialogs, so a failing write reaches the user
// instead of escaping the slot.
void ColumnBinder::guard(const std::function<void()>& action) {
    guarded(m_dialogs, action);
}

bool ColumnBinder::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    Binding* binding = widget ? find(widget) : nullptr;
    // Losing focus writes a plain-text edit. The event still passes on unchanged.
    if (binding && binding->kind == Kind::TextEdit && event->type() == QEvent::FocusOut)
        guard([&] { writeText(*binding); });
    return QObject::eventFilter(watched, event);
}

} // namespace kelvor
