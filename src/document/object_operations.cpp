/*
 * Edits the objects of a project: each operation changes the live layer stack of the shown frame
 * and then the same line index in every frame's list, so one index names one object in every
 * frame. Layer 0 and the topmost layer lie outside the object range, so objects run from index 1
 * to count minus 2. Structural edits then repaint the affected area and mark the project modified;
 * WritePlacementToLine only repaints. Operations return -1 or false when no frame is shown or the
 * index is not an object.
 */
#include "document/object_operations.h"

#include "document/placement_rules.h"
#include "model/default_lines.h"
#include "model/object_line.h"

#include <algorithm>

namespace morlo {
namespace {

bool isObjectIndex(const Project& project, int index) {
    return index > 0 && index < project.LiveFrame().count() - 1;
}

} // namespace

int InsertObjectLine(Project& project, const QString& line, bool hiddenBeforeCurrent) {
    // A current frame below 1 means no frame is shown.
    if (project.CurrentFrame() < 1)
        return -1;
    LayerStack& view = project.LiveFrame();
    // The new layer is appended and moved down one place, so the previous topmost layer stays
    // above it: with layers 0 to 4, the new one ends at 4 and the old 4 at 5.
    const int top = view.addLayer();
    view.moveLayer(top, top - 1);
    const int index = top - 1;
    view.setCurrentLayer(index);
    view.layer(index).name = line;

    std::vector<QStringList>& frames = project.Frames();
    for (int f = 1; f <= project.FrameCount(); ++f) {
        QStringList& lines = frames[static_cast<size_t>(f)];
        // With hiddenBeforeCurrent, frames before the current one store the line with Visible set
        // to 0, so the object shows from the current frame on.
        const bool hidden = hiddenBeforeCurrent && f < project.CurrentFrame();
        const QString stored = hidden ? ReplaceValue(line, QStringLiteral("Visible="), 0) : line;
        // A frame pasted from elsewhere may hold fewer lines: the object then goes to its end rather than
        // past it.
        lines.insert(std::min<qsizetype>(index, lines.size()), stored);
    }
    project.RepaintLayerAt(index);
    project.SetModified(true);
    return index;
}

namespace {

// Swaps the objects at `index` and `other` (adjacent) in the live frame and in every frame's list.
int restack(Project& project, int index, int other) {
    LayerStack& view = project.LiveFrame();
    // The union is taken before the move, covering both old places.
    const QRect area = view.layer(index).boundingRect() | view.layer(other).boundingRect();
    view.moveLayer(index, other);
    std::vector<QStringList>& frames = project.Frames();
    for (int f = 1; f <= project.FrameCount(); ++f) {
        QStringList& lines = frames[static_cast<size_t>(f)];
        // Frames too short to hold both lines are left as they are.
        if (index < lines.size() && other < lines.size())
            lines.swapItemsAt(index, other);
    }
    project.FrameAreaChanged(area);
    project.SetModified(true);
    return other;
}

} // namespace

int AddObject(Project& project, ObjectKind kind) {
    if (project.CurrentFrame() < 1 || (!IsShapeKind(kind) && kind != ObjectKind::Text))
        return -1;
    const LayerStack& view = project.LiveFrame();
    // The topmost object, or the background when there is none.
    const QString& below = view.layer(std::max(0, view.count() - 2)).name;
    return InsertObjectLine(project, NewObjectLineAbove(kind, below), true);
}

int AddPictureObject(Project& project, QSize naturalSize, const QString& storedName) {
    if (project.CurrentFrame() < 1)
        return -1;
    const Layer& frame = project.LiveFrame().layer(0);
    // The frame size is the display size of layer 0.
    const QSize frameSize(frame.effectiveWidth(), frame.effectiveHeight());
    return InsertObjectLine(project, NewPictureLine(naturalSize, frameSize, storedName), true);
}

int AddPictureObjectAt(Project& project, QSize naturalSize, const QString& storedName, QPoint centre) {
    if (project.CurrentFrame() < 1)
        return -1;
    const Layer& frame = project.LiveFrame().layer(0);
    const QSize frameSize(frame.effectiveWidth(), frame.effectiveHeight());
    QString line = NewPictureLine(naturalSize, frameSize, storedName);
    // The displayed size halved towards the top-left, as the canvas centres a selection.
    line = ReplaceValue(line, QStringLiteral("X="), centre.x() - DecodeInt(line, QStringLiteral("W")) / 2);
    line = ReplaceValue(line, QStringLiteral("Y="), centre.y() - DecodeInt(line, QStringLiteral("H")) / 2);
    return InsertObjectLine(project, line, true);
}

bool CanSendBack(const Project& project, int index) {
    // Index 1 is the bottom object and cannot go below the background.
    return isObjectIndex(project, index) && index > 1;
}

bool CanBringFront(const Project& project, int index) {
    // The object at count minus 2 is already the topmost.
    return isObjectIndex(project, index) && index < project.LiveFrame().count() - 2;
}

int SendBack(Project& project, int index) {
    return CanSendBack(project, index) ? restack(project, index, index - 1) : -1;
}

int BringFront(Project& project, int index) {
    return CanBringFront(project, index) ? restack(project, index, index + 1) : -1;
}

bool DeleteObject(Project& project, int index) {
    if (!isObjectIndex(project, index))
        return false;
    LayerStack& view = project.LiveFrame();
    const QRect area = view.layer(index).boundingRect();
    view.removeLayer(index);
    // Selection moves to the layer below; deleting object 1 selects layer 0.
    view.setCurrentLayer(index - 1);
    std::vector<QStringList>& frames = project.Frames();
    for (int f = 1; f <= project.FrameCount(); ++f) {
        QStringList& lines = frames[static_cast<size_t>(f)];
        if (index < lines.size())
            lines.removeAt(index);
    }
    project.FrameAreaChanged(area);
    project.SetModified(true);
    return true;
}

bool WritePlacementToLine(Project& project, int index, bool withSize) {
    if (!isObjectIndex(project, index))
        return false;
    Layer& layer = project.LiveFrame().layer(index);
    // Pictures are clamped by the picture size bounds, other kinds by the general ones.
    const bool picture = KindForInspector(layer.name) == ObjectKind::Picture;
    QString line = layer.name;
    // Position and size are clamped into placement bounds as they are written; only the live
    // layer's line changes here, not the frames' stored lines.
    line = ReplaceValue(line, QStringLiteral("X="), ClampLeftTop(layer.position.x()));
    line = ReplaceValue(line, QStringLiteral("Y="), ClampLeftTop(layer.position.y()));
    if (withSize) {
        line = ReplaceValue(line, QStringLiteral("W="), ClampSize(layer.effectiveWidth(), picture));
        line = ReplaceValue(line, QStringLiteral("H="), ClampSize(layer.effectiveHeight(), picture));
    }
    layer.name = line;
    project.RepaintLayerAt(index);
    return true;
}

} // namespace morlo
