#include "canvas/canvas_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace morlo {

CanvasWidget::CanvasWidget(LayerStack& stack, QWidget* parent) : QWidget(parent), stack_(stack) {
    // Every pixel is painted from the composed picture, so Qt need not clear the widget first; this keeps
    // frame changes and resizes free of flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("IE1"));
    setAccessibleName(tr("Frame canvas"));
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
    refreshAll();
}

void CanvasWidget::refreshArea(const QRect& frameArea) {
    recompose(frameArea.translated(-origin_) & rect());
}

void CanvasWidget::refreshAll() {
    recompose(rect());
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
    const QImage layers = stack_.compose(widgetArea.translated(origin_));
    QPainter painter(&picture_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(widgetArea, stack_.backgroundColor);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(widgetArea.topLeft(), layers);
    painter.end();
    lastRecomposed_ = widgetArea;
    update(widgetArea);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& area : event->region()) {
        const QRect inside = area & picture_.rect();
        if (!inside.isEmpty())
            painter.drawImage(inside.topLeft(), picture_, inside);
        // A part not yet composed (the widget grew while frozen) shows the desktop colour.
        for (const QRect& rest : QRegion(area).subtracted(QRegion(inside)))
            painter.fillRect(rest, stack_.backgroundColor);
    }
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
