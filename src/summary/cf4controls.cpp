/*
 * Keeps the CF4 editor's rules on which controls are enabled and which are marked as blank, in two
 * name sets read through isEnabled() and isMarked(). After a summary column is written, written()
 * picks the one rule that column feeds, and that rule updates the sets. Some rules also write
 * summary columns through setColumn(), which starts an edit only when a value really changes.
 * Every enabling rule first needs an editable row: open, not empty and not posted. reset() empties
 * both sets for a new row.
 */
#include "summary/cf4controls.h"

#include "base/literal.h"
#include "base/posted.h"
#include "data/dataset.h"
#include "summary/checklist.h"
#include "summary/summaryrecord.h"

namespace kelvor {

namespace {

namespace cl = checklist;

// The OB history's six texts and its date.
const char* const obTexts[] = {"GRAVIDITY", "PARITY",   "FULLTERM",
                               "PREMATURE", "ABORTION", "LIVING"};
// Vital sign columns: marked when blank, and enabled whenever a physical examination page is
// entered.
const char* const vitalSigns[] = {"SYSTOLIC",  "DIALOTIC", "VITALHR", "VITALRR",
                                  "VITALTEMP", "HEIGHT",   "WEIGHT"};

// Matches against a brace list of names; the template below does the same for fixed arrays such as
// obTexts.
bool isOneOf(const QString& column, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (column == QLatin1String(name))
            return true;
    }
    return false;
}

template <size_t n> bool isOneOf(const QString& column, const char* const (&names)[n]) {
    for (const char* name : names) {
        if (column == QLatin1String(name))
            return true;
    }
    return false;
}

// Empty PE entries are skipped, so an empty column name never matches; -1 for any column outside
// the checklist.
int peIndexOf(const QString& column) {
    for (int i = 0; i < cl::peSize; ++i) {
        if (!cl::PE[i].isEmpty() && column == cl::PE[i])
            return i;
    }
    return -1;
}

// The history's check boxes are cl::PastMed plus "Others" and its text.
bool isPastMedicalHistory(const QString& column) {
    for (const QLatin1String& item : cl::PastMed) {
        if (column == item)
            return true;
    }
    return isOneOf(column, {"PMH_OTHERS", "PMH_OTHERSTEXT"});
}

} // namespace

Cf4Controls::Cf4Controls(Dataset& summary, const Dataset& stayRecord)
    : m_summary(summary)
    , m_stayRecord(stayRecord) {}

void Cf4Controls::reset() {
    m_disabled.clear();
    m_marked.clear();
    m_physicianLookup = false;
}

// A posted CF4 is read-only, so every rule that opens a control stops here.
bool Cf4Controls::isEditable() const {
    return m_summary.isOpen() && !m_summary.isEmpty() &&
           !isPostedMark(m_summary.value(s("CF4POSTED")));
}

// Controls no rule has disabled count as enabled, as long as the row is editable.
bool Cf4Controls::isEnabled(const QString& control) const {
    return isEditable() && !m_disabled.contains(control);
}

bool Cf4Controls::isMarked(const QString& control) const {
    return m_marked.contains(control);
}

// The first matching group wins and other columns trigger nothing; for example, writing "PAIN"
// only runs refreshSignsAndSymptoms().
void Cf4Controls::written(const QString& column) {
    const int pe = peIndexOf(column);
    if (pe >= 0 && cl::hasCheckBox(pe))
        checklistItemClicked(column);
    else if (isPastMedicalHistory(column))
        rebuildPastMedicalHistory();
    else if (isOneOf(column, obTexts) ||
             isOneOf(column, {"LMP", "OBAPPLICABLE", "CHIEFCOMPLAINT", "HISTORYOFPRESENTILLNESS"}))
        refreshReasonForAdmission();
    else if (isOneOf(column, {"PAIN", "PAIN_SITE", "PERTINENT_OTHERS", "PERTINENT_OTHERS_STATE"}))
        refreshSignsAndSymptoms();
    else if (isOneOf(column, vitalSigns))
        refreshVitalSigns();
}

void Cf4Controls::refreshReasonForAdmission() {
    // Cleared even when the row is read-only.
    m_physicianLookup = false;
    if (!isEditable())
        return;
    for (const char* control :
         {"CF4POSTED", "CHIEFCOMPLAINT", "HISTORYOFPRESENTILLNESS", "OBAPPLICABLE", "PMH_OTHERS"})
        enable(s(control), true);
    // The chief complaint is judged by the stay record's value, not by the summary's.
    markWhenBlank(s("CHIEFCOMPLAINT"), m_stayRecord.value(s("CHIEFCOMPLAINT")));
    markWhenBlank(s("HISTORYOFPRESENTILLNESS"), m_summary.value(s("HISTORYOFPRESENTILLNESS")));

    // The text of "Others" keeps what it holds while "Others" is cleared.
    const QString othersText = s("PMH_OTHERSTEXT");
    if (checked(s("PMH_OTHERS"))) {
        enable(othersText, true);
        markWhenBlank(othersText, m_summary.value(othersText));
    } else {
        enable(othersText, false);
        mark(othersText, false);
    }

    // "NOT APPLICABLE" checked: the OB history does not apply and is emptied.
    const bool obApplies = !checked(s("OBAPPLICABLE"));
    QStringList obFields;
    for (const char* column : obTexts)
        obFields << s(column);
    obFields << s("LMP");
    for (const QString& field : obFields) {
        enable(field, obApplies);
        if (obApplies) {
            markWhenBlank(field, m_summary.value(field));
        } else {
            mark(field, false);
            setColumn(field, QVariant());
        }
    }
    for (const QLatin1String& item : cl::PastMed)
        enable(QString(item), true);
}

// The mark is cleared first, so a text whose box is unchecked or read-only is never left marked.
void Cf4Controls::refreshSignsAndSymptoms() {
    const std::pair<const char*, const char*> withText[] = {
        {"PAIN", "PAIN_SITE"}, {"PERTINENT_OTHERS", "PERTINENT_OTHERS_STATE"}};
    for (const auto& [box, text] : withText) {
        mark(s(text), false);
        // The text keeps what it holds while its box is cleared.
        const bool open = isEditable() && checked(s(box));
        enable(s(text), open);
        if (open)
            markWhenBlank(s(text), m_summary.value(s(text)));
    }
    // Review-of-systems items follow editability alone.
    for (const QLatin1String& item : cl::ROS)
        enable(QString(item), isEditable());
}

void Cf4Controls::refreshVitalSigns() {
    for (const char* column : vitalSigns)
        markWhenBlank(s(column), m_summary.value(s(column)));
}

// Only page 2 refreshes the vital-sign marks. In each section of the page, a checked normal item
// locks the finding boxes and the "others" text. The normal item stays enabled only while no
// finding is checked, so one checked finding locks it.
void Cf4Controls::enterPhysicalExamination(int page) {
    const QList<int> sections = cl::sectionsOfPage(page);
    if (sections.isEmpty() || !isEditable())
        return;
    for (const char* column : vitalSigns)
        enable(s(column), true);
    for (int section = 0; section < cl::peSectionCount; ++section)
        enable(QString(cl::othersTextColumn(section)), true);
    if (page == 2)
        refreshVitalSigns();
    for (int section : sections) {
        const bool normal = checked(QString(cl::normalItem(section)));
        enableOthersText(section, !normal);
        int findings = 0;
        for (int position = 1; position < cl::peSectionSize; ++position) {
            const int index = cl::peIndex(section, position);
            if (cl::hasCheckBox(index))
                enable(QString(cl::PE[index]), !normal);
            // Columns without a check box count too: another program may
            // have set them.
            if (!cl::PE[index].isEmpty() && checked(QString(cl::PE[index])))
                ++findings;
        }
        enable(QString(cl::normalItem(section)), findings == 0);
    }
}

// Position 0 of a section is its normal item. Checking a finding locks the normal item and writes
// "N" to it. Clearing the last checked item frees it again. Clicking the normal item locks or
// frees every finding box, writes "N" to each and does the same to the section's "others" text.
void Cf4Controls::checklistItemClicked(const QString& column) {
    const int index = peIndexOf(column);
    if (index < 0 || !cl::hasCheckBox(index) || !isEditable())
        return;
    const int section = cl::sectionOf(index);
    const QString normal = QString(cl::normalItem(section));
    const bool nowChecked = checked(column);
    if (cl::positionOf(index) != 0) {
        if (nowChecked) {
            enable(normal, false);
            setColumn(normal, s("N"));
            return;
        }
        // The last finding cleared frees the normal item again.
        for (int position = 0; position < cl::peSectionSize; ++position) {
            const int item = cl::peIndex(section, position);
            if (cl::hasCheckBox(item) && checked(QString(cl::PE[item])))
                return;
        }
        enable(normal, true);
        setColumn(normal, s("N"));
        return;
    }
    // The normal item clears and locks the findings, or frees them again.
    for (int position = 1; position < cl::peSectionSize; ++position) {
        const int item = cl::peIndex(section, position);
        if (!cl::hasCheckBox(item))
            continue;
        enable(QString(cl::PE[item]), !nowChecked);
        setColumn(QString(cl::PE[item]), s("N"));
    }
    enableOthersText(section, !nowChecked);
}

// A section with no "others" text column is skipped; disabling the text also clears it to null.
void Cf4Controls::enableOthersText(int section, bool enabled) {
    const QString column = QString(cl::othersTextColumn(section));
    if (column.isEmpty())
        return;
    enable(column, enabled);
    if (!enabled)
        setColumn(column, QVariant());
}

// The text is rebuilt only while the row is in edit or insert, so browsing never starts an edit
// just for it.
void Cf4Controls::rebuildPastMedicalHistory() {
    refreshReasonForAdmission();
    const Dataset::State state = m_summary.state();
    if (state != Dataset::State::Edit && state != Dataset::State::Insert)
        return;
    setColumn(s("PERTINENTMEDHISTORY"),
              storedPertinentMedHistory(pastMedicalHistoryText(m_summary)));
}

// A closed or empty summary reads every box as unchecked.
bool Cf4Controls::checked(const QString& column) const {
    return m_summary.isOpen() && !m_summary.isEmpty() && isChecked(m_summary.value(column));
}

// Writes only what differs, so a rule that finds everything in place leaves
// the row as it was.
void Cf4Controls::setColumn(const QString& column, const QVariant& value) {
    // A column the summary lacks is ignored without a sound.
    if (!m_summary.isOpen() || m_summary.isEmpty() || !m_summary.hasField(column))
        return;
    const QVariant current = m_summary.value(column);
    // Nullness is compared as well as text, so null and an empty string count as different and
    // still get written.
    if (current.isNull() == value.isNull() && current.toString() == value.toString())
        return;
    // Starts an edit only once a value actually differs.
    if (m_summary.state() == Dataset::State::Browse)
        m_summary.edit();
    m_summary.setValue(column, value);
}

void Cf4Controls::enable(const QString& control, bool enabled) {
    if (enabled)
        m_disabled.remove(control);
    else
        m_disabled.insert(control);
}

void Cf4Controls::mark(const QString& control, bool marked) {
    if (marked)
        m_marked.insert(control);
    else
        m_marked.remove(control);
}

// The control is marked when its value is blank and unmarked otherwise.
void Cf4Controls::markWhenBlank(const QString& control, const QVariant& value) {
    mark(control, isBlank(value));
}

} // namespace kelvor
