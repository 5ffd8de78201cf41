/*
 * Implements the progress window behind Tf_Progress. showProgress resets the bar to 0..maximum,
 * shows and centres the window on its first showing, and pumps events at once. setProgress moves
 * the bar and label and pumps events at most once every 50 ms. closeProgress only hides the
 * window, so the same window serves the next loop. Events are pumped without user input, so the
 * caller's loop runs to its end without interruption.
 */
#include "ui/medication/fprogresswindow.h"

#include "ui/base/windowhelpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kelvor {

namespace {

// How often a loop lets the program paint: often enough to look alive,
// rarely enough to cost nothing beside the loop's own work.
constexpr qint64 eventsEveryMs = 50;

} // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("f_Progress"));
    // Modeless, so the loop's owner keeps running; input is held off because keepResponsive
    // processes events without user input, not through modality.
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // There is no close button, so the window closes only through closeProgress.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    m_bar = new QProgressBar;
    m_bar->setObjectName(QStringLiteral("progress"));
    m_bar->setTextVisible(false);
    m_label = new QLabel;
    m_label->setObjectName(QStringLiteral("progressLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    layout->addWidget(m_label);
    setFixedSize(360, 90);
}

void ProgressWindow::showProgress(const QString& caption, int maximum) {
    setWindowTitle(caption);
    m_bar->setRange(0, maximum);
    m_bar->setValue(0);
    m_label->clear();
    if (!isVisible()) {
        show();
        centreOnScreen(this);
    }
    // Pumps at once so the window is painted before the loop's first step.
    keepResponsive(true);
}

void ProgressWindow::setProgress(int position, const QString& label) {
    m_bar->setValue(position);
    m_label->setText(label);
    keepResponsive(false);
}

void ProgressWindow::closeProgress() {
    hide();
}

void ProgressWindow::keepResponsive(bool now) {
    // An invalid timer, before the first call, never skips. Otherwise calls under 50 ms apart
    // return without pumping: calls at 0, 20 and 55 ms pump at 0 and 55.
    if (!now && m_sinceEvents.isValid() && m_sinceEvents.elapsed() < eventsEveryMs)
        return;
    // The interval restarts before pumping, so time spent inside processEvents counts toward the
    // next wait.
    m_sinceEvents.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace kelvor
