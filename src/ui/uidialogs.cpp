/*
 * Qt side of the Dialogs interface and of the application's error handling. UiDialogs shows
 * messages as message boxes parented to the window given by setParentWindow, and runs dialogs by
 * the name they were registered under. guarded and KelvorApplication::notify turn a DbError or
 * std::exception into an error message instead of letting it escape.
 */
#include "ui/uidialogs.h"

#include "data/connection.h"

#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <exception>
#include <stdexcept>

namespace kelvor {

namespace {

const QString title = QStringLiteral("Kelvor");

// Before any Dialogs object is set, the error goes to the Qt critical log instead of a box.
void showError(Dialogs* dialogs, const QString& text) {
    if (dialogs)
        dialogs->error(text);
    else
        qCritical("%s", qUtf8Printable(text));
}

} // namespace

void UiDialogs::registerWindow(const QString& name, QDialog* dialog) {
    m_windows.insert(name, dialog);
}

void UiDialogs::information(const QString& text) {
    QMessageBox::information(m_parent, title, text);
}

void UiDialogs::warning(const QString& text) {
    QMessageBox::warning(m_parent, title, text);
}

bool UiDialogs::confirm(const QString& text) {
    // No is the default button, so pressing Enter on the question answers no.
    return QMessageBox::question(m_parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void UiDialogs::error(const QString& text) {
    QMessageBox::critical(m_parent, title, text);
}

bool UiDialogs::execModal(const QString& window) {
    QDialog* dialog = m_windows.value(window);
    // A name never registered, or a dialog already destroyed (its QPointer then reads null), is a
    // programming error rather than a user one.
    if (!dialog)
        throw std::logic_error("no window named " + window.toStdString());
    return dialog->exec() == QDialog::Accepted;
}

void UiDialogs::terminate() {
    m_terminated = true;
    // Leaves every running event loop; queued as well, for the case that the
    // main loop has not started yet.
    QCoreApplication::exit(0);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void guarded(Dialogs& dialogs, const std::function<void()>& action) {
    try {
        action();
    } catch (const DbError& e) {
        // A DbError is shown by its own message(); any other std::exception by what().
        dialogs.error(e.message());
    } catch (const std::exception& e) {
        dialogs.error(QString::fromLocal8Bit(e.what()));
    }
}

KelvorApplication::KelvorApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool KelvorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        showError(m_dialogs, e.message());
    } catch (const std::exception& e) {
        showError(m_dialogs, QString::fromLocal8Bit(e.what()));
    }
    // An event whose handler threw counts as not handled.
    return false;
}

} // namespace kelvor
