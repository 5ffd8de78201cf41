/*
 * Checks a stay's clinical summary for what the insurer refuses before the CF4 can be exported.
 * claimFactsOf collects the texts, vital signs, height, weight and medicine count from the
 * summary, the stay's record and the medicine dataset into ClaimFacts. claimReadiness turns those
 * facts into plain-language warnings, where an empty list means ready. claimWarningsText lays the
 * warnings out as dashed lines for messages such as cf4FileMessage's. Because the checks read only
 * ClaimFacts, they run without any dataset.
 */
#include "summary/claimreadiness.h"

#include "base/literal.h"
#include "data/dataset.h"
#include "summary/checklist.h"
#include "summary/summaryrecord.h"

#include <QRegularExpression>

namespace kelvor {

namespace {

namespace cl = checklist;

// A null value gives an empty string, which the checks treat as missing.
QString trimmed(const QVariant& value) {
    return value.isNull() ? QString() : value.toString().trimmed();
}

// A heart or respiratory rate: a whole number of up to three digits.
bool isRate(const QString& text) {
    // Compiled once and shared by every call. "88" and "120" match, but "88.0", "1234" and "" do
    // not.
    static const QRegularExpression digits(s("^[0-9]{1,3}$"));
    return digits.match(text).hasMatch();
}

// Any section whose page is not 2 is named as "Physical Examination B".
QString pageOf(int section) {
    return cl::pageOfSection(section) == 2 ? s("\"Physical Examination A\"")
                                           : s("\"Physical Examination B\"");
}

} // namespace

// An empty list gives an empty string.
QString claimWarningsText(const QStringList& warnings) {
    QStringList lines;
    for (const QString& warning : warnings)
        lines << s("- ") + warning;
    return lines.join(QLatin1Char('\n'));
}

// Only the letters are compared, in lower case: "N/A" becomes "na", "Not applicable." becomes
// "notapplicable", and " NONE " becomes "none". A blank text yields no letters and is not refused.
bool isRefusedFiller(const QString& text) {
    QString letters;
    for (const QChar c : text) {
        if (c.isLetter())
            letters += c.toLower();
    }
    return letters == QLatin1String("none") || letters == QLatin1String("na") ||
           letters == QLatin1String("notapplicable");
}

// Null gives an empty string, and text that is not a number is returned trimmed.
QString claimNumber(const QVariant& value) {
    if (value.isNull())
        return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value.toString().trimmed();
    // The columns are 4-byte floats: 60.3 reads back as 60.2999...
    QString text = QString::number(number, 'f', 2);
    // The fixed two decimals always leave a '.', so only fractional zeros are chopped: "170.00"
    // becomes "170." and then "170", and 60.2999 becomes "60.30" and then "60.3".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative value such as -0.001 formats as "-0.00" and ends as "-0", which is reported
    // as "0".
    return text == QLatin1String("-0") ? s("0") : text;
}

ClaimFacts claimFactsOf(const Dataset& summary, const Dataset& stayRecord,
                        const Dataset& medicines) {
    ClaimFacts facts;
    const auto text = [&](const char* column) {
        return trimmed(summary.value(s(column)));
    };
    // The chief complaint is taken from the stay's record, and everything else from the summary.
    facts.texts << ClaimFacts::Text{s("the chief complaint"),
                                    trimmed(stayRecord.value(s("CHIEFCOMPLAINT")))}
                << ClaimFacts::Text{s("the history of present illness"),
                                    text("HISTORYOFPRESENTILLNESS")};
    // An "Others" text is checked only while its box is ticked.
    if (isChecked(summary.value(s("PMH_OTHERS"))))
        facts.texts << ClaimFacts::Text{s("the \"Others\" text of the past medical history"),
                                        text("PMH_OTHERSTEXT")};
    if (isChecked(summary.value(s("PERTINENT_OTHERS"))))
        facts.texts << ClaimFacts::Text{s("the \"Others\" text of the signs and symptoms"),
                                        text("PERTINENT_OTHERS_STATE")};
    // Each section's free text is checked whether or not it is filled, with page 2 first, so the
    // warnings follow the pages. The general survey's text is skipped.
    for (int page : {2, 3}) {
        for (int section : cl::sectionsOfPage(page)) {
            if (section == cl::GeneralSurvey)
                continue;
            facts.texts << ClaimFacts::Text{
                s("the \"Others\" text of %1 (on %2)")
                    .arg(QString(cl::sectionLabel(section)), pageOf(section)),
                trimmed(summary.value(QString(cl::othersTextColumn(section))))};
        }
    }
    facts.heartRate = text("VITALHR");
    facts.respiratoryRate = text("VITALRR");
    facts.temperature = text("VITALTEMP");
    facts.height = summary.value(s("HEIGHT"));
    facts.weight = summary.value(s("WEIGHT"));
    // A medicine dataset that is not open counts as no medicines.
    facts.medicines = medicines.isOpen() ? medicines.recordCount() : 0;
    // Ticking any one of OPD, NB or WB excuses an empty medicine list.
    facts.noMedicineCategory = isChecked(summary.value(s("OPD"))) ||
                               isChecked(summary.value(s("NB"))) ||
                               isChecked(summary.value(s("WB")));
    return facts;
}

QStringList claimReadiness(const ClaimFacts& facts) {
    QStringList warnings;
    for (const ClaimFacts::Text& text : facts.texts) {
        if (isRefusedFiller(text.text)) {
            QString what = text.what;
            // Capitalises the description for the start of a sentence ("the chief complaint"
            // becomes "The chief complaint"). Every `what` set by claimFactsOf is non-empty.
            what[0] = what[0].toUpper();
            warnings << s("%1 says \"%2\", which the insurer refuses: \"none\", \"N/A\" and "
                          "\"not applicable\" are not accepted. Write what was actually found.")
                            .arg(what, text.text);
        }
    }
    const std::pair<const char*, const QString*> rates[] = {
        {"heart rate", &facts.heartRate}, {"respiratory rate", &facts.respiratoryRate}};
    for (const auto& [what, rate] : rates) {
        // An empty rate gets the "missing" message, and any other text that fails isRate gets the
        // format message.
        if (!isRate(*rate)) {
            warnings << (rate->isEmpty()
                             ? s("The %1 is missing. Enter it on \"Physical Examination A\" as "
                                 "a whole number (for example 88).")
                                   .arg(s(what))
                             : s("The %1 \"%2\" is not a whole number of up to three digits. "
                                 "Correct it on \"Physical Examination A\" (for example 88, "
                                 "without decimals).")
                                   .arg(s(what), *rate));
        }
    }
    bool isNumber = false;
    facts.temperature.toDouble(&isNumber);
    // Emptiness is tested first, so a missing temperature is told apart from one that is not a
    // number.
    if (facts.temperature.isEmpty()) {
        warnings << s("The temperature is missing. Enter it on \"Physical Examination A\" (for "
                      "example 37.5).");
    } else if (!isNumber || facts.temperature.size() > temperatureWidth) {
        warnings << s("The temperature \"%1\" is not a number of at most %2 characters. Correct "
                      "it on \"Physical Examination A\" (for example 37.5).")
                        .arg(facts.temperature)
                        .arg(temperatureWidth);
    }
    const std::tuple<const char*, const char*, const QVariant*> measures[] = {
        {"height", "cm", &facts.height}, {"weight", "kg", &facts.weight}};
    for (const auto& [what, unit, value] : measures) {
        const QString number = claimNumber(*value);
        // A value that does not read as a number converts to 0 here, so text such as "abc" is
        // reported as missing, as are 0 and negative values.
        if (number.isEmpty() || value->toDouble() <= 0) {
            warnings << s("The %1 is missing. Enter it in %2 on \"Physical Examination A\".")
                            .arg(s(what), s(unit));
        } else if (number.size() > heightWeightWidth) {
            warnings << s("The %1 %2 %3 is longer than the %4 characters the insurer accepts. "
                          "Correct it on \"Physical Examination A\".")
                            .arg(s(what), number, s(unit))
                            .arg(heightWeightWidth);
        }
    }
    // Warns only when the list is empty and none of the categories is ticked.
    if (facts.medicines == 0 && !facts.noMedicineCategory) {
        warnings << s("No drug or medicine is listed, and no \"NO MEDICINE CATEGORY\" is "
                      "ticked. List the drugs given on \"Drugs and Medicine\", or tick the "
                      "category that applies.");
    }
    return warnings;
}

} // namespace kelvor
