/*
 * Password change dialog driven by a Tf_ChangePassword logic. Each edit of the two masked fields
 * goes to the logic, and the logic's changed signal refreshes the caption, the field texts and
 * whether Change Password is enabled. A click closes the window only when change() succeeds. Focus
 * leaving a field is reported through an event filter: the new-password field asks for a button
 * update, the confirmation field for a check of the confirmation.
 */
#include "ui/users/fchangepasswordwindow.h"

#include "ui/base/guarded.h"
#include "users/fchangepassword.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvor {

ChangePasswordWindow::ChangePasswordWindow(Tf_ChangePassword& logic, Dialogs& dialogs,
                                           QWidget* parent)
    : QDialog(parent)
    , m_logic(logic)
    , m_dialogs(dialogs)
    , m_new(new QLineEdit(this))
    , m_confirm(new QLineEdit(this))
    , m_change(new QPushButton(QStringLiteral("&Change Password"), this)) {
    setObjectName(QStringLiteral("f_ChangePassword"));
    m_new->setObjectName(QStringLiteral("newPassword"));
    m_confirm->setObjectName(QStringLiteral("confirmation"));
    m_change->setObjectName(QStringLiteral("change"));
    // Both fields share the masking and the focus-out filter handled in eventFilter.
    for (QLineEdit* field : {m_new, m_confirm}) {
        field->setEchoMode(QLineEdit::Password);
        field->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
        field->installEventFilter(this);
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("New Password"), m_new);
    form->addRow(QStringLiteral("Confirm Password"), m_confirm);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Be sure to remember your password"), this));
    layout->addWidget(m_change, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited, not textChanged, so the setText calls in refresh do not feed the logic's own
    // values back to it.
    connectGuarded(m_dialogs, m_new, &QLineEdit::textEdited, this,
                   [this](const QString& text) { m_logic.setNewPassword(text); });
    connectGuarded(m_dialogs, m_confirm, &QLineEdit::textEdited, this,
                   [this](const QString& text) { m_logic.setConfirmation(text); });
    connectGuarded(m_dialogs, m_change, &QPushButton::clicked, this, [this] {
        // On false the window stays open for another try.
        if (m_logic.change())
            accept();
    });
    connectGuarded(m_dialogs, &m_logic, &Tf_ChangePassword::changed, this,
                   &ChangePasswordWindow::refresh);
    refresh();
}

void ChangePasswordWindow::refresh() {
    setWindowTitle(m_logic.caption());
    // Only a differing text is written back, so the cursor is not moved to the end while the user
    // types.
    if (m_new->text() != m_logic.newPassword())
        m_new->setText(m_logic.newPassword());
    if (m_confirm->text() != m_logic.confirmation())
        m_confirm->setText(m_logic.confirmation());
    m_change->setEnabled(m_logic.canChange());
}

bool ChangePasswordWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Leaving the field, not the window: a message box taking the focus
        // is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            guarded(m_dialogs, [&] {
                if (watched == m_new)
                    m_logic.updateChangeButton();
                else
                    m_logic.checkConfirmation();
            });
        }
    }
    // The focus-out still goes on to the base handler after the logic has been told.
    return QDialog::eventFilter(watched, event);
}

void ChangePasswordWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Run on each show, so the button matches whatever the logic holds when the window reopens.
    guarded(m_dialogs, [this] { m_logic.updateChangeButton(); });
    m_new->setFocus();
}

} // namespace kelvor
