// Showing the frames of a project whose frames are too heavy to draw (bench/make_rotated_texts.py writes
// one of 9,998 rotated texts per frame; MORLO_BENCH_HEAVY names it): the time of a frame change as the
// editor does it now (within the drawing bounds, keeping unchanged layers), beside a full rebuild of every
// layer without bounds (what a frame change cost before).

#include "bench_registry.h"
#include "document/frame_layers.h"
#include "document/project.h"
#include "document/project_io.h"
#include "model/temp_folder.h"

#include <QElapsedTimer>

namespace morlo::bench {
namespace {

void heavyFrameBenchmarks(const BenchOptions&) {
    const QString path = qEnvironmentVariable("MORLO_BENCH_HEAVY");
    if (path.isEmpty()) {
        report("heavy frame: skipped (MORLO_BENCH_HEAVY names no project; see bench/make_rotated_texts.py)",
               0, "");
        return;
    }
    QString error;
    std::optional<TempFolder> temp = TempFolder::Open(&error);
    if (!temp)
        return;
    RenderContext context;
    context.tempDir = temp->path();
    Project project;
    project.SetRenderContext(context);
    OpenFailure failure;
    QElapsedTimer timer;
    timer.start();
    if (!openProjectFile(project, path, *temp, &failure)) {
        report("heavy frame: the project could not be opened", 0, "");
        return;
    }
    report("heavy frame: open (read and show frame 1)", double(timer.elapsed()), "ms");
    report("heavy frame: layers left out of the shown frame", project.LayersLeftOut(), "");
    // Frames 1 and 2 are the same, frame 3 turns every text by one degree.
    report("heavy frame: change to an equal frame",
           medianMilliseconds(3, [&] { project.ChangeFrame(project.CurrentFrame() == 1 ? 2 : 1); }), "ms");
    report("heavy frame: change to a frame whose every object differs",
           medianMilliseconds(3, [&] { project.ChangeFrame(project.CurrentFrame() == 3 ? 1 : 3); }), "ms");
    LayerStack unbounded;
    report("heavy frame: full rebuild of every layer without bounds (the former frame change)",
           medianMilliseconds(1, [&] { BuildFrameLayers(unbounded, project.Frames()[1], context, false); }),
           "ms");
}

} // namespace

MORLO_BENCHMARK("heavy-frame", heavyFrameBenchmarks)

} // namespace morlo::bench
