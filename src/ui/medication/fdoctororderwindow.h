#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace kelvor {

class DateField;

class Dialogs;
class Tf_DoctorOrder;

// The doctor's order window: order date, requesting physician, VALIDATE with
// its date, the order type (always disabled) and the order text, with
// "&Save" and "&Cancel". Every change goes through Tf_DoctorOrder, which
// decides what is stored and when "&Save" is enabled.
class DoctorOrderWindow : public QDialog {
    Q_OBJECT
public:
    DoctorOrderWindow(Tf_DoctorOrder& logic, Dialogs& dialogs, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void loadPhysicians();
    void takeText();

    Tf_DoctorOrder& m_logic;
    Dialogs& m_dialogs;
    DateField* m_orderDate = nullptr;
    QComboBox* m_requestedBy = nullptr;
    QCheckBox* m_validate = nullptr;
    DateField* m_validationDate = nullptr;
    QComboBox* m_orderType = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_save = nullptr;
    QString m_acceptedText;
    bool m_loading = false;
};

} // namespace kelvor
