/*
 * Tests DateField on its own, in a window with a push button that only serves to take the focus.
 * Typed text becomes the date only when the field is left or Enter is pressed. dateEdited fires
 * only when the date really changes, and inputRefused fires when the text is not a full, real
 * mm/dd/yyyy date; in that case the earlier date, or emptiness, stays and is shown. Further tests
 * cover Delete, a required field, where and at which date the calendar popup opens, and that a red
 * border set on the field stays off the calendar.
 */
#include "base/literal.h"
#include "ui/base/datefield.h"

#include <QCalendarWidget>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

class DateFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        field = new DateField;
        field->setObjectName(s("LMP"));
        other = new QPushButton(s("other"));
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // The window must be active, or setting focus would not send the focus events the field
        // reacts to.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Types `keys` into the field as a person does: Tab into it, type, leave.
    void typeAndLeave(const QString& keys) {
        // Tab focus and selecting all make the typed keys replace whatever the field showed.
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, keys);
        other->setFocus(Qt::TabFocusReason);
    }

    QWidget window;
    DateField* field = nullptr;
    QPushButton* other = nullptr;
};

TEST_F(DateFieldTest, TypedIntoAnEmptyField) {
    // Each case starts from a date or none, types a text and leaves. For example, 03052024 over 5
    // March 2024 gives the same date, so nothing is edited or refused. 11/0 is half a date, so the
    // old date stays and one refusal is raised.
    const struct {
        const char* name;
        QDate before;
        const char* typed;
        QDate expected;
        bool edited;
        bool refused;
    } cases[] = {
        {"with slashes", {}, "11/01/2026", {2026, 11, 1}, true, false},
        {"digits only", {}, "11012026", {2026, 11, 1}, true, false},
        {"over a date", {2024, 3, 5}, "02/29/2024", {2024, 2, 29}, true, false},
        {"the same date again", {2024, 3, 5}, "03052024", {2024, 3, 5}, false, false},
        {"no such day keeps the date", {2024, 3, 5}, "02/30/2023", {2024, 3, 5}, false, true},
        {"a month 13 keeps it empty", {}, "13/01/2026", {}, false, true},
        {"half a date keeps the date", {2024, 3, 5}, "11/0", {2024, 3, 5}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setDate(c.before);
        QSignalSpy edited(field, &DateField::dateEdited);
        QSignalSpy refused(field, &DateField::inputRefused);
        typeAndLeave(s(c.typed));
        EXPECT_EQ(field->date(), c.expected);
        ASSERT_EQ(edited.size(), c.edited ? 1 : 0);
        if (c.edited) {
            EXPECT_EQ(edited.first().first().toDate(), c.expected);
        }
        // What the field shows is its date, never the refused text.
        EXPECT_EQ(field->text(),
                  c.expected.isValid() ? c.expected.toString(s("MM/dd/yyyy")) : s("//"));
        ASSERT_EQ(refused.size(), c.refused ? 1 : 0);
        if (c.refused) {
            // The refusal message shows the expected mm/dd/yyyy form.
            EXPECT_TRUE(refused.first().first().toString().contains(s("mm/dd/yyyy")));
        }
    }
}

TEST_F(DateFieldTest, DeleteEmptiesAndEnterTakesTheDate) {
    field->setDate(QDate(2024, 3, 5));
    QSignalSpy edited(field, &DateField::dateEdited);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Delete);
    // Delete empties at once, without leaving, and dateEdited carries an invalid date.
    EXPECT_FALSE(field->date().isValid());
    ASSERT_EQ(edited.size(), 1);
    EXPECT_FALSE(edited.first().first().toDate().isValid());

    QTest::keyClicks(field, s("01152025"));
    QTest::keyClick(field, Qt::Key_Return);
    // The field is empty after Delete, so the digits are typed without selecting anything first.
    EXPECT_EQ(field->date(), QDate(2025, 1, 15)) << "Enter takes it without leaving";
    EXPECT_TRUE(field->hasFocus());
}

// The bounds of a search must hold a date: emptying one is refused.
TEST_F(DateFieldTest, ARequiredFieldKeepsItsDate) {
    field->setRequired(true);
    field->setDate(QDate(2024, 3, 5));
    QSignalSpy edited(field, &DateField::dateEdited);
    QSignalSpy refused(field, &DateField::inputRefused);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Delete);
    // A required field refuses to be emptied: the date and its text stay, no edit is signalled and
    // one refusal is raised.
    EXPECT_EQ(field->date(), QDate(2024, 3, 5));
    EXPECT_EQ(field->text(), s("03/05/2024"));
    EXPECT_EQ(edited.size(), 0);
    EXPECT_EQ(refused.size(), 1);
}

TEST_F(DateFieldTest, CalendarOpensAtTheFieldsDateOrToday) {
    field->setFocus();
    // Alt+Down opens the calendar popup from the keyboard.
    QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendar = field->calendar();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate()) << "an empty field opens at today";
    EXPECT_EQ(calendar->yearShown(), QDate::currentDate().year());

    // Picking a day writes it and closes the calendar.
    QSignalSpy edited(field, &DateField::dateEdited);
    calendar->setSelectedDate(QDate(2026, 11, 1));
    // Return on the calendar's day grid picks the selected day.
    QTest::keyClick(calendar->findChild<QWidget*>(s("qt_calendar_calendarview")), Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(field->date(), QDate(2026, 11, 1));
    EXPECT_EQ(edited.size(), 1);
    EXPECT_TRUE(field->hasFocus()) << "the focus goes back to the field";

    field->showCalendar();
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 11, 1)) << "opens at the field's date";
    EXPECT_EQ(calendar->monthShown(), 11);
    // Escape closes the popup without picking.
    QTest::keyClick(calendar->window(), Qt::Key_Escape);
    EXPECT_FALSE(calendar->isVisible());

    // A field at the bottom corner of the screen opens it where it can be
    // seen whole.
    const QRect free = window.screen()->availableGeometry();
    // The window is moved to the bottom-right corner of the free screen area, so a popup opened
    // below the field would run off the screen.
    window.move(free.right() - window.width(), free.bottom() - window.height());
    field->showCalendar();
    EXPECT_TRUE(free.contains(calendar->window()->frameGeometry()))
        << "at " << calendar->window()->x() << "," << calendar->window()->y();
}

// The required mark is the red border of the field alone: the calendar that
// opens from it, and each of its parts, keep their own frames.
TEST_F(DateFieldTest, RequiredMarkStaysOnTheField) {
    field->setStyleSheet(s("#LMP { border: 2px solid red; }"));
    // The share of the outermost two pixels of `widget` that is red.
    const auto redRing = [](QWidget* widget) {
        const QImage image = widget->grab().toImage();
        int red = 0;
        int ring = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (x > 1 && y > 1 && x < image.width() - 2 && y < image.height() - 2)
                    continue;
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
                ++ring;
            }
        // An empty grab has no ring and gives 0.
        return ring ? double(red) / ring : 0.0;
    };
    EXPECT_GT(redRing(field), 0.5) << "the field is marked";
    field->showCalendar();
    QCalendarWidget* calendar = field->calendar();
    for (const char* part : {"qt_calendar_prevmonth", "qt_calendar_monthbutton",
                             "qt_calendar_yearbutton", "qt_calendar_calendarview"}) {
        SCOPED_TRACE(part);
        QWidget* widget = calendar->findChild<QWidget*>(s(part));
        ASSERT_NE(widget, nullptr);
        // Each calendar part, and the popup window below, must be almost free of red, so the
        // border did not spread to them.
        EXPECT_LT(redRing(widget), 0.05);
    }
    EXPECT_LT(redRing(calendar->window()), 0.05);
}

} // namespace
