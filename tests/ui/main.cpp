#include <QApplication>

#include <gtest/gtest.h>

// The windows need a QApplication. They run offscreen unless told otherwise,
// also when the build lists the tests.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
