#pragma once
// The canvas of a project window: shows the live layer stack of the project composed by the stack's one
// composition routine, on the project's desktop colour, with the frame point `origin` at the widget's
// top-left corner. It keeps the composed picture of what it shows, so a paint only copies pixels and a
// change recomposes only the area that changed. It does the mouse work on the layers: a click selects the
// topmost layer under the pointer, dragging moves it, the grips of the selection resize it, the arrow keys
// nudge it. It changes only the layers' placement and reports what happened; what that means for the
// project is decided by its owner.

#include "document/layer_event.h"
#include "render/layer_stack.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <optional>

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

    // A picture in frame coordinates (its top-left corner at the frame's) shown between the background
    // layer and the objects at `opacity` (0 to 255); a null image shows none. For the onion skin.
    void setUnderlay(const QImage& picture, int opacity);
    const QImage& underlay() const { return underlay_; }

    // While playing, a composed frame (frame coordinates from its top-left corner) is shown instead of the
    // layers, without the selection; a null image shows the layers again.
    void setPlaybackPicture(const QImage& picture);
    const QImage& playbackPicture() const { return playback_; }

    // What the canvas shows, one pixel per widget pixel.
    const QImage& shownPicture() const { return picture_; }
    // Area of the last recomposition, in widget coordinates; for tests of partial repaints.
    QRect lastRecomposedArea() const { return lastRecomposed_; }

    QSize sizeHint() const override;

    // Only moving, no resizing (an auto-sized text or picture): the selection shows no grips.
    void setMoveOnly(bool moveOnly);
    bool moveOnly() const { return moveOnly_; }
    // The selection frame follows the current layer; call after the current layer changed elsewhere.
    void updateSelection();

    // The selection's display rectangle of layer `index` in widget coordinates, and its grips (four
    // corners, then the middles of the top, right, bottom and left edges); for tests and the bench.
    QRect layerRect(int index) const;
    QRect gripRect(int index, int grip) const;

signals:
    void resized(QSize size);
    void layerEvent(int index, morlo::LayerEvent event);
    // The pointer moved over the canvas to `framePoint`, or left it.
    void pointerMoved(QPoint framePoint);
    void pointerLeft();
    // Space on the canvas: play or pause the animation.
    void playToggleRequested();
    // A right click on the canvas at `globalPosition` (the current layer is what the menu acts on).
    void contextMenuRequested(QPoint globalPosition, bool fromKeyboard);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Drag { None, Move, Resize };
    void recompose(const QRect& widgetArea);
    bool selectable(int index) const;
    int gripAt(QPoint widgetPoint) const;
    // Sets a layer's position (and display size when given) and recomposes where it was and where it is.
    void place(int index, QPoint position, std::optional<QSize> size);
    QRect selectionArea() const;

    LayerStack& stack_;
    QImage picture_;
    QImage underlay_;
    QImage playback_;
    int underlayOpacity_ = 0;
    QPoint origin_;
    bool frozen_ = false;
    QRect lastRecomposed_;
    bool moveOnly_ = false;
    QRect shownSelection_; // widget area the selection frame and grips cover, as last painted
    Drag drag_ = Drag::None;
    int dragLayer_ = -1;
    int dragGrip_ = -1;
    QPoint dragStart_;    // frame point where the drag began
    QRect dragStartRect_; // the layer's display rectangle (frame coordinates) when the drag began
    bool dragChanged_ = false;
};

} // namespace morlo
