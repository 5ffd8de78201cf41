// Posting the clinical summary on a real fixture database: the discharge,
// the six section checks in order, the question, the write, and what a
// failure leaves.
#include "base/literal.h"
#include "cf4station.h"
#include "summary/typingjournal.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// Each case picks its stay with stay(i) by its own index, so every case opens the stay chosen by
// that index and expects nothing left by another case.
class Posting : public Cf4Test {};

TEST_F(Posting, AStayNotYetDischargedIsRefused) {
    // The third argument is the discharge time; a default-constructed QDateTime is null, which the
    // editor treats as not yet discharged, as the expected warning below shows.
    Cf4Station ws(db, stay(0), QDateTime());
    ws.complete();
    // A medicine line completed on the page and not yet stored.
    Dataset& medicines = ws.dm->medicineData.tb_Drugs;
    medicines.append();
    // The first pair spells out QVariant so the list is deduced as pairs of const char* and
    // QVariant; the later entries convert to that type.
    for (const auto& [column, value] : {std::pair{"GENERICDESCRIPTION", QVariant(s("CEFUROXIME"))},
                                        {"DRUGCODE", s("CEFUR")},
                                        {"NOGENERIC", s("N")},
                                        {"QTY", 2},
                                        {"COST", 150}})
        medicines.setValue(s(column), value);
    // post() here only completes the new line in the medicines dataset; whether it reaches
    // HIS_PHICDRUGS is left to the editor's post().
    medicines.post();
    // Clearing the script's record first keeps only the messages raised by post() for the
    // comparison below.
    ws.dialogs.clear();
    // The count below expects the medicine row in the table, so post() stores the pending
    // medicines before it refuses over the missing discharge.
    EXPECT_FALSE(ws.editor.post());
    EXPECT_EQ(ws.dialogs.texts(Kind::Warning),
              QStringList{s("Patient is not yet discharged! Cannot post CF4 at the moment.")});
    EXPECT_FALSE(ws.editor.isPosted());
    EXPECT_EQ(db.scalar(s("SELECT COUNT(*) FROM HIS_PHICDRUGS WHERE HOSPID = ? AND GENERIC = ?"),
                        {ws.stayId, s("CEFUROXIME")})
                  .toInt(),
              1)
        << "a refused posting still stores the medicine record";
    // COALESCE turns a missing flag into 'N', so the check also holds when the column was never
    // written.
    EXPECT_NE(db.scalar(s("SELECT COALESCE(CF4POSTED, 'N') FROM HIS_PHICCF4 WHERE "
                          "HOSPITALRECORDID = ?"),
                        {ws.stayId})
                  .toString(),
              s("Y"));
}

// Only an upper-case "Y" in CF4POSTED marks a summary posted: one that
// another program left "y" opens as a draft, editable on every page and
// written by "&Save".
TEST_F(Posting, OnlyAnUpperCaseYMarksTheSummaryPosted) {
    struct Case {
        const char* mark; // CF4POSTED as another program left it; null for none
        bool posted;
    };
    // Four marks, of which only "Y" should count as posted; the null entry is written as SQL NULL.
    const Case cases[] = {{"Y", true}, {"y", false}, {"N", false}, {nullptr, false}};
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.mark ? c.mark : "null");
        const int stayId = stay(i);
        {
            // Opening and closing a first station leaves a summary row for the stay, which the
            // UPDATE below needs; the block ends that station before the second one opens the
            // stay.
            EditorStation creator(db, 2, reyes);
            ASSERT_TRUE(creator.open(stayId));
            ASSERT_TRUE(creator.editor.close());
        }
        db.exec(s("UPDATE HIS_PHICCF4 SET CF4POSTED = ? WHERE HOSPITALRECORDID = ?"),
                {c.mark ? QVariant(s(c.mark)) : QVariant(), stayId});
        EditorStation ws(db, 2, reyes);
        ASSERT_TRUE(ws.open(stayId));
        EXPECT_EQ(ws.editor.isPosted(), c.posted);
        // Read-only, the control states and the medicines' editability must all follow the same
        // mark, so each is compared with the case's expectation.
        EXPECT_EQ(ws.editor.readOnly(), c.posted);
        const Cf4Controls& controls = ws.editor.controls();
        EXPECT_EQ(controls.isEditable(), !c.posted);
        EXPECT_EQ(controls.isEnabled(s("HISTORYOFPRESENTILLNESS")), !c.posted);
        EXPECT_EQ(controls.addDoctorsOrderEnabled(), !c.posted);
        EXPECT_EQ(ws.editor.medicines().editable(), !c.posted);

        // The value is set straight on the dataset, so only the save decides whether it reaches
        // the table.
        ws.dm->summaryData.qry_RFA.setValue(s("VITALRR"), s("21"));
        ws.dialogs.clear();
        ws.editor.saveFromButton();
        // The two checks run opposite: for a posted summary the button reports "Saved
        // successfully" yet VITALRR is not written, while a draft stores 21 without that message.
        EXPECT_EQ(ws.dialogs.texts(Kind::Information).contains(s("Saved successfully")), c.posted);
        EXPECT_EQ(
            db.scalar(s("SELECT VITALRR FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), {stayId})
                    .toString() == s("21"),
            !c.posted);
    }
}

TEST_F(Posting, StopsAtTheFirstPageThatFails) {
    // Every failing page is followed by this common refusal, so each expected list ends with it.
    const QString refused = s("Pls. fill in all required fields! Cannot post CF4 at the moment.");
    struct Case {
        const char* name;
        std::function<void(Cf4Station&)> spoil;
        QStringList warnings;
    };
    // Each case takes a complete summary and spoils one thing on one page; the expected warnings
    // are that page's own message, then the refusal.
    const Case cases[] = {
        {"page 0",
         [](Cf4Station& ws) { ws.write("HISTORYOFPRESENTILLNESS", QVariant()); },
         {s("The following fields are required: \n\n*HISTORY OF PRESENT ILLNESS"), refused}},
        {"page 1",
         [](Cf4Station& ws) { ws.click("FEVER", false); },
         {s("Required to check atleast one signs/symptoms"), refused}},
        {"page 2",
         [](Cf4Station& ws) { ws.write("WEIGHT", QVariant()); },
         {s("Vital Signs have no data for the ff. required fields: \n\n*WEIGHT"), refused}},
        {"page 3",
         [](Cf4Station& ws) { ws.click("GUEN", false); },
         {s("The ff. systems are required and need to have at least one field to be "
            "checked:\n\n*GU (IE)"),
          refused}},
        {"page 4",
         [](Cf4Station& ws) { ws.addOrder("N"); },
         {s("There is/are still invalidated Dr's order found! Pls. validate all orders."),
          refused}},
        {"page 5",
         [](Cf4Station& ws) {
             // One medicine whose second value is empty, enough for the dosage, frequency and
             // route check to fail.
             ws.setMedicines({{s("ORS"), s(""), s("PRN"), s("ORAL")}});
         },
         {s("Dosage, Frequency and Route must not be empty!"), refused}},
        // Pages 1 and 5 failing: only page 1 is checked.
        {"pages 1 and 5",
         [](Cf4Station& ws) {
             ws.click("FEVER", false);
             // An empty medicine list would fail page 5 too, but the expected warnings show it is
             // never reached once page 1 fails.
             ws.setMedicines({});
         },
         {s("Required to check atleast one signs/symptoms"), refused}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        Cf4Station ws(db, stay(int(i)));
        ws.complete();
        c.spoil(ws);
        ws.dialogs.clear();
        EXPECT_FALSE(ws.editor.post());
        EXPECT_EQ(ws.warnings(), c.warnings);
        // No confirmation is asked, as the checks end the posting before the question.
        EXPECT_TRUE(ws.dialogs.texts(Kind::Confirmation).isEmpty());
        EXPECT_FALSE(ws.editor.isPosted());
        // The posting control stays enabled so the physician can try again after correcting the
        // page.
        EXPECT_TRUE(ws.controls().isEnabled(s("CF4POSTED")));
    }
}

// A posting stores the summary: what was typed into it leaves the journal,
// as after a save; what was typed into a document stays until the document
// is stored.
TEST_F(Posting, LetsTheSummarysTypingGoFromTheJournalAndKeepsTheDocuments) {
    Cf4Station ws(db, stay(0));
    QTemporaryDir folder;
    TypingJournal journal(folder.path());
    // The stay is closed and reopened so the journal is attached before the opening, the order in
    // which the editor's typing is recorded.
    ASSERT_TRUE(ws.editor.close());
    ws.editor.setJournal(&journal);
    ASSERT_TRUE(ws.open(ws.stayId, discharged));
    ws.complete();
    ws.editor.textTyped(s("HISTORYOFPRESENTILLNESS"), s("Fever for three days, chills"));
    ws.editor.documentTyped(s("qry_DisSum"), s("COURSEINTHEWARD"), s("STABLE"));
    const QString database = ws.dm->db_1.databaseName();
    // Before the posting the journal already holds entries for this database, user 2 and stay.
    ASSERT_TRUE(journal.left(database, 2, ws.stayId));
    ws.dialogs.clear();
    // Scripts a yes to the posting's confirmation.
    ws.dialogs.answer(true);
    ASSERT_TRUE(ws.editor.post()) << ws.warnings().join(s(" | ")).toStdString();
    const std::optional<TypingJournal::Left> left = journal.left(database, 2, ws.stayId);
    ASSERT_TRUE(left);
    // Only the document's typing remains; the summary's own was dropped when the posting stored
    // the summary.
    ASSERT_EQ(left->changes.size(), 1);
    EXPECT_EQ(left->changes.first(),
              (TypingJournal::Change{s("qry_DisSum"), s("COURSEINTHEWARD"), s("STABLE")}));

    // Without a document's typing, the file goes.
    ws.editor.documentStored(s("qry_DisSum"));
    EXPECT_FALSE(QFile::exists(journal.path(database, 2, ws.stayId)));
}

// A declined question undoes the edits made after the last save but leaves the summary open for
// editing.
TEST_F(Posting, DeclinedDropsWhatWasChangedSinceTheSave) {
    Cf4Station ws(db, stay(0));
    ws.complete();
    // Saving first sets the point that a declined posting returns to.
    ASSERT_TRUE(ws.editor.save());
    ws.write("HISTORYOFPRESENTILLNESS", s("Typed after the save"));
    ws.click("COUGH", true);
    ws.dialogs.clear();
    ws.dialogs.answer(false);
    EXPECT_FALSE(ws.editor.post());
    EXPECT_EQ(
        ws.dialogs.texts(Kind::Confirmation),
        QStringList{s("Note: No changes can be made after posting. Do you want to continue?")});
    // The value complete() saved comes back, and COUGH returns to empty.
    EXPECT_EQ(ws.value("HISTORYOFPRESENTILLNESS"), s("Fever for three days"));
    EXPECT_EQ(ws.value("COUGH"), QString());
    EXPECT_FALSE(ws.editor.isPosted());
    EXPECT_EQ(ws.summary().state(), Dataset::State::Edit) << "still editable";
    EXPECT_TRUE(ws.controls().isEditable());
    EXPECT_EQ(db.scalar(s("SELECT COALESCE(CF4POSTED, 'N') FROM HIS_PHICCF4 WHERE "
                          "HOSPITALRECORDID = ?"),
                        {ws.stayId})
                  .toString(),
              s("N"));
}

// What the insurer would refuse is listed above the question, which keeps
// its words; the physician may post all the same.
TEST_F(Posting, TheQuestionListsWhatTheInsurerWouldRefuse) {
    const QString question =
        s("Note: No changes can be made after posting. Do you want to continue?");
    // Each case either leaves the summary ready or adds problems that the question must list
    // before its fixed wording.
    const struct {
        const char* name;
        std::function<void(Cf4Station&)> change;
        QString confirmation;
    } cases[] = {
        {"ready", [](Cf4Station&) {}, question},
        {"a chief complaint of N/A and a heart rate with decimals",
         [](Cf4Station& ws) {
             // The chief complaint is set on qry_HospRec directly and then reported with
             // columnWritten, which the editor needs in order to react to a change made outside
             // its controls.
             ws.dm->summaryData.qry_HospRec.setValue(s("CHIEFCOMPLAINT"), s("N/A"));
             ws.editor.columnWritten(s("CHIEFCOMPLAINT"));
             // 88.5 breaks the rule of a whole heart rate of up to three digits.
             ws.write("VITALHR", s("88.5"));
         },
         s("The insurer would refuse this summary as it stands:\n\n"
           "- The chief complaint says \"N/A\", which the insurer refuses: \"none\", \"N/A\" "
           "and \"not applicable\" are not accepted. Write what was actually found.\n"
           "- The heart rate \"88.5\" is not a whole number of up to three digits. Correct it "
           "on \"Physical Examination A\" (for example 88, without decimals).\n\n") +
             question},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        Cf4Station ws(db, stay(int(i)));
        ws.complete();
        c.change(ws);
        ws.dialogs.clear();
        ws.dialogs.answer(true);
        // The listed problems only warn: with a yes the posting succeeds.
        EXPECT_TRUE(ws.editor.post());
        EXPECT_EQ(ws.dialogs.texts(Kind::Confirmation), QStringList{c.confirmation});
        EXPECT_TRUE(ws.editor.isPosted());
    }
}

TEST_F(Posting, AcceptedIsReadOnlyAtOnceAndTheListShowsItPosted) {
    Cf4Station ws(db, stay(0));
    ws.complete();
    // Switching to page 3 and typing there leaves an unsaved change, which the posting must store
    // and then return to page 0.
    ws.editor.pageChanged(3);
    ws.write("NEUROOTHERS", s("typed just before posting"));
    // Concatenation with NULL gives NULL in SQL, so a non-empty string means both stamps are set.
    const auto stamps = [&] {
        return db
            .scalar(s("SELECT CAST(UPDATEDDATETIME AS VARCHAR(30)) || ' ' || "
                      "CAST(RECORDHOLDERTIME AS VARCHAR(30)) FROM HIS_PHICCF4 WHERE "
                      "HOSPITALRECORDID = ?"),
                    {ws.stayId})
            .toString();
    };
    const QString savedStamps = stamps();
    // complete() has already saved the summary, so the stamps exist before the posting.
    ASSERT_FALSE(savedStamps.isEmpty());
    ws.dialogs.clear();
    ws.dialogs.answer(true);
    EXPECT_TRUE(ws.editor.post());
    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              QStringList{s("Patient Clinical Summary has been posted successfully!")});
    EXPECT_TRUE(ws.dialogs.texts(Kind::Warning).isEmpty());
    EXPECT_EQ(ws.editor.currentPage(), 0);
    EXPECT_TRUE(ws.editor.isPosted());
    for (const char* control : {"CF4POSTED", "CHIEFCOMPLAINT", "PMH_ASTHMA", "OBAPPLICABLE", "PAIN",
                                "FEVER", "HEENTEN", "CVSMURMUR", "VITALTEMP", "NEUROOTHERS"})
        EXPECT_FALSE(ws.enabled(control)) << control;
    EXPECT_FALSE(ws.controls().addDoctorsOrderEnabled());
    // A click on a physical examination item changes nothing any more.
    ws.click("CVSMURMUR", true);
    EXPECT_EQ(ws.value("CVSEN"), s("Y"));

    const auto stored = [&](const char* column) {
        return db.scalar(s("SELECT ") + s(column) +
                             s(" FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"),
                         {ws.stayId});
    };
    EXPECT_EQ(stored("CF4POSTED").toString(), s("Y"));
    EXPECT_EQ(stored("CF4POSTEDBY").toInt(), 2);
    EXPECT_FALSE(stored("CF4POSTEDDATETIME").isNull());
    EXPECT_EQ(stored("NEUROOTHERS").toString(), s("typed just before posting"));
    // The posting writes its own flag, user and time but keeps the stamps of the last save.
    EXPECT_EQ(stamps(), savedStamps) << "posting leaves the save's stamps alone";

    // The inpatient list of another workstation shows the stay posted.
    auto other = db.openModule();
    Dataset& list = other->listData.brw_IpdList;
    // Narrows the list to this one stay with a bound parameter.
    list.setLine(2, s("WHERE D.ID = ?"), {ws.stayId});
    list.open();
    ASSERT_EQ(list.recordCount(), 1);
    // The posted status is compared only after summaryStatuses.apply has run over the opened list
    // with the other module's connection.
    other->listData.summaryStatuses.apply(other->db_1, list);
    EXPECT_EQ(list.asString(s("CF4POSTED")), s("Y"));
}

// Whatever fails once the posting is confirmed (the write, or the reading of
// the server's time before it), the summary stays a draft with everything
// pending, the reason is shown and no success follows; the next save does
// not write it posted.
TEST_F(Posting, ThatFailsLeavesADraft) {
    // Each case spoils the posting either before it starts or while the question is open, names
    // the text the error must contain, and repairs the cause so a later save can succeed.
    const struct {
        const char* name;
        std::function<void(Cf4Station&)> before;    // done before the posting
        std::function<void(Cf4Station&)> meanwhile; // while the question is up
        const char* reason;                         // the error names it
        std::function<void(Cf4Station&)> mend;
    } cases[] = {
        // The summary cannot take this character: the posting's write fails.
        {"the write refused",
         [](Cf4Station& ws) { ws.write("NEUROOTHERS", s("tremor Ω")); },
         {},
         "Ω",
         [](Cf4Station& ws) {
             ws.write("NEUROOTHERS", s("tremor"));
         }},
        {"the connection gone", [](Cf4Station& ws) { ws.write("NEUROOTHERS", s("tremor")); },
         [](Cf4Station& ws) { ws.dm->db_1.close(); }, "not connected",
         [this](Cf4Station& ws) {
             // Reconnects to the fixture's database so the save that follows can write.
             ws.dm->connectTo(db.path(), QString());
         }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        Cf4Station ws(db, stay(int(i)));
        ws.complete();
        c.before(ws);
        ws.dialogs.clear();
        // The scripted yes runs the case's meanwhile step while the question is open; without one
        // an empty function is passed.
        ws.dialogs.answer(true, c.meanwhile ? [&] { c.meanwhile(ws); } : std::function<void()>());
        // Starts as true so that if post() throws, EXPECT_FALSE below still fails instead of
        // passing.
        bool posted = true;
        EXPECT_NO_THROW(posted = ws.editor.post());
        EXPECT_FALSE(posted);
        const QStringList errors = ws.dialogs.texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().startsWith(s("The clinical summary was not posted.\n\n")))
            << errors.first().toStdString();
        EXPECT_TRUE(errors.first().contains(s(c.reason))) << errors.first().toStdString();
        EXPECT_TRUE(ws.dialogs.texts(Kind::Information).isEmpty()) << "no success after a refusal";
        EXPECT_FALSE(ws.editor.isPosted());
        // The in-memory record keeps no trace of the failed posting: no flag, no user, no time.
        EXPECT_NE(ws.value("CF4POSTED"), s("Y"));
        EXPECT_TRUE(ws.isNull("CF4POSTEDBY"));
        EXPECT_TRUE(ws.isNull("CF4POSTEDDATETIME"));
        EXPECT_TRUE(ws.controls().isEnabled(s("HISTORYOFPRESENTILLNESS")));
        EXPECT_EQ(ws.value("HISTORYOFPRESENTILLNESS"), s("Fever for three days")) << "kept";
        EXPECT_EQ(ws.summary().state(), Dataset::State::Edit);

        c.mend(ws);
        ws.dialogs.clear();
        // After the repair a plain save must succeed and still store the summary unposted, with
        // the typed text.
        ASSERT_TRUE(ws.editor.save());
        const auto stored = [&](const char* column) {
            return db.scalar(s("SELECT ") + s(column) +
                                 s(" FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"),
                             {ws.stayId});
        };
        EXPECT_NE(stored("COALESCE(CF4POSTED, 'N')").toString(), s("Y"));
        EXPECT_TRUE(stored("CF4POSTEDBY").isNull());
        EXPECT_EQ(stored("NEUROOTHERS").toString(), s("tremor")) << "what was typed is saved";
    }
}

// The check of page 4 reads the open stay's orders even when no page has
// changed since the opening, when the orders loaded last were another stay's.
TEST_F(Posting, ChecksTheOpenStaysOwnOrders) {
    Cf4Station ws(db, stay(0));
    ws.complete();
    ws.editor.pageChanged(1); // loads this stay's orders, all validated
    ASSERT_TRUE(ws.editor.close());
    ASSERT_FALSE(ws.dm->orderData.qry_DocOrder.isEmpty());

    // The next stay, complete but for its orders: it has none.
    const int next = stay(1);
    // Removing the next stay's orders leaves page 4 with nothing to check except what the editor
    // reloads.
    db.exec(s("DELETE FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {next});
    ASSERT_TRUE(ws.open(next, discharged));
    // open() is only given the id; stayId is set as well so the station's helpers address the next
    // stay.
    ws.stayId = next;
    ws.complete(false);
    ws.dialogs.clear();
    EXPECT_FALSE(ws.editor.post());
    EXPECT_EQ(ws.warnings(),
              QStringList({s("No data provided for Doctor's order!"),
                           s("Pls. fill in all required fields! Cannot post CF4 at the moment.")}));
    // The first titled warning names the page of the orders; value(0) gives an empty string if no
    // title was recorded.
    EXPECT_EQ(ws.dialogs.titles.value(0), s("COURSE IN THE WARD"));
}

} // namespace
} // namespace kelvor::test
