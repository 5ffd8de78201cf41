/*
 * Describes the columns a print copy of a stay's summary carries, field by field, in the order of
 * the summary's columns. Four small helpers fill a Field's six members so that each kind of column
 * is stated once: flag for a one-character column, text and fixedText for a sized column, and
 * typed for a non-text column with no size. printCopyFields() appends the columns in blocks. Each
 * physical examination section's flags are followed by its own free-text column, and the list is
 * returned whole.
 */
#include "data/printcopy.h"

namespace kelvor {

namespace {

// The fifth member is true, as with fixedText, so a flag is the same Field as fixedText(name, 1).
Field flag(const char* name) {
    return Field{QLatin1String(name), FieldType::String, 1, false, true, QString()};
}

// A sized text column whose fifth member is false; that member is the only thing that sets it
// apart from fixedText.
Field text(const char* name, int size) {
    return Field{QLatin1String(name), FieldType::String, size, false, false, QString()};
}

Field fixedText(const char* name, int size) {
    return Field{QLatin1String(name), FieldType::String, size, false, true, QString()};
}

// Size stays 0 and both booleans false for every typed column, whatever its type (Integer,
// DateTime and Double here).
Field typed(const char* name, FieldType type) {
    return Field{QLatin1String(name), type, 0, false, false, QString()};
}

// Appends in the order given, so a block's order is its initializer's order; a name listed twice
// would be appended twice.
void addFlags(QList<Field>& fields, std::initializer_list<const char*> names) {
    for (const char* name : names)
        fields << flag(name);
}

} // namespace

// Position matters: a new column belongs where it stands among the summary's columns, not at the
// end, or every field after it shifts.
QList<Field> printCopyFields() {
    // In the order of the summary's columns.
    QList<Field> fields = {
        typed("CREATEDBY", FieldType::Integer), typed("CREATEDDATETIME", FieldType::DateTime),
        typed("UPDATEDBY", FieldType::Integer), typed("UPDATEDDATETIME", FieldType::DateTime),
        text("HISTORYOFPRESENTILLNESS", 255),   text("PERTINENTMEDHISTORY", 255),
    };
    // Pertinent signs and symptoms.
    addFlags(fields, {"ALTEREDMENTALSENSORIUM",
                      "ABDOMINALCRAMP",
                      "ANOREXIA",
                      "BLEEDINGGUMS",
                      "BODYWEAKNESS",
                      "BLURREDVISION",
                      "CHESTPAIN",
                      "CONSTIPATION",
                      "COUGH",
                      "DIARRHEA",
                      "DIZZINESS",
                      "DYSPHAGIA",
                      "DYSPNEA",
                      "DYSURIA",
                      "EPISTAXIS",
                      "FEVER",
                      "FREQOFURINATION",
                      "HEADACHE",
                      "HEMATURIA",
                      "HEMATEMESIS",
                      "HEMOPTYSIS",
                      "IRRITABILITY",
                      "JAUNDICE",
                      "LOWEREXTREMITYEDEMA",
                      "MYALGIA",
                      "ORTHOPNEA",
                      "PALPITATIONS",
                      "SEIZURES",
                      "SKINRASHES",
                      "STOOLBLOODY",
                      "SWEATS",
                      "URGENCYOFURINATION",
                      "VOMITING",
                      "WEIGHTLOSS",
                      "PAIN",
                      "PERTINENT_OTHERS"});
    // After the 6 opening fields and the 36 flags above, PAIN_SITE lands at index 42 and
    // PERTINENT_OTHERS_STATE at 43.
    fields << text("PAIN_SITE", 100) << text("PERTINENT_OTHERS_STATE", 100);
    // Vital signs.
    fields << fixedText("VITALHR", 100) << text("VITALRR", 100) << text("VITALTEMP", 100)
           << typed("HEIGHT", FieldType::Double) << typed("WEIGHT", FieldType::Double);
    // Physical examination, section by section, each with its others text.
    addFlags(fields, {"GENAWAKE", "GENALTEREDSENSORIUM"});
    // From here each section has the same shape, its flags and then one text column of size 100
    // for its others. CHESOTHERS is used as it stands.
    fields << text("GENALTEREDSENSORIUMTXT", 100);
    addFlags(fields, {"HEENTEN", "HEENABNORMALPR", "HEENCERVICALLYMP", "HEENDRYMUCUS",
                      "HEENSUNKENFON", "HEENTICTERIC", "HEENTPALE", "HEENTSUNKENEB"});
    fields << text("HEENOTH", 100);
    addFlags(fields, {"CHESTEN", "CHESTASYM", "CHESTDECREASEDBS", "CHESTINTER", "CHESTLUMPS",
                      "CHESTRALES", "CHESTWHEEZING"});
    fields << text("CHESOTHERS", 100);
    addFlags(fields, {"CVSEN", "CVSDISPLACED", "CVSHEAVES", "CVSIRREG", "CVSMUFFLED", "CVSMURMUR",
                      "CVSPERI"});
    fields << text("CVSOTHERS", 100);
    addFlags(fields, {"ABDEN", "ABDHYPERACTIVE", "ABDLYMPANITIC", "ABDMASS", "ABDRIGIDITY",
                      "ABDTENDER", "ABDUTERINE"});
    fields << text("ABDOTHERS", 100);
    addFlags(fields, {"GUEN", "GUBLOOD", "GUCERVICAL", "GUDISCHARGE"});
    fields << text("GUOTHERS", 100);
    addFlags(fields, {"SKINEN", "SKINCLUBBING", "SKINCOLD", "SKINCYANOSIS", "SKINEDEMA",
                      "SKINMUSCLES", "SKINPALE", "SKINPETECHIAE", "SKINPOOR", "SKINWEAK"});
    fields << text("SKINOTHERS", 100);
    addFlags(fields, {"NEUROEN", "NEUROGAIT", "NEUROPOORCOORDINATION", "NEUROPOORMEMORY",
                      "NEUROPOORMUSCLE", "NEUROPOSITION", "NEUROREFLEXES", "NEUROSENSATION"});
    fields << text("NEUROOTHERS", 100);
    // The hospital's columns that this program neither shows nor writes in
    // the summary; the printout template may still read them.
    addFlags(fields, {"BLOODYSTOOLS",
                      "MUCOIDSTOOLS",
                      "BLACKTARRYSTOOLS",
                      "LOWEREXTREMITYCRAMPS",
                      "CALFLEGPAIN",
                      "CHANGEINBOWELHABITS",
                      "CHILLS",
                      "NAUSEA",
                      "INCSLEEPINGTIME",
                      "INCIRRITABILITY",
                      "DROWSINESS",
                      "NAPEPAIN",
                      "WEAKNESS",
                      "FATIGUE",
                      "LETHARGIC",
                      "SPUTUM",
                      "SYNCOPE",
                      "SHORTNESSOFBREATH",
                      "WHEEZING",
                      "FLANKPAIN",
                      "EPIGASTRICPAIN",
                      "HYPOGASTRIC",
                      "RUQPAIN",
                      "ABDOMINALPAIN",
                      "LOWERBACKPAIN",
                      "ABDOMINALBLOATING",
                      "ABDOMINALDISTENTION",
                      "ANEMIA",
                      "BREATHLESSNESS",
                      "COUGHPROD",
                      "LEGCRAMPS",
                      "PHOTOPHOBIA",
                      "STOOLWATERY",
                      "HEENCOUGHDRY",
                      "CVSTACHY",
                      "CVSBRAD",
                      "CVSTHRILLS",
                      "SKINSWELLING"});
    // These text columns come after the unshown flags because that is their place in the summary.
    // OBGYN_NA has size 1 like a flag, but text() leaves its fifth member false, so it is not the
    // same Field as flag("OBGYN_NA").
    fields << text("OTHERS", 200) << text("OBGYNHISTORY", 255) << text("VITALCR", 100)
           << text("VITALBP", 100) << text("OBGYN_G", 100) << text("OBGYN_P", 100)
           << text("OBGYN_1", 100) << text("OBGYN_2", 100) << text("OBGYN_3", 100)
           << text("OBGYN_4", 100) << text("OBGYN_LMP", 100) << text("OBGYN_NA", 1);
    // A new list is built on every call, so a caller may change what it gets without affecting
    // later calls.
    return fields;
}

} // namespace kelvor
