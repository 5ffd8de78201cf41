// Text that the hospital's other programs wrote without this program's input
// guards (control characters, bytes the database's WIN1252 does not define,
// a text as long as the column allows where the window takes less), stored
// by plain SQL: the list shows it, the editor opens the stay and saves what
// the physician changed without writing the stored text back, and the
// electronic CF4 is either a file that passes the insurer's definition or
// refused with its reason.
#include "app/cf4export.h"
#include "appharness.h"
#include "base/literal.h"

#include <QTemporaryDir>

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;

struct HostileCase {
    const char* name;
    const char* table; // HIS_HOSPITALRECORD, HIS_PHICCF4 or HIS_DOCTORSORDER (a new order)
    const char* column;
    const char* value; // an SQL expression
};

// The stay's row of the case's table; an order is a new validated one.
void storeHostile(TestDb& db, const HostileCase& c, int stay) {
    const QString table = s(c.table);
    if (table == s("HIS_DOCTORSORDER")) {
        db.exec(s("INSERT INTO HIS_DOCTORSORDER (ID, HOSPITALRECNO, DOCTORSORDER, CANCELLED, "
                  "VALIDATE, DATEORDERED) VALUES (? + 990100, ?, %1, 'N', 'Y', ?)")
                    .arg(s(c.value)),
                {stay, stay, QDateTime(QDate(2026, 3, 5), QTime(9, 0))});
        return;
    }
    const QString key = table == s("HIS_PHICCF4") ? s("HOSPITALRECORDID") : s("ID");
    db.exec(s("UPDATE %1 SET %2 = %3 WHERE %4 = ?").arg(table, s(c.column), s(c.value), key),
            {stay});
}

// The stored bytes of the case's column for the stay, as a hash: what the
// database holds, not what a client decodes.
qint64 storedBytes(TestDb& db, const HostileCase& c, int stay) {
    const QString table = s(c.table);
    const QString where = table == s("HIS_DOCTORSORDER") ? s("ID = ? + 990100")
                          : table == s("HIS_PHICCF4")    ? s("HOSPITALRECORDID = ?")
                                                         : s("ID = ?");
    const QVariant hash =
        db.scalar(s("SELECT HASH(CAST(%1 AS VARCHAR(2000) CHARACTER SET OCTETS)) FROM %2 WHERE %3")
                      .arg(s(c.column), table, where),
                  {stay});
    EXPECT_FALSE(hash.isNull()) << "the value was stored";
    return hash.toLongLong();
}

class HostileStoredText : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileStoredText, IsListedEditedAndExportedWithoutHarm) {
    const HostileCase& c = GetParam();
    TestDb db;
    // A discharged draft nobody holds, for the list and the editor, and a
    // posted summary the insurer accepts, for the export.
    const int draft =
        db.scalar(s("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C JOIN HIS_HOSPITALRECORD "
                    "H ON H.ID = C.HOSPITALRECORDID WHERE C.RECORDHOLDERID IS NULL AND "
                    "COALESCE(C.CF4POSTED, 'N') = 'N' AND H.CANCELLED = 'N' AND "
                    "H.DATETIMEDISCHARGED IS NOT NULL"))
            .toInt();
    ASSERT_GT(draft, 0);
    const int posted = readyPostedStay(db);
    for (int stay : {draft, posted})
        storeHostile(db, c, stay);
    const qint64 before = storedBytes(db, c, draft);

    Workstation ws(db.path());
    ws.start(s("drreyes"), s("reyes123"));
    Tf_Main& main = ws.app->f_Main;
    Dataset& list = ws.app->dm_1.listData.brw_IpdList;

    // The list: every column of the stay's row, computed ones included.
    main.setListStatus(1); // "Discharged"
    main.setDateFrom(QDate(2000, 1, 1));
    main.setDateTo(QDate::currentDate().addYears(1));
    main.search(QString());
    ASSERT_TRUE(list.locate(s("ID"), draft));
    for (const Field& field : list.fields())
        EXPECT_NO_THROW((void)list.asString(field.name)) << field.name.toStdString();
    EXPECT_FALSE(list.asString(s("PATNAME")).isEmpty());

    // The editor: opened, one other value changed, saved.
    main.viewPatient(list.recNo());
    Tf_RFA& editor = ws.app->f_RFA;
    ASSERT_TRUE(editor.isOpen());
    Dataset& summary = ws.app->dm_1.summaryData.qry_RFA;
    summary.setValue(s("HEIGHT"), 171.0);
    editor.columnWritten(s("HEIGHT"));
    ws.dialogs.clear();
    editor.saveFromButton();
    EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty())
        << ws.dialogs.texts(Kind::Error).join(s("\n")).toStdString();
    EXPECT_EQ(db.scalar(s("SELECT HEIGHT FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), {draft})
                  .toDouble(),
              171.0);
    EXPECT_EQ(storedBytes(db, c, draft), before) << "the stored text was written back";
    ASSERT_TRUE(editor.close());

    // The electronic CF4: a valid file, or none and the reason.
    QTemporaryDir out;
    const Cf4Export::Outcome outcome =
        Cf4Export(*ws.app, DocumentMode::Cf4, Cf4Export::Files::Xml).stay(posted, out.path());
    QFile xml(out.filePath(s("CF4-%1.xml").arg(posted)));
    if (outcome.written == 1) {
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
        EXPECT_EQ(ws.app->cf4Xml.validate(xml.readAll()), QStringList());
    } else {
        EXPECT_FALSE(xml.exists());
        ASSERT_EQ(outcome.skipped.size(), 1);
        EXPECT_TRUE(outcome.skipped[0].startsWith(s("%1: ").arg(posted)))
            << outcome.skipped[0].toStdString();
    }
}

// WIN1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined.
#define CONTROLS                                                                                   \
    "'ONE' || ASCII_CHAR(1) || ASCII_CHAR(7) || ASCII_CHAR(9) || ASCII_CHAR(27) || 'TWO' || "      \
    "ASCII_CHAR(31) || ASCII_CHAR(127)"
#define UNDEFINED_BYTES "CAST(x'4F4E45818D8F909D54574F' AS VARCHAR(11) CHARACTER SET OCTETS)"

INSTANTIATE_TEST_SUITE_P(
    FromOtherPrograms, HostileStoredText,
    ::testing::Values(
        HostileCase{"PatientNameControls", "HIS_HOSPITALRECORD", "LASTNAME", CONTROLS},
        HostileCase{"PatientNameUndefinedBytes", "HIS_HOSPITALRECORD", "LASTNAME", UNDEFINED_BYTES},
        HostileCase{"PatientNameFull", "HIS_HOSPITALRECORD", "FIRSTNAME", "RPAD('ONE', 30, 'X')"},
        HostileCase{"ChiefComplaintControls", "HIS_HOSPITALRECORD", "CHIEFCOMPLAINT", CONTROLS},
        HostileCase{"ChiefComplaintUndefinedBytes", "HIS_HOSPITALRECORD", "CHIEFCOMPLAINT",
                    UNDEFINED_BYTES},
        HostileCase{"SummaryControls", "HIS_PHICCF4", "HISTORYOFPRESENTILLNESS", CONTROLS},
        HostileCase{"SummaryUndefinedBytes", "HIS_PHICCF4", "HISTORYOFPRESENTILLNESS",
                    UNDEFINED_BYTES},
        HostileCase{"SummaryPainSiteUndefinedBytes", "HIS_PHICCF4", "PAIN_SITE", UNDEFINED_BYTES},
        HostileCase{"SummaryFull", "HIS_PHICCF4", "HISTORYOFPRESENTILLNESS",
                    "RPAD('ONE', 255, 'X')"},
        HostileCase{"OrderControls", "HIS_DOCTORSORDER", "DOCTORSORDER", CONTROLS},
        HostileCase{"OrderUndefinedBytes", "HIS_DOCTORSORDER", "DOCTORSORDER", UNDEFINED_BYTES},
        HostileCase{"OrderOf2000Characters", "HIS_DOCTORSORDER", "DOCTORSORDER",
                    "RPAD('ONE', 2000, 'X')"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvor::test
