/*
 * Filters one text field's events so that typing and pasting pass the textguards rules before they
 * reach the field. The constructor hooks the field and, for a memo, its viewport as well.
 * eventFilter runs filter through guarded with the dialogs. Key presses go to keyPressed, which
 * asks textguards about the single typed character against fieldText, the text that would stay
 * around it. The paste shortcut and the context menu's paste both go to paste, which inserts only
 * what pastedText lets through.
 */
#include "ui/base/textguard.h"

#include "base/dialogs.h"
#include "base/textguards.h"
#include "ui/base/guarded.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace kelvor {

namespace tg = textguards;

// Parenting to the field ties the guard's lifetime to the field's, so nothing else has to delete
// it.
TextGuard::TextGuard(QWidget* field, Dialogs& dialogs, bool vitalSign)
    : QObject(field)
    , m_field(field)
    , m_dialogs(dialogs)
    , m_vitalSign(vitalSign) {
    field->installEventFilter(this);
    field->setAcceptDrops(false);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
        // A QPlainTextEdit gets its mouse and drop events on its viewport, not on itself, so the
        // viewport needs the filter and has drops turned off too.
        memo->viewport()->installEventFilter(this);
        memo->viewport()->setAcceptDrops(false);
    }
}

bool TextGuard::eventFilter(QObject* watched, QEvent* event) {
    bool handled = false;
    // If filter does not run to its end, handled keeps its false and the event goes on to the
    // default filter.
    guarded(m_dialogs, [&] { handled = filter(event); });
    return handled || QObject::eventFilter(watched, event);
}

bool TextGuard::filter(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu:
        // The guarded menu is shown in place of the field's own, and returning true keeps the
        // stock menu from opening as well.
        showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // Only middle-button presses and releases are swallowed, which takes away the selection
        // paste; left and right clicks go through.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // Every drag event is swallowed, so a drag never reaches a drop.
        return true;
    default:
        return false;
    }
}

bool TextGuard::keyPressed(QKeyEvent* key) {
    // Checked before the text, since the paste shortcut is not a typed character.
    if (key->matches(QKeySequence::Paste)) {
        paste();
        return true;
    }
    const QString text = key->text();
    // A key with no text, or with several characters at once, goes on unchecked.
    if (text.size() != 1)
        return false;
    const QChar character = text.front();
    // Moving, Enter, Tab and the like are not characters typed.
    if (character.category() == QChar::Other_Control && character != QChar(0x08))
        return false;
    // fieldText leaves out the selection, since the typed character replaces it.
    switch (tg::typedCharacter(character, fieldText(), m_vitalSign)) {
    case tg::Typed::Accept:
        return false;
    case tg::Typed::RefuseWithWarning:
        m_dialogs.warning(tg::specialCharactersWarning());
        return true;
    case tg::Typed::Refuse:
        return true;
    case tg::Typed::ClearField:
        if (auto* line = qobject_cast<QLineEdit*>(m_field)) {
            // As the user would: the emptied field is written when left.
            line->selectAll();
            // Unlike setText, selecting and deleting goes through the edit's own editing and keeps
            // its undo history.
            line->del();
        }
        return true;
    }
    // A result outside the four cases lets the key through.
    return false;
}

QString TextGuard::fieldText() const {
    if (auto* line = qobject_cast<QLineEdit*>(m_field)) {
        QString text = line->text();
        if (line->hasSelectedText())
            text.remove(line->selectionStart(), line->selectedText().size());
        return text;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(m_field)) {
        QString text = memo->toPlainText();
        const QTextCursor cursor = memo->textCursor();
        // With no selection, start equals end and nothing is removed.
        text.remove(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
        return text;
    }
    // Any other widget counts as an empty field.
    return {};
}

void TextGuard::paste() {
    const tg::Pasted pasted =
        tg::pastedText(QApplication::clipboard()->text(), fieldText(), m_vitalSign);
    // When nothing of the clipboard is allowed, nothing is inserted, though a warning may still
    // follow.
    if (!pasted.text.isEmpty()) {
        if (auto* line = qobject_cast<QLineEdit*>(m_field))
            line->insert(pasted.text);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(m_field))
            memo->insertPlainText(pasted.text);
    }
    // Shown after the insertion, so the accepted part is already in the field when the message
    // appears.
    if (pasted.warning)
        m_dialogs.warning(tg::specialCharactersWarning());
}

void TextGuard::showContextMenu(const QPoint& at) {
    QMenu* menu = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(m_field))
        menu = line->createStandardContextMenu();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(m_field))
        menu = memo->createStandardContextMenu(at);
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        // Its existing connection is cut first, so a click runs only the guarded paste.
        if (action->objectName() == QLatin1String("edit-paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connectGuarded(m_dialogs, action, &QAction::triggered, this, [this] { paste(); });
        }
    }
    // exec blocks until the menu closes; the menu from createStandardContextMenu belongs to the
    // caller, hence the delete.
    menu->exec(at);
    delete menu;
}

} // namespace kelvor
