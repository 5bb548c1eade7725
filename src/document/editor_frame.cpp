#include "document/editor_frame.h"

#include "model/object_kind.h"
#include "render/layer_placement.h"
#include "render/layer_renderer.h"

#include <algorithm>

namespace morlo {
namespace {

qint64 area(QSize size) {
    return size.isEmpty() ? 0 : qint64(size.width()) * size.height();
}

// The pixels that drawing and composing the layer takes, as output counts them.
qint64 drawingWork(const LayerStack& view, int index) {
    const Layer& layer = view.layer(index);
    qint64 work = kDrawingWorkPerLine + area(layer.bitmap.size()) * 2;
    if (view.needsTransformedCopy(index))
        work +=
            area(QSize(layer.effectiveWidth(), layer.effectiveHeight())) + area(layer.boundingRect().size());
    return work;
}

} // namespace

EditorFrameDrawing DrawFrameForEditing(LayerStack& view, const QStringList& lines,
                                       const RenderContext& context, bool onlyChanged,
                                       const FrameBudget& budget) {
    EditorFrameDrawing result;
    while (view.count() > std::max<qsizetype>(lines.size(), 1)) {
        result.changed |= view.layer(view.count() - 1).boundingRect();
        view.removeLayer(view.count() - 1);
    }
    while (view.count() < lines.size())
        view.addLayer();
    if (lines.isEmpty()) {
        result.changed |= view.layer(0).boundingRect();
        view.layer(0).name.clear();
        view.layer(0).bitmap = QImage();
        return result;
    }
    qint64 bytes = 0;
    qint64 work = 0;
    bool full = false;
    for (int i = 0; i < lines.size(); ++i) {
        Layer& layer = view.layer(i);
        const QString& line = lines.at(i);
        // A layer is kept when its picture was drawn from this very line; a line set on the layer without
        // drawing it is drawn now. The layers above the background follow its size: when it is drawn
        // again, so is every layer.
        const bool kept =
            onlyChanged && layer.name == line && layer.drawnFrom == line && !layer.bitmap.isNull();
        if (i == 0 && !kept)
            onlyChanged = false;
        if (!kept) {
            result.changed |= layer.boundingRect();
            if (KindForRenderer(layer.name, i) != KindForRenderer(line, i)) {
                layer = Layer{};
                view.releaseTransformedCopy(i);
            }
            layer.name = line;
        }
        if (full) {
            if (!layer.bitmap.isNull())
                LeaveLayerEmpty(view, i);
            ++result.leftOut;
            continue;
        }
        if (!kept) {
            RepaintLayer(view, i, context);
            result.changed |= layer.boundingRect();
        }
        bytes += LayerHeldBytes(view, i);
        work += drawingWork(view, i);
        if (bytes > budget.layerBytes || work > budget.work) {
            // This layer and every one above it are shown without their pictures.
            result.changed |= layer.boundingRect();
            LeaveLayerEmpty(view, i);
            ++result.leftOut;
            full = true;
        }
    }
    return result;
}

} // namespace morlo
