#pragma once

#include "data/catalogue.h"

namespace kelvor {

class Dataset;
class Tdm_1;

// The referral documents' datasets and their entries of the catalogue.
Catalogue referralCatalogue();

// The referral form and letter, and the hospital that refers
// (brw_syscompanylist). Their printouts' datasets are the documents'.
struct ReferralData {
    explicit ReferralData(const Tdm_1& dm);

    Dataset& brw_syscompanylist;
    Dataset& qry_refForm;
    Dataset& qry_refLetter;
};

} // namespace kelvor
