/*
 * Edits one doctor's order held by Tf_DoctorOrder. Each widget writes to the logic as the user
 * changes it, and the logic's changed signal runs refresh, which copies every value back and sets
 * the enabled, read-only and outlined states, with m_loading set so the updates it makes are not
 * written back. The physician list is rebuilt from the logic's dataset on every show, before
 * refresh, so the stored physician can be found by id. Text edits pass through takeText, which
 * checks each one against the last accepted text before handing it to the logic, and "&Save"
 * closes the window only when the logic's save succeeds.
 */
#include "ui/medication/fdoctororderwindow.h"

#include "base/literal.h"
#include "base/textguards.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "medication/fdoctororder.h"
#include "ui/base/columnbinder.h"
#include "ui/base/datefield.h"
#include "ui/base/guarded.h"
#include "ui/base/textguard.h"
#include "ui/base/windowhelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

namespace kelvor {

namespace {

// DOCTORSORDER holds 2000 characters.
constexpr int orderTextLength = 2000;

DateField* dateField(const QString& name) {
    auto* field = new DateField;
    field->setObjectName(name);
    return field;
}

} // namespace

DoctorOrderWindow::DoctorOrderWindow(Tf_DoctorOrder& logic, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_logic(logic)
    , m_dialogs(dialogs) {
    setObjectName(s("f_DoctorOrder"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_orderDate = dateField(s("orderDate"));
    m_requestedBy = new QComboBox;
    m_requestedBy->setObjectName(s("requestedBy"));
    // The list is made wide enough to show about 30 characters.
    m_requestedBy->setMinimumContentsLength(30);
    m_validate = new QCheckBox(s("VALIDATE"));
    m_validate->setObjectName(s("validate"));
    m_validationDate = dateField(s("validationDate"));
    m_orderType = new QComboBox;
    m_orderType->setObjectName(s("orderType"));
    // It only displays the one type name that refresh puts into it.
    m_orderType->setEnabled(false);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(s("orderText"));
    // Tab moves focus on instead of inserting a tab into the order.
    m_text->setTabChangesFocus(true);
    // The special characters are refused as the editor's text fields refuse them.
    new TextGuard(m_text, m_dialogs, false);
    m_save = new QPushButton(s("&Save"));
    m_save->setObjectName(s("save"));
    auto* cancel = new QPushButton(s("&Cancel"));
    cancel->setObjectName(s("cancel"));

    auto* validation = new QHBoxLayout;
    validation->addWidget(m_validate);
    validation->addWidget(m_validationDate, 1);
    auto* form = new QFormLayout;
    form->addRow(s("DATE ORDERED"), m_orderDate);
    form->addRow(s("REQUESTED BY"), m_requestedBy);
    form->addRow(QString(), validation);
    form->addRow(s("ORDER TYPE"), m_orderType);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(s("DOCTORS ORDER :")));
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    resize(560, 460);

    // The date fields and the list write when changed; the text when left.
    connectGuarded(m_dialogs, m_orderDate, &DateField::dateEdited, this, [this](QDate date) {
        // m_loading drops any dateEdited raised while refresh sets the date, so loading never
        // writes back to the logic.
        if (!m_loading)
            m_logic.setOrderDate(date);
    });
    connectGuarded(m_dialogs, m_validationDate, &DateField::dateEdited, this, [this](QDate date) {
        if (!m_loading)
            m_logic.setValidationDate(date);
    });
    connectGuarded(m_dialogs, m_requestedBy, &QComboBox::activated, this, [this](int index) {
        // activated is emitted only for a user's choice; the item data is the PHYSICIANSLISTID
        // that loadPhysicians stored.
        m_logic.setRequestedBy(m_requestedBy->itemData(index).toInt());
    });
    connectGuarded(m_dialogs, m_validate, &QCheckBox::clicked, this,
                   [this](bool checked) { m_logic.setValidated(checked); });
    connectGuarded(m_dialogs, m_text, &QPlainTextEdit::textChanged, this,
                   &DoctorOrderWindow::takeText);
    connectGuarded(m_dialogs, &m_logic, &Tf_DoctorOrder::changed, this,
                   &DoctorOrderWindow::refresh);
    // The order is stored while the window is open: a refused one keeps
    // everything typed here, to be saved again.
    connectGuarded(m_dialogs, m_save, &QPushButton::clicked, this, [this] {
        if (m_logic.save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void DoctorOrderWindow::showEvent(QShowEvent* event) {
    setWindowTitle(m_logic.caption());
    // The list is filled before refresh so that findData can find the stored physician's id.
    loadPhysicians();
    refresh();
    centreOnScreen(this);
    QDialog::showEvent(event);
    raise();
    activateWindow();
    // The cursor lands in the order text, which refresh has placed at its end.
    m_text->setFocus();
}

void DoctorOrderWindow::loadPhysicians() {
    // Signals are blocked so that clearing and refilling the list emits no index changes.
    const QSignalBlocker block(m_requestedBy);
    m_requestedBy->clear();
    const Dataset& physicians = m_logic.requestingPhysicians();
    // A closed dataset leaves the list empty, and refresh then finds no physician.
    if (!physicians.isOpen())
        return;
    const int id = physicians.fieldIndex(s("PHYSICIANSLISTID"));
    const int name = physicians.fieldIndex(s("DRNAME"));
    for (int row = 0; row < physicians.recordCount(); ++row)
        m_requestedBy->addItem(physicians.valueAt(row, name).toString().toUpper(),
                               physicians.valueAt(row, id));
}

void DoctorOrderWindow::refresh() {
    m_loading = true;
    const bool readOnly = m_logic.readOnly();
    m_orderDate->setDate(m_logic.orderDate());
    m_validationDate->setDate(m_logic.validationDate());
    {
        const QSignalBlocker block(m_requestedBy);
        // An id missing from the list gives index -1, which shows no physician.
        m_requestedBy->setCurrentIndex(m_requestedBy->findData(m_logic.requestedBy()));
    }
    m_validate->setChecked(m_logic.validated());
    // Cleared and refilled so the list always holds just the current type's name.
    m_orderType->clear();
    m_orderType->addItem(m_logic.orderTypeName());
    // The text is replaced only when it differs, so a refresh caused by the user's own typing does
    // not move the cursor to the end.
    if (m_text->toPlainText() != m_logic.orderText()) {
        const QSignalBlocker block(m_text);
        m_text->setPlainText(m_logic.orderText());
        m_text->moveCursor(QTextCursor::End);
    }
    // This is the baseline takeText compares the next edit against.
    m_acceptedText = m_text->toPlainText();
    for (QWidget* input :
         {static_cast<QWidget*>(m_orderDate), static_cast<QWidget*>(m_requestedBy),
          static_cast<QWidget*>(m_validate), static_cast<QWidget*>(m_validationDate)})
        input->setEnabled(!readOnly);
    // Read-only still lets the text be scrolled and selected; "&Cancel" stays enabled in every
    // case.
    m_text->setReadOnly(readOnly);
    // Outlined in red while the order has no text.
    m_text->setStyleSheet(
        m_logic.orderTextMissing() ? s("QPlainTextEdit { border: 2px solid red; }") : QString());
    m_save->setEnabled(m_logic.saveEnabled());
    m_loading = false;
}

// Typing and pasting: capitals, no refused characters, no more than the
// column holds; the logic gets the text at once so "&Save" follows it.
void DoctorOrderWindow::takeText() {
    // Changes raised while refresh loads the text are not treated as typing.
    if (m_loading)
        return;
    const QString typed = m_text->toPlainText();
    // The edit is checked against the last accepted text, with a limit of 2000 characters. The
    // hint for a refused character is the special-character warning when the logic strips it out
    // entirely, and otherwise the hint from unstorableCharacterHintFor for the order's database.
    const TextInput input = acceptTextInput(
        m_acceptedText, typed, orderTextLength, true, true, [this](const QString& c) {
            if (Tf_DoctorOrder::withoutRefusedCharacters(c).isEmpty())
                return textguards::specialCharactersWarning();
            return unstorableCharacterHintFor(m_logic.database(), c);
        });
    // When the text had to change, it is replaced with signals blocked, so takeText is not
    // re-entered, and the cursor goes where acceptTextInput put it.
    if (input.text != typed) {
        const QSignalBlocker block(m_text);
        m_text->setPlainText(input.text);
        QTextCursor cursor = m_text->textCursor();
        cursor.setPosition(input.cursor);
        m_text->setTextCursor(cursor);
    }
    // The accepted text becomes the baseline for the next edit.
    m_acceptedText = input.text;
    if (!input.hint.isEmpty())
        QToolTip::showText(m_text->mapToGlobal(QPoint(0, m_text->height())), input.hint, m_text);
    // The logic gets the accepted text, not what was typed, so "&Save" and the red outline follow
    // it.
    guarded(m_dialogs, [&] { m_logic.setOrderText(input.text); });
}

} // namespace kelvor
