#pragma once
// What the canvas reports about a layer under the mouse.

namespace morlo {

enum class LayerEvent {
    Selected, // a layer became the selected one (a click, or a choice in the object list)
    Moving,   // the layer is being dragged; its position changed
    Moved,    // the drag ended
    Resizing, // a grip is being dragged; the layer's display size (and maybe position) changed
    Resized,  // the resize ended
};

} // namespace morlo
