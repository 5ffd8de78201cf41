#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A test that makes the program end leaves Qt's "quit" standing, which would
// close every dialog the next test opens at once. Running the application's
// own loop briefly clears it, as a fresh program would start.
class FreshEventLoops : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

} // namespace

// The windows need a QApplication. They run offscreen unless told otherwise,
// also when the build lists the tests.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEventLoops);
    return RUN_ALL_TESTS();
}
