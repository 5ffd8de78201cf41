/*
 * Dialog for editing the remarks of an unposting, bound to a Tf_UnpostRemarks logic object that it
 * reads when shown and writes back when closed. showEvent loads the caption and the stored remarks
 * with the editor's signals blocked, so the loaded text is not run through the typing limit. Each
 * later edit goes through limitTyping, which checks the new text against the last accepted text
 * and rolls the editor back when acceptTextInput trims or refuses it. done hands the editor's text
 * to the logic whether Unpost or Close ended the dialog.
 */
#include "ui/summary/funpostremarkswindow.h"

#include "summary/funpostremarks.h"
#include "ui/base/columnbinder.h"
#include "ui/base/windowhelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>

namespace kelvor {

UnpostRemarksWindow::UnpostRemarksWindow(Tf_UnpostRemarks& logic, QWidget* parent)
    : QDialog(parent)
    , m_logic(logic) {
    setObjectName(QStringLiteral("f_UnpostRemarks"));
    setModal(true);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_remarks = new QPlainTextEdit;
    m_remarks->setObjectName(QStringLiteral("remarks"));
    m_remarks->setTabChangesFocus(true);
    auto* unpost = new QPushButton(QStringLiteral("Unpost"));
    unpost->setObjectName(QStringLiteral("unpost"));
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(unpost);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Remarks to Unpost")));
    layout->addWidget(m_remarks, 1);
    layout->addLayout(buttons);
    setFixedSize(420, 260);

    // Unpost accepts and Close rejects; both end in done, which stores the text, so a caller tells
    // the two apart only by the exec result.
    connect(unpost, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_remarks, &QPlainTextEdit::textChanged, this, &UnpostRemarksWindow::limitTyping);
}

void UnpostRemarksWindow::showEvent(QShowEvent* event) {
    setWindowTitle(m_logic.caption());
    {
        // Blocked so that loading the stored remarks does not fire textChanged and get judged
        // against the previous contents of m_accepted.
        const QSignalBlocker block(m_remarks);
        m_remarks->setPlainText(m_logic.remarks());
    }
    // The loaded text becomes the baseline that the next edit is compared with.
    m_accepted = m_remarks->toPlainText();
    m_remarks->setFocus();
    centreOnScreen(this);
    QDialog::showEvent(event);
}

void UnpostRemarksWindow::done(int result) {
    // The logic reads the remarks once the window has closed, whichever button closed it.
    m_logic.setRemarks(m_remarks->toPlainText());
    QDialog::done(result);
}

void UnpostRemarksWindow::limitTyping() {
    // setPlainText below fires textChanged again; this flag keeps that re-entry from running the
    // check a second time.
    if (m_limiting)
        return;
    const QString text = m_remarks->toPlainText();
    // The callback lets the logic supply a hint for a character it cannot store; remarksLength
    // bounds the text.
    const TextInput input = acceptTextInput(
        m_accepted, text, Tf_UnpostRemarks::remarksLength, false, true,
        [this](const QString& character) { return m_logic.unstorableCharacterHint(character); });
    if (input.text != text) {
        m_limiting = true;
        m_remarks->setPlainText(input.text);
        // Replacing the text moves the cursor, so it is put back at the position acceptTextInput
        // returns.
        QTextCursor cursor = m_remarks->textCursor();
        cursor.setPosition(input.cursor);
        m_remarks->setTextCursor(cursor);
        m_limiting = false;
    }
    m_accepted = input.text;
    // The hint shows as a tooltip at the editor's bottom-left corner, in global coordinates.
    if (!input.hint.isEmpty())
        QToolTip::showText(m_remarks->mapToGlobal(QPoint(0, m_remarks->height())), input.hint,
                           m_remarks);
}

} // namespace kelvor
