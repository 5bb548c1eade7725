/*
 * Wraps the canvas widget with horizontal and vertical scroll bars of its own and keeps the three
 * laid out. Each resize of the area and each viewChanged from the canvas reruns layOut. layOut
 * picks the bars needed, gives the canvas the room left over, and copies its scroll range and
 * position into the bars. Moving a bar scrolls the canvas, and the updating_ flag keeps the two
 * directions from feeding each other.
 */
#include "canvas/canvas_area.h"

#include "canvas/canvas_widget.h"
#include "document/canvas_view.h"

#include <QResizeEvent>
#include <QScrollBar>

namespace morlo {

CanvasArea::CanvasArea(CanvasWidget* canvas, QWidget* parent)
    : QWidget(parent), canvas_(canvas), horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("CanvasArea"));
    canvas_->setParent(this);
    horizontal_->setObjectName(QStringLiteral("CanvasScrollX"));
    vertical_->setObjectName(QStringLiteral("CanvasScrollY"));
    horizontal_->hide();
    vertical_->hide();
    setFocusProxy(canvas_);
    const auto scrolled = [this] {
        // While layOut sets the bars' ranges and values, their valueChanged signals are ignored,
        // so the canvas is not scrolled to a half-set position.
        if (!updating_)
            canvas_->setScroll(QPoint(horizontal_->value(), vertical_->value()));
    };
    connect(horizontal_, &QScrollBar::valueChanged, this, scrolled);
    connect(vertical_, &QScrollBar::valueChanged, this, scrolled);
    // A new zoom may need other bars; a new scroll position only moves them.
    connect(canvas_, &CanvasWidget::viewChanged, this, [this] { layOut(); });
}

void CanvasArea::setBarNames(const QString& sideways, const QString& upDown) {
    horizontal_->setAccessibleName(sideways);
    vertical_->setAccessibleName(upDown);
}

QSize CanvasArea::sizeHint() const {
    return canvas_->sizeHint();
}

void CanvasArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void CanvasArea::layOut() {
    // Also stops re-entry: resizing the canvas below makes it report viewChanged, which calls
    // layOut again.
    if (updating_)
        return;
    updating_ = true;
    const QSize frame = canvas_->frameSize();
    const int zoom = canvas_->zoom();
    const int barWidth = vertical_->sizeHint().width();
    const int barHeight = horizontal_->sizeHint().height();
    // Which bars the frame needs: a bar takes room from the other axis, so the question is asked again
    // with the room that is left.
    bool needX = false;
    bool needY = false;
    // Two passes settle the bars. For example, a frame just too wide gets a horizontal bar in the
    // first pass; that bar takes height, so the second pass may find that a vertical bar is needed
    // too.
    for (int pass = 0; pass < 2; ++pass) {
        const QSize viewport(width() - (needY ? barWidth : 0), height() - (needX ? barHeight : 0));
        const QPoint maximum = ScrollRangeFor(frame, viewport, zoom).maximum;
        needX = maximum.x() > 0;
        needY = maximum.y() > 0;
    }
    // The viewport is kept at least 1 by 1 even when the bars take the whole area.
    const QSize viewport(std::max(width() - (needY ? barWidth : 0), 1),
                         std::max(height() - (needX ? barHeight : 0), 1));
    horizontal_->setVisible(needX);
    vertical_->setVisible(needY);
    horizontal_->setGeometry(0, viewport.height(), viewport.width(), barHeight);
    vertical_->setGeometry(viewport.width(), 0, barWidth, viewport.height());
    if (canvas_->size() != viewport)
        canvas_->setGeometry(QRect(QPoint(0, 0), viewport)); // the canvas keeps its middle and reports again
    const ScrollRange range = canvas_->scrollRange();
    horizontal_->setRange(0, range.maximum.x());
    horizontal_->setPageStep(viewport.width());
    horizontal_->setSingleStep(16);
    horizontal_->setValue(canvas_->scroll().x());
    vertical_->setRange(0, range.maximum.y());
    vertical_->setPageStep(viewport.height());
    vertical_->setSingleStep(16);
    vertical_->setValue(canvas_->scroll().y());
    updating_ = false;
}

} // namespace morlo
