#pragma once

#include "app/dialogs.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

#include <functional>

class QDialog;
class QWidget;

namespace kelvor {

// Messages as message boxes, modal windows as the registered dialogs.
class UiDialogs : public Dialogs {
public:
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    void registerWindow(const QString& name, QDialog* dialog);

    void information(const QString& text) override;
    void warning(const QString& text) override;
    bool confirm(const QString& text) override;
    void error(const QString& text) override;
    bool execModal(const QString& window) override;
    void terminate() override;
    bool terminated() const { return m_terminated; }

private:
    QPointer<QWidget> m_parent;
    QHash<QString, QPointer<QDialog>> m_windows;
    bool m_terminated = false;
};

// Runs a user action; an error escaping it is shown in an error dialog with
// its text, and the program goes on.
void guarded(Dialogs& dialogs, const std::function<void()>& action);

// The application's general error handler for whatever escapes an event
// handler without going through guarded().
class KelvorApplication : public QApplication {
public:
    KelvorApplication(int& argc, char** argv);
    void setDialogs(Dialogs* dialogs) { m_dialogs = dialogs; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Dialogs* m_dialogs = nullptr;
};

} // namespace kelvor
