/*
 * Writes the ticked physical-examination items of a summary row as text. ticked gathers one
 * section's captions, and assessment calls it for each section and puts each non-empty result
 * under its heading on a line of its own.
 */
#include "documents/physicalfindings.h"

#include "base/literal.h"
#include "data/dataset.h"
#include "summary/checklist.h"

namespace kelvor::physicalfindings {

namespace cl = checklist;

// For each position of the section, the checklist entry gives a column name. Positions with an
// empty entry or no such column in the summary are skipped. Two ticked items yield "A;B;", with
// the trailing ";".
QString ticked(const Dataset& summary, int section) {
    QString captions;
    for (int position = 0; position < cl::peSectionSize; ++position) {
        const int index = cl::peIndex(section, position);
        const int column = summary.fieldIndex(QString(cl::PE[index]));
        if (cl::PE[index].isEmpty() || column < 0 ||
            summary.value(column).toString() != QLatin1String("Y"))
            continue;
        captions += QString(cl::PECaption[index]) + QLatin1Char(';');
    }
    return captions;
}

// headings is indexed by section number, so its order has to follow the checklist's section
// numbering. Nothing ticked in any section gives an empty string.
QString assessment(const Dataset& summary) {
    static const char* const headings[cl::peSectionCount] = {
        "ABDOMINAL: ", "CHEST/LUNGS: ", "CVS: ",        "GENERAL SURVEY: ",
        "GU (IE): ",   "HEENT: ",       "NEURO-EXAM: ", "SKIN: "};
    QString text;
    for (int section = 0; section < cl::peSectionCount; ++section) {
        const QString captions = ticked(summary, section);
        if (!captions.isEmpty())
            text += s(headings[section]) + captions + s("\r\n");
    }
    return text;
}

} // namespace kelvor::physicalfindings
