// Create GIF in the editor against the command line on the same project: the generated 60-frame 800x200
// banner, built by the main window's command as a user runs it (worker, progress window, preview shown),
// by `morlo --export-gif` in this process (the project opened, the GIF built and written), and by the
// pipeline alone on this thread. The rounds alternate them, so that a busy moment of the machine hits all
// alike.

#include "app/command_line.h"
#include "app/headless_commands.h"
#include "app/main_window.h"
#include "app/project_window.h"
#include "bench_registry.h"
#include "document/project_io.h"
#include "generated_project.h"
#include "preview/gif_preview_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace morlo::bench {
namespace {

constexpr int kRounds = 7;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Saves the generated 800x200 banner as a project file in `dir`; empty on failure.
QString saveGeneratedBanner(const QTemporaryDir& dir) {
    QString error;
    std::optional<TempFolder> temp = TempFolder::Open(&error, dir.filePath("generator"));
    if (!temp)
        return QString();
    const QString picture = temp->StorePicture("bench-picture.png", MakeBenchPicture(), &error);
    RenderContext context;
    context.tempDir = temp->path();
    Project project;
    project.SetRenderContext(context);
    const QString path = dir.filePath("generated_800x200x60.mrp");
    project.LoadFrames(GeneratedProjectFrames(picture, 200), path);
    return SaveProjectFile(project, path, *temp, &error) ? path : QString();
}

void createGifEditorBenchmarks(const BenchOptions&) {
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings"));
    QDir().mkpath(dir.filePath("generator"));
    QDir().mkpath(dir.filePath("editor"));
    const QString project = saveGeneratedBanner(dir);
    if (project.isEmpty()) {
        report("create_gif_editor.error the generated project could not be saved", 0, "");
        return;
    }

    MainWindowOptions options;
    options.arguments = {project};
    options.tempBase = dir.filePath("editor");
    options.samplesFolder = dir.path();
    options.prompts.error = [](const QString& message, const QString& details) {
        std::fprintf(stderr, "%s %s\n", qPrintable(message), qPrintable(details));
    };
    MainWindow main(options);
    main.show();
    QCoreApplication::processEvents();
    if (!main.activeProjectWindow()) {
        report("create_gif_editor.error the generated project did not open", 0, "");
        return;
    }
    QAction* createGif = main.action(QStringLiteral("mnuPreView"));
    auto* preview = main.findChild<GifPreviewWindow*>();
    const auto runEditor = [&] {
        // Create GIF is offered again once the preview of the last run is closed.
        preview->close();
        QCoreApplication::processEvents();
        return millisecondsOf([&] { createGif->trigger(); });
    };
    const QString gif = dir.filePath("command.gif");
    CommandLine exportGif;
    exportGif.kind = CommandKind::ExportGif;
    exportGif.output = gif;
    exportGif.projects = QStringList{project};
    const auto runCommand = [&] { return millisecondsOf([&] { RunHeadlessCommand(exportGif); }); };
    // The pipeline alone, as both call it: CreateGIF on the opened project on this thread.
    QString error;
    std::optional<TempFolder> temp = TempFolder::Open(&error, dir.filePath("generator"));
    RenderContext context;
    context.tempDir = temp->path();
    Project opened;
    opened.SetRenderContext(context);
    OpenFailure failure;
    if (!FileOpen(opened, project, *temp, &failure)) {
        report("create_gif_editor.error the generated project did not open: " + failure.message, 0, "");
        return;
    }
    GifOutput output;
    const auto runPipeline = [&] { return millisecondsOf([&] { CreateGIF(opened, output, *temp, {}); }); };

    runEditor();
    runCommand();
    runPipeline();
    std::vector<double> editor, command, pipeline;
    for (int round = 0; round < kRounds; ++round) {
        editor.push_back(runEditor());
        command.push_back(runCommand());
        pipeline.push_back(runPipeline());
    }
    if (main.activeProjectWindow()->project().Modified())
        std::fprintf(stderr, "create_gif_editor: Create GIF changed the generated project\n");
    const double editorMs = median(editor);
    const double commandMs = median(command);
    report("create_gif_editor.generated_800x200x60.editor_create_gif", editorMs, "ms");
    report("create_gif_editor.generated_800x200x60.command_export_gif", commandMs, "ms");
    report("create_gif_editor.generated_800x200x60.pipeline_create_gif", median(pipeline), "ms");
    report("create_gif_editor.generated_800x200x60.editor_to_command", editorMs / commandMs, "x");
    report("create_gif_editor.generated_800x200x60.editor_to_pipeline", editorMs / median(pipeline), "x");
}

} // namespace

MORLO_BENCHMARK("create_gif_editor", createGifEditorBenchmarks)

} // namespace morlo::bench
