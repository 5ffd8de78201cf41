#pragma once

#include "referrals/referralform.h"
#include "referrals/referralletter.h"
#include "summary/companionstores.h"

namespace kelvor {

class Connection;
struct MedicineData;
struct OrderData;
struct ReferralData;
struct ServerTime;
struct SummaryData;
class CompanionDocuments;
class Dialogs;

// Every document the editor switches between besides the CF4: the
// companion documents (DocumentMode 2 to 6, through CompanionDocuments) and
// the stay's referral form and letter (7 and 8), which this adds.
//
// The documents are read together, each in editing (a new row until first
// stored), the first time one of them is needed after the stay opened: a
// document brought into view or stored. Most openings never leave the CF4,
// and on a slow link each read costs a round trip to the server. A referral
// document is stored by every save of the editor while it is in view,
// creating its row the first time.
class Referrals : public CompanionStores {
public:
    Referrals(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
              MedicineData& medicineData, OrderData& orderData, ReferralData& referralData,
              const Session& session, Dialogs& dialogs, CompanionDocuments& documents);

    ReferralForm& form() { return m_form; }
    ReferralLetter& letter() { return m_letter; }

    // "Copy Info from CF4" of the letter: asks "Copy into from CF4?" and
    // composes the letter's clinical texts when answered Yes (nothing is
    // stored). An error reading the sources is shown. True when composed.
    bool copyFromCf4();

    void open(const Stay& stay, bool newSummary) override;
    Dataset* stageSelected(DocumentMode mode, const QDateTime& now) override;
    Dataset* stageUpdate(DocumentMode mode, const QDateTime& now) override;
    QString stored(DocumentMode mode) override;
    void keepEditing(DocumentMode mode) override;
    QString title(DocumentMode mode) const override;
    void chosen(DocumentMode mode) override;
    Dataset* documentRows(const QString& dataset) override;

private:
    CompanionDocument* referral(DocumentMode mode);
    // Reads every document of the stay, once per opening. Throws DbError.
    void read();

    ReferralData& m_referralData;
    Dialogs& m_dialogs;
    CompanionDocuments& m_documents;
    ReferralForm m_form;
    ReferralLetter m_letter;
    Stay m_stay;
    bool m_newSummary = false;
    bool m_read = false;
};

} // namespace kelvor
