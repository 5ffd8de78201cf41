/*
 * Builds two Qt dialogs over the application's shared state: a non-modal users window whose grid
 * shows dm_1.qry_User through a DatasetModel, and a modal credentials form bound to f_UserTemp.
 * Neither window keeps data of its own. Buttons and fields call logic methods on m_app, and the
 * windows show what that logic reports. The grid and the dataset keep their current row in step in
 * both directions. The credentials form reloads from the logic each time it is shown, just before
 * it appears.
 */
#include "ui/userswindow.h"

#include "users/usercolumns.h"

#include "app/application.h"
#include "data/datasetmodel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvor {

namespace {

// Turns the UTF-8 literals used for labels and field names into QStrings, so they can be compared
// with the model's field names.
QString t(const char* text) {
    return QString::fromUtf8(text);
}

// Letters typed into a capitals-only field become capitals as they are typed.
void upperCaseAsTyped(QLineEdit* edit) {
    // textEdited, unlike textChanged, is not emitted by setText, so the lambda's own setText does
    // not trigger it again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        // setText moves the cursor to the end, so the position is saved and put back; without
        // this, typing in the middle of the text would make the cursor jump.
        const int cursor = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(cursor);
    });
}

} // namespace

UsersWindow::UsersWindow(Application& app, QWidget* parent)
    : QDialog(parent)
    , m_app(app) {
    setWindowTitle(m_app.f_Users.caption());
    setModal(false);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* add = new QPushButton(t("&Add"));
    auto* edit = new QPushButton(t("&Edit"));
    auto* close = new QPushButton(t("&Close"));
    top->addWidget(add);
    top->addWidget(edit);
    top->addWidget(close);
    top->addStretch();
    top->addWidget(new QLabel(t("Search:")));
    m_search = new QLineEdit;
    auto* searchAction = m_search->addAction(
        style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    top->addWidget(m_search);
    layout->addLayout(top);

    // Columns follow this order: 0 LOGINNAME, 1 NAME, 2 ISDOCTOR, 3 PHARMACYACCESS; the Stretch
    // set on section 1 below widens the NAME column.
    m_model = new DatasetModel(m_app.dm_1.qry_User,
                               {{t("LOGINNAME"), t("USER NAME")},
                                {t("NAME"), t("NAME")},
                                {t("ISDOCTOR"), t("DOCTOR")},
                                {t("PHARMACYACCESS"), t("RX ACCESS")}},
                               this);
    const QIcon yesIcon = style()->standardIcon(QStyle::SP_DialogYesButton);
    const QIcon noIcon = style()->standardIcon(QStyle::SP_DialogNoButton);
    // The two flag columns show no text, only the yes or no icon from the role hook, so their raw
    // value is blanked here.
    m_model->setFormatter([](const QString& field, const QVariant& value) {
        if (field == t("ISDOCTOR") || field == t("PHARMACYACCESS"))
            return QString();
        return value.toString();
    });
    // Answers only DecorationRole and only for the two flag fields; every other case gets an empty
    // QVariant. The icons are captured by value because the constructor's locals end with it.
    m_model->setRoleHook([yesIcon, noIcon](const Dataset& users, int row, const QString& field,
                                           int role) -> QVariant {
        if (role != Qt::DecorationRole)
            return QVariant();
        if (field == t("ISDOCTOR"))
            return Tf_Users::isDoctor(users, row) ? yesIcon : noIcon;
        if (field == t("PHARMACYACCESS"))
            return Tf_Users::hasRxAccess(users, row) ? yesIcon : noIcon;
        return QVariant();
    });
    m_grid = new QTableView;
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid);
    m_footer = new QLabel;
    layout->addWidget(m_footer);
    resize(640, 480);

    // The grid's current row is the dataset's current row.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // An invalid index means there is no current row; it is ignored so the dataset
                // keeps its position.
                if (current.isValid())
                    m_app.dm_1.qry_User.setRecNo(current.row());
            });
    // After each dataset reset the footer is recomputed and the grid reselects the dataset's
    // current row; a recNo below 0 means no current record, and the selection is then left as it
    // is.
    connect(&m_app.dm_1.qry_User, &Dataset::reset, this, [this] {
        refreshFooter();
        const int row = m_app.dm_1.qry_User.recNo();
        if (row >= 0)
            m_grid->selectRow(row);
    });
    // The text goes into the logic first, then the logic's search handler runs, so the search uses
    // the text as it stood when Enter or the search icon was used.
    auto search = [this] {
        m_app.f_Users.setCxButtonEdit1(m_search->text());
        m_app.f_Users.cxButtonEdit1PropertiesButtonClick();
    };
    connect(searchAction, &QAction::triggered, this, search);
    connect(m_search, &QLineEdit::returnPressed, this, search);
    connect(add, &QPushButton::clicked, this, [this] { m_app.f_Users.cxButton3Click(); });
    connect(edit, &QPushButton::clicked, this, [this] { m_app.f_Users.cxButton1Click(); });
    // The first click of a double-click has already changed the current row, so the dataset points
    // at the clicked user before cxButton1Click runs.
    connect(m_grid, &QTableView::doubleClicked, this, [this] { m_app.f_Users.cxButton1Click(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Fills the footer once for the dataset's present contents; later updates come through the
    // reset connection.
    refreshFooter();
}

void UsersWindow::refreshFooter() {
    m_footer->setText(m_app.f_Users.footerText());
}

CredentialsDialog::CredentialsDialog(Application& app, QWidget* parent)
    : QDialog(parent)
    , m_app(app) {
    Tf_UserTemp& logic = m_app.f_UserTemp;
    setWindowTitle(logic.caption());
    setModal(true);
    auto* form = new QFormLayout;
    m_username = new QLineEdit;
    m_username->setMaxLength(UserColumns::loginName);
    upperCaseAsTyped(m_username);
    m_password = new QLineEdit;
    m_password->setMaxLength(UserColumns::loginPassword);
    m_password->setEchoMode(QLineEdit::Password);
    m_showPassword = new QToolButton;
    m_showPassword->setText(t("👁"));
    m_showPassword->setToolTip(t("Show or hide the password"));
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(m_password);
    passwordRow->addWidget(m_showPassword);
    m_name = new QLineEdit;
    m_name->setMaxLength(UserColumns::name);
    upperCaseAsTyped(m_name);
    m_physician = new QComboBox;
    m_postRecord = new QCheckBox(t("Post Record"));
    m_pharmacy = new QCheckBox(t("Pharmacy Access"));
    form->addRow(t("Username :"), m_username);
    form->addRow(t("Password  :"), passwordRow);
    form->addRow(t("Name        :"), m_name);
    form->addRow(t("Physician :"), m_physician);
    form->addRow(QString(), m_postRecord);
    form->addRow(QString(), m_pharmacy);

    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(t("&Close"));
    auto* save = new QPushButton(t("&Save"));
    save->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Each edit goes to the logic at once, so f_UserTemp holds what the form shows, and the Save
    // handler reads its values from there.
    connect(m_username, &QLineEdit::textChanged, &logic, &Tf_UserTemp::setUsername);
    connect(m_password, &QLineEdit::textChanged, &logic, &Tf_UserTemp::setPassword);
    connect(m_name, &QLineEdit::textChanged, &logic, &Tf_UserTemp::setName);
    // The item data is the physician ID, and the blank first item carries 0, so choosing it sends
    // 0.
    connect(m_physician, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_app.f_UserTemp.setPhysician(m_physician->itemData(index).toInt());
    });
    connect(m_postRecord, &QCheckBox::toggled, &logic, &Tf_UserTemp::setPostRecord);
    connect(m_pharmacy, &QCheckBox::toggled, &logic, &Tf_UserTemp::setPharmacyAccess);
    // cxButton1Click toggles the logic's flag, and the echo mode is then read back from
    // passwordShown() instead of being flipped here, so the form follows the logic's state.
    connect(m_showPassword, &QToolButton::clicked, this, [this] {
        m_app.f_UserTemp.cxButton1Click();
        m_password->setEchoMode(m_app.f_UserTemp.passwordShown() ? QLineEdit::Normal
                                                                 : QLineEdit::Password);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog closes only when cxButton3Click returns true; on false it stays open with the
    // entries unchanged.
    connect(save, &QPushButton::clicked, this, [this] {
        if (m_app.f_UserTemp.cxButton3Click())
            accept();
    });
}

// load() runs on every show, before the base class shows the window, so a reused dialog starts
// from the logic's current values and not from its last entries.
void CredentialsDialog::showEvent(QShowEvent* event) {
    load();
    QDialog::showEvent(event);
}

void CredentialsDialog::load() {
    const Tf_UserTemp& logic = m_app.f_UserTemp;
    // Without the blocker, clear() and addItem() would emit currentIndexChanged and send ID 0 to
    // the logic, overwriting the stored physician before it is read below. The block lasts to the
    // end of load(), so setCurrentIndex at the end does not notify the logic either.
    const QSignalBlocker blockPhysician(m_physician);
    m_physician->clear();
    m_physician->addItem(QString(), 0);
    Dataset& physicians = m_app.dm_1.brw_Physicians;
    // With the physicians dataset closed, the list holds only the blank entry, plus the stored ID
    // if the step below adds it.
    if (physicians.isOpen()) {
        for (int row = 0; row < physicians.recordCount(); ++row) {
            m_physician->addItem(
                physicians.valueAt(row, physicians.fieldIndex(t("NAME"))).toString(),
                physicians.valueAt(row, physicians.fieldIndex(t("ID"))).toInt());
        }
    }
    // The fields show the logic's values; setting them feeds the same values back.
    const int physician = logic.physician();
    const int index = m_physician->findData(physician);
    // A stored ID that is missing from the list is added with its number as the text, so it stays
    // selected; for example, ID 17 absent from brw_Physicians shows as "17". ID 0 finds the blank
    // item and needs nothing added.
    if (index < 0 && physician > 0)
        m_physician->addItem(QString::number(physician), physician);
    m_username->setText(logic.username());
    m_password->setText(logic.password());
    // The password is hidden again on each load, whatever state the show button left it in.
    m_password->setEchoMode(QLineEdit::Password);
    m_name->setText(logic.name());
    m_postRecord->setChecked(logic.postRecord());
    m_pharmacy->setChecked(logic.pharmacyAccess());
    // The index is looked up again because the item may have just been appended.
    m_physician->setCurrentIndex(m_physician->findData(physician));
    m_username->setFocus();
}

} // namespace kelvor
