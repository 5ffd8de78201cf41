#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace kelvor {

class PrintCanvas;

// What the first page of the CF4 prints, as texts and ticks, read from the
// stay, the hospital and the clinical summary (see cf4printout.h).
struct Cf4FirstPage {
    // I. Health care institution
    QString hospital;
    QString accreditation;
    QString hciAddress; // "STREET, BARANGAY, CITY, PROVINCE"
    QString zipCode;
    // II. Patient's data
    QString lastName;
    QString firstName;
    QString middleName;
    QString pin;
    QString age;
    bool male = false;
    bool female = false;
    QString chiefComplaint;
    QString admittingDiagnosis;
    QString dischargeDiagnosis;
    QString caseRate1;
    QString caseRate2;
    QString admittedDate; // eight digits "MMddyyyy", empty when none
    QString admittedTime; // four digits "hhmm" (12-hour clock), empty when none
    bool admittedAm = false;
    bool admittedPm = false;
    QString dischargedDate;
    QString dischargedTime;
    bool dischargedAm = false;
    bool dischargedPm = false;
    // III. Reason for admission
    QString history;
    QString pastHistory;
    QString gravidity;
    QString parity;
    QString fullTerm;
    QString premature;
    QString abortion;
    QString living;
    QString lmp; // "mm/dd/yyyy"
    bool obNotApplicable = false;
    // The ticked boxes of signs and symptoms, general survey and HEENT, by
    // the print copy's field names (ALTEREDMENTALSENSORIUM, GENAWAKE,
    // HEENTEN, ...).
    QSet<QString> ticked;
    QString painSite;
    QString otherSigns;
    bool referredNo = false;
    bool referredYes = false;
    QString referralReason;
    QString originatingHci;
    QString alteredSensoriumText;
    QString bp;
    QString hr;
    QString rr;
    QString temp;
    QString height;
    QString weight;
    QString heentOthers;
};

// A text that did not fit its box on the first page, even at the smallest
// size: the part left over and what the box is called.
struct Cf4Overflow {
    QString label;
    QString rest;
};

// Draws the official CF4 page 1 (its frame, title bars, labels, boxes and
// combs; a text header stands in for the insurer's logo) and prints `data`
// into its boxes. With `tallDiagnoses` (the diagnoses are long) the HEENT
// "Others" text is left for the second page; the diagnoses keep to their
// boxes either way, set smaller when long, for the date rows below them
// print there. Returns what did not fit, for the next page.
QList<Cf4Overflow> drawCf4FirstPage(PrintCanvas& canvas, const Cf4FirstPage& data,
                                    bool tallDiagnoses);

} // namespace kelvor
