/*
 * Shows Tf_ChangePassword as a dialog: the two password fields and the button pass their edits,
 * exits and click to the logic object, and refresh copies the logic's caption, texts and button
 * state back each time it signals changed. The object names are the names the logic uses for these
 * controls. The dialog accepts only when cxButton1Click returns true, and both the click and the
 * exit handlers run through guarded with the dialogs.
 */
#include "ui/changepassworddialog.h"

#include "ui/uidialogs.h"
#include "users/fchangepassword.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvor {

ChangePasswordDialog::ChangePasswordDialog(Tf_ChangePassword& logic, Dialogs& dialogs,
                                           QWidget* parent)
    : QDialog(parent)
    , m_logic(logic)
    , m_dialogs(dialogs)
    , m_new(new QLineEdit(this))
    , m_confirm(new QLineEdit(this))
    , m_change(new QPushButton(QStringLiteral("&Change Password"), this)) {
    setObjectName(QStringLiteral("f_ChangePassword"));
    m_new->setObjectName(QStringLiteral("cxTextEdit1"));
    m_confirm->setObjectName(QStringLiteral("cxTextEdit2"));
    m_change->setObjectName(QStringLiteral("cxButton1"));
    for (QLineEdit* field : {m_new, m_confirm}) {
        field->setEchoMode(QLineEdit::Password);
        // The style sheet sets the character drawn for each hidden letter.
        field->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
        // The dialog watches the fields' focus to call the logic's exit handlers.
        field->installEventFilter(this);
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("New Password"), m_new);
    form->addRow(QStringLiteral("Confirm Password"), m_confirm);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Be sure to remember your password"), this));
    layout->addWidget(m_change, 0, Qt::AlignRight);
    // The dialog keeps its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_new, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_logic.setCxTextEdit1(text); });
    connect(m_confirm, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_logic.setCxTextEdit2(text); });
    connect(m_change, &QPushButton::clicked, this, [this] {
        guarded(m_dialogs, [this] {
            if (m_logic.cxButton1Click())
                accept();
        });
    });
    connect(&m_logic, &Tf_ChangePassword::changed, this, &ChangePasswordDialog::refresh);
    refresh();
}

void ChangePasswordDialog::refresh() {
    setWindowTitle(m_logic.caption());
    // Compared first, since setText moves the cursor to the end and clears the undo history even
    // when the text is the same.
    if (m_new->text() != m_logic.cxTextEdit1())
        m_new->setText(m_logic.cxTextEdit1());
    if (m_confirm->text() != m_logic.cxTextEdit2())
        m_confirm->setText(m_logic.cxTextEdit2());
    m_change->setEnabled(m_logic.cxButton1Enabled());
}

bool ChangePasswordDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Leaving the field, not the window: a message box taking the focus
        // is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Example: tabbing to the other field gives TabFocusReason and runs the exit; switching to
        // another application gives ActiveWindowFocusReason and runs nothing.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            guarded(m_dialogs, [&] {
                if (watched == m_new)
                    m_logic.cxTextEdit1Exit();
                else
                    m_logic.cxTextEdit2Exit();
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ChangePasswordDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs once the base class has shown the dialog; the focus then goes to the new
    // password.
    m_logic.FormShow();
    m_new->setFocus();
}

} // namespace kelvor
