#pragma once

namespace kelvor {

// Widths of USERADMIN's text columns. Input longer than these is refused,
// never cut.
struct UserColumns {
    static constexpr int loginName = 10;     // LOGINNAME
    static constexpr int loginPassword = 10; // LOGINPASSWORD
    static constexpr int name = 60;          // NAME
};

} // namespace kelvor
