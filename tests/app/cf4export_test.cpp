/*
 * Tests Cf4Export both inside the program and as the separate print command. Each in-process test
 * takes a TestDb, opens a Workstation on it, connects dm_1 and logs in as the second demo user
 * before exporting to a temporary folder. Results are checked through the Outcome's written count
 * and skipped messages, and through the files left behind, read back with PdfText. The command
 * test runs the executable with arguments, types the password on standard input, and checks the
 * exit code and the number of files.
 */
#include "app/cf4export.h"
#include "appharness.h"
#include "base/childprocess.h"
#include "base/literal.h"
#include "demodata.h"
#include "documents/companiondocument.h"
#include "pdftext.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace kelvor::test {
namespace {

// The stays discharged in a range, with and without a summary.
struct Discharges {
    // Inclusive day bounds: from is twenty days before the last discharge day.
    QDate from;
    QDate to;
    // Stay ids with at least one HIS_PHICCF4 row, and those with none.
    QList<int> withSummary;
    QList<int> withoutSummary;
};

// Sorts the range's stays by whether a summary exists, so the test knows beforehand which CF4s
// must appear.
Discharges dischargesOf(TestDb& db) {
    Discharges found;
    // The latest discharge among stays not cancelled anchors the range, so at least that stay
    // falls in it.
    const QDateTime last = db.scalar(s("SELECT MAX(DATETIMEDISCHARGED) FROM HIS_HOSPITALRECORD "
                                       "WHERE CANCELLED = 'N'"))
                               .toDateTime();
    found.to = last.date();
    found.from = found.to.addDays(-20);
    QSqlQuery query(db.db());
    query.prepare(s("SELECT H.ID, (SELECT COUNT(*) FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = "
                    "H.ID) FROM HIS_HOSPITALRECORD H WHERE H.CANCELLED = 'N' AND "
                    "H.DATETIMEDISCHARGED >= ? AND H.DATETIMEDISCHARGED < ?"));
    query.addBindValue(QDateTime(found.from, QTime(0, 0)));
    // The upper bound is midnight after to, exclusive: a discharge at 23:59 on the last day
    // counts, one at 00:00 the next day does not.
    query.addBindValue(QDateTime(found.to.addDays(1), QTime(0, 0)));
    EXPECT_TRUE(query.exec());
    // Column 1 is the summary count: above zero goes to withSummary, zero to withoutSummary.
    while (query.next())
        (query.value(1).toInt() > 0 ? found.withSummary : found.withoutSummary)
            << query.value(0).toInt();
    return found;
}

// A range's stays each get their CF4, named by the stay; a stay without a
// summary is reported, not printed; the progress counts every stay.
TEST(Cf4Export, WritesTheCf4sOfARangesDischarges) {
    TestDb db;
    const Discharges discharges = dischargesOf(db);
    // Without a stay that has a summary, the test would prove nothing about writing.
    ASSERT_FALSE(discharges.withSummary.isEmpty());
    Workstation ws(db.path());
    ws.app->dm_1.connectTo(db.path(), QString());
    const fixture::DemoUser& physician = fixture::demoUsers[1];
    ASSERT_TRUE(ws.app->f_Login.login(s(physician.login), s(physician.password)));
    QTemporaryDir out;
    int lastDone = 0;
    int lastTotal = 0;
    // Exports the range into the temporary folder and reports progress through the callback.
    const Cf4Export::Outcome outcome = Cf4Export(*ws.app).discharged(
        discharges.from, discharges.to, out.path(), [&](int done, int total) {
            // Each call must advance done by exactly one, so no stay is counted twice or passed
            // over.
            EXPECT_EQ(done, lastDone + 1);
            lastDone = done;
            lastTotal = total;
        });
    EXPECT_EQ(outcome.written, discharges.withSummary.size());
    EXPECT_EQ(outcome.skipped.size(), discharges.withoutSummary.size());
    // The total covers every stay in the range, including those skipped for lacking a summary, and
    // the last call reaches it.
    EXPECT_EQ(lastTotal, discharges.withSummary.size() + discharges.withoutSummary.size());
    EXPECT_EQ(lastDone, lastTotal);
    for (int stay : discharges.withSummary) {
        // Files are named by stay, e.g. CF4-1234.pdf for stay 1234.
        const QString file = out.filePath(s("CF4-%1.pdf").arg(stay));
        ASSERT_TRUE(QFile::exists(file)) << stay;
        const QString name =
            db.scalar(s("SELECT LASTNAME FROM HIS_HOSPITALRECORD WHERE ID = ?"), {stay}).toString();
        const PdfText pdf(file);
        ASSERT_GE(pdf.pages().size(), 2);
        // Only the first space-separated word of LASTNAME is sought on page one.
        EXPECT_TRUE(pdf.pageText(0).contains(name.split(QLatin1Char(' ')).first()))
            << stay << " " << name.toStdString();
    }
    // Skipped stays leave no file behind.
    for (int stay : discharges.withoutSummary)
        EXPECT_FALSE(QFile::exists(out.filePath(s("CF4-%1.pdf").arg(stay))));
}

// A companion document prints only when the stay has one stored.
TEST(Cf4Export, ACompanionDocumentPrintsWhenTheStayHasIt) {
    // Per document: its mode, its table and a text column to fill, the file prefix, and the name
    // used in the refusal.
    const struct {
        DocumentMode mode;
        const char* table;
        const char* column;
        const char* file;
        const char* missing;
    } documents[] = {
        {DocumentMode::MedicalAbstract, "HIS_PHICMEDABSTRACT", "RECOMMENDATION", "MedicalAbstract",
         "Medical Abstract"},
        {DocumentMode::Cf3, "HIS_PHICCF3", "PERINEALWOUNDCARE_REMARKS", "CF3", "CF3"},
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document.file);
        TestDb db;
        const int stay = db.scalar(s("SELECT MIN(HOSPITALRECORDID) FROM HIS_PHICCF4")).toInt();
        // Removes the stay's stored row, so the first export has nothing to print.
        db.exec(s("DELETE FROM %1 WHERE HOSPRECID = ?").arg(s(document.table)), {stay});
        Workstation ws(db.path());
        ws.app->dm_1.connectTo(db.path(), QString());
        const fixture::DemoUser& physician = fixture::demoUsers[1];
        ASSERT_TRUE(ws.app->f_Login.login(s(physician.login), s(physician.password)));
        QTemporaryDir out;
        // One exporter serves both runs, before and after the document is stored.
        Cf4Export exporter(*ws.app, document.mode);
        Cf4Export::Outcome outcome = exporter.stay(stay, out.path());
        EXPECT_EQ(outcome.written, 0);
        // For stay 12 and the abstract, the refusal reads "12: the stay has no Medical Abstract."
        EXPECT_EQ(outcome.skipped,
                  QStringList{s("%1: the stay has no %2.").arg(stay).arg(s(document.missing))});

        // Opens the stay's companion documents by id alone, fills the column and stores the
        // record, as the program would before an export.
        Stay opened;
        opened.id = stay;
        ws.app->companionDocuments.open(opened, false);
        CompanionDocument* record = ws.app->companionDocuments.document(document.mode);
        record->rows().setValue(s(document.column), s("WRITTEN BEFORE THE EXPORT"));
        record->store(false);
        outcome = exporter.stay(stay, out.path());
        EXPECT_EQ(outcome.written, 1);
        // Named by the document's prefix and the stay, e.g. CF3-12.pdf.
        const PdfText pdf(out.filePath(s("%1-%2.pdf").arg(s(document.file)).arg(stay)));
        ASSERT_FALSE(pdf.pages().isEmpty());
        QString text;
        // All pages are joined, since the stored text may land on any page.
        for (int page = 0; page < pdf.pages().size(); ++page)
            text += pdf.pageText(page) + s(" ");
        EXPECT_TRUE(text.contains(s("WRITTEN BEFORE THE EXPORT")));
    }
}

// The electronic CF4 beside the PDF, or alone: written for a posted
// summary the insurer accepts, refused with the reason for a draft and for
// one the insurer would refuse.
TEST(Cf4Export, WritesTheElectronicCf4OfPostedReadySummaries) {
    TestDb db;
    const int ready = readyPostedStay(db);
    // A summary never posted: CF4POSTED is null or anything but Y.
    const int draft = db.scalar(s("SELECT MIN(HOSPITALRECORDID) FROM HIS_PHICCF4 WHERE "
                                  "COALESCE(CF4POSTED, 'N') <> 'Y'"))
                          .toInt();
    // The highest posted stay. readyPostedStay took the lowest, and this one's two-decimal
    // temperature is what the refusal must quote.
    const int refused = db.scalar(s("SELECT MAX(HOSPITALRECORDID) FROM HIS_PHICCF4 WHERE "
                                    "CF4POSTED = 'Y'"))
                            .toInt();
    // With a single posted summary, MIN and MAX coincide and the cases cannot be told apart.
    ASSERT_NE(refused, ready);
    db.exec(s("UPDATE HIS_PHICCF4 SET VITALTEMP = '37.55' WHERE HOSPITALRECORDID = ?"), {refused});
    Workstation ws(db.path());
    ws.app->dm_1.connectTo(db.path(), QString());
    const fixture::DemoUser& physician = fixture::demoUsers[1];
    ASSERT_TRUE(ws.app->f_Login.login(s(physician.login), s(physician.password)));
    QTemporaryDir out;

    // PdfAndXml writes two files for one stay, so written counts files, not stays.
    Cf4Export both(*ws.app, DocumentMode::Cf4, Cf4Export::Files::PdfAndXml);
    Cf4Export::Outcome outcome = both.stay(ready, out.path());
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(outcome.skipped, QStringList());
    EXPECT_TRUE(QFile::exists(out.filePath(s("CF4-%1.pdf").arg(ready))));
    QFile xml(out.filePath(s("CF4-%1.xml").arg(ready)));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    // The XML is run back through the program's own validator, which must report nothing.
    EXPECT_EQ(ws.app->cf4Xml.validate(xml.readAll()), QStringList());

    Cf4Export xmlOnly(*ws.app, DocumentMode::Cf4, Cf4Export::Files::Xml);
    outcome = xmlOnly.stay(draft, out.path());
    EXPECT_EQ(outcome.written, 0);
    EXPECT_EQ(outcome.skipped,
              QStringList{s("%1: Only a posted clinical summary can be exported as the CF4 XML "
                            "file. Post the summary first.")
                              .arg(draft)});
    outcome = xmlOnly.stay(refused, out.path());
    EXPECT_EQ(outcome.written, 0);
    ASSERT_EQ(outcome.skipped.size(), 1);
    // Only the start of the message and the quoted temperature are checked.
    EXPECT_TRUE(outcome.skipped[0].startsWith(
        s("%1: The CF4 XML file was not written: the insurer would refuse this summary")
            .arg(refused)))
        << outcome.skipped[0].toStdString();
    EXPECT_TRUE(outcome.skipped[0].contains(s("The temperature \"37.55\"")));
    // Neither refused stay leaves any file in the folder.
    for (int stay : {draft, refused}) {
        EXPECT_FALSE(QFile::exists(out.filePath(s("CF4-%1.xml").arg(stay))));
        EXPECT_FALSE(QFile::exists(out.filePath(s("CF4-%1.pdf").arg(stay))));
    }
}

// The command prints nothing for a wrong password, nor without its options.
TEST(Cf4Export, TheCommandLetsNobodyInWithoutAValidLogin) {
    // The command opens the database itself: a copy nobody else holds.
    QTemporaryDir dir;
    // The command reads config.txt from its working directory, which names this private copy.
    const QString database = dir.filePath(s("hospital.fdb"));
    ASSERT_TRUE(QFile::copy(templatePath(TestDb::Template::Demo), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    writeFile(dir.path(), s("config.txt"), "path_server:" + database.toUtf8() + "\n");
    const QString out = dir.filePath(s("out"));
    QString stay;
    QString ready;
    {
        // This TestDb makes the ready summary. Its connection is closed before its file is copied
        // over the command's copy.
        TestDb db;
        stay = db.scalar(s("SELECT MIN(HOSPITALRECORDID) FROM HIS_PHICCF4")).toString();
        ready = QString::number(readyPostedStay(db));
        // The command's copy has the ready summary too.
        db.db().close();
        QFile::remove(database);
        ASSERT_TRUE(QFile::copy(db.path(), database));
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    }
    // A wrong password exits 2 with no file. A missing range, or asking for the XML of a companion
    // document, exits 1. One stay prints its PDF alone, unless --format asks for both (two files)
    // or xml (one).
    const struct {
        const char* name;
        QStringList arguments;
        QByteArray password;
        int exitCode;
        int files;
    } cases[] = {
        {"wrong password",
         {s("--user"), s("drreyes"), s("--from"), s("01/01/2000"), s("--to"), s("12/31/2099"),
          s("--out"), out},
         "wrong\n",
         2,
         0},
        {"no range", {s("--user"), s("drreyes"), s("--out"), out}, "reyes123\n", 1, 0},
        {"one stay",
         {s("--user"), s("drreyes"), s("--stay"), stay, s("--out"), out},
         "reyes123\n",
         0,
         1},
        {"the electronic CF4 and the PDF",
         {s("--user"), s("drreyes"), s("--stay"), ready, s("--out"), out, s("--format"), s("both")},
         "reyes123\n",
         0,
         2},
        {"the electronic CF4 alone",
         {s("--user"), s("drreyes"), s("--stay"), ready, s("--out"), out, s("--format"), s("xml")},
         "reyes123\n",
         0,
         1},
        {"the electronic form of a companion document",
         {s("--user"), s("drreyes"), s("--stay"), ready, s("--out"), out, s("--format"), s("xml"),
          s("--document"), s("ds")},
         "reyes123\n",
         1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The output folder is emptied before each case, so the file count belongs to that case
        // alone.
        QDir(out).removeRecursively();
        QProcess command;
        command.setWorkingDirectory(dir.path());
        kelvor::startWithStandardChannelsOnly(command);
        command.start(s(KELVOR_PRINT_EXECUTABLE), c.arguments);
        ASSERT_TRUE(command.waitForStarted());
        // The password goes in on standard input, then the channel is closed so the read ends.
        command.write(c.password);
        command.closeWriteChannel();
        // Allows up to 60 seconds for the command to finish.
        ASSERT_TRUE(command.waitForFinished(60000));
        // Standard error is shown when the exit code differs.
        EXPECT_EQ(command.exitCode(), c.exitCode) << command.readAllStandardError().toStdString();
        EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), c.files);
    }
}

} // namespace
} // namespace kelvor::test
