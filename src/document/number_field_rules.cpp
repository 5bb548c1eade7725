/*
 * Builds the object inspector's number-field rules once into a static table and implements the
 * text rules each field follows: the typing filter, parsing with a fallback, clamping to a range,
 * the limit applied while typing and the steps taken on leaving. Field derives both control names
 * from one suffix and turns limitMax and spinReports on; MakeRules then adjusts single rules.
 * Lookups are a linear search of the table.
 */
#include "document/number_field_rules.h"

#include "document/placement_rules.h"

#include <algorithm>

namespace morlo {

namespace {

// "Left1" gives E_Left1 and UD_Left1; limitMin starts off and is set afterwards where wanted.
NumberFieldRule Field(const char* name, SpinRange range, int maxLength, int valueDefault,
                      const char* leaveText) {
    NumberFieldRule rule;
    rule.field = QStringLiteral("E_") + QLatin1String(name);
    rule.spin = QStringLiteral("UD_") + QLatin1String(name);
    rule.range = range;
    rule.maxLength = maxLength;
    rule.valueDefault = valueDefault;
    rule.leaveText = QLatin1String(leaveText);
    rule.limitMax = true;
    rule.spinReports = true;
    return rule;
}

std::vector<NumberFieldRule> MakeRules() {
    constexpr SpinRange kLeftTop{kMinLeftTop, kMaxLeftTop};
    // The smallest sizes come from the placement bounds that the canvas uses too.
    const SpinRange kSize{ClampSize(0, false), kMaxObjectSize};
    const SpinRange kPictureSize{ClampSize(0, true), kMaxObjectSize};
    constexpr SpinRange kAngle{0, 360};
    constexpr SpinRange kTransp{0, 255};
    std::vector<NumberFieldRule> rules;
    // Six rules, Left and Top for groups 1 to 3, the only ones that also replace typed text below
    // the minimum.
    for (const char* group : {"1", "2", "3"}) {
        for (const char* row : {"Left", "Top"}) {
            // The joined name, such as "Top2", lives until the end of this statement, which covers
            // the copy Field makes.
            NumberFieldRule rule = Field((QByteArray(row) + group).constData(), kLeftTop, 4, 0, "0");
            rule.limitMin = true;
            rules.push_back(rule);
        }
    }
    // Shapes.
    rules.push_back(Field("Width1", kSize, 4, 10, "10"));
    rules.push_back(Field("Height1", kSize, 4, 10, "10"));
    rules.push_back(Field("Angle1", kAngle, 3, 0, "0"));
    rules.push_back(Field("Transp1", kTransp, 3, 255, "255"));
    // A maxLength of 0 leaves BorderW1 and Radius1 without a typing limit.
    rules.push_back(Field("BorderW1", {0, 255}, 0, 0, "0"));
    rules.push_back(Field("Radius1", {0, kMaxObjectSize}, 0, 2, "2"));
    // Texts.
    rules.push_back(Field("Width2", kSize, 4, 10, "0"));
    rules.push_back(Field("Height2", kSize, 4, 10, "0"));
    rules.push_back(Field("Transp2", kTransp, 3, 255, "255"));
    NumberFieldRule borderW2 = Field("BorderW2", {0, 50}, 2, 8, "8");
    // Typed values above 50 stay as typed; only the spin's own range bounds it.
    borderW2.limitMax = false;
    rules.push_back(borderW2);
    NumberFieldRule fSize2 = Field("FSize2", {0, 150}, 3, 28, "28");
    fSize2.limitMax = false;
    rules.push_back(fSize2);
    rules.push_back(Field("Angle2", kAngle, 3, 0, "0"));
    rules.push_back(Field("Spacing2", {-10, 200}, 3, 1, "1"));
    // Pictures.
    rules.push_back(Field("Width3", kPictureSize, 4, 10, "10"));
    rules.push_back(Field("Height3", kPictureSize, 4, 10, "10"));
    rules.push_back(Field("Angle3", kAngle, 3, 0, "0"));
    rules.push_back(Field("Transp3", kTransp, 3, 255, "255"));
    // Frame border bands: their spins report nothing themselves.
    for (const char* name : {"Bevel4", "Border4"}) {
        NumberFieldRule rule = Field(name, {0, 2000}, 4, 0, "0");
        rule.spinReports = false;
        rules.push_back(rule);
    }
    return rules;
}

} // namespace

const std::vector<NumberFieldRule>& NumberFieldRules() {
    // Built on the first call; a function-local static is initialised once even with several
    // threads.
    static const std::vector<NumberFieldRule> rules = MakeRules();
    return rules;
}

const NumberFieldRule* FindNumberFieldRule(const QString& field) {
    for (const NumberFieldRule& rule : NumberFieldRules()) {
        if (rule.field == field)
            return &rule;
    }
    return nullptr;
}

bool IsAcceptedTypedCharacter(QChar c) {
    // Backspace and tab pass so that editing and moving between fields still work.
    return (c >= u'0' && c <= u'9') || c == u'\b' || c == u'\t';
}

int FieldValue(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : fallback;
}

int ShownValue(int value, SpinRange range) {
    // The upper bound is lifted to the minimum, so an inverted range {10, 5} clamps 7 to 10.
    return std::clamp(value, range.min, std::max(range.min, range.max));
}

std::optional<QString> LimitedFieldText(const QString& text, const NumberFieldRule& rule, SpinRange current) {
    bool ok = false;
    const int parsed = text.toInt(&ok);
    // Empty or non-numeric text counts as 0, so with limitMin and a minimum above 0 an emptied
    // field jumps to the minimum.
    const int value = ok ? parsed : 0;
    // Digits too many for an integer lie beyond every maximum, not at 0.
    const bool tooLong = !ok && !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    // The bounds come from `current`, the spin's range now, not from the rule's initial range.
    if (rule.limitMax && (tooLong || value > current.max))
        return QString::number(current.max);
    if (rule.limitMin && value < current.min)
        return QString::number(current.min);
    return std::nullopt;
}

QStringList LeavingTexts(const QString& text, const NumberFieldRule& rule, SpinRange current) {
    QStringList steps;
    QString now = text;
    QString stripped = now;
    // "0007" becomes "7", "0000" becomes "0" (the last digit stays) and "00005" becomes "05" after
    // three removals.
    for (int removed = 0; removed < 3 && stripped.size() > 1 && stripped.front() == u'0'; ++removed)
        stripped.remove(0, 1);
    if (stripped != now)
        steps << (now = stripped);
    // A blank text already equal to the leave text adds no step, so consecutive steps always
    // differ.
    if (now.trimmed().isEmpty() && now != rule.leaveText)
        steps << (now = rule.leaveText);
    bool ok = false;
    const int value = now.toInt(&ok);
    // Leaving only raises: with a minimum of 5, "03" passes through "3" and then "5"; nothing
    // above the maximum is lowered here.
    if (ok && value < current.min)
        steps << (now = QString::number(current.min));
    return steps;
}

} // namespace morlo
