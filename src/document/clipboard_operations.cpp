/*
 * Turns the project's live frame into clipboard text and pastes such text back into the project.
 * The copy functions only read: they give an empty string when the project has no frames
 * (CurrentFrame is 0) or nothing qualifies. The paste functions first check that a frame exists
 * and that the text parses. Only then do they change the project, so a refused text leaves it as
 * it was. Object paste inserts lines through InsertObjectLine. Frame paste replaces the stored
 * lines of the current frame and shows them again.
 */
#include "document/clipboard_operations.h"

#include "document/frame_layers.h"
#include "document/object_operations.h"
#include "document/placement_rules.h"
#include "model/clipboard_texts.h"
#include "model/object_line.h"

#include <algorithm>

namespace morlo {

bool CanCopyObject(const Project& project) {
    const LayerStack& view = project.LiveFrame();
    const int current = view.currentLayer();
    // Layer 0 is the background and the top layer is the border, so with 4 layers only layers 1
    // and 2 can be copied.
    return project.CurrentFrame() > 0 && current > 0 && current < view.count() - 1;
}

QString CopyObjectText(const Project& project) {
    return CanCopyObject(project)
               ? ObjectClipboardText(project.LiveFrame().layer(project.LiveFrame().currentLayer()).name)
               : QString();
}

QString CopyObjectsText(const Project& project, const std::vector<int>& indexes) {
    const LayerStack& view = project.LiveFrame();
    QStringList lines;
    for (int index : ObjectIndexes(view, indexes))
        lines << view.layer(index).name;
    // ObjectIndexes has already dropped the background and border, sorted and deduplicated, so
    // lines run bottom first, each once; with no object left the result is empty.
    return project.CurrentFrame() > 0 && !lines.isEmpty() ? ObjectsClipboardText(lines) : QString();
}

QString CopyFrameText(const Project& project) {
    return project.CurrentFrame() > 0 ? FrameClipboardText(FrameLinesOf(project.LiveFrame())) : QString();
}

int PasteObjectText(Project& project, const QString& text, QString* error) {
    if (project.CurrentFrame() < 1) {
        *error = QStringLiteral("the project has no frames");
        return -1;
    }
    const std::optional<QStringList> lines = ParseObjectsClipboardText(text, error);
    if (!lines)
        return -1;
    // The first object goes to the corner; the others move by as much.
    const int dx = project.MinX() - DecodeInt(lines->front(), QStringLiteral("X"));
    const int dy = project.MinY() - DecodeInt(lines->front(), QStringLiteral("Y"));
    int first = -1;
    for (const QString& line : *lines) {
        QString placed =
            ReplaceValue(line, QStringLiteral("X="), ClampLeftTop(DecodeInt(line, QStringLiteral("X")) + dx));
        placed = ReplaceValue(placed, QStringLiteral("Y="),
                              ClampLeftTop(DecodeInt(line, QStringLiteral("Y")) + dy));
        // Each insertion goes above the objects pasted before it, so the returned indexes rise;
        // only the first is kept for selection.
        const int index = InsertObjectLine(project, placed, false);
        if (first < 0)
            first = index;
    }
    // Only reached with first < 0 when the parsed list gave no line, and then the current layer
    // stays untouched.
    if (first >= 0)
        project.LiveFrame().setCurrentLayer(first);
    return first;
}

bool PasteFrameText(Project& project, const QString& text, QString* error) {
    if (project.CurrentFrame() < 1) {
        *error = QStringLiteral("the project has no frames");
        return false;
    }
    std::optional<QStringList> lines = ParseFrameClipboardText(text, error);
    if (!lines)
        return false;
    // Read before the lines are replaced, so that ShowFrame can restore the same current layer on
    // the rebuilt view.
    const int current = project.LiveFrame().currentLayer();
    project.Frames()[static_cast<size_t>(project.CurrentFrame())] = std::move(*lines);
    project.SetModified(true);
    project.ShowFrame(project.CurrentFrame(), current);
    return true;
}

} // namespace morlo
