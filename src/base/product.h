#pragma once

namespace kelvor::product {

// The product as its captions name it. The wards know the program by the
// hospital system's name for it: the login dialog's and the main window's
// captions carry that, with the version; the update's balloon and the change
// log carry the program's own name.
inline constexpr const char* wardName = "Tessaly CF4 Template";
inline constexpr const char* name = "Kelvor CF4 Template";
inline constexpr const char* version = "V1.02";

} // namespace kelvor::product
