/*
 * Adds a user through the users list and its modal credentials window as an administrator would,
 * on a test database with an unshown main window. A 20 ms QTimer started before the "&Add" click
 * acts on the active modal widget from inside the modal loop: it fills the credentials and saves
 * once, and rejects and records any message box. The test then compares the grid's row count and
 * the stored name and pharmacy flag.
 */
#include "app/application.h"
#include "demodata.h"
#include "testdb.h"
#include "ui/mainwindow.h"
#include "ui/uidialogs.h"
#include "ui/userswindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::TestDb;

namespace {

// Builds a QString from a UTF-8 literal.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Exact caption match, ampersand included; nullptr when no descendant button carries it.
QPushButton* button(QWidget* window, const char* caption) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == u8(caption))
            return b;
    return nullptr;
}

// The administrator opens "Settings" > "Users", adds a user through the
// credentials window, and sees the new user in the grid.
TEST(UsersWindows, AdministratorAddsAUserThroughTheWindows) {
    TestDb db;
    QTemporaryDir dir;
    UiDialogs dialogs;
    Application app(dialogs, systemClock(), dir.path());
    MainWindow window(app, dialogs); // not shown: no start-up sequence
    app.dm_1.connectTo(db.path(), QString());
    const fixture::DemoUser& admin = fixture::demoUsers[0];
    ASSERT_TRUE(app.f_Login.login(u8(admin.login), u8(admin.password)));

    // The menu action is found by the object name "Users1".
    QAction* users = window.findChild<QAction*>(u8("Users1"));
    ASSERT_NE(users, nullptr);
    users->trigger();
    auto* list = window.findChild<UsersWindow*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    const int before = list->grid()->model()->rowCount();
    // The grid's row count has to equal the query's record count before the add.
    EXPECT_EQ(before, app.dm_1.qry_User.recordCount());
    EXPECT_GT(before, 0);
    EXPECT_EQ(list->grid()->model()->headerData(2, Qt::Horizontal).toString(), u8("DOCTOR"));
    EXPECT_FALSE(list->grid()->model()->index(0, 2).data(Qt::DecorationRole).isNull());

    // Plays the administrator in the modal credentials window.
    QStringList messages;
    // Ticks go on while the window saves, so the flag stops a second fill.
    bool filled = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            box->reject();
        } else if (auto* credentials = qobject_cast<CredentialsDialog*>(modal)) {
            if (filled || !credentials->isVisible())
                return;
            filled = true;
            const QList<QLineEdit*> edits = credentials->findChildren<QLineEdit*>();
            ASSERT_GE(edits.size(), 3);
            edits[0]->setText(u8("nurse2"));
            edits[1]->setText(u8("pw2"));
            edits[2]->setText(u8("bautista, liza"));
            for (QCheckBox* box : credentials->findChildren<QCheckBox*>())
                if (box->text() == u8("Pharmacy Access"))
                    box->setChecked(true);
            button(credentials, "&Save")->click();
        }
    });
    // Started before the click, which blocks until the credentials window closes.
    user.start(20);
    button(list, "&Add")->click();
    user.stop();

    EXPECT_TRUE(filled);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u8("\n")).toStdString();
    EXPECT_EQ(list->grid()->model()->rowCount(), before + 1);
    EXPECT_EQ(db.scalar(u8("SELECT NAME FROM USERADMIN WHERE LOGINNAME = 'NURSE2'")).toString(),
              u8("BAUTISTA, LIZA"));
    EXPECT_EQ(
        db.scalar(u8("SELECT PHARMACYACCESS FROM USERADMIN WHERE LOGINNAME = 'NURSE2'")).toString(),
        u8("Y"));
}

} // namespace
