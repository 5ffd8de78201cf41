#pragma once

#include "app/inpatientlistdata.h"
#include "data/dm1.h"
#include "data/servertime.h"
#include "documents/documentdata.h"
#include "medication/medicationdata.h"
#include "referrals/referraldata.h"
#include "summary/summarydata.h"
#include "users/userdata.h"

namespace kelvor {

// The data module of one workstation with every subsystem's datasets in
// their groups: the connection (db_1) and the registry by name come from
// Tdm_1, the groups take their datasets from it. Application hands each class
// the groups (or datasets) it reads and writes, and nothing else; tests and
// benchmarks build their workstations the same way.
class ProgramData : public Tdm_1 {
public:
    explicit ProgramData(QObject* parent = nullptr);

    ServerTime serverTime{*this};
    UserData userData{*this};
    InpatientListData listData{*this};
    SummaryData summaryData{*this};
    MedicineData medicineData{*this};
    OrderData orderData{*this};
    DiagnosisData diagnosisData{*this};
    DocumentData documentData{*this, serverTime};
    ReferralData referralData{*this};
};

} // namespace kelvor
