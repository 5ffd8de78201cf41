// The updater of a Linux workstation, installed beside Kelvor. "System
// Update" starts it with "1" and then ends every running Kelvor. On Linux a
// new version comes as the hospital's Debian package, which the hospital's
// IT installs with apt; so this only tells the user that, and downloads,
// installs and starts nothing.
#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char* argv[]) {
    const QString text =
        QStringLiteral(
            "This workstation runs Kelvor %1 from the hospital's Debian package.\n\n"
            "A new version is installed by the hospital's IT department: they install the "
            "new package (apt install ./kelvor_VERSION_amd64.deb) on this workstation.\n\n"
            "Kelvor has been closed. Start it again from the menu; it runs the new "
            "version once IT has installed it.")
            .arg(QStringLiteral(KELVOR_VERSION));
    // Also on the standard error, for a workstation without a desktop and for
    // whoever looks at the session's log.
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));

    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kelvor Updater"));
    app.setDesktopFileName(QStringLiteral("kelvor"));
    QMessageBox::information(nullptr, QStringLiteral("Kelvor update"), text);
    return 0;
}
