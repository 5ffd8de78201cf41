#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace kelvor {

class Tf_UnpostRemarks;

// The remarks of an unposting: a fixed dialog centred on the desktop,
// captioned with the stay's patient line, "Remarks to Unpost" over a
// multi-line text, and the buttons "Unpost" (accepted) and "Close".
class UnpostRemarksWindow : public QDialog {
    Q_OBJECT
public:
    explicit UnpostRemarksWindow(Tf_UnpostRemarks& logic, QWidget* parent = nullptr);

    QPlainTextEdit* remarks() const { return m_remarks; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void limitTyping();

    Tf_UnpostRemarks& m_logic;
    QPlainTextEdit* m_remarks = nullptr;
    QString m_accepted; // the text as last accepted
    bool m_limiting = false;
};

} // namespace kelvor
