/*
 * Holds the two typed fields of the password change window and decides whether "&Change Password"
 * may close it. updateButton enables the button only for two equal texts that are not both empty,
 * and change runs that test again before refusing a blanks-only or over-long password. The free
 * helpers supply the blank test and the refusal texts that the login and user windows use as well.
 */
#include "users/fchangepassword.h"

#include "base/dialogs.h"
#include "data/text.h"
#include "users/usercolumns.h"

namespace kelvor {

QString passwordTooLongText() {
    return QStringLiteral("The new password is too long: a password can have at most %1 "
                          "characters. Please enter a shorter one.")
        .arg(UserColumns::loginPassword);
}

bool isBlankPassword(const QString& password) {
    return trimBlanks(password).isEmpty();
}

QString passwordMissingText() {
    return QStringLiteral("Please enter a password.");
}

Tf_ChangePassword::Tf_ChangePassword(Dialogs& dialogs)
    : m_dialogs(dialogs) {}

void Tf_ChangePassword::setCaption(const QString& caption) {
    m_caption = caption;
    emit changed();
}

void Tf_ChangePassword::setNewPassword(const QString& text) {
    m_new = text;
    emit changed();
}

void Tf_ChangePassword::setConfirmation(const QString& text) {
    m_confirm = text;
    emit changed();
}

void Tf_ChangePassword::clear() {
    m_new.clear();
    m_confirm.clear();
    emit changed();
}

void Tf_ChangePassword::updateChangeButton() {
    updateButton(false);
}

void Tf_ChangePassword::checkConfirmation() {
    updateButton(true);
}

void Tf_ChangePassword::updateButton(bool leavingConfirmation) {
    // Two empty fields turn the button off without a message, so leaving an empty confirmation
    // says nothing.
    if (m_new.isEmpty() && m_confirm.isEmpty()) {
        m_canChange = false;
    } else if (m_new == m_confirm) {
        m_canChange = true;
    } else {
        m_canChange = false;
        // Only leaving the confirmation reports a mismatch; typing in the new password merely
        // turns the button off.
        if (leavingConfirmation)
            m_dialogs.information(
                QStringLiteral("Confirm password does not match. Please enter again."));
    }
    emit changed();
}

bool Tf_ChangePassword::change() {
    // The state is checked again here: a stale enabled button must not let a
    // mismatch through.
    updateButton(false);
    if (!m_canChange)
        return false;
    if (isBlankPassword(m_new)) {
        m_dialogs.information(passwordMissingText());
        return false;
    }
    // The limit is counted in QString characters: with LOGINPASSWORD at 10, "abcdefghijk" (11) is
    // refused and "abcdefghij" passes.
    if (m_new.size() > UserColumns::loginPassword) {
        m_dialogs.information(passwordTooLongText());
        return false;
    }
    return true;
}

} // namespace kelvor
