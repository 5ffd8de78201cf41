/*
 * Keeps what the change-log window shows and emits changed() after each update: fill() picks the
 * sections, and FormShow() sets the caption and date once the window appears. showModal() flags
 * the window as showing while Dialogs runs it; startUpdate() passes the request on to the
 * hand-over.
 */
#include "update/fchangelogs.h"

#include "base/datetext.h"
#include "base/dialogs.h"

#include <QLocale>
#include <QScopeGuard>

namespace kelvor {

Tf_ChangeLogs::Tf_ChangeLogs(Dialogs& dialogs, UpdaterHandOver& handOver)
    : m_dialogs(dialogs)
    , m_handOver(handOver) {}

QString Tf_ChangeLogs::longDateText(const QDateTime& date) {
    return datetext::longDateTime(date);
}

void Tf_ChangeLogs::fill(const QDateTime& exactDate, const QString& bugsfixed,
                         const QString& updatelogs) {
    m_exactDate = exactDate;
    if (bugsfixed.isEmpty()) {
        m_heading = secondHeading();
        m_first = updatelogs;
        m_second.clear();
        m_secondVisible = false;
    } else {
        m_heading = QStringLiteral("Bug Fixes");
        m_first = bugsfixed;
        m_second = updatelogs;
        // Bug fixes with empty updatelogs leave the second section hidden, so height() gives
        // shortHeight, 245.
        m_secondVisible = !updatelogs.isEmpty();
    }
    emit changed();
}

bool Tf_ChangeLogs::showModal() {
    m_showing = true;
    // The guard clears the flag on any exit from execModal, a thrown exception included.
    const auto closed = qScopeGuard([this] { m_showing = false; });
    return m_dialogs.execModal(ModalWindow::ChangeLogs);
}

void Tf_ChangeLogs::FormShow() {
    m_caption = QStringLiteral("Update Logs");
    m_dateText = longDateText(m_exactDate);
    emit changed();
}

bool Tf_ChangeLogs::startUpdate() {
    return m_handOver.SysUpdate();
}

} // namespace kelvor
