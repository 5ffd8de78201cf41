// Every printout with every text column it prints filled to its width, read
// back from the PDF: every word is on some page, no word covers another, and
// a table whose rows run onto another page repeats its headings there.
#include "base/literal.h"
#include "documents/cf3printout.h"
#include "documents/cf4printout.h"
#include "documents/dsprintout.h"
#include "documents/medabsprintout.h"
#include "documents/obprintout.h"
#include "documents/pcrprintout.h"
#include "documents/referralprintouts.h"
#include "documentstation.h"
#include "pdftext.h"
#include "report/printout.h"
#include "summary/stay.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kelvor::test {
namespace {

// Distinct words, so that a missing one is found: "Q<column>W<n>".
class Words {
public:
    // Words separated by blanks, as many as `width` characters hold.
    QString fill(int width) {
        // Each call takes the next column number, so no two calls ever hand out the same word; the
        // first call uses column 1.
        const int column = ++m_columns;
        QStringList words;
        // This starts at -1 because the loop counts one blank before every word. Example with
        // width 10: "Q1W1" gives -1+1+4=4; "Q1W2" gives 4+1+4=9, which fits; "Q1W3" would give 14,
        // which does not. The result is "Q1W1 Q1W2", 9 characters long.
        int length = -1;
        for (int n = 1;; ++n) {
            const QString word = s("Q%1W%2").arg(column).arg(n);
            // If even the first word is longer than `width`, the result is an empty string and
            // nothing is added to `all()`.
            if (length + 1 + word.size() > width)
                break;
            length += 1 + int(word.size());
            words << word;
        }
        // Every word handed out is kept so the test can later require each one somewhere in the
        // PDF.
        m_all << words;
        return words.join(QLatin1Char(' '));
    }
    const QStringList& all() const { return m_all; }

private:
    // The number of `fill` calls made so far, used as the column number of the next call's words.
    int m_columns = 0;
    QStringList m_all;
};

// A long text column without a width (a BLOB) is filled to this.
constexpr int blobWidth = 4000;

// Fills `columns` of the current row of `rows`, each to its width.
void fill(Dataset& rows, Words& words, std::initializer_list<const char*> columns) {
    for (const char* column : columns) {
        const int index = rows.fieldIndex(s(column));
        // A fatal assertion in a void helper returns from the helper. An unknown column therefore
        // fails the test and leaves the columns after it in the list unfilled.
        ASSERT_GE(index, 0) << column;
        // The field's declared size sets the width, so the text is as long as the column can hold.
        const int width = rows.fields().at(index).size;
        rows.setValue(s(column), words.fill(width > 0 ? width : blobWidth));
    }
}

// Stores `columns` of a table's row, each to the width given.
void store(TestDb& db, const char* table, const char* key, int id, Words& words,
           std::initializer_list<std::pair<const char*, int>> columns) {
    // Table, column and key are spliced into the SQL text, and only the value and the id are
    // bound. The rows are written straight to the database, so callers store them before
    // `openStay` reads the stay.
    for (const auto& [column, width] : columns)
        db.exec(s("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(s(table), s(column), s(key)),
                {words.fill(width), id});
}

// The hospital's columns its letterhead prints, stored.
void storeHospital(TestDb& db, Words& words) {
    // The hospital is row 1 of SYS_COMPANYLIST, the same row the CF4 case later adds its
    // accreditation number and zip code to.
    store(db, "SYS_COMPANYLIST", "ID", 1, words,
          {{"NAME", 50}, {"NOSTREET", 30}, {"BARANGAY", 30}, {"CITY", 30}, {"PROVINCE", 30}});
}

// The summary's texts that the CF4 and the PCR print.
void fillSummary(Dataset& summary, Words& words) {
    fill(summary, words,
         {"PAIN_SITE", "PERTINENT_OTHERS_STATE", "SYSTOLIC", "DIALOTIC", "VITALHR", "VITALRR",
          "VITALTEMP", "GENALTEREDSENSORIUMTXT", "HEENOTH", "CHESOTHERS", "CVSOTHERS", "ABDOTHERS",
          "GUOTHERS", "SKINOTHERS", "NEUROOTHERS"});
}

// What a case prints; the words it filled in are in `words`.
struct Printed {
    // Owned here and handed to `writePdf` by the test.
    std::unique_ptr<Printout> printout;
    // Headings each page must repeat above the first word of a table's
    // rows on it: the rows' words and the headings.
    struct Table {
        // Every word of the table's rows, split on blanks.
        QStringList rows;
        // Each of these words must sit above the first row word on every page that holds rows.
        QStringList headings;
    };
    QList<Table> tables;
};

// `name` becomes the test's name once non-alphanumerics are stripped. `arrange` writes the data,
// opens the stay and returns the prepared printout.
struct Case {
    const char* name;
    std::function<Printed(TestDb&, DocumentStation&, int stay, Words&)> arrange;
};

// The Stay each `prepare` call receives: only the id and the attending physician are set.
Stay openedStay(int stay, const QString& physician) {
    Stay opened;
    opened.id = stay;
    opened.attendingPhysician = physician;
    return opened;
}

// `diagnosisWidth` decides the diagnosis layout: any width over 108 is expected to make
// `tallDiagnoses()` true. The two CF4 cases pass 255 and 108, one on each side of that limit.
Printed cf4(TestDb& db, DocumentStation& ws, int stay, Words& words, int diagnosisWidth) {
    store(db, "HIS_HOSPITALRECORD", "ID", stay, words,
          {{"LASTNAME", 30},
           {"FIRSTNAME", 30},
           {"MIDDLENAME", 30},
           {"PHICPATIDNO", 30},
           {"ADMITINGDIAGNOSIS", diagnosisWidth},
           {"PRINCIPALDIAGNOSIS", diagnosisWidth},
           {"TRANSREASON", 255},
           {"NAMEREFHCI", 100}});
    storeHospital(db, words);
    store(db, "SYS_COMPANYLIST", "ID", 1, words, {{"PHICACCREDITATIONNO", 50}, {"ZIPCODE", 10}});
    // The stay is opened only after the stores above, so the stored columns are read into the
    // datasets.
    EXPECT_TRUE(ws.openStay(db, stay));
    Dataset& summary = ws.dm->summaryData.qry_RFA;
    fill(summary, words,
         {"HISTORYOFPRESENTILLNESS", "PERTINENTMEDHISTORY", "GRAVIDITY", "PARITY", "FULLTERM",
          "PREMATURE", "ABORTION", "LIVING"});
    fillSummary(summary, words);
    fill(ws.dm->summaryData.qry_HospRec, words, {"CHIEFCOMPLAINT"});
    // Orders and medicines enough to run over pages.
    db.exec(s("DELETE FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {stay});
    // Headings DATE and DESCRIPTION; the rows' words are added as the orders are inserted.
    Printed::Table orders{{}, {s("DATE"), s("DESCRIPTION")}};
    for (int i = 0; i < 6; ++i) {
        // Six orders of 2000 characters each are meant to run over a page, which the headings
        // check requires.
        const QString text = words.fill(2000);
        orders.rows << text.split(QLatin1Char(' '));
        db.exec(s("INSERT INTO HIS_DOCTORSORDER (ID, HOSPITALRECNO, DOCTORSORDER, VALIDATE, "
                  "CANCELLED, DATEORDERED) VALUES (?, ?, ?, 'Y', 'N', ?)"),
                {910000 + i, stay, text, QDateTime(QDate(2026, 3, 5), QTime(8, i))});
    }
    Printed::Table medicines{{}, {s("GENERIC"), s("QUANTITY/DOSAGE/ROUTE")}};
    Dataset& drugs = ws.dm->medicineData.tb_Drugs;
    // The drug table is emptied first so only the 14 rows filled here print.
    drugs.emptyTable();
    for (int i = 0; i < 14; ++i) {
        drugs.append();
        fill(drugs, words, {"GENERICDESCRIPTION"});
        // The words are read back from the dataset because `fill` returns nothing.
        medicines.rows << drugs.asString(s("GENERICDESCRIPTION")).split(QLatin1Char(' '));
        drugs.setValue(s("QTY"), 1);
        drugs.setValue(s("COST"), 10.0);
        drugs.post();
    }
    auto printout = std::make_unique<Cf4Printout>(ws.dm->summaryData, ws.dm->medicineData,
                                                  ws.dm->orderData, ws.dm->documentData);
    // The second argument gets 60 characters of words, which like every other filled word must
    // then appear on some page.
    printout->prepare(stay, words.fill(60));
    EXPECT_EQ(printout->tallDiagnoses(), diagnosisWidth > 108);
    return {std::move(printout), {orders, medicines}};
}

// Each entry is one instance of the parameterized test below.
const Case cases[] = {
    {"CF4 with long diagnoses",
     [](TestDb& db, DocumentStation& ws, int stay, Words& words) {
         return cf4(db, ws, stay, words, 255);
     }},
    {"CF4 with short diagnoses",
     [](TestDb& db, DocumentStation& ws, int stay, Words& words) {
         return cf4(db, ws, stay, words, 108);
     }},
    {"CF3",
     [](TestDb& db, DocumentStation& ws, int stay, Words& words) {
         store(db, "HIS_HOSPITALRECORD", "ID", stay, words,
               {{"LASTNAME", 30}, {"FIRSTNAME", 30}, {"MIDDLENAME", 30}});
         Printed printed;
         EXPECT_TRUE(ws.openStay(db, stay));
         fill(ws.dm->summaryData.qry_HospRec, words, {"CHIEFCOMPLAINT"});
         Dataset& record = ws.rows(DocumentMode::Cf3);
         fill(record, words,
              {"CLIN_C_AOM",
               "CLIN_GRAVIDA",
               "CLIN_PARITY",
               "CLIN_FULLTERM",
               "CLIN_PREMATURE",
               "CLIN_ABORTION",
               "CLIN_LIVING",
               "OBINDEX",
               "AOGBYLMP",
               "MANNEROFDELIVERY",
               "PRESENTATION",
               "FETALOUTCOME",
               "SEX",
               "BIRTHWEIGHT",
               "APGARSCORE",
               "PERINEALWOUNDCARE_REMARKS",
               "SIGNSOFPOSTPARTUM_REMARKS",
               "BREASTFEEDING_REMARKS",
               "FAMPLANNING_REMARKS",
               "PROVFAMPLANNING_REMARKS",
               "REFERREDTOPHYSICIAN_REMARKS",
               "SCHEDOFFOLLOWUP_REMARKS"});
         // Five prefixes times visits 2 to 12 make 55 columns, from "AOG_2" to "BP_12".
         for (const char* prefix : {"AOG_", "WEIGHT_", "CARDIAC_", "RESPRATE_", "BP_"}) {
             for (int visit = 2; visit <= 12; ++visit) {
                 const QByteArray column = QByteArray(prefix) + QByteArray::number(visit);
                 fill(record, words, {column.constData()});
             }
         }
         // The CF3 printout also prints texts from the OB history and the discharge summary, so
         // those rows are filled too.
         fill(ws.rows(DocumentMode::ObHistory), words,
              {"HISTORYOFPRESENTILLNESS", "GENSURVEY", "BP", "HR", "RR", "TEMP", "HEENT", "CHEST",
               "CVS", "ABDOMEN", "GENITOURINARY", "SKIN", "NEURO"});
         fill(ws.rows(DocumentMode::DischargeSummary), words,
              {"COURSEINTHEWARD", "PERTINENTLABFINDINGS"});
         Stay opened = openedStay(stay, words.fill(60));
         // The admitting diagnosis is set on the Stay passed to `prepare`, not stored in the
         // database.
         opened.admittingDiagnosis = words.fill(255);
         auto printout = std::make_unique<Cf3Printout>(ws.dm->summaryData, ws.dm->documentData);
         printout->prepare(opened);
         printed.printout = std::move(printout);
         return printed;
     }},
    {"Patient's Clinical Record",
     [](TestDb& db, DocumentStation& ws, int stay, Words& words) {
         store(db, "HIS_HOSPITALRECORD", "ID", stay, words, {{"LASTNAME", 30}, {"FIRSTNAME", 30}});
         storeHospital(db, words);
         EXPECT_TRUE(ws.openStay(db, stay));
         fillSummary(ws.dm->summaryData.qry_RFA, words);
         // The PCR prints the abstract's impression, so that column is filled as well.
         fill(ws.rows(DocumentMode::MedicalAbstract), words, {"IMPRESSION"});
         fill(ws.rows(DocumentMode::ClinicalRecord), words,
              {"PASTMEDHISTORY", "FAMHISTORY", "OBSHISTORY", "NUTSTATUS", "IMMUNIZATIONS",
               "CHIEFCOMP", "NOI", "BP", "HR", "RR", "TEMP", "WT", "HT", "PAINASSESS",
               "NEUROEXAM"});
         auto printout = std::make_unique<PcrPrintout>(ws.dm->summaryData, ws.dm->documentData);
         printout->prepare(openedStay(stay, words.fill(60)), ws.session.username);
         // No table is checked for repeated headings in this case.
         return Printed{std::move(printout), {}};
     }},
    {"OB History and Physical Examination",
     [](TestDb& db, DocumentStation& ws, int stay, Words& words) {
         store(db, "HIS_HOSPITALRECORD", "ID", stay, words,
               {{"LASTNAME", 30}, {"FIRSTNAME", 30}, {"MIDDLENAME", 30}});
         storeHospital(db, words);
         EXPECT_TRUE(ws.openStay(db, stay));
         Dataset& ob = ws.rows(DocumentMode::ObHistory);
         fill(ob, words,
              {"LMP",
               "EDC",
               "AOG",
               "GRAVIDA",
               "PARAGRAVIDA",
               "FULLTERM",
               "PREMATURE",
               "ABORTION",
               "LIVING",
               "HISTORYOFPRESENTILLNESS",
               "PRENATALHISTORY",
               "PHYSICALEXAM",
               "BP",
               "HR",
               "RR",
               "TEMP",
               "PATWEIGHT",
               "SKIN",
               "HEENT",
               "CHEST",
               "CVS",
               "ABDOMEN",
               "GENITOURINARY",
               "EXTRMITIES"});
         // Five prefixes times rows 1 to 5 make 25 columns, such as "PLACEOFCONF1".
         for (const char* prefix :
              {"PLACEOFCONF", "AOG", "MANNEROFDEL", "PRESENTATION", "COMPLICATIONS"}) {
             for (int row = 1; row <= 5; ++row) {
                 const QByteArray column = QByteArray(prefix) + QByteArray::number(row);
                 fill(ob, words, {column.constData()});
             }
         }
         auto printout = std::make_unique<ObPrintout>(ws.dm->summaryData, ws.dm->documentData);
         printout->prepare(openedStay(stay, words.fill(60)), ws.session.username);
         return Printed{std::move(printout), {}};
     }},
    {"Discharge Summary",
     [](TestDb& db, DocumentStation& ws, int stay, Words& words) {
         store(db, "HIS_HOSPITALRECORD", "ID", stay, words,
               {{"LASTNAME", 30},
                {"FIRSTNAME", 30},
                {"MIDDLENAME", 30},
                {"CASENO", 10},
                {"SEX", 10},
                {"ADMITINGDIAGNOSIS", 255},
                {"PRINCIPALDIAGNOSIS", 255}});
         storeHospital(db, words);
         EXPECT_TRUE(ws.openStay(db, stay));
         fill(ws.dm->summaryData.qry_HospRec, words, {"CHIEFCOMPLAINT"});
         Dataset& summary = ws.rows(DocumentMode::DischargeSummary);
         fill(summary, words, {"BRIEFCLINICALHISTORY", "PERTINENTLABFINDINGS"});
         // A course of several pages.
         summary.setValue(s("COURSEINTHEWARD"), words.fill(12000));
         auto printout = std::make_unique<DischargeSummaryPrintout>(
             ws.dm->serverTime, ws.dm->summaryData, ws.dm->documentData);
         printout->prepare(openedStay(stay, words.fill(60)), ws.session.username);
         // The course's rows go on under its heading on every page.
         const QStringList course = ws.rows(DocumentMode::DischargeSummary)
                                        .asString(s("COURSEINTHEWARD"))
                                        .split(QLatin1Char(' '));
         // "COURSE" and "(CONT.)" must both appear above the course's first word on every page
         // that holds course words.
         return Printed{std::move(printout), {{course, {s("COURSE"), s("(CONT.)")}}}};
     }},
    {"Medical Abstract",
     [](TestDb& db, DocumentStation& ws, int stay, Words& words) {
         store(db, "HIS_HOSPITALRECORD", "ID", stay, words,
               {{"LASTNAME", 30},
                {"FIRSTNAME", 30},
                {"MIDDLENAME", 30},
                {"SEX", 10},
                {"NOSTREET", 30},
                {"BARANGAY", 30},
                {"CITY", 30},
                {"PROVINCE", 30}});
         storeHospital(db, words);
         EXPECT_TRUE(ws.openStay(db, stay));
         fill(ws.rows(DocumentMode::MedicalAbstract), words,
              {"BRIEFHISTORY", "PHYSICALASSESSMENT", "IMPRESSION", "MEDICATION", "PATPROCEDURE",
               "FINALDIAGNOSIS", "RECOMMENDATION"});
         auto printout =
             std::make_unique<MedicalAbstractPrintout>(ws.dm->summaryData, ws.dm->documentData);
         printout->prepare(stay);
         return Printed{std::move(printout), {}};
     }},
    {"Referral form",
     [](TestDb& db, DocumentStation& ws, int stay, Words& words) {
         db.exec(s("DELETE FROM HIS_REFFERALFORM WHERE HOSPRECID = ?"), {stay});
         // The old form is deleted and a single row is inserted, so the query reopened below finds
         // this one form.
         db.exec(s("INSERT INTO HIS_REFFERALFORM (ID, HOSPRECID) VALUES (920001, ?)"), {stay});
         // Every column is filled to 2000 characters, whatever its declared size.
         store(db, "HIS_REFFERALFORM", "ID", 920001, words,
               {{"RFHCI", 2000},
                {"RFHCIPHICNO", 2000},
                {"RFHCIADDRESS", 2000},
                {"RFATNDNGPHYSICIAN", 2000},
                {"PIPATIENTNAME", 2000},
                {"PIREFERRALREASON", 2000},
                {"RHCIHCI", 2000},
                {"RHCIHCIPHICNO", 2000},
                {"RHCCIADDRESS", 2000},
                {"RHCIRECIEVINGPHYSCIAN", 2000},
                {"RHCINURSE", 2000}});
         db.exec(s("DELETE FROM HIS_ICDRECORD WHERE HOSPITALRECORDID = ?"), {stay});
         // Fourteen diagnoses, each with a 30-character code and a 255-character description, give
         // the form a long diagnosis list.
         for (int i = 0; i < 14; ++i) {
             db.exec(s("INSERT INTO HIS_ICDRECORD (ID, HOSPITALRECORDID, CODE, DESCRIPTION, "
                       "CANCELLED) VALUES (?, ?, ?, ?, 'N')"),
                     {930000 + i, stay, words.fill(30), words.fill(255)});
         }
         Dataset& form = ws.dm->referralData.qry_refForm;
         // The query is reopened after the inserts so the dataset sees the new row.
         form.reopenWhere(s("WHERE HOSPRECID = ?"), {stay});
         EXPECT_FALSE(form.isEmpty());
         auto printout = std::make_unique<ReferralFormPrintout>(
             ws.dm->referralData.qry_refForm, ws.dm->documentData, ws.dm->diagnosisData);
         printout->prepare();
         return Printed{std::move(printout), {}};
     }},
    {"Referral letter",
     [](TestDb& db, DocumentStation& ws, int stay, Words& words) {
         db.exec(s("DELETE FROM HIS_REFFERALLETTER WHERE HOSPRECID = ?"), {stay});
         db.exec(s("INSERT INTO HIS_REFFERALLETTER (ID, HOSPRECID) VALUES (920002, ?)"), {stay});
         storeHospital(db, words);
         store(db, "HIS_REFFERALLETTER", "ID", 920002, words,
               {{"REFFEREDTO", 2000},
                {"REFFEREDADDRESS", 2000},
                {"PATIENTNAME", 2000},
                {"HOSPNO", 2000},
                {"ADDRESS", 2000},
                {"OCCUPATION", 2000},
                {"SEX", 10},
                {"HISTORYOFPRESENTILLNESS", 2000},
                {"PHYSICALEXAMINATION", 2000},
                {"COURSEINTHEWARD", 2000},
                {"MEDICATIONGIVEN", 2000},
                {"LABORATORYEXAMINATION", 2000},
                {"FINALDIAGNOSIS", 2000},
                {"LATESTPHYSICALEXAMINATION", 2000},
                {"PLANS", 2000},
                {"REASONFORREFFERAL", 2000},
                {"MEDICALDIRECTOR", 2000},
                {"REFFEREDBY", 2000}});
         auto printout = std::make_unique<ReferralLetterPrintout>(ws.dm->documentData);
         printout->prepare(stay);
         return Printed{std::move(printout), {}};
     }},
};

// gtest calls this to name a Case in failure messages instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class EveryColumnFull : public ::testing::TestWithParam<Case> {};

// Where a word's ink is: the middle of the box a reader gives it (which
// runs from the font's ascent to its descent, more than its letters take).
QRectF ink(const QRectF& box) {
    // Cuts a fifth of the height off the top and the bottom. A box 10 high starting at y 100
    // becomes one from 102 to 108.
    return box.adjusted(0, box.height() * 0.2, 0, -box.height() * 0.2);
}

// The words of a page as a reader finds them: a value joined to another by
// "/" (the blood pressure) or followed by a comma reads as its words.
QStringList wordsOf(const PdfText::Page& page) {
    // Splitting on "/", ",", ";" and ":" turns "Q3W1/Q4W1" into two words, each of which can then
    // match a filled word.
    static const QRegularExpression joints(s("[/,;:]"));
    QStringList result;
    for (const PdfText::Word& word : page.words)
        result << word.text.split(joints, Qt::SkipEmptyParts);
    return result;
}

TEST_P(EveryColumnFull, EveryWordPrintsAndNothingCoversAnything) {
    const Case& c = GetParam();
    TestDb db;
    const int stay = db.scalar(s("SELECT MIN(C.HOSPITALRECORDID) FROM HIS_PHICCF4 C WHERE "
                                 "C.RECORDHOLDERID IS NULL AND COALESCE(C.CF4POSTED, 'N') = 'N'"))
                         .toInt();
    // Built with no user, unlike the PCR test's station.
    DocumentStation ws(db);
    Words words;
    Printed printed = c.arrange(db, ws, stay, words);
    ASSERT_TRUE(printed.printout);
    QTemporaryDir dir;
    const QString path = dir.filePath(s("printout.pdf"));
    ASSERT_TRUE(writePdf(*printed.printout, path));
    const PdfText pdf(path);
    ASSERT_FALSE(pdf.pages().isEmpty());

    // Every word is on some page.
    QSet<QString> seen;
    for (const PdfText::Page& page : pdf.pages()) {
        for (const QString& word : wordsOf(page))
            seen.insert(word);
    }
    QStringList missing;
    for (const QString& word : words.all()) {
        if (!seen.contains(word))
            missing << word;
    }
    // The message lists at most 40 of the missing words.
    EXPECT_TRUE(missing.isEmpty())
        << missing.size() << " of " << words.all().size()
        << " words missing: " << missing.mid(0, 40).join(s(" ")).toStdString();

    // No word lies on another, and every word lies on its page.
    for (int p = 0; p < pdf.pages().size(); ++p) {
        const PdfText::Page& page = pdf.pages()[p];
        // The page's whole sheet, which every word box must lie inside.
        const QRectF paper(QPointF(0, 0), page.size);
        int overlaps = 0;
        for (int i = 0; i < page.words.size(); ++i) {
            const PdfText::Word& a = page.words[i];
            EXPECT_TRUE(paper.contains(a.box)) << a.text.toStdString() << " on page " << p + 1;
            for (int j = i + 1; j < page.words.size(); ++j) {
                const PdfText::Word& b = page.words[j];
                // The overlap is measured between inked middles, so lines whose full boxes merely
                // touch do not count.
                const QRectF both = ink(a.box).intersected(ink(b.box));
                if (both.isEmpty())
                    continue;
                // A twentieth of the smaller word: more than the hairline
                // two neighbouring lines may share.
                const double smaller =
                    std::min(a.box.width() * a.box.height(), b.box.width() * b.box.height());
                // The threshold uses the full boxes. Two words of 20×10 give a threshold of 10, so
                // more than 10 square points of ink overlap fails. `overlaps` counts only overlaps
                // past the threshold, and at most 10 are reported per page.
                if (both.width() * both.height() > smaller / 20 && overlaps++ < 10)
                    ADD_FAILURE() << "on page " << p + 1 << ", \"" << a.text.toStdString()
                                  << "\" covers \"" << b.text.toStdString() << "\"";
            }
        }
    }

    // A table's rows on a page come under its headings.
    for (const Printed::Table& table : printed.tables) {
        const QSet<QString> rows(table.rows.begin(), table.rows.end());
        int pagesWithRows = 0;
        for (int p = 0; p < pdf.pages().size(); ++p) {
            // -1 means no row word has been seen on this page yet; otherwise this holds the
            // smallest top among row words.
            double firstRow = -1;
            for (const PdfText::Word& word : pdf.pages()[p].words) {
                // Words are matched whole here, without the splitting `wordsOf` does.
                if (rows.contains(word.text) && (firstRow < 0 || word.box.top() < firstRow))
                    firstRow = word.box.top();
            }
            if (firstRow < 0)
                continue;
            ++pagesWithRows;
            for (const QString& heading : table.headings) {
                bool above = false;
                for (const PdfText::Word& word : pdf.pages()[p].words)
                    above = above || (word.text == heading && word.box.bottom() <= firstRow + 0.5);
                EXPECT_TRUE(above) << heading.toStdString() << " above the rows on page " << p + 1;
            }
        }
        // Requiring two pages makes sure the repeated headings are actually exercised.
        EXPECT_GE(pagesWithRows, 2)
            << "the rows run over a page: " << table.headings.join(s(" ")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Printouts, EveryColumnFull, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             QString name = s(info.param.name);
                             // "Patient's Clinical Record" becomes "PatientsClinicalRecord"; gtest
                             // accepts only alphanumeric names.
                             name.remove(QRegularExpression(s("[^A-Za-z0-9]")));
                             return name.toStdString();
                         });

} // namespace
} // namespace kelvor::test
