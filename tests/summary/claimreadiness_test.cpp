// The insurer's rules that the page checks let pass, as tables of cases.
#include "base/literal.h"
#include "summary/claimreadiness.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvor::test {
namespace {

// A summary the insurer accepts.
ClaimFacts ready() {
    // These facts make claimReadiness return no warnings, as the "ready" case checks. Every other
    // case starts from them and changes only what it names. The third text is empty, so an empty
    // free text is not a reason for refusal.
    ClaimFacts facts;
    // The order of the texts is relied on: the spoiling cases index texts[0], [1] and [2]. The
    // expected warnings begin with the label, capitalised, so "the chief complaint" is reported as
    // "The chief complaint says ...".
    facts.texts = {{s("the chief complaint"), s("FEVER")},
                   {s("the history of present illness"), s("Fever for three days")},
                   {s("the \"Others\" text of HEENT (on \"Physical Examination A\")"), QString()}};
    // Vital signs are kept as typed strings. The heart rate must be a whole number of at most
    // three digits, so "88.5", "1000" and "eighty" are each refused.
    facts.heartRate = s("88");
    facts.respiratoryRate = s("18");
    // The temperature may have at most four characters: "37.5" has exactly four and passes, while
    // "37.55" has five and is refused.
    facts.temperature = s("37.5");
    // A null or zero height or weight counts as missing. A height whose written form is longer
    // than six characters is refused, for example 1650.25.
    facts.height = 160.0;
    facts.weight = 60.5;
    // One listed medicine satisfies the drug rule without the no-medicine category.
    facts.medicines = 1;
    return facts;
}

// The cases show that a text is refused only when all of it is a filler word. Letter case,
// surrounding spaces, dots, slashes, dashes, brackets and spaces between the letters make no
// difference. "NAD" and "Nausea" begin with the same letters but are other words, and "none known"
// or "N/A since 2019" carry more text, so they pass. An empty text is not refused here.
TEST(ClaimReadiness, RefusedFillerTexts) {
    const struct {
        const char* text;
        bool refused;
    } cases[] = {
        {"none", true},
        {"NONE", true},
        {" None. ", true},
        {"-none-", true},
        {"N/A", true},
        {"n/a", true},
        {"N / A", true},
        {"n.a.", true},
        {"NA", true},
        {"na", true},
        {"(NA)", true},
        {"Not applicable", true},
        {"NOT APPLICABLE.", true},
        {"not-applicable", true},
        {"", false},
        {"Nausea", false},
        {"none known", false},
        {"NAD", false},
        {"no cough", false},
        {"N/A since 2019", false},
    };
    // The streamed text names the failing case, because the loop runs them all in one test.
    for (const auto& c : cases)
        EXPECT_EQ(isRefusedFiller(s(c.text)), c.refused) << c.text;
}

// Each case spoils a ready summary; the warnings name what and where.
TEST(ClaimReadiness, WarningsSayWhatIsWrongAndWhatToDo) {
    // The heart-rate warning is shared by several cases; QString::arg puts the offending text in
    // place of %1.
    const QString hrNotWhole =
        s("The heart rate \"%1\" is not a whole number of up to three digits. Correct it on "
          "\"Physical Examination A\" (for example 88, without decimals).");
    // Each case holds a name, a change applied to a fresh ready summary, and the exact list of
    // warnings in order. An empty list means the summary passes.
    const struct Case {
        const char* name;
        std::function<void(ClaimFacts&)> spoil;
        QStringList warnings;
    } cases[] = {
        {"ready", [](ClaimFacts&) {}, {}},
        {"a chief complaint of none",
         [](ClaimFacts& f) { f.texts[0].text = s("None"); },
         {s("The chief complaint says \"None\", which the insurer refuses: \"none\", \"N/A\" and "
            "\"not applicable\" are not accepted. Write what was actually found.")}},
        {"an others text of N/A",
         [](ClaimFacts& f) { f.texts[2].text = s("n/a"); },
         {s("The \"Others\" text of HEENT (on \"Physical Examination A\") says \"n/a\", which "
            "the insurer refuses: \"none\", \"N/A\" and \"not applicable\" are not accepted. "
            "Write what was actually found.")}},
        {"a heart rate with decimals",
         [](ClaimFacts& f) { f.heartRate = s("88.5"); },
         {hrNotWhole.arg(s("88.5"))}},
        {"a heart rate of four digits",
         [](ClaimFacts& f) { f.heartRate = s("1000"); },
         {hrNotWhole.arg(s("1000"))}},
        {"a heart rate in words",
         [](ClaimFacts& f) { f.heartRate = s("eighty"); },
         {hrNotWhole.arg(s("eighty"))}},
        {"no respiratory rate",
         [](ClaimFacts& f) { f.respiratoryRate.clear(); },
         {s("The respiratory rate is missing. Enter it on \"Physical Examination A\" as a whole "
            "number (for example 88).")}},
        {"a temperature of five characters",
         [](ClaimFacts& f) { f.temperature = s("37.55"); },
         {s("The temperature \"37.55\" is not a number of at most 4 characters. Correct it on "
            "\"Physical Examination A\" (for example 37.5).")}},
        {"a temperature that is no number",
         [](ClaimFacts& f) { f.temperature = s("warm"); },
         {s("The temperature \"warm\" is not a number of at most 4 characters. Correct it on "
            "\"Physical Examination A\" (for example 37.5).")}},
        {"no temperature",
         [](ClaimFacts& f) { f.temperature.clear(); },
         {s("The temperature is missing. Enter it on \"Physical Examination A\" (for example "
            "37.5).")}},
        {"no height",
         [](ClaimFacts& f) { f.height = QVariant(); },
         {s("The height is missing. Enter it in cm on \"Physical Examination A\".")}},
        {"a weight of zero",
         [](ClaimFacts& f) { f.weight = 0.0; },
         {s("The weight is missing. Enter it in kg on \"Physical Examination A\".")}},
        {"a height too wide",
         [](ClaimFacts& f) { f.height = 1650.25; },
         {s("The height 1650.25 cm is longer than the 6 characters the insurer accepts. Correct "
            "it on \"Physical Examination A\".")}},
        {"no medicine and no category",
         [](ClaimFacts& f) { f.medicines = 0; },
         {s("No drug or medicine is listed, and no \"NO MEDICINE CATEGORY\" is ticked. List "
            "the drugs given on \"Drugs and Medicine\", or tick the category that applies.")}},
        {"no medicine in a no-medicine category",
         [](ClaimFacts& f) {
             // No medicine and a ticked no-medicine category is accepted, so this case expects no
             // warning.
             f.medicines = 0;
             f.noMedicineCategory = true;
         },
         {}},
        {"several at once, in the pages' order",
         [](ClaimFacts& f) {
             // Three faults at once: the expected list orders the warnings by the pages they
             // belong to, not by which field was changed first.
             f.texts[1].text = s("NA");
             f.heartRate = s("88.5");
             f.medicines = 0;
         },
         {s("The history of present illness says \"NA\", which the insurer refuses: \"none\", "
            "\"N/A\" and \"not applicable\" are not accepted. Write what was actually found."),
          hrNotWhole.arg(s("88.5")),
          s("No drug or medicine is listed, and no \"NO MEDICINE CATEGORY\" is ticked. List "
            "the drugs given on \"Drugs and Medicine\", or tick the category that applies.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new ready() copy, so one case's change never leaks into the
        // next.
        ClaimFacts facts = ready();
        c.spoil(facts);
        EXPECT_EQ(claimReadiness(facts), c.warnings);
    }
}

// Heights and weights are written as the insurer counts their width: the
// 4-byte floats of the database without their noise.
TEST(ClaimReadiness, MeasuredNumbers) {
    // A float widened to double carries noise, for example 60.3f becomes 60.29999923706..., but
    // claimNumber still writes "60.3". A whole value loses its ".0" (160.0 gives "160"), 72.999 is
    // written as "73", and a null value gives an empty text.
    const std::pair<QVariant, const char*> cases[] = {
        {QVariant(), ""}, {160.0, "160"}, {double(60.3f), "60.3"}, {double(165.25f), "165.25"},
        {0.5, "0.5"},     {72.999, "73"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(claimNumber(value), s(text)) << text;
}

} // namespace
} // namespace kelvor::test
