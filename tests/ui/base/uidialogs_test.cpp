/*
 * Tests UiDialogs. runWhileBusy must keep the application's timers and painting running while the
 * work waits, show a wait cursor and give it back, drop key input typed meanwhile, and pass on to
 * the caller what the work throws. confirm must give its default answer when Enter is pressed.
 */
#include "base/literal.h"
#include "ui/base/uidialogs.h"

#include "data/connection.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>

using namespace kelvor;

namespace {

// While the work waits, the window goes on painting (its timers run), shows
// the busy cursor, and drops what is typed into it.
TEST(UiDialogsBusy, TheWindowPaintsAndDropsInputWhileTheWorkWaits) {
    QLineEdit field;
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    field.setFocus();

    UiDialogs dialogs;
    int ticks = 0;
    bool busyCursor = false;
    QTimer painter;
    // Every 20 ms the timer counts a tick, repaints the field and notes whether a wait cursor is
    // set.
    QObject::connect(&painter, &QTimer::timeout, [&] {
        ++ticks;
        field.update();
        busyCursor = busyCursor || (QApplication::overrideCursor() &&
                                    QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    painter.start(20);
    // At 60 ms, while the 400 ms of work is still waiting, keys are typed into the field; none may
    // arrive.
    QTimer::singleShot(60, &field, [&] { QTest::keyClicks(&field, s("abc")); });
    bool worked = false;
    dialogs.runWhileBusy([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        worked = true;
    });
    EXPECT_TRUE(worked);
    // Five ticks are 100 ms of the 400 ms, so the timers must have run during the work.
    EXPECT_GE(ticks, 5) << "the window's own events ran while the work waited";
    EXPECT_TRUE(busyCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is given back";
    EXPECT_EQ(field.text(), QString()) << "what was typed meanwhile is dropped";

    QTest::keyClicks(&field, s("ok"));
    EXPECT_EQ(field.text(), s("ok")) << "and typing works again after";
}

TEST(UiDialogsBusy, WhatTheWorkThrowsIsThrownToTheCaller) {
    UiDialogs dialogs;
    try {
        dialogs.runWhileBusy(
            [] { throw DbError(s("The record is locked."), DbError::Kind::LockConflict); });
        // Reached only if runWhileBusy returns normally.
        ADD_FAILURE() << "nothing thrown";
    } catch (const DbError& error) {
        EXPECT_EQ(error.message(), s("The record is locked."));
        EXPECT_EQ(error.kind(), DbError::Kind::LockConflict);
    }
    // The cursor is given back even when the work throws.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Enter presses the question's default button: No, unless No is what
// throws something away.
TEST(UiDialogsQuestion, EnterAnswersTheDefaultButton) {
    for (const auto& [byDefault, yes] :
         {std::pair{Dialogs::Answer::No, false}, std::pair{Dialogs::Answer::Yes, true}}) {
        UiDialogs dialogs;
        // The zero-delay timer runs once the question's modal loop is running and presses Return
        // on the open box.
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_TRUE(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(dialogs.confirm(s("Restore what was typed?"), byDefault), yes);
    }
}

} // namespace
