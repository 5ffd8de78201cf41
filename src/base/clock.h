#pragma once

#include <QDateTime>

#include <functional>

namespace kelvor {

// "Now" on the workstation, replaceable in tests. Stamps written to the
// database never use it: they take the server's time.
using Clock = std::function<QDateTime()>;

inline Clock systemClock() {
    return [] {
        return QDateTime::currentDateTime();
    };
}

} // namespace kelvor
