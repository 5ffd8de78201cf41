#include "app/application.h"
#include "demodata.h"
#include "testdb.h"
#include "ui/app/fmainwindow.h"
#include "ui/base/uidialogs.h"
#include "ui/users/fuserstempwindow.h"
#include "ui/users/fuserswindow.h"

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
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::TestDb;

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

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

    QAction* users = window.findChild<QAction*>(u8("users"));
    ASSERT_NE(users, nullptr);
    users->trigger();
    auto* list = window.findChild<UsersWindow*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    const int before = list->grid()->model()->rowCount();
    EXPECT_EQ(before, app.dm_1.qry_User.recordCount());
    EXPECT_GT(before, 0);
    EXPECT_EQ(list->grid()->model()->headerData(2, Qt::Horizontal).toString(), u8("DOCTOR"));
    EXPECT_FALSE(list->grid()->model()->index(0, 2).data(Qt::DecorationRole).isNull());

    // Plays the administrator in the modal credentials window.
    QStringList messages;
    bool filled = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            box->reject();
        } else if (auto* credentials = qobject_cast<UserTempWindow*>(modal)) {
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

// The administrator clicks a user in the grid who is not the first row and
// presses "&Edit": the credentials window shows that user, and the save
// changes that user's row and no other.
TEST(UsersWindows, EditChangesTheUserSelectedInTheGrid) {
    TestDb db;
    QTemporaryDir dir;
    UiDialogs dialogs;
    Application app(dialogs, systemClock(), dir.path());
    MainWindow window(app, dialogs); // not shown: no start-up sequence
    app.dm_1.connectTo(db.path(), QString());
    const fixture::DemoUser& admin = fixture::demoUsers[0];
    ASSERT_TRUE(app.f_Login.login(u8(admin.login), u8(admin.password)));
    window.findChild<QAction*>(u8("users"))->trigger();
    auto* list = window.findChild<UsersWindow*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));

    const fixture::DemoUser& target = fixture::demoUsers[1];
    QAbstractItemModel* model = list->grid()->model();
    int row = 0;
    while (row < model->rowCount() && model->index(row, 0).data().toString() != u8(target.login))
        ++row;
    ASSERT_LT(row, model->rowCount());
    ASSERT_GT(row, 0) << "the target must not be the row current after opening";
    const QString firstName = model->index(0, 1).data().toString();
    const QRect cell = list->grid()->visualRect(model->index(row, 1));
    ASSERT_TRUE(list->grid()->viewport()->rect().contains(cell.center()));
    QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, cell.center());

    QStringList messages;
    QString shownLogin;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            box->reject();
        } else if (auto* credentials = qobject_cast<UserTempWindow*>(modal)) {
            if (!shownLogin.isNull() || !credentials->isVisible())
                return;
            const QList<QLineEdit*> edits = credentials->findChildren<QLineEdit*>();
            ASSERT_GE(edits.size(), 3);
            shownLogin = edits[0]->text();
            edits[2]->setText(u8("EDITED IN THE GRID"));
            button(credentials, "&Save")->click();
        }
    });
    user.start(20);
    button(list, "&Edit")->click();
    user.stop();

    EXPECT_TRUE(messages.isEmpty()) << messages.join(u8("\n")).toStdString();
    EXPECT_EQ(shownLogin.toUpper().toStdString(), u8(target.login).toUpper().toStdString());
    const QString name = u8("SELECT NAME FROM USERADMIN WHERE ID = ?");
    EXPECT_EQ(db.scalar(name, {target.id}).toString().toStdString(), "EDITED IN THE GRID");
    EXPECT_EQ(db.scalar(u8("SELECT COUNT(*) FROM USERADMIN WHERE NAME = ?"), {firstName}).toInt(),
              1);
}

} // namespace
