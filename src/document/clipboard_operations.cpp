#include "document/clipboard_operations.h"

#include "document/frame_layers.h"
#include "document/object_operations.h"
#include "model/clipboard_texts.h"
#include "model/object_line.h"

namespace morlo {

bool CanCopyObject(const Project& project) {
    const LayerStack& view = project.IE1();
    const int current = view.currentLayer();
    return project.CurrentFrame() > 0 && current > 0 && current < view.count() - 1;
}

QString CopyObjectText(const Project& project) {
    return CanCopyObject(project)
               ? ObjectClipboardText(project.IE1().layer(project.IE1().currentLayer()).name)
               : QString();
}

QString CopyFrameText(const Project& project) {
    return project.CurrentFrame() > 0 ? FrameClipboardText(FrameLinesOf(project.IE1())) : QString();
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
    const int current = project.IE1().currentLayer();
    project.Frames()[static_cast<size_t>(project.CurrentFrame())] = std::move(*lines);
    project.ChildChanged(true);
    project.ShowFrame(project.CurrentFrame(), current);
    return true;
}

} // namespace morlo
