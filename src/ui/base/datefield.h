#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace kelvor {

// A date field that may be empty: the physician types "mm/dd/yyyy" (the
// slashes may be typed or left out), or picks the date from a calendar that
// opens at the field's date, or today when it has none. Delete empties it.
// A typed text that is no date is refused with a hint and the field shows
// its date again.
//
// It is a line edit, so a style sheet naming it (a required mark) touches the
// field alone, never the calendar.
class DateField : public QLineEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // Null when the field is empty.
    QDate date() const { return m_date; }
    // Shows `date` (null: empty) without emitting dateEdited.
    void setDate(const QDate& date);

    // A field that must hold a date (a search's bounds): emptying it is
    // refused like a text that is no date.
    void setRequired(bool required) { m_required = required; }

    // Takes what was typed, as leaving the field does: a date, empty, or
    // refused with a hint.
    void commitTyped();

    // Opens the calendar under the field.
    void showCalendar();
    QCalendarWidget* calendar() const { return m_calendar; }

signals:
    // The user typed, picked or emptied a date different from the one shown.
    void dateEdited(const QDate& date);
    // A typed text was no date; `hint` says what to type.
    void inputRefused(const QString& hint);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void choose(const QDate& date);
    void display(const QDate& date);
    bool isBlank() const;

    QDate m_date;
    bool m_required = false;
    QWidget* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};

} // namespace kelvor
