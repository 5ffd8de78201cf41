#pragma once

#include "data/calcfields.h"
#include "data/connection.h"
#include "data/dataset.h"

#include <QDateTime>
#include <QObject>

namespace kelvor {

// What one query of the catalogue asks of the database: the SQL it reads
// with, the table its edits are written to and the generator it draws
// appended rows' keys from (empty for a read-only query), and whether the
// program deletes its rows from the database. The database account's grants
// are made from these (see grants.h).
struct CatalogueQuery {
    QString name;
    QString sql;
    QString updateTable;
    QString generator;
    bool deletes = false;
};
QList<CatalogueQuery> catalogueQueries();

// The data module: the connection and every dataset the windows use, each
// under its own name. One instance per workstation session; nothing here is
// global, so two of them can work side by side on one database.
class Tdm_1 : public QObject {
    Q_OBJECT
public:
    explicit Tdm_1(QObject* parent = nullptr);
    ~Tdm_1() override;

    // Opens db_1 on `database` (a file path for the embedded engine,
    // "host:path" for a server) as SYSDBA. Throws DbError.
    void connectTo(const QString& database, const QString& password);
    // The same as the account and role `login` names.
    void connectTo(const QString& database, const DatabaseLogin& login);

    // The database server's current time, read through brw_ServerDateTime
    // (brw_ST for the doctor's orders): no stamp comes from the workstation.
    QDateTime serverDateTime();
    QDateTime serverTime();

    // Every dataset of the module, queries and in-memory tables.
    QList<Dataset*> datasets() const;
    Dataset* dataset(const QString& name) const;

    Connection db_1;

    // Session flags and counters shared by the windows.
    bool pharmacyLoc = false;
    bool meds = false;
    bool promptSaveDrugs = false;
    int empty = 0;
    int draft = 0;
    int posted = 0;
    // The inpatient list's summary statuses (see SummaryStatuses).
    SummaryStatuses summaryStatuses;

private:
    QList<Dataset*> buildDatasets();
    Dataset& member(const char* name) const;
    // Built from the catalogue before the members below refer into it.
    QList<Dataset*> m_datasets = buildDatasets();

public:
    // Queries.
    Dataset& qry_User = member("qry_User");
    Dataset& brw_User = member("brw_User");
    Dataset& brw_user1 = member("brw_user1");
    Dataset& brw_Kelvor = member("brw_Kelvor");
    Dataset& brw_Physicians = member("brw_Physicians");
    Dataset& brw_CompanyInfo = member("brw_CompanyInfo");
    Dataset& brw_HCI = member("brw_HCI");
    Dataset& brw_syscompanylist = member("brw_syscompanylist");
    Dataset& brw_ServerDateTime = member("brw_ServerDateTime");
    Dataset& brw_ST = member("brw_ST");
    Dataset& brw_IpdList = member("brw_IpdList");
    Dataset& brw_Patient = member("brw_Patient");
    Dataset& qry_HospRec = member("qry_HospRec");
    Dataset& qry_RoomRec = member("qry_RoomRec");
    Dataset& brw_DR = member("brw_DR");
    Dataset& brw_PFList = member("brw_PFList");
    Dataset& qry_RFA = member("qry_RFA");
    Dataset& brw_RFA = member("brw_RFA");
    Dataset& qry_RecordHolder = member("qry_RecordHolder");
    Dataset& qry_Drugs = member("qry_Drugs");
    Dataset& brw_Drugs = member("brw_Drugs");
    Dataset& brw_Items = member("brw_Items");
    Dataset& brw_NoGeneric = member("brw_NoGeneric");
    Dataset& brw_ReturnItems = member("brw_ReturnItems");
    Dataset& brw_RetNoGeneric = member("brw_RetNoGeneric");
    Dataset& brw_Charges = member("brw_Charges");
    Dataset& brw_Return = member("brw_Return");
    Dataset& brw_Medicine = member("brw_Medicine");
    Dataset& qry_Medicine = member("qry_Medicine");
    Dataset& brw_MaxCode = member("brw_MaxCode");
    Dataset& brw_Generic = member("brw_Generic");
    Dataset& brw_Unit = member("brw_Unit");
    Dataset& brw_Form = member("brw_Form");
    Dataset& brw_Strength = member("brw_Strength");
    Dataset& brw_Package = member("brw_Package");
    Dataset& brw_Salt = member("brw_Salt");
    Dataset& brw_Cost = member("brw_Cost");
    Dataset& brw_DrugCode = member("brw_DrugCode");
    Dataset& brw_Frequency = member("brw_Frequency");
    Dataset& brw_Route = member("brw_Route");
    Dataset& qry_Freq = member("qry_Freq");
    Dataset& qry_Route = member("qry_Route");
    Dataset& qry_DocOrder = member("qry_DocOrder");
    Dataset& brw_DocOrder = member("brw_DocOrder");
    Dataset& brw_docorders = member("brw_docorders");
    Dataset& brw_icdcode = member("brw_icdcode");
    Dataset& qry_icdrecord = member("qry_icdrecord");
    Dataset& brw_icdrecord = member("brw_icdrecord");
    Dataset& qry_CF3 = member("qry_CF3");
    Dataset& qry_PCR = member("qry_PCR");
    Dataset& qry_OB = member("qry_OB");
    Dataset& qry_DisSum = member("qry_DisSum");
    Dataset& qry_MedAbs = member("qry_MedAbs");
    Dataset& qry_refForm = member("qry_refForm");
    Dataset& qry_refLetter = member("qry_refLetter");
    Dataset& brw_refLetter = member("brw_refLetter");
    Dataset& tb_refForm = member("tb_refForm");

    // In-memory tables.
    Dataset& tb_TempID = member("tb_TempID");
    Dataset& tb_RFA = member("tb_RFA");
    Dataset& tb_Drugs = member("tb_Drugs");
    Dataset& tb_Meds = member("tb_Meds");
    Dataset& tb_Meds2 = member("tb_Meds2");
    Dataset& tb_Charges = member("tb_Charges");
    Dataset& tb_DocOrders = member("tb_DocOrders");
    Dataset& tb_DocOrdersCont = member("tb_DocOrdersCont");
    Dataset& tb_OrderType = member("tb_OrderType");
    Dataset& tb_icdcode = member("tb_icdcode");
    Dataset& tb_CF3 = member("tb_CF3");
    Dataset& tb_MedAbs = member("tb_MedAbs");
    Dataset& tb_gender = member("tb_gender");
};

} // namespace kelvor
