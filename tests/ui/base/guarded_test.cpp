#include "base/dialogs.h"
#include "base/literal.h"
#include "data/connection.h"
#include "ui/base/guarded.h"

#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kelvor;

namespace {

struct Recorder : Dialogs {
    QStringList errors;
    void information(const QString&) override {}
    void warning(const QString&) override {}
    void titledWarning(const QString&, const QString&) override {}
    bool confirm(const QString&, Answer) override { return false; }
    void error(const QString& text) override { errors << text; }
    bool execModal(ModalWindow) override { return false; }
    void terminate(int) override {}
};

TEST(Guarded, ErrorEscapingAnActionIsShownAndTheProgramGoesOn) {
    Recorder recorder;
    bool after = false;
    guarded(recorder, [] { throw DbError(s("lock conflict on no wait transaction")); });
    guarded(recorder, [&] { after = true; });
    EXPECT_EQ(recorder.errors, QStringList({s("lock conflict on no wait transaction")}));
    EXPECT_TRUE(after);
}

// A signal connected through connectGuarded() reaches the action with its
// arguments, and an error the action throws stops at the guard: the button's
// click returns normally and the next click still runs.
TEST(Guarded, ConnectedSignalRunsTheActionInsideTheGuard) {
    Recorder recorder;
    QPushButton button;
    button.setCheckable(true);
    QList<bool> seen;
    connectGuarded(recorder, &button, &QPushButton::clicked, &button, [&](bool checked) {
        seen << checked;
        if (seen.size() == 1)
            throw std::runtime_error("refused");
    });
    int plain = 0;
    connectGuarded(recorder, &button, &QPushButton::clicked, &button, [&] { ++plain; });
    button.click();
    button.click();
    EXPECT_EQ(seen, QList<bool>({true, false}));
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(recorder.errors, QStringList({s("refused")}));
}

// A window's refresh connected by its member function: a database error in
// it is shown, with the signal's argument passed on.
class Refreshing : public QObject {
public:
    QList<int> rows;
    void refresh(int row) {
        rows << row;
        throw DbError(s("The database \"ward\" cannot be reached."), DbError::Kind::ConnectionLost);
    }
};

TEST(Guarded, ARefreshConnectedByItsMemberFunctionIsGuarded) {
    Recorder recorder;
    QSpinBox box;
    Refreshing window;
    connectGuarded(recorder, &box, &QSpinBox::valueChanged, &window, &Refreshing::refresh);
    box.setValue(7);
    box.setValue(9);
    EXPECT_EQ(window.rows, QList<int>({7, 9})) << "the program went on after the first";
    EXPECT_EQ(recorder.errors, QStringList(2, s("The database \"ward\" cannot be reached.")));
}

} // namespace
