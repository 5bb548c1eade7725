/*
 * Builds layer 0 of a frame from a background object line: the view's backdrop colour comes from
 * DeskTopColor, and the layer's W x H premultiplied bitmap is filled with BackgrColor or a
 * gradient. PaintBackgroundLayer calls PlaceBackgroundLayer first, so the backdrop colour is set
 * even when the bitmap is then cleared.
 */
#include "render/background_layer.h"

#include "model/object_line.h"
#include "render/color_ref.h"
#include "render/gradient.h"
#include "render/layer_placement.h"
#include "render/scratch_surfaces.h"

namespace morlo {

void PlaceBackgroundLayer(LayerStack& view, const QString& line) {
    view.backgroundColor = QColor::fromRgb(RgbFromColorRef(DecodeInt(line, "DeskTopColor")));
}

void PaintBackgroundLayer(LayerStack& view, const QString& line) {
    PlaceBackgroundLayer(view, line);
    Layer& layer = view.layer(0);
    const int w = DecodeInt(line, "W");
    const int h = DecodeInt(line, "H");
    // A zero factor means the frame size cannot be drawn, so the layer keeps no picture rather
    // than a stale one.
    if (FittingScaleFactor(w, h, 1) == 0) {
        ClearLayerPicture(layer);
        return;
    }
    // The existing bitmap is reused only when its size and format match and it shares no data, so
    // the fill below writes in place instead of first copying a shared image.
    if (layer.bitmap.width() != w || layer.bitmap.height() != h ||
        layer.bitmap.format() != QImage::Format_ARGB32_Premultiplied || !layer.bitmap.isDetached()) {
        layer.bitmap = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        // Allocation can fail for a large size; a null image is dropped, not painted.
        if (layer.bitmap.isNull()) {
            ClearLayerPicture(layer);
            return;
        }
    }
    layer.displayWidth = 0;
    layer.displayHeight = 0;
    if (DecodeInt(line, "AddGrad") != 0) {
        // Gradient 0..3 are the kinds 1..4, which paint every pixel; another value paints nothing, which
        // leaves the bitmap black rather than showing what was there before.
        const int kind = DecodeInt(line, "Gradient") + 1;
        if (!IsGradientKind(kind))
            layer.bitmap.fill(0xff000000u);
        DrawGradient(layer.bitmap, w, h, DecodeInt(line, "GradColor1"), DecodeInt(line, "GradColor2"), kind);
    } else {
        layer.bitmap.fill(RgbFromColorRef(DecodeInt(line, "BackgrColor")));
    }
}

} // namespace morlo
