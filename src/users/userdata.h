#pragma once

#include "data/catalogue.h"

namespace kelvor {

class Dataset;
class Tdm_1;

// The users' datasets and their entries of the catalogue: the accounts
// (USERADMIN), the physicians' list and the login's access marker.
Catalogue userCatalogue();

// The users' datasets, as the login, the user windows and whoever names a
// user (the editor's physician on duty, the orders' physicians) use them.
struct UserData {
    explicit UserData(const Tdm_1& dm);

    Dataset& qry_User;
    Dataset& brw_User;
    Dataset& brw_user1;
    Dataset& brw_Kelvor;
    Dataset& brw_Physicians;
    Dataset& tb_TempID;
};

} // namespace kelvor
