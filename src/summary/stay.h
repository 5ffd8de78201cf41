#pragma once

#include <QDateTime>
#include <QString>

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

    // "(" + admission type + ") " + ID + "-" + last name + ", " + first name
    // + " " + middle name.
    QString patientLine() const;
};

// The current row of the inpatient list (brw_IpdList).
Stay stayOfListRow(const Dataset& list);

} // namespace kelvor
