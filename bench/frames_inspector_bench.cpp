// The frames inspector's width field: every keystroke writes the width into every frame and builds the
// shown frame anew at that size. Measured on a banner of 20 objects (texts and shapes) and 10 frames.

#include "bench_registry.h"
#include "document/project.h"
#include "inspect/frames_inspector.h"
#include "model/default_lines.h"
#include "model/object_line.h"

namespace morlo::bench {
namespace {

void framesInspectorBenchmarks(const BenchOptions&) {
    QStringList frame{DefaultBackgroundLine()};
    for (int i = 0; i < 20; ++i) {
        const ObjectKind kind = i % 2 ? ObjectKind::Text : ObjectKind::RoundedRectangle;
        frame << ReplaceValue(ReplaceValue(NewObjectLine(kind), "X=", 20 * i), "Angle=", 15 * (i % 4));
    }
    frame << DefaultBorderLine();
    Project project;
    project.LoadFrames(std::vector<QStringList>(10, frame), QStringLiteral("bench.mrp"));
    FramesInspector inspector;
    inspector.ShowFrameFields(project.LiveFrame().layer(0).name);
    inspector.setProject(&project);
    int width = 400;
    const double keystroke = medianMilliseconds(20, [&] {
        width = width == 400 ? 468 : 400;
        inspector.FramePropertyChanged(QStringLiteral("E_Width0"), QString::number(width));
    });
    report("editor: frame width keystroke, 20 objects, 10 frames (all frames written, frame rebuilt)",
           keystroke, "ms");
}

} // namespace

MORLO_BENCHMARK("frames inspector", framesInspectorBenchmarks)

} // namespace morlo::bench
