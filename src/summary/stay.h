#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace kelvor {

class Dataset;

// The stay a window works on, as the inpatient list shows it: what the
// editor's header and the unposting window's caption are made of.
struct Stay {
    int id = 0;            // HIS_HOSPITALRECORD.ID, "HOSPREC NO."
    QString admissionType; // ADMISSIONTYPE
    QString lastName;
    QString firstName;
    QString middleName;
    QDateTime admitted;         // DATETIMEADMITTED
    QDateTime discharged;       // DATETIMEDISCHARGED; invalid while still admitted
    QString admittingDiagnosis; // ADMITINGDIAGNOSIS
    QString principalDiagnosis; // PRINCIPALDIAGNOSIS
    QString attendingPhysician; // ATNDGPHYSNAME
    // The patient's particulars, for the referral documents.
    QString patientName;   // PATNAME: last name, first name and middle name
    QDateTime dateOfBirth; // DOB; invalid when unknown
    QVariant age;          // AGEYY, in years; null when unknown
    QString occupation;
    QString sex;
    QString address; // ADRESS

    // "(" + admission type + ") " + ID + "-" + last name + ", " + first name
    // + " " + middle name.
    QString patientLine() const;
};

// The current row of the inpatient list (brw_IpdList).
Stay stayOfListRow(const Dataset& list);

} // namespace kelvor
