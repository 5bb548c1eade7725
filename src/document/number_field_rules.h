#pragma once
// The number fields of the object inspector without their widgets: each field's spin range, length,
// defaults and limits, the typing filter, the limit applied to typed text and the rules of leaving a field.
// A field is an edit control named E_* beside an up-down spin named UD_*; the spin's range also bounds what
// typing may store, and a field is filled with its value brought into that range.

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace morlo {

struct SpinRange {
    int min = 0;
    int max = 0;
    friend bool operator==(const SpinRange&, const SpinRange&) = default;
};

struct NumberFieldRule {
    QString field;            // "E_Left1"
    QString spin;             // "UD_Left1"
    SpinRange range;          // the spin's range when the window is created
    int maxLength = 0;        // characters the user may type; 0: unlimited
    int valueDefault = 0;     // the value stored when the text is not a number
    QString leaveText;        // the text an empty field gets when it is left
    bool limitMax = false;    // typed text above the spin's maximum is replaced by the maximum
    bool limitMin = false;    // typed text below the spin's minimum is replaced by the minimum
    bool spinReports = false; // a spin click reports itself before its field reports the new value
};

// Every number field of the object inspector.
const std::vector<NumberFieldRule>& NumberFieldRules();
// The rule of a field, or null for any other name.
const NumberFieldRule* FindNumberFieldRule(const QString& field);

// The typing filter: only the digits, backspace and tab pass; a minus sign cannot be typed, so negative
// values come from the spin buttons alone.
bool IsAcceptedTypedCharacter(QChar c);

// The integer a field's text stands for, or `fallback` when the text is not a number.
int FieldValue(const QString& text, int fallback);

// `value` brought into `range`: what a filled field shows.
int ShownValue(int value, SpinRange range);

// The limit applied to a field's text as soon as it changes: the text replaced by the spin's bound when
// its value (0 when not a number) lies beyond a bound the field enforces; nullopt when it stays.
std::optional<QString> LimitedFieldText(const QString& text, const NumberFieldRule& rule, SpinRange current);

// The texts a field passes through when it is left, in order, each different from the one before; empty
// when the text stays. Leading zeros go (at most three, never the last digit), an empty or blank text
// becomes the field's leave text, and a value below the spin's minimum is raised to it so that no object
// becomes degenerate or invisible by accident (a width of 1, a polygon of 1 point).
QStringList LeavingTexts(const QString& text, const NumberFieldRule& rule, SpinRange current);

} // namespace morlo
