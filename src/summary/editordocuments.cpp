/*
 * Maps each document the editor shows to its pages (tabs), their captions and the print, export
 * and side-panel button states. Every function reads only its arguments, so the same mode and
 * Rx-access flag always give the same pages and captions.
 */
#include "summary/editordocuments.h"

namespace kelvor::editorpages {

QList<int> ofMode(DocumentMode mode) {
    switch (mode) {
    case DocumentMode::Cf4:
        return {0, 1, 2, 3, 4, 5};
    case DocumentMode::DischargeSummary:
        return {6};
    case DocumentMode::MedicalAbstract:
        return {8};
    case DocumentMode::ClinicalRecord:
        return {9, 10};
    case DocumentMode::ObHistory:
        return {7};
    case DocumentMode::Cf3:
        return {11, 12};
    case DocumentMode::ReferralForm:
        return {13};
    case DocumentMode::ReferralLetter:
        return {14};
    case DocumentMode::None:
        break;
    }
    // DocumentMode::None has no pages; first() then falls back to the drugs page and visible()
    // shows none.
    return {};
}

int first(DocumentMode mode, bool rxAccess) {
    const QList<int> pages = ofMode(mode);
    // With Rx access every document opens on the drugs page (5); otherwise, for example, Cf3 opens
    // on page 11.
    return rxAccess || pages.isEmpty() ? drugs : pages.first();
}

bool visible(int page, DocumentMode mode, bool rxAccess) {
    // Rx access overrides the mode: the drugs page alone is visible, even in the CF4.
    if (rxAccess)
        return page == drugs;
    return ofMode(mode).contains(page);
}

QString caption(int page, bool rxAccess) {
    // Indexed by page number, so the order must match the numbers ofMode hands out; "&&" shows a
    // single ampersand in a Qt caption.
    static const char* const captions[count] = {
        "Reason for Admission",
        "Pertinent Signs and Symptoms / ROS",
        "Physical Examination A",
        "Physical Examination B",
        "Doctors Order",
        "Drugs and Medicine",
        "Discharge Summary",
        "OB History and Physical Examination",
        "Medical Abstract",
        "Patient's Clinical Record I",
        "Patient's Clinical Record II",
        "Prenatal Consultation",
        "Delivery Outcome && Postpartum Care",
        "Refferal Form",
        "Refferal Letter",
    };
    // A page outside 0 to 14 gets an empty caption rather than reading past the array.
    if (page < 0 || page >= count)
        return {};
    if (page == drugs && rxAccess)
        return QStringLiteral("Drugs and Medicine (Rx Access)");
    return QString::fromLatin1(captions[page]);
}

QString printCaption(DocumentMode mode) {
    switch (mode) {
    case DocumentMode::Cf4:
        return QStringLiteral("Print CF4");
    case DocumentMode::DischargeSummary:
        return QStringLiteral("Print Discharge Summary");
    case DocumentMode::MedicalAbstract:
        return QStringLiteral("Print Medical Abstract");
    case DocumentMode::ClinicalRecord:
        return QStringLiteral("Print PCR");
    case DocumentMode::ObHistory:
        return QStringLiteral("Print OB History && PE");
    case DocumentMode::Cf3:
        return QStringLiteral("Print CF3");
    case DocumentMode::ReferralForm:
        return QStringLiteral("Print Refferal Form");
    case DocumentMode::ReferralLetter:
        return QStringLiteral("Print Refferal Letter");
    default:
        return {};
    }
}

bool exportVisible(DocumentMode mode, bool rxAccess) {
    return mode == DocumentMode::Cf4 && !rxAccess;
}

bool documentButtonVisible(int index, bool rxAccess) {
    return index == 0 || !rxAccess;
}

bool documentButtonCurrent(int index, DocumentMode mode, bool rxAccess) {
    // Button index is mode minus one (CF4 = 1 is button 0, Cf3 = 6 is button 5); the referral
    // letter's index 7 is excluded, and None gives -1, which matches no button.
    return !rxAccess && mode != DocumentMode::ReferralLetter && index == int(mode) - 1;
}

} // namespace kelvor::editorpages
