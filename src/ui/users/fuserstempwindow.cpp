/*
 * Credentials dialog for one user, bound to a Tf_UserTemp logic and filled from a physicians
 * dataset. Each control reports every text, index or check change to the matching setter of the
 * logic. load, run on each show the program requests, rebuilds the physician list from the dataset
 * and then writes the logic's values into the controls, which the same signals feed back. Save
 * closes the window only when save() succeeds, and the show-password button sets the echo mode
 * from the logic's passwordShown after toggling it.
 */
#include "ui/users/fuserstempwindow.h"

#include "base/literal.h"
#include "data/dataset.h"
#include "ui/base/guarded.h"
#include "ui/base/windowhelpers.h"
#include "users/fuserstemp.h"
#include "users/usercolumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvor {

namespace {

// Letters typed into a capitals-only field become capitals as they are typed.
void upperCaseAsTyped(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        // setText would leave the cursor at the end; restoring it keeps typing in the middle of
        // the text in place, and setText emits textChanged rather than textEdited, so this handler
        // does not run again.
        const int cursor = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(cursor);
    });
}

} // namespace

UserTempWindow::UserTempWindow(Tf_UserTemp& logic, const Dataset& physicians, Dialogs& dialogs,
                               QWidget* parent)
    : QDialog(parent)
    , m_logic(logic)
    , m_physicians(physicians)
    , m_dialogs(dialogs) {
    setObjectName(QStringLiteral("f_UserTemp"));
    setWindowTitle(m_logic.caption());
    setModal(true);
    auto* form = new QFormLayout;
    m_username = new QLineEdit;
    m_username->setMaxLength(UserColumns::loginName);
    upperCaseAsTyped(m_username);
    m_password = new QLineEdit;
    m_password->setMaxLength(UserColumns::loginPassword);
    m_password->setEchoMode(QLineEdit::Password);
    m_showPassword = new QToolButton;
    m_showPassword->setObjectName(QStringLiteral("showPassword"));
    // The desktop theme's symbol where there is one, else the program's own:
    // never a character that the installed fonts may lack.
    m_showPassword->setIcon(
        QIcon::fromTheme(QStringLiteral("view-reveal-symbolic"),
                         QIcon(QStringLiteral(":/kelvor/icons/show-password.svg"))));
    m_showPassword->setToolTip(s("Show or hide the password"));
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(m_password);
    passwordRow->addWidget(m_showPassword);
    m_name = new QLineEdit;
    m_name->setMaxLength(UserColumns::name);
    upperCaseAsTyped(m_name);
    m_physician = new QComboBox;
    m_postRecord = new QCheckBox(s("Post Record"));
    m_pharmacy = new QCheckBox(s("Pharmacy Access"));
    form->addRow(s("Username :"), m_username);
    form->addRow(s("Password  :"), passwordRow);
    form->addRow(s("Name        :"), m_name);
    form->addRow(s("Physician :"), m_physician);
    form->addRow(QString(), m_postRecord);
    form->addRow(QString(), m_pharmacy);

    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(s("&Close"));
    auto* save = new QPushButton(s("&Save"));
    save->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textChanged rather than textEdited, so values written by load() and by the uppercasing reach
    // the logic too.
    connectGuarded(m_dialogs, m_username, &QLineEdit::textChanged, this,
                   [this](const QString& text) { m_logic.setUsername(text); });
    connectGuarded(m_dialogs, m_password, &QLineEdit::textChanged, this,
                   [this](const QString& text) { m_logic.setPassword(text); });
    connectGuarded(m_dialogs, m_name, &QLineEdit::textChanged, this,
                   [this](const QString& text) { m_logic.setName(text); });
    // Item data is the physician ID; the empty first item carries 0.
    connectGuarded(
        m_dialogs, m_physician, &QComboBox::currentIndexChanged, this,
        [this](int index) { m_logic.setPhysician(m_physician->itemData(index).toInt()); });
    connectGuarded(m_dialogs, m_postRecord, &QCheckBox::toggled, this,
                   [this](bool checked) { m_logic.setPostRecord(checked); });
    connectGuarded(m_dialogs, m_pharmacy, &QCheckBox::toggled, this,
                   [this](bool checked) { m_logic.setPharmacyAccess(checked); });
    connectGuarded(m_dialogs, m_showPassword, &QToolButton::clicked, this, [this] {
        m_logic.togglePasswordShown();
        // The echo mode follows the logic's flag after the toggle, not any state of the button.
        m_password->setEchoMode(m_logic.passwordShown() ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connectGuarded(m_dialogs, save, &QPushButton::clicked, this, [this] {
        if (m_logic.save())
            accept();
    });
}

void UserTempWindow::showEvent(QShowEvent* event) {
    // A show coming from the window system, such as restoring, keeps the fields as they are; only
    // a program-requested show reloads and recentres.
    if (event->spontaneous()) {
        QDialog::showEvent(event);
        return;
    }
    guarded(m_dialogs, [this] { load(); });
    QDialog::showEvent(event);
    centreOnScreen(this);
}

void UserTempWindow::load() {
    const Tf_UserTemp& logic = m_logic;
    // The blocker lasts to the end of load, so neither the rebuild nor the final setCurrentIndex
    // sends an index change to the logic.
    const QSignalBlocker blockPhysician(m_physician);
    m_physician->clear();
    m_physician->addItem(QString(), 0);
    const Dataset& physicians = m_physicians;
    // A closed dataset leaves only the empty choice.
    if (physicians.isOpen()) {
        for (int row = 0; row < physicians.recordCount(); ++row) {
            m_physician->addItem(
                physicians.valueAt(row, physicians.fieldIndex(s("NAME"))).toString(),
                physicians.valueAt(row, physicians.fieldIndex(s("ID"))).toInt());
        }
    }
    // The fields show the logic's values; setting them feeds the same values back.
    // A physician who is no longer listed shows as nothing, and the link
    // stays as stored unless another physician is chosen.
    const int physician = logic.physician();
    const int index = m_physician->findData(physician);
    // Example: a stored physician 7 missing from the list gets an empty item with data 7, so the
    // findData below selects it and shows a blank; an ID of 0 matches the first item and adds
    // nothing.
    if (index < 0 && physician > 0)
        m_physician->addItem(QString(), physician);
    m_username->setText(logic.username());
    m_password->setText(logic.password());
    // The password is masked again on every load, whatever was shown before.
    m_password->setEchoMode(QLineEdit::Password);
    m_name->setText(logic.name());
    m_postRecord->setChecked(logic.postRecord());
    m_pharmacy->setChecked(logic.pharmacyAccess());
    m_physician->setCurrentIndex(m_physician->findData(physician));
    m_username->setFocus();
}

} // namespace kelvor
