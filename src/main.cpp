#include "app/application.h"
#include "app/config.h"
#include "app/stopsignals.h"
#include "ui/app/fmainwindow.h"
#include "ui/base/kelvorapplication.h"
#include "ui/base/uidialogs.h"

#include <QDir>
#include <QIcon>

int main(int argc, char* argv[]) {
    kelvor::StopSignals::blockInEveryThread();
    kelvor::KelvorApplication qapp(argc, argv);
    qapp.setApplicationName(QStringLiteral("Kelvor"));
    qapp.setStyle(QStringLiteral("Fusion"));
    // The installed menu entry and its icon (kelvor.desktop, kelvor.svg), so
    // that the desktop shows the window under the program's own icon.
    qapp.setDesktopFileName(QStringLiteral("kelvor"));
    qapp.setWindowIcon(QIcon::fromTheme(QStringLiteral("kelvor")));

    kelvor::UiDialogs dialogs;
    qapp.setDialogs(&dialogs);
    // SIGTERM and SIGINT end the program as "Exit Application" does, without
    // asking.
    kelvor::StopSignals stopSignals;
    kelvor::Application* running = nullptr;
    QObject::connect(&stopSignals, &kelvor::StopSignals::stopRequested, &qapp, [&] {
        if (!running) {
            dialogs.terminate(0);
            return;
        }
        // The editor, when open, closes as its own close does.
        try {
            running->f_Main.endProgram();
        } catch (const std::exception&) {
            dialogs.terminate(0);
        }
    });
    int code = 0;
    {
        // Created after the QApplication and gone before it: the database
        // connections must not outlive it.
        kelvor::Application app(
            dialogs, kelvor::systemClock(),
            kelvor::configFolder(QDir::currentPath(), kelvor::systemConfigFolder()));
        running = &app;
        kelvor::MainWindow window(app, dialogs);
        window.showMaximized();
        code = qapp.exec();
        // A failed start-up keeps its status even when a stop signal or the
        // end of a dialog's loop came after it.
        if (dialogs.exitStatus() != 0)
            code = dialogs.exitStatus();
        qapp.setDialogs(nullptr);
        running = nullptr;
    }
    return code;
}
