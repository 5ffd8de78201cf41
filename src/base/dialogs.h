#pragma once

#include "base/modalwindow.h"

#include <QString>

namespace kelvor {

// Every message box and modal window that the logic shows goes through this
// one interface. The windows implement it with real dialogs; tests answer it
// by script and check the exact texts.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void information(const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    // Yes/No question; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    virtual void error(const QString& text) = 0;

    // Shows `window` modally and returns true when it closes accepted. The
    // window's logic object holds what the user typed.
    virtual bool execModal(ModalWindow window) = 0;

    // Ends the program once the current event is handled, with `exitStatus`:
    // 0 for an ordinary end (a login window closed without a valid login,
    // "Exit Application"), non-zero for a start-up that failed. A non-zero
    // status stands even when an ordinary end follows it.
    virtual void terminate(int exitStatus) = 0;
};

} // namespace kelvor
