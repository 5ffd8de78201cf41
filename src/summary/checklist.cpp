/*
 * Builds the checklist catalogue. The three physical examination tables are filled at compile time
 * from one list of entries, each placed by section and position into the 104 slots, so an item's
 * column, document caption and check-box caption share one index. The review of systems, past
 * medical history and document button tables are written out by hand and run parallel to one
 * another. The look-ups map a section to its normal item, free text, label and page, and place
 * check boxes on their grids. A section number outside 0..7 gives an empty string or -1.
 */
#include "summary/checklist.h"

namespace kelvor::checklist {

namespace {

// One physical examination entry as the catalogue lists it. The positions
// not listed stay empty in every table.
struct PeEntry {
    // A PeSection number. peTable stops the build unless it lies in 0..7 and the position in
    // 0..12.
    int section;
    int position;
    // The column name, which is also the name of the check box bound to it.
    const char* column;   // PE
    // An empty caption makes hasCheckBox false, so peCheckBoxColumns leaves the column out. It can
    // differ from `caption`, as for CHESTASYM and NEUROGAIT.
    const char* checkBox; // caption of the check box; empty when there is none
    const char* caption;  // PECaption
};

// Listing order does not matter, because each entry is placed by its section and position.
// Positions that are not listed, such as Abdomen 5, Chest/Lungs 6 and Skin 10, stay empty in all
// three tables. Every section has an entry at position 0, its normal item, which normalItem
// returns.
constexpr PeEntry peEntries[] = {
    {Abdomen, 0, "ABDEN", "Essentially normal", "Essentially normal"},
    {Abdomen, 1, "ABDHYPERACTIVE", "Hyperactive bowel sounds", "Hyperactive bowel sounds"},
    {Abdomen, 2, "ABDLYMPANITIC", "Tympanitic/dull abdomen", "Tympanitic/dull abdomen"},
    {Abdomen, 3, "ABDMASS", "Palpable mass(es)", "Palpable mass(es)"},
    {Abdomen, 4, "ABDOMINALBLOATING", "", ""},
    {Abdomen, 6, "ABDOMINALDISTENTION", "", ""},
    {Abdomen, 7, "ABDOMINALPAIN", "", ""},
    {Abdomen, 8, "ABDOTHERS", "", ""},
    {Abdomen, 9, "ABDRIGIDITY", "Abdominal rigidity", "Abdominal rigidity"},
    {Abdomen, 10, "ABDTENDER", "Abdominal tenderness", "Abdominal tenderness"},
    {Abdomen, 11, "ABDUTERINE", "Uterine contraction", "Uterine contraction"},

    {ChestLungs, 0, "CHESTEN", "Essentially normal", "Essentially normal"},
    {ChestLungs, 1, "CHESOTHERS", "", ""},
    // The companion documents write nothing for this item: its caption is empty.
    {ChestLungs, 2, "CHESTASYM", "Asymmetrical chest expansion", ""},
    {ChestLungs, 3, "CHESTDECREASEDBS", "Decreased breath sounds", "Decreased breath sounds"},
    {ChestLungs, 4, "CHESTINTER", "Intercostal rib retraction", "Intercostal rib retraction"},
    {ChestLungs, 5, "CHESTLUMPS", "Lumps over breast(s)", "Lumps over breast(s)"},
    {ChestLungs, 7, "CHESTRALES", "Rales/crackles/rhonchi", "Rales/crackles/rhonchi"},
    {ChestLungs, 8, "CHESTWHEEZING", "Wheezes", "Wheezes"},

    {Cvs, 0, "CVSEN", "Essentially normal", "Essentially normal"},
    {Cvs, 1, "CVSBRAD", "", ""},
    {Cvs, 2, "CVSDISPLACED", "Displaced apex beat", "Displaced apex beat"},
    {Cvs, 3, "CVSHEAVES", "Heaves and/or thrills", "Heaves and/or thrills"},
    {Cvs, 4, "CVSIRREG", "Irregular rhythm", "Irregular rhythm"},
    {Cvs, 5, "CVSMUFFLED", "Muffled heart sounds", "Muffled heart sounds"},
    {Cvs, 6, "CVSMURMUR", "Murmur", "Murmur"},
    {Cvs, 7, "CVSOTHERS", "", ""},
    {Cvs, 8, "CVSPERI", "Pericardial bulge", "Pericardial bulge"},
    {Cvs, 9, "CVSTACHY", "", ""},
    {Cvs, 10, "CVSTHRILLS", "", ""},

    {GeneralSurvey, 0, "GENAWAKE", "Awake and alert", "Awake and alert"},
    {GeneralSurvey, 1, "GENALTEREDSENSORIUM", "Altered sensorium", "Altered sensorium"},
    {GeneralSurvey, 2, "GENALTEREDSENSORIUMTXT", "", ""},

    {Gu, 0, "GUEN", "Essentially normal", "Essentially normal"},
    {Gu, 1, "GUBLOOD", "Blood stained in examining finger", "Blood stained in examining finger"},
    {Gu, 2, "GUCERVICAL", "Cervical dilatation", "Cervical dilatation"},
    {Gu, 3, "GUDISCHARGE", "Presence of abnormal discharge", "Presence of abnormal discharge"},
    {Gu, 4, "GUOTHERS", "", ""},

    {Heent, 0, "HEENTEN", "Essentially normal", "Essentially normal"},
    {Heent, 1, "HEENABNORMALPR", "Abnormal pupillary reaction", "Abnormal pupillary reaction"},
    {Heent, 2, "HEENCERVICALLYMP", "Cervical lympadenopathy", "Cervical lympadenopathy"},
    {Heent, 3, "HEENCOUGHDRY", "", ""},
    {Heent, 4, "HEENDRYMUCUS", "Dry mucus membrane", "Dry mucus membrane"},
    {Heent, 5, "HEENOTH", "", ""},
    {Heent, 6, "HEENSUNKENFON", "Sunken fontanelle", "Sunken fontanelle"},
    {Heent, 7, "HEENTICTERIC", "Icteric sclerae", "Icteric sclerae"},
    {Heent, 8, "HEENTPALE", "Pale conjunctivae", "Pale conjunctivae"},
    {Heent, 9, "HEENTSUNKENEB", "Sunken eyeballs", "Sunken eyeballs"},

    {Neuro, 0, "NEUROEN", "Essentially normal", "Essentially normal"},
    // The documents have always printed "Abdominal gait" here; kept as printed.
    {Neuro, 1, "NEUROGAIT", "Abnormal gait", "Abdominal gait"},
    {Neuro, 2, "NEUROOTHERS", "", ""},
    {Neuro, 3, "NEUROPOORCOORDINATION", "Poor coordination", "Poor coordination"},
    {Neuro, 4, "NEUROPOORMEMORY", "Poor altered memory", "Poor altered memory"},
    {Neuro, 5, "NEUROPOORMUSCLE", "Poor muscle tone/strength", "Poor muscle tone/strength"},
    {Neuro, 6, "NEUROPOSITION", "Abnormal position sense", "Abnormal position sense"},
    {Neuro, 7, "NEUROREFLEXES", "Abnormal reflex(es)", "Abnormal reflex(es)"},
    {Neuro, 8, "NEUROSENSATION", "Abnormal/decreased sensation", "Abnormal/decreased sensation"},

    {Skin, 0, "SKINEN", "Essentially normal", "Essentially normal"},
    {Skin, 1, "SKINCLUBBING", "Clubbing", "Clubbing"},
    {Skin, 2, "SKINCOLD", "Cold clammy", "Cold clammy"},
    {Skin, 3, "SKINCYANOSIS", "Cyanosis/mottled skin", "Cyanosis/mottled skin"},
    {Skin, 4, "SKINEDEMA", "Edema/swelling", "Edema/swelling"},
    {Skin, 5, "SKINMUSCLES", "Decreased mobility", "Decreased mobility"},
    {Skin, 6, "SKINOTHERS", "", ""},
    {Skin, 7, "SKINPALE", "Pale nailbeds", "Pale nailbeds"},
    {Skin, 8, "SKINPETECHIAE", "Rashes/Petechiae", "Rashes/Petechiae"},
    {Skin, 9, "SKINPOOR", "Poor skin turgor", "Poor skin turgor"},
    {Skin, 11, "SKINSWELLING", "", ""},
    {Skin, 12, "SKINWEAK", "Weak pulses", "Weak pulses"},
};

// Spreads one column of the entries over the 104 positions. Two entries on
// one position, or one outside the table, stop the build.
constexpr std::array<QLatin1String, peSize> peTable(const char* PeEntry::*member) {
    // Value-initialised, so every unlisted slot holds an empty QLatin1String.
    std::array<QLatin1String, peSize> table{};
    // Marks the slots already filled, so that a second entry for the same slot is caught.
    std::array<bool, peSize> taken{};
    for (const PeEntry& entry : peEntries) {
        // PE and the other tables are constinit, so a throw reached while they are evaluated makes
        // the initialiser non-constant and the build fails instead of the program.
        if (entry.section < 0 || entry.section >= peSectionCount || entry.position < 0 ||
            entry.position >= peSectionSize)
            throw "a physical examination entry lies outside the table";
        // For example, Skin (7) at position 12 gives 7·13 + 12 = 103, the last slot.
        const int index = peIndex(entry.section, entry.position);
        if (taken[index])
            throw "two physical examination entries share a position";
        taken[index] = true;
        // The pointer to member picks which of the entry's three strings this table keeps.
        table[index] = QLatin1String(entry.*member);
    }
    return table;
}

// A section's label, the editor page that shows it, and the column of its free text.
struct SectionInfo {
    const char* label;
    int page;
    const char* othersText;
};

// Indexed by PeSection number, so the rows must stay in the enum's order. The pages agree with
// sectionsOfPage: 2 for Chest/Lungs, CVS, General Survey and HEENT, and 3 for the rest. Each
// free-text column is also an entry of its section in peEntries.
constexpr SectionInfo sections[peSectionCount] = {
    {"ABDOMEN", 3, "ABDOTHERS"},      {"CHEST/LUNGS", 2, "CHESOTHERS"},
    {"CVS", 2, "CVSOTHERS"},          {"GENERAL SURVEY", 2, "GENALTEREDSENSORIUMTXT"},
    {"GU (IE)", 3, "GUOTHERS"},       {"HEENT", 2, "HEENOTH"},
    {"NEURO-EXAM", 3, "NEUROOTHERS"}, {"SKIN/EXTREMITIES", 3, "SKINOTHERS"},
};

bool isSection(int section) {
    return section >= 0 && section < peSectionCount;
}

} // namespace

// Built once during compilation from the same entries, so the three tables cannot disagree on
// where an item sits.
constinit const std::array<QLatin1String, peSize> PE = peTable(&PeEntry::column);
constinit const std::array<QLatin1String, peSize> PECaption = peTable(&PeEntry::caption);
constinit const std::array<QLatin1String, peSize> peCheckBoxCaptions = peTable(&PeEntry::checkBox);

// rosCheckBoxCell depends on PAIN staying at index 34 and PERTINENT_OTHERS at index 35.
const std::array<QLatin1String, 36> ROS = {
    QLatin1String("ALTEREDMENTALSENSORIUM"),
    QLatin1String("ABDOMINALCRAMP"),
    QLatin1String("ANOREXIA"),
    QLatin1String("BLEEDINGGUMS"),
    QLatin1String("BODYWEAKNESS"),
    QLatin1String("BLURREDVISION"),
    QLatin1String("CHESTPAIN"),
    QLatin1String("CONSTIPATION"),
    QLatin1String("COUGH"),
    QLatin1String("DIARRHEA"),
    QLatin1String("DIZZINESS"),
    QLatin1String("DYSPHAGIA"),
    QLatin1String("DYSPNEA"),
    QLatin1String("DYSURIA"),
    QLatin1String("EPISTAXIS"),
    QLatin1String("FEVER"),
    QLatin1String("FREQOFURINATION"),
    QLatin1String("HEADACHE"),
    QLatin1String("HEMATURIA"),
    QLatin1String("HEMATEMESIS"),
    QLatin1String("HEMOPTYSIS"),
    QLatin1String("IRRITABILITY"),
    QLatin1String("JAUNDICE"),
    QLatin1String("LOWEREXTREMITYEDEMA"),
    QLatin1String("MYALGIA"),
    QLatin1String("ORTHOPNEA"),
    QLatin1String("PALPITATIONS"),
    QLatin1String("SEIZURES"),
    QLatin1String("SKINRASHES"),
    QLatin1String("STOOLBLOODY"),
    QLatin1String("SWEATS"),
    QLatin1String("URGENCYOFURINATION"),
    QLatin1String("VOMITING"),
    QLatin1String("WEIGHTLOSS"),
    QLatin1String("PAIN"),
    QLatin1String("PERTINENT_OTHERS"),
};

// Index i is the caption of the check box for ROS[i].
const std::array<QLatin1String, 36> rosCheckBoxCaptions = {
    QLatin1String("Altered Mental Sensorium"),
    QLatin1String("Abdominal cramp/pain"),
    QLatin1String("Anorexia"),
    QLatin1String("Bleeding gums"),
    QLatin1String("Body weakness"),
    QLatin1String("Blurring of vision"),
    QLatin1String("Chest pain/discomfort"),
    QLatin1String("Constipation"),
    QLatin1String("Cough"),
    QLatin1String("Diarrhea"),
    QLatin1String("Dizziness"),
    QLatin1String("Dysphagia"),
    QLatin1String("Dyspnea"),
    QLatin1String("Dysuria"),
    QLatin1String("Epistaxis"),
    QLatin1String("Fever"),
    QLatin1String("Frequency of urination"),
    QLatin1String("Headache"),
    QLatin1String("Hematuria"),
    QLatin1String("Hematemesis"),
    QLatin1String("Hemoptysis"),
    QLatin1String("Irritability"),
    QLatin1String("Jaundice"),
    QLatin1String("Lower extremity edema"),
    QLatin1String("Myalgia"),
    QLatin1String("Orthopnea"),
    QLatin1String("Palpitations"),
    QLatin1String("Seizures"),
    QLatin1String("Skin rashes"),
    QLatin1String("Stool, bloody/black tarry/mucoid"),
    QLatin1String("Sweating"),
    QLatin1String("Urgency"),
    QLatin1String("Vomiting"),
    QLatin1String("Weight loss"),
    QLatin1String("Pain"),
    QLatin1String("Others"),
};

// Index i lines up with PastMedCaption[i] and pastMedCheckBoxCaptions[i]. Index 24,
// pastMedOthersIndex, lies just past the end and stands for "Others" on the grid.
const std::array<QLatin1String, 24> PastMed = {
    QLatin1String("PMH_ASTHMA"),         QLatin1String("PMH_CANCERTUMOR"),
    QLatin1String("PMH_CHRONICCOUGH"),   QLatin1String("PMH_DIABETES"),
    QLatin1String("PMH_ENDOCRINE"),      QLatin1String("PMH_EYEPROBLEMS"),
    QLatin1String("PMH_FAINTINGSPELLS"), QLatin1String("PMH_FREQHEADACHES"),
    QLatin1String("PMH_HEARTPROBLEMS"),  QLatin1String("PMH_HERNIA"),
    QLatin1String("PMH_HIGHCHOLES"),     QLatin1String("PMH_HIGHBLOOD"),
    QLatin1String("PMH_JOINTPAINS"),     QLatin1String("PMH_KIDNEYPROBLEMS"),
    QLatin1String("PMH_MALARIA"),        QLatin1String("PMH_MENTALDISORDER"),
    QLatin1String("PMH_NOSETHROAT"),     QLatin1String("PMH_OPERATIONS"),
    QLatin1String("PMH_OTHERLUND"),      QLatin1String("PMH_STOMACHPAINS"),
    QLatin1String("PMH_RHEUMATIC"),      QLatin1String("PMH_SEXUALLYTRANS"),
    QLatin1String("PMH_TUBERCULOSIS"),   QLatin1String("PMH_TYPHOIDFEVER"),
};

const std::array<QLatin1String, 24> PastMedCaption = {
    QLatin1String("ASTHMA"),
    QLatin1String("CANCER/TUMORS"),
    QLatin1String("CHRONIC COUGH"),
    QLatin1String("DIABETES"),
    QLatin1String("ENDOCRINE DISORDERS"),
    QLatin1String("EYE PROBLEMS"),
    QLatin1String("FAINTING SPELLS"),
    QLatin1String("FREQUENT HEADACHES"),
    QLatin1String("HEART PROBLEMS"),
    QLatin1String("HERNIA"),
    QLatin1String("HIGH CHOLESTEROL"),
    QLatin1String("HIGH BLOOD PRESSURE"),
    QLatin1String("JOINT PAINS"),
    QLatin1String("KIDNEY PROBLEMS"),
    QLatin1String("MALARIA"),
    QLatin1String("MENTAL DISORDERS"),
    QLatin1String("NOSE/THROAT PROB."),
    QLatin1String("OPERATIONS (PREV.)"),
    QLatin1String("OTHER LUND DISEASES"),
    QLatin1String("STOMACH PAINS"),
    QLatin1String("RHEUMATIC FEVER"),
    QLatin1String("SEXUALLY TRANS. D."),
    QLatin1String("TUBERCULOSIS"),
    QLatin1String("TYPHOID FEVER"),
};

const std::array<QLatin1String, 24> pastMedCheckBoxCaptions = {
    QLatin1String("Asthma"),
    QLatin1String("Cancer/Tumors"),
    QLatin1String("Chronic Cough"),
    QLatin1String("Diabetes Mellitus"),
    QLatin1String("Endocrine Disorders"),
    QLatin1String("Eye Problems"),
    QLatin1String("Fainting Spells"),
    QLatin1String("Frequent Headaches"),
    QLatin1String("Heart Problems"),
    QLatin1String("Hernia"),
    QLatin1String("High Cholesterol"),
    QLatin1String("High Blood Pressure"),
    QLatin1String("Joint Pains"),
    QLatin1String("Kidney Problems"),
    QLatin1String("Malaria"),
    QLatin1String("Mental Disorders"),
    QLatin1String("Nose/Throat Problems"),
    QLatin1String("Operations (Prev.)"),
    QLatin1String("Other Lund Diseases"),
    QLatin1String("Stomach Pains"),
    QLatin1String("Rheumatic Fever"),
    QLatin1String("Sexually Trans. D."),
    QLatin1String("Tuberculosis"),
    QLatin1String("Typhoid Fever"),
};

// The side panel's document buttons, by what each shows.
const std::array<QLatin1String, 7> btnName = {
    QLatin1String("showCf4"),
    QLatin1String("showDischargeSummary"),
    QLatin1String("showMedicalAbstract"),
    QLatin1String("showClinicalRecord"),
    QLatin1String("showObHistory"),
    QLatin1String("showCf3"),
    QLatin1String("showReferral"),
};

// "Medical Abstract " carries its trailing blank on the button.
const std::array<QLatin1String, 7> documentButtonCaptions = {
    QLatin1String("CF4"),
    QLatin1String("Discharge Summary"),
    QLatin1String("Medical Abstract "),
    QLatin1String("Patient's Clinical Record"),
    QLatin1String("OB History and PE"),
    QLatin1String("CF3"),
    QLatin1String("Refferal"),
};

// Position 0 of the section, or an empty string for a section outside 0..7.
QLatin1String normalItem(int section) {
    return isSection(section) ? PE[peIndex(section, 0)] : QLatin1String();
}

// The free-text column from the sections table, or an empty string for an unknown section.
QLatin1String othersTextColumn(int section) {
    return isSection(section) ? QLatin1String(sections[section].othersText) : QLatin1String();
}

QLatin1String sectionLabel(int section) {
    return isSection(section) ? QLatin1String(sections[section].label) : QLatin1String();
}

// Returns -1 for an unknown section, which is not a page of its own.
int pageOfSection(int section) {
    return isSection(section) ? sections[section].page : -1;
}

// The order is the pages' layout, not the numeric one: page 2 walks General Survey (3), HEENT (5),
// Chest/Lungs (1), then CVS (2).
QList<int> sectionsOfPage(int page) {
    switch (page) {
    case 2:
        return {GeneralSurvey, Heent, ChestLungs, Cvs};
    case 3:
        return {Abdomen, Gu, Skin, Neuro};
    default:
        return {};
    }
}

// An index outside 0..103 gives false and never reads past the table. An empty slot also gives
// false.
bool hasCheckBox(int peIndex) {
    return peIndex >= 0 && peIndex < peSize && !peCheckBoxCaptions[peIndex].isEmpty();
}

// Rebuilt from the table on every call, in index order, which also keeps each section's normal
// item before its findings.
QStringList peCheckBoxColumns() {
    QStringList columns;
    for (int i = 0; i < peSize; ++i) {
        if (hasCheckBox(i))
            columns << QString(PE[i]);
    }
    return columns;
}

// Items 0 to 17 fill columns 0 and 1 nine at a time (10 → column 1, row 1). From item 18 on, each
// column holds eight: 18 → column 2, row 0; 25 → column 2, row 7; 26 → column 3, row 0; 33 →
// column 3, row 7. Pain (34) and Others (35) then take row 8 of columns 2 and 3.
GridCell rosCheckBoxCell(int rosIndex) {
    constexpr int rows = 9;
    constexpr int pain = 34;
    constexpr int others = 35;
    // The eight items before "Pain" in the third column and before "Others"
    // in the fourth leave one place free at the bottom of each.
    if (rosIndex == pain)
        return {2, rows - 1};
    if (rosIndex == others)
        return {3, rows - 1};
    if (rosIndex < 2 * rows)
        return {rosIndex / rows, rosIndex % rows};
    const int rest = rosIndex - 2 * rows;
    return {2 + rest / (rows - 1), rest % (rows - 1)};
}

// For example, 7 → column 1, row 2, and "Others" (24) → column 4, row 4, the last cell of five
// full columns.
GridCell pastMedCheckBoxCell(int index) {
    constexpr int rows = 5;
    return {index / rows, index % rows};
}

// Modes 1 to 7 map to buttons 0 to 6. Mode 0 and any mode above 7 give -1.
int buttonOfDocumentMode(DocumentMode mode) {
    const int index = int(mode) - 1;
    return index >= 0 && index < static_cast<int>(btnName.size()) ? index : -1;
}

} // namespace kelvor::checklist
