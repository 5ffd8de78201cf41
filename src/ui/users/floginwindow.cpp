/*
 * Login dialog over a Tf_Login logic. Typed user name and password go to the logic; its changed
 * signal refreshes caption, size and field texts, and its focusRequested and closeRequested
 * signals move the focus or accept the window. Enter and F3 in either field are caught by an event
 * filter and handed to the logic together with the field they came from, while Enter elsewhere
 * goes to windowKeyPressed. The Login button calls loginAsTyped.
 */
#include "ui/users/floginwindow.h"

#include "ui/base/guarded.h"
#include "ui/base/windowhelpers.h"
#include "users/flogin.h"
#include "users/usercolumns.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvor {

namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

LoginWindow::LoginWindow(Tf_Login& logic, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_logic(logic)
    , m_dialogs(dialogs)
    , m_username(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_login(new QPushButton(QStringLiteral("&Login"), this)) {
    setObjectName(QStringLiteral("f_Login"));
    m_username->setObjectName(QStringLiteral("userName"));
    // Typing stops at the login name column's length.
    m_username->setMaxLength(UserColumns::loginName);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
    m_login->setObjectName(QStringLiteral("login"));
    // Not auto-default, so Enter never presses it; eventFilter and keyPressEvent decide what Enter
    // does.
    m_login->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("User name"), this), 0, 0);
    fields->addWidget(m_username, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    fields->addWidget(m_password, 1, 1);
    fields->addWidget(m_login, 2, 1, Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Press [F3] to change your current password."), this));
    layout->addLayout(fields);
    layout->addWidget(new QLabel(QStringLiteral("Tessaly CF4 Template v1.0.1"), this), 0,
                      Qt::AlignRight);

    m_username->installEventFilter(this);
    m_password->installEventFilter(this);

    connectGuarded(m_dialogs, m_username, &QLineEdit::textEdited, this,
                   [this](const QString& text) { m_logic.setUserName(text); });
    connectGuarded(m_dialogs, m_password, &QLineEdit::textEdited, this,
                   [this](const QString& text) { m_logic.setPassword(text); });
    connectGuarded(m_dialogs, m_login, &QPushButton::clicked, this,
                   [this] { m_logic.loginAsTyped(); });
    connectGuarded(m_dialogs, &m_logic, &Tf_Login::changed, this, &LoginWindow::refresh);
    // The logic names the field; anything other than UserName focuses the password field.
    connect(&m_logic, &Tf_Login::focusRequested, this, [this](Tf_Login::Field field) {
        (field == Tf_Login::Field::UserName ? m_username : m_password)->setFocus();
    });
    connect(&m_logic, &Tf_Login::closeRequested, this, &QDialog::accept);
    refresh();
}

void LoginWindow::refresh() {
    setWindowTitle(m_logic.caption());
    // Wide enough for the whole caption in the title bar (with its buttons),
    // and no smaller than the fields need.
    QFont titleFont = font();
    titleFont.setBold(true);
    // Example: a bold caption 280 pixels wide asks for a width of at least 400.
    const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 120;
    // The height always follows the layout's size hint; only the width is widened for the caption.
    setFixedSize(std::max(layout()->sizeHint().width(), captionWidth),
                 layout()->sizeHint().height());
    if (m_username->text() != m_logic.userName())
        m_username->setText(m_logic.userName());
    if (m_password->text() != m_logic.password())
        m_password->setText(m_logic.password());
}

bool LoginWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Other keys reach the field as usual; these two are consumed whether or not the logic
        // acts on them.
        if (isEnter(key) || key == Qt::Key_F3) {
            guarded(m_dialogs, [&] {
                // The password field is the only other object filtered, so every other watched
                // object is treated as it.
                if (watched == m_username)
                    m_logic.userNameKeyPressed(key);
                else
                    m_logic.passwordKeyPressed(key);
            });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LoginWindow::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event->key())) {
        // Return and keypad Enter both reach the logic as Key_Return.
        guarded(m_dialogs, [this] { m_logic.windowKeyPressed(Qt::Key_Return); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void LoginWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the desktop each time it opens, wherever it was moved.
    if (!event->spontaneous())
        centreOnScreen(this);
    refresh();
    // Raised and activated so that the login window comes to the front and receives key input.
    raise();
    activateWindow();
    (m_logic.focus() == Tf_Login::Field::UserName ? m_username : m_password)->setFocus();
}

} // namespace kelvor
