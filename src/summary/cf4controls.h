#pragma once

#include <QSet>
#include <QString>

namespace kelvor {

class Dataset;

// What the controls of the four CF4 pages show besides their values: which
// are enabled and which carry the red required mark, and the rules that
// change them (and, for the checklists, the summary's columns) as the
// physician works. A control is named by the column it edits (the chief
// complaint by CHIEFCOMPLAINT of the stay's record, the header's post box by
// CF4POSTED). It owns no widget: the window reads isEnabled() and
// isMarked() for each control after every change.
//
// A posted summary (CF4POSTED "Y") is read-only: every control is disabled
// and no rule changes a column, whatever the rules last set.
class Cf4Controls {
public:
    // `summary` is the open summary's row (qry_RFA), `stayRecord` the stay's
    // (qry_HospRec).
    Cf4Controls(Dataset& summary, const Dataset& stayRecord);

    // A stay was opened: every control enabled and unmarked until the rules
    // of its page have run.
    void reset();

    bool isEditable() const;
    bool isEnabled(const QString& control) const;
    bool isMarked(const QString& control) const;
    // "&Add Doctors Order" of the orders page and "Delete" of the medicine
    // grid's menu: only while the summary is editable.
    bool addDoctorsOrderEnabled() const { return isEditable(); }
    // The physician-on-duty lookup (KELVORID): enabled by a login through
    // the button beside it, until page 0's rule runs again.
    bool physicianLookupEnabled() const { return m_physicianLookup && isEditable(); }
    void enablePhysicianLookup() { m_physicianLookup = true; }
    bool deleteMedicineEnabled() const { return isEditable(); }

    // A control has written `column` (a click, or a text field left with a
    // change): runs the rule that follows it.
    void written(const QString& column);

    // --- The rules -------------------------------------------------------

    // Page 0, "Reason for Admission": enabled controls and required marks;
    // "NOT APPLICABLE" of the OB history empties and locks its fields.
    void refreshReasonForAdmission();
    // Page 1: "Pain" and "Others" with their texts.
    void refreshSignsAndSymptoms();
    // The seven vital signs are marked while empty.
    void refreshVitalSigns();
    // Entering page 2 or 3: each section's normal item against its findings,
    // as the columns stand (also those without a check box).
    void enterPhysicalExamination(int page);
    // A physical examination check box was clicked: "Essentially normal"
    // (for the general survey "Awake and alert") and the section's findings
    // exclude each other.
    void checklistItemClicked(const QString& column);
    // Locks (emptying its column) or frees a section's free text.
    void enableOthersText(int section, bool enable);
    // PERTINENTMEDHISTORY from the past medical history's check boxes and
    // "Others"; refreshes page 0 first.
    void rebuildPastMedicalHistory();

private:
    bool checked(const QString& column) const;
    void setColumn(const QString& column, const QVariant& value);
    void enable(const QString& control, bool enabled);
    void mark(const QString& control, bool marked);
    void markWhenBlank(const QString& control, const QVariant& value);

    Dataset& m_summary;
    const Dataset& m_stayRecord;
    QSet<QString> m_disabled;
    QSet<QString> m_marked;
    bool m_physicianLookup = false;
};

} // namespace kelvor
