#pragma once

#include <QApplication>

namespace kelvor {

class Dialogs;

// The application's last-resort error handler for whatever escapes an event
// that no window handler wraps in guarded() (a fault of ours, not a user's
// action).
class KelvorApplication : public QApplication {
public:
    KelvorApplication(int& argc, char** argv);
    void setDialogs(Dialogs* dialogs) { m_dialogs = dialogs; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Dialogs* m_dialogs = nullptr;
};

} // namespace kelvor
