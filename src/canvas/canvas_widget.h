#pragma once
// The canvas of a project window: shows the live layer stack of the project composed by the stack's one
// composition routine, on the project's desktop colour, zoomed from 25 % to 1600 % and scrolled (the view's
// geometry is document/canvas_view). It keeps the composed picture of what it shows, so a paint only copies
// pixels and a change recomposes only the area that changed. It does the mouse work on the layers: a click
// selects the topmost layer under the pointer, Shift+click adds or removes one, a drag on an empty spot
// draws a rubber band, dragging moves the selection (snapping to the frame and the other objects unless Alt
// is held), the grips of a single selection resize it, the arrow keys nudge it by frame pixels. The wheel
// scrolls (Shift: sideways; Ctrl: zooms around the pointer), the middle button or Space with a drag pans.
// It changes only the layers' placement and reports what happened; what that means for the project is
// decided by its owner.

#include "document/canvas_settings.h"
#include "document/canvas_view.h"
#include "document/layer_event.h"
#include "document/snapping.h"
#include "render/layer_stack.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

namespace morlo {

class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(LayerStack& stack, QWidget* parent = nullptr);

    // The frame coordinate shown at the widget's top-left corner (MinX, MinY of the project).
    QPoint origin() const;
    // The view: zoom and offset; the placement of a frame point in the widget and back.
    const CanvasView& view() const { return view_; }
    QPoint toWidget(QPoint framePoint) const;
    QPoint toFrame(QPoint widgetPoint) const;

    // Zoom in percent (25 to 1600). `anchor` is the widget point whose frame point stays put (the pointer
    // for the wheel); without one the middle of the view stays.
    int zoom() const { return view_.zoom; }
    void setZoom(int zoom, std::optional<QPoint> anchor = std::nullopt);
    void zoomIn();
    void zoomOut();
    void zoomToFit();
    // Scroll position and its range (see ScrollRangeFor); setting it clamps.
    QPoint scroll() const { return scroll_; }
    void setScroll(QPoint scroll);
    ScrollRange scrollRange() const;
    // The size of the shown frame (that of the background layer).
    QSize frameSize() const;
    // The frame size or the widget size changed: the view follows (a new frame size starts centred).
    void updateView();

    // What the canvas draws over the frame (the grid) and how it snaps.
    void setOptions(const CanvasSettings& options);
    const CanvasSettings& options() const { return options_; }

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
    // The selection follows the current layer: when the current layer changed elsewhere (the inspector's
    // list, undo), the selection becomes that layer alone. Repaints the selection frames.
    void updateSelection();

    // The selected objects in the order they were selected; the first is the current layer, the one the
    // inspector shows. Empty when the background or the border is current.
    const std::vector<int>& selection() const { return selection_; }
    // Selects `indexes` (objects that can be selected; others are left out), the first made current.
    void setSelection(const std::vector<int>& indexes);
    // Every object of the shown frame that the mouse can select.
    void selectAll();

    // The selection's display rectangle of layer `index` in widget coordinates, and its grips (four
    // corners, then the middles of the top, right, bottom and left edges); for tests and the bench.
    QRect layerRect(int index) const;
    QRect gripRect(int index, int grip) const;

    // The guides of the last snap (frame coordinates), shown while a drag lasts.
    std::optional<double> guideX() const { return guideX_; }
    std::optional<double> guideY() const { return guideY_; }

signals:
    void resized(QSize size);
    void layerEvent(int index, morlo::LayerEvent event);
    // The selection changed (its members or their number).
    void selectionChanged();
    // Several selected objects were moved together (dragged or nudged); `finished` at the drag's end.
    void selectionMoved(const std::vector<int>& indexes, bool finished);
    // The zoom or the scroll position changed.
    void viewChanged();
    // The pointer moved over the canvas to `framePoint`, or left it.
    void pointerMoved(QPoint framePoint);
    void pointerLeft();
    // Space pressed and released on the canvas without panning: play or pause the animation.
    void playToggleRequested();
    // A right click on the canvas at `globalPosition` (the current layer is what the menu acts on).
    void contextMenuRequested(QPoint globalPosition, bool fromKeyboard);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Drag { None, Move, Resize, Band, Pan };
    void recompose(const QRect& widgetArea);
    // The layers of `frameArea` composed one to one, with the onion skin when there is one.
    QImage composeFrameArea(const QRect& frameArea) const;
    bool selectable(int index) const;
    // The selected layers still exist (the stack may have been rebuilt during a drag).
    bool selectionValid() const;
    int gripAt(QPoint widgetPoint) const;
    // Sets a layer's position (and display size when given) and recomposes where it was and where it is.
    void place(int index, QPoint position, std::optional<QSize> size);
    QRect selectionArea() const;
    void applyView(const CanvasView& view);
    // The frame point under a widget point, unrounded.
    QPointF framePointF(QPointF widgetPoint) const;
    SnapOptions snapOptions() const;
    // Snap lines of the frame and of the visible objects outside the selection.
    void collectSnapLines();
    void setGuides(std::optional<double> x, std::optional<double> y);
    void startMove(QPoint framePoint);
    void moveSelection(QPointF framePoint, bool snap);
    void resizeSelection(QPointF framePoint, bool snap);
    void finishBand(bool adding);
    void drawGrid(QPainter& painter, const QRect& area) const;
    void nudge(QPoint delta);

    LayerStack& stack_;
    QImage picture_;
    QImage underlay_;
    QImage playback_;
    int underlayOpacity_ = 0;
    CanvasView view_;
    QPoint scroll_;
    QSize viewFrameSize_; // the frame size the view was last computed for
    CanvasSettings options_;
    bool frozen_ = false;
    QRect lastRecomposed_;
    bool moveOnly_ = false;
    std::vector<int> selection_;
    QRect shownSelection_; // widget area the selection frames and grips cover, as last painted
    Drag drag_ = Drag::None;
    int dragGrip_ = -1;
    QPointF dragStart_;                   // frame point where the drag began
    QRect dragStartRect_;                 // the dragged layer's display rectangle when the drag began
    std::vector<QPoint> dragStartPlaces_; // positions of the selected layers when the drag began
    QRect dragStartBounds_;               // the selection's drawn bounds when the drag began
    bool dragChanged_ = false;
    SnapLines snapLines_;
    std::optional<double> guideX_;
    std::optional<double> guideY_;
    QPoint bandStart_; // widget point
    QRect band_;       // frame coordinates; empty when there is none
    std::vector<int> bandBase_;
    QPoint panStart_; // widget point
    QPoint panStartScroll_;
    bool spaceHeld_ = false;
    bool spacePanned_ = false; // a drag panned while Space was held: its release does not play
};

} // namespace morlo
