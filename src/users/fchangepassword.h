#pragma once

#include <QObject>
#include <QString>

namespace kelvor {

class Dialogs;

// The password change window: a new password typed twice. It can close
// accepted only with two equal texts, not blanks only, that fit
// LOGINPASSWORD.
class Tf_ChangePassword : public QObject {
    Q_OBJECT
public:
    explicit Tf_ChangePassword(Dialogs& dialogs);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString newPassword() const { return m_new; } // "New Password"
    void setNewPassword(const QString& text);
    QString confirmation() const { return m_confirm; } // "Confirm Password"
    void setConfirmation(const QString& text);
    bool canChange() const { return m_canChange; } // "&Change Password" enabled

    // Empties both fields.
    void clear();

    // The window is shown or the new password is left: "&Change Password"
    // follows whether the two fields agree.
    void updateChangeButton();
    // The confirmation is left: as above, and says so when the two differ.
    void checkConfirmation();
    // "&Change Password": true when the window may close accepted.
    bool change();

signals:
    void changed();

private:
    void updateButton(bool leavingConfirmation);

    Dialogs& m_dialogs;
    QString m_caption;
    QString m_new;
    QString m_confirm;
    bool m_canChange = false;
};

// The refusal shown for a new password longer than LOGINPASSWORD holds.
QString passwordTooLongText();
// A password of blanks only (or nothing) is no password: the fixed-width
// column would hold blanks and match an empty password field.
bool isBlankPassword(const QString& password);
// The refusal shown for such a password.
QString passwordMissingText();

} // namespace kelvor
