#pragma once

#include "data/calcfields.h"
#include "data/connection.h"
#include "data/dataset.h"

#include <QDateTime>
#include <QObject>

namespace kelvor {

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

    // Queries.
    Dataset qry_User;
    Dataset brw_User;
    Dataset brw_user1;
    Dataset brw_Kelvor;
    Dataset brw_Physicians;
    Dataset brw_CompanyInfo;
    Dataset brw_HCI;
    Dataset brw_syscompanylist;
    Dataset brw_ServerDateTime;
    Dataset brw_ST;
    Dataset brw_IpdList;
    Dataset brw_Patient;
    Dataset qry_HospRec;
    Dataset qry_RoomRec;
    Dataset brw_DR;
    Dataset brw_PFList;
    Dataset qry_RFA;
    Dataset brw_RFA;
    Dataset qry_RecordHolder;
    Dataset qry_Drugs;
    Dataset brw_Drugs;
    Dataset brw_Items;
    Dataset brw_NoGeneric;
    Dataset brw_ReturnItems;
    Dataset brw_RetNoGeneric;
    Dataset brw_Charges;
    Dataset brw_Return;
    Dataset brw_Medicine;
    Dataset qry_Medicine;
    Dataset brw_MaxCode;
    Dataset brw_Generic;
    Dataset brw_Unit;
    Dataset brw_Form;
    Dataset brw_Strength;
    Dataset brw_Package;
    Dataset brw_Salt;
    Dataset brw_Cost;
    Dataset brw_DrugCode;
    Dataset brw_Frequency;
    Dataset brw_Route;
    Dataset qry_Freq;
    Dataset qry_Route;
    Dataset qry_DocOrder;
    Dataset brw_DocOrder;
    Dataset brw_docorders;
    Dataset brw_icdcode;
    Dataset qry_icdrecord;
    Dataset brw_icdrecord;
    Dataset qry_CF3;
    Dataset qry_PCR;
    Dataset qry_OB;
    Dataset qry_DisSum;
    Dataset qry_MedAbs;
    Dataset qry_refForm;
    Dataset qry_refLetter;

    // In-memory tables.
    Dataset tb_TempID;
    Dataset tb_RFA;
    Dataset tb_Drugs;
    Dataset tb_Meds;
    Dataset tb_Meds2;
    Dataset tb_Charges;
    Dataset tb_DocOrders;
    Dataset tb_DocOrdersCont;
    Dataset tb_OrderType;
    Dataset tb_icdcode;
    Dataset tb_CF3;
    Dataset tb_MedAbs;
    Dataset tb_gender;
};

} // namespace kelvor
