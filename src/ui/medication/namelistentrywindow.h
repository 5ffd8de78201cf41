#pragma once

#include <QDialog>

class QLineEdit;

namespace kelvor {

class ColumnBinder;
class Dialogs;
class NameListEntry;

// "Add Frequency" and "Add Route": a fixed dialog centred on the desktop
// with "Description:" bound to NAME of the new list entry, "&Save"
// (accepted) and "&Cancel".
class NameListEntryWindow : public QDialog {
    Q_OBJECT
public:
    NameListEntryWindow(NameListEntry& logic, const QString& objectName, Dialogs& dialogs,
                        QWidget* parent = nullptr);

    QLineEdit* description() const { return m_description; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    NameListEntry& m_logic;
    ColumnBinder* m_binder = nullptr;
    QLineEdit* m_description = nullptr;
};

} // namespace kelvor
