#pragma once

#include "summary/cf4file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace kelvor {

class Connection;
struct SummaryData;
struct MedicineData;

// The electronic CF4: a posted summary as the insurer's XML file (EPCB
// document type definition 1.20, CF4.dtd, kept as the resource
// ":/documents/CF4.dtd"). docs/cf4-xml.md says where each value comes from.
//
// Every attribute the definition declares is written, in its order, empty
// where the summary has nothing for it (the definition requires them all);
// the file is checked against the definition with libxml2 before it is
// written, so a file the insurer's check would refuse is never written.
//
// It reads the summary the data module holds (qry_RFA, the stay's record in
// qry_HospRec and the medicine record in tb_Drugs, as the editor and the
// export leave them) and, by the stay's key, the patient, the hospital, the
// summary's creator and the validated doctor's orders.
class Cf4Xml : public Cf4FileWriter {
public:
    explicit Cf4Xml(Connection& db, SummaryData& summaryData, MedicineData& medicineData);
    ~Cf4Xml() override;

    // The stay's file, unchecked. Throws DbError when a read fails.
    QByteArray compose(int stayId);
    // Why `xml` does not follow the definition, one line each; empty when
    // it does.
    QStringList validate(const QByteArray& xml) const;
    // Posted, ready (claimReadiness), composed, valid: then written to
    // `path` whole or not at all. Throws DbError when a read fails.
    Cf4FileOutcome writeCf4File(int stayId, const QString& path) override;

    // "CF4-<stay>.xml".
    static QString fileName(int stayId);

private:
    struct Dtd;
    Connection& m_db;
    SummaryData& m_summaryData;
    MedicineData& m_medicineData;
    std::unique_ptr<Dtd> m_dtd;
};

} // namespace kelvor
