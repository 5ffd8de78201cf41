#pragma once

#include <QString>
#include <QVariant>

#include <array>

namespace kelvor {

class Dataset;

// A checklist column is checked exactly when it holds "Y"; "N", null and any
// other letter read as unchecked.
bool isChecked(const QVariant& value);

// A text field left empty: null, empty or only blanks.
bool isBlank(const QVariant& value);

// The tick of a printout: "P" (a tick in the printout's symbol font) for a
// checked column, empty otherwise.
QString checkMark(const QVariant& value);

// OBGYN_NAY of the open summary: the tick of the printout's "not applicable"
// box of the OB history. OBAPPLICABLE "Y" means the OB history does NOT apply.
QString obgynNotApplicableMark(const QVariant& obApplicable);

// The pertinent past medical history, rebuilt from its check boxes: the
// upper-case text of each checked item in catalogue order, each followed by
// "; ", then, when "Others" is checked, its text trimmed. `items` follows the
// catalogue's PastMed order. Empty when nothing is checked.
QString pastMedicalHistoryText(const std::array<bool, 24>& items, bool others,
                               const QString& othersText);
// The same text from the summary's current row (the 24 columns, PMH_OTHERS
// and PMH_OTHERSTEXT).
QString pastMedicalHistoryText(const Dataset& summary);

// PERTINENTMEDHISTORY holds 255 characters; every item checked gives more.
// The stored text is cut there so the row stays writable; the whole text can
// always be rebuilt from the check boxes. Null when the text is empty.
inline constexpr int pertinentMedHistoryWidth = 255;
QVariant storedPertinentMedHistory(const QString& text);

// Refills the print copy (tb_RFA, declared by printCopyFields()) from the
// current row of `summary`: one row whose checklist columns hold "P" where the
// summary's hold "Y", whose texts and numbers are copied (cut to the copy's
// narrower columns) and whose VITALBP joins the systolic and diastolic values
// with "/". `printCopy` is opened when it is closed.
void fillPrintCopy(const Dataset& summary, Dataset& printCopy);

} // namespace kelvor
