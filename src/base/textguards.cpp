/*
 * Judges each typed or pasted character for a field: accepted, refused silently, refused with a
 * warning, or emptying the field. pastedText() runs every pasted character through
 * typedCharacter(), so a paste obeys the same rules as typing.
 */
#include "base/textguards.h"

namespace kelvor::textguards {

namespace {

constexpr QChar backspace = QChar(0x08);
constexpr QChar decimalPoint = QLatin1Char('.');

} // namespace

QString specialCharactersWarning() {
    return QStringLiteral("System cannot allow these special characters! [&&,<,\",']");
}

bool isSpecialCharacter(QChar character) {
    return character == QLatin1Char('"') || character == QLatin1Char('&') ||
           character == QLatin1Char('\'') || character == QLatin1Char('<');
}

Typed typedCharacter(QChar character, const QString& fieldText, bool vitalSign) {
    if (isSpecialCharacter(character))
        return Typed::RefuseWithWarning;
    // Outside the vital signs, anything but the four special characters passes. Digits and
    // backspace pass everywhere.
    if (!vitalSign || character == backspace ||
        (character >= QLatin1Char('0') && character <= QLatin1Char('9')))
        return Typed::Accept;
    // In a vital sign, "37" takes a point, "37.5" refuses a second one, and a field of blanks only
    // is cleared.
    if (character == decimalPoint) {
        const QString trimmed = fieldText.trimmed();
        if (trimmed.isEmpty())
            return Typed::ClearField;
        return trimmed.contains(decimalPoint) ? Typed::Refuse : Typed::Accept;
    }
    return Typed::Refuse;
}

bool isText(QChar character, bool multiLine) {
    if (character.category() != QChar::Other_Control)
        return true;
    return multiLine && (character == QLatin1Char('\n') || character == QLatin1Char('\t'));
}

Pasted pastedText(const QString& pasted, const QString& fieldText, bool vitalSign) {
    Pasted result;
    for (const QChar character : pasted) {
        // The text kept so far counts as already typed. Pasting "3..5" into an empty vital sign
        // keeps '3' and then '.', refuses the second '.' because "3." already holds one, and ends
        // as "3.5".
        switch (typedCharacter(character, fieldText + result.text, vitalSign)) {
        case Typed::Accept:
            // A backspace pasted is not an edit. Line breaks and tabs are
            // left to the field: a one-line field's binding drops them.
            if (isText(character, true))
                result.text += character;
            break;
        case Typed::RefuseWithWarning:
            result.warning = true;
            break;
        case Typed::Refuse:
        // Within a paste, ClearField only drops the point. Pasting ".5" into an empty vital sign
        // inserts "5".
        case Typed::ClearField:
            break;
        }
    }
    return result;
}

} // namespace kelvor::textguards
