// The editor reached from the main window of a started program: opening from
// the list, the list after closing, unposting from the list, and the ways the
// program ends while a stay is open.
#include "app/cf4export.h"
#include "appharness.h"
#include "base/literal.h"
#include "documents/companiondocument.h"
#include "medication/doctorsorders.h"
#include "medication/fdoctororder.h"
#include "summary/checklist.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSqlQuery>

namespace kelvor::test {
namespace {

using Kind = ScriptedDialogs::Kind;

QVariant holderOf(TestDb& db, int stay) {
    return db.scalar(s("SELECT FIRST 1 RECORDHOLDERID FROM HIS_PHICCF4 WHERE "
                       "HOSPITALRECORDID = ? ORDER BY ID"),
                     {stay});
}

class EditorFromTheList : public ::testing::Test {
protected:
    void SetUp() override { ws.start(s("drreyes"), s("reyes123")); }

    Tf_Main& main() { return ws.app->f_Main; }
    Tf_RFA& editor() { return ws.app->f_RFA; }
    Dataset& list() { return ws.app->dm_1.listData.brw_IpdList; }

    // A listed stay whose summary has the status ("E", "N", "Y") and nobody
    // holding it; its row becomes current. 0 when the list has none.
    int listedStay(const char* status) {
        for (int row = 0; row < list().recordCount(); ++row) {
            list().setRecNo(row);
            const int id = list().asInteger(s("ID"));
            if (list().asString(s("CF4POSTED")) == s(status) && holderOf(db, id).isNull())
                return id;
        }
        return 0;
    }
    int rowOf(int stay) {
        EXPECT_TRUE(list().locate(s("ID"), stay));
        return list().recNo();
    }

    // The physician's whole errand: a discharged stay opened from the list,
    // its four pages completed, an order added and validated on the orders
    // page, the medicine record completed, the summary posted; the list
    // shows it posted. Gives the stay.
    int completeAndPostADischargedStay() {
        int postedStay = 0;
        [&] {
            main().setListStatus(1); // "Discharged"
            main().setDateFrom(QDate(2000, 1, 1));
            main().setDateTo(QDate::currentDate().addYears(1));
            main().search(QString());
            int stay = 0;
            int physician = 0;
            for (int row = 0; row < list().recordCount() && !stay; ++row) {
                list().setRecNo(row);
                const int id = list().asInteger(s("ID"));
                if (list().asString(s("CF4POSTED")) != s("E") ||
                    list().isNull(s("DATETIMEDISCHARGED")) || !holderOf(db, id).isNull())
                    continue;
                physician = db.scalar(s("SELECT FIRST 1 PHYSICIANSLISTID FROM HIS_PFRECORD WHERE "
                                        "HOSPITALRECORDID = ? ORDER BY PHYSICIANSLISTID"),
                                      {id})
                                .toInt();
                if (physician > 0)
                    stay = id;
            }
            ASSERT_GT(stay, 0) << "the demo lists a discharged stay without a summary";
            db.exec(s("DELETE FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {stay});
            db.exec(
                s("INSERT INTO HIS_PHICDRUGS (ID, HOSPID, QTY, COST, DRUGCODE, GENERIC, DOSSAGE, "
                  "FREQNAME, ROUTENAME, CANCELLED) VALUES (GEN_ID(HIS_PHICDRUGSID, 1), ?, ?, ?, "
                  "?, ?, "
                  "?, ?, ?, ?)"),
                {stay, 10, 2.5, s("PARAC"), s("PARACETAMOL"), s("500mg"), s("TID"), s("ORAL"),
                 s("N")});

            main().viewPatient(rowOf(stay));
            ASSERT_TRUE(editor().isOpen());
            ProgramData& dm = ws.app->dm_1;
            ASSERT_EQ(dm.medicineData.tb_Drugs.recordCount(), 1)
                << "the medicine record is loaded with the stay";
            const auto write = [&](Dataset& dataset, const char* column, const QVariant& value) {
                dataset.setValue(s(column), value);
                editor().columnWritten(s(column));
            };
            // Page 0.
            write(dm.summaryData.qry_HospRec, "CHIEFCOMPLAINT", s("FEVER AND COUGH"));
            write(dm.summaryData.qry_RFA, "HISTORYOFPRESENTILLNESS", s("Fever for three days"));
            write(dm.summaryData.qry_RFA, "PMH_ASTHMA", s("Y"));
            editor().pageChanged(1);
            write(dm.summaryData.qry_RFA, "FEVER", s("Y"));
            editor().pageChanged(2);
            const std::pair<const char*, QVariant> vitals[] = {
                {"SYSTOLIC", s("120")}, {"DIALOTIC", s("80")},    {"VITALHR", s("80")},
                {"VITALRR", s("18")},   {"VITALTEMP", s("37.5")}, {"HEIGHT", 160.0},
                {"WEIGHT", 60.0}};
            for (const auto& [column, value] : vitals)
                write(dm.summaryData.qry_RFA, column, value);
            for (int page : {2, 3}) {
                editor().pageChanged(page);
                for (int section : checklist::sectionsOfPage(page))
                    write(dm.summaryData.qry_RFA, checklist::normalItem(section).data(), s("Y"));
            }
            // Page 4: a physician's order, validated by its tick.
            editor().pageChanged(4);
            ws.dialogs.onModal(ModalWindow::DoctorOrder, [&] {
                ws.app->f_DoctorOrder.setOrderText(s("paracetamol 500mg tab q4h prn fever"));
                ws.app->f_DoctorOrder.setRequestedBy(physician);
                ws.app->f_DoctorOrder.setValidated(true);
                return ws.app->f_DoctorOrder.save();
            });
            ws.app->doctorsOrders.addOrder();
            editor().pageChanged(5);
            EXPECT_TRUE(ws.dialogs.texts(Kind::Warning).isEmpty())
                << ws.dialogs.texts(Kind::Warning).join(s("\n")).toStdString();

            ws.dialogs.clear();
            ws.dialogs.answer(true);
            ASSERT_TRUE(editor().post())
                << ws.dialogs.texts(Kind::Warning).join(s("\n")).toStdString();
            EXPECT_EQ(ws.dialogs.texts(Kind::Information),
                      QStringList{s("Patient Clinical Summary has been posted successfully!")});
            EXPECT_TRUE(editor().readOnly());
            EXPECT_EQ(editor().currentPage(), 0);

            ASSERT_TRUE(editor().close());
            ASSERT_TRUE(list().locate(s("ID"), stay));
            EXPECT_EQ(list().asString(s("CF4POSTED")), s("Y"));
            EXPECT_EQ(
                db.scalar(s("SELECT CHIEFCOMPLAINT FROM HIS_HOSPITALRECORD WHERE ID = ?"), {stay})
                    .toString(),
                s("FEVER AND COUGH"));
            EXPECT_EQ(
                db.scalar(s("SELECT COUNT(*) FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ? AND "
                            "VALIDATE = 'Y'"),
                          {stay})
                    .toInt(),
                1);
            postedStay = stay;
        }();
        return postedStay;
    }

    TestDb db;
    Workstation ws{db.path()};
};

TEST_F(EditorFromTheList, ADoubleClickOpensTheStayAndTheListShowsItsDraftAfterTheClose) {
    const int stay = listedStay("E");
    ASSERT_GT(stay, 0);
    main().setAutoRefresh(true);
    main().viewPatient(rowOf(stay));
    ASSERT_TRUE(editor().isOpen());
    EXPECT_EQ(editor().refid(), stay);
    EXPECT_EQ(main().hospid, stay);
    EXPECT_FALSE(main().refreshTimer.isActive()) << "no refresh while a stay is open";
    EXPECT_EQ(editor().patientLine(), stayOfListRow(list()).patientLine());
    EXPECT_EQ(holderOf(db, stay).toInt(), 2);

    ASSERT_TRUE(editor().close());
    EXPECT_TRUE(holderOf(db, stay).isNull());
    // The list was searched again, on the same stay, now a draft.
    EXPECT_EQ(list().asInteger(s("ID")), stay);
    EXPECT_EQ(list().asString(s("CF4POSTED")), s("N"));
    EXPECT_TRUE(main().refreshTimer.isActive());
}

// While the list is shown after the login, the program prepares what opening
// a stay runs: the first opening of a session, a draft's and that of a
// stay without a summary, then only runs its reads, as a later one does
// (each prepare is a round trip to a server).
class FirstOpening : public EditorFromTheList, public ::testing::WithParamInterface<const char*> {};

TEST_P(FirstOpening, PreparesNoReadAfterTheListWasShown) {
    const int stay = listedStay(GetParam());
    ASSERT_GT(stay, 0);
    QDeadlineTimer limit(10000);
    while ((main().preparingTimer.isActive() || main().preparing()) && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(main().preparing());
    const qint64 before = ws.app->dm_1.db_1.prepares();
    main().viewPatient(rowOf(stay));
    ASSERT_TRUE(editor().isOpen());
    // What it may still prepare are its writes, whose texts follow the
    // columns written: the summary's and its holder's row. Before, the
    // first opening prepared every read as well (20 statements).
    EXPECT_LE(ws.app->dm_1.db_1.prepares() - before, 2);
    ASSERT_TRUE(editor().close());
}

INSTANTIATE_TEST_SUITE_P(Stays, FirstOpening, ::testing::Values("N", "E"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param[0] == 'N' ? "Draft" : "WithoutSummary");
                         });

// The physician's whole errand (see completeAndPostADischargedStay).
TEST_F(EditorFromTheList, ACompletedDischargedStayIsPostedAndTheListShowsItPosted) {
    EXPECT_GT(completeAndPostADischargedStay(), 0);
}

// The same errand, and what follows it (the PDF and the electronic CF4 of
// the posted summary, a companion document and the referral form stored
// and printed), on a workstation that attaches as the program's own
// database account with the program's grants instead of SYSDBA.
class EditorAsTheProgramsAccount : public EditorFromTheList {
protected:
    void SetUp() override {
        ws.useProgramsAccount(db);
        EditorFromTheList::SetUp();
        ASSERT_EQ(ws.app->dm_1.db_1.select(s("SELECT TRIM(CURRENT_USER) FROM RDB$DATABASE"))
                      .value(0)
                      .value(0)
                      .toString(),
                  Workstation::programsAccount());
    }
};

TEST_F(EditorAsTheProgramsAccount, CompletesPostsPrintsExportsAndStoresTheDocuments) {
    const int stay = completeAndPostADischargedStay();
    ASSERT_GT(stay, 0);
    EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty())
        << ws.dialogs.texts(Kind::Error).join(s("\n")).toStdString();

    // The posted summary as PDF and as the insurer's file.
    QTemporaryDir out;
    const Cf4Export::Outcome outcome =
        Cf4Export(*ws.app, DocumentMode::Cf4, Cf4Export::Files::PdfAndXml).stay(stay, out.path());
    EXPECT_TRUE(QFile::exists(out.filePath(s("CF4-%1.pdf").arg(stay))));
    // The errand's summary may lack what the insurer wants; then the export
    // says so, and it is not a missing grant.
    for (const QString& skipped : outcome.skipped)
        EXPECT_FALSE(skipped.contains(s("permission"))) << skipped.toStdString();

    // A companion document and the referral form, stored and printed.
    Stay opened;
    opened.id = stay;
    ws.app->companionDocuments.open(opened, false);
    CompanionDocument* abstract =
        ws.app->companionDocuments.document(DocumentMode::MedicalAbstract);
    abstract->rows().setValue(s("RECOMMENDATION"), s("STORED AS THE ACCOUNT"));
    abstract->store(false);
    EXPECT_EQ(
        db.scalar(s("SELECT RECOMMENDATION FROM HIS_PHICMEDABSTRACT WHERE HOSPRECID = ?"), {stay})
            .toString(),
        s("STORED AS THE ACCOUNT"));
    const Cf4Export::Outcome printed =
        Cf4Export(*ws.app, DocumentMode::MedicalAbstract).stay(stay, out.path());
    EXPECT_EQ(printed.written, 1) << printed.skipped.join(s("\n")).toStdString();

    // The referral form of another stay, not posted (a posted summary's
    // documents are read-only); opening one without a summary creates it.
    main().search(QString());
    int draft = listedStay("N");
    if (draft == 0)
        draft = listedStay("E");
    ASSERT_GT(draft, 0);
    main().viewPatient(rowOf(draft));
    ASSERT_TRUE(editor().isOpen());
    editor().selectDocument(DocumentMode::ReferralForm);
    ws.app->referrals.form().rows().setValue(s("RHCIHCI"), s("REGIONAL MEDICAL CENTER"));
    ws.dialogs.clear();
    editor().saveFromButton();
    EXPECT_TRUE(ws.dialogs.texts(Kind::Error).isEmpty())
        << ws.dialogs.texts(Kind::Error).join(s("\n")).toStdString();
    EXPECT_EQ(db.scalar(s("SELECT RHCIHCI FROM HIS_REFFERALFORM WHERE HOSPRECID = ?"), {draft})
                  .toString(),
              s("REGIONAL MEDICAL CENTER"));
    ASSERT_TRUE(editor().close());
}

TEST_F(EditorFromTheList, ASecondWorkstationIsRefusedWhileTheStayIsHeld) {
    const int stay = listedStay("N");
    ASSERT_GT(stay, 0);
    ASSERT_TRUE(main().ViewPatExecute());

    Workstation other(db.path());
    other.start(s("drcruz"), s("cruz123"));
    ASSERT_TRUE(other.app->dm_1.listData.brw_IpdList.locate(s("ID"), stay));
    other.dialogs.clear();
    EXPECT_FALSE(other.app->f_Main.ViewPatExecute());
    EXPECT_EQ(other.dialogs.texts(Kind::Warning),
              QStringList({s("REYES, JOSE MIGUEL S., MD is currently accessing this record! "
                             "Cannot proceed at the moment.")}));
    EXPECT_FALSE(other.app->f_RFA.isOpen());
    EXPECT_EQ(other.app->f_Main.hospid, 0);
}

struct EndCase {
    const char* name;
    std::function<void(Workstation&)> end;
    bool terminated;
};

class ProgramEndsWithTheEditorOpen : public ::testing::TestWithParam<EndCase> {};

TEST_P(ProgramEndsWithTheEditorOpen, TheHolderIsReleased) {
    TestDb db;
    Workstation ws(db.path());
    ws.start(s("drreyes"), s("reyes123"));
    Dataset& list = ws.app->dm_1.listData.brw_IpdList;
    ASSERT_FALSE(list.isEmpty());
    const int stay = list.asInteger(s("ID"));
    ASSERT_TRUE(ws.app->f_Main.ViewPatExecute());
    ASSERT_EQ(holderOf(db, stay).toInt(), 2);

    GetParam().end(ws);
    EXPECT_FALSE(ws.app->f_RFA.isOpen());
    EXPECT_TRUE(holderOf(db, stay).isNull());
    EXPECT_EQ(ws.dialogs.terminated(), GetParam().terminated);
}

INSTANTIATE_TEST_SUITE_P(
    Editor, ProgramEndsWithTheEditorOpen,
    ::testing::Values(EndCase{"ExitApplication",
                              [](Workstation& ws) {
                                  ws.dialogs.answer(true);
                                  ws.app->f_Main.exitApplication();
                              },
                              true},
                      EndCase{"StopSignal", [](Workstation& ws) { ws.app->f_Main.endProgram(); },
                              true},
                      EndCase{"LogOff",
                              [](Workstation& ws) {
                                  ws.loginWith(s("drcruz"), s("cruz123"));
                                  ws.app->f_Main.logOff();
                              },
                              false}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The button beside the physician on duty: what was typed is saved, the login
// window comes up, and whoever logs in is the session's user from then on,
// with the physician-on-duty list open to choose from until page 0 is
// entered again. A login window closed without a login ends the program,
// and the editor closes as at any end of the program.
TEST_F(EditorFromTheList, ThePhysicianOnDutyIsChosenAfterALogin) {
    const int stay = listedStay("E");
    ASSERT_GT(stay, 0);
    main().viewPatient(rowOf(stay));
    ASSERT_TRUE(editor().isOpen());
    EXPECT_TRUE(editor().overwriteEnabled());
    EXPECT_FALSE(editor().physicianLookupEnabled());

    ws.app->dm_1.summaryData.qry_RFA.setValue(s("HISTORYOFPRESENTILLNESS"),
                                              s("TYPED BEFORE THE LOGIN"));
    ws.loginWith(s("drcruz"), s("cruz123"));
    editor().overwrite();
    EXPECT_TRUE(editor().physicianLookupEnabled());
    EXPECT_EQ(ws.app->session.username, s("CRUZ, ANNA LIZA T., MD"));
    EXPECT_EQ(db.scalar(s("SELECT HISTORYOFPRESENTILLNESS FROM HIS_PHICCF4 WHERE "
                          "HOSPITALRECORDID = ?"),
                        {stay})
                  .toString(),
              s("TYPED BEFORE THE LOGIN"));
    // The lookup's choice is written, and the next save holds the stay for
    // the new user.
    ws.app->dm_1.summaryData.qry_RFA.setValue(s("KELVORID"), 3);
    ASSERT_TRUE(editor().save());
    EXPECT_EQ(
        db.scalar(s("SELECT KELVORID FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = ?"), {stay}).toInt(),
        3);
    EXPECT_EQ(holderOf(db, stay).toInt(), 3);
    editor().pageChanged(1);
    editor().pageChanged(0);
    EXPECT_FALSE(editor().physicianLookupEnabled()) << "until page 0's rule runs again";

    // A login window closed without a login: the program ends, the summary
    // is released.
    ws.dialogs.onModal(ModalWindow::Login, [] { return false; });
    editor().overwrite();
    EXPECT_TRUE(ws.dialogs.terminated());
    EXPECT_FALSE(editor().isOpen());
    EXPECT_FALSE(editor().physicianLookupEnabled());
    EXPECT_TRUE(holderOf(db, stay).isNull());
}

TEST_F(EditorFromTheList, APostedSummaryKeepsItsPhysicianOnDuty) {
    main().setListStatus(1); // "Discharged"
    main().setDateFrom(QDate(2000, 1, 1));
    main().setDateTo(QDate::currentDate().addYears(1));
    main().search(QString());
    const int stay = listedStay("Y");
    ASSERT_GT(stay, 0);
    main().viewPatient(rowOf(stay));
    ASSERT_TRUE(editor().isOpen());
    EXPECT_FALSE(editor().overwriteEnabled());
    editor().overwrite();
    EXPECT_TRUE(ws.dialogs.texts(Kind::Modal).filter(s("f_Login")).size() == 1)
        << "only the start-up's login";
    EXPECT_FALSE(editor().physicianLookupEnabled());
}

TEST_F(EditorFromTheList, ExitAnsweredNoKeepsTheStayOpen) {
    ASSERT_TRUE(main().ViewPatExecute());
    const int stay = editor().refid();
    ws.dialogs.answer(false);
    main().exitApplication();
    EXPECT_TRUE(editor().isOpen());
    EXPECT_EQ(holderOf(db, stay).toInt(), 2);
}

TEST_F(EditorFromTheList, UnpostFromTheListNeedsTheRightAndRefreshesTheList) {
    // Posted summaries are those of discharged patients.
    main().setListStatus(1);
    main().search(QString());
    const int stay = listedStay("Y");
    ASSERT_GT(stay, 0);
    // drreyes has no unpost right.
    EXPECT_FALSE(main().UnpostExecute());
    EXPECT_EQ(ws.dialogs.texts(Kind::Warning),
              QStringList({s("Your account is not allowed to unpost a clinical summary.")}));

    ws.loginWith(s("drcruz"), s("cruz123"));
    main().logOff();
    ASSERT_TRUE(ws.app->session.unpost);
    rowOf(stay);
    const QString patientLine = stayOfListRow(list()).patientLine();
    ws.dialogs.onModal(ModalWindow::UnpostRemarks, [this] {
        ws.app->f_UnpostRemarks.setRemarks(s("wrong date of discharge"));
        return true;
    });
    EXPECT_TRUE(main().UnpostExecute());
    EXPECT_EQ(ws.app->f_UnpostRemarks.caption(), patientLine);
    EXPECT_EQ(ws.dialogs.texts(Kind::Information),
              QStringList({s("Record has been unposted successfully!")}));
    // The list was searched again and shows the stay as a draft.
    ASSERT_TRUE(list().locate(s("ID"), stay));
    EXPECT_EQ(list().asString(s("CF4POSTED")), s("N"));
}

} // namespace
} // namespace kelvor::test
