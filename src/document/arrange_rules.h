#pragma once
// Aligning and distributing objects: how far each object moves so that its drawn bounds line up with the
// others' or with the frame. Plain functions of rectangles; ProjectEditor writes the moves.

#include <QPoint>
#include <QRect>
#include <vector>

namespace morlo {

enum class Alignment { Left, Centre, Right, Top, Middle, Bottom };
enum class Distribution { Horizontal, Vertical };

// What the objects align to: the frame for a single object, otherwise the united bounds of all of them.
QRect AlignmentReference(const std::vector<QRect>& bounds, const QRect& frame);

// The shift of each object (in the order of `bounds`) that puts its edge or centre on the reference's.
// A centre on a half pixel rounds toward the left or top.
std::vector<QPoint> AlignShifts(const std::vector<QRect>& bounds, Alignment alignment,
                                const QRect& reference);

// The shift of each object that makes the gaps between neighbours equal, the objects taken in the order of
// their left (top) edges; the first and the last stay. Fewer than three objects do not move. Gaps that do
// not divide evenly are spread so that no object is off by more than half a pixel.
std::vector<QPoint> DistributeShifts(const std::vector<QRect>& bounds, Distribution distribution);

} // namespace morlo
