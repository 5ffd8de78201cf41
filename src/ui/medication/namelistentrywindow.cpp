/*
 * Implements a small modal dialog whose single line edit is bound, through a ColumnBinder, to NAME
 * of the entry dataset that the NameListEntry logic supplies. Each showing loads the binder again,
 * applies the logic's maximum length and focuses the field. Save commits the binder and then
 * accepts; Cancel rejects without committing.
 */
#include "ui/medication/namelistentrywindow.h"

#include "data/dataset.h"
#include "medication/namelistentry.h"
#include "ui/base/columnbinder.h"
#include "ui/base/windowhelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvor {

NameListEntryWindow::NameListEntryWindow(NameListEntry& logic, const QString& objectName,
                                         Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_logic(logic)
    , m_binder(new ColumnBinder(logic.entry(), dialogs, this)) {
    setObjectName(objectName);
    setWindowTitle(logic.caption());
    setModal(true);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_description = new QLineEdit;
    m_description->setObjectName(QStringLiteral("NAME"));
    // The logic's upperCase() setting is passed to the binding of this field.
    m_binder->bindLineEdit(m_description, QStringLiteral("NAME"), logic.upperCase());
    auto* save = new QPushButton(QStringLiteral("&Save"));
    save->setObjectName(QStringLiteral("save"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Description:"), m_description);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedSize(360, 110);

    connect(save, &QPushButton::clicked, this, [this] {
        // Commits before accept, so the entry holds the typed name by the time the caller sees the
        // accepted result.
        m_binder->commit();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void NameListEntryWindow::showEvent(QShowEvent* event) {
    // Loading on every show, rather than once in the constructor, lets the one window serve each
    // new entry; the maximum length is read again each time as well.
    m_binder->load();
    m_description->setMaxLength(m_logic.maxNameLength());
    m_description->setFocus();
    centreOnScreen(this);
    QDialog::showEvent(event);
}

} // namespace kelvor
