#pragma once

#include "documents/companiondocument.h"

namespace kelvor {

class Dataset;
class Connection;
struct ServerTime;
struct SummaryData;
struct ReferralData;
struct MedicineData;
struct OrderData;

// The line separator of the letter's composed texts: a line feed and the
// record separator (code 30), as the hospital's letters have always been
// written.
QString letterLineSeparator();

// The physical examination of a stored summary as the letter writes it:
// nine lines (general survey, vital signs, HEEN, chest and lungs, heart,
// abdomen, genito-urinary, skin, neurological examination), each the first
// ticked finding's phrase of its system, else the system's "others" text
// after its name, else empty.
QString letterPhysicalExamination(const Dataset& summary);

// The stay's referral letter (HIS_REFFERALLETTER, one row per stay): the
// patient's particulars come from the stay each time the letter is shown;
// "Copy Info from CF4" composes its clinical texts from the summary, the
// orders and the medicine record. Every store stamps the creator again.
class ReferralLetter : public CompanionDocument {
public:
    ReferralLetter(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
                   ReferralData& referralData, MedicineData& medicineData, OrderData& orderData,
                   const Session& session);

    // The letter comes into view: the particulars are taken from `stay`
    // and the company record's PhilHealth representative; an empty date and
    // time become the server's. Throws DbError.
    void show(const Stay& stay);
    // "Copy Info from CF4" answered Yes: composes the clinical texts into
    // the letter in editing; nothing is stored. Throws DbError.
    void compose();

protected:
    void copyFromSummary() override;

private:
    ReferralData& m_referralData;
    MedicineData& m_medicineData;
    OrderData& m_orderData;
};

} // namespace kelvor
