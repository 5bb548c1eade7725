/*
 * Holds the rules for a frame's settings controls, which all write into the background line (the
 * frame's first line). ApplyFrameControl decodes that line into BackgroundValues, changes one
 * value and rebuilds the line with Changed. It returns a FrameChange whose allFrames pairs list
 * the keys to copy into every other frame and whose flags ask for a reshow, a field refresh or a
 * delay-arrow reset. A refused value or an unknown control returns an empty FrameChange, so
 * nothing is applied. The number fields for width, height and delay share one static rule table.
 * StoredQuality and StoredBudgetBytes read settings back, clamped to their ranges.
 */
#include "document/frame_rules.h"

#include "gif/quality_curve.h"
#include "model/limits.h"
#include "model/line_builder.h"
#include "model/object_line.h"

#include <algorithm>

namespace morlo {

namespace {

constexpr int kMaxDelayMs = 655350; // 65535 hundredths of a second

// Matched against the radio buttons "RB_256" to "RB_8" in ApplyFrameControl.
const int kColorCounts[] = {256, 128, 64, 32, 16, 8};

// Values below the range pass through unchanged, so the caller can still refuse a width or height
// under 1.
int FieldOf(const QString& source, const QVariant& value) {
    const NumberFieldRule* rule = FindFrameFieldRule(source);
    const int parsed = FieldValue(value.toString(), rule->valueDefault);
    // Above the range never reaches a line: the field shows the limit as soon as it is typed.
    return std::min(parsed, rule->range.max);
}

// Marks the change as handled and carries the rebuilt line; each caller then adds its own
// allFrames pairs and flags.
FrameChange Changed(const BackgroundValues& v) {
    FrameChange change;
    change.handled = true;
    change.line = BuildBackgroundLine(v);
    return change;
}

} // namespace

// Built once on first use; each rule's leaveText is its default as text (468, 60 and 100), and all
// three limit typing at the top of their range.
const std::vector<NumberFieldRule>& FrameFieldRules() {
    static const std::vector<NumberFieldRule> rules = [] {
        const auto rule = [](const char* field, SpinRange range, int fallback, bool limitMin) {
            NumberFieldRule r;
            r.field = QLatin1String(field);
            r.range = range;
            r.valueDefault = fallback;
            r.leaveText = QString::number(fallback);
            r.limitMax = true;
            r.limitMin = limitMin;
            return r;
        };
        const int side = limits::kMaxFrameSide;
        // A size of 0 is not applied rather than raised at once, so that typing may pass through it.
        return std::vector<NumberFieldRule>{rule("E_Width0", {1, side}, 468, false),
                                            rule("E_Height0", {1, side}, 60, false),
                                            rule("E_Delay0", {0, kMaxDelayMs}, 100, true)};
    }();
    return rules;
}

// Linear search over three rules; an unknown field gives nullptr.
const NumberFieldRule* FindFrameFieldRule(const QString& field) {
    for (const NumberFieldRule& rule : FrameFieldRules()) {
        if (rule.field == field)
            return &rule;
    }
    return nullptr;
}

QStringList FrameFieldLeavingTexts(const QString& field, const QString& text, const QString& backgroundLine) {
    const NumberFieldRule* rule = FindFrameFieldRule(field);
    if (!rule)
        return {};
    // Leading zeros and an empty field as in every number field; a value below the range is not raised.
    QStringList steps = LeavingTexts(text, *rule, {std::min(0, rule->range.min), rule->range.max});
    // When LeavingTexts gave no steps, the field's own text is what gets checked.
    const QString now = steps.isEmpty() ? text : steps.back();
    const bool size = field != u"E_Delay0";
    // Width and height below 1 are not applied, so leaving such a field puts back the stored size;
    // for example, width "0" with W=468 in the line ends with step "468".
    if (size && FieldValue(now, rule->valueDefault) < rule->range.min) {
        const QString stored =
            DecodeStr(backgroundLine, field == u"E_Width0" ? QStringLiteral("W") : QStringLiteral("H"));
        if (stored != now)
            steps << stored;
    }
    return steps;
}

// Only these controls are handled by ApplyFrameControl; any other source is not a frame setting.
bool IsFrameControl(const QString& source) {
    static const QStringList names = {"E_Width0",
                                      "E_Height0",
                                      "E_Delay0",
                                      "BTN_DeskTopColor0",
                                      "CHB_Loop5",
                                      "CHB_Transp5",
                                      "BTN_TranspColor5",
                                      "RB_256",
                                      "RB_128",
                                      "RB_64",
                                      "RB_32",
                                      "RB_16",
                                      "RB_8",
                                      "CHB_SmallerFile5",
                                      "TB_Quality5",
                                      "UD_FitUnder5"};
    return names.contains(source);
}

FrameChange ApplyFrameControl(const QString& source, const QString& backgroundLine, const QVariant& value) {
    BackgroundValues v = DecodeBackgroundValues(backgroundLine);
    if (source == u"BTN_DeskTopColor0") {
        v.deskTopColor = value.toInt();
        FrameChange change = Changed(v);
        change.allFrames = {{QStringLiteral("DeskTopColor="), QString::number(v.deskTopColor)}};
        change.reshowFrame = true;
        return change;
    }
    if (source == u"E_Width0" || source == u"E_Height0") {
        const bool width = source == u"E_Width0";
        const int side = FieldOf(source, value);
        // A width or height of 0 is dropped without a change, so typing may pass through it.
        if (side < 1)
            return {};
        (width ? v.w : v.h) = side;
        FrameChange change = Changed(v);
        change.allFrames = {{width ? QStringLiteral("W=") : QStringLiteral("H="), QString::number(side)}};
        change.reshowFrame = true;
        return change;
    }
    if (source == u"E_Delay0") {
        // The delay stays on this frame alone: unlike the other settings it sets no allFrames
        // pair.
        v.delay = std::max(0, FieldOf(source, value));
        FrameChange change = Changed(v);
        change.resetDelayArrow = true;
        return change;
    }
    if (source == u"CHB_Loop5") {
        v.loop = value.toBool() ? 1 : 0;
        FrameChange change = Changed(v);
        change.allFrames = {{QStringLiteral("Loop="), QString::number(v.loop)}};
        return change;
    }
    if (source == u"CHB_SmallerFile5") {
        v.smallerFile = value.toBool() ? 1 : 0;
        FrameChange change = Changed(v);
        change.allFrames = {{QStringLiteral("SmallerFile="), QString::number(*v.smallerFile)}};
        return change;
    }
    if (source == u"TB_Quality5") {
        bool ok = false;
        const int quality = value.toInt(&ok);
        if (!ok)
            return {};
        // A value that is not a number is ignored; any number is clamped into the quality range.
        v.quality = std::clamp(quality, gif::kLowestQuality, gif::kHighestQuality);
        FrameChange change = Changed(v);
        change.allFrames = {{QStringLiteral("Quality="), QString::number(*v.quality)}};
        return change;
    }
    if (source == u"UD_FitUnder5") {
        bool ok = false;
        const int kilobytes = value.toInt(&ok);
        if (!ok)
            return {};
        // The field counts kilobytes and the line stores bytes: 50 becomes MaxBytes=50000.
        v.maxBytes = std::clamp(kilobytes, 0, kMaxFitUnderKilobytes) * 1000;
        FrameChange change = Changed(v);
        change.allFrames = {{QStringLiteral("MaxBytes="), QString::number(*v.maxBytes)}};
        return change;
    }
    if (source == u"CHB_Transp5") {
        // Ticking takes this frame's background colour as the transparent one; unticking keeps the colour.
        v.transp = value.toBool() ? 1 : 0;
        if (v.transp == 1)
            v.trColor = v.backgrColor;
        FrameChange change = Changed(v);
        change.allFrames = {{QStringLiteral("Transp="), QString::number(v.transp)},
                            {QStringLiteral("TrColor="), QString::number(v.trColor)}};
        change.refreshFields = true;
        return change;
    }
    if (source == u"BTN_TranspColor5") {
        v.trColor = value.toInt();
        FrameChange change = Changed(v);
        change.allFrames = {{QStringLiteral("TrColor="), QString::number(v.trColor)}};
        return change;
    }
    for (int count : kColorCounts) {
        if (source != QStringLiteral("RB_") + QString::number(count))
            continue;
        // Radio buttons also report being unchecked; only the checked one writes, so one click
        // gives one change.
        if (!value.toBool())
            return {};
        v.maxColors = count;
        FrameChange change = Changed(v);
        change.allFrames = {{QStringLiteral("MaxColors="), QString::number(count)}};
        return change;
    }
    return {};
}

int StoredQuality(const QString& backgroundLine) {
    const BackgroundValues v = DecodeBackgroundValues(backgroundLine);
    // A line without a quality gives the default, and any stored value is clamped into range.
    return std::clamp(v.quality.value_or(gif::kDefaultQuality), gif::kLowestQuality, gif::kHighestQuality);
}

int StoredBudgetBytes(const QString& backgroundLine) {
    // A line without MaxBytes gives 0, and any stored value is clamped to the field's largest
    // kilobytes times 1000.
    return std::clamp(DecodeBackgroundValues(backgroundLine).maxBytes.value_or(0), 0,
                      kMaxFitUnderKilobytes * 1000);
}

} // namespace morlo
