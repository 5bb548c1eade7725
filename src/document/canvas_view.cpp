/*
 * Converts between frame coordinates and view pixels for one zoom and offset, and works out the
 * scroll range, offset and scroll position for each axis on its own. On an axis where the zoomed
 * frame overflows, the offset is the scroll position less kScrollMargin. On an axis where it fits,
 * the offset is a negative centring value and the scroll position is 0. ViewFor and ScrollOf undo
 * each other for scroll positions within the range. ScrollKeeping solves for the offset that keeps
 * a frame point under a view point.
 */
#include "document/canvas_view.h"

#include <algorithm>
#include <cmath>

namespace morlo {
namespace {

int zoomedLength(int length, int zoom) {
    // Rounded up so that a partly covered view pixel counts: 101 pixels at 50 % give 51. A
    // negative length counts as 0.
    return static_cast<int>(std::ceil(static_cast<double>(std::max(length, 0)) * zoom / 100.0));
}

// The largest scroll position along one axis.
int scrollMaximum(int frame, int viewport, int zoom) {
    const int zoomed = zoomedLength(frame, zoom);
    // A frame 1000 wide at 100 % in an 800 viewport gives a maximum of 1000 + 32 - 800 = 232.
    return zoomed <= viewport ? 0 : zoomed + 2 * kScrollMargin - viewport;
}

// The view offset along one axis: centred when the zoomed frame fits (with the division truncated toward
// zero, as the editor always centred the frame), otherwise the scroll position less the margin.
int offsetFor(int frame, int viewport, int zoom, int scroll) {
    const int zoomed = zoomedLength(frame, zoom);
    if (zoomed <= viewport)
        return -((viewport - zoomed) / 2);
    return std::clamp(scroll, 0, scrollMaximum(frame, viewport, zoom)) - kScrollMargin;
}

int scrollFor(int frame, int viewport, int zoom, double framePosition, double viewPosition) {
    const int maximum = scrollMaximum(frame, viewport, zoom);
    if (maximum == 0)
        return 0;
    // This is the offset that puts framePosition under viewPosition. Adding the margin turns it
    // into a scroll position. Frame x 100 at 200 % under view x 50 gives offset 150 and scroll
    // 166, before clamping.
    const double offset = framePosition * zoom / 100.0 - viewPosition;
    return std::clamp(static_cast<int>(std::lround(offset)) + kScrollMargin, 0, maximum);
}

} // namespace

const std::vector<int>& ZoomSteps() {
    static const std::vector<int> steps = {25, 50, 100, 200, 300, 400, 800, 1600};
    return steps;
}

int NextZoomStep(int zoom) {
    for (int step : ZoomSteps()) {
        if (step > zoom)
            return step;
    }
    return ZoomSteps().back();
}

int PreviousZoomStep(int zoom) {
    const std::vector<int>& steps = ZoomSteps();
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        // Zoom 150 gives 100. Zoom 25 or less gives 25.
        if (*step < zoom)
            return *step;
    }
    return steps.front();
}

int ClampZoom(int zoom) {
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

int FitZoom(QSize frame, QSize viewport) {
    if (frame.width() <= 0 || frame.height() <= 0)
        return 100;
    const double fit = std::min(static_cast<double>(std::max(viewport.width(), 1)) / frame.width(),
                                static_cast<double>(std::max(viewport.height(), 1)) / frame.height());
    // The tiny addition keeps an exact fit that floating point puts just below a whole percent
    // from losing one percent. An 800 frame in a 600 viewport gives 75.
    return ClampZoom(static_cast<int>(std::floor(fit * 100.0 + 1e-9)));
}

QPointF CanvasView::toView(QPointF framePoint) const {
    return framePoint * scale() - QPointF(offset);
}

QPointF CanvasView::toFrame(QPointF viewPoint) const {
    return (viewPoint + QPointF(offset)) / scale();
}

QPoint CanvasView::framePixel(QPoint viewPoint) const {
    // Half a pixel is added so that the view pixel is sampled at its centre. At 200 % with offset
    // 0, view pixel 3 gives 3.5 / 2 = 1.75, which is frame pixel 1.
    const QPointF frame = toFrame(QPointF(viewPoint) + QPointF(0.5, 0.5));
    return QPoint(static_cast<int>(std::floor(frame.x())), static_cast<int>(std::floor(frame.y())));
}

QRect CanvasView::viewArea(const QRect& frameArea) const {
    if (frameArea.isEmpty())
        return {};
    const double s = scale();
    const int left = static_cast<int>(std::floor(frameArea.left() * s)) - offset.x();
    const int top = static_cast<int>(std::floor(frameArea.top() * s)) - offset.y();
    // right() is the last pixel, so adding 1 gives the far edge. Edges are floored and ceiled
    // outward so that every partly covered view pixel is included. At 300 %, frame pixels 1 to 2
    // give view pixels 3 to 8.
    const int right = static_cast<int>(std::ceil((double(frameArea.right()) + 1) * s)) - offset.x();
    const int bottom = static_cast<int>(std::ceil((double(frameArea.bottom()) + 1) * s)) - offset.y();
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect CanvasView::frameArea(const QRect& viewArea) const {
    if (viewArea.isEmpty())
        return {};
    const double s = scale();
    const int left = static_cast<int>(std::floor((viewArea.left() + offset.x()) / s));
    const int top = static_cast<int>(std::floor((viewArea.top() + offset.y()) / s));
    // The last frame pixel that the view area's right edge still reaches into.
    const int right = static_cast<int>(std::ceil((double(viewArea.right()) + 1 + offset.x()) / s)) - 1;
    const int bottom = static_cast<int>(std::ceil((double(viewArea.bottom()) + 1 + offset.y()) / s)) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

ScrollRange ScrollRangeFor(QSize frame, QSize viewport, int zoom) {
    return {QPoint(scrollMaximum(frame.width(), viewport.width(), zoom),
                   scrollMaximum(frame.height(), viewport.height(), zoom)),
            viewport};
}

CanvasView ViewFor(QSize frame, QSize viewport, int zoom, QPoint scroll) {
    return {zoom, QPoint(offsetFor(frame.width(), viewport.width(), zoom, scroll.x()),
                         offsetFor(frame.height(), viewport.height(), zoom, scroll.y()))};
}

QPoint ScrollOf(const CanvasView& view, QSize frame, QSize viewport) {
    const ScrollRange range = ScrollRangeFor(frame, viewport, view.zoom);
    // This undoes offsetFor on a scrolling axis. On a centred axis the scroll position is 0
    // whatever the offset.
    return QPoint(range.maximum.x() == 0 ? 0 : view.offset.x() + kScrollMargin,
                  range.maximum.y() == 0 ? 0 : view.offset.y() + kScrollMargin);
}

QPoint ScrollKeeping(QSize frame, QSize viewport, int zoom, QPointF framePoint, QPointF viewPoint) {
    return QPoint(scrollFor(frame.width(), viewport.width(), zoom, framePoint.x(), viewPoint.x()),
                  scrollFor(frame.height(), viewport.height(), zoom, framePoint.y(), viewPoint.y()));
}

QPoint CentredScroll(QSize frame, QSize viewport, int zoom) {
    const ScrollRange range = ScrollRangeFor(frame, viewport, zoom);
    // Half the maximum, truncated: a maximum of 232 gives 116, and an axis that fits gives 0.
    return QPoint(range.maximum.x() / 2, range.maximum.y() / 2);
}

} // namespace morlo
