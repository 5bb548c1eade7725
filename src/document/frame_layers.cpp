/*
 * Converts between a frame's object lines and the layers of a LayerStack. BuildFrameLayers always
 * starts from a cleared stack. ReplaceLayerLines reuses the layers it has, resizing the stack to
 * the line count. UpdateFrameLayers picks between the two. FrameLinesOf reads the names back out,
 * and ObjectIndexes filters layer indexes down to object layers.
 */
#include "document/frame_layers.h"

#include "model/object_kind.h"
#include "render/layer_renderer.h"

#include <algorithm>

namespace morlo {

void BuildFrameLayers(LayerStack& view, const QStringList& lines, const RenderContext& context,
                      bool flatten) {
    // Layer 0 survives the clearing, which is why the loop reuses it for the first line instead of
    // adding one.
    view.clearLayers();
    if (flatten) {
        view.mergeAll();
    }
    if (lines.isEmpty()) {
        view.layer(0).name.clear();
        view.layer(0).bitmap = QImage();
        return;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int index = i == 0 ? 0 : view.addLayer();
        view.layer(index).name = lines.at(i);
        RepaintLayer(view, index, context);
    }
}

QRect ReplaceLayerLines(LayerStack& view, const QStringList& lines, const RenderContext& context,
                        bool onlyChanged) {
    QRect changed;
    // At least one layer always remains, and the rectangles of the removed top layers join the
    // changed area so their old place gets redrawn.
    while (view.count() > std::max<qsizetype>(lines.size(), 1)) {
        changed |= view.layer(view.count() - 1).boundingRect();
        view.removeLayer(view.count() - 1);
    }
    while (view.count() < lines.size())
        view.addLayer();
    for (int i = 0; i < lines.size(); ++i) {
        Layer& layer = view.layer(i);
        const QString& line = lines.at(i);
        // Only the name is compared here, so a kept layer is not repainted even when its picture
        // came from a different line.
        if (onlyChanged && layer.name == line)
            continue;
        changed |= layer.boundingRect();
        // A new kind resets the whole layer so no state of the old kind's renderer carries over.
        if (KindForRenderer(layer.name, i) != KindForRenderer(line, i))
            layer = Layer{};
        layer.name = line;
        RepaintLayer(view, i, context);
        changed |= layer.boundingRect();
    }
    return changed;
}

void UpdateFrameLayers(LayerStack& view, const QStringList& lines, const RenderContext& context) {
    if (lines.isEmpty()) {
        BuildFrameLayers(view, lines, context, true);
        return;
    }
    ReplaceLayerLines(view, lines, context, false);
}

QStringList FrameLinesOf(const LayerStack& view) {
    QStringList lines;
    // Mirrors BuildFrameLayers on an empty list, so an empty frame read back stays empty instead
    // of becoming one empty line.
    if (view.count() == 1 && view.layer(0).name.isEmpty()) {
        return lines;
    }
    lines.reserve(view.count());
    for (int i = 0; i < view.count(); ++i) {
        lines.append(view.layer(i).name);
    }
    return lines;
}

std::vector<int> ObjectIndexes(const LayerStack& view, const std::vector<int>& indexes) {
    std::vector<int> objects;
    for (int index : indexes) {
        if (index > 0 && index < view.count() - 1)
            objects.push_back(index);
    }
    // Example: indexes {3, 0, 2, 3, 5} on a 5-layer stack give {2, 3}, since 0 is the background,
    // 4 the border and 5 is out of range.
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    return objects;
}

} // namespace morlo
