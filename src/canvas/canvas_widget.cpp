/*
 * Draws the layer stack at a zoom and scroll position and turns mouse, wheel and key input into
 * selection, moving, resizing, rubber-band selection, panning and zooming. recompose fills
 * picture_, an image the size of the widget, from the stack scaled to the zoom; paintEvent copies
 * it to the screen and then draws the grid, snap guides, selection frames, rubber band and grips
 * over it. Layer 0 is the frame whose size sets the view, and the stack's current layer leads the
 * selection. Every change of view goes through applyView, which recomposes the whole view, while
 * object changes recompose only the frame area they touch. Between freeze and thaw nothing is
 * recomposed and no overlays are drawn.
 */
#include "canvas/canvas_widget.h"

#include "document/object_bounds.h"
#include "lang/shown_texts.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace morlo {
namespace {

// Side in widget pixels of a resize grip square, and also the margin added around each selection
// frame in selectionArea so that repainting that area covers the grips; gripRect centres the
// square by half of it, so a grip at x = 10 spans x = 8 to 11.
constexpr int kGripSize = 4;
// A press that moves less than this (widget pixels) before its release is a click, not a rubber band.
constexpr int kBandThreshold = 3;
// View pixels scrolled by one notch of the wheel.
constexpr int kWheelStep = 48;
// Grid lines closer than this (view pixels) would only grey the picture.
constexpr double kGridMinSpacing = 6;

// Grips: the four corners clockwise from the top left, then the middles of the top, right, bottom and left
// edges. Which edges of the rectangle each one drags:
struct GripEdges {
    // Set for each edge that the grip's drag moves; resizeSelection leaves the other edges where
    // they were at the start of the drag.
    bool left, top, right, bottom;
};
// Indexed by grip number, in the same order as the coordinates in gripRect and the cursors in
// mouseMoveEvent: grip 1, the top right corner, moves the top and right edges.
constexpr GripEdges kGripEdges[8] = {{true, true, false, false},  {false, true, true, false},
                                     {false, false, true, true},  {true, false, false, true},
                                     {false, true, false, false}, {false, false, true, false},
                                     {false, false, false, true}, {true, false, false, false}};

// fmod keeps the sign of its argument, so -360 and 720 count as not turned while 90 and -90 count
// as turned; a turned layer gets no grips and is outlined by its bounding rectangle.
bool isTurned(const Layer& layer) {
    return std::fmod(layer.rotation, 360.0) != 0.0;
}

// The unrotated rectangle at the layer's position with its effective size; resizing works on this
// rectangle.
QRect displayRect(const Layer& layer) {
    return QRect(layer.position, QSize(layer.effectiveWidth(), layer.effectiveHeight()));
}

// A linear search, used for selections and lists of layer indexes.
bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// lround rounds halves away from zero, so (2.5, -2.5) becomes (3, -3); drags and moves thus land
// on whole frame pixels.
QPoint rounded(QPointF point) {
    return QPoint(static_cast<int>(std::lround(point.x())), static_cast<int>(std::lround(point.y())));
}

} // namespace

CanvasWidget::CanvasWidget(LayerStack& stack, QWidget* parent) : QWidget(parent), stack_(stack) {
    // Every pixel is painted from the composed picture, so Qt need not clear the widget first; this keeps
    // frame changes and resizes free of flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The canvas takes keyboard focus from both clicks and Tab, which the arrow-key nudge and
    // Space panning need.
    setFocusPolicy(Qt::StrongFocus);
    // Moves arrive without a button held, so the pointer position is reported and the cursor
    // changes over grips.
    setMouseTracking(true);
    setObjectName(QStringLiteral("LiveFrame"));
    setAccessibleName(EnglishTexts()["accFrameCanvas"]);
}

QSize CanvasWidget::sizeHint() const {
    return QSize(754, 292);
}

// Layer 0 is the frame: its effective size gives the rectangle from (0, 0) that centring, scroll
// ranges, the grid and snapping use.
QSize CanvasWidget::frameSize() const {
    const Layer& frame = stack_.layer(0);
    return QSize(frame.effectiveWidth(), frame.effectiveHeight());
}

// The frame pixel that lies under the widget's top left corner.
QPoint CanvasWidget::origin() const {
    return toFrame(QPoint(0, 0));
}

// The top left of the pixel's one-pixel square mapped to the view, so at 200 % it is the first of
// the two view pixels the frame pixel covers in each direction.
QPoint CanvasWidget::toWidget(QPoint framePoint) const {
    return view_.viewArea(QRect(framePoint, QSize(1, 1))).topLeft();
}

QPoint CanvasWidget::toFrame(QPoint widgetPoint) const {
    return view_.framePixel(widgetPoint);
}

// Unrounded, for drags that must not lose fractions of a frame pixel before their final rounding.
QPointF CanvasWidget::framePointF(QPointF widgetPoint) const {
    return view_.toFrame(widgetPoint);
}

ScrollRange CanvasWidget::scrollRange() const {
    return ScrollRangeFor(frameSize(), size(), view_.zoom);
}

// Returns early when both the view and the scroll it yields are unchanged, so repeated calls from
// resizes, scroll bars and zoom cost no recomposition; otherwise the whole view is recomposed and
// viewChanged emitted.
void CanvasWidget::applyView(const CanvasView& view) {
    const QPoint scroll = ScrollOf(view, frameSize(), size());
    if (view == view_ && scroll == scroll_)
        return;
    view_ = view;
    scroll_ = scroll;
    refreshAll();
    update();
    emit viewChanged();
}

// The scroll is kept while the frame size stays as last viewed; a frame of another size is centred
// at the present zoom instead.
void CanvasWidget::updateView() {
    const QSize frame = frameSize();
    QPoint scroll = scroll_;
    if (frame != viewFrameSize_) {
        viewFrameSize_ = frame;
        scroll = CentredScroll(frame, size(), view_.zoom);
    }
    applyView(ViewFor(frame, size(), view_.zoom, scroll));
}

// The frame point under the anchor, or under the widget centre without one, is read with the old
// view; ScrollKeeping then gives the scroll that shows it at the same widget point at the new
// zoom. Recording the frame size here keeps a later updateView from recentring.
void CanvasWidget::setZoom(int zoom, std::optional<QPoint> anchor) {
    zoom = ClampZoom(zoom);
    const QPointF widgetPoint = anchor ? QPointF(*anchor) : QPointF(width() / 2.0, height() / 2.0);
    const QPointF framePoint = framePointF(widgetPoint);
    const QSize frame = frameSize();
    viewFrameSize_ = frame;
    const QSize before = size();
    applyView(ViewFor(frame, size(), zoom, ScrollKeeping(frame, size(), zoom, framePoint, widgetPoint)));
    // The scroll bars may have come or gone with the new zoom and resized the view: the anchor stays put.
    if (size() != before)
        applyView(ViewFor(frame, size(), zoom, ScrollKeeping(frame, size(), zoom, framePoint, widgetPoint)));
}

// One zoom step up, anchored at the widget centre.
void CanvasWidget::zoomIn() {
    setZoom(NextZoomStep(view_.zoom));
}

// One zoom step down, anchored at the widget centre.
void CanvasWidget::zoomOut() {
    setZoom(PreviousZoomStep(view_.zoom));
}

// Picks the zoom that fits the frame into the widget and centres the frame at that zoom.
void CanvasWidget::zoomToFit() {
    const QSize frame = frameSize();
    const int zoom = FitZoom(frame, size());
    viewFrameSize_ = frame;
    applyView(ViewFor(frame, size(), zoom, CentredScroll(frame, size(), zoom)));
}

// The requested scroll passes through ViewFor with the present zoom, frame and widget size; a
// scroll that changes nothing is dropped by applyView.
void CanvasWidget::setScroll(QPoint scroll) {
    applyView(ViewFor(frameSize(), size(), view_.zoom, scroll));
}

// The grid size is clamped to the kMinGridSize..kMaxGridSize range before drawGrid and snapOptions
// use it; only a repaint follows, since the options change the overlays and not the composed
// picture.
void CanvasWidget::setOptions(const CanvasSettings& options) {
    options_ = options;
    options_.gridSize = std::clamp(options_.gridSize, kMinGridSize, kMaxGridSize);
    update();
}

// While frozen, recompose keeps picture_ as it is and paintEvent draws no overlays, so several
// stack changes can be made without recomposing after each one.
void CanvasWidget::freeze() {
    frozen_ = true;
}

// Ends any drag, clears the guides and rubber band, then recomposes the whole view, since changes
// made while frozen were never drawn.
void CanvasWidget::thaw() {
    frozen_ = false;
    drag_ = Drag::None;
    setGuides(std::nullopt, std::nullopt);
    band_ = QRect();
    refreshAll();
}

// The frame area is mapped to view pixels and clipped to the widget, and only that part is
// recomposed.
void CanvasWidget::refreshArea(const QRect& frameArea) {
    recompose(view_.viewArea(frameArea) & rect());
}

void CanvasWidget::refreshAll() {
    recompose(rect());
}

// When both the old and the new picture are null nothing happens, so clearing an absent onion skin
// costs no recomposition; the opacity is clamped to 0..255 and used as alpha.
void CanvasWidget::setUnderlay(const QImage& picture, int opacity) {
    if (picture.isNull() && underlay_.isNull())
        return;
    underlay_ = picture;
    underlayOpacity_ = std::clamp(opacity, 0, 255);
    refreshAll();
}

// With no underlay, or with only the frame layer, the stack composes the area alone. Otherwise the
// picture is built in three passes: the stack composed with arguments 0, 0, the underlay at its
// opacity, then the stack composed from index 1 over it.
QImage CanvasWidget::composeFrameArea(const QRect& frameArea) const {
    if (underlay_.isNull() || stack_.count() < 2)
        return stack_.compose(frameArea);
    // The onion skin lies between the background and the objects.
    QImage picture = stack_.compose(frameArea, 0, 0);
    if (picture.isNull())
        return picture;
    QPainter painter(&picture);
    painter.setOpacity(underlayOpacity_ / 255.0);
    // The underlay is aligned with the frame, not with the area: for an area starting at frame
    // pixel (40, 10) it is drawn at (-40, -10), so its pixel (40, 10) lands on the image's top
    // left.
    painter.drawImage(-frameArea.topLeft(), underlay_);
    painter.setOpacity(1);
    painter.drawImage(0, 0, stack_.compose(frameArea, 1));
    return picture;
}

void CanvasWidget::recompose(const QRect& widgetArea) {
    // On a size change picture_ is replaced by an image of the new size filled with the desktop
    // colour, with the old picture copied at its top left, so a frozen widget still shows its last
    // picture. Unfrozen, the whole view is recomposed at once and this call ends, since the
    // requested area alone would leave the rest in the desktop colour.
    if (picture_.size() != size()) {
        QImage grown(size(), QImage::Format_ARGB32_Premultiplied);
        grown.fill(stack_.backgroundColor);
        if (!picture_.isNull() && !grown.isNull()) {
            QPainter painter(&grown);
            painter.drawImage(0, 0, picture_);
        }
        picture_ = grown;
        if (!frozen_) {
            recompose(rect());
            return;
        }
    }
    // Frozen, nothing requested, or an image that could not be allocated: nothing more is drawn.
    if (frozen_ || widgetArea.isEmpty() || picture_.isNull())
        return;
    // The frame pixels the area shows, composed one to one and then scaled: nearest neighbour above 100 %,
    // so that single pixels show as sharp squares, smoothly below. Below 100 % the composed area starts and
    // ends on whole view pixels, so that a partial recomposition joins its surroundings without a seam.
    // Only the part that any visible layer covers is composed: zoomed out, the view spans a large area of
    // the desktop around the frame.
    QRect content;
    // content is the union, in frame pixels, of the bounding rectangles of all visible layers.
    for (int i = 0; i < stack_.count(); ++i) {
        if (stack_.layer(i).visible)
            content |= stack_.layer(i).boundingRect();
    }
    QRect frameArea = view_.frameArea(widgetArea);
    const int zoom = view_.zoom;
    if (zoom < 100) {
        // When zoom divides 100, k frame pixels make one view pixel, and both rectangles are
        // widened outward to whole blocks of k. down rounds toward negative infinity to a multiple
        // of k: with k = 4, down(7) = 4 and down(-1) = -4, so at 25 % frame columns 5 to 10 become
        // 4 to 11, exactly view columns 1 and 2.
        if (100 % zoom == 0) {
            const int k = 100 / zoom;
            const auto down = [k](int v) { return v >= 0 ? v / k * k : -((-v + k - 1) / k) * k; };
            const auto aligned = [&down, k](const QRect& r) {
                return QRect(QPoint(down(r.left()), down(r.top())),
                             QPoint(down(r.right()) + k - 1, down(r.bottom()) + k - 1));
            };
            frameArea = aligned(frameArea);
            content = content.isEmpty() ? content : aligned(content);
        } else {
            // Zooms below 100 that do not divide it, such as 33 or 66, have no whole-pixel blocks,
            // so the frame area of the whole view is composed and the whole widget repainted,
            // whatever area was asked for.
            frameArea = view_.frameArea(rect());
        }
    }
    // Only what some visible layer covers is composed; the rest of the painted area keeps the
    // desktop fill made below.
    frameArea &= content;
    const QImage layers = frameArea.isEmpty() ? QImage() : composeFrameArea(frameArea);
    const double s = view_.scale();
    // The composed area's place in widget pixels: frame coordinates times the scale, less the view
    // offset. At 200 % with an x offset of 50, frame x = 30 lands at widget x = 10.
    const QRectF target(frameArea.left() * s - view_.offset.x(), frameArea.top() * s - view_.offset.y(),
                        frameArea.width() * s, frameArea.height() * s);
    const QRect painted = (zoom < 100 && 100 % zoom != 0) ? rect() : widgetArea;
    QPainter painter(&picture_);
    painter.setClipRect(painted);
    // Source mode overwrites the painted area with the desktop colour, alpha included, before the
    // layers are drawn over it in SourceOver mode.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(painted, stack_.backgroundColor);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (zoom == 100) {
        painter.drawImage(target.topLeft().toPoint(), layers);
    } else if (zoom > 100) {
        painter.drawImage(target, layers);
    } else if (!layers.isNull()) {
        // The target size is rounded and kept at least 1 by 1, so a sliver still scales to an
        // image: three frame pixels at 50 % make lround(1.5) = 2 view pixels.
        const QSize scaledSize(std::max(1, static_cast<int>(std::lround(target.width()))),
                               std::max(1, static_cast<int>(std::lround(target.height()))));
        painter.drawImage(rounded(target.topLeft()),
                          layers.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    painter.end();
    // Records the widget area repainted. updateSelection follows because a recomposition can come
    // after a stack change that made selected layers hidden, locked or gone, and it drops those.
    lastRecomposed_ = painted;
    update(painted);
    updateSelection();
}

void CanvasWidget::drawGrid(QPainter& painter, const QRect& area) const {
    if (!options_.showGrid)
        return;
    // Zoomed out, every second or third line is drawn, so that the lines stay apart.
    const int size =
        options_.gridSize *
        std::max(1, static_cast<int>(std::ceil(kGridMinSpacing / (options_.gridSize * view_.scale()))));
    const QRect frame(QPoint(0, 0), frameSize());
    // Only lines inside both the frame and the repainted area are drawn, each spanning the frame's
    // height or width in view pixels.
    const QRect shown = view_.frameArea(area) & frame;
    if (shown.isEmpty())
        return;
    const QRect frameInView = view_.viewArea(frame);
    painter.save();
    painter.setPen(QPen(QColor(0, 160, 255, 110), 1));
    // Starts at the first multiple of size at or after the area's left edge and runs to one past
    // its right edge, so the frame's far border gets a line too: a 100-pixel frame with size 10
    // gets lines at 0, 10, ... 100.
    for (int x = (shown.left() + size - 1) / size * size; x <= shown.right() + 1; x += size) {
        const int vx = static_cast<int>(std::floor(view_.toView(QPointF(x, 0)).x()));
        painter.drawLine(vx, frameInView.top(), vx, frameInView.bottom());
    }
    for (int y = (shown.top() + size - 1) / size * size; y <= shown.bottom() + 1; y += size) {
        const int vy = static_cast<int>(std::floor(view_.toView(QPointF(0, y)).y()));
        painter.drawLine(frameInView.left(), vy, frameInView.right(), vy);
    }
    painter.restore();
}

// A non-null picture replaces the composed one and all overlays in paintEvent, scaled and placed
// like the frame; a null one returns to normal painting. Both null: no repaint.
void CanvasWidget::setPlaybackPicture(const QImage& picture) {
    if (picture.isNull() && playback_.isNull())
        return;
    playback_ = picture;
    update();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!playback_.isNull()) {
        painter.fillRect(rect(), stack_.backgroundColor);
        // The composed frame at the view's zoom: sharp pixels above 100 %, smooth below.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, view_.zoom < 100);
        painter.drawImage(QRectF(view_.toView(QPointF(0, 0)), QSizeF(playback_.size()) * view_.scale()),
                          playback_);
        return;
    }
    // Each rectangle of the repaint region is copied from picture_; the part beyond picture_ gets
    // the desktop colour.
    for (const QRect& area : event->region()) {
        const QRect inside = area & picture_.rect();
        if (!inside.isEmpty())
            painter.drawImage(inside.topLeft(), picture_, inside);
        // A part not yet composed (the widget grew while frozen) shows the desktop colour.
        for (const QRect& rest : QRegion(area).subtracted(QRegion(inside)))
            painter.fillRect(rest, stack_.backgroundColor);
    }
    if (frozen_)
        return;
    // The grid is drawn for the bounding rectangle of the repaint region.
    drawGrid(painter, event->rect());
    // Snap guides: thin lines across the view where the dragged object snapped.
    painter.setPen(QPen(QColor(255, 0, 160), 1));
    if (guideX_) {
        // Guides are frame coordinates, mapped to the view on each paint and floored to a whole
        // pixel column or row.
        const int x = static_cast<int>(std::floor(view_.toView(QPointF(*guideX_, 0)).x()));
        painter.drawLine(x, 0, x, height());
    }
    if (guideY_) {
        const int y = static_cast<int>(std::floor(view_.toView(QPointF(0, *guideY_)).y()));
        painter.drawLine(0, y, width(), y);
    }
    // The selection: a dotted frame per object, black over white so that it shows on any picture, and the
    // grips of a single selection.
    for (int index : selection_) {
        if (!selectable(index))
            continue;
        // Shrunk by one pixel on the right and bottom so a one-pixel pen stays inside the layer's
        // view rectangle.
        const QRect frame = layerRect(index).adjusted(0, 0, -1, -1);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(frame);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(frame);
    }
    if (!band_.isEmpty()) {
        // The band is kept in frame pixels and mapped anew on each paint, so it follows zoom and
        // scroll.
        const QRect band = view_.viewArea(band_).adjusted(0, 0, -1, -1);
        painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        painter.setBrush(QColor(0, 120, 215, 40));
        painter.drawRect(band);
    }
    const int current = stack_.currentLayer();
    // Grips are drawn under exactly the same conditions as gripAt tests, so only grips that can be
    // caught are shown.
    if (selection_.size() != 1 || !selectable(current) || moveOnly_ || isTurned(stack_.layer(current)))
        return;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    for (int grip = 0; grip < 8; ++grip)
        painter.drawRect(gripRect(current, grip).adjusted(0, 0, -1, -1));
}

bool CanvasWidget::selectionValid() const {
    // Non-empty and every index below the layer count, checked through the largest index; drags
    // test this before using the indexes.
    return !selection_.empty() && *std::max_element(selection_.begin(), selection_.end()) < stack_.count();
}

bool CanvasWidget::selectable(int index) const {
    // Index 0 is the frame and never selectable; any other layer must exist, be unlocked and be
    // visible.
    return index > 0 && index < stack_.count() && !stack_.layer(index).locked && stack_.layer(index).visible;
}

QRect CanvasWidget::layerRect(int index) const {
    const Layer& layer = stack_.layer(index);
    // A turned layer is outlined by its bounding rectangle, any other by its display rectangle,
    // both mapped to view pixels.
    const QRect frame = isTurned(layer) ? layer.boundingRect() : displayRect(layer);
    return view_.viewArea(frame);
}

QRect CanvasWidget::gripRect(int index, int grip) const {
    const QRect r = layerRect(index);
    // Corners first, then edge middles, matching the grip numbering of kGripEdges.
    const int x[8] = {r.left(),       r.right(), r.right(),      r.left(),
                      r.center().x(), r.right(), r.center().x(), r.left()};
    const int y[8] = {r.top(), r.top(),        r.bottom(), r.bottom(),
                      r.top(), r.center().y(), r.bottom(), r.center().y()};
    return QRect(x[grip] - kGripSize / 2, y[grip] - kGripSize / 2, kGripSize, kGripSize);
}

// The union of the selection frames, each grown by kGripSize on every side, in widget pixels;
// empty when nothing is selectable.
QRect CanvasWidget::selectionArea() const {
    QRect area;
    for (int index : selection_) {
        if (selectable(index))
            area |= layerRect(index).adjusted(-kGripSize, -kGripSize, kGripSize, kGripSize);
    }
    return area;
}

void CanvasWidget::updateSelection() {
    const int current = stack_.currentLayer();
    // The current layer leads the selection; a current layer chosen elsewhere is selected alone.
    const std::vector<int> before = selection_;
    // An unselectable current layer (such as the frame) clears the selection.
    if (!selectable(current))
        selection_.clear();
    else if (selection_.empty() || selection_.front() != current)
        selection_ = {current};
    // Entries that became hidden, locked or removed are dropped, keeping the others in order.
    std::erase_if(selection_, [this](int index) { return !selectable(index); });
    const QRect area = selectionArea();
    // Both the old and the new area are repainted, so frames disappear from where they were;
    // selectionChanged is emitted only when membership or order changed.
    if (area != shownSelection_ || before != selection_) {
        update(shownSelection_);
        update(area);
        shownSelection_ = area;
    }
    if (before != selection_)
        emit selectionChanged();
}

// Keeps the selectable indexes in their given order without duplicates; the first becomes the
// current layer, so a later updateSelection keeps the list. An empty result clears the selection
// and leaves the current layer as it is.
void CanvasWidget::setSelection(const std::vector<int>& indexes) {
    std::vector<int> chosen;
    for (int index : indexes) {
        if (selectable(index) && !contains(chosen, index))
            chosen.push_back(index);
    }
    const std::vector<int> before = selection_;
    selection_ = chosen;
    if (!chosen.empty())
        stack_.setCurrentLayer(chosen.front());
    update(shownSelection_);
    shownSelection_ = selectionArea();
    update(shownSelection_);
    if (before != selection_)
        emit selectionChanged();
}

void CanvasWidget::selectAll() {
    std::vector<int> all;
    for (const ObjectBox& object : SelectableObjects(stack_))
        all.push_back(object.index);
    if (all.empty())
        return;
    setSelection(all);
    // The first one is shown in the inspector, as after a click.
    emit layerEvent(all.front(), LayerEvent::Selected);
    // Runs after the signal, so the selection follows any change of current layer made while
    // layerEvent was handled.
    updateSelection();
}

// Grips come and go with this flag, so the selection area is repainted.
void CanvasWidget::setMoveOnly(bool moveOnly) {
    if (moveOnly == moveOnly_)
        return;
    moveOnly_ = moveOnly;
    update(shownSelection_);
}

// Returns the grip number 0 to 7 under the point, or -1; each grip's catch area is its square
// grown by 2 pixels on every side, 8 by 8 with kGripSize 4.
int CanvasWidget::gripAt(QPoint widgetPoint) const {
    const int current = stack_.currentLayer();
    if (selection_.size() != 1 || !selectable(current) || moveOnly_ || isTurned(stack_.layer(current)))
        return -1;
    for (int grip = 0; grip < 8; ++grip) {
        // A little more than the grip itself, so that a grip is easy to catch.
        if (gripRect(current, grip).adjusted(-2, -2, 2, 2).contains(widgetPoint))
            return grip;
    }
    return -1;
}

// Recomposes the union of the old and new bounding rectangles, so both where the layer was and
// where it is now are redrawn; without a size only the position changes.
void CanvasWidget::place(int index, QPoint position, std::optional<QSize> size) {
    Layer& layer = stack_.layer(index);
    const QRect before = layer.boundingRect();
    layer.position = position;
    if (size) {
        layer.displayWidth = size->width();
        layer.displayHeight = size->height();
    }
    refreshArea(before | layer.boundingRect());
    updateSelection();
}

SnapOptions CanvasWidget::snapOptions() const {
    // The snap distance is given in screen pixels and converted to frame pixels: at 200 % it is
    // half as many frame pixels. Grid snapping passes 0 as grid size when off.
    return {kSnapDistanceScreenPixels / view_.scale(), options_.snapToGrid ? options_.gridSize : 0};
}

// Snap targets are the frame rectangle and the bounds of selectable objects outside the selection,
// gathered once at drag start so dragged objects never snap to themselves; with object snapping
// off the list is empty.
void CanvasWidget::collectSnapLines() {
    std::vector<QRect> others;
    if (options_.snapToObjects) {
        for (const ObjectBox& object : SelectableObjects(stack_)) {
            if (!contains(selection_, object.index))
                others.push_back(object.bounds);
        }
    }
    snapLines_ =
        options_.snapToObjects ? CollectSnapLines(QRect(QPoint(0, 0), frameSize()), others) : SnapLines();
}

// A full repaint only when a guide changed, since guides cross the whole view.
void CanvasWidget::setGuides(std::optional<double> x, std::optional<double> y) {
    if (x == guideX_ && y == guideY_)
        return;
    guideX_ = x;
    guideY_ = y;
    update();
}

// Records each selected layer's position, in selection order, and the union of their drawn bounds;
// moves are then offsets from these start values, so rounding does not accumulate over a drag.
void CanvasWidget::startMove(QPoint framePoint) {
    drag_ = Drag::Move;
    dragStart_ = framePoint;
    dragStartPlaces_.clear();
    std::vector<QRect> bounds;
    for (int index : selection_) {
        dragStartPlaces_.push_back(stack_.layer(index).position);
        bounds.push_back(DrawnBounds(stack_.layer(index)));
    }
    dragStartBounds_ = UnitedBounds(bounds);
    collectSnapLines();
    dragChanged_ = false;
}

void CanvasWidget::moveSelection(QPointF framePoint, bool snap) {
    // Snapping shifts the united bounds, and the same shift is added to every object's offset, so
    // the selected objects keep their places relative to each other.
    QPoint delta = rounded(framePoint - dragStart_);
    std::optional<double> guideX, guideY;
    if (snap) {
        const SnapResult snapped = SnapMove(dragStartBounds_.translated(delta), snapLines_, snapOptions());
        delta += snapped.shift;
        guideX = snapped.guideX;
        guideY = snapped.guideY;
    }
    setGuides(guideX, guideY);
    // Bounded by both lists, in case the selection changed length during the drag.
    for (size_t k = 0; k < selection_.size() && k < dragStartPlaces_.size(); ++k)
        place(selection_[k], dragStartPlaces_[k] + delta, std::nullopt);
    dragChanged_ = true;
    // One object reports Moving; several report selectionMoved with false, as the drag is not
    // finished.
    if (selection_.size() == 1)
        emit layerEvent(selection_.front(), LayerEvent::Moving);
    else
        emit selectionMoved(selection_, false);
}

void CanvasWidget::resizeSelection(QPointF framePoint, bool snap) {
    const QPoint delta = rounded(framePoint - dragStart_);
    const GripEdges edges = kGripEdges[dragGrip_];
    // Works from the rectangle at drag start. Dragging the left grip of a rectangle from x = 10 to
    // 29 right by 30 gives left = min(40, 29) = 29, leaving it one pixel wide.
    QRect r = dragStartRect_;
    // Edges are dragged, never past the opposite edge: the rectangle keeps at least one pixel.
    if (edges.left)
        r.setLeft(std::min(r.left() + delta.x(), r.right()));
    if (edges.right)
        r.setRight(std::max(r.right() + delta.x(), r.left()));
    if (edges.top)
        r.setTop(std::min(r.top() + delta.y(), r.bottom()));
    if (edges.bottom)
        r.setBottom(std::max(r.bottom() + delta.y(), r.top()));
    std::optional<double> guideX, guideY;
    if (snap) {
        const SnapResizeResult snapped =
            SnapResize(r, edges.left, edges.top, edges.right, edges.bottom, snapLines_, snapOptions());
        r = snapped.rect;
        guideX = snapped.guideX;
        guideY = snapped.guideY;
    }
    setGuides(guideX, guideY);
    // Grips exist only for a single selection, so its front is the resized layer.
    const int index = selection_.front();
    place(index, r.topLeft(), r.size());
    dragChanged_ = true;
    emit layerEvent(index, LayerEvent::Resizing);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QPoint widgetPoint = event->position().toPoint();
    // A middle press, or a left press with Space held, starts panning from the present scroll;
    // spacePanned_ records that Space was used to pan, so its release will not toggle playback.
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld_)) {
        spacePanned_ = spaceHeld_;
        drag_ = Drag::Pan;
        panStart_ = widgetPoint;
        panStartScroll_ = scroll_;
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    const QPoint framePoint = toFrame(widgetPoint);
    const bool left = event->button() == Qt::LeftButton;
    const bool adding = left && (event->modifiers() & Qt::ShiftModifier);
    // A Shift press never catches a grip.
    const int grip = left && !adding ? gripAt(widgetPoint) : -1;
    if (grip >= 0) {
        drag_ = Drag::Resize;
        dragGrip_ = grip;
        dragStart_ = framePointF(event->position());
        dragStartRect_ = displayRect(stack_.layer(stack_.currentLayer()));
        collectSnapLines();
        dragChanged_ = false;
        return;
    }
    const int index = stack_.hitTest(framePoint);
    // A negative hit-test index skips selecting and only allows a band.
    if (adding && selectable(index)) {
        // Shift+click adds the object or takes it out; the first one left leads the selection, and taking
        // out the last one selects the background.
        std::vector<int> chosen = selection_;
        if (contains(chosen, index))
            std::erase(chosen, index);
        else
            chosen.push_back(index);
        if (chosen.empty()) {
            stack_.setCurrentLayer(0);
            updateSelection();
        } else {
            setSelection(chosen);
        }
        emit layerEvent(stack_.currentLayer(), LayerEvent::Selected);
        updateSelection();
        return;
    }
    if (selectable(index)) {
        // A press on a selected object moves the whole selection; on another one, selects it alone.
        if (!contains(selection_, index)) {
            stack_.setCurrentLayer(index);
            updateSelection();
        }
        emit layerEvent(stack_.currentLayer(), LayerEvent::Selected);
        updateSelection();
        // A right press selects the object but starts no move.
        if (left)
            startMove(framePoint);
        return;
    }
    // An empty spot (the background, the border, or beyond the frame): the background or the border is
    // selected as before, and a drag from here draws a rubber band.
    if (!adding && index >= 0) {
        if (index != stack_.currentLayer())
            stack_.setCurrentLayer(index);
        updateSelection();
        emit layerEvent(index, LayerEvent::Selected);
    }
    if (left) {
        drag_ = Drag::Band;
        bandStart_ = widgetPoint;
        band_ = QRect();
        bandBase_ = adding ? selection_ : std::vector<int>();
    }
}

// Touched objects are appended after the base without duplicates; an empty result leaves the
// selection as it was.
void CanvasWidget::finishBand(bool adding) {
    const std::vector<int> touched = ObjectsTouching(band_, SelectableObjects(stack_));
    std::vector<int> chosen = adding ? bandBase_ : std::vector<int>();
    for (int index : touched) {
        if (!contains(chosen, index))
            chosen.push_back(index);
    }
    band_ = QRect();
    update();
    if (chosen.empty())
        return;
    setSelection(chosen);
    emit layerEvent(chosen.front(), LayerEvent::Selected);
    updateSelection();
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint widgetPoint = event->position().toPoint();
    const QPointF exact = framePointF(event->position());
    // The pointer position in frame pixels is reported on every move, whatever the drag.
    emit pointerMoved(toFrame(widgetPoint));
    switch (drag_) {
    case Drag::None: {
        const int grip = gripAt(widgetPoint);
        static const Qt::CursorShape kGripCursors[8] = {
            Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor,
            Qt::SizeVerCursor,   Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeHorCursor};
        setCursor(spaceHeld_ ? Qt::OpenHandCursor : grip >= 0 ? kGripCursors[grip] : Qt::ArrowCursor);
        return;
    }
    case Drag::Pan:
        // The scroll moves opposite to the pointer, so the picture follows the hand.
        setScroll(panStartScroll_ - (widgetPoint - panStart_));
        return;
    case Drag::Band: {
        // The band starts only after the pointer has moved kBandThreshold pixels or more: a move
        // by (1, 1) has length 2 and still counts as a click.
        if (band_.isEmpty() && (widgetPoint - bandStart_).manhattanLength() < kBandThreshold)
            return;
        const QRect before = band_;
        band_ = QRect(toFrame(bandStart_), toFrame(widgetPoint)).normalized();
        if (band_ != before)
            update();
        return;
    }
    case Drag::Move:
    case Drag::Resize:
        break;
    }
    if (!selectionValid())
        return;
    // Holding Alt turns snapping off for this move.
    const bool snap = !(event->modifiers() & Qt::AltModifier);
    if (drag_ == Drag::Move)
        moveSelection(exact, snap);
    else
        resizeSelection(exact, snap);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    const Drag ended = drag_;
    // Panning ends with either button that can start it; every other drag ends only with the left
    // button.
    if (ended == Drag::Pan && (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton)) {
        drag_ = Drag::None;
        setCursor(spaceHeld_ ? Qt::OpenHandCursor : Qt::ArrowCursor);
        return;
    }
    if (event->button() != Qt::LeftButton || ended == Drag::None)
        return;
    drag_ = Drag::None;
    setGuides(std::nullopt, std::nullopt);
    if (ended == Drag::Band) {
        if (!band_.isEmpty())
            finishBand(event->modifiers() & Qt::ShiftModifier);
        return;
    }
    // A press without movement changes nothing and emits nothing.
    if (!dragChanged_ || !selectionValid())
        return;
    if (selection_.size() > 1 && ended == Drag::Move)
        emit selectionMoved(selection_, true);
    else
        emit layerEvent(selection_.front(), ended == Drag::Move ? LayerEvent::Moved : LayerEvent::Resized);
    updateSelection();
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
    const QPoint steps = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        if (steps.y() != 0) {
            // Ctrl with the wheel zooms one step per event, anchored at the pointer.
            const int zoom = steps.y() > 0 ? NextZoomStep(view_.zoom) : PreviousZoomStep(view_.zoom);
            setZoom(zoom, event->position().toPoint());
        }
        event->accept();
        return;
    }
    QPoint delta(steps.x(), steps.y());
    // Shift turns the wheel sideways (some systems already did and report it as horizontal).
    if (event->modifiers() & Qt::ShiftModifier && delta.x() == 0)
        delta = QPoint(delta.y(), 0);
    // A notch reports 120 units and scrolls kWheelStep view pixels; half a notch from a fine wheel
    // gives 24. The delta is subtracted so that turning the wheel up shows what lies above.
    setScroll(scroll_ - delta * kWheelStep / 120);
    event->accept();
}

void CanvasWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit pointerLeft();
}

// Every selected layer moves by the same delta; a single object reports Moving then Moved, several
// report a finished selectionMoved.
void CanvasWidget::nudge(QPoint delta) {
    for (int index : selection_)
        place(index, stack_.layer(index).position + delta, std::nullopt);
    if (selection_.size() == 1) {
        emit layerEvent(selection_.front(), LayerEvent::Moving);
        emit layerEvent(selection_.front(), LayerEvent::Moved);
    } else {
        emit selectionMoved(selection_, true);
    }
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        // Space held turns a left drag into panning; Space pressed and released alone plays or pauses.
        if (!event->isAutoRepeat()) {
            spaceHeld_ = true;
            spacePanned_ = false;
            if (drag_ == Drag::None)
                setCursor(Qt::OpenHandCursor);
        }
        return;
    }
    // The arrow keys nudge the selection by one frame pixel, or ten with Shift, at every zoom.
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPoint delta;
    switch (event->key()) {
    case Qt::Key_Left:
        delta = QPoint(-step, 0);
        break;
    case Qt::Key_Right:
        delta = QPoint(step, 0);
        break;
    case Qt::Key_Up:
        delta = QPoint(0, -step);
        break;
    case Qt::Key_Down:
        delta = QPoint(0, step);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Brought in line with the current layer before nudging; with nothing selected or a drag in
    // progress the key goes to the base class.
    updateSelection();
    if (selection_.empty() || drag_ != Drag::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    nudge(delta);
}

void CanvasWidget::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        // Playback toggles only when Space was held and no pan happened in between.
        const bool played = spaceHeld_ && !spacePanned_;
        spaceHeld_ = false;
        if (drag_ == Drag::Pan)
            drag_ = Drag::None;
        setCursor(Qt::ArrowCursor);
        if (played)
            emit playToggleRequested();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void CanvasWidget::focusOutEvent(QFocusEvent* event) {
    // A Space released in another window never comes here: left drags select and move again.
    spaceHeld_ = false;
    QWidget::focusOutEvent(event);
}

void CanvasWidget::contextMenuEvent(QContextMenuEvent* event) {
    // Emits the global position and whether the keyboard asked for the menu.
    emit contextMenuRequested(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The frame point in the middle of the view stays there; the owner then reads the new origin.
    const QSize frame = frameSize();
    // Without a valid old size the present size stands in for it, so the middle point is read from
    // the present view.
    const QSize old = event->oldSize().isValid() ? event->oldSize() : size();
    const CanvasView before = ViewFor(frame, old, view_.zoom, scroll_);
    const QPointF middle = before.toFrame(QPointF(old.width() / 2.0, old.height() / 2.0));
    const bool fresh = frame != viewFrameSize_;
    viewFrameSize_ = frame;
    const QPoint scroll =
        fresh ? CentredScroll(frame, size(), view_.zoom)
              : ScrollKeeping(frame, size(), view_.zoom, middle, QPointF(width() / 2.0, height() / 2.0));
    const CanvasView view = ViewFor(frame, size(), view_.zoom, scroll);
    // The view unchanged but the picture the wrong size: applyView would return early, so the
    // picture is recomposed directly; after applyView the check covers a call that recomposed
    // nothing.
    if (view == view_ && picture_.size() != size()) {
        recompose(rect());
    } else {
        applyView(view);
        if (picture_.size() != size())
            recompose(rect());
    }
    emit resized(event->size());
}

} // namespace morlo
