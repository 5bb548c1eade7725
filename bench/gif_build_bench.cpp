// The whole GIF build of a project, as "Create GIF" and `morlo --export-gif` run it: every sample project,
// and a generated 60-frame 800x600 project with text, gradients and a moving picture.

#include "bench_registry.h"
#include "document/project_io.h"
#include "generated_project.h"
#include "gif/gif_writer.h"
#include "gif_quality.h"
#include "model/object_line.h"
#include "output/create_gif.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace morlo::bench {
namespace {

constexpr int kRuns = 5;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The composed frames of a project and their delays, as the GIF is measured against them.
void composedFrames(Project& project, std::vector<QImage>& frames, std::vector<int>& delays) {
    LayerStack view;
    view.tag = 1;
    project.StoreCurrentFrame();
    for (int i = 1; i <= project.FrameCount(); ++i) {
        frames.push_back(ComposeFrame(project, view, i));
        const QStringList& lines = project.Frames()[static_cast<size_t>(i)];
        delays.push_back(lines.isEmpty() ? 0 : DecodeInt(lines.front(), QStringLiteral("Delay")));
    }
}

// For each of the exact and the smaller animation: the median time of the whole build (composition,
// reduction, assembly, writing) and of its stages as the run reports them, the size and the PSNR of the
// written GIF against the composed frames.
void measure(const QString& name, Project& project, TempFolder& temp) {
    std::vector<QImage> frames;
    std::vector<int> delays;
    composedFrames(project, frames, delays);
    for (const bool smaller : {false, true}) {
        const QString prefix = "gif_build." + name + (smaller ? ".smaller." : ".exact.");
        GifOutput output;
        CreateGifRequest request;
        request.smallerFile = smaller;
        std::vector<std::uint8_t> bytes;
        std::vector<double> compose, reduce, assemble, write;
        const double total = medianMilliseconds(kRuns, [&] {
            const CreateGifResult result = CreateGIF(project, output, temp, request);
            QElapsedTimer timer;
            timer.start();
            if (result.ok)
                bytes = gif::WriteGIF(output.OutputGIF);
            write.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            compose.push_back(result.composeMs);
            reduce.push_back(result.reduceMs);
            assemble.push_back(result.assembleMs);
        });
        const QByteArray gif(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size()));
        report(prefix + "total", total, "ms");
        report(prefix + "composition", median(compose), "ms");
        report(prefix + (smaller ? "palette_dither" : "reduction"), median(reduce), "ms");
        report(prefix + (smaller ? "frame_choice" : "merge_compaction"), median(assemble), "ms");
        report(prefix + "write", median(write), "ms");
        report(prefix + "gif_size", static_cast<double>(bytes.size()), "bytes");
        report(prefix + "psnr", AnimationPsnr(gif, frames, delays), "dB");
    }
}

void gifBuildBenchmarks(const BenchOptions& options) {
    ForEachBenchProject("gif_build", [&](const QString& name, Project& project, TempFolder& temp) {
        measure(name, project, temp);
        // With --out, the generated project is kept so that the command line can be timed on it as well.
        QString error;
        if (name == "generated_800x600x60" && !options.outputDir.isEmpty() &&
            !SaveProjectFile(project, QDir(options.outputDir).filePath(name + ".mrp"), temp, &error))
            report("gif_build.error " + error, 0, "");
    });
}

} // namespace

int PsnrCommand(const QString& gifPath, const QString& projectPath) {
    QFile file(gifPath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "morlo-bench: cannot read %s\n", qPrintable(gifPath));
        return 1;
    }
    const QByteArray gif = file.readAll();
    QTemporaryDir dir;
    QString error;
    std::optional<TempFolder> temp = TempFolder::Open(&error, dir.path());
    if (!temp) {
        std::fprintf(stderr, "morlo-bench: %s\n", qPrintable(error));
        return 1;
    }
    RenderContext context;
    context.tempDir = temp->path();
    Project project;
    project.SetRenderContext(context);
    OpenFailure failure;
    if (!openProjectFile(project, projectPath, *temp, &failure)) {
        std::fprintf(stderr, "morlo-bench: %s: %s\n", qPrintable(projectPath), qPrintable(failure.message));
        return 1;
    }
    std::vector<QImage> frames;
    std::vector<int> delays;
    composedFrames(project, frames, delays);
    std::printf("%lld %.2f\n", static_cast<long long>(gif.size()), AnimationPsnr(gif, frames, delays));
    return 0;
}

MORLO_BENCHMARK("gif_build", gifBuildBenchmarks)

} // namespace morlo::bench
