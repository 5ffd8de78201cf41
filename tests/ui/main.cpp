#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>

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

// The screens the windows must fit, by the name KELVOR_TEST_SCREEN gives:
// a ward workstation's 1366 x 768 at 100 % (the default), and a ward laptop's
// 1920 x 1080 at 150 %, which leaves the windows 1280 x 720 logical pixels.
struct TestScreen {
    const char* name;
    int width, height; // device pixels
    int logicalDpi;    // 96 is 100 %
};
constexpr TestScreen testScreens[] = {
    {"1366x768", 1366, 768, 96},
    {"1280x720", 1920, 1080, 144},
};

// The windows need a QApplication. They run offscreen unless told otherwise,
// also when the build lists the tests, on a screen of a ward workstation's
// size rather than the platform's 800 x 600.
int main(int argc, char* argv[]) {
    QTemporaryDir screens;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray wanted = qgetenv("KELVOR_TEST_SCREEN");
    const TestScreen* screen = &testScreens[0];
    for (const TestScreen& candidate : testScreens) {
        if (wanted == candidate.name)
            screen = &candidate;
    }
    if (!wanted.isEmpty() && wanted != screen->name) {
        std::fprintf(stderr, "KELVOR_TEST_SCREEN: no screen \"%s\" (1366x768, 1280x720)\n",
                     wanted.constData());
        return 2;
    }
    if (platform.isEmpty() || platform == "offscreen") {
        QFile config(screens.filePath(QStringLiteral("screens.json")));
        if (screens.isValid() && config.open(QIODevice::WriteOnly)) {
            config.write(QStringLiteral(
                             R"({"screens": [{"name": "ward", "x": 0, "y": 0, "width": %1,
                             "height": %2, "logicalDpi": %3, "logicalBaseDpi": 96,
                             "dpr": 1}]})")
                             .arg(screen->width)
                             .arg(screen->height)
                             .arg(screen->logicalDpi)
                             .toUtf8());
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
