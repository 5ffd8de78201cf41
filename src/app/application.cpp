#include "app/application.h"

#include <QStandardPaths>

namespace kelvor {

Application::Application(Dialogs& dialogs, Clock clock, const QString& workingDir)
    : dialogs(dialogs)
    , clock(std::move(clock))
    , workingDir(workingDir)
    , f_Main(dm_1.db_1, dm_1.serverTime, dm_1.listData, dm_1.userData.tb_TempID,
             dm_1.documentData.brw_CompanyInfo, reportDb, session, dialogs, this->clock, workingDir,
             f_Login, f_Users, f_RFA, f_UnpostRemarks, systemUpdate)
    , f_ChangePassword(dialogs)
    , f_Login(dm_1.userData, session, dialogs, f_Main, f_ChangePassword)
    , f_UserTemp(dm_1.db_1, dm_1.serverTime, dm_1.userData, session, dialogs)
    , f_Users(dm_1.userData, session, dialogs, f_UserTemp)
    , f_UnpostRemarks(dm_1.db_1, session, dialogs, f_RFA)
    , typingJournal(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
    , f_RFA(dm_1.db_1, dm_1.serverTime, dm_1.userData, dm_1.summaryData, dm_1.medicineData,
            dm_1.orderData, session, dialogs, [this] { return f_Main.ipAddress(); })
    , f_DoctorOrder(dm_1.db_1, dm_1.serverTime, dm_1.userData, dm_1.orderData, session, dialogs,
                    f_RFA.summaryState())
    , f_brwICD(dm_1.diagnosisData)
    , f_Charges(dm_1.medicineData, dialogs)
    , doctorsOrders(dm_1.serverTime, dm_1.userData, dm_1.orderData, session, dialogs, f_DoctorOrder,
                    f_RFA.summaryState(), this->clock)
    , diagnoses(dm_1.serverTime, dm_1.diagnosisData, session, dialogs, f_brwICD)
    , companionDocuments(dm_1.db_1, dm_1.serverTime, dm_1.summaryData, dm_1.medicineData,
                         dm_1.orderData, dm_1.documentData, session, dialogs)
    , referrals(dm_1.db_1, dm_1.serverTime, dm_1.summaryData, dm_1.medicineData, dm_1.orderData,
                dm_1.referralData, session, dialogs, companionDocuments)
    , f_Report(dm_1.serverTime, dm_1.summaryData, dm_1.medicineData, dm_1.orderData,
               dm_1.diagnosisData, dm_1.documentData, dm_1.referralData.qry_refForm,
               dm_1.referralData.qry_refLetter, session, dialogs)
    , cf4Xml(dm_1.db_1, dm_1.summaryData, dm_1.medicineData)
    , systemUpdate(dialogs, f_ChangeLogs, UpdateSetup::forThisProgram(Tf_Main::dateUpdated()))
    , f_ChangeLogs(dialogs, systemUpdate) {
    f_RFA.setDoctorsOrders(&doctorsOrders);
    f_RFA.setDocuments(&referrals);
    f_RFA.setPrinter(&f_Report);
    f_RFA.setJournal(&typingJournal);
    f_RFA.setCf4FileWriter(&cf4Xml);
    f_RFA.setDiagnoses(&diagnoses);
    f_RFA.setLogin([this] { return f_Login.showModal(); });
    f_RFA.medicines().setCharges(&f_Charges);
    // The list shows the stay's new status once the editor has closed.
    QObject::connect(&f_RFA, &Tf_RFA::closed, &f_Main, &Tf_Main::refreshList);
}

} // namespace kelvor
