#include "ui/base/datefield.h"

#include "base/datetext.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvor {

namespace {

const QString dateMask = QStringLiteral("99/99/9999; ");

} // namespace

DateField::DateField(QWidget* parent)
    : QLineEdit(parent) {
    setInputMask(dateMask);
    QAction* open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), TrailingPosition);
    open->setToolTip(QStringLiteral("Choose the date from a calendar (Alt+Down)"));
    connect(open, &QAction::triggered, this, &DateField::showCalendar);
    // Wide enough for the whole date and the calendar's button.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);

    // The calendar is a pop-up of its own: it is no part of the field, so
    // the field's look (a required mark) does not reach it.
    m_popup = new QWidget(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("calendarPopup"));
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calendar);
    connect(m_calendar, &QCalendarWidget::activated, this, &DateField::choose);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateField::choose);
}

void DateField::setDate(const QDate& date) {
    m_date = date.isValid() ? date : QDate();
    display(m_date);
}

void DateField::display(const QDate& date) {
    const QString text = datetext::date(date);
    if (displayText() != text || text.isEmpty())
        setText(text);
    // An empty field is typed from its start.
    if (text.isEmpty())
        setCursorPosition(0);
}

void DateField::showCalendar() {
    if (isReadOnly() || !isEnabled())
        return;
    const QDate start = m_date.isValid() ? m_date : QDate::currentDate();
    m_calendar->setSelectedDate(start);
    m_calendar->setCurrentPage(start.year(), start.month());
    m_popup->adjustSize();
    // Under the field, or above it where the screen ends; never past its edge.
    const QSize size = m_popup->size();
    QPoint at = mapToGlobal(QPoint(width() - size.width(), height()));
    if (const QScreen* shown = screen()) {
        const QRect free = shown->availableGeometry();
        if (at.y() + size.height() > free.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        at.setX(
            std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - size.width())));
        at.setY(std::max(at.y(), free.top()));
    }
    m_popup->move(at);
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateField::choose(const QDate& date) {
    m_popup->hide();
    setFocus(Qt::PopupFocusReason);
    if (date == m_date) {
        display(m_date);
        return;
    }
    setDate(date);
    emit dateEdited(m_date);
}

void DateField::commitTyped() {
    const QString typed = text();
    QDate date;
    if (!isBlank() || m_required) {
        date = datetext::parseDate(typed);
        if (!date.isValid()) {
            const QString hint = QStringLiteral("\"%1\" is no date. Please type the date as "
                                                "mm/dd/yyyy, for example 11/01/2026.")
                                     .arg(typed.trimmed());
            QToolTip::showText(mapToGlobal(QPoint(0, height())), hint, this);
            display(m_date);
            emit inputRefused(hint);
            return;
        }
    }
    if (date == m_date) {
        display(m_date);
        return;
    }
    m_date = date;
    display(m_date);
    emit dateEdited(m_date);
}

void DateField::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        setText(QString());
        commitTyped();
        return;
    }
    if ((event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) ||
        event->key() == Qt::Key_F4) {
        showCalendar();
        return;
    }
    // Enter and Return take the date at once, as leaving the field does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        commitTyped();
    QLineEdit::keyPressEvent(event);
}

void DateField::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    // An empty field is typed from its start wherever it was clicked.
    if (isBlank())
        setCursorPosition(0);
}

bool DateField::isBlank() const {
    QString digits = text();
    digits.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    return digits.isEmpty();
}

void DateField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A pop-up (the calendar, a menu) does not end typing.
    if (event->reason() != Qt::PopupFocusReason)
        commitTyped();
}

} // namespace kelvor
