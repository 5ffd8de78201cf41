/*
 * Drives the users list and its modal credentials window the way an administrator would, against a
 * test database and a main window that is never shown. Each test connects, logs in as the first
 * demo user, triggers the "users" action, and then checks the grid's model and the USERADMIN
 * table. The credentials window and message boxes are modal and block inside the click that opens
 * them. A 20 ms QTimer started before that click therefore acts on QApplication::activeModalWidget
 * from inside the modal loop; it rejects message boxes and keeps their texts so tests can expect
 * none. UsersWindowsTest packages this set-up, and the timer pattern as whileModal.
 */
#include "app/application.h"
#include "base/literal.h"
#include "demodata.h"
#include "testdb.h"
#include "ui/app/fmainwindow.h"
#include "ui/base/uidialogs.h"
#include "ui/users/floginwindow.h"
#include "ui/users/fuserstempwindow.h"
#include "ui/users/fuserswindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::TestDb;

namespace {

// Matches the caption exactly, mnemonic ampersand included (so "&Save", not "Save"), over all
// descendants of window, and returns the first match or nullptr.
QPushButton* button(QWidget* window, const char* caption) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == s(caption))
            return b;
    return nullptr;
}

// The administrator opens "Settings" > "Users", adds a user through the
// credentials window, and sees the new user in the grid.
TEST(UsersWindows, AdministratorAddsAUserThroughTheWindows) {
    // Declared in this order so the database, directory and dialogs are built before Application
    // and MainWindow, and destroyed after them.
    TestDb db;
    QTemporaryDir dir;
    UiDialogs dialogs;
    Application app(dialogs, systemClock(), dir.path());
    MainWindow window(app, dialogs); // not shown: no start-up sequence
    app.dm_1.connectTo(db.path(), QString());
    const fixture::DemoUser& admin = fixture::demoUsers[0];
    ASSERT_TRUE(app.f_Login.login(s(admin.login), s(admin.password)));

    // The action is looked up by object name, not by its menu text.
    QAction* users = window.findChild<QAction*>(s("users"));
    ASSERT_NE(users, nullptr);
    users->trigger();
    auto* list = window.findChild<UsersWindow*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    // The row count is taken before the add and compared with the query's recordCount, so the grid
    // shows every record the query holds.
    const int before = list->grid()->model()->rowCount();
    EXPECT_EQ(before, app.dm_1.userData.qry_User.recordCount());
    EXPECT_GT(before, 0);
    // Column 2 is headed "DOCTOR", and its cells carry a decoration role value (an icon), not text
    // alone.
    EXPECT_EQ(list->grid()->model()->headerData(2, Qt::Horizontal).toString(), s("DOCTOR"));
    EXPECT_FALSE(list->grid()->model()->index(0, 2).data(Qt::DecorationRole).isNull());

    // Plays the administrator in the modal credentials window.
    QStringList messages;
    // The timer keeps firing while the credentials window is up and while it saves, so this flag
    // makes the fields be typed and Save clicked once only.
    bool filled = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        // Inside the modal loop this is the topmost modal window; a message box raised by the save
        // shows up here, is recorded and then rejected so the loop can go on.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            box->reject();
        } else if (auto* credentials = qobject_cast<UserTempWindow*>(modal)) {
            // A window can already be the active modal before it is shown; acting only when it is
            // visible avoids typing into a window that is still being set up.
            if (filled || !credentials->isVisible())
                return;
            filled = true;
            // The edits are taken in child order: login, password, name. The assert needs at least
            // three.
            const QList<QLineEdit*> edits = credentials->findChildren<QLineEdit*>();
            ASSERT_GE(edits.size(), 3);
            // The values are typed in lower case; the checks below expect "NURSE2" and "BAUTISTA,
            // LIZA", so the save stores them in upper case.
            edits[0]->setText(s("nurse2"));
            edits[1]->setText(s("pw2"));
            edits[2]->setText(s("bautista, liza"));
            for (QCheckBox* box : credentials->findChildren<QCheckBox*>())
                if (box->text() == s("Pharmacy Access"))
                    box->setChecked(true);
            button(credentials, "&Save")->click();
        }
    });
    // Started before the click because the click does not return until the modal window closes;
    // the timer's ticks are delivered by that window's own event loop.
    user.start(20);
    button(list, "&Add")->click();
    // Stopped only once the click has returned, that is, once the credentials window has closed.
    user.stop();

    EXPECT_TRUE(filled);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(s("\n")).toStdString();
    // Exactly one new row: the grid is refreshed after the save, without duplicating the new user.
    EXPECT_EQ(list->grid()->model()->rowCount(), before + 1);
    EXPECT_EQ(db.scalar(s("SELECT NAME FROM USERADMIN WHERE LOGINNAME = 'NURSE2'")).toString(),
              s("BAUTISTA, LIZA"));
    EXPECT_EQ(
        db.scalar(s("SELECT PHARMACYACCESS FROM USERADMIN WHERE LOGINNAME = 'NURSE2'")).toString(),
        s("Y"));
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
    ASSERT_TRUE(app.f_Login.login(s(admin.login), s(admin.password)));
    window.findChild<QAction*>(s("users"))->trigger();
    auto* list = window.findChild<UsersWindow*>();
    ASSERT_NE(list, nullptr);
    // The click below needs a mapped viewport with real geometry; isVisible alone does not
    // guarantee that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));

    const fixture::DemoUser& target = fixture::demoUsers[1];
    QAbstractItemModel* model = list->grid()->model();
    // Searches column 0 for the target's login exactly as the demo data spells it; if the search
    // runs off the end, the next assert fails.
    int row = 0;
    while (row < model->rowCount() && model->index(row, 0).data().toString() != s(target.login))
        ++row;
    ASSERT_LT(row, model->rowCount());
    // With the target on row 0, an Edit that ignored the click would still pass.
    ASSERT_GT(row, 0) << "the target must not be the row current after opening";
    // The name in row 0 is kept in order to check afterwards that this user was not renamed.
    const QString firstName = model->index(0, 1).data().toString();
    const QRect cell = list->grid()->visualRect(model->index(row, 1));
    // The click lands only if the cell's centre lies inside the viewport, i.e. the row is scrolled
    // into view.
    ASSERT_TRUE(list->grid()->viewport()->rect().contains(cell.center()));
    // The click makes the target the current row, and "&Edit" then opens it.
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
            // shownLogin stays null until the first fill, which keeps later ticks from editing and
            // saving again.
            if (!shownLogin.isNull() || !credentials->isVisible())
                return;
            const QList<QLineEdit*> edits = credentials->findChildren<QLineEdit*>();
            ASSERT_GE(edits.size(), 3);
            // Reads the login the window opened with before anything is changed.
            shownLogin = edits[0]->text();
            edits[2]->setText(s("EDITED IN THE GRID"));
            button(credentials, "&Save")->click();
        }
    });
    user.start(20);
    button(list, "&Edit")->click();
    user.stop();

    EXPECT_TRUE(messages.isEmpty()) << messages.join(s("\n")).toStdString();
    // Compared in upper case, so the check does not depend on how the window spells the login's
    // case.
    EXPECT_EQ(shownLogin.toUpper().toStdString(), s(target.login).toUpper().toStdString());
    const QString name = s("SELECT NAME FROM USERADMIN WHERE ID = ?");
    EXPECT_EQ(db.scalar(name, {target.id}).toString().toStdString(), "EDITED IN THE GRID");
    // Exactly one row still has the first user's name, so the save neither renamed that user nor
    // copied the name elsewhere.
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM USERADMIN WHERE NAME = ?"), {firstName}).toInt(),
              1);
}

// Main window and users window of a logged-in administrator; the main window
// is not shown, so start-up does not run.
class UsersWindowsTest : public ::testing::Test {
protected:
    // Each ASSERT here ends the test before its body runs, so the bodies can use list and search
    // without checks.
    void SetUp() override {
        app.dm_1.connectTo(db.path(), QString());
        ASSERT_TRUE(app.f_Login.login(s(admin.login), s(admin.password)));
        openUsers();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
        // The search field is found by object name; the pointer is kept across reopening the
        // window.
        search = list->findChild<QLineEdit*>(s("searchText"));
        ASSERT_NE(search, nullptr);
    }
    // Triggering the action again reopens the same window; list is looked up again all the same.
    void openUsers() {
        window.findChild<QAction*>(s("users"))->trigger();
        list = window.findChild<UsersWindow*>();
    }
    int rows() { return list->grid()->model()->rowCount(); }
    // Counts only rows with CANCELLED = 'N'; a grid with an empty search is expected to hold
    // exactly these.
    int activeUsers() {
        return db.scalar(s("SELECT COUNT(*) FROM USERADMIN WHERE CANCELLED = 'N'")).toInt();
    }
    // Plays the user in front of the modal windows that open during `action`:
    // `act` is called with each one, and message boxes are closed and kept.
    void whileModal(const std::function<void()>& action, const std::function<void(QWidget*)>& act) {
        // The timer and the lambda live only for this call. act is called on every tick while a
        // visible window other than a message box is modal, so act has to close that window or
        // guard itself against running twice.
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                messages << box->text();
                box->reject();
            } else if (modal && modal->isVisible()) {
                act(modal);
            }
        });
        user.start(20);
        action();
        user.stop();
    }

    // Members are built in declaration order, so app and window get dialogs and dir already
    // constructed, and are destroyed before them.
    TestDb db;
    QTemporaryDir dir;
    UiDialogs dialogs;
    Application app{dialogs, systemClock(), dir.path()};
    MainWindow window{app, dialogs};
    const fixture::DemoUser& admin = fixture::demoUsers[0];
    UsersWindow* list = nullptr;
    QLineEdit* search = nullptr;
    QStringList messages;
};

// Enter in the search field searches, and presses no button: no credentials
// window opens and no user ID is used up.
TEST_F(UsersWindowsTest, EnterInTheSearchFieldSearchesOnly) {
    // GEN_ID with an increment of 0 reads the generator's current value without advancing it, so
    // reading it twice shows whether an ID was used up.
    const QString generator = s("SELECT GEN_ID(USERADMINID, 0) FROM RDB$DATABASE");
    const qlonglong idBefore = db.scalar(generator).toLongLong();
    QStringList opened;
    whileModal(
        [&] {
            // Both Return and Enter are pressed, since a dialog's default button can react to
            // either; processEvents then delivers anything they queued.
            QTest::keyClicks(search, s("CRUZ"));
            QTest::keyClick(search, Qt::Key_Return);
            QTest::keyClick(search, Qt::Key_Enter);
            QApplication::processEvents();
        },
        [&](QWidget* modal) {
            // Whatever opens is named and rejected, so the action can return and the test can
            // report it.
            opened << modal->objectName();
            qobject_cast<QDialog*>(modal)->reject();
        });
    EXPECT_TRUE(opened.isEmpty()) << opened.join(s(", ")).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(s("\n")).toStdString();
    // "CRUZ" matches exactly one user in the demo data.
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(db.scalar(generator).toLongLong(), idBefore);
    // No pending changes means the key presses did not start an insert or an edit.
    EXPECT_FALSE(app.dm_1.userData.qry_User.hasPendingChanges());
}

// A search that finds nobody shows the grid's no-data text; a list with
// users hides it.
TEST_F(UsersWindowsTest, EmptyListShowsTheGridsEmptyText) {
    // The label is a child of the viewport, looked up by object name.
    auto* empty = list->grid()->viewport()->findChild<QLabel*>(s("emptyText"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), s("No Display To Display"));
    ASSERT_GT(rows(), 0);
    EXPECT_FALSE(empty->isVisible());

    QTest::keyClicks(search, s("NOBODY BY THIS NAME"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(empty->isVisible());
    // The label covers the whole viewport.
    EXPECT_EQ(empty->size(), list->grid()->viewport()->size());

    // selectAll plus Backspace empties the field; Return then searches with no text, which brings
    // back every active user.
    search->selectAll();
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(rows(), activeUsers());
    EXPECT_FALSE(empty->isVisible());
}

// Closed after a search and opened again, the window starts with an empty
// search field over every active user.
TEST_F(UsersWindowsTest, ReopeningStartsWithAnEmptySearch) {
    QTest::keyClicks(search, s("CRUZ"));
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(rows(), 1);
    // Close hides the window; list keeps pointing at the same object, which openUsers shows again.
    button(list, "&Close")->click();
    ASSERT_FALSE(list->isVisible());

    openUsers();
    ASSERT_TRUE(list->isVisible());
    // search came from SetUp and is still valid, so the reopened window is the same object with
    // its field cleared, not a new window.
    EXPECT_EQ(search->text(), QString());
    EXPECT_EQ(rows(), activeUsers());
}

// "Log off" closes the users window before the next user logs in.
TEST_F(UsersWindowsTest, LogOffClosesTheUsersWindow) {
    const fixture::DemoUser& next = fixture::demoUsers[1];
    // The next user must not be an administrator; the test checks that the list is gone for the
    // next session.
    ASSERT_FALSE(next.administrator);
    // Starts true so the expectation below fails if the login window never appears.
    bool listShownAtLogin = true;
    whileModal([&] { window.findChild<QAction*>(s("logOff"))->trigger(); },
               [&](QWidget* modal) {
                   auto* login = qobject_cast<LoginWindow*>(modal);
                   if (!login)
                       return;
                   // Taken at the moment the login window is up, before the next user logs in.
                   listShownAtLogin = list->isVisible();
                   auto* user = login->findChild<QLineEdit*>(s("userName"));
                   auto* password = login->findChild<QLineEdit*>(s("password"));
                   QTest::keyClicks(user, s(next.login));
                   QTest::keyClicks(password, s(next.password));
                   // The login button is found by object name, unlike the captioned buttons above.
                   login->findChild<QPushButton*>(s("login"))->click();
               });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(s("\n")).toStdString();
    EXPECT_FALSE(dialogs.terminated());
    EXPECT_EQ(app.session.userid, next.id);
    EXPECT_FALSE(listShownAtLogin);
    EXPECT_FALSE(list->isVisible());
    // Besides being hidden, the window is left with an empty grid.
    EXPECT_EQ(rows(), 0);
}

// A user linked to a physician who is no longer listed shows an empty
// physician, not the record's number; saving keeps the link as stored.
TEST_F(UsersWindowsTest, PhysicianNoLongerListedShowsNothing) {
    const fixture::DemoUser& cruz = fixture::demoUsers[2];
    // The user has to be linked to a physician for the test to mean anything.
    ASSERT_GT(cruz.pfid, 0);
    // Cancelling the physician takes them out of the listed physicians while USERADMIN keeps the
    // link.
    db.exec(s("UPDATE HIS_PHYSICIANSLIST SET CANCELLED = 'Y' WHERE ID = ?"), {cruz.pfid});
    // Reopening reloads the list so the cancelled physician is seen.
    openUsers();
    // locate makes Cruz the current record, and "&Edit" opens that record.
    ASSERT_TRUE(app.dm_1.userData.qry_User.locate(s("ID"), cruz.id));

    // The sentinel tells a credentials window that never showed from one showing an empty
    // physician.
    QString shown = s("(not shown)");
    whileModal([&] { button(list, "&Edit")->click(); },
               [&](QWidget* modal) {
                   auto* credentials = qobject_cast<UserTempWindow*>(modal);
                   if (!credentials)
                       return;
                   shown = credentials->findChild<QComboBox*>()->currentText();
                   button(credentials, "&Save")->click();
               });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(s("\n")).toStdString();
    EXPECT_EQ(shown, QString());
    // Saving with an empty combo box still leaves PFID as it was stored.
    EXPECT_EQ(db.scalar(s("SELECT PFID FROM USERADMIN WHERE ID = ?"), {cruz.id}).toInt(),
              cruz.pfid);
}

// The users and credentials windows are fixed-size dialogs, and the
// password's show/hide button carries an icon, not a character of a font.
TEST_F(UsersWindowsTest, FixedSizeDialogsAndThePasswordButtonsIcon) {
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(list->minimumSize(), list->maximumSize());
    QSize credentialsMin;
    QSize credentialsMax;
    QString buttonText = s("(not shown)");
    QImage buttonIcon;
    whileModal([&] { button(list, "&Edit")->click(); },
               [&](QWidget* modal) {
                   auto* credentials = qobject_cast<UserTempWindow*>(modal);
                   if (!credentials)
                       return;
                   credentialsMin = credentials->minimumSize();
                   credentialsMax = credentials->maximumSize();
                   auto* show = credentials->findChild<QToolButton*>(s("showPassword"));
                   if (show) {
                       buttonText = show->text();
                       buttonIcon = show->icon().pixmap(16, 16).toImage();
                   }
                   credentials->reject();
               });
    // A default QSize is invalid, so a valid one shows the credentials window was really seen.
    EXPECT_TRUE(credentialsMin.isValid());
    EXPECT_EQ(credentialsMin, credentialsMax);
    EXPECT_EQ(buttonText, QString());
    ASSERT_FALSE(buttonIcon.isNull());
    int drawn = 0;
    // Counts pixels with non-zero alpha in the 16x16 rendering; more than 10 means the icon draws
    // something.
    for (int y = 0; y < buttonIcon.height(); ++y)
        for (int x = 0; x < buttonIcon.width(); ++x)
            drawn += qAlpha(buttonIcon.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(drawn, 10);
}

} // namespace
