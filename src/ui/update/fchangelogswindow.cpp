/*
 * Builds the update-log dialog over a Tf_ChangeLogs logic: a header with the product line, a build
 * date and an UPDATE button, a first section whose heading, icon and text come from the logic, and
 * a second section that can be hidden. refresh copies every changeable value from the logic into
 * the widgets and applies the height the logic asks for. It runs at construction, on each changed
 * signal from the logic and on each show. showEvent first runs FormShow through guarded, so the
 * refresh that follows sees what FormShow set up.
 */
#include "ui/update/fchangelogswindow.h"

#include "base/literal.h"
#include "ui/base/guarded.h"
#include "ui/base/windowhelpers.h"
#include "update/fchangelogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace kelvor {

namespace {

constexpr int windowWidth = 560;
constexpr int iconSize = 24;

// Each memo is added to the layout with stretch 1, so the two sections share the spare height.
QPlainTextEdit* memo(const QString& name, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // Read with the keyboard too; Tab goes on to the next control.
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setTabChangesFocus(true);
    return edit;
}

QLabel* bold(const QString& text, QWidget* parent, qreal scale = 1.0) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    // scale multiplies the label's current point size; the product line's 1.3 turns a 10-point
    // font into 13 points.
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    return label;
}

} // namespace

ChangeLogsWindow::ChangeLogsWindow(Tf_ChangeLogs& logic, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_logic(logic)
    , m_dialogs(dialogs) {
    setObjectName(s("f_ChangeLogs"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* product = bold(Tf_ChangeLogs::productLine(), this, 1.3);
    product->setObjectName(s("productLine"));
    m_date = new QLabel(this);
    m_date->setObjectName(s("buildDate"));
    m_update = new QPushButton(s("UPDATE"), this);
    m_update->setObjectName(s("update"));
    // The default button, which Enter presses in a QDialog.
    m_update->setDefault(true);
    m_update->setMinimumHeight(36);
    auto* top = new QGridLayout;
    top->addWidget(product, 0, 0);
    top->addWidget(m_date, 1, 0);
    // Spans both rows of the top grid at the right; column 0 stretches so the product line and
    // date take the remaining width.
    top->addWidget(m_update, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    top->setColumnStretch(0, 1);

    m_headingIcon = new QLabel(this);
    m_heading = bold(QString(), this);
    m_heading->setObjectName(s("heading"));
    auto* firstHeading = new QHBoxLayout;
    firstHeading->addWidget(m_headingIcon);
    firstHeading->addWidget(m_heading, 1);
    m_firstMemo = memo(s("firstText"), this);

    m_secondSection = new QWidget(this);
    auto* secondIcon = new QLabel(m_secondSection);
    secondIcon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(iconSize, iconSize));
    auto* secondHeading = new QHBoxLayout;
    secondHeading->addWidget(secondIcon);
    secondHeading->addWidget(bold(Tf_ChangeLogs::secondHeading(), m_secondSection), 1);
    m_secondMemo = memo(s("secondText"), m_secondSection);
    auto* second = new QVBoxLayout(m_secondSection);
    // No margins of its own, so the second section lines up with the first.
    second->setContentsMargins(0, 0, 0, 0);
    second->addLayout(secondHeading);
    second->addWidget(m_secondMemo, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(firstHeading);
    layout->addWidget(m_firstMemo, 1);
    layout->addWidget(m_secondSection, 1);

    connectGuarded(m_dialogs, m_update, &QPushButton::clicked, this,
                   [this] { m_logic.startUpdate(); });
    connectGuarded(m_dialogs, &m_logic, &Tf_ChangeLogs::changed, this, &ChangeLogsWindow::refresh);
    refresh();
}

void ChangeLogsWindow::refresh() {
    setWindowTitle(m_logic.caption());
    m_date->setText(m_logic.dateText());
    m_heading->setText(m_logic.heading());
    // The icon is chosen by comparing texts: a heading equal to the second section's heading gets
    // the information icon, any other heading the warning icon.
    const bool whatsNew = m_logic.heading() == Tf_ChangeLogs::secondHeading();
    m_headingIcon->setPixmap(style()
                                 ->standardIcon(whatsNew ? QStyle::SP_MessageBoxInformation
                                                         : QStyle::SP_MessageBoxWarning)
                                 .pixmap(iconSize, iconSize));
    m_firstMemo->setPlainText(m_logic.firstText());
    m_secondMemo->setPlainText(m_logic.secondText());
    // Hiding the second section together with the logic's height gives the short one-section
    // window.
    m_secondSection->setVisible(m_logic.secondVisible());
    // Width stays 560 while the height follows the logic; repeating setFixedSize on each refresh
    // lets a changed height take effect.
    setFixedSize(windowWidth, m_logic.height());
}

void ChangeLogsWindow::showEvent(QShowEvent* event) {
    guarded(m_dialogs, [this] { m_logic.FormShow(); });
    refresh();
    centreOnScreen(this);
    QDialog::showEvent(event);
    // UPDATE, not a memo, holds the focus when the window opens.
    m_update->setFocus(Qt::OtherFocusReason);
}

} // namespace kelvor
