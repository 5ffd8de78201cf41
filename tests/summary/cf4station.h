#pragma once

// One workstation's editor on a stay of its own, driven as the CF4 pages'
// window drives it: the tests of the pages' rules and of posting share it.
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

inline QString u8(const char* text) {
    return QString::fromUtf8(text);
}

inline const QString reyes = u8("REYES, JOSE MIGUEL S., MD");

// The latest live stays that have no summary yet.
inline QList<int> newStays(TestDb& db) {
    QSqlQuery query(db.db());
    EXPECT_TRUE(query.exec(
        u8("SELECT H.ID FROM HIS_HOSPITALRECORD H WHERE H.CANCELLED = 'N' AND NOT EXISTS "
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
        db.exec(u8("DELETE FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = ?"), {stay});
        db.exec(u8("UPDATE HIS_HOSPITALRECORD SET CHIEFCOMPLAINT = NULL WHERE ID = ?"), {stay});
        EXPECT_TRUE(open(stay, dischargedAt)) << stay;
    }

    Dataset& summary() { return dm->summaryData.qry_RFA; }
    const Cf4Controls& controls() const { return editor.controls(); }

    void write(const char* column, const QVariant& value) {
        summary().setValue(u8(column), value);
        editor.columnWritten(u8(column));
    }
    void click(const char* column, bool check) { write(column, check ? u8("Y") : u8("N")); }
    QString value(const char* column) { return summary().asString(u8(column)); }
    bool isNull(const char* column) { return summary().isNull(u8(column)); }
    bool enabled(const char* column) const { return controls().isEnabled(u8(column)); }
    bool marked(const char* column) const { return controls().isMarked(u8(column)); }

    void addOrder(const char* validated) {
        static int nextId = 990000;
        db.exec(u8("INSERT INTO HIS_DOCTORSORDER (ID, HOSPITALRECNO, DOCTORSORDER, CANCELLED, "
                   "VALIDATE) VALUES (?, ?, 'IVF D5LR 1L x 8h', 'N', ?)"),
                {++nextId, stayId, validated ? QVariant(u8(validated)) : QVariant()});
    }

    // The stay's stored medicine record, one line per medicine (generic,
    // dosage, frequency, route), loaded as the drugs page shows it. Posting
    // stores the record and reads it back before checking it.
    void setMedicines(const QList<QStringList>& rows) {
        db.exec(u8("DELETE FROM HIS_PHICDRUGS WHERE HOSPID = ?"), {stayId});
        for (const QStringList& row : rows) {
            QVariantList values{stayId};
            for (const QString& text : row)
                values << (text.isEmpty() ? QVariant() : QVariant(text));
            db.exec(u8("INSERT INTO HIS_PHICDRUGS (ID, HOSPID, QTY, COST, DRUGCODE, GENERIC, "
                       "DOSSAGE, FREQNAME, ROUTENAME, CANCELLED) VALUES (GEN_ID(HIS_PHICDRUGSID, "
                       "1), ?, 1, 1, 'TEST', ?, ?, ?, ?, 'N')"),
                    values);
        }
        editor.medicines().viewDrugs();
        dm->medicineData.tb_Drugs.last();
    }

    // Every page complete: what a physician fills before posting.
    void complete(bool withOrder = true) {
        dm->summaryData.qry_HospRec.setValue(u8("CHIEFCOMPLAINT"), u8("FEVER"));
        editor.columnWritten(u8("CHIEFCOMPLAINT"));
        write("HISTORYOFPRESENTILLNESS", u8("Fever for three days"));
        click("PMH_ASTHMA", true);
        click("FEVER", true);
        for (int section = 0; section < checklist::peSectionCount; ++section)
            click(checklist::normalItem(section).data(), true);
        const std::pair<const char*, QVariant> vitals[] = {
            {"SYSTOLIC", u8("120")}, {"DIALOTIC", u8("80")},    {"VITALHR", u8("80")},
            {"VITALRR", u8("18")},   {"VITALTEMP", u8("37.5")}, {"HEIGHT", 160.0},
            {"WEIGHT", 60.0}};
        for (const auto& [column, value] : vitals)
            write(column, value);
        if (withOrder)
            addOrder("Y");
        setMedicines({{u8("PARACETAMOL"), u8("500mg"), u8("TID"), u8("ORAL")}});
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
