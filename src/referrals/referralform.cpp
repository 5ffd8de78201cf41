#include "referrals/referralform.h"

#include "base/literal.h"
#include "data/connection.h"
#include "data/servertime.h"
#include "documents/printfields.h"
#include "referrals/referraldata.h"
#include "summary/summarydata.h"

namespace kelvor {

namespace {

const QList<ColumnLabel> formLabels = {
    {"RHCIHCIPHICNO", "PhilHealth Accreditation No of HCI"},
    {"RHCIHCI", "Name of Health Care Institution"},
    {"RHCCIADDRESS", "Address of HCI"},
    {"RHCIRECIEVINGPHYSCIAN", "Name of Receiving Physician"},
    {"RHCINURSE", "Name of Nurse on Duty"},
};

} // namespace

QDateTime timeOfDay(const QTime& time) {
    return QDateTime(QDate(1899, 12, 30), time);
}

ReferralForm::ReferralForm(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
                           ReferralData& referralData, const Session& session)
    : CompanionDocument(db, serverTime, summaryData, session, referralData.qry_refForm,
                        {"CREATEDBY", "UPDATEDBY", true}, s("the referral form"), formLabels)
    , m_referralData(referralData) {}

void ReferralForm::show(const Stay& stay, const QString& letterReason) {
    Dataset& form = rows();
    if (!form.isOpen() || form.isEmpty())
        return;
    form.edit();
    const Dataset& company = m_referralData.brw_syscompanylist;
    const auto part = [&company](const char* column) {
        return printText(company, s(column));
    };
    set("HOSPRECID", stay.id);
    set("RFATNDNGPHYSICIAN", stay.attendingPhysician);
    set("PIPATIENTNAME", stay.patientName);
    set("PIAGE", stay.age);
    set("PIDOB", stay.dateOfBirth.isValid() ? QVariant(stay.dateOfBirth) : QVariant());
    set("RFHCIADDRESS", part("NOSTREET") + s(", ") + part("BARANGAY") + s(", ") + part("CITY") +
                            s(", ") + part("PROVINCE") + s(", ") + part("ZIPCODE"));
    set("RFHCI", part("NAME"));
    set("RFHCIPHICNO", part("PHICACCREDITATIONNO"));
    set("PIREFERRALREASON", letterReason);
    // A date and time of referral once set stay as they are.
    if (form.isNull(s("RFDATE")) || form.isNull(s("RFTIME"))) {
        const QDateTime now = m_serverTime.serverDateTime();
        if (form.isNull(s("RFDATE")))
            set("RFDATE", QDateTime(now.date(), QTime(0, 0)));
        if (form.isNull(s("RFTIME")))
            set("RFTIME", timeOfDay(now.time()));
    }
}

} // namespace kelvor
