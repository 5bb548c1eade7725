#pragma once
// Drawing the live frame of the editor within the bounds that output keeps: a frame whose objects would
// need more memory or drawing than a frame of the GIF may is shown without the objects that do not fit,
// instead of freezing the editor for seconds at every frame change. The objects stay in the frame (their
// layers keep their lines); only their pictures are left out.

#include "document/output_frame.h"
#include "render/layer_stack.h"
#include "render/render_context.h"

#include <QRect>
#include <QStringList>

namespace morlo {

struct EditorFrameDrawing {
    QRect changed;   // the frame area that the layers drawn again (or left out) covered before and after
    int leftOut = 0; // layers shown without their pictures because the frame exceeds the bounds
};

// Gives layer i of `view` the line i, adding or removing layers to match. With `onlyChanged`, a layer whose
// picture was drawn from its line is kept as it is, unless the background (layer 0) must be drawn again. The
// layers are counted from the bottom up as output counts them (the bytes they hold and the pixels their
// drawing takes, kept layers included), and from the first layer that goes beyond `budget` up every layer is
// left without a picture, undrawn: so the same frame always shows the same layers, and the cost of showing it
// stays within the bounds.
EditorFrameDrawing DrawFrameForEditing(LayerStack& view, const QStringList& lines,
                                       const RenderContext& context, bool onlyChanged,
                                       const FrameBudget& budget = {});

} // namespace morlo
