/*
 * Computes where the four tool windows first go and keeps restored or stay-on-top windows on the
 * screen. DefaultToolWindowPositions turns each wanted frame rectangle into a client point through
 * KeepOnWorkArea, then rebuilds the placed frame so that the next window lines up with where the
 * previous one really landed. PlaceClearOf and IsBelievableWindowFrame work on frame rectangles
 * and margins alone, sharing only kGap.
 */
#include "model/tool_window_placement.h"

#include <algorithm>
#include <climits>

namespace morlo {
namespace {

// Space left between windows and the edges they line up with.
constexpr int kGap = 4;

QRect frameAround(QPoint client, QSize size, const QMargins& frame) {
    return QRect(client, size).marginsAdded(frame);
}

QPoint clientOf(const QRect& frameRect, const QMargins& frame) {
    return frameRect.topLeft() + QPoint(frame.left(), frame.top());
}

} // namespace

ToolWindowPositions DefaultToolWindowPositions(const ToolWindowLayout& l) {
    const auto framed = [&l](QSize size) { return QRect(QPoint(), size).marginsAdded(l.frame).size(); };
    const auto place = [&l](QRect frameRect, QSize clientSize) {
        return KeepOnWorkArea(clientOf(frameRect, l.frame), clientSize, l.frame, l.workArea);
    };
    ToolWindowPositions p;

    // The inspectors: right edges flush with the work space's, one under the other.
    QRect frames(QPoint(), framed(l.framesInspector));
    frames.moveTopRight(QPoint(l.mainClient.right() - kGap, l.barsBottom + kGap));
    p.framesInspector = place(frames, l.framesInspector);
    // Rebuilt from the kept position rather than from `frames`, so the object inspector lines up
    // under the frames inspector even after clamping moved it.
    const QRect framesPlaced = frameAround(p.framesInspector, l.framesInspector, l.frame);
    QRect objects(QPoint(), framed(l.objectInspector));
    // QRect::bottom() is inclusive, hence the +1: exactly kGap pixels lie between the two frames.
    objects.moveTopRight(QPoint(framesPlaced.right(), framesPlaced.bottom() + 1 + kGap));
    p.objectInspector = place(objects, l.objectInspector);

    // The export dialog and the palette: side by side from the left edge, tops in line, the taller one
    // standing on the status bar.
    const QSize exportFramed = framed(l.gifExport);
    const QSize paletteFramed = framed(l.palette);
    // The taller framed window ends kGap rows above the status bar: statusBarTop 700 and heights
    // 200 and 150 give top 496 and bottom row 695, leaving rows 696 to 699 free.
    const int top = l.statusBarTop - kGap - std::max(exportFramed.height(), paletteFramed.height());
    p.gifExport = place(QRect(QPoint(l.leftToolbarRight + kGap, top), exportFramed), l.gifExport);
    const QRect exportPlaced = frameAround(p.gifExport, l.gifExport, l.frame);
    p.palette =
        place(QRect(QPoint(exportPlaced.right() + 1 + kGap, exportPlaced.top()), paletteFramed), l.palette);
    return p;
}

QPoint KeepOnWorkArea(QPoint client, QSize clientSize, const QMargins& frame, const QRect& workArea) {
    if (workArea.isEmpty())
        return client;
    const QRect outer = frameAround(client, clientSize, frame);
    // The max keeps the upper bound from falling below the lower one, as std::clamp needs; a frame
    // wider than the work area then sits at its left edge. With work area x 0 to 1919 and a
    // 400-wide frame at x 1700, the bound is 1520, so x becomes 1520.
    const int left = std::clamp(outer.left(), workArea.left(),
                                std::max(workArea.left(), workArea.right() + 1 - outer.width()));
    const int top = std::clamp(outer.top(), workArea.top(),
                               std::max(workArea.top(), workArea.bottom() + 1 - outer.height()));
    return QPoint(left + frame.left(), top + frame.top());
}

QRect PlaceClearOf(const QRect& window, const QList<QRect>& keepVisible, const QRect& workArea) {
    const auto coversAny = [&keepVisible](const QRect& r) {
        return std::any_of(keepVisible.begin(), keepVisible.end(),
                           [&r](const QRect& k) { return r.intersects(k); });
    };
    if (!coversAny(window))
        return window;
    // Only reached when something is covered, so keepVisible is not empty and both sentinels are
    // replaced.
    int top = INT_MAX;
    int right = INT_MIN;
    for (const QRect& k : keepVisible) {
        top = std::min(top, k.top());
        right = std::max(right, k.right());
    }
    QRect above = window;
    above.moveBottom(top - 1 - kGap);
    QRect beside = window;
    beside.moveLeft(right + 1 + kGap);
    for (const QRect& candidate : {above, beside}) {
        if ((workArea.isEmpty() || workArea.contains(candidate)) && !coversAny(candidate))
            return candidate;
    }
    // The fallback is pushed down to the work area's top and may still cover some of keepVisible.
    if (!workArea.isEmpty())
        above.moveTop(std::max(above.top(), workArea.top()));
    return above;
}

bool IsBelievableWindowFrame(const QMargins& frame) {
    constexpr int kWidestSide = 200;
    for (const int side : {frame.left(), frame.top(), frame.right(), frame.bottom()}) {
        if (side < 0 || side > kWidestSide)
            return false;
    }
    return true;
}

} // namespace morlo
