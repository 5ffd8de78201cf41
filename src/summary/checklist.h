#pragma once

#include "summary/editordocuments.h"

#include <QLatin1String>
#include <QList>
#include <QStringList>

#include <array>

// The checklist catalogue: constant tables that name the summary's checklist
// columns (HIS_PHICCF4), group them into sections and give the texts that the
// generated summaries write. A check box of the editor bears the name of the
// column it is bound to, so the tables also name the check boxes. An entry for
// which no check box exists is skipped wherever a check box is looked for; an
// empty entry is skipped everywhere.
namespace kelvor::checklist {

// Physical examination: 8 sections of 13 positions each. Position 0 of every
// section is its normal item ("Essentially normal", for the general survey
// "Awake and alert").
inline constexpr int peSectionCount = 8;
inline constexpr int peSectionSize = 13;
inline constexpr int peSize = peSectionCount * peSectionSize;

// The section numbers, as the tables order them (alphabetically by label).
enum PeSection {
    Abdomen = 0,
    ChestLungs = 1,
    Cvs = 2,
    GeneralSurvey = 3,
    Gu = 4,
    Heent = 5,
    Neuro = 6,
    Skin = 7,
};

// The column of section s, position p is PE[13·s + p]; PECaption is the text
// the companion documents write for that item when it is checked.
extern const std::array<QLatin1String, peSize> PE;
extern const std::array<QLatin1String, peSize> PECaption;
// Review of systems ("Pertinent Signs and Symptoms"), in the order the rules
// walk them; PAIN and PERTINENT_OTHERS close the table.
extern const std::array<QLatin1String, 36> ROS;
// Past medical history: the columns and the upper-case texts that the
// pertinent past medical history is built from. "Others" (PMH_OTHERS with
// PMH_OTHERSTEXT) is not in these tables.
extern const std::array<QLatin1String, 24> PastMed;
extern const std::array<QLatin1String, 24> PastMedCaption;
// The side panel's document buttons; position + 1 is the document mode the
// button selects.
extern const std::array<QLatin1String, 7> btnName;

// The captions the user sees on the check boxes and buttons, parallel to the
// tables above. An empty PE caption means the editor has no check box of that
// name (a column it never sets, or a section's others text).
extern const std::array<QLatin1String, peSize> peCheckBoxCaptions;
extern const std::array<QLatin1String, 36> rosCheckBoxCaptions;
extern const std::array<QLatin1String, 24> pastMedCheckBoxCaptions;
extern const std::array<QLatin1String, 7> documentButtonCaptions;

// Physical examination look-ups.
constexpr int peIndex(int section, int position) {
    return section * peSectionSize + position;
}
constexpr int sectionOf(int peIndex) {
    return peIndex / peSectionSize;
}
constexpr int positionOf(int peIndex) {
    return peIndex % peSectionSize;
}
// The column of the section's normal item.
QLatin1String normalItem(int section);
// The column of the section's free text, which the normal item empties and
// locks (for the general survey the text beside "Altered sensorium").
QLatin1String othersTextColumn(int section);
// The section's label on its page ("ABDOMEN", "CHEST/LUNGS", ...).
QLatin1String sectionLabel(int section);
// The editor page that shows the section: 2 "Physical Examination A" or
// 3 "Physical Examination B".
int pageOfSection(int section);
// The sections of a physical examination page in the order the page's rules
// walk them; empty for any other page.
QList<int> sectionsOfPage(int page);
bool hasCheckBox(int peIndex);
// The physical examination columns that have a check box (normal items
// included), in table order.
QStringList peCheckBoxColumns();

// Where a check box sits in its block, counted from 0.
struct GridCell {
    int column = 0;
    int row = 0;
    bool operator==(const GridCell&) const = default;
};
// Four columns of nine, filled column by column in table order, except that
// "Pain" closes the third column and "Others" the fourth.
GridCell rosCheckBoxCell(int rosIndex);
// Five to a column in table order; index 24 is "Others", after the last item.
inline constexpr int pastMedOthersIndex = 24;
GridCell pastMedCheckBoxCell(int index);

// Document buttons: the button at `index` of btnName selects the document
// numbered index + 1.
constexpr DocumentMode documentModeOfButton(int index) {
    return DocumentMode(index + 1);
}
// The button that selects a document mode; -1 for a mode without a button of
// its own (the referral letter, chosen from the referral button's menu).
int buttonOfDocumentMode(DocumentMode mode);

} // namespace kelvor::checklist
