#pragma once

#include "base/dialogs.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>

class QDialog;
class QWidget;

namespace kelvor {

// Messages as message boxes, modal windows as the registered dialogs.
//
// A message or modal window belongs to the window that asked for it: a modal
// window that is running, else the program window the user last brought up
// (shown or activated). Once it closes, that window is active again and the
// control that had the focus has it back, so the window manager never raises
// the inpatient list over the editor the physician is working in.
class UiDialogs : public QObject, public Dialogs {
public:
    // The window a message goes to when no program window is up.
    void setParentWindow(QWidget* parent);
    // A top-level window that asks for messages: the main window, the editor.
    void addWindow(QWidget* window);
    void registerWindow(ModalWindow window, QDialog* dialog);

    void information(const QString& text) override;
    void warning(const QString& text) override;
    void titledWarning(const QString& title, const QString& text) override;
    bool confirm(const QString& text, Answer byDefault = Answer::No) override;
    void error(const QString& text) override;
    QString saveFileName(const QString& caption, const QString& suggested,
                         const QString& filter) override;
    bool execModal(ModalWindow window) override;
    void runWhileBusy(const std::function<void()>& work) override;
    void terminate(int exitStatus) override;
    bool terminated() const { return m_terminated; }
    // What the program returns: the first non-zero status given, else 0.
    int exitStatus() const { return m_exitStatus; }

    // The window that a message shown now would belong to.
    QWidget* askingWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs `show` with the asking window, then gives that window back its
    // activation and its focus.
    template <typename Show> auto ask(Show show);

    QPointer<QWidget> m_parent;
    // Most recently brought up last.
    QList<QPointer<QWidget>> m_windows;
    QMap<ModalWindow, QPointer<QDialog>> m_modal;
    bool m_terminated = false;
    int m_exitStatus = 0;
};

} // namespace kelvor
