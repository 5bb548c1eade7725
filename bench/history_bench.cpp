// Undo and redo on a project of 40 frames and 20 objects: one property edit, and an arrow's copy of a
// value into every frame; and the memory a step holds.

#include "bench_registry.h"
#include "document/apply_to_all.h"
#include "document/object_operations.h"
#include "document/project_history.h"
#include "model/object_line.h"

namespace morlo::bench {
namespace {

void historyBenchmarks(const BenchOptions&) {
    Project project;
    project.NewProject({}, QStringLiteral("/tmp"));
    for (int i = 0; i < 20; ++i)
        AddObject(project, i % 2 ? ObjectKind::Ellipse : ObjectKind::Text);
    for (int i = 1; i < 40; ++i)
        project.AddFrame();
    ProjectHistory history(project);

    int angle = 0;
    const auto editAngle = [&] {
        Layer& layer = project.IE1().layer(10);
        layer.name = ReplaceValue(layer.name, QStringLiteral("Angle="), ++angle % 360);
        project.RepaintLayerAt(10);
        history.SetBoundary();
        history.Checkpoint(QStringLiteral("Angle"), QStringLiteral("E_Angle1:10"));
    };
    editAngle();
    // One undo or one redo of the newest step.
    const auto undoRedoMilliseconds = [&] {
        return medianMilliseconds(20,
                                  [&] {
                                      history.stack().undo();
                                      history.stack().redo();
                                  }) /
               2;
    };
    const qint64 editBytes = history.heldBytes();
    report("history: undo of one property edit (40 frames, 20 objects)", undoRedoMilliseconds(), "ms");

    btnApplyClick(project, QStringLiteral("Apply_Angle1"), 10);
    history.SetBoundary();
    history.Checkpoint(QStringLiteral("Apply to all frames"));
    report("history: undo of an apply to all frames (40 frames, 20 objects)", undoRedoMilliseconds(), "ms");
    report("history: memory held by a property edit step", double(editBytes) / 1024.0, "KiB");
    report("history: memory held by an apply-to-all step", double(history.heldBytes() - editBytes) / 1024.0,
           "KiB");
}

} // namespace

MORLO_BENCHMARK("history", historyBenchmarks)

} // namespace morlo::bench
