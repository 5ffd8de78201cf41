#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kelvor {

class Dialogs;
class Tf_ChangeLogs;

// "Update Logs": the product line and the newest build's date, "UPDATE" at
// the top right, then the bug fixes and what is new in read-only memos; a
// short window with the first section alone when there is one text only.
// Fixed in size, centred on the desktop.
class ChangeLogsWindow : public QDialog {
    Q_OBJECT
public:
    ChangeLogsWindow(Tf_ChangeLogs& logic, Dialogs& dialogs, QWidget* parent = nullptr);

    QPushButton* updateButton() const { return m_update; }
    QLabel* dateLabel() const { return m_date; }
    QLabel* heading() const { return m_heading; }
    QPlainTextEdit* firstMemo() const { return m_firstMemo; }
    QPlainTextEdit* secondMemo() const { return m_secondMemo; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    Tf_ChangeLogs& m_logic;
    Dialogs& m_dialogs;
    QLabel* m_date = nullptr;
    QPushButton* m_update = nullptr;
    QLabel* m_headingIcon = nullptr;
    QLabel* m_heading = nullptr;
    QPlainTextEdit* m_firstMemo = nullptr;
    QWidget* m_secondSection = nullptr;
    QPlainTextEdit* m_secondMemo = nullptr;
};

} // namespace kelvor
