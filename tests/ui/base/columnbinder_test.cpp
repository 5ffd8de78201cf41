/*
 * Tests the filter that decides what typed or pasted text a field keeps, and ColumnBinder, which
 * ties check boxes, line edits, a plain-text edit, a date field and a combo box to columns of one
 * dataset row. The table test calls acceptTextInput directly, with a check that lets through only
 * Latin-1 characters. The fixture sets known values on one summary row, opens the dataset on that
 * row alone, binds one control per column by object name and shows the window. Each test then
 * drives the controls with real mouse and key events and reads back what reached the row or the
 * database.
 */
#include "base/literal.h"
#include "data/dataset.h"
#include "testdb.h"
#include "ui/base/columnbinder.h"
#include "ui/base/datefield.h"
#include "ui/base/uidialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::TestDb;

namespace {

// Refuses what Latin-1 cannot hold, as a WIN1252 database refuses "Ω".
QString latin1Only(const QString& character) {
    // An empty result means the character is accepted. A character beyond the BMP arrives as two
    // UTF-16 units, so its size is 2 and it is always refused, as the emoji case in the table
    // below expects.
    return character.size() == 1 && character[0].unicode() < 256
               ? QString()
               : QStringLiteral("\"%1\" cannot be stored.").arg(character);
}

// Types `text` as key presses carrying the characters, as a keyboard does
// for letters that have no key code of their own ("Ω").
void type(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate and its low surrogate are sent in one event so the character stays
        // whole; the extra step at the end of the loop then skips the low half.
        const qsizetype units = text[i].isHighSurrogate() ? 2 : 1;
        // Key code 0 means the widget gets only the text, as it does for a letter with no key of
        // its own.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, units));
        QApplication::sendEvent(widget, &press);
        i += units - 1;
    }
}

// Clicks a check box on its box: the middle of a wide one is past its caption.
void click(QCheckBox* box) {
    // An x of 6 lands on the indicator at the left edge, halfway down.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

TEST(TextInput, KeepsWhatFitsAndWhatTheDatabaseCanStore) {
    // Each case gives the text before and after one edit, the column width (0 for none), the
    // capitals and several-lines flags, and the text, cursor and whether a refusal hint is
    // expected. For example, "full field takes nothing more" inserts X into ABCDE with a width of
    // 5: X is refused, the text stays ABCDE, the cursor stays at 2 where X was typed, and a hint
    // is given.
    const struct {
        const char* name;
        const char* previous;
        const char* current;
        int maxLength;
        bool upperCase;
        bool multiLine;
        const char* text;
        int cursor;
        bool hint;
    } cases[] = {
        {"typed at the end", "AB", "ABC", 10, false, false, "ABC", 3, false},
        {"typed in the middle", "AC", "ABC", 10, false, false, "ABC", 2, false},
        {"deleted", "ABC", "AC", 10, false, false, "AC", 1, false},
        {"unstorable character dropped", "AB", "AΩB", 10, false, false, "AB", 1, true},
        {"unstorable among storable, pasted", "", "xΩyΩz", 10, false, false, "xyz", 3, true},
        {"character beyond the BMP dropped whole", "A", "A😀", 10, false, false, "A", 1, true},
        {"accented Latin letter kept", "", "PEÑA", 10, false, false, "PEÑA", 4, false},
        {"paste cut to the column's width", "ABC", "ABC123456789", 5, false, false, "ABC12", 5,
         true},
        {"full field takes nothing more", "ABCDE", "ABXCDE", 5, false, false, "ABCDE", 2, true},
        {"no width: anything fits", "", "0123456789", 0, false, false, "0123456789", 10, false},
        {"capitals field", "A", "Ab", 10, true, false, "AB", 2, false},
        {"capitals only for what was typed", "ab", "abc", 10, true, false, "abC", 3, false},
        {"replacing a selection", "HELLO", "HEXO", 10, false, false, "HEXO", 3, false},
        {"pasted backspace dropped", "", "a\bb", 10, false, false, "ab", 2, false},
        {"other control characters dropped", "", "x\x01y\x7fz\x1b", 10, false, false, "xyz", 3,
         false},
        {"tab dropped from one line", "AB", "A\tB", 10, false, false, "AB", 1, false},
        {"line break dropped from one line", "AB", "A\r\nB", 10, false, false, "AB", 1, false},
        {"tab kept in several lines", "AB", "A\tB", 10, false, true, "A\tB", 2, false},
        {"line break kept in several lines", "AB", "A\nB", 10, false, true, "A\nB", 2, false},
        {"backspace dropped from several lines", "AB", "A\b\001B", 10, false, true, "AB", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the characters that differ between previous and current count as new. That is why
        // "capitals only for what was typed" upper-cases only the inserted c, giving abC.
        const TextInput input = acceptTextInput(s(c.previous), s(c.current), c.maxLength,
                                                c.upperCase, c.multiLine, latin1Only);
        EXPECT_EQ(input.text, s(c.text));
        EXPECT_EQ(input.cursor, c.cursor);
        // The hint is streamed so that a failing case shows the message it produced.
        EXPECT_EQ(!input.hint.isEmpty(), c.hint) << input.hint.toStdString();
    }
}

// One summary row of the fixture, open for editing through the binder.
class ColumnBinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        module = db.openModule();
        // The lowest existing ID is used; the assertion stops the fixture if the table has no row.
        id = db.scalar(s("SELECT MIN(ID) FROM HIS_PHICCF4")).toInt();
        ASSERT_GT(id, 0);
        // These known values are what every test starts from: one check box set, one null, text in
        // both line edits and the memo, and a date.
        db.exec(s("UPDATE HIS_PHICCF4 SET HEENTEN = 'Y', CVSEN = NULL, GRAVIDITY = 'G2', "
                  "HEIGHT = 36.6, LMP = '2024-03-05', HEENOTH = 'clear' WHERE ID = ?"),
                {id});
        // This narrows the summary query to the chosen ID, so the dataset opens on exactly one
        // row, as the assertion below checks.
        summary().setLine(2, s("WHERE ID = ?"), {id});
        summary().open();
        ASSERT_EQ(summary().recordCount(), 1);

        binder = std::make_unique<ColumnBinder>(summary(), dialogs);
        // The same Latin-1-only check as the table test, so Ω is refused by every bound text
        // control.
        binder->setCharacterCheck(latin1Only);
        auto* layout = new QVBoxLayout(&window);
        for (const char* name : {"HEENTEN", "CVSEN"}) {
            auto* box = new QCheckBox(s(name));
            // The object name is the column the control stands for; control() finds the control
            // again by the same name.
            box->setObjectName(s(name));
            layout->addWidget(box);
            binder->bindCheckBox(box);
        }
        for (const char* name : {"GRAVIDITY", "HEIGHT"}) {
            auto* edit = new QLineEdit;
            edit->setObjectName(s(name));
            layout->addWidget(edit);
            binder->bindLineEdit(edit);
        }
        auto* others = new QPlainTextEdit;
        others->setObjectName(s("HEENOTH"));
        layout->addWidget(others);
        binder->bindTextEdit(others);
        auto* lmp = new DateField;
        lmp->setObjectName(s("LMP"));
        layout->addWidget(lmp);
        binder->bindDateField(lmp);
        // The window must be shown and exposed before the tests run, or clicks and focus changes
        // would not reach the widgets.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    Dataset& summary() { return module->summaryData.qry_RFA; }
    // qobject_cast gives null if the control bound to the column is of another kind.
    template <typename T> T* control(const char* column) {
        return qobject_cast<T*>(binder->control(s(column)));
    }
    QString stored(const char* column) { return summary().value(s(column)).toString(); }

    TestDb db;
    std::unique_ptr<ProgramData> module;
    int id = 0;
    UiDialogs dialogs;
    QWidget window;
    std::unique_ptr<ColumnBinder> binder;
};

TEST_F(ColumnBinderTest, ControlsShowTheCurrentRow) {
    EXPECT_TRUE(control<QCheckBox>("HEENTEN")->isChecked());
    // CVSEN was set to NULL in SetUp and shows as unchecked.
    EXPECT_FALSE(control<QCheckBox>("CVSEN")->isChecked()) << "null reads as cleared";
    EXPECT_EQ(control<QLineEdit>("GRAVIDITY")->text(), s("G2"));
    // maxLength comes from the column's width, not from anything set in SetUp.
    EXPECT_EQ(control<QLineEdit>("GRAVIDITY")->maxLength(), 10) << "the column's width";
    EXPECT_EQ(control<QLineEdit>("HEIGHT")->text(), s("36.6")) << "a 4-byte float as typed";
    EXPECT_EQ(control<QPlainTextEdit>("HEENOTH")->toPlainText(), s("clear"));
    EXPECT_EQ(control<DateField>("LMP")->date(), QDate(2024, 3, 5));

    // A change made by code shows at once; closing empties the controls.
    summary().edit();
    // The dataset must be in edit before setValue; the check box follows the change without any
    // call to the binder.
    summary().setValue(s("CVSEN"), s("Y"));
    EXPECT_TRUE(control<QCheckBox>("CVSEN")->isChecked());
    summary().cancel();
    // cancel restores the null value, and the box clears again.
    EXPECT_FALSE(control<QCheckBox>("CVSEN")->isChecked());
    summary().close();
    EXPECT_FALSE(control<QCheckBox>("HEENTEN")->isChecked());
    EXPECT_TRUE(control<QLineEdit>("GRAVIDITY")->text().isEmpty());
}

// What each kind of control writes into its column, and when.
TEST_F(ColumnBinderTest, EachKindOfControlWritesItsColumn) {
    // Selecting all first makes the keys replace the old text. An empty text presses Delete
    // instead, which clears the selection and leaves the field empty.
    const auto typeInto = [](QWidget* field, const QString& text) {
        field->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->selectAll();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
            memo->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
    };
    // Moving the focus away from a text field is what makes it write its column.
    const auto leave = [this] {
        control<QCheckBox>("CVSEN")->setFocus();
    };
    // Each case names the column it writes, the user action and the value the row must then hold;
    // a null QVariant means the column must be null.
    const struct {
        const char* name;
        const char* column;
        std::function<void()> act;
        QVariant expected;
    } cases[] = {
        {"check box clicked when Y", "HEENTEN", [&] { click(control<QCheckBox>("HEENTEN")); },
         s("N")},
        {"check box toggled with Space when null", "CVSEN",
         [&] {
             control<QCheckBox>("CVSEN")->setFocus();
             QTest::keyClick(control<QCheckBox>("CVSEN"), Qt::Key_Space);
         },
         s("Y")},
        {"line edit typed, then left", "GRAVIDITY",
         [&] {
             typeInto(control<QLineEdit>("GRAVIDITY"), s("G3 P2"));
             leave();
         },
         s("G3 P2")},
        {"line edit emptied", "GRAVIDITY",
         [&] {
             typeInto(control<QLineEdit>("GRAVIDITY"), QString());
             leave();
         },
         QVariant()},
        {"number field", "HEIGHT",
         [&] {
             typeInto(control<QLineEdit>("HEIGHT"), s("170.5"));
             leave();
         },
         170.5},
        {"number field emptied", "HEIGHT",
         [&] {
             typeInto(control<QLineEdit>("HEIGHT"), QString());
             leave();
         },
         QVariant()},
        {"plain-text edit typed, then left", "HEENOTH",
         [&] {
             typeInto(control<QPlainTextEdit>("HEENOTH"), s("anicteric"));
             leave();
         },
         s("anicteric")},
        {"date typed, then left", "LMP",
         [&] {
             auto* lmp = control<DateField>("LMP");
             lmp->setFocus(Qt::TabFocusReason);
             lmp->selectAll();
             QTest::keyClicks(lmp, s("04/01/2024"));
             leave();
         },
         QDateTime(QDate(2024, 4, 1), QTime())},
        {"date emptied with Delete", "LMP",
         [&] {
             control<DateField>("LMP")->setFocus();
             QTest::keyClick(control<DateField>("LMP"), Qt::Key_Delete);
         },
         QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // cancel drops the previous case's edit and load re-reads the row, so every case starts
        // from the SetUp values.
        summary().cancel();
        binder->load();
        // The spy is made per case, so its last entry belongs to this case's action.
        QSignalSpy written(binder.get(), &ColumnBinder::written);
        c.act();
        const QVariant value = summary().value(s(c.column));
        // Null is checked by isNull, and a number within a tolerance rather than exactly; every
        // other value must match exactly.
        if (c.expected.isNull())
            EXPECT_TRUE(value.isNull()) << value.toString().toStdString();
        else if (c.expected.typeId() == QMetaType::Double)
            EXPECT_NEAR(value.toDouble(), c.expected.toDouble(), 1e-4);
        else
            EXPECT_EQ(value, c.expected);
        ASSERT_FALSE(written.isEmpty());
        // The first argument of written is the name of the column that was written.
        EXPECT_EQ(written.last()[0].toString(), s(c.column));
    }
}

TEST_F(ColumnBinderTest, ClickAndSpaceWriteYOrNAtOnce) {
    // The row starts unedited; the first click alone must put it into editing.
    ASSERT_EQ(summary().state(), Dataset::State::Browse);
    auto* heent = control<QCheckBox>("HEENTEN");
    click(heent);
    EXPECT_EQ(summary().state(), Dataset::State::Edit) << "the row is put into editing";
    // HEENTEN was Y, so the click writes N at once, with no focus change needed.
    EXPECT_EQ(stored("HEENTEN"), s("N"));
    heent->setFocus();
    QTest::keyClick(heent, Qt::Key_Space);
    EXPECT_EQ(stored("HEENTEN"), s("Y"));
    auto* cvs = control<QCheckBox>("CVSEN");
    cvs->setFocus();
    QTest::keyClick(cvs, Qt::Key_Space);
    EXPECT_EQ(stored("CVSEN"), s("Y"));
    // Setting the state by code (a load) writes nothing.
    summary().cancel();
    // Checking the box by code must leave the cancelled row's null untouched.
    cvs->setChecked(true);
    EXPECT_TRUE(summary().isNull(s("CVSEN")));
}

TEST_F(ColumnBinderTest, TextIsWrittenWhenTheFieldIsLeft) {
    auto* gravidity = control<QLineEdit>("GRAVIDITY");
    gravidity->setFocus();
    gravidity->selectAll();
    // The lower-case g3 is stored as typed; this column is not bound as a capitals field.
    QTest::keyClicks(gravidity, s("g3"));
    // Keys alone do not write; the stored value is still the one from SetUp.
    EXPECT_EQ(stored("GRAVIDITY"), s("G2")) << "nothing written while typing";
    control<QCheckBox>("CVSEN")->setFocus();
    EXPECT_EQ(stored("GRAVIDITY"), s("g3"));

    auto* others = control<QPlainTextEdit>("HEENOTH");
    others->setFocus();
    others->moveCursor(QTextCursor::End);
    QTest::keyClicks(others, s(" and dry"));
    // A click on a check box writes what was typed first, so nothing is lost.
    click(control<QCheckBox>("CVSEN"));
    EXPECT_EQ(stored("HEENOTH"), s("clear and dry"));
    EXPECT_EQ(others->toPlainText(), s("clear and dry"));

    // commit() writes a field still being typed in; emptied means null.
    gravidity->setFocus();
    gravidity->selectAll();
    QTest::keyClick(gravidity, Qt::Key_Delete);
    // commit() writes the field that still has focus, and an empty field is written as null.
    binder->commit();
    EXPECT_TRUE(summary().isNull(s("GRAVIDITY")));
}

TEST_F(ColumnBinderTest, NumbersAndDates) {
    auto* height = control<QLineEdit>("HEIGHT");
    height->setFocus();
    height->selectAll();
    // The letter and the second point are refused, so 1a70.5.2 becomes 170.52.
    QTest::keyClicks(height, s("1a70.5.2"));
    EXPECT_EQ(height->text(), s("170.52")) << "digits and one decimal point";
    binder->commit();
    EXPECT_NEAR(summary().value(s("HEIGHT")).toDouble(), 170.52, 1e-4);

    auto* lmp = control<DateField>("LMP");
    lmp->setFocus();
    lmp->selectAll();
    QTest::keyClicks(lmp, s("04012024"));
    // Return takes the typed date while the field keeps focus; the row holds 1 April 2024.
    QTest::keyClick(lmp, Qt::Key_Return);
    EXPECT_EQ(summary().asDateTime(s("LMP")).date(), QDate(2024, 4, 1));
    QTest::keyClick(lmp, Qt::Key_Delete);
    EXPECT_TRUE(summary().isNull(s("LMP"))) << "Delete empties the date";
    EXPECT_FALSE(lmp->date().isValid());
    // With the slashes removed and spaces trimmed, an empty date field shows nothing.
    EXPECT_EQ(lmp->displayText().remove(s("/")).trimmed(), QString())
        << "an empty date shows no digits";

    // What the controls wrote reaches the database.
    summary().post();
    summary().applyUpdates();
    EXPECT_TRUE(db.scalar(s("SELECT LMP FROM HIS_PHICCF4 WHERE ID = ?"), {id}).isNull());
    EXPECT_NEAR(db.scalar(s("SELECT HEIGHT FROM HIS_PHICCF4 WHERE ID = ?"), {id}).toDouble(),
                170.52, 1e-4);
}

TEST_F(ColumnBinderTest, RefusedInputGivesAHintAndNeverReachesTheRow) {
    QSignalSpy refused(binder.get(), &ColumnBinder::inputRefused);
    auto* others = control<QPlainTextEdit>("HEENOTH");
    others->setFocus();
    others->moveCursor(QTextCursor::End);
    // Ω is refused and 1 is kept, giving clear1 and exactly one inputRefused signal.
    type(others, s("Ω1"));
    EXPECT_EQ(others->toPlainText(), s("clear1"));
    ASSERT_EQ(refused.count(), 1);
    // The signal's second argument is the message, and it names the refused character.
    EXPECT_TRUE(refused[0][1].toString().contains(s("Ω")));
    binder->commit();
    EXPECT_EQ(stored("HEENOTH"), s("clear1"));

    // A line edit refuses the same way; the column's width stops input.
    auto* gravidity = control<QLineEdit>("GRAVIDITY");
    gravidity->setFocus();
    gravidity->end(false);
    // G2 plus the digits fills the width of 10 at G234567890. The refused Ω and the digits that do
    // not fit give at least two refusals.
    type(gravidity, s("Ω345678901234"));
    EXPECT_EQ(gravidity->text(), s("G234567890"));
    EXPECT_GE(refused.count(), 2);
}

// A paste brings what the clipboard holds: a one-line field keeps no
// control character, a field of several lines its line breaks and tabs.
TEST_F(ColumnBinderTest, PastedControlCharactersNeverReachTheRow) {
    auto* gravidity = control<QLineEdit>("GRAVIDITY");
    gravidity->setFocus();
    gravidity->end(false);
    // Of tab, 3, backspace and line break, a one-line field keeps only 3.
    gravidity->insert(s("\t3\b\n"));
    EXPECT_EQ(gravidity->text(), s("G23"));
    auto* others = control<QPlainTextEdit>("HEENOTH");
    others->setFocus();
    others->moveCursor(QTextCursor::End);
    // The memo keeps the tab and the line break but drops \x01.
    others->insertPlainText(s("\tnow\x01\nwet"));
    EXPECT_EQ(others->toPlainText(), s("clear\tnow\nwet"));
    binder->commit();
    EXPECT_EQ(stored("GRAVIDITY"), s("G23"));
    EXPECT_EQ(stored("HEENOTH"), s("clear\tnow\nwet"));
}

TEST_F(ColumnBinderTest, WritingWithoutARowWritesNothing) {
    summary().close();
    // No row has ID -1, so the dataset opens empty.
    summary().setLine(2, s("WHERE ID = ?"), {-1});
    summary().open();
    ASSERT_TRUE(summary().isEmpty());
    click(control<QCheckBox>("HEENTEN"));
    // With no row to write, the binder unchecks the box again and leaves nothing pending.
    EXPECT_FALSE(control<QCheckBox>("HEENTEN")->isChecked()) << "the click is taken back";
    EXPECT_FALSE(summary().hasPendingChanges());
}

TEST(ColumnBinderLookup, ListsTheRowsAndWritesTheChosenKey) {
    TestDb db;
    auto module = db.openModule();
    const int id = db.scalar(s("SELECT MIN(ID) FROM HIS_PHICCF4")).toInt();
    // The lookup source needs more than one row, so picking the last one is a real choice.
    module->userData.brw_Kelvor.setLine(2, s("WHERE PFID > 0 AND CANCELLED = 'N'"));
    module->userData.brw_Kelvor.open();
    ASSERT_GT(module->userData.brw_Kelvor.recordCount(), 1);
    module->summaryData.qry_RFA.setLine(2, s("WHERE ID = ?"), {id});
    module->summaryData.qry_RFA.open();
    UiDialogs dialogs;
    ColumnBinder binder(module->summaryData.qry_RFA, dialogs);
    QComboBox box;
    // The box lists the rows of the source, shows NAME, and writes the ID of the chosen row into
    // KELVORID of the summary row.
    binder.bindLookup(&box, module->userData.brw_Kelvor, s("ID"), s("NAME"), s("KELVORID"));
    ASSERT_EQ(box.count(), module->userData.brw_Kelvor.recordCount());
    // last() moves the source to its final row only to read the key and name expected after the
    // pick.
    module->userData.brw_Kelvor.last();
    const QVariant key = module->userData.brw_Kelvor.value(s("ID"));
    box.setCurrentIndex(box.count() - 1);
    // activated is emitted as a user's choice would emit it; setting the index alone is a change
    // by code.
    emit box.activated(box.count() - 1);
    EXPECT_EQ(module->summaryData.qry_RFA.value(s("KELVORID")).toInt(), key.toInt());
    EXPECT_EQ(box.currentText(), module->userData.brw_Kelvor.value(s("NAME")).toString());

    // Reopened with fewer rows, the list shows them; the chosen key still shows.
    module->userData.brw_Kelvor.close();
    module->userData.brw_Kelvor.setLine(2, s("WHERE ID = ?"), {key});
    module->userData.brw_Kelvor.open();
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(box.currentIndex(), 0);
}

} // namespace
