#pragma once

#include <QObject>
#include <QString>

namespace kelvor {

class Application;

// The password change window: a new password typed twice. It can close
// accepted only with two equal, non-empty texts that fit LOGINPASSWORD.
class Tf_ChangePassword : public QObject {
    Q_OBJECT
public:
    explicit Tf_ChangePassword(Application& app);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString cxTextEdit1() const { return m_new; } // "New Password"
    void setCxTextEdit1(const QString& text);
    QString cxTextEdit2() const { return m_confirm; } // "Confirm Password"
    void setCxTextEdit2(const QString& text);
    bool cxButton1Enabled() const { return m_buttonEnabled; } // "&Change Password"

    // Empties both fields.
    void clear();

    void FormShow();
    void cxTextEdit1Exit();
    void cxTextEdit2Exit();
    // "&Change Password": true when the window may close accepted.
    bool cxButton1Click();

signals:
    void changed();

private:
    void updateButton(bool leavingConfirmation);

    Application& m_app;
    QString m_caption;
    QString m_new;
    QString m_confirm;
    bool m_buttonEnabled = false;
};

// The refusal shown for a new password longer than LOGINPASSWORD holds.
QString passwordTooLongText();

} // namespace kelvor
