#pragma once

#include "app/dialogs.h"
#include "app/fmain.h"
#include "app/session.h"
#include "data/connection.h"
#include "data/dm1.h"
#include "users/fchangepassword.h"
#include "users/flogin.h"
#include "users/fusers.h"

#include <QString>

namespace kelvor {

// One running program (one workstation): the data module, the session and
// every window's logic, each created once. Members are declared in the
// order in which the program creates them; a window added later takes its
// place in that order here. Two of these can work side by side on one
// database.
class Application {
public:
    Application(Dialogs& dialogs, Clock clock, const QString& workingDir);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Dialogs& dialogs;
    const Clock clock;
    const QString workingDir; // where config.txt and kelvor.ini are read

    Tdm_1 dm_1;
    // The report window's own connection to the same database, opened at
    // start-up next to db_1 of the data module.
    Connection reportDb;
    Session session;

    Tf_Main f_Main;
    Tf_ChangePassword f_ChangePassword;
    Tf_Login f_Login;
    Tf_Users f_Users;
    Tf_UserTemp f_UserTemp;
};

} // namespace kelvor
