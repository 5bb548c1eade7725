#pragma once
// The drawn bounds of an object: the smallest frame rectangle that holds every pixel its layer shows, after
// scaling and rotation. A text's box is larger than its glyphs and a turned object covers a rectangle other
// than its box, so aligning, snapping and the rubber band go by what is drawn. Plain functions of layers.

#include "render/layer_stack.h"

#include <QRect>
#include <vector>

namespace morlo {

// The drawn bounds of `layer` in frame coordinates; its bounding rectangle (scaled and rotated display
// rectangle) when no pixel of it shows.
QRect DrawnBounds(const Layer& layer);

// One object of the shown frame, as selection and arrangement see it.
struct ObjectBox {
    int index = 0; // line index
    QRect bounds;  // drawn bounds, frame coordinates
};

// The objects of `stack` that the mouse can select (not the background, not the border, visible, not
// locked), with their drawn bounds, from the bottom up.
std::vector<ObjectBox> SelectableObjects(const LayerStack& stack);

// The objects whose bounds the rubber band `band` (frame coordinates, either corner first) touches, by
// index ascending. A band of no area (a click) touches nothing.
std::vector<int> ObjectsTouching(const QRect& band, const std::vector<ObjectBox>& objects);

// The smallest rectangle holding all of `bounds`; empty for none.
QRect UnitedBounds(const std::vector<QRect>& bounds);

} // namespace morlo
