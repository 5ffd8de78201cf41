// The input guards of the CF4 pages' text fields: the four special
// characters with their warning, the vital signs' numbers, and pastes that
// must not bring in what typing may not.
#include "base/literal.h"
#include "base/textguards.h"

#include <gtest/gtest.h>

namespace kelvor::textguards {
namespace {

// The text must match character for character, including the doubled ampersand in the bracket.
TEST(TextGuards, TheWarningReadsAsTheHospitalKnowsIt) {
    EXPECT_EQ(specialCharactersWarning(),
              s("System cannot allow these special characters! [&&,<,\",']"));
}

// One keystroke: the character typed, the field's text before it, and whether the field is a vital
// sign.
struct TypedCase {
    const char* name;
    char16_t character;
    const char* fieldText;
    bool vitalSign;
    Typed expected;
};

// The cases give the rule. &, <, " and ' are refused with the warning in any field, and every
// other character passes a text field. In a vital sign, digits and backspace pass. A point passes
// after content with a digit but asks to clear the field when the field is empty or only blanks,
// and a second point is refused. Anything else is refused without a warning.
TEST(TextGuards, TypedCharacters) {
    const TypedCase cases[] = {
        {"double quote in a text", u'"', "fever", false, Typed::RefuseWithWarning},
        {"ampersand in a text", u'&', "", false, Typed::RefuseWithWarning},
        {"apostrophe in a text", u'\'', "patient", false, Typed::RefuseWithWarning},
        {"less-than in a text", u'<', "x", false, Typed::RefuseWithWarning},
        {"greater-than passes", u'>', "x", false, Typed::Accept},
        {"letters pass in a text", u'a', "", false, Typed::Accept},
        {"a comma passes in a text", u',', "a", false, Typed::Accept},
        {"a minus passes in a text", u'-', "a", false, Typed::Accept},
        {"an enye passes in a text", u'ñ', "Pe", false, Typed::Accept},
        {"a point passes in a text", u'.', "", false, Typed::Accept},
        {"apostrophe in a vital sign", u'\'', "37", true, Typed::RefuseWithWarning},
        {"ampersand in a vital sign", u'&', "", true, Typed::RefuseWithWarning},
        {"a digit in a vital sign", u'7', "3", true, Typed::Accept},
        {"a zero into an empty vital sign", u'0', "", true, Typed::Accept},
        {"backspace in a vital sign", u'\b', "37", true, Typed::Accept},
        {"a point after a digit", u'.', "37", true, Typed::Accept},
        {"a point after digits and blanks", u'.', " 37 ", true, Typed::Accept},
        {"a point into an empty vital sign", u'.', "", true, Typed::ClearField},
        {"a point into blanks", u'.', "   ", true, Typed::ClearField},
        {"a second point", u'.', "37.5", true, Typed::Refuse},
        {"a minus in a vital sign", u'-', "", true, Typed::Refuse},
        {"a comma in a vital sign", u',', "37", true, Typed::Refuse},
        {"a letter in a vital sign", u'a', "37", true, Typed::Refuse},
        {"a slash in a vital sign", u'/', "120", true, Typed::Refuse},
        {"a blank in a vital sign", u' ', "120", true, Typed::Refuse},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(typedCharacter(QChar(c.character), s(c.fieldText), c.vitalSign), c.expected);
    }
}

// Typing 37.5 key by key into an empty temperature field.
TEST(TextGuards, ATemperatureTypedKeyByKey) {
    // Each key is appended only when it is accepted, as a field would do. The last point is
    // refused because the field already holds one, so the field ends as "37.5".
    QString field;
    for (const QChar key : s("37.5.")) {
        if (typedCharacter(key, field, true) == Typed::Accept)
            field += key;
    }
    EXPECT_EQ(field, s("37.5"));
}

// One paste: the pasted text, the field's text before it, what should be kept, and whether the
// warning shows.
struct PasteCase {
    const char* name;
    const char* pasted;
    const char* fieldText;
    bool vitalSign;
    const char* kept;
    bool warning;
};

// A paste drops what typing would refuse instead of refusing the whole paste. The four special
// characters are removed with the warning, while newline and tab pass and other control characters
// are removed silently. In a vital sign only digits and a single point are kept. A point is
// dropped when it would lead an empty field or when the field already holds one, so "37.5.1"
// becomes "37.51".
TEST(TextGuards, PastedText) {
    const PasteCase cases[] = {
        {"plain text passes whole", "Cough for 3 days", "", false, "Cough for 3 days", false},
        {"special characters are dropped with the warning", "Mother's \"pain\" & <fever>", "",
         false, "Mothers pain  fever>", true},
        {"line breaks pass into a memo", "a\nb", "", false, "a\nb", false},
        {"a number passes into a vital sign", "120", "", true, "120", false},
        {"a decimal number", "37.5", "", true, "37.5", false},
        {"a leading point is dropped", ".5", "", true, "5", false},
        {"a second point is dropped", "37.5.1", "", true, "37.51", false},
        {"no point after the field's point", ".5", "37.", true, "5", false},
        {"a point after the field's digits", ".5", "37", true, ".5", false},
        {"minus, comma and letters are dropped silently", "-1,2 kg", "", true, "12", false},
        {"a special character in a vital sign warns", "37'5", "", true, "375", true},
        {"nothing left", "abc", "", true, "", false},
        {"a backspace is dropped", "ab\bc", "", false, "abc", false},
        {"other control characters are dropped", "a\001b\177c\033", "", false, "abc", false},
        {"a tab passes, for the field to decide", "a\tb", "", false, "a\tb", false},
        {"a backspace in a vital sign", "3\b7", "", true, "37", false},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The field's current text matters, so the same ".5" keeps its point after "37" but not
        // after "37.".
        const Pasted pasted = pastedText(s(c.pasted), s(c.fieldText), c.vitalSign);
        EXPECT_EQ(pasted.text, s(c.kept));
        EXPECT_EQ(pasted.warning, c.warning);
    }
}

} // namespace
} // namespace kelvor::textguards
