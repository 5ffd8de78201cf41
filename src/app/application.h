#pragma once

#include "app/fmain.h"
#include "app/programdata.h"
#include "base/clock.h"
#include "base/dialogs.h"
#include "data/connection.h"
#include "documents/cf4xml.h"
#include "documents/companiondocuments.h"
#include "documents/freport.h"
#include "medication/diagnoses.h"
#include "medication/doctorsorders.h"
#include "medication/fbrwicd.h"
#include "medication/fcharges.h"
#include "medication/fdoctororder.h"
#include "referrals/referrals.h"
#include "summary/frfa.h"
#include "summary/funpostremarks.h"
#include "update/fchangelogs.h"
#include "update/systemupdate.h"
#include "users/fchangepassword.h"
#include "users/flogin.h"
#include "users/fusers.h"
#include "users/fuserstemp.h"
#include "users/session.h"

#include <QString>

namespace kelvor {

// One running program (one workstation): the composition root. It creates
// the data module, the session and every window's logic once, and hands each
// window only what it uses. Members are declared in the order in which the
// program creates them; a window added later takes its place in that order
// here. Two of these can work side by side on one database.
class Application {
public:
    Application(Dialogs& dialogs, Clock clock, const QString& workingDir);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Dialogs& dialogs;
    const Clock clock;
    const QString workingDir; // where config.txt and kelvor.ini are read

    // The connection and every dataset, in their subsystems' groups: each
    // class below is given the groups (or datasets) it reads and writes.
    ProgramData dm_1;
    // The report window's own connection to the same database, opened at
    // start-up next to db_1 of the data module.
    Connection reportDb;
    Session session;

    // The main window opens the login and users windows, which are created
    // after it; it holds them by reference and reaches them only once the
    // program runs.
    Tf_Main f_Main;
    Tf_ChangePassword f_ChangePassword;
    Tf_Login f_Login;
    Tf_UserTemp f_UserTemp;
    Tf_Users f_Users;
    Tf_UnpostRemarks f_UnpostRemarks;
    // What is typed into the editor, kept on this workstation until saved.
    TypingJournal typingJournal;
    Tf_RFA f_RFA;
    Tf_DoctorOrder f_DoctorOrder;
    Tf_brwICD f_brwICD;
    Tf_Charges f_Charges;
    // The editor's "Doctors Order" page and the stay's diagnoses.
    DoctorsOrders doctorsOrders;
    Diagnoses diagnoses;
    // The editor's companion documents, Discharge Summary to CF3.
    CompanionDocuments companionDocuments;
    // The companion documents and the referral documents, as the editor
    // switches between them.
    Referrals referrals;
    // The printouts and their preview.
    Tf_Report f_Report;
    // The electronic CF4 (the insurer's XML file).
    Cf4Xml cf4Xml;
    // The update check with the hand-over to the updater, which the main
    // window's timer and "Settings" > "System Update" run, and its "Update
    // Logs" (created after it: the window reaches the hand-over as its
    // interface, which the check must exist to give).
    SystemUpdate systemUpdate;
    Tf_ChangeLogs f_ChangeLogs;
};

} // namespace kelvor
