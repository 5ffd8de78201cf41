// A workstation with the real editor window, offscreen, in a process of its
// own, for the tests of what survives the program being killed while the
// physician types. Connects to DATABASE (no password), logs in as USER with
// PASSWORD and does what its standard input says, one command a line:
//   answer yes|no|enter -> "answered": the next question is answered so
//                       (enter: its default button)
//   open STAY        -> "opened STAY" or "refused STAY"
//   type COLUMN TEXT -> "typed": TEXT typed key by key into that field
//   click COLUMN     -> "clicked": a click on that check box
//   show COLUMN      -> "shows TEXT": what the field shows ("checked" or
//                       "unchecked" for a check box)
//   document CAPTION -> "shown": the side panel's button (or the referral
//                       menu's item) of that caption clicked
//   save             -> "saved": the editor's "&Save" button clicked
//   quit             -> ends
// Every message and question of the program is written as "told: TEXT" or
// "asked: TEXT" (line breaks as "\n"). It prints "ready" once logged in.

#include "app/application.h"
#include "base/clock.h"
#include "base/dialogs.h"
#include "summary/stay.h"
#include "ui/summary/frfawindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>
#include <QtTest/QTest>

#include <cstdio>
#include <optional>

namespace {

void answer(const QString& line) {
    QString text = line;
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::printf("%s\n", qUtf8Printable(text));
    std::fflush(stdout);
}

// Tells every message on the standard output and answers questions as told.
class PrintedDialogs : public kelvor::Dialogs {
public:
    void information(const QString& text) override { answer(QStringLiteral("told: ") + text); }
    void warning(const QString& text) override { answer(QStringLiteral("told: ") + text); }
    void titledWarning(const QString& title, const QString& text) override {
        answer(QStringLiteral("told: ") + title + QStringLiteral(": ") + text);
    }
    void error(const QString& text) override { answer(QStringLiteral("told: ") + text); }
    // Answered as told, or as Enter would: the question's default button.
    bool confirm(const QString& text, Answer byDefault) override {
        answer(QStringLiteral("asked: ") + text);
        const Answer given = m_nextAnswer.value_or(byDefault);
        m_nextAnswer = Answer::No;
        return given == Answer::Yes;
    }
    bool execModal(kelvor::ModalWindow) override { return false; }
    void terminate(int) override {}

    std::optional<Answer> m_nextAnswer = Answer::No;
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: kelvor-test-typing DATABASE USER PASSWORD\n");
        return 1;
    }
    const QString database = QString::fromLocal8Bit(argv[1]);
    PrintedDialogs dialogs;
    kelvor::Application app(dialogs, kelvor::systemClock(), QDir::currentPath());
    try {
        app.dm_1.connectTo(database, QString());
    } catch (const kelvor::DbError& error) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error.message()));
        return 1;
    }
    if (!app.f_Login.login(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])))
        return 2;
    kelvor::RfaWindow window(app.f_RFA, app.dm_1.summaryData.qry_RFA,
                             app.dm_1.summaryData.qry_HospRec, app.dm_1.userData.brw_Kelvor,
                             dialogs, &app.companionDocuments, &app.referrals);
    answer(QStringLiteral("ready"));

    QTextStream in(stdin);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        const QString command = line.section(QLatin1Char(' '), 0, 0);
        const QString column = line.section(QLatin1Char(' '), 1, 1);
        if (command == QLatin1String("answer")) {
            if (column == QLatin1String("enter"))
                dialogs.m_nextAnswer.reset();
            else
                dialogs.m_nextAnswer = column == QLatin1String("yes") ? kelvor::Dialogs::Answer::Yes
                                                                      : kelvor::Dialogs::Answer::No;
            answer(QStringLiteral("answered"));
        } else if (command == QLatin1String("open")) {
            kelvor::Dataset& list = app.dm_1.listData.brw_IpdList;
            const int stayId = column.toInt();
            list.reopenWhere(QStringLiteral("WHERE D.ID = ?"), {stayId});
            const bool opened = !list.isEmpty() && app.f_RFA.openStay(kelvor::stayOfListRow(list));
            QCoreApplication::processEvents();
            answer((opened ? QStringLiteral("opened ") : QStringLiteral("refused ")) + column);
        } else if (command == QLatin1String("type")) {
            QWidget* field = window.findChild<QWidget*>(column);
            field->setFocus();
            QTest::keyClicks(field, line.section(QLatin1Char(' '), 2));
            answer(QStringLiteral("typed"));
        } else if (command == QLatin1String("click")) {
            window.findChild<QAbstractButton*>(column)->click();
            answer(QStringLiteral("clicked"));
        } else if (command == QLatin1String("show")) {
            QWidget* field = window.findChild<QWidget*>(column);
            QString shown;
            if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
                shown = memo->toPlainText();
            else if (auto* edit = qobject_cast<QLineEdit*>(field))
                shown = edit->text();
            else if (auto* box = qobject_cast<QAbstractButton*>(field))
                shown = box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
            answer(QStringLiteral("shows ") + shown);
        } else if (command == QLatin1String("document")) {
            // The side panel's button of the document, or the referral
            // menu's item of that caption.
            const QString caption = line.section(QLatin1Char(' '), 1);
            for (QPushButton* button : window.findChildren<QPushButton*>()) {
                if (button->text() == caption && !button->menu())
                    button->click();
                else if (button->menu()) {
                    for (QAction* item : button->menu()->actions()) {
                        if (item->text() == caption)
                            item->trigger();
                    }
                }
            }
            QCoreApplication::processEvents();
            answer(QStringLiteral("shown"));
        } else if (command == QLatin1String("save")) {
            for (QPushButton* button : window.findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String("&Save"))
                    button->click();
            }
            QCoreApplication::processEvents();
            answer(QStringLiteral("saved"));
        } else if (command == QLatin1String("quit")) {
            break;
        }
    }
    app.f_RFA.shutDown();
    return 0;
}
