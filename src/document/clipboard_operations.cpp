#include "document/clipboard_operations.h"

#include "document/frame_layers.h"
#include "document/object_operations.h"
#include "model/clipboard_texts.h"
#include "model/object_line.h"

namespace morlo {

bool CanCopyObject(const Project& project) {
    const LayerStack& view = project.LiveFrame();
    const int current = view.currentLayer();
    return project.CurrentFrame() > 0 && current > 0 && current < view.count() - 1;
}

QString CopyObjectText(const Project& project) {
    return CanCopyObject(project)
               ? ObjectClipboardText(project.LiveFrame().layer(project.LiveFrame().currentLayer()).name)
               : QString();
}

QString CopyFrameText(const Project& project) {
    return project.CurrentFrame() > 0 ? FrameClipboardText(FrameLinesOf(project.LiveFrame())) : QString();
}

int PasteObjectText(Project& project, const QString& text, QString* error) {
    if (project.CurrentFrame() < 1) {
        *error = QStringLiteral("the project has no frames");
        return -1;
    }
    std::optional<QString> line = ParseObjectClipboardText(text, error);
    if (!line)
        return -1;
    QString placed = ReplaceValue(*line, QStringLiteral("X="), project.MinX());
    placed = ReplaceValue(placed, QStringLiteral("Y="), project.MinY());
    return InsertObjectLine(project, placed, false);
}

bool PasteFrameText(Project& project, const QString& text, QString* error) {
    if (project.CurrentFrame() < 1) {
        *error = QStringLiteral("the project has no frames");
        return false;
    }
    std::optional<QStringList> lines = ParseFrameClipboardText(text, error);
    if (!lines)
        return false;
    const int current = project.LiveFrame().currentLayer();
    project.Frames()[static_cast<size_t>(project.CurrentFrame())] = std::move(*lines);
    project.SetModified(true);
    project.ShowFrame(project.CurrentFrame(), current);
    return true;
}

} // namespace morlo
