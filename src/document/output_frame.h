#pragma once
// Drawing a frame for output (GIF and BMP export, the preview of the file dialogs) within bounds of memory
// and time: what cannot show is not drawn, and a frame whose visible layers would need more than the
// bounds is refused with a message, instead of exhausting memory or running for minutes.

#include "model/limits.h"
#include "render/layer_stack.h"
#include "render/render_context.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace morlo {

struct FrameBudget {
    // Bytes of the bitmaps and of the scaled or rotated copies of the layers that show, together.
    qint64 layerBytes = limits::kMaxFrameLayerBytes;
    // Pixels drawn, decoded, scaled, rotated and blended for the layers that show, together, plus a small
    // fixed amount for every line.
    qint64 work = limits::kMaxFrameDrawingWork;
};

// The bytes layer `index` of `view` holds: its bitmap and, when composing it needs them, its scaled or
// rotated copies.
qint64 LayerHeldBytes(const LayerStack& view, int index);
// Work counted for every line, drawn or not: decoding it and deciding about its layer.
inline constexpr qint64 kDrawingWorkPerLine = 4096;

// Leaves layer `index` of `view` without a picture: drawn from no line, its transformed copy let go. A
// layer that is not drawn (beyond a bound, or hidden under an opaque one) is shown and composed as empty.
void LeaveLayerEmpty(LayerStack& view, int index);

// Makes the composition stack `view` show `lines` for output within the frame area (`frameSize` at layer
// 0's origin), keeping its layers from one frame to the next as UpdateFrameLayers does. The background is
// drawn first (it gives the border its size), then the layers are visited from the top down, and a layer
// is left empty without being drawn when it cannot show: a hidden
// object (Visible not 1, or Transp 0), a border that is not drawn (AddBorders not 1), a layer entirely
// outside the frame, or one whose part of the frame an opaque, unscaled and unrotated layer above covers
// entirely. Returns false, with the reason in *error, when the layers that show exceed the budget; the stack
// then holds no pictures.
bool DrawFrameForOutput(LayerStack& view, const QStringList& lines, const RenderContext& context,
                        QSize frameSize, QString* error, const FrameBudget& budget = {});

// The frame that `lines` describe, drawn into `view` (DrawFrameForOutput; a composition stack, which may
// keep its layers from the frame before) and composed over the frame area, premultiplied. A null image
// when the frame is refused, with the reason in *error (may be null).
QImage ComposeOutputFrame(LayerStack& view, const QStringList& lines, const RenderContext& context,
                          QSize frameSize, QString* error = nullptr);

} // namespace morlo
