#pragma once

#include <QChar>
#include <QString>

// What the text fields of the four CF4 pages let through. Every such field
// refuses the four characters that the hospital's other programs choke on
// (double quote, ampersand, apostrophe, less-than) with a warning; the vital
// signs take only digits and one decimal point that follows a digit, and
// refuse anything else silently. A paste goes through the same rules as the
// same characters typed one by one.
namespace kelvor::textguards {

// The warning shown when one of the four special characters is typed or
// pasted. The doubled ampersand is how the message has always read.
QString specialCharactersWarning();
bool isSpecialCharacter(QChar character);

enum class Typed {
    Accept,
    // One of the four special characters: refused with the warning.
    RefuseWithWarning,
    // Refused without a message.
    Refuse,
    // A decimal point typed into an empty vital sign: the field is emptied
    // (it may hold blanks) and the point refused.
    ClearField,
};

// A character typed into a field that holds `fieldText`; `vitalSign` for the
// seven vital-sign fields. Backspace passes everywhere.
Typed typedCharacter(QChar character, const QString& fieldText, bool vitalSign);

// Whether `character` may stand in a field's text. A control character that
// a paste brings (a backspace, an escape, a delete, ...) is no text and is
// dropped without a message; a line break and a tab pass only into a field
// of several lines.
bool isText(QChar character, bool multiLine);

struct Pasted {
    QString text;         // what is inserted
    bool warning = false; // a special character was dropped
};
// A text pasted into a field that holds `fieldText` (the text that stays
// around the insertion): each character is kept or dropped as if typed after
// the ones kept before it, and a control character other than a line break
// or a tab is dropped. A paste never empties the field.
Pasted pastedText(const QString& pasted, const QString& fieldText, bool vitalSign);

} // namespace kelvor::textguards
