/*
 * Computes where a dragged or resized rectangle snaps. CollectSnapLines turns the frame and the
 * other rectangles into sorted, duplicate-free x and y lines at each edge and centre. SnapMove and
 * SnapResize look up the nearest line within options.distance by binary search, fall back to the
 * grid when no line is in reach and gridSize is positive, and report the line used as a guide. The
 * lookups need the line lists in ascending order, as CollectSnapLines leaves them.
 */
#include "document/snapping.h"

#include <algorithm>
#include <cmath>

namespace morlo {
namespace {

void addRect(SnapLines& lines, const QRect& rect) {
    if (rect.isEmpty())
        return;
    const double left = rect.left();
    const double top = rect.top();
    // Example: left 10 and width 21 give 10, 20.5 and 31; the right line lies one past the last
    // pixel.
    lines.x.insert(lines.x.end(), {left, left + rect.width() / 2.0, left + rect.width()});
    lines.y.insert(lines.y.end(), {top, top + rect.height() / 2.0, top + rect.height()});
}

void sortUnique(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    // Sorting and dropping duplicates gives nearestLine the ascending order that lower_bound
    // needs.
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

// The line of `lines` nearest to `value`, when it is within `distance`.
std::optional<double> nearestLine(const std::vector<double>& lines, double value, double distance) {
    // Only the first line at or above `value` and the one just below can be nearest, so two checks
    // suffice.
    const auto above = std::lower_bound(lines.begin(), lines.end(), value);
    std::optional<double> best;
    double bestDistance = distance;
    const auto consider = [&](double line) {
        const double d = std::fabs(line - value);
        if (d <= bestDistance && (!best || d < bestDistance)) {
            best = line;
            bestDistance = d;
        }
    };
    if (above != lines.end())
        consider(*above);
    if (above != lines.begin())
        consider(*(above - 1));
    return best;
}

double nearestGridLine(double value, int gridSize) {
    // Example: 23 with grid 10 gives 20, and 25 gives 30, since round goes away from zero on a
    // half.
    return std::round(value / gridSize) * gridSize;
}

struct AxisSnap {
    int shift = 0;
    std::optional<double> guide;
};

// One axis of a move: the object's edges and centre (`ownLines`, ascending) against the snap lines.
AxisSnap snapAxis(const double (&ownLines)[3], const std::vector<double>& lines, const SnapOptions& options) {
    std::optional<double> bestLine;
    double bestOwn = 0;
    double bestDistance = options.distance;
    for (double own : ownLines) {
        const std::optional<double> line = nearestLine(lines, own, options.distance);
        // Left edge, centre and right edge are tried in that order; the strict comparison keeps
        // the earlier one on a tie.
        if (line && (!bestLine || std::fabs(*line - own) < bestDistance)) {
            bestLine = line;
            bestOwn = own;
            bestDistance = std::fabs(*line - own);
        }
    }
    if (bestLine)
        return {static_cast<int>(std::lround(*bestLine - bestOwn)), bestLine};
    if (options.gridSize > 0)
        return {static_cast<int>(std::lround(nearestGridLine(ownLines[0], options.gridSize) - ownLines[0])),
                {}};
    return {};
}

// One dragged edge of a resize; returns the edge's new position.
int snapEdge(int edge, const std::vector<double>& lines, const SnapOptions& options,
             std::optional<double>& guide) {
    // A grid snap leaves `guide` unchanged, so a guide set by the other edge on this axis stays.
    if (const std::optional<double> line = nearestLine(lines, edge, options.distance)) {
        guide = line;
        return static_cast<int>(std::lround(*line));
    }
    if (options.gridSize > 0)
        return static_cast<int>(nearestGridLine(edge, options.gridSize));
    return edge;
}

} // namespace

SnapLines CollectSnapLines(const QRect& frame, const std::vector<QRect>& others) {
    SnapLines lines;
    addRect(lines, frame);
    for (const QRect& rect : others)
        addRect(lines, rect);
    sortUnique(lines.x);
    sortUnique(lines.y);
    return lines;
}

SnapResult SnapMove(const QRect& moving, const SnapLines& lines, const SnapOptions& options) {
    const double left = moving.left();
    const double top = moving.top();
    const double xs[3] = {left, left + moving.width() / 2.0, left + moving.width()};
    const double ys[3] = {top, top + moving.height() / 2.0, top + moving.height()};
    const AxisSnap x = snapAxis(xs, lines.x, options);
    const AxisSnap y = snapAxis(ys, lines.y, options);
    return {QPoint(x.shift, y.shift), x.guide, y.guide};
}

SnapResizeResult SnapResize(const QRect& proposed, bool left, bool top, bool right, bool bottom,
                            const SnapLines& lines, const SnapOptions& options) {
    SnapResizeResult result{proposed, {}, {}};
    // Edges as lines: the right edge of pixels left..right lies at right + 1.
    int x0 = proposed.left();
    int x1 = proposed.right() + 1;
    int y0 = proposed.top();
    int y1 = proposed.bottom() + 1;
    if (left)
        x0 = std::min(snapEdge(x0, lines.x, options, result.guideX), x1 - 1);
    if (right)
        x1 = std::max(snapEdge(x1, lines.x, options, result.guideX), x0 + 1);
    if (top)
        y0 = std::min(snapEdge(y0, lines.y, options, result.guideY), y1 - 1);
    if (bottom)
        y1 = std::max(snapEdge(y1, lines.y, options, result.guideY), y0 + 1);
    // Turns the edge lines back into an inclusive pixel rectangle.
    result.rect = QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
    return result;
}

} // namespace morlo
