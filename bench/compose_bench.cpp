// Composition alone, as "Create GIF" runs it on the calling thread: every frame of a project drawn and
// composed on one composition stack that starts empty, without the reduction and writing that follow.
// Also a checksum of the composed pixels, so that a faster composition can be seen to give the same frames.

#include "bench_registry.h"
#include "generated_project.h"
#include "output/create_gif.h"

#include <QCryptographicHash>

namespace morlo::bench {
namespace {

constexpr int kRuns = 15;

// Composes every frame on a new composition stack; `digest`, when given, takes the composed pixels.
void composeAll(Project& project, QCryptographicHash* digest) {
    LayerStack view;
    view.tag = 1;
    for (int i = 1; i <= project.FrameCount(); ++i) {
        const QImage frame = ComposeFrame(project, view, i);
        for (int y = 0; digest && y < frame.height(); ++y)
            digest->addData(
                QByteArrayView(reinterpret_cast<const char*>(frame.constScanLine(y)), frame.width() * 4));
    }
}

void measure(const QString& name, Project& project) {
    project.StoreCurrentFrame();
    report("compose." + name + ".all_frames",
           medianMilliseconds(kRuns, [&] { composeAll(project, nullptr); }), "ms");
    // The start of the digest of all composed frames, to compare between builds.
    QCryptographicHash digest(QCryptographicHash::Sha256);
    composeAll(project, &digest);
    report("compose." + name + ".digest " + QString::fromLatin1(digest.result().left(8).toHex()), 0, "");
}

void composeBenchmarks(const BenchOptions&) {
    ForEachBenchProject("compose",
                        [](const QString& name, Project& project, TempFolder&) { measure(name, project); });
}

} // namespace

MORLO_BENCHMARK("compose", composeBenchmarks)

} // namespace morlo::bench
