#pragma once
// The rules of tweening between two key frames, over object lines only: which keys of each kind are
// interpolated and which switch, the easing curves, the rounding, and how the lines of two key frames are
// matched. An in-between line is an ordinary object line, so project files and their readers stay as
// they are.

#include <QString>
#include <QStringList>

namespace morlo {

enum class Easing { Linear, EaseIn, EaseOut, EaseInOut };

// How one key of a kind is carried from the start line to the end line.
enum class TweenSort {
    Number, // integer, interpolated and rounded half away from zero
    Color,  // 24-bit colour, each RGB channel interpolated like a number
    Switch, // flag, choice or text: the start line's value up to the middle, the end line's after it
};

struct TweenKey {
    const char* key; // without "="
    TweenSort sort;
};

// Where in-between `step` (1 to `count`) of `count` lies between the key frames: the fraction
// step / (count + 1) of the way, eased, as an exact ratio numerator / denominator (both > 0 apart from a
// numerator of 0). Ease in is t², ease out 1 - (1 - t)², ease in and out 2t² up to the middle and
// 1 - 2(1 - t)² after it.
struct TweenFraction {
    qint64 numerator = 0;
    qint64 denominator = 1;
};
TweenFraction EasedFraction(Easing easing, int step, int count);

// from + (to - from) * fraction, the value rounded half away from zero (0 to 10 in 9 steps: 1, 2, ... 9;
// -0.5 gives -1, 0.5 gives 1).
int TweenInt(int from, int to, TweenFraction fraction);
// The colour (red in the low byte) interpolated channel by channel with the same rounding.
int TweenColor(int from, int to, TweenFraction fraction);

// The keys of a line's kind in their line order, with their sort; empty for a line of no kind.
QList<TweenKey> TweenKeysOf(const QString& line);

// Whether in-between `step` of `count` lies past the middle, where switching keys take the end value.
bool PastMiddle(int step, int count);

struct TweenedLine {
    QString line;
    int keysWritten = 0; // keys of `base` that the tween changed
};

// The line of in-between `step` of `count` for an object that both key frames hold (same kind): `base`
// (the start line when a frame is inserted, the existing frame's own line when frames are filled) with
// every key that differs between `from` and `to` written; keys that are equal in both are left as `base`
// has them.
TweenedLine TweenLine(const QString& base, const QString& from, const QString& to, Easing easing, int step,
                      int count);

// Whether two lines are of one kind and so are tweened with each other.
bool SameKind(const QString& a, const QString& b);

struct TweenedFrame {
    QStringList lines;
    int keysWritten = 0;
};

// The lines of in-between `step` of `count` between key frames `from` and `to`. Lines are matched by
// their position: the background with the background, the border with the border, the n-th object with
// the n-th object when both are of one kind. A matched pair is tweened (see TweenLine); an object only one
// key frame holds is copied as it is, and a position that holds objects of two kinds takes the start
// frame's object up to the middle and the end frame's after it. `existing`, when not empty, is the frame
// being filled: its lines are the base of the matched pairs at the same position and kind, so that what
// the key frames agree on (its delay, for one) stays as it was.
TweenedFrame TweenFrame(const QStringList& from, const QStringList& to, Easing easing, int step, int count,
                        const QStringList& existing = {});

} // namespace morlo
