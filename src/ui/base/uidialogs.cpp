/*
 * Shows the program's messages, save-file choice and modal windows, each owned by the window the
 * user is in. addWindow records top-level windows and filters their events. eventFilter moves a
 * window to the end of m_windows when it is shown or activated, so askingWindow finds the most
 * recent visible one after any running modal widget. Every message goes through ask, which runs
 * the box on that window and then raises it and gives the focus back, also when the box throws.
 * runWhileBusy runs work on another thread while input is dropped, and terminate keeps the exit
 * status and leaves the event loops.
 */
#include "ui/base/uidialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <stdexcept>
#include <thread>

namespace kelvor {

namespace {

const QString title = QStringLiteral("Kelvor");

} // namespace

void UiDialogs::setParentWindow(QWidget* parent) {
    m_parent = parent;
    addWindow(parent);
}

void UiDialogs::addWindow(QWidget* window) {
    if (!window)
        return;
    // Removing first keeps each window listed once; a newly added window goes to the front, the
    // least recent end, until it is shown or activated.
    m_windows.removeAll(window);
    m_windows.prepend(window);
    window->installEventFilter(this);
}

void UiDialogs::registerWindow(ModalWindow window, QDialog* dialog) {
    // A second registration for the same window replaces the first.
    m_modal.insert(window, dialog);
}

bool UiDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
        for (qsizetype i = 0; i < m_windows.size(); ++i) {
            if (m_windows[i] == watched) {
                // The end of the list is the most recently brought up window, where askingWindow
                // starts looking.
                m_windows.move(i, m_windows.size() - 1);
                break;
            }
        }
    }
    // The event is never consumed; the filter only watches.
    return QObject::eventFilter(watched, event);
}

QWidget* UiDialogs::askingWindow() const {
    // A running modal widget owns a new message before any listed window, so the message never
    // opens behind the dialog.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // Scanned from the end, newest first; destroyed windows, null through their QPointer, and
    // hidden ones are skipped.
    for (auto it = m_windows.crbegin(); it != m_windows.crend(); ++it) {
        if (*it && (*it)->isVisible())
            return *it;
    }
    // m_parent may be null if it was never set; the box then has no owner.
    return m_parent;
}

template <typename Show> auto UiDialogs::ask(Show show) {
    // QPointers because the box runs its own event loop, during which either widget may be
    // destroyed.
    const QPointer<QWidget> owner = askingWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const auto giveBack = [&] {
        if (owner && owner->isVisible()) {
            owner->raise();
            owner->activateWindow();
        }
        // The focus goes back only inside the owner's window, so a control in another window does
        // not pull the activation away from it.
        if (focus && focus->isVisible() && (!owner || focus->window() == owner->window()))
            focus->setFocus(Qt::OtherFocusReason);
    };
    try {
        auto result = show(owner.data());
        giveBack();
        return result;
    } catch (...) {
        giveBack();
        // The window and focus are given back before the exception leaves.
        throw;
    }
}

void UiDialogs::information(const QString& text) {
    ask([&](QWidget* owner) { return QMessageBox::information(owner, title, text); });
}

void UiDialogs::warning(const QString& text) {
    ask([&](QWidget* owner) { return QMessageBox::warning(owner, title, text); });
}

void UiDialogs::titledWarning(const QString& warningTitle, const QString& text) {
    ask([&](QWidget* owner) { return QMessageBox::warning(owner, warningTitle, text); });
}

bool UiDialogs::confirm(const QString& text, Answer byDefault) {
    return ask([&](QWidget* owner) {
        // byDefault picks the button Enter presses; only Yes gives true, so closing the box counts
        // as No.
        return QMessageBox::question(owner, title, text, QMessageBox::Yes | QMessageBox::No,
                                     byDefault == Answer::Yes
                                         ? QMessageBox::Yes
                                         : QMessageBox::No) == QMessageBox::Yes;
    });
}

void UiDialogs::error(const QString& text) {
    ask([&](QWidget* owner) { return QMessageBox::critical(owner, title, text); });
}

QString UiDialogs::saveFileName(const QString& caption, const QString& suggested,
                                const QString& filter) {
    return ask([&](QWidget* owner) {
        // `suggested` is taken relative to the home directory, e.g. "report.pdf" opens as that
        // name in the home folder; an absolute path stays as it is.
        QFileDialog dialog(owner, caption, QDir::home().filePath(suggested), filter);
        dialog.setObjectName(QStringLiteral("saveFile"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Only the first selected file is returned; a cancel gives an empty string.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    });
}

bool UiDialogs::execModal(ModalWindow window) {
    QDialog* dialog = m_modal.value(window);
    if (!dialog)
        throw std::logic_error(std::string("no window registered as ") + windowName(window));
    return ask([dialog](QWidget* owner) {
        // The window stays over the one that opened it, whichever that is.
        if (owner && owner != dialog && dialog->parentWidget() != owner &&
            !dialog->isAncestorOf(owner))
            dialog->setParent(owner, dialog->windowFlags());
        return dialog->exec() == QDialog::Accepted;
    });
}

namespace {

// Drops what the user types and clicks while the program is busy.
class DropInput : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void UiDialogs::runWhileBusy(const std::function<void()>& work) {
    DropInput dropInput;
    // Installed on the application, so it sees the input events of every widget before they are
    // delivered.
    qApp->installEventFilter(&dropInput);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor and removes the filter on every way out, the rethrown failure
    // included.
    const auto restore = qScopeGuard([&] {
        QApplication::restoreOverrideCursor();
        qApp->removeEventFilter(&dropInput);
    });
    // The work waits in a thread of its own; this one goes on painting.
    QEventLoop loop;
    std::exception_ptr failure;
    // The thread refers to the loop and failure on this stack; join waits for it before they go.
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // The exception is kept and rethrown on this thread after the join, since it cannot
            // leave the worker by itself.
            failure = std::current_exception();
        }
        // Queued so quit runs on the loop's own thread; if the work ends before exec starts, the
        // queued call waits and ends the loop once it runs.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

void UiDialogs::terminate(int exitStatus) {
    m_terminated = true;
    // Only the first non-zero status is kept: terminate(2) then terminate(3) leaves 2.
    if (m_exitStatus == 0)
        m_exitStatus = exitStatus;
    // Leaves every running event loop; queued as well, for the case that the
    // main loop has not started yet.
    const int status = m_exitStatus;
    QCoreApplication::exit(status);
    QTimer::singleShot(0, qApp, [status] { QCoreApplication::exit(status); });
}

} // namespace kelvor
