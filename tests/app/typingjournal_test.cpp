// What the physician types is kept on the workstation until it is saved, and
// offered back to the same user when the program ended without saving it.
#include "appharness.h"
#include "base/literal.h"
#include "summary/typingjournal.h"

#include <QFileInfo>

#include <optional>

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// The ID of the hospital record SetUp inserts. The CF4 row points to it, the main window searches
// for it, and together with the user and the database it names the journal file.
constexpr int stay = 99301;
constexpr int reyes = 2; // drreyes's USERADMIN.ID
// typeAndCrash stamps this on the journal file as its modification time. The restore question
// below shows that same moment, so the expected text is fixed and does not depend on when the test
// runs.
const QDateTime typedAt(QDate(2026, 12, 13), QTime(14, 20));
const QString question = s("Restore what was typed on 12/13/2026 02:20 PM?");
// Typed one prefix at a time. A restore must bring back the whole text, not only the last key.
const QString history = s("Fever since Monday, 38.5 C");

class TypingJournalTest : public ::testing::Test {
protected:
    // Gives each test one stay with a CF4 row that is not posted and that holds "saved history".
    // That lets a check tell what the database holds apart from what the editor shows after a
    // restore.
    void SetUp() override {
        db.exec(s("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, FIRSTNAME, DATETIMEADMITTED, "
                  "CHIEFCOMPLAINT, CANCELLED) VALUES (?, ?, ?, CURRENT_TIMESTAMP, ?, ?)"),
                {stay, s("JOURNAL"), s("TEST"), s("SAVED COMPLAINT"), s("N")});
        db.exec(s("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, CF4POSTED, OBAPPLICABLE, "
                  "HISTORYOFPRESENTILLNESS) VALUES (99302, ?, ?, ?, ?)"),
                {stay, s("N"), s("Y"), s("saved history")});
    }

    // A workstation of `user` journaling into the test's folder, with the
    // stay opened; `answer` answers a question the opening asks.
    std::unique_ptr<Workstation> open(const char* user, const char* password,
                                      std::optional<bool> answer = std::nullopt) {
        // Each call builds a new workstation on the test database and logs `user` in.
        auto ws = std::make_unique<Workstation>(db.path());
        ws->start(s(user), s(password));
        // The fixture owns the journal and the editor only gets a pointer to it. Callers reset the
        // workstation before clearing `journals`, so the journal outlives the editor that writes
        // into it.
        journals.push_back(std::make_unique<TypingJournal>(folder.path()));
        ws->app->f_RFA.setJournal(journals.back().get());
        // Searches the main list by hospital number for the stay, then opens it.
        ws->app->f_Main.setFilterColumn(2); // HOSPNO
        ws->app->f_Main.setSearchText(QString::number(stay));
        ws->app->f_Main.searchAsTyped();
        // Dialogs left over from the login and the search are dropped. After this, `texts` holds
        // only what opening the stay asked or said.
        ws->dialogs.clear();
        // The answer must be queued before ViewPatExecute, because the restore question is asked
        // while the stay opens.
        if (answer)
            ws->dialogs.answer(*answer);
        EXPECT_TRUE(ws->app->f_Main.ViewPatExecute());
        return ws;
    }

    // Types the history key by key, ticks "Fever" and types the chief
    // complaint; then the program ends without closing the editor, as a
    // power cut or a killed program leaves it.
    void typeAndCrash() {
        // Uses the default answer. A journal left by an earlier crash in this folder would raise a
        // question that nothing answers.
        auto ws = open("drreyes", "reyes123");
        Tf_RFA& editor = ws->app->f_RFA;
        // One call per prefix, e.g. "F", "Fe", "Fev", … up to the full text, the way the editor
        // reports each key.
        for (int typed = 1; typed <= history.size(); ++typed)
            editor.textTyped(s("HISTORYOFPRESENTILLNESS"), history.left(typed));
        // The checkbox case. The value is set in the dataset first, then the editor is told the
        // column was written.
        ws->app->dm_1.summaryData.qry_RFA.setValue(s("FEVER"), s("Y"));
        editor.columnWritten(s("FEVER"));
        editor.textTyped(s("CHIEFCOMPLAINT"), s("COUGH"));
        // Kept so that file() can later name the journal path after the workstation is gone.
        database = ws->app->dm_1.db_1.databaseName();
        // The workstation goes without a close or a save. What stays in the folder is exactly what
        // a crash would leave.
        ws.reset();
        journals.clear();
        ASSERT_TRUE(QFile::exists(file()));
        // Opening for append writes nothing. It only gives a handle that setFileTime can use.
        QFile stamped(file());
        ASSERT_TRUE(stamped.open(QIODevice::Append));
        ASSERT_TRUE(stamped.setFileTime(typedAt, QFileDevice::FileModificationTime));
    }

    // Builds the path with a fresh TypingJournal on the same folder. It depends on `database`
    // having been set by typeAndCrash or by the document test.
    QString file(int user = reyes) const {
        return TypingJournal(folder.path()).path(database, user, stay);
    }
    // Reads the value stored in HIS_PHICCF4, as opposed to the editor's dataset.
    QVariant saved(const char* column) {
        return db.scalar(s("SELECT %1 FROM HIS_PHICCF4 WHERE ID = 99302").arg(s(column)));
    }

    TestDb db;
    QTemporaryDir folder;
    // Each workstation's journal, in opening order.
    std::vector<std::unique_ptr<TypingJournal>> journals;
    QString database;
};

TEST_F(TypingJournalTest, WhatWasTypedIsOfferedBackUnsavedAndGoneOnceSaved) {
    typeAndCrash();
    // Readable by the workstation's account alone: mode 0600 in folders of
    // mode 0700 (the "user" bits say what this process may do).
    const auto mode = [](const QString& path) {
        // Masks out only the user bits. What is compared is then the owner, group and other bits,
        // which must come to 0600 for files and 0700 for folders.
        return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    EXPECT_EQ(mode(file()), QFile::ReadOwner | QFile::WriteOwner);
    const QFile::Permissions folderMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Walks from the file's folder up to the temporary folder and checks each folder the journal
    // created. The temporary folder itself is not checked.
    for (QString path = QFileInfo(file()).absolutePath(); path != folder.path();
         path = QFileInfo(path).absolutePath())
        EXPECT_EQ(mode(path), folderMode) << path.toStdString();

    // Answers yes to the restore question.
    auto ws = open("drreyes", "reyes123", true);
    ProgramData& dm = ws->app->dm_1;
    // Exactly one question is asked, and it carries the file's stamp.
    EXPECT_EQ(ws->dialogs.texts(Kind::Confirmation), QStringList{question});
    // In the editor as typed, not saved.
    EXPECT_EQ(dm.summaryData.qry_RFA.asString(s("HISTORYOFPRESENTILLNESS")), history);
    EXPECT_EQ(dm.summaryData.qry_RFA.asString(s("FEVER")), s("Y"));
    EXPECT_EQ(dm.summaryData.qry_HospRec.asString(s("CHIEFCOMPLAINT")), s("COUGH"));
    // Restoring fills the editor only. The database keeps its old value until the save on the next
    // line.
    EXPECT_EQ(saved("HISTORYOFPRESENTILLNESS").toString(), s("saved history"));
    EXPECT_TRUE(QFile::exists(file())) << "kept until it is saved";

    // A successful save removes the journal file.
    ASSERT_TRUE(ws->app->f_RFA.save(false));
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(saved("HISTORYOFPRESENTILLNESS").toString(), history);
    ASSERT_TRUE(ws->app->f_RFA.close());
    // After the save, closing the unchanged editor must not write a new journal.
    EXPECT_FALSE(QFile::exists(file())) << "a close without changes leaves nothing";

    // Opened again: nothing to offer (an unexpected question fails the test).
    ws = open("drreyes", "reyes123");
    EXPECT_TRUE(ws->dialogs.texts(Kind::Confirmation).isEmpty());
}

// After the crash, the next opening of the stay and what it comes to.
struct Reopening {
    const char* what;
    const char* user;
    const char* password;
    // An empty string means no SQL is run; the test checks the first character.
    const char* meanwhile; // SQL run before the opening
    std::optional<bool> answer;
    // Empty `asked` or `told` means no dialog of that kind is expected.
    QString asked;
    QString told;
    bool restored;
    bool fileStays;
};

class AfterACrash : public TypingJournalTest, public ::testing::WithParamInterface<Reopening> {};

TEST_P(AfterACrash, TheNextOpening) {
    const Reopening& c = GetParam();
    typeAndCrash();
    // Clears RECORDHOLDERID on the CF4 row before the stay is opened again, as the document test
    // also does after leaving.
    db.exec(s("UPDATE HIS_PHICCF4 SET RECORDHOLDERID = NULL WHERE ID = 99302"));
    if (*c.meanwhile)
        db.exec(s(c.meanwhile));

    auto opened = open(c.user, c.password, c.answer);
    EXPECT_EQ(opened->dialogs.texts(Kind::Confirmation),
              c.asked.isEmpty() ? QStringList() : QStringList{c.asked});
    EXPECT_EQ(opened->dialogs.texts(Kind::Information),
              c.told.isEmpty() ? QStringList() : QStringList{c.told});
    EXPECT_EQ(opened->app->dm_1.summaryData.qry_RFA.asString(s("HISTORYOFPRESENTILLNESS")) ==
                  history,
              c.restored);
    EXPECT_EQ(QFile::exists(file()), c.fileStays);
}

// Covers four outcomes. Another user sees nothing and the physician's file is kept. Declining
// removes the file. A summary posted in the meantime is reported and its file removed. A summary
// saved in the meantime adds a note to the question, restores the typed fields and keeps the file
// until they are saved. Cases are named by index.
INSTANTIATE_TEST_SUITE_P(
    TypingJournal, AfterACrash,
    ::testing::Values(
        Reopening{"another user gets nothing, and the physician's file stays", "drcruz", "cruz123",
                  "", std::nullopt, QString(), QString(), false, true},
        Reopening{"declined: removed", "drreyes", "reyes123", "", false, question, QString(), false,
                  false},
        Reopening{"posted meanwhile: not offered, said, removed", "drreyes", "reyes123",
                  "UPDATE HIS_PHICCF4 SET CF4POSTED = 'Y' WHERE ID = 99302", std::nullopt,
                  QString(),
                  s("What was typed on 12/13/2026 02:20 PM was not restored: the clinical "
                    "summary has been posted since."),
                  false, false},
        Reopening{"saved meanwhile elsewhere: said in the question, typed fields restored",
                  "drreyes", "reyes123",
                  "UPDATE HIS_PHICCF4 SET HISTORYOFPRESENTILLNESS = 'other', UPDATEDDATETIME = "
                  "CURRENT_TIMESTAMP WHERE ID = 99302",
                  true,
                  question + s("\n\nThe clinical summary has been saved since then. What is "
                               "restored replaces what it holds now in the fields that were "
                               "typed."),
                  QString(), true, true}),
    [](const ::testing::TestParamInfo<Reopening>& info) { return std::to_string(info.index); });

// Typing into a companion or referral document, and the ways the
// physician can leave it. The close does not write the database: what was
// typed is offered back by the next opening, until the document is stored.
enum class Leaving { Close, LogOff, EndProgram, Killed, ReferralMenu };

// `dataset` names the rows the referrals object holds for the document. `table` and `column` say
// where saving it stores the typed text, keyed by HOSPRECID.
struct LeftDocument {
    const char* name;
    DocumentMode mode;
    const char* dataset;
    const char* table;
    const char* column;
    Leaving leaving;
    // Leaving for a referral stores the companion document left.
    bool storedByLeaving = false;
};

class DocumentTyping : public TypingJournalTest,
                       public ::testing::WithParamInterface<LeftDocument> {
protected:
    // Reads what the document's table holds for the stay.
    QVariant stored(const LeftDocument& c) {
        return db.scalar(s("SELECT %1 FROM %2 WHERE HOSPRECID = ?").arg(s(c.column), s(c.table)),
                         {stay});
    }
};

TEST_P(DocumentTyping, IsOfferedBackByTheNextOpeningUntilStored) {
    const LeftDocument& c = GetParam();
    const QString typed = s("TYPED INTO THE DOCUMENT, NOT STORED");
    {
        auto ws = open("drreyes", "reyes123");
        Tf_RFA& editor = ws->app->f_RFA;
        // The document must actually become the current one, or the typing below would land in the
        // summary.
        editor.selectDocument(c.mode);
        ASSERT_EQ(editor.documentMode(), c.mode);
        // Key by key, the field never left.
        for (int key = 1; key <= typed.size(); ++key)
            editor.documentTyped(s(c.dataset), s(c.column), typed.left(key));
        switch (c.leaving) {
        case Leaving::Close:
            ASSERT_TRUE(editor.close());
            break;
        case Leaving::LogOff:
            ws->app->f_Main.logOff();
            ASSERT_FALSE(editor.isOpen());
            break;
        case Leaving::EndProgram: // "Exit Application", SIGTERM, the update's hand-over
            ws->app->f_Main.endProgram();
            ASSERT_FALSE(editor.isOpen());
            break;
        // Nothing is done here. The workstation is simply destroyed below, as in typeAndCrash.
        case Leaving::Killed:
            break;
        // Switches to the other referral document. For every case other than a referral form this
        // opens the form, so the document left must be stored, as `storedByLeaving` expects.
        case Leaving::ReferralMenu:
            // The window hands the field's text to the row before the switch.
            ws->app->referrals.documentRows(s(c.dataset))->setValue(s(c.column), typed);
            if (c.mode == DocumentMode::ReferralForm)
                editor.selectDocument(DocumentMode::ReferralLetter);
            else
                editor.selectDocument(DocumentMode::ReferralForm);
            // This close follows the switch, so it is not the step that stores the document.
            ASSERT_TRUE(editor.close());
            break;
        }
        database = ws->app->dm_1.db_1.databaseName();
        ws.reset();
        journals.clear();
    }
    // Only the case left for a referral stores the text. Every other way of leaving writes nothing
    // to the table.
    EXPECT_EQ(stored(c).toString() == typed, c.storedByLeaving) << "a close writes nothing";
    // The journal file stays exactly when the text was not stored.
    EXPECT_EQ(QFile::exists(file()), !c.storedByLeaving);
    db.exec(s("UPDATE HIS_PHICCF4 SET RECORDHOLDERID = NULL WHERE ID = 99302"));

    auto ws = open("drreyes", "reyes123", true);
    Tf_RFA& editor = ws->app->f_RFA;
    const QStringList asked = ws->dialogs.texts(Kind::Confirmation);
    // A stored document leaves nothing to offer back.
    if (c.storedByLeaving) {
        EXPECT_TRUE(asked.isEmpty());
        return;
    }
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith(s("Restore what was typed on ")));
    // Yes is the default button, so pressing Enter restores the text.
    EXPECT_EQ(ws->dialogs.confirmDefaults, QList<Dialogs::Answer>{Dialogs::Answer::Yes})
        << "Enter restores";
    // The restored text goes back into the document's rows, not into the summary.
    Dataset* rows = ws->app->referrals.documentRows(s(c.dataset));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->asString(s(c.column)), typed);
    EXPECT_TRUE(QFile::exists(file())) << "kept until stored";

    // A save of the summary alone leaves the document's typing pending.
    ASSERT_TRUE(editor.save(false));
    EXPECT_TRUE(QFile::exists(file()));
    // The document chosen and saved: stored, and the journal has let it go.
    editor.selectDocument(c.mode);
    ASSERT_TRUE(editor.save(false));
    EXPECT_EQ(stored(c).toString(), typed);
    EXPECT_FALSE(QFile::exists(file()));
}

// Every way of leaving appears twice. Only the last case stores the document by leaving it.
INSTANTIATE_TEST_SUITE_P(
    TypingJournal, DocumentTyping,
    ::testing::Values(
        LeftDocument{"DischargeSummaryClosed", DocumentMode::DischargeSummary, "qry_DisSum",
                     "HIS_PHICDISCHARGESUMMARY", "PERTINENTLABFINDINGS", Leaving::Close},
        LeftDocument{"MedicalAbstractLoggedOff", DocumentMode::MedicalAbstract, "qry_MedAbs",
                     "HIS_PHICMEDABSTRACT", "MEDICATION", Leaving::LogOff},
        LeftDocument{"ClinicalRecordEnded", DocumentMode::ClinicalRecord, "qry_PCR", "HIS_PHICPCR",
                     "NOI", Leaving::EndProgram},
        LeftDocument{"ObHistoryKilled", DocumentMode::ObHistory, "qry_OB", "HIS_PHICOB",
                     "HISTORYOFPRESENTILLNESS", Leaving::Killed},
        LeftDocument{"Cf3Closed", DocumentMode::Cf3, "qry_CF3", "HIS_PHICCF3", "CLIN_C_AOM",
                     Leaving::Close},
        LeftDocument{"ReferralFormLeftForTheLetter", DocumentMode::ReferralForm, "qry_refForm",
                     "HIS_REFFERALFORM", "RHCIHCI", Leaving::ReferralMenu},
        LeftDocument{"ReferralFormEnded", DocumentMode::ReferralForm, "qry_refForm",
                     "HIS_REFFERALFORM", "RHCIHCI", Leaving::EndProgram},
        LeftDocument{"ReferralLetterKilled", DocumentMode::ReferralLetter, "qry_refLetter",
                     "HIS_REFFERALLETTER", "PLANS", Leaving::Killed},
        LeftDocument{"ReferralLetterLoggedOff", DocumentMode::ReferralLetter, "qry_refLetter",
                     "HIS_REFFERALLETTER", "PLANS", Leaving::LogOff},
        LeftDocument{"DischargeSummaryLeftForAReferral", DocumentMode::DischargeSummary,
                     "qry_DisSum", "HIS_PHICDISCHARGESUMMARY", "PERTINENTLABFINDINGS",
                     Leaving::ReferralMenu, true}),
    [](const ::testing::TestParamInfo<LeftDocument>& info) { return info.param.name; });

// Works directly on the journal file. No workstation is started, so this covers how the file is
// written and read back.
TEST(TypingJournalFile, KeepsEachColumnsLastValueThroughATornLineAndLongTyping) {
    QTemporaryDir folder;
    const QString database = s("server:/data/hospital.fdb");
    {
        TypingJournal journal(folder.path());
        journal.start(database, 5, 7);
        // The stamp is opaque here. It must come back exactly as given.
        journal.setSummaryStamp(s("12 2026-12-13T14:20:00.000"));
        // A long text typed key by key: the file is written again now and
        // then with the last values alone.
        QString text;
        // Had every prefix been kept, the file would hold 1 + 2 + … + 3000 = 4,501,500 characters.
        // The size check below allows only 64 KiB plus two bytes per key, so the file must be
        // rewritten with only the last values.
        for (int key = 0; key < 3000; ++key) {
            text += QChar(u'a' + key % 26);
            ASSERT_TRUE(journal.record({s("qry_RFA"), s("HISTORYOFPRESENTILLNESS"), text}));
        }
        // A number, a date-time and a null value each have to come back with their type.
        ASSERT_TRUE(journal.record({s("qry_RFA"), s("HEIGHT"), 160.5}));
        ASSERT_TRUE(
            journal.record({s("qry_RFA"), s("LMP"), QDateTime(QDate(2026, 11, 2), QTime())}));
        ASSERT_TRUE(journal.record({s("qry_RFA"), s("PAIN_SITE"), QVariant()}));
        const QString written = journal.path(database, 5, 7);
        EXPECT_LT(QFileInfo(written).size(), 64 * 1024 + 2 * 3000);
        // Only the user bits are masked here, because a file has no use for execute bits.
        EXPECT_EQ(QFile::permissions(written) & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner)
            << "written again, still the owner's alone";
        journal.stop();
    }
    // A new journal on the same folder reads what the first one left.
    TypingJournal journal(folder.path());
    const QString path = journal.path(database, 5, 7);
    {
        // A power cut in the middle of the next line.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // An incomplete line with no closing brace and no newline. Reading must skip it, so HEIGHT
        // still reads 160.5 and not 17.
        file.write(R"({"c":"HEIGHT","d":"qry_RFA","t":"number","v":17)");
    }
    const std::optional<TypingJournal::Left> left = journal.left(database, 5, 7);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->summaryStamp, s("12 2026-12-13T14:20:00.000"));
    // One change per column, in the order the columns were first recorded. The repeated history
    // column appears only once.
    ASSERT_EQ(left->changes.size(), 4);
    EXPECT_EQ(left->changes[0].column, s("HISTORYOFPRESENTILLNESS"));
    // The last of the 3000 prefixes is the one kept.
    EXPECT_EQ(left->changes[0].value.toString().size(), 3000);
    EXPECT_EQ(left->changes[1].value, QVariant(160.5));
    EXPECT_EQ(left->changes[2].value, QVariant(QDateTime(QDate(2026, 11, 2), QTime())));
    EXPECT_TRUE(left->changes[3].value.isNull());
    // Another user, stay or database has none of it.
    EXPECT_FALSE(journal.left(database, 6, 7));
    EXPECT_FALSE(journal.left(database, 5, 8));
    EXPECT_FALSE(journal.left(s("other.fdb"), 5, 7));
}

} // namespace
} // namespace kelvor::test
