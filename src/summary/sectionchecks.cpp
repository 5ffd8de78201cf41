/*
 * Decides, page by page, whether the CF4 pages of the open summary are complete enough to post.
 * checkSection picks one check by page number, and each check reads the datasets bundled in
 * SectionRecords, gathers the labels of the missing fields into a list, and turns any non-empty
 * list into a titled warning with a failed result. The checks for pages 0 to 3 collect every gap
 * before returning. The order and medicine checks stop at the first bad row. Pages 2 and 3 share
 * the physical-examination check, which takes its sections from the checklist; page 2 also checks
 * the vital signs.
 */
#include "summary/sectionchecks.h"

#include "base/literal.h"
#include "data/dataset.h"
#include "summary/checklist.h"
#include "summary/summaryrecord.h"

namespace kelvor {

namespace {

namespace cl = checklist;

// Joins the lead, a blank line and one missing entry per line: lead "X: " with {"*A", "*B"} gives
// "X: \n\n*A\n*B".
QString listed(const QString& lead, const QStringList& missing) {
    return lead + s("\n\n") + missing.join(QLatin1Char('\n'));
}

// Page 0 takes the chief complaint from the stay's record and everything else from the summary
// row. With nothing missing it returns a default SectionCheck, which passes with no warnings.
SectionCheck reasonForAdmission(const SectionRecords& records) {
    const Dataset& summary = records.summary;
    QStringList missing;
    if (isBlank(records.stayRecord.value(s("CHIEFCOMPLAINT"))))
        missing << s("*CHIEF COMPLAINT");
    if (isBlank(summary.value(s("HISTORYOFPRESENTILLNESS"))))
        missing << s("*HISTORY OF PRESENT ILLNESS");
    if (isBlank(summary.value(s("PERTINENTMEDHISTORY"))))
        missing << s("*PERTINENT PAST MEDICAL HISTORY");
    // "NOT APPLICABLE" unchecked: the OB history is required, all but
    // the premature births.
    if (!isChecked(summary.value(s("OBAPPLICABLE")))) {
        // Each pair is a summary column and the entry listed when that column is blank.
        const std::pair<const char*, const char*> obFields[] = {
            {"GRAVIDITY", "*GRAVIDITY"}, {"PARITY", "*PARITY"}, {"FULLTERM", "*FULL TERM"},
            {"ABORTION", "*ABORTION"},   {"LIVING", "*LIVING"},
        };
        for (const auto& [column, entry] : obFields) {
            if (isBlank(summary.value(s(column))))
                missing << s(entry);
        }
        // LMP is tested with isNull, not isBlank as the fields above are.
        if (summary.isNull(s("LMP")))
            missing << s("*LAST MENSTRUATION PERIOD");
    }
    if (missing.isEmpty())
        return {};
    // One warning lists every missing field, in the order the fields were tested.
    return {
        false,
        {{s("REASON FOR ADMISSON"), listed(s("The following fields are required: "), missing)}}};
}

SectionCheck signsAndSymptoms(const SectionRecords& records) {
    const Dataset& summary = records.summary;
    const QString title = s("PERTINENT SIGNS AND SYMPTOMS");
    int checked = 0;
    // Counts the checked columns of cl::ROS; only whether the count is zero matters below.
    for (const QLatin1String& column : cl::ROS) {
        if (isChecked(summary.value(QString(column))))
            ++checked;
    }
    QStringList missing;
    // PAIN and PERTINENT_OTHERS are each a check box with a text: a checked box with a blank text
    // is missing, and an unchecked box needs no text.
    if (isChecked(summary.value(s("PAIN"))) && isBlank(summary.value(s("PAIN_SITE"))))
        missing << s("*PAIN");
    if (isChecked(summary.value(s("PERTINENT_OTHERS"))) &&
        isBlank(summary.value(s("PERTINENT_OTHERS_STATE"))))
        missing << s("*OTHERS");
    // The two warnings are raised independently, so this page can fail with one or both.
    SectionCheck check;
    if (checked == 0) {
        check.passed = false;
        check.warnings << SectionWarning{title, s("Required to check atleast one signs/symptoms")};
    }
    if (!missing.isEmpty()) {
        check.passed = false;
        check.warnings << SectionWarning{title,
                                         listed(s("Please input required fields: "), missing)};
    }
    return check;
}

// A section counts as examined when its free text says something or any of
// its check boxes is checked; a column without a check box does not count.
bool sectionExamined(const Dataset& summary, int section) {
    // A non-blank free text is enough; the check boxes are read only when it is blank.
    if (!isBlank(summary.value(QString(cl::othersTextColumn(section)))))
        return true;
    // cl::peIndex maps a section and position into cl::PE; a position without a check box is
    // skipped even if its value is checked.
    for (int position = 0; position < cl::peSectionSize; ++position) {
        const int index = cl::peIndex(section, position);
        if (cl::hasCheckBox(index) && isChecked(summary.value(QString(cl::PE[index]))))
            return true;
    }
    return false;
}

// Each page covers its own sections from cl::sectionsOfPage, and every unexamined one is listed by
// its label behind an asterisk.
SectionCheck physicalExamination(int page, const SectionRecords& records) {
    const Dataset& summary = records.summary;
    SectionCheck check;
    QStringList missing;
    for (int section : cl::sectionsOfPage(page)) {
        if (!sectionExamined(summary, section))
            missing << QLatin1Char('*') + QString(cl::sectionLabel(section));
    }
    if (!missing.isEmpty()) {
        check.passed = false;
        check.warnings << SectionWarning{
            s("PHYSICAL EXAMINATION"),
            listed(s("The ff. systems are required and need to have at least one field to be "
                     "checked:"),
                   missing)};
    }
    // Only page 2 carries the vital signs, so page 3 returns after the section test.
    if (page != 2)
        return check;
    // Vital signs: a value of blanks is a value here; only a null is missing.
    const std::pair<const char*, const char*> vitalSigns[] = {
        {"SYSTOLIC", "*BP SYSTOLIC"},  {"DIALOTIC", "*BP DIATOLIC"},
        {"VITALHR", "*HEART RATE"},    {"VITALRR", "*RESPIRATORY RATE"},
        {"VITALTEMP", "*TEMPERATURE"}, {"HEIGHT", "*HEIGHT"},
        {"WEIGHT", "*WEIGHT"},
    };
    // Listed under its own title, apart from the section gaps, so page 2 can fail with two
    // warnings.
    QStringList noData;
    for (const auto& [column, entry] : vitalSigns) {
        if (summary.isNull(s(column)))
            noData << s(entry);
    }
    if (!noData.isEmpty()) {
        check.passed = false;
        check.warnings << SectionWarning{
            s("PHYSICAL EXAMINATION (A)"),
            listed(s("Vital Signs have no data for the ff. required fields: "), noData)};
    }
    return check;
}

// An empty order list and an unvalidated order give separate warnings; an empty list has no rows,
// so then only the first can appear.
SectionCheck doctorsOrders(const SectionRecords& records) {
    const Dataset& orders = records.orders;
    if (!orders.isOpen())
        return {};
    const QString title = s("COURSE IN THE WARD");
    SectionCheck check;
    if (orders.isEmpty()) {
        check.passed = false;
        check.warnings << SectionWarning{title, s("No data provided for Doctor's order!")};
    }
    // Only "Y" is validated; an order another program left without the
    // flag is as unvalidated as one marked "N".
    const int validate = orders.fieldIndex(s("VALIDATE"));
    for (int row = 0; row < orders.recordCount(); ++row) {
        if (!isChecked(orders.valueAt(row, validate))) {
            check.passed = false;
            check.warnings << SectionWarning{
                title, s("There is/are still invalidated Dr's order found! Pls. validate all "
                         "orders.")};
            // One unvalidated order is enough, so this warning appears at most once and the
            // remaining rows are not examined.
            break;
        }
    }
    return check;
}

// The medicine record comes by non-const reference because a failing check moves its current row.
SectionCheck drugsAndMedicines(const SectionRecords& records) {
    Dataset& medicines = records.medicines;
    if (!medicines.isOpen())
        return {};
    const QString title = s("DRUGS AND MEDICINES");
    if (medicines.isEmpty()) {
        // A stay in a no-medicine category (outpatient, newborn, well baby)
        // needs none; the warning says so either way.
        const Dataset& summary = records.summary;
        const bool noMedicineCategory = isChecked(summary.value(s("OPD"))) ||
                                        isChecked(summary.value(s("NB"))) ||
                                        isChecked(summary.value(s("WB")));
        // The warning goes out in both cases and only `passed` differs: it is true when any of
        // OPD, NB or WB is checked.
        return {noMedicineCategory, {{title, s("No medicine has been generated!")}}};
    }
    // The three indexes are looked up once; a negative index counts like a blank value, so it
    // fails the check on the first row.
    const int columns[] = {medicines.fieldIndex(s("FREQ")), medicines.fieldIndex(s("ROUTE")),
                           medicines.fieldIndex(s("DOSAGE"))};
    for (int row = 0; row < medicines.recordCount(); ++row) {
        for (int column : columns) {
            if (column < 0 || isBlank(medicines.valueAt(row, column))) {
                // Leaves the current row on the first record rather than on the row that failed.
                medicines.first();
                return {false, {{title, s("Dosage, Frequency and Route must not be empty!")}}};
            }
        }
    }
    return {};
}

} // namespace

// Pages 2 and 3 reach the same check, which uses the number to choose its sections; a number
// outside 0 to 5 gets a default passing result.
SectionCheck checkSection(int page, const SectionRecords& records) {
    switch (page) {
    case 0:
        return reasonForAdmission(records);
    case 1:
        return signsAndSymptoms(records);
    case 2:
    case 3:
        return physicalExamination(page, records);
    case 4:
        return doctorsOrders(records);
    case 5:
        return drugsAndMedicines(records);
    default:
        return {};
    }
}

} // namespace kelvor
