/*
 * Runs an action and shows a database error's message, or a standard exception's text, in an error
 * dialog instead of letting it escape.
 */
#include "ui/base/guarded.h"

#include "base/dialogs.h"
#include "data/connection.h"

#include <exception>

namespace kelvor {

void guarded(Dialogs& dialogs, const std::function<void()>& action) {
    try {
        action();
    } catch (const DbError& e) {
        dialogs.error(e.message());
    } catch (const std::exception& e) {
        dialogs.error(QString::fromLocal8Bit(e.what()));
    }
}

} // namespace kelvor
