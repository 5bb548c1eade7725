#pragma once
// Where a zoomed frame lies in the canvas: the zoom steps, the transform between view pixels and frame
// coordinates, the scroll range and the scroll that keeps a frame point under the pointer. Plain functions
// of sizes and numbers, so the canvas widget only routes its events to them.
//
// The view shows the frame scaled by zoom / 100. Along an axis on which the zoomed frame fits, it is
// centred (at 100 % exactly as Project::SetMinMaxXY centres it); along an axis on which it does not, the
// view scrolls over the zoomed frame with a margin of kScrollMargin view pixels on each side.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <vector>

namespace morlo {

constexpr int kMinZoom = 25;
constexpr int kMaxZoom = 1600;
// Desktop colour shown beyond the frame's edges when scrolled to the end, in view pixels.
constexpr int kScrollMargin = 16;

// The zoom steps in percent, ascending: 25, 50, 100, 200, 300, 400, 800, 1600.
const std::vector<int>& ZoomSteps();
// The step after / before `zoom` (which need not be a step); the last / first step stays.
int NextZoomStep(int zoom);
int PreviousZoomStep(int zoom);
int ClampZoom(int zoom);
// The largest zoom (whole percent, 25 to 1600) at which the whole frame fits the viewport.
int FitZoom(QSize frame, QSize viewport);

// One placement of the zoomed frame: view = frame * zoom / 100 - offset, in view pixels.
struct CanvasView {
    int zoom = 100;
    QPoint offset; // view pixels; negative while the frame is centred in a larger view

    double scale() const { return zoom / 100.0; }
    QPointF toView(QPointF framePoint) const;
    QPointF toFrame(QPointF viewPoint) const;
    // The frame pixel shown at view pixel `viewPoint` (the one under the view pixel's centre).
    QPoint framePixel(QPoint viewPoint) const;
    // The view pixels that show any part of the frame pixels of `frameArea`.
    QRect viewArea(const QRect& frameArea) const;
    // The frame pixels that any view pixel of `viewArea` shows.
    QRect frameArea(const QRect& viewArea) const;
    bool operator==(const CanvasView&) const = default;
};

// Per axis, how far the view scrolls: 0 to maximum, with `page` view pixels shown; maximum 0 when the
// zoomed frame fits.
struct ScrollRange {
    QPoint maximum;
    QSize page;
};
ScrollRange ScrollRangeFor(QSize frame, QSize viewport, int zoom);

// The placement for scroll position `scroll` (clamped to the range).
CanvasView ViewFor(QSize frame, QSize viewport, int zoom, QPoint scroll);
// The scroll position of `view` (0 along an axis that does not scroll).
QPoint ScrollOf(const CanvasView& view, QSize frame, QSize viewport);
// The scroll position at zoom `zoom` that puts `framePoint` under `viewPoint`, as near as the range allows:
// zooming with the wheel around the pointer.
QPoint ScrollKeeping(QSize frame, QSize viewport, int zoom, QPointF framePoint, QPointF viewPoint);
// The scroll position that shows the middle of the frame (the view a new zoom starts with).
QPoint CentredScroll(QSize frame, QSize viewport, int zoom);

} // namespace morlo
