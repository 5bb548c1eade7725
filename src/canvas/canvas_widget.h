#pragma once
// The canvas of a project window: shows the live layer stack of the project composed by the stack's one
// composition routine, on the project's desktop colour, with the frame point `origin` at the widget's
// top-left corner. It keeps the composed picture of what it shows, so a paint only copies pixels and a
// change recomposes only the area that changed.

#include "render/layer_stack.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace morlo {

class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(LayerStack& stack, QWidget* parent = nullptr);

    // The frame coordinate shown at the widget's top-left corner (MinX, MinY of the project).
    QPoint origin() const { return origin_; }
    void setOrigin(QPoint origin);

    // While the stack is rebuilt the canvas keeps showing its present picture; thawing recomposes it all.
    void freeze();
    void thaw();
    bool frozen() const { return frozen_; }

    // The layers changed inside `frameArea` (frame coordinates): recompose that part and repaint it.
    void refreshArea(const QRect& frameArea);
    void refreshAll();

    // What the canvas shows, one pixel per widget pixel.
    const QImage& shownPicture() const { return picture_; }
    // Area of the last recomposition, in widget coordinates; for tests of partial repaints.
    QRect lastRecomposedArea() const { return lastRecomposed_; }

    QSize sizeHint() const override;

signals:
    void resized(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void recompose(const QRect& widgetArea);

    LayerStack& stack_;
    QImage picture_;
    QPoint origin_;
    bool frozen_ = false;
    QRect lastRecomposed_;
};

} // namespace morlo
