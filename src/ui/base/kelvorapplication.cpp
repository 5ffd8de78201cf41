/*
 * Catches a database error or standard exception escaping any event's delivery and shows its text,
 * in an error dialog once dialogs are set, else in the critical log.
 */
#include "ui/base/kelvorapplication.h"

#include "base/dialogs.h"
#include "data/connection.h"

#include <exception>

namespace kelvor {

namespace {

void showError(Dialogs* dialogs, const QString& text) {
    if (dialogs)
        dialogs->error(text);
    else
        qCritical("%s", qUtf8Printable(text));
}

} // namespace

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
    // An event whose handler threw is reported as not handled.
    return false;
}

} // namespace kelvor
