#pragma once

#include "base/dialogs.h"

#include <QMap>
#include <QPointer>

class QDialog;
class QWidget;

namespace kelvor {

// Messages as message boxes, modal windows as the registered dialogs.
class UiDialogs : public Dialogs {
public:
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    void registerWindow(ModalWindow window, QDialog* dialog);

    void information(const QString& text) override;
    void warning(const QString& text) override;
    void titledWarning(const QString& title, const QString& text) override;
    bool confirm(const QString& text) override;
    void error(const QString& text) override;
    bool execModal(ModalWindow window) override;
    void terminate(int exitStatus) override;
    bool terminated() const { return m_terminated; }
    // What the program returns: the first non-zero status given, else 0.
    int exitStatus() const { return m_exitStatus; }

private:
    QPointer<QWidget> m_parent;
    QMap<ModalWindow, QPointer<QDialog>> m_windows;
    bool m_terminated = false;
    int m_exitStatus = 0;
};

} // namespace kelvor
