/*
 * Joins the object inspector and the frames inspector. ConnectInspectors routes both windows'
 * arrow clicks to ApplyArrowClicked, lets the frames inspector fill its frame-level fields
 * whenever the object inspector fills, and makes the frames inspector follow the object
 * inspector's project. ApplyArrowClicked copies a row's value to every frame through
 * ProjectEditor, then turns the arrow red in both windows.
 */
#include "inspect/inspector_wiring.h"

#include "document/project.h"
#include "document/project_editor.h"
#include "inspect/frames_inspector.h"
#include "inspect/object_inspector.h"

#include <QApplication>
#include <algorithm>

namespace morlo {

void ConnectInspectors(ObjectInspector& objects, FramesInspector& frames) {
    // The lambda holds references to both windows, so it is only valid while both exist.
    const auto apply = [&objects, &frames](const QString& arrow) {
        ApplyArrowClicked(objects, frames, arrow);
    };
    QObject::connect(&objects, &ObjectInspector::applyToAllRequested, &frames, apply);
    // Both windows' arrows end in the same handler. Using frames as the context object drops the
    // connections when the frames window is destroyed.
    QObject::connect(&frames, &FramesInspector::applyToAllRequested, &frames, apply);
    QObject::connect(&objects, &ObjectInspector::frameFieldsDue, &frames, &FramesInspector::ShowFrameFields);
    QObject::connect(&objects, &ObjectInspector::projectChanged, &frames, &FramesInspector::setProject);
    QObject::connect(&frames, &FramesInspector::fieldsRefreshRequested, &objects,
                     &ObjectInspector::ShowProperties);
    // The frames inspector asks the object inspector whether a fill is under way, so that the
    // changes raised by that filling are not written back.
    frames.setFillingCheck([&objects] { return objects.InspectorFilling(); });
    // projectChanged only fires on later setProject calls, so the current project is handed over
    // once here.
    frames.setProject(objects.project());
}

void ApplyArrowClicked(ObjectInspector& objects, FramesInspector& frames, const QString& arrow) {
    Project* project = objects.project();
    if (!project)
        return;
    // The arrows of the position carry the positions of every selected object; the others the inspected
    // object's value.
    const std::optional<ApplyRow> row = ApplyRowOf(arrow);
    // Position arrows are recognised by their row: the inspected line with the single key X or Y.
    const bool position =
        row && row->line == TargetLine::Inspected &&
        (row->keys == QStringList{QStringLiteral("X")} || row->keys == QStringList{QStringLiteral("Y")});
    const std::vector<int>& selected = objects.selectedObjects();
    // Several positions are carried only when more than one object is selected and the inspected
    // object is among them. For example, with selection {2, 5} and Tag 5, all of {2, 5} go; with
    // Tag 7, only object 7 goes.
    const bool several = position && selected.size() > 1 &&
                         std::find(selected.begin(), selected.end(), objects.Tag()) != selected.end();
    const ApplyOutcome outcome =
        several ? ProjectEditor(*project).ApplyToAllFrames(objects.applyToAllCaption(), arrow, selected)
                : ProjectEditor(*project).ApplyToAllFrames(objects.applyToAllCaption(), arrow, objects.Tag());
    if (!outcome.applied) {
        QApplication::beep();
        return;
    }
    // Both windows are marked, because the same arrow name may sit in either one; MarkApplied
    // ignores names that a window does not have.
    objects.MarkApplied(arrow);
    frames.MarkApplied(arrow);
    frames.reportSkippedFrames(outcome.skippedFrames);
}

} // namespace morlo
