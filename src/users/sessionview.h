#pragma once

#include "users/session.h"

namespace kelvor {

// What a successful login asks of the window that shows who is logged in
// (the main window's status bar and menus).
class SessionView {
public:
    virtual ~SessionView() = default;
    virtual void showSession(const Session& session) = 0;
};

} // namespace kelvor
