#include "canvas/canvas_widget.h"

#include "lang/shown_texts.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace morlo {
namespace {

constexpr int kGripSize = 4;
// Grips: the four corners clockwise from the top left, then the middles of the top, right, bottom and left
// edges. Which edges of the rectangle each one drags:
struct GripEdges {
    bool left, top, right, bottom;
};
constexpr GripEdges kGripEdges[8] = {{true, true, false, false},  {false, true, true, false},
                                     {false, false, true, true},  {true, false, false, true},
                                     {false, true, false, false}, {false, false, true, false},
                                     {false, false, false, true}, {true, false, false, false}};

bool isTurned(const Layer& layer) {
    return std::fmod(layer.rotation, 360.0) != 0.0;
}

QRect displayRect(const Layer& layer) {
    return QRect(layer.position, QSize(layer.effectiveWidth(), layer.effectiveHeight()));
}

} // namespace

CanvasWidget::CanvasWidget(LayerStack& stack, QWidget* parent) : QWidget(parent), stack_(stack) {
    // Every pixel is painted from the composed picture, so Qt need not clear the widget first; this keeps
    // frame changes and resizes free of flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setObjectName(QStringLiteral("LiveFrame"));
    setAccessibleName(EnglishTexts()["accFrameCanvas"]);
}

QSize CanvasWidget::sizeHint() const {
    return QSize(754, 292);
}

void CanvasWidget::setOrigin(QPoint origin) {
    if (origin == origin_)
        return;
    origin_ = origin;
    refreshAll();
}

void CanvasWidget::freeze() {
    frozen_ = true;
}

void CanvasWidget::thaw() {
    frozen_ = false;
    drag_ = Drag::None;
    refreshAll();
}

void CanvasWidget::refreshArea(const QRect& frameArea) {
    recompose(frameArea.translated(-origin_) & rect());
}

void CanvasWidget::refreshAll() {
    recompose(rect());
}

void CanvasWidget::setUnderlay(const QImage& picture, int opacity) {
    if (picture.isNull() && underlay_.isNull())
        return;
    underlay_ = picture;
    underlayOpacity_ = std::clamp(opacity, 0, 255);
    refreshAll();
}

void CanvasWidget::recompose(const QRect& widgetArea) {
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
    if (frozen_ || widgetArea.isEmpty() || picture_.isNull())
        return;
    const QRect frameArea = widgetArea.translated(origin_);
    QPainter painter(&picture_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(widgetArea, stack_.backgroundColor);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (underlay_.isNull() || stack_.count() < 2) {
        painter.drawImage(widgetArea.topLeft(), stack_.compose(frameArea));
    } else {
        painter.drawImage(widgetArea.topLeft(), stack_.compose(frameArea, 0, 0));
        painter.setClipRect(widgetArea);
        painter.setOpacity(underlayOpacity_ / 255.0);
        painter.drawImage(-origin_, underlay_);
        painter.setOpacity(1);
        painter.drawImage(widgetArea.topLeft(), stack_.compose(frameArea, 1));
    }
    painter.end();
    lastRecomposed_ = widgetArea;
    update(widgetArea);
    updateSelection();
}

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
        painter.drawImage(-origin_, playback_);
        return;
    }
    for (const QRect& area : event->region()) {
        const QRect inside = area & picture_.rect();
        if (!inside.isEmpty())
            painter.drawImage(inside.topLeft(), picture_, inside);
        // A part not yet composed (the widget grew while frozen) shows the desktop colour.
        for (const QRect& rest : QRegion(area).subtracted(QRegion(inside)))
            painter.fillRect(rest, stack_.backgroundColor);
    }
    const int current = stack_.currentLayer();
    if (frozen_ || !selectable(current))
        return;
    // The selection: a dotted frame, black over white so that it shows on any picture, and the grips.
    const QRect frame = layerRect(current).adjusted(0, 0, -1, -1);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(frame);
    if (moveOnly_ || isTurned(stack_.layer(current)))
        return;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    for (int grip = 0; grip < 8; ++grip)
        painter.drawRect(gripRect(current, grip).adjusted(0, 0, -1, -1));
}

bool CanvasWidget::selectable(int index) const {
    return index > 0 && index < stack_.count() && !stack_.layer(index).locked && stack_.layer(index).visible;
}

QRect CanvasWidget::layerRect(int index) const {
    const Layer& layer = stack_.layer(index);
    const QRect frame = isTurned(layer) ? layer.boundingRect() : displayRect(layer);
    return frame.translated(-origin_);
}

QRect CanvasWidget::gripRect(int index, int grip) const {
    const QRect r = layerRect(index);
    const int x[8] = {r.left(),       r.right(), r.right(),      r.left(),
                      r.center().x(), r.right(), r.center().x(), r.left()};
    const int y[8] = {r.top(), r.top(),        r.bottom(), r.bottom(),
                      r.top(), r.center().y(), r.bottom(), r.center().y()};
    return QRect(x[grip] - kGripSize / 2, y[grip] - kGripSize / 2, kGripSize, kGripSize);
}

QRect CanvasWidget::selectionArea() const {
    const int current = stack_.currentLayer();
    if (!selectable(current))
        return {};
    return layerRect(current).adjusted(-kGripSize, -kGripSize, kGripSize, kGripSize);
}

void CanvasWidget::updateSelection() {
    const QRect area = selectionArea();
    if (area == shownSelection_)
        return;
    update(shownSelection_);
    update(area);
    shownSelection_ = area;
}

void CanvasWidget::setMoveOnly(bool moveOnly) {
    if (moveOnly == moveOnly_)
        return;
    moveOnly_ = moveOnly;
    update(shownSelection_);
}

int CanvasWidget::gripAt(QPoint widgetPoint) const {
    const int current = stack_.currentLayer();
    if (!selectable(current) || moveOnly_ || isTurned(stack_.layer(current)))
        return -1;
    for (int grip = 0; grip < 8; ++grip) {
        // A little more than the grip itself, so that a grip is easy to catch.
        if (gripRect(current, grip).adjusted(-2, -2, 2, 2).contains(widgetPoint))
            return grip;
    }
    return -1;
}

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

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    const QPoint widgetPoint = event->position().toPoint();
    const QPoint framePoint = widgetPoint + origin_;
    const int grip = event->button() == Qt::LeftButton ? gripAt(widgetPoint) : -1;
    int index = stack_.currentLayer();
    if (grip < 0) {
        index = stack_.hitTest(framePoint);
        if (index < 0)
            return;
        if (index != stack_.currentLayer()) {
            stack_.setCurrentLayer(index);
            updateSelection();
        }
        emit layerEvent(index, LayerEvent::Selected);
        updateSelection();
    }
    if (event->button() != Qt::LeftButton || !selectable(index))
        return;
    drag_ = grip >= 0 ? Drag::Resize : Drag::Move;
    dragLayer_ = index;
    dragGrip_ = grip;
    dragStart_ = framePoint;
    dragStartRect_ = displayRect(stack_.layer(index));
    dragChanged_ = false;
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint widgetPoint = event->position().toPoint();
    const QPoint framePoint = widgetPoint + origin_;
    emit pointerMoved(framePoint);
    if (drag_ == Drag::None || dragLayer_ >= stack_.count()) {
        const int grip = gripAt(widgetPoint);
        static const Qt::CursorShape kGripCursors[8] = {
            Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor,
            Qt::SizeVerCursor,   Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeHorCursor};
        setCursor(grip >= 0 ? kGripCursors[grip] : Qt::ArrowCursor);
        return;
    }
    const QPoint delta = framePoint - dragStart_;
    if (drag_ == Drag::Move) {
        place(dragLayer_, dragStartRect_.topLeft() + delta, std::nullopt);
        dragChanged_ = true;
        emit layerEvent(dragLayer_, LayerEvent::Moving);
        return;
    }
    const GripEdges edges = kGripEdges[dragGrip_];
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
    place(dragLayer_, r.topLeft(), r.size());
    dragChanged_ = true;
    emit layerEvent(dragLayer_, LayerEvent::Resizing);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || drag_ == Drag::None)
        return;
    const Drag ended = drag_;
    drag_ = Drag::None;
    if (!dragChanged_ || dragLayer_ >= stack_.count())
        return;
    emit layerEvent(dragLayer_, ended == Drag::Move ? LayerEvent::Moved : LayerEvent::Resized);
    updateSelection();
}

void CanvasWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit pointerLeft();
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        emit playToggleRequested();
        return;
    }
    // The arrow keys nudge the selected object by one pixel, or ten with Shift.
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
    const int current = stack_.currentLayer();
    if (!selectable(current) || drag_ != Drag::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    const Layer& layer = stack_.layer(current);
    place(current, layer.position + delta, std::nullopt);
    emit layerEvent(current, LayerEvent::Moving);
    emit layerEvent(current, LayerEvent::Moved);
}

void CanvasWidget::contextMenuEvent(QContextMenuEvent* event) {
    emit contextMenuRequested(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The owner answers with a new origin (the frame stays centred), which recomposes; recomposing here as
    // well keeps the picture whole when the origin happens not to change.
    emit resized(event->size());
    if (picture_.size() != size())
        recompose(rect());
}

} // namespace morlo
