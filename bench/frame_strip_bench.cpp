// The frame strip on a long project: a 300-frame 800x600 project (the generated animation five times) opened
// in the editor until the strip shows its rows and the thumbnails in view, until every thumbnail is
// composed, the refresh after one edit, and scrolling the strip.

#include "app/main_window.h"
#include "app/project_window.h"
#include "bench_registry.h"
#include "canvas/frame_strip.h"
#include "document/project.h"
#include "document/project_io.h"
#include "editor_harness.h"
#include "generated_project.h"
#include "model/object_line.h"
#include "model/temp_folder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace morlo::bench {
namespace {

constexpr int kFrames = 300;

// Writes the 300-frame project into `dir`; an empty path when it cannot.
QString WriteLongProject(const QTemporaryDir& dir) {
    QString error;
    QDir().mkpath(dir.filePath("write"));
    std::optional<TempFolder> temp = TempFolder::Open(&error, dir.filePath("write"));
    if (!temp) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return {};
    }
    const QString picture = temp->StorePicture("bench-picture.png", MakeBenchPicture(), &error);
    const std::vector<QStringList> once = GeneratedProjectFrames(picture);
    std::vector<QStringList> frames;
    while (int(frames.size()) < kFrames)
        frames.push_back(once[frames.size() % once.size()]);
    Project project;
    RenderContext context;
    context.tempDir = temp->path();
    project.SetRenderContext(context);
    const QString path = dir.filePath("long.mrp");
    project.LoadFrames(frames, path);
    if (!SaveProjectFile(project, path, *temp, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return {};
    }
    return path;
}

// Spins the event loop until `done` holds; the milliseconds it took, -1 after 120 s.
double WaitFor(const QElapsedTimer& clock, const std::function<bool()>& done) {
    while (!done()) {
        if (clock.elapsed() > 120'000)
            return -1;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

// True when every frame whose cell shows in the strip has its thumbnail.
bool ThumbnailsInViewReady(FrameStrip& strip) {
    const QModelIndex first = strip.indexAt(QPoint(1, 1));
    const QModelIndex last = strip.indexAt(QPoint(strip.viewport()->width() - 2, 1));
    if (!first.isValid())
        return false;
    const int end = last.isValid() ? last.row() : strip.model()->rowCount() - 1;
    for (int row = first.row(); row <= end; ++row) {
        if (strip.thumbnails().thumbnail(row + 1).isNull())
            return false;
    }
    return true;
}

void frameStripBenchmarks(const BenchOptions&) {
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings"));
    const QString path = WriteLongProject(dir);
    if (path.isEmpty()) {
        report("strip: the 300-frame project could not be written", 0, "");
        return;
    }
    const MainWindowOptions options = EditorOptions(dir, {path});

    QElapsedTimer clock;
    clock.start();
    MainWindow main(options);
    main.show();
    ProjectWindow* window = main.activeProjectWindow();
    if (!window || window->project().FrameCount() != kFrames) {
        report("strip: the 300-frame project could not be opened",
               window ? window->project().FrameCount() : -1, "frames");
        return;
    }
    FrameStrip& strip = window->frameStrip();
    const double rows = WaitFor(clock, [&] { return strip.model()->rowCount() == kFrames; });
    report("strip: 300-frame 800x600 project, program start to the strip's rows shown", rows, "ms");
    const double inView = WaitFor(clock, [&] { return ThumbnailsInViewReady(strip); });
    report("strip: ... to the thumbnails in view composed", inView, "ms");
    const double all = WaitFor(clock, [&] { return !strip.thumbnailsPending(); });
    report("strip: ... to all 300 thumbnails composed (worker thread)", all, "ms");

    // One edit on the shown frame: the strip takes the frames and composes only that thumbnail.
    Project& project = window->project();
    LayerStack& live = project.LiveFrame();
    int step = 0;
    const double refresh = medianMilliseconds(10, [&] {
        const qint64 before = strip.thumbnails().thumbnail(project.CurrentFrame()).cacheKey();
        live.layer(1).name = ReplaceValue(live.layer(1).name, "X=", 100 + ++step % 50);
        project.RepaintLayerAt(1);
        QElapsedTimer wait;
        wait.start();
        strip.refresh(); // without the pause that lets a burst of changes pass first
        WaitFor(wait, [&] {
            return !strip.thumbnailsPending() &&
                   strip.thumbnails().thumbnail(project.CurrentFrame()).cacheKey() != before;
        });
    });
    report("strip: refresh after one edit (frames taken, one thumbnail composed and shown)", refresh, "ms");

    // Scrolling by a screen of cells, each step painted.
    QScrollBar* bar = strip.horizontalScrollBar();
    const double scroll = medianMilliseconds(60, [&] {
        bar->setValue(bar->value() + strip.viewport()->width() > bar->maximum()
                          ? 0
                          : bar->value() + strip.viewport()->width());
        strip.viewport()->repaint();
    });
    report("strip: scroll by one view and paint it", scroll, "ms");
    project.SetModified(false);
}

} // namespace

MORLO_BENCHMARK("strip", frameStripBenchmarks)

} // namespace morlo::bench
