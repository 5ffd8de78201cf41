// kelvor-print: a document of a hospital's stays as PDF files, without any
// window; for example the claims office's export of a month's CF4s.
//
//   kelvor-print --user LOGIN --from MM/DD/YYYY --to MM/DD/YYYY --out FOLDER
//   kelvor-print --user LOGIN --stay ID --out FOLDER [--document ds]
//   kelvor-print --user LOGIN --stay ID --out FOLDER --format xml
//
// --document: cf4 (the default), ds (Discharge Summary), medabs (Medical
// Abstract), pcr (Patient's Clinical Record), ob (OB History and PE), cf3.
// --format (the CF4 only): pdf (the default), xml (the electronic CF4 of a
// posted summary the insurer would accept) or both.
//
//   kelvor-print --grants USER [--role ROLE]
//
// --grants prints, without opening any database, the SQL that gives the
// database account USER (through ROLE when given) what Kelvor needs of the
// hospital database and no more; IT runs it once as SYSDBA with isql. It is
// made from the program's own list of its queries, so it always matches the
// version that prints it.
//
// It works in the folder that holds config.txt, as Kelvor does. The user's
// password is read from the standard input (typed without echo at a
// terminal), never from the command line.

#include "app/application.h"
#include "app/cf4export.h"
#include "app/config.h"
#include "app/consoledialogs.h"
#include "base/datetext.h"
#include "data/grants.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <io.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// Whether the standard stream numbered `fd` (0 in, 2 error) is a terminal.
bool isTerminal(int fd) {
#ifdef Q_OS_WIN
    return _isatty(fd) != 0;
#else
    return isatty(fd) != 0;
#endif
}

QString readPassword() {
    const bool terminal = isTerminal(0);
#ifdef Q_OS_WIN
    const HANDLE console = GetStdHandle(STD_INPUT_HANDLE);
    DWORD saved = 0;
    if (terminal) {
        std::fprintf(stderr, "Password: ");
        GetConsoleMode(console, &saved);
        SetConsoleMode(console, saved & ~DWORD(ENABLE_ECHO_INPUT));
    }
#else
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "Password: ");
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
#endif
    QTextStream in(stdin);
    const QString password = in.readLine();
    if (terminal) {
#ifdef Q_OS_WIN
        SetConsoleMode(console, saved);
#else
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
#endif
        std::fprintf(stderr, "\n");
    }
    return password;
}

} // namespace

int main(int argc, char* argv[]) {
    // Printing needs fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qapp(argc, argv);
    qapp.setApplicationName(QStringLiteral("kelvor-print"));

    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Prints the CF4s of stays to PDF files, one file per stay, or writes "
                       "their electronic CF4s."));
    options.addHelpOption();
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Login name."),
                                  QStringLiteral("login"));
    const QCommandLineOption from(QStringLiteral("from"),
                                  QStringLiteral("First day of discharge (MM/DD/YYYY)."),
                                  QStringLiteral("date"));
    const QCommandLineOption to(QStringLiteral("to"),
                                QStringLiteral("Last day of discharge (MM/DD/YYYY)."),
                                QStringLiteral("date"));
    const QCommandLineOption stay(QStringLiteral("stay"), QStringLiteral("One stay's number."),
                                  QStringLiteral("id"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the PDFs."),
                                 QStringLiteral("folder"));
    const QCommandLineOption document(
        QStringLiteral("document"),
        QStringLiteral("cf4 (the default), ds, medabs, pcr, ob or cf3."), QStringLiteral("name"),
        QStringLiteral("cf4"));
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("pdf (the default), xml (the electronic CF4) or both; xml and both for "
                       "the CF4 only."),
        QStringLiteral("files"), QStringLiteral("pdf"));
    const QCommandLineOption grants(
        QStringLiteral("grants"),
        QStringLiteral("Print the GRANT statements Kelvor's database account needs, and exit."),
        QStringLiteral("account"));
    const QCommandLineOption role(
        QStringLiteral("role"),
        QStringLiteral("With --grants: grant to this Firebird role, and the role to the account."),
        QStringLiteral("role"));
    options.addOptions({user, from, to, stay, out, document, format, grants, role});
    options.process(qapp);

    if (options.isSet(grants)) {
        static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
        const QString account = options.value(grants);
        const QString roleName = options.value(role);
        if (!plainName.match(account).hasMatch() ||
            (!roleName.isEmpty() && !plainName.match(roleName).hasMatch())) {
            std::fprintf(stderr, "--grants and --role take a plain database name (letters, "
                                 "digits, _ and $, starting with a letter).\n");
            return 1;
        }
        std::printf("-- What Kelvor needs of the hospital database, for %s.\n"
                    "-- Run once as SYSDBA, e.g. isql-fb -user SYSDBA -i grants.sql "
                    "SERVER:DATABASE\n",
                    qUtf8Printable(account.toUpper()));
        for (const QString& statement :
             kelvor::grantStatements(account.toUpper(), roleName.toUpper()))
            std::printf("%s;\n", qUtf8Printable(statement));
        std::printf("COMMIT;\n");
        return 0;
    }

    const QDate first = kelvor::datetext::parseDate(options.value(from));
    const QDate last = kelvor::datetext::parseDate(options.value(to));
    bool stayGiven = false;
    const int stayId = options.value(stay).toInt(&stayGiven);
    const bool range = first.isValid() && last.isValid() && first <= last;
    const QHash<QString, kelvor::DocumentMode> documents = {
        {QStringLiteral("cf4"), kelvor::DocumentMode::Cf4},
        {QStringLiteral("ds"), kelvor::DocumentMode::DischargeSummary},
        {QStringLiteral("medabs"), kelvor::DocumentMode::MedicalAbstract},
        {QStringLiteral("pcr"), kelvor::DocumentMode::ClinicalRecord},
        {QStringLiteral("ob"), kelvor::DocumentMode::ObHistory},
        {QStringLiteral("cf3"), kelvor::DocumentMode::Cf3}};
    const QString documentName = options.value(document).toLower();
    const QHash<QString, kelvor::Cf4Export::Files> formats = {
        {QStringLiteral("pdf"), kelvor::Cf4Export::Files::Pdf},
        {QStringLiteral("xml"), kelvor::Cf4Export::Files::Xml},
        {QStringLiteral("both"), kelvor::Cf4Export::Files::PdfAndXml}};
    const QString formatName = options.value(format).toLower();
    if (!options.isSet(user) || !options.isSet(out) || range == stayGiven ||
        !documents.contains(documentName) || !formats.contains(formatName) ||
        (formatName != QLatin1String("pdf") && documentName != QLatin1String("cf4"))) {
        std::fprintf(stderr,
                     "Give --user, --out and either --from and --to (MM/DD/YYYY, "
                     "the first not after the last) or --stay; --document is one of cf4, ds, "
                     "medabs, pcr, ob, cf3; --format is pdf, or for the CF4 xml or both.\n\n%s",
                     qUtf8Printable(options.helpText()));
        return 1;
    }

    kelvor::ConsoleDialogs dialogs;
    const QString systemDir = kelvor::systemConfigFolder();
    const QString workingDir = kelvor::configFolder(QDir::currentPath(), systemDir);
    kelvor::Application app(dialogs, kelvor::systemClock(), workingDir);
    try {
        const kelvor::Config config = kelvor::readConfig(workingDir);
        if (!config.found) {
            if (systemDir.isEmpty())
                std::fprintf(stderr, "config.txt not found in %s.\n", qUtf8Printable(workingDir));
            else
                std::fprintf(stderr, "config.txt not found in %s nor in %s.\n",
                             qUtf8Printable(workingDir), qUtf8Printable(systemDir));
            return 1;
        }
        app.dm_1.connectTo(config.database, kelvor::databaseLogin(workingDir));
    } catch (const kelvor::DbError& error) {
        std::fprintf(stderr, "The database cannot be opened: %s\n",
                     qUtf8Printable(error.message()));
        return 1;
    }
    // Nobody prints without a valid login; it tells why it failed.
    if (!app.f_Login.login(options.value(user), readPassword()))
        return 2;

    kelvor::Cf4Export exporter(app, documents.value(documentName), formats.value(formatName));
    const bool shown = isTerminal(2);
    const auto progress = [shown](int done, int total) {
        if (shown)
            std::fprintf(stderr, "\rPrinting %d of %d", done, total);
        else if (done == total || done % 100 == 0)
            std::fprintf(stderr, "Printed %d of %d\n", done, total);
    };
    const kelvor::Cf4Export::Outcome outcome =
        range ? exporter.discharged(first, last, options.value(out), progress)
              : exporter.stay(stayId, options.value(out));
    if (shown)
        std::fprintf(stderr, "\n");
    for (const QString& line : outcome.skipped)
        std::fprintf(stderr, "Not written: %s\n", qUtf8Printable(line));
    std::printf("%d file(s) written to %s\n", outcome.written,
                qUtf8Printable(QDir(options.value(out)).absolutePath()));
    return outcome.skipped.isEmpty() ? 0 : 3;
}
