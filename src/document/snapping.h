#pragma once
// Snapping while an object is dragged or resized: the lines it may snap to (the frame's edges and centre
// lines, the edges and centres of the other visible objects) and the snapped position, with the guide that
// shows what it snapped to. Positions are frame coordinates; a centre may lie on a half pixel. The
// distance within which an edge snaps is given in frame pixels (5 screen pixels / zoom).

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

namespace morlo {

constexpr int kSnapDistanceScreenPixels = 5;

// The lines an object may snap to, each axis sorted ascending without repeats. A rectangle offers its left
// edge, centre and right edge (x = left, left + width / 2, left + width) and likewise vertically.
struct SnapLines {
    std::vector<double> x;
    std::vector<double> y;
};
SnapLines CollectSnapLines(const QRect& frame, const std::vector<QRect>& others);

struct SnapOptions {
    double distance = kSnapDistanceScreenPixels; // frame pixels
    int gridSize = 0;                            // > 0: the edges also snap to multiples of it
};

// Where a snapped object lies and which lines show as guides (none when it snapped to the grid only).
struct SnapResult {
    QPoint shift; // add to the proposed position
    std::optional<double> guideX;
    std::optional<double> guideY;
};

// A moved object whose bounds at the proposed position are `moving`: along each axis the nearest of its
// three lines to a snap line within the distance wins and the object shifts by the whole pixels between
// them. With a grid, an axis that snapped to no line puts the object's left (top) edge on the nearest grid
// line, whatever the distance.
SnapResult SnapMove(const QRect& moving, const SnapLines& lines, const SnapOptions& options);

// A resized object: each edge being dragged (the flags) snaps on its own, to the nearest line within the
// distance or, with a grid, to the nearest grid line. Returns the rectangle with the snapped edges, never
// narrower or lower than one pixel, and the guides.
struct SnapResizeResult {
    QRect rect;
    std::optional<double> guideX;
    std::optional<double> guideY;
};
SnapResizeResult SnapResize(const QRect& proposed, bool left, bool top, bool right, bool bottom,
                            const SnapLines& lines, const SnapOptions& options);

} // namespace morlo
