#include "ui/base/uidialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <stdexcept>

namespace kelvor {

namespace {

const QString title = QStringLiteral("Kelvor");

} // namespace

void UiDialogs::registerWindow(ModalWindow window, QDialog* dialog) {
    m_windows.insert(window, dialog);
}

void UiDialogs::information(const QString& text) {
    QMessageBox::information(m_parent, title, text);
}

void UiDialogs::warning(const QString& text) {
    QMessageBox::warning(m_parent, title, text);
}

void UiDialogs::titledWarning(const QString& warningTitle, const QString& text) {
    QMessageBox::warning(m_parent, warningTitle, text);
}

bool UiDialogs::confirm(const QString& text) {
    return QMessageBox::question(m_parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void UiDialogs::error(const QString& text) {
    QMessageBox::critical(m_parent, title, text);
}

bool UiDialogs::execModal(ModalWindow window) {
    QDialog* dialog = m_windows.value(window);
    if (!dialog)
        throw std::logic_error(std::string("no window registered as ") + windowName(window));
    return dialog->exec() == QDialog::Accepted;
}

void UiDialogs::terminate(int exitStatus) {
    m_terminated = true;
    if (m_exitStatus == 0)
        m_exitStatus = exitStatus;
    // Leaves every running event loop; queued as well, for the case that the
    // main loop has not started yet.
    const int status = m_exitStatus;
    QCoreApplication::exit(status);
    QTimer::singleShot(0, qApp, [status] { QCoreApplication::exit(status); });
}

} // namespace kelvor
