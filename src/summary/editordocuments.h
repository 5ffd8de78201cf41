#pragma once

#include <QList>
#include <QString>

namespace kelvor {

// The documents the editor shows, one at a time ("report"): the CF4 and its
// companions, chosen by the side panel's buttons (the referral letter from
// the referral button's menu). The numbers are the ones the printouts and
// the side panel's catalogue count with.
enum class DocumentMode {
    None = 0,
    Cf4 = 1,
    DischargeSummary = 2,
    MedicalAbstract = 3,
    ClinicalRecord = 4, // the Patient's Clinical Record (PCR)
    ObHistory = 5,      // OB History and Physical Examination
    Cf3 = 6,
    ReferralForm = 7,
    ReferralLetter = 8,
};

// The editor's fifteen pages (tabs) and which of them each document shows.
// Pure rules: they read nothing but their arguments.
namespace editorpages {

inline constexpr int count = 15;
inline constexpr int doctorsOrder = 4;
inline constexpr int drugs = 5;

// The pages of `mode`; the first is the one selected.
QList<int> ofMode(DocumentMode mode);
// The page a document opens on: in a session with Rx access, the drugs page
// alone is shown.
int first(DocumentMode mode, bool rxAccess);
bool visible(int page, DocumentMode mode, bool rxAccess);
// The tab's caption (the drugs page says when it is the Rx access view).
QString caption(int page, bool rxAccess);
// The print button's caption in a document ("Print CF4", ...).
QString printCaption(DocumentMode mode);
// The button beside "Print" that exports the electronic CF4 shows in the CF4
// alone, and not with Rx access.
bool exportVisible(DocumentMode mode, bool rxAccess);
// The side panel's buttons: all but "CF4" are hidden with Rx access.
bool documentButtonVisible(int index, bool rxAccess);
// The button of the document in view is drawn flat (none with Rx access,
// nor for the referral letter, which has no button of its own).
bool documentButtonCurrent(int index, DocumentMode mode, bool rxAccess);

} // namespace editorpages

} // namespace kelvor
