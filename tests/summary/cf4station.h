#pragma once

// One workstation's editor on a stay of its own, driven as the CF4 pages'
// window drives it: the tests of the pages' rules and of posting share it.
#include "base/literal.h"
#include "editorharness.h"
#include "summary/checklist.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <ostream>

// Texts in failure messages read as texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace kelvor::test {

inline const QString reyes = s("REYES, JOSE MIGUEL S., MD");

// The latest live stays that have no summary yet.
inline QList<int> newStays(TestDb& db) {
    QSqlQuery query(db.db());
    EXPECT_TRUE(query.exec(
        s("SELECT H.ID FROM HIS_HOSPITALRECORD H WHERE H.CANCELLED = 'N' AND NOT EXISTS "
          "(SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID) ORDER BY H.ID DESC")));
    QList<int> stays;
    while (query.next())
        stays << query.value(0).toInt();
    return stays;
}

inline const QDateTime discharged(QDate(2026, 3, 4), QTime(10, 30));

// One workstation with the editor open on a stay of its own, which starts
// without orders. Its controls are driven as the window drives them: a
// control writes its column, then reports it.
struct Cf4Station : EditorStation {
    Cf4Station(TestDb& db, int stay, const QDateTime& dischargedAt = discharged)
        : EditorStation(db, 2, reyes)
        , db(db)
        , stayId(stay) {
        db.exec(s("DELETE FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {stay});
        db.exec(s("UPDATE HIS_HOSPITALRECORD SET CHIEFCOMPLAINT = NULL WHERE ID = ?"), {stay});
        EXPECT_TRUE(open(stay, dischargedAt)) << stay;
    }

    Dataset& summary() { return dm->summaryData.qry_RFA; }
    const Cf4Controls& controls() const { return editor.controls(); }

    void write(const char* column, const QVariant& value) {
        summary().setValue(s(column), value);
        editor.columnWritten(s(column));
    }
    void click(const char* column, bool check) { write(column, check ? s("Y") : s("N")); }
    QString value(const char* column) { return summary().asString(s(column)); }
    bool isNull(const char* column) { return summary().isNull(s(column)); }
    bool enabled(const char* column) const { return controls().isEnabled(s(column)); }
    bool marked(const char* column) const { return controls().isMarked(s(column)); }

    void addOrder(const char* validated) {
        static int nextId = 990000;
        db.exec(s("INSERT INTO HIS_DOCTORSORDER (ID, HOSPITALRECNO, DOCTORSORDER, CANCELLED, "
                  "VALIDATE) VALUES (?, ?, 'IVF D5LR 1L x 8h', 'N', ?)"),
                {++nextId, stayId, validated ? QVariant(s(validated)) : QVariant()});
    }

    // The stay's stored medicine record, one line per medicine (generic,
    // dosage, frequency, route), loaded as the drugs page shows it. Posting
    // stores the record and reads it back before checking it.
    void setMedicines(const QList<QStringList>& rows) {
        db.exec(s("DELETE FROM HIS_PHICDRUGS WHERE HOSPID = ?"), {stayId});
        for (const QStringList& row : rows) {
            QVariantList values{stayId};
            for (const QString& text : row)
                values << (text.isEmpty() ? QVariant() : QVariant(text));
            db.exec(s("INSERT INTO HIS_PHICDRUGS (ID, HOSPID, QTY, COST, DRUGCODE, GENERIC, "
                      "DOSSAGE, FREQNAME, ROUTENAME, CANCELLED) VALUES (GEN_ID(HIS_PHICDRUGSID, "
                      "1), ?, 1, 1, 'TEST', ?, ?, ?, ?, 'N')"),
                    values);
        }
        editor.medicines().viewDrugs();
        dm->medicineData.tb_Drugs.last();
    }

    // Every page complete: what a physician fills before posting.
    void complete(bool withOrder = true) {
        dm->summaryData.qry_HospRec.setValue(s("CHIEFCOMPLAINT"), s("FEVER"));
        editor.columnWritten(s("CHIEFCOMPLAINT"));
        write("HISTORYOFPRESENTILLNESS", s("Fever for three days"));
        click("PMH_ASTHMA", true);
        click("FEVER", true);
        for (int section = 0; section < checklist::peSectionCount; ++section)
            click(checklist::normalItem(section).data(), true);
        const std::pair<const char*, QVariant> vitals[] = {
            {"SYSTOLIC", s("120")}, {"DIALOTIC", s("80")},    {"VITALHR", s("80")},
            {"VITALRR", s("18")},   {"VITALTEMP", s("37.5")}, {"HEIGHT", 160.0},
            {"WEIGHT", 60.0}};
        for (const auto& [column, value] : vitals)
            write(column, value);
        if (withOrder)
            addOrder("Y");
        setMedicines({{s("PARACETAMOL"), s("500mg"), s("TID"), s("ORAL")}});
    }

    QStringList warnings() const { return dialogs.texts(ScriptedDialogs::Kind::Warning); }

    TestDb& db;
    int stayId;
};

// A test on a fixture database of its own, with the latest live stays that
// have no summary yet.
class Cf4Test : public ::testing::Test {
protected:
    TestDb db;
    QList<int> stays = newStays(db);
    int stay(int i) {
        EXPECT_GT(stays.size(), i);
        return stays.value(i);
    }
};

} // namespace kelvor::test
