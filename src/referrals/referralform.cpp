/*
 * Fills the stay's referral form as it comes into view. The referring side comes from the stay and
 * the company record, and the reason comes from the letter. The date and time of referral come
 * from the server, but only where they are empty. timeOfDay gives the time column its fixed date.
 */
#include "referrals/referralform.h"

#include "base/literal.h"
#include "data/dm1.h"
#include "report/printfields.h"

namespace kelvor {

namespace {

// Captions for the receiving side's columns, passed to the companion document.
const QList<ColumnLabel> formLabels = {
    {"RHCIHCIPHICNO", "PhilHealth Accreditation No of HCI"},
    {"RHCIHCI", "Name of Health Care Institution"},
    {"RHCCIADDRESS", "Address of HCI"},
    {"RHCIRECIEVINGPHYSCIAN", "Name of Receiving Physician"},
    {"RHCINURSE", "Name of Nurse on Duty"},
};

} // namespace

QDateTime timeOfDay(const QTime& time) {
    // For example, 14:05 becomes 30 December 1899 14:05.
    return QDateTime(QDate(1899, 12, 30), time);
}

ReferralForm::ReferralForm(Tdm_1& dm, const Session& session)
    : CompanionDocument(dm, session, dm.qry_refForm, {"CREATEDBY", "UPDATEDBY", true},
                        s("the referral form"), formLabels) {}

void ReferralForm::show(const Stay& stay, const QString& letterReason) {
    Dataset& form = rows();
    if (!form.isOpen() || form.isEmpty())
        return;
    form.edit();
    const Dataset& company = m_dm.brw_syscompanylist;
    // Each part is the company column's print text. An empty part still keeps its comma, so the
    // address can read "A, , C, D, E".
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
        // The server clock is read once for both columns. A date that is already set, with an
        // empty time, keeps its date and gets only the time.
        const QDateTime now = m_dm.serverDateTime();
        if (form.isNull(s("RFDATE")))
            set("RFDATE", QDateTime(now.date(), QTime(0, 0)));
        if (form.isNull(s("RFTIME")))
            set("RFTIME", timeOfDay(now.time()));
    }
}

} // namespace kelvor
