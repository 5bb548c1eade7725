// Undo and redo on a project of 40 frames and 20 objects: one property edit, and an arrow's copy of a
// value into every frame; and the memory a step holds.

#include "bench_registry.h"
#include "document/apply_to_all.h"
#include "document/object_operations.h"
#include "document/project_history.h"
#include "model/object_line.h"

#include <QFile>

namespace morlo::bench {
namespace {

void historyBenchmarks(const BenchOptions&) {
    Project project;
    project.NewProject({}, QStringLiteral("/tmp"));
    for (int i = 0; i < 20; ++i)
        AddObject(project, i % 2 ? ObjectKind::Ellipse : ObjectKind::Text);
    for (int i = 1; i < 40; ++i)
        project.AddFrame();
    ProjectHistory& history = project.History();
    history.Reset();

    int angle = 0;
    const auto editAngle = [&] {
        Layer& layer = project.LiveFrame().layer(10);
        layer.name = ReplaceValue(layer.name, QStringLiteral("Angle="), ++angle % 360);
        project.RepaintLayerAt(10);
        history.SetBoundary();
        history.Checkpoint(QStringLiteral("Angle"), MergeKey::Field(QStringLiteral("E_Angle1"), 10));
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

    ApplyArrowToAllFrames(project, QStringLiteral("Apply_Angle1"), 10);
    history.SetBoundary();
    history.Checkpoint(QStringLiteral("Apply to all frames"));
    report("history: undo of an apply to all frames (40 frames, 20 objects)", undoRedoMilliseconds(), "ms");
    report("history: memory held by a property edit step", double(editBytes) / 1024.0, "KiB");
    report("history: memory held by an apply-to-all step", double(history.heldBytes() - editBytes) / 1024.0,
           "KiB");
}

// The resident memory of this program now, in KiB (VmRSS).
long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// 500 one-number edits (each its own step) on a long project of one object per frame: what the history
// says it holds against its cap, and what the program's memory grew by.
void longProjectEdits(int frames) {
    Project project;
    project.NewProject({}, QStringLiteral("/tmp"));
    AddObject(project, ObjectKind::Ellipse);
    std::vector<QStringList>& all = project.Frames();
    project.StoreCurrentFrame();
    all.resize(size_t(frames) + 1, all[1]);
    project.FirstFrame();
    ProjectHistory& history = project.History();
    history.Reset();
    const long before = residentKiB();
    for (int i = 1; i <= 500; ++i) {
        Layer& layer = project.LiveFrame().layer(1);
        layer.name = ReplaceValue(layer.name, QStringLiteral("Angle="), i % 360);
        history.SetBoundary();
        history.Checkpoint(QStringLiteral("Angle"), MergeKey::Field(QStringLiteral("E_Angle1"), 1));
    }
    const long after = residentKiB();
    const QString what = QStringLiteral("history: 500 edits on %1 frames, ").arg(frames);
    report(what + QStringLiteral("memory the history counts"),
           double(history.heldBytes()) / (1024.0 * 1024.0), QStringLiteral("MiB"));
    report(what + QStringLiteral("growth of the resident memory"), double(after - before) / 1024.0,
           QStringLiteral("MiB"));
    report(what + QStringLiteral("steps kept"), history.stack().count(), QString());
}

void longProjectBenchmarks(const BenchOptions&) {
    longProjectEdits(1000);
    longProjectEdits(10000);
}

} // namespace

MORLO_BENCHMARK("history", historyBenchmarks)
MORLO_BENCHMARK("history-long", longProjectBenchmarks)

} // namespace morlo::bench
