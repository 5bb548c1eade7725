/*
 * Works out per-object moves for align and distribute from bounding rectangles alone, and moves
 * nothing itself. Alignment compares each rectangle with one reference (the frame or the union of
 * all bounds). Centring is done on doubled coordinates, so half pixels stay exact until a single
 * final rounding. Distribution sorts the objects by their leading edge and places each middle one
 * from the lengths before it and one shared gap.
 */
#include "document/arrange_rules.h"

#include "document/object_bounds.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace morlo {
namespace {

// Twice the centre, so that half pixels stay exact.
int doubledCentreX(const QRect& r) {
    // Left 3 and width 5 give 11, twice the centre 5.5.
    return 2 * r.left() + r.width();
}
int doubledCentreY(const QRect& r) {
    return 2 * r.top() + r.height();
}
// Half of a doubled distance, rounded toward minus infinity (toward the left or top).
int halfDown(int doubled) {
    // Plain division truncates toward zero and would round a negative half upward, so negatives
    // round separately: 3 gives 1, and -3 gives -((3 + 1) / 2) = -2.
    return doubled >= 0 ? doubled / 2 : -((-doubled + 1) / 2);
}

} // namespace

QRect AlignmentReference(const std::vector<QRect>& bounds, const QRect& frame) {
    // With one object its own union would move nothing, so the frame is the reference instead.
    return bounds.size() == 1 ? frame : UnitedBounds(bounds);
}

std::vector<QPoint> AlignShifts(const std::vector<QRect>& bounds, Alignment alignment,
                                const QRect& reference) {
    std::vector<QPoint> shifts;
    shifts.reserve(bounds.size());
    for (const QRect& r : bounds) {
        switch (alignment) {
        case Alignment::Left:
            shifts.emplace_back(reference.left() - r.left(), 0);
            break;
        case Alignment::Right:
            // Both right edges are taken as left plus width, one past QRect::right(). Using the
            // same form on both sides leaves the difference unchanged.
            shifts.emplace_back((reference.left() + reference.width()) - (r.left() + r.width()), 0);
            break;
        case Alignment::Centre:
            shifts.emplace_back(halfDown(doubledCentreX(reference) - doubledCentreX(r)), 0);
            break;
        case Alignment::Top:
            shifts.emplace_back(0, reference.top() - r.top());
            break;
        case Alignment::Bottom:
            shifts.emplace_back(0, (reference.top() + reference.height()) - (r.top() + r.height()));
            break;
        case Alignment::Middle:
            shifts.emplace_back(0, halfDown(doubledCentreY(reference) - doubledCentreY(r)));
            break;
        }
    }
    return shifts;
}

std::vector<QPoint> DistributeShifts(const std::vector<QRect>& bounds, Distribution distribution) {
    std::vector<QPoint> shifts(bounds.size());
    // With two objects or fewer, the first and the last are all of them, and they stay, so every
    // shift is zero.
    if (bounds.size() < 3)
        return shifts;
    const bool horizontal = distribution == Distribution::Horizontal;
    const auto start = [horizontal](const QRect& r) { return horizontal ? r.left() : r.top(); };
    const auto length = [horizontal](const QRect& r) { return horizontal ? r.width() : r.height(); };
    std::vector<size_t> order(bounds.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // The sort is stable, so objects with equal starts keep their input order and the result is
    // repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return start(bounds[a]) < start(bounds[b]); });
    const QRect& first = bounds[order.front()];
    const QRect& last = bounds[order.back()];
    long long lengths = 0;
    for (const QRect& r : bounds)
        lengths += length(r);
    // The free space between the first object's start and the last one's end, shared by n - 1 gaps.
    const long long span = static_cast<long long>(start(last)) + length(last) - start(first);
    // Take lefts 0, 12 and 40, each 10 wide. The span is 40 + 10 - 0 = 50, the lengths add up to
    // 30, and the gap is 20 / 2 = 10.
    const double gap = static_cast<double>(span - lengths) / static_cast<double>(bounds.size() - 1);
    long long placedLengths = 0;
    // Only the middle objects move: k runs from 1 to n - 2. In the example, k 1 gives exact 0 + 10
    // + 10 = 20, and the object at 12 shifts by 8.
    for (size_t k = 1; k + 1 < order.size(); ++k) {
        placedLengths += length(bounds[order[k - 1]]);
        // The exact start, rounded once, so that rounding does not add up along the row.
        const double exact = start(first) + placedLengths + gap * static_cast<double>(k);
        const int target = static_cast<int>(std::floor(exact + 0.5));
        const int shift = target - start(bounds[order[k]]);
        shifts[order[k]] = horizontal ? QPoint(shift, 0) : QPoint(0, shift);
    }
    return shifts;
}

} // namespace morlo
