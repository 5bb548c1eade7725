// `morlo-bench --write-projects DIR`: the generated projects of the benchmarks as project files, so that
// scripts can build them with the command line and with other programs (bench/quality_curve.sh).

#include "bench_registry.h"
#include "document/project.h"
#include "document/project_io.h"
#include "generated_project.h"
#include "model/temp_folder.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace morlo::bench {

int WriteProjectsCommand(const QString& folder) {
    QTemporaryDir dir;
    QString error;
    std::optional<TempFolder> temp = TempFolder::Open(&error, dir.path());
    if (!temp || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "morlo-bench: %s\n", qPrintable(temp ? "cannot make " + folder : error));
        return 1;
    }
    RenderContext context;
    context.tempDir = temp->path();
    const QString picture = temp->StorePicture("bench-picture.png", MakeBenchPicture(), &error);
    // The 800x600 animation of the benchmarks and the same animation on a 800x120 banner.
    for (const int height : {600, 120}) {
        Project project;
        project.SetRenderContext(context);
        const QString path = QDir(folder).filePath(QString("generated_800x%1x60.mrp").arg(height));
        project.LoadFrames(GeneratedProjectFrames(picture, height), path);
        if (!SaveProjectFile(project, path, *temp, &error)) {
            std::fprintf(stderr, "morlo-bench: %s: %s\n", qPrintable(path), qPrintable(error));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}

} // namespace morlo::bench
