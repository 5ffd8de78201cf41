// One workstation of the server tests, in a process of its own: connects to
// DATABASE as the database account DBUSER (default SYSDBA) with wire
// encryption as ENCRYPTION says ("required", "disabled"; default: Firebird's
// choice), logs in as USER and then does what its standard input says, one
// command a line, answering each on its standard output:
//   open STAY   -> "opened STAY" or "refused STAY"
//   type TEXT   -> "typed": TEXT becomes the open summary's history
//   complaint TEXT -> "typed": TEXT becomes the stay's chief complaint
//   save        -> "saved" or "failed"
//   post        -> "posted" or "failed", answering Yes to its question
//   unpost STAY -> "unposted" or "failed", giving remarks
//   list FROM TO -> "list E N Y": the counts of the stays discharged between
//                  the dates (yyyy-MM-dd) with no summary, a draft, posted
//   close       -> "closed" or "failed"
//   print STAY FOLDER -> "printed" or "failed": the stay's CF4 as a PDF file
//                  in FOLDER
//   quit        -> ends
// The first two lines of its standard input are the database password and
// the user's password. It prints "ready" once logged in.

#include "app/application.h"
#include "app/cf4export.h"
#include "app/consoledialogs.h"
#include "app/inpatientsearch.h"
#include "base/clock.h"
#include "summary/stay.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// Says No to every question, as a careful user would, except the posting's,
// which the "post" command asks to be answered Yes.
class Dialogs : public kelvor::ConsoleDialogs {
public:
    bool confirm(const QString& text, Answer = Answer::No) override {
        if (!yes)
            return ConsoleDialogs::confirm(text);
        std::fprintf(stderr, "%s (answered Yes)\n", qUtf8Printable(text));
        return true;
    }
    // The remarks window of an unposting, filled and accepted.
    bool execModal(kelvor::ModalWindow window) override {
        if (window != kelvor::ModalWindow::UnpostRemarks || !unpostRemarks)
            return ConsoleDialogs::execModal(window);
        unpostRemarks->setRemarks(QStringLiteral("UNPOSTED BY THE SERVER TESTS"));
        return true;
    }
    bool yes = false;
    kelvor::Tf_UnpostRemarks* unpostRemarks = nullptr;
};

void answer(const QString& line) {
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qapp(argc, argv);
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr,
                     "usage: kelvor-test-workstation DATABASE USER [DBUSER [ENCRYPTION]]\n");
        return 1;
    }
    const QString database = QString::fromLocal8Bit(argv[1]);
    const QString user = QString::fromLocal8Bit(argv[2]);
    kelvor::DatabaseLogin login;
    if (argc > 3)
        login.user = QString::fromLocal8Bit(argv[3]);
    const QString encryption = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    if (encryption == QLatin1String("required"))
        login.encryption = kelvor::DatabaseLogin::Encryption::Required;
    else if (encryption == QLatin1String("disabled"))
        login.encryption = kelvor::DatabaseLogin::Encryption::Disabled;
    QTextStream in(stdin);
    login.password = in.readLine();
    const QString password = in.readLine();

    Dialogs dialogs;
    kelvor::Application app(dialogs, kelvor::systemClock(), QDir::currentPath());
    try {
        app.dm_1.connectTo(database, login);
    } catch (const kelvor::DbError& error) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error.message()));
        return 1;
    }
    dialogs.unpostRemarks = &app.f_UnpostRemarks;
    if (!app.f_Login.login(user, password))
        return 2;
    answer(QStringLiteral("ready"));

    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString command = words.value(0);
        if (command == QLatin1String("open")) {
            kelvor::Dataset& list = app.dm_1.listData.brw_IpdList;
            const int stayId = words.value(1).toInt();
            bool opened = false;
            try {
                list.reopenWhere(QStringLiteral("WHERE D.ID = ?"), {stayId});
                opened = !list.isEmpty() && app.f_RFA.openStay(kelvor::stayOfListRow(list));
            } catch (const kelvor::DbError& error) {
                std::fprintf(stderr, "%s\n", qUtf8Printable(error.message()));
            }
            answer((opened ? QStringLiteral("opened ") : QStringLiteral("refused ")) +
                   QString::number(stayId));
        } else if (command == QLatin1String("type")) {
            app.dm_1.summaryData.qry_RFA.setValue(QStringLiteral("HISTORYOFPRESENTILLNESS"),
                                                  line.mid(5));
            answer(QStringLiteral("typed"));
        } else if (command == QLatin1String("complaint")) {
            app.dm_1.summaryData.qry_HospRec.setValue(QStringLiteral("CHIEFCOMPLAINT"),
                                                      line.mid(10));
            app.f_RFA.columnWritten(QStringLiteral("CHIEFCOMPLAINT"));
            answer(QStringLiteral("typed"));
        } else if (command == QLatin1String("post")) {
            dialogs.yes = true;
            const bool posted = app.f_RFA.post();
            dialogs.yes = false;
            answer(posted ? QStringLiteral("posted") : QStringLiteral("failed"));
        } else if (command == QLatin1String("unpost")) {
            kelvor::Dataset& list = app.dm_1.listData.brw_IpdList;
            bool unposted = false;
            try {
                list.reopenWhere(QStringLiteral("WHERE D.ID = ?"), {words.value(1).toInt()});
                dialogs.yes = true;
                unposted =
                    !list.isEmpty() && app.f_UnpostRemarks.unpost(kelvor::stayOfListRow(list));
            } catch (const kelvor::DbError& error) {
                std::fprintf(stderr, "%s\n", qUtf8Printable(error.message()));
            }
            dialogs.yes = false;
            answer(unposted ? QStringLiteral("unposted") : QStringLiteral("failed"));
        } else if (command == QLatin1String("list")) {
            kelvor::InpatientFilter filter;
            filter.discharged = true;
            filter.from = QDate::fromString(words.value(1), Qt::ISODate);
            filter.to = QDate::fromString(words.value(2), Qt::ISODate);
            try {
                const kelvor::InpatientCounts counts = kelvor::searchInpatients(
                    app.dm_1.db_1, app.dm_1.serverTime, app.dm_1.userData.tb_TempID,
                    app.dm_1.listData, filter);
                answer(QStringLiteral("list %1 %2 %3")
                           .arg(counts.empty)
                           .arg(counts.draft)
                           .arg(counts.posted));
            } catch (const kelvor::DbError& error) {
                std::fprintf(stderr, "%s\n", qUtf8Printable(error.message()));
                answer(QStringLiteral("failed"));
            }
        } else if (command == QLatin1String("save")) {
            answer(app.f_RFA.save(false) ? QStringLiteral("saved") : QStringLiteral("failed"));
        } else if (command == QLatin1String("close")) {
            answer(app.f_RFA.close() ? QStringLiteral("closed") : QStringLiteral("failed"));
        } else if (command == QLatin1String("print")) {
            const kelvor::Cf4Export::Outcome printed =
                kelvor::Cf4Export(app).stay(words.value(1).toInt(), words.value(2));
            for (const QString& reason : printed.skipped)
                std::fprintf(stderr, "%s\n", qUtf8Printable(reason));
            answer(printed.written == 1 ? QStringLiteral("printed") : QStringLiteral("failed"));
        } else if (command == QLatin1String("quit")) {
            break;
        }
    }
    app.f_RFA.shutDown();
    return 0;
}
