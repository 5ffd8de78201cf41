/*
 * Turns the current row of the inpatient list into a Stay value and formats its one-line caption:
 * stayOfListRow copies the row's columns into the fields, and patientLine joins a few of them.
 */
#include "summary/stay.h"

#include "data/dataset.h"

namespace kelvor {

// For admission type "X", ID 42 and last, first and middle names "A", "B", "C", the line is "(X)
// 42-A, B C"; a blank middle name leaves a trailing space.
QString Stay::patientLine() const {
    return QStringLiteral("(") + admissionType + QStringLiteral(") ") + QString::number(id) +
           QStringLiteral("-") + lastName + QStringLiteral(", ") + firstName + QStringLiteral(" ") +
           middleName;
}

Stay stayOfListRow(const Dataset& list) {
    Stay stay;
    stay.id = list.asInteger(QStringLiteral("ID"));
    stay.admissionType = list.asString(QStringLiteral("ADMISSIONTYPE"));
    stay.lastName = list.asString(QStringLiteral("LASTNAME"));
    stay.firstName = list.asString(QStringLiteral("FIRSTNAME"));
    stay.middleName = list.asString(QStringLiteral("MIDDLENAME"));
    stay.admitted = list.asDateTime(QStringLiteral("DATETIMEADMITTED"));
    stay.admittingDiagnosis = list.asString(QStringLiteral("ADMITINGDIAGNOSIS"));
    stay.principalDiagnosis = list.asString(QStringLiteral("PRINCIPALDIAGNOSIS"));
    stay.attendingPhysician = list.asString(QStringLiteral("ATNDGPHYSNAME"));
    stay.patientName = list.asString(QStringLiteral("PATNAME"));
    // DOB and DATETIMEDISCHARGED are read only when not null; otherwise their fields stay
    // default-constructed, which is an invalid QDateTime.
    if (!list.isNull(QStringLiteral("DOB")))
        stay.dateOfBirth = list.asDateTime(QStringLiteral("DOB"));
    // The age is taken with value(), not a typed getter like the other fields.
    stay.age = list.value(QStringLiteral("AGEYY"));
    // Only occupation and sex are trimmed; the other strings are kept as read.
    stay.occupation = list.asString(QStringLiteral("OCCUPATION")).trimmed();
    stay.sex = list.asString(QStringLiteral("SEX")).trimmed();
    stay.address = list.asString(QStringLiteral("ADRESS"));
    if (!list.isNull(QStringLiteral("DATETIMEDISCHARGED")))
        stay.discharged = list.asDateTime(QStringLiteral("DATETIMEDISCHARGED"));
    return stay;
}

} // namespace kelvor
