#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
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
// also when the build lists the tests, on a screen of a ward workstation's
// size (1366 x 768) rather than the platform's 800 x 600.
int main(int argc, char* argv[]) {
    QTemporaryDir screens;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QFile config(screens.filePath(QStringLiteral("screens.json")));
        if (screens.isValid() && config.open(QIODevice::WriteOnly)) {
            config.write(R"({"screens": [{"name": "ward", "x": 0, "y": 0, "width": 1366,
                             "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96,
                             "dpr": 1}]})");
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    QApplication app(argc, argv);
    // What the editor keeps of the typing goes to the tests' own folder, not
    // to the user's.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEventLoops);
    return RUN_ALL_TESTS();
}
