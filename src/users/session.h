#pragma once

#include <QString>

namespace kelvor {

// Who is logged in on this workstation and with which rights from
// USERADMIN: the one place every window asks. Filled by a successful login,
// replaced by the next one (log off).
struct Session {
    bool loggedIn = false;
    QString username; // USERADMIN.NAME
    int userid = 0;   // USERADMIN.ID, recorded as the acting user everywhere
    int pfid = 0;     // physician record; 0 when none
    bool administrator = false;
    bool unpost = false;
    bool pharmacy = false;
};

} // namespace kelvor
