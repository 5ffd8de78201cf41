/*
 * Tests the unpost-remarks window by building a module, editor, logic and window in one fixture
 * and showing the window modally through UiDialogs, while a queued callback types into it and
 * clicks a button. The checks cover the fixed layout and captions, that remarks come back exactly
 * as typed after either button, and that input is cut to the column's length.
 */
#include "base/literal.h"
#include "scripteddialogs.h"
#include "summary/frfa.h"
#include "summary/funpostremarks.h"
#include "testdb.h"
#include "ui/base/uidialogs.h"
#include "ui/summary/funpostremarkswindow.h"
#include "users/session.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::ScriptedDialogs;
using kelvor::test::TestDb;

namespace {

struct RemarksFixture {
    explicit RemarksFixture(const TestDb& db)
        : module(db.openModule())
        , editor(module->db_1, module->serverTime, module->userData, module->summaryData,
                 module->medicineData, module->orderData, session, scripted,
                 [] { return QString(); })
        , logic(module->db_1, session, scripted, editor)
        , window(logic) {
        // Registering the window makes execModal for UnpostRemarks show this window.
        dialogs.registerWindow(ModalWindow::UnpostRemarks, &window);
    }
    // Shows the window modally, as the logic does, and lets `user` act in it.
    bool run(const std::function<void(UnpostRemarksWindow&)>& user) {
        // Queued with a zero delay so the user's actions run inside the modal loop that execModal
        // starts.
        QTimer::singleShot(0, &window, [this, user] { user(window); });
        return dialogs.execModal(ModalWindow::UnpostRemarks);
    }
    // Buttons are found by object name, not by caption.
    QPushButton* button(const char* name) { return window.findChild<QPushButton*>(s(name)); }

    // Members are built in declaration order, so module, session and scripted must come before
    // editor, which uses them.
    std::unique_ptr<ProgramData> module;
    Session session;
    ScriptedDialogs scripted;
    Tf_RFA editor;
    Tf_UnpostRemarks logic;
    UnpostRemarksWindow window;
    UiDialogs dialogs;
};

TEST(UnpostRemarksWindow, HandsTheRemarksBackAsTyped) {
    TestDb db;
    RemarksFixture f(db);
    UnpostRemarksWindow& window = f.window;
    EXPECT_TRUE(window.isModal());
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "a fixed dialog";
    ASSERT_NE(window.findChild<QLabel*>(), nullptr);
    EXPECT_EQ(window.findChild<QLabel*>()->text(), s("Remarks to Unpost"));
    EXPECT_EQ(f.button("unpost")->text(), s("Unpost"));
    EXPECT_EQ(f.button("close")->text(), s("Close"));

    const struct {
        const char* name;
        const char* typed;
        const char* button;
        bool accepted;
    } cases[] = {
        {"unpost with remarks, blanks kept", "  wrong discharge date\nre-check", "unpost", true},
        {"unpost with blanks only", "   ", "unpost", true},
        {"close", "changed my mind", "close", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same logic serves every case, so its remarks are cleared and the window can be
        // checked to open empty.
        f.logic.setRemarks(QString());
        const bool accepted = f.run([&](UnpostRemarksWindow& shown) {
            // Also passes when no widget in the application has focus.
            EXPECT_TRUE(shown.remarks()->hasFocus() || !QApplication::focusWidget());
            EXPECT_TRUE(shown.remarks()->toPlainText().isEmpty()) << "opens empty";
            // Each newline becomes a Return key between typed lines, so the memo ends up holding
            // the case's string verbatim, leading blanks included.
            const QStringList lines = s(c.typed).split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(shown.remarks(), Qt::Key_Return);
                QTest::keyClicks(shown.remarks(), lines[i]);
            }
            f.button(c.button)->click();
        });
        EXPECT_EQ(accepted, c.accepted);
        // Even after Close, which returns false, the typed remarks are still expected in the
        // logic.
        EXPECT_EQ(f.logic.remarks(), s(c.typed));
    }
}

TEST(UnpostRemarksWindow, TakesNoMoreThanTheColumnHolds) {
    TestDb db;
    RemarksFixture f(db);
    f.run([&](UnpostRemarksWindow& shown) {
        // The 600 characters are expected to be cut down by the memo itself to remarksLength.
        shown.remarks()->insertPlainText(QString(600, QLatin1Char('x')));
        EXPECT_EQ(shown.remarks()->toPlainText().size(), Tf_UnpostRemarks::remarksLength);
        f.button("unpost")->click();
    });
    EXPECT_EQ(f.logic.remarks().size(), Tf_UnpostRemarks::remarksLength);
}

} // namespace
