#pragma once

namespace kelvor {

// The boxes "OPD/Hemodialysis", "Newborn Package" and "Well-baby" of the
// drugs page: a stay in one of them needs no medicine.
enum class NoMedicineCategory { Outpatient, Newborn, WellBaby };

inline constexpr NoMedicineCategory noMedicineCategories[] = {
    NoMedicineCategory::Outpatient, NoMedicineCategory::Newborn, NoMedicineCategory::WellBaby};

// What the medication pages read and write of the clinical summary open in
// the editor. The medication layer takes the stay as a plain ID and never
// sees the summary's row: the summary hands it this (SummaryRowState).
class SummaryState {
public:
    virtual ~SummaryState() = default;

    // The open summary is posted: its orders and its medicine record can be
    // read but not changed. No summary open counts as not posted.
    virtual bool posted() const = 0;
    // Whether the box of `category` is ticked on the open summary.
    virtual bool noMedicineCategory(NoMedicineCategory category) const = 0;
    virtual void setNoMedicineCategory(NoMedicineCategory category, bool ticked) = 0;
};

} // namespace kelvor
