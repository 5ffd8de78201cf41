#pragma once

#include "base/modalwindow.h"

#include <QString>

#include <functional>

namespace kelvor {

// Every message box and modal window that the logic shows goes through this
// one interface. The windows implement it with real dialogs; tests answer it
// by script and check the exact texts.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void information(const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    // A warning under its own title, such as the section a check names.
    virtual void titledWarning(const QString& title, const QString& text) = 0;
    // The button of a Yes/No question that Enter presses.
    enum class Answer { No, Yes };
    // Yes/No question; true for Yes. Enter answers `byDefault`: No, unless
    // No is the answer that throws something away.
    virtual bool confirm(const QString& text, Answer byDefault = Answer::No) = 0;
    virtual void error(const QString& text) = 0;

    // Asks where to save a file: `caption` titles the question, `suggested`
    // is the file name offered (in the user's home folder), `filter` the kind
    // of file ("XML files (*.xml)"). The chosen path; empty when the user
    // cancels. Without windows nothing is chosen.
    virtual QString saveFileName(const QString& caption, const QString& suggested,
                                 const QString& filter) {
        Q_UNUSED(caption);
        Q_UNUSED(suggested);
        Q_UNUSED(filter);
        return {};
    }

    // Shows `window` modally and returns true when it closes accepted. The
    // window's logic object holds what the user typed.
    virtual bool execModal(ModalWindow window) = 0;

    // Runs `work`, which may wait on the database for a few seconds (a
    // record another program keeps locked), while the window that asked
    // keeps painting, shows that it is busy and takes no input; what is
    // typed or clicked meanwhile is dropped, not handed to whatever window
    // comes next. Returns once `work` has; what it throws is thrown here.
    // `work` may touch only the database connection it was given, nothing
    // the windows show. Without windows it simply runs.
    virtual void runWhileBusy(const std::function<void()>& work) { work(); }

    // Ends the program once the current event is handled, with `exitStatus`:
    // 0 for an ordinary end (a login window closed without a valid login,
    // "Exit Application"), non-zero for a start-up that failed. A non-zero
    // status stands even when an ordinary end follows it.
    virtual void terminate(int exitStatus) = 0;
};

// The small modeless window that long loops show ("Loading Medicine
// Record"): a caption, a bar from 0 to a count and a centred label. The
// caller shows it, advances it per row and closes it; the window keeps the
// program responsive while the loop runs.
class Tf_Progress {
public:
    virtual ~Tf_Progress() = default;

    // Shows the window with `caption` and the bar at 0 of `maximum`.
    virtual void showProgress(const QString& caption, int maximum) = 0;
    // The bar at `position`, the label reading `label`.
    virtual void setProgress(int position, const QString& label) = 0;
    virtual void closeProgress() = 0;
};

} // namespace kelvor
