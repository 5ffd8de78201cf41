#include "users/fchangepassword.h"

#include "users/usercolumns.h"

#include "app/application.h"

namespace kelvor {

QString passwordTooLongText() {
    return QStringLiteral("The new password is too long: a password can have at most %1 "
                          "characters. Please enter a shorter one.")
        .arg(UserColumns::loginPassword);
}

Tf_ChangePassword::Tf_ChangePassword(Application& app)
    : m_app(app) {}

void Tf_ChangePassword::setCaption(const QString& caption) {
    m_caption = caption;
    emit changed();
}

void Tf_ChangePassword::setCxTextEdit1(const QString& text) {
    m_new = text;
    emit changed();
}

void Tf_ChangePassword::setCxTextEdit2(const QString& text) {
    m_confirm = text;
    emit changed();
}

void Tf_ChangePassword::clear() {
    m_new.clear();
    m_confirm.clear();
    emit changed();
}

void Tf_ChangePassword::FormShow() {
    updateButton(false);
}

void Tf_ChangePassword::cxTextEdit1Exit() {
    updateButton(false);
}

void Tf_ChangePassword::cxTextEdit2Exit() {
    updateButton(true);
}

void Tf_ChangePassword::updateButton(bool leavingConfirmation) {
    if (m_new.isEmpty() && m_confirm.isEmpty()) {
        m_buttonEnabled = false;
    } else if (m_new == m_confirm) {
        m_buttonEnabled = true;
    } else {
        m_buttonEnabled = false;
        if (leavingConfirmation)
            m_app.dialogs.information(
                QStringLiteral("Confirm password does not match. Please enter again."));
    }
    emit changed();
}

bool Tf_ChangePassword::cxButton1Click() {
    // The state is checked again here: a stale enabled button must not let a
    // mismatch through.
    updateButton(false);
    if (!m_buttonEnabled)
        return false;
    if (m_new.size() > UserColumns::loginPassword) {
        m_app.dialogs.information(passwordTooLongText());
        return false;
    }
    return true;
}

} // namespace kelvor
