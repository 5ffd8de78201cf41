#pragma once

#include "testdb.h"

#include <QString>
#include <QVariant>

namespace kelvor::test {

// Small, purpose-built pharmacy data for one stay's medicine record, with
// keys far above the demo's: inventory items (with or without a medicine
// code of the library), sales and returns. Written by direct SQL.
class PharmacyData {
public:
    explicit PharmacyData(TestDb& db)
        : m_db(db) {
        db.exec(QStringLiteral("INSERT INTO INV_ITEMUNIT (ID, NAME) VALUES (?, ?)"),
                {901, QStringLiteral("TABLET")});
        db.exec(QStringLiteral("INSERT INTO INV_ITEMUNIT (ID, NAME) VALUES (?, ?)"),
                {902, QStringLiteral("BOTTLE")});
        db.exec(QStringLiteral("INSERT INTO INV_ROUTE (ID, NAME, CANCELLED) VALUES (?, ?, ?)"),
                {901, QStringLiteral("BY MOUTH"), QStringLiteral("N")});
    }

    // A library medicine: LIB_MEDICINE with its generic, strength and form.
    // A null `generic` leaves it without a LIB_GENERIC row.
    void medicine(const QString& code, const QString& description, const QVariant& generic,
                  const QString& strength = QStringLiteral("500mg"),
                  const QString& form = QStringLiteral("Capsule")) {
        const QString genericCode = code + QStringLiteral("G");
        if (!generic.isNull())
            m_db.exec(QStringLiteral("INSERT INTO LIB_GENERIC (GENERICCODE, GENERICDESCRIPTION) "
                                     "VALUES (?, ?)"),
                      {genericCode, generic});
        m_db.exec(QStringLiteral("INSERT INTO LIB_STRENGTH (STRENGTHCODE, STRENGTHDESCRIPTION) "
                                 "VALUES (?, ?)"),
                  {code + QStringLiteral("S"), strength});
        m_db.exec(QStringLiteral("INSERT INTO LIB_FORM (FORMCODE, FORMDESCRIPTION) VALUES (?, ?)"),
                  {code + QStringLiteral("F"), form});
        m_db.exec(QStringLiteral("INSERT INTO LIB_MEDICINE (DRUGCODE, DRUGDESCRIPTION, GENCODE, "
                                 "STRENGTHCODE, FORMCODE, ISMANUAL) VALUES (?, ?, ?, ?, ?, 'N')"),
                  {code, description, genericCode, code + QStringLiteral("S"),
                   code + QStringLiteral("F")});
    }

    // An inventory item (INV_DESCRIPTION and INV_INVENTORY of one ID): with a
    // medicine code, or untagged under an inventory generic name.
    int item(const QVariant& medicineCode, const QString& genericName = QString(), int unit = 901) {
        const int id = ++m_next;
        QVariant generic;
        if (!genericName.isNull()) {
            m_db.exec(QStringLiteral("INSERT INTO INV_GENERIC (ID, NAME) VALUES (?, ?)"),
                      {id, genericName});
            generic = id;
        }
        m_db.exec(QStringLiteral("INSERT INTO INV_DESCRIPTION (ID, DESCRIPTION, MEDICINECODE, "
                                 "PRICE1, ROUTEID, INVUNITID, GENERICID, CANCELLED) VALUES (?, "
                                 "?, ?, ?, ?, ?, ?, ?)"),
                  {id, QStringLiteral("TEST ITEM"), medicineCode, 10, 901, unit, generic,
                   QStringLiteral("N")});
        m_db.exec(QStringLiteral("INSERT INTO INV_INVENTORY (ID, INVDESCRIPTIONID) VALUES (?, ?)"),
                  {id, id});
        return id;
    }

    // A sale to `stay` (HIS_SALES) and its lines.
    int sale(int stay, int transType = 1, const QString& cancelled = QStringLiteral("N")) {
        const int id = ++m_next;
        m_db.exec(QStringLiteral("INSERT INTO HIS_SALES (ID, SALESDATE, REFID, CANCELLED, "
                                 "TRANSTYPEID) VALUES (?, CURRENT_TIMESTAMP, ?, ?, ?)"),
                  {id, stay, cancelled, transType});
        return id;
    }
    void line(int sale, int item, double qty, double price,
              const QString& frequency = QStringLiteral("TID"), int soaId = 4) {
        m_db.exec(QStringLiteral("INSERT INTO HIS_SALESDETAIL (HEADERID, ITEMINVID, QTY, PRICE, "
                                 "AMOUNT, DESCRIPTION, FREQ, FREQID, SOAID) VALUES (?, ?, ?, ?, "
                                 "?, 'TEST ITEM', ?, 1, ?)"),
                  {sale, item, qty, price, qty * price, frequency, soaId});
    }

    // A return from `stay` (HIS_SALESRETURN) and its lines.
    int salesReturn(int stay, const QString& cancelled = QStringLiteral("N")) {
        const int id = ++m_next;
        m_db.exec(QStringLiteral("INSERT INTO HIS_SALESRETURN (ID, RETURNDATE, REFID, CANCELLED) "
                                 "VALUES (?, CURRENT_TIMESTAMP, ?, ?)"),
                  {id, stay, cancelled});
        return id;
    }
    void returnLine(int salesReturn, int item, double qty, int soaId = 4) {
        m_db.exec(QStringLiteral("INSERT INTO HIS_SALESRETURNDETAIL (HEADERID, ITEMINVID, QTY, "
                                 "PRICE, AMOUNT, SOAID) VALUES (?, ?, ?, 10, ?, ?)"),
                  {salesReturn, item, qty, qty * 10, soaId});
    }

    // Removes the demo's pharmacy rows of `stay`, so that only this data
    // charges it.
    void clearStay(int stay) {
        m_db.exec(QStringLiteral("DELETE FROM HIS_SALESDETAIL WHERE HEADERID IN (SELECT ID FROM "
                                 "HIS_SALES WHERE REFID = ?)"),
                  {stay});
        m_db.exec(QStringLiteral("DELETE FROM HIS_SALES WHERE REFID = ?"), {stay});
        m_db.exec(QStringLiteral("DELETE FROM HIS_SALESRETURNDETAIL WHERE HEADERID IN (SELECT ID "
                                 "FROM HIS_SALESRETURN WHERE REFID = ?)"),
                  {stay});
        m_db.exec(QStringLiteral("DELETE FROM HIS_SALESRETURN WHERE REFID = ?"), {stay});
        m_db.exec(QStringLiteral("DELETE FROM HIS_PHICDRUGS WHERE HOSPID = ?"), {stay});
    }

private:
    TestDb& m_db;
    int m_next = 900000;
};

} // namespace kelvor::test
