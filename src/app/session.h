#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace kelvor {

// The logged-in user and the rights the system grants from USERADMIN. Filled
// by a successful login, replaced by the next one (log off).
struct Session {
    bool loggedIn = false;
    QString username; // USERADMIN.NAME
    int userid = 0;   // USERADMIN.ID, recorded as the acting user everywhere
    int pfid = 0;     // physician record; 0 when none
    bool administrator = false;
    bool unpost = false;
    bool pharmacy = false;
};

// "Now" on the workstation, replaceable in tests. Stamps written to the
// database never use it: they take the server's time.
using Clock = std::function<QDateTime()>;

inline Clock systemClock() {
    return [] {
        return QDateTime::currentDateTime();
    };
}

} // namespace kelvor
