#pragma once

#include "base/dialogs.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

namespace kelvor {

// The progress of a long loop: a small modeless window with the caller's
// caption, a bar and a centred label. While the loop runs the window lets
// the program paint and the window system be answered now and then, but
// takes no input (no click can start another operation in the middle).
class ProgressWindow : public QDialog, public Tf_Progress {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    void showProgress(const QString& caption, int maximum) override;
    void setProgress(int position, const QString& label) override;
    void closeProgress() override;

    QProgressBar* bar() const { return m_bar; }
    QLabel* label() const { return m_label; }

private:
    void keepResponsive(bool now);

    QProgressBar* m_bar = nullptr;
    QLabel* m_label = nullptr;
    QElapsedTimer m_sinceEvents;
};

} // namespace kelvor
