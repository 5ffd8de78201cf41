/*
 * Specialises CompanionDocument for the OB History and Physical Examination kept in qry_OB. The
 * constructor hands the base the creator and updater columns, the document's name, and nineteen
 * columns with their captions. copyFromSummary() rewrites the form from the summary's qry_RFA row.
 * It writes each examination system from its ticked items plus the summary's free text, then the
 * LMP, the OB score, the history of present illness and the vital signs. Blood pressure is written
 * last, as one combined value.
 */
#include "documents/obhistory.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "data/connection.h"
#include "data/servertime.h"
#include "documents/documentdata.h"
#include "documents/physicalfindings.h"
#include "summary/checklist.h"
#include "summary/summarydata.h"

namespace kelvor {

ObHistory::ObHistory(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
                     DocumentData& documentData, const Session& session)
    : CompanionDocument(db, serverTime, summaryData, session, documentData.qry_OB,
                        {"CREATEDBYID", "UPDATEDBYID"},
                        s("the OB History and Physical Examination"),
                        {{"SKIN", "SKIN:"},
                         {"HEENT", "HEENT:"},
                         {"CHEST", "CHEST/LUNGS:"},
                         {"CVS", "CARDIOVASCULAR:"},
                         {"ABDOMEN", "ABDOMEN:"},
                         {"GENITOURINARY", "GENITOURINARY:"},
                         {"GENSURVEY", "GENERAL SURVEY (printed on the CF3)"},
                         {"NEURO", "NEURO-EXAM (printed on the CF3)"},
                         {"HISTORYOFPRESENTILLNESS", "HISTORY OF PRESENT ILLNESS"},
                         {"BP", "BP:"},
                         {"HR", "HR:"},
                         {"RR", "RR:"},
                         {"TEMP", "TEMP:"},
                         {"GRAVIDA", "G (GRAVIDA)"},
                         {"PARAGRAVIDA", "P (PARAGRAVIDA)"},
                         {"FULLTERM", "F (FULL TERM)"},
                         {"PREMATURE", "P (PREMATURE)"},
                         {"ABORTION", "A (ABORTION)"},
                         {"LIVING", "L (CHILDREN ALIVE)"}}) {}

QString ObHistory::copyQuestion() {
    return s("Overwrite Physical Examination, Vital Signs, OB/GYN History, and History of "
             "Present Illness.?");
}

void ObHistory::copyFromSummary() {
    namespace cl = checklist;
    // Each system: its ticked items, then the summary's own text of it.
    const struct {
        // Each entry gives a checklist section, the qry_OB column it fills, and the summary column
        // holding that system's own text.
        int section;
        const char* column;
        const char* summaryText;
    } systems[] = {
        {cl::Abdomen, "ABDOMEN", "ABDOTHERS"},
        {cl::ChestLungs, "CHEST", "CHESOTHERS"},
        {cl::Cvs, "CVS", "CVSOTHERS"},
        {cl::GeneralSurvey, "GENSURVEY", "GENALTEREDSENSORIUMTXT"},
        {cl::Gu, "GENITOURINARY", "GUOTHERS"},
        {cl::Heent, "HEENT", "HEENOTH"},
        {cl::Neuro, "NEURO", "NEUROOTHERS"},
        {cl::Skin, "SKIN", "SKINOTHERS"},
    };
    const Dataset& summary = m_summaryData.qry_RFA;
    // The ticked items and the summary text are joined with nothing between them, and the text is
    // read through summaryText().
    for (const auto& system : systems)
        set(system.column,
            physicalfindings::ticked(summary, system.section) + summaryText(system.summaryText));

    // The LMP is written only when the summary has one; otherwise the form's LMP is left as it
    // was.
    if (!summary.isNull(s("LMP")))
        set("LMP", datetext::date(summary.value(s("LMP"))));
    const struct {
        const char* column;
        const char* from;
    } copies[] = {
        {"GRAVIDA", "GRAVIDITY"},
        {"PARAGRAVIDA", "PARITY"},
        {"FULLTERM", "FULLTERM"},
        {"PREMATURE", "PREMATURE"},
        {"ABORTION", "ABORTION"},
        {"LIVING", "LIVING"},
        {"HISTORYOFPRESENTILLNESS", "HISTORYOFPRESENTILLNESS"},
        {"HR", "VITALHR"},
        {"RR", "VITALRR"},
        {"TEMP", "VITALTEMP"},
    };
    // Unlike the LMP, these columns are written whether or not the summary's value is null.
    for (const auto& copy : copies)
        set(copy.column, summary.value(s(copy.from)));
    set("BP", summaryText("SYSTOLIC") + s("/") + summaryText("DIALOTIC"));
}

} // namespace kelvor
