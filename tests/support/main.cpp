#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Qt's SQL plugins and signals want an application object, and the
// printouts' fonts a graphical one, which needs no display: no window opens
// and no event loop runs.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // What the editor keeps of the typing goes to the tests' own folder, not
    // to the user's.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
