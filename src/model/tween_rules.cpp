/*
 * Interpolates object lines between two key frames of an animation. Each object kind has a table
 * of keys sorted as numbers, colours or switches. EasedFraction turns a step into an exact
 * fraction, TweenInt and TweenColor apply it with rounding, and TweenLine writes the changed keys
 * into a base line. TweenFrame pairs the lines of two key frames: background with background,
 * border with border and objects by index between them.
 */
#include "model/tween_rules.h"

#include "model/object_kind.h"
#include "model/object_line.h"

#include <algorithm>
#include <cstdlib>

namespace morlo {
namespace {

using enum TweenSort;

// The keys of each kind in line order. Frame size, looping and the output's colour settings hold one value
// for the whole project; should two key frames disagree on them, they switch rather than take a value no
// frame had.
const QList<TweenKey> kBackgroundKeys = {
    {"DeskTopColor", Switch}, {"W", Switch},       {"H", Switch},        {"Delay", Number},
    {"BackgrColor", Color},   {"AddGrad", Switch}, {"Gradient", Switch}, {"GradColor1", Color},
    {"GradColor2", Color},    {"Loop", Switch},    {"Transp", Switch},   {"TrColor", Switch},
    {"MaxColors", Switch},
};
const QList<TweenKey> kBorderKeys = {
    {"W1", Number},         {"W2", Number},  {"AddBorders", Switch}, {"OuterStyle", Switch},
    {"InnerStyle", Switch}, {"Col1", Color}, {"Col2", Color},        {"Col3", Color},
};
const QList<TweenKey> kShapeKeys = {
    {"X", Number},         {"Y", Number},          {"W", Number},          {"H", Number},
    {"Transp", Number},    {"BackgrColor", Color}, {"BorderColor", Color}, {"BorderW", Number},
    {"FillType", Switch},  {"Radius", Number},     {"Angle", Number},      {"GradColor1", Color},
    {"GradColor2", Color}, {"Visible", Switch},
};
const QList<TweenKey> kTextKeys = {
    {"X", Number},          {"Y", Number},         {"W", Number},          {"H", Number},
    {"Transp", Number},     {"FName", Switch},     {"FSize", Number},      {"FColor", Color},
    {"FBold", Switch},      {"FItalic", Switch},   {"FUnderline", Switch}, {"FStrikeout", Switch},
    {"BorderColor", Color}, {"BorderW", Number},   {"AutoSize", Switch},   {"Fill", Switch},
    {"GradColor1", Color},  {"GradColor2", Color}, {"Angle", Number},      {"Antialiasing", Switch},
    {"Visible", Switch},    {"Spacing", Number},   {"Txt", Switch},
};
// The natural size belongs to the picture file and switches with it.
const QList<TweenKey> kPictureKeys = {
    {"X", Number},      {"Y", Number},       {"W0", Switch},       {"H0", Switch},
    {"W", Number},      {"H", Number},       {"AutoSize", Switch}, {"Angle", Number},
    {"Transp", Number}, {"Visible", Switch}, {"FileName", Switch},
};

// numerator / denominator rounded half away from zero; denominator > 0.
qint64 RoundedRatio(qint64 numerator, qint64 denominator) {
    // Adding the denominator to twice the magnitude before dividing rounds halves up: 5/2 gives
    // (10+2)/4 = 3, and -5/2 gives -3.
    const qint64 magnitude = (2 * std::llabs(numerator) + denominator) / (2 * denominator);
    return numerator < 0 ? -magnitude : magnitude;
}

} // namespace

TweenFraction EasedFraction(Easing easing, int step, int count) {
    // Steps run from 0 (the first key frame) to count + 1 (the second), with count frames between;
    // steps outside are clamped. For count 3 (n = 4) and step 1: Linear 1/4, EaseIn 1/16, EaseOut
    // 7/16, EaseInOut 2/16.
    const qint64 n = qint64(count) + 1;
    const qint64 s = std::clamp<qint64>(step, 0, n);
    switch (easing) {
    case Easing::Linear:
        return {s, n};
    case Easing::EaseIn:
        return {s * s, n * n};
    case Easing::EaseOut:
        return {n * n - (n - s) * (n - s), n * n};
    case Easing::EaseInOut:
        // Two quadratic halves that meet at s = n/2, where both give n²/2; step 3 of n = 4 gives
        // (16 - 2)/16 = 14/16.
        if (2 * s <= n)
            return {2 * s * s, n * n};
        return {n * n - 2 * (n - s) * (n - s), n * n};
    }
    return {s, n};
}

int TweenInt(int from, int to, TweenFraction fraction) {
    // The value itself is rounded, not the distance travelled: 1 to 0 at the middle gives 1, 0 to 1 gives 1.
    const qint64 difference = qint64(to) - from;
    return int(
        RoundedRatio(from * fraction.denominator + difference * fraction.numerator, fraction.denominator));
}

int TweenColor(int from, int to, TweenFraction fraction) {
    int color = 0;
    // Three 8-bit channels from the low byte up; bits above the 24th are dropped. 0x0000FF to
    // 0x00FF00 at 1/2 gives 128 in both low bytes (127.5 rounds up): 0x008080.
    for (int shift = 0; shift < 24; shift += 8) {
        const int channel = TweenInt((from >> shift) & 0xFF, (to >> shift) & 0xFF, fraction);
        color |= std::clamp(channel, 0, 255) << shift;
    }
    return color;
}

QList<TweenKey> TweenKeysOf(const QString& line) {
    // The kind is read from the line itself; a line of no listed kind yields no keys, so TweenLine
    // leaves its base untouched.
    const ObjectKind kind = KindForInspector(line);
    if (kind == ObjectKind::MainBackground)
        return kBackgroundKeys;
    if (kind == ObjectKind::Border)
        return kBorderKeys;
    if (IsShapeKind(kind))
        return kShapeKeys;
    if (kind == ObjectKind::Text)
        return kTextKeys;
    if (kind == ObjectKind::Picture)
        return kPictureKeys;
    return {};
}

bool PastMiddle(int step, int count) {
    // True once the step is beyond half the way: with count 3 (n = 4), step 2 is not past and step
    // 3 is, so switches keep the first key frame's value through the middle.
    return 2 * qint64(step) > qint64(count) + 1;
}

bool SameKind(const QString& a, const QString& b) {
    const ObjectKind kind = KindForInspector(a);
    return kind != ObjectKind::None && kind == KindForInspector(b);
}

TweenedLine TweenLine(const QString& base, const QString& from, const QString& to, Easing easing, int step,
                      int count) {
    // The result starts as `base`, which may be a line of the frame being rewritten; keys outside
    // the table, and keys whose text is equal in both key frames, keep base's values.
    TweenedLine result{base, 0};
    const TweenFraction fraction = EasedFraction(easing, step, count);
    for (const TweenKey& entry : TweenKeysOf(from)) {
        const QString key = QString::fromLatin1(entry.key);
        const QString fromValue = DecodeStr(from, key);
        const QString toValue = DecodeStr(to, key);
        if (fromValue == toValue)
            continue;
        QString value;
        switch (entry.sort) {
        case Number:
            value = QString::number(TweenInt(DecodeInt(from, key), DecodeInt(to, key), fraction));
            break;
        case Color:
            value = QString::number(TweenColor(DecodeInt(from, key), DecodeInt(to, key), fraction));
            break;
        case Switch:
            value = PastMiddle(step, count) ? toValue : fromValue;
            break;
        }
        result.line = ReplaceValue(result.line, key + QLatin1Char('='), value);
        ++result.keysWritten;
    }
    return result;
}

TweenedFrame TweenFrame(const QStringList& from, const QStringList& to, Easing easing, int step, int count,
                        const QStringList& existing) {
    TweenedFrame result;
    const bool past = PastMiddle(step, count);
    // Same kind: tweened into `own` when it is of that kind too, else into a. Different kinds: the
    // whole line switches past the middle. Only one present: that line for every step. Neither:
    // nothing.
    const auto pair = [&](const QString* a, const QString* b, const QString* own) {
        if (a && b && SameKind(*a, *b)) {
            const QString& base = own && SameKind(*own, *a) ? *own : *a;
            TweenedLine line = TweenLine(base, *a, *b, easing, step, count);
            result.lines << line.line;
            result.keysWritten += line.keysWritten;
        } else if (a && b) {
            result.lines << (past ? *b : *a);
        } else if (a || b) {
            result.lines << (a ? *a : *b);
        }
    };
    const auto at = [](const QStringList& lines, qsizetype index) -> const QString* {
        return index >= 0 && index < lines.size() ? &lines[index] : nullptr;
    };
    // A frame of fewer than two lines has no border apart from its background: its lines are matched one
    // by one from the top.
    if (from.size() < 2 || to.size() < 2) {
        for (qsizetype i = 0; i < std::max(from.size(), to.size()); ++i)
            pair(at(from, i), at(to, i), at(existing, i));
        return result;
    }
    // With two or more lines, first and last are background and border; existing's lines serve as
    // bases only when it has that shape as well.
    const bool ownShape = existing.size() >= 2;
    pair(&from.first(), &to.first(), ownShape ? &existing.first() : nullptr);
    const qsizetype objects = std::max(from.size(), to.size()) - 2;
    for (qsizetype i = 1; i <= objects; ++i) {
        // Index size - 1 is the border, so a key frame with fewer objects yields null here: from
        // with 3 objects and to with 1 keeps from's objects 2 and 3 unchanged.
        const QString* a = i < from.size() - 1 ? &from[i] : nullptr;
        const QString* b = i < to.size() - 1 ? &to[i] : nullptr;
        const QString* own = ownShape && i < existing.size() - 1 ? &existing[i] : nullptr;
        pair(a, b, own);
    }
    pair(&from.last(), &to.last(), ownShape ? &existing.last() : nullptr);
    return result;
}

} // namespace morlo
