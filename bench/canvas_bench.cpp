// The canvas as a drawing surface: one step of a drag with snapping on a frame of 100 objects at 400 % zoom
// (the snapped position, the layers placed, the re-blend and the repaint of the dirty area, the inspector
// fed), the start of that drag (the snap lines of the other 99 objects by their drawn bounds), and painting
// one whole view of the generated 800x600 project at several zooms.

#include "app/main_window.h"
#include "app/project_window.h"
#include "bench_registry.h"
#include "canvas/canvas_widget.h"
#include "document/canvas_view.h"
#include "editor_harness.h"
#include "generated_project.h"
#include "model/default_lines.h"
#include "model/object_line.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

namespace morlo::bench {
namespace {

// One 800x600 frame of 100 objects in a grid of 10 x 10 (shapes of the four kinds and texts in turn).
QStringList hundredObjects(const QStringList& generatedFrame) {
    QStringList lines{generatedFrame.front()};
    const ObjectKind kinds[5] = {ObjectKind::Rectangle, ObjectKind::Ellipse, ObjectKind::RoundedRectangle,
                                 ObjectKind::Polygon, ObjectKind::Text};
    for (int k = 0; k < 100; ++k) {
        QString line = NewObjectLine(kinds[k % 5]);
        line = ReplaceValue(line, QStringLiteral("X="), 10 + (k % 10) * 79);
        line = ReplaceValue(line, QStringLiteral("Y="), 12 + (k / 10) * 59);
        if (kinds[k % 5] != ObjectKind::Text) {
            line = ReplaceValue(line, QStringLiteral("W="), 50 + k % 7);
            line = ReplaceValue(line, QStringLiteral("H="), 30 + k % 5);
        } else {
            line = ReplaceValue(line, QStringLiteral("FSize="), 14);
        }
        lines << line;
    }
    lines << generatedFrame.back();
    return lines;
}

void canvasBenchmarks(const BenchOptions&) {
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings"));
    MainWindow main(EditorOptions(dir));
    main.show();
    ProjectWindow* window = main.activeProjectWindow();
    if (!window || !main.tempFolder()) {
        report("canvas: the editor could not start", 0, "");
        return;
    }
    window->resize(1000, 700);
    QString error;
    const QString picture = main.tempFolder()->StorePicture("bench-picture.png", MakeBenchPicture(), &error);
    const std::vector<QStringList> generated = GeneratedProjectFrames(picture);
    Project& project = window->project();
    CanvasWidget& canvas = window->canvas();

    // Painting one whole view of the generated project (frame 1) at each zoom: every visible pixel composed
    // and scaled, then painted.
    project.LoadFrames(generated, dir.filePath("generated.mrp"));
    for (int zoom : {25, 100, 400, 1600}) {
        canvas.setZoom(zoom);
        canvas.setScroll(CentredScroll(canvas.frameSize(), canvas.size(), zoom));
        const double paint = medianMilliseconds(20, [&] {
            canvas.refreshAll();
            canvas.repaint();
        });
        report(QStringLiteral("canvas: paint one view of the 800x600 project at %1 % (%2 x %3 view)")
                   .arg(zoom)
                   .arg(canvas.width())
                   .arg(canvas.height()),
               paint, "ms");
    }

    // A drag on a frame of 100 objects at 400 %, snapping to the frame and the other 99.
    project.LoadFrames({hundredObjects(generated.front())}, dir.filePath("hundred.mrp"));
    canvas.setZoom(400);
    const int object = 45;
    const QRect box = project.LiveFrame().layer(object).boundingRect();
    canvas.setScroll(ScrollKeeping(canvas.frameSize(), canvas.size(), 400, QPointF(box.center()),
                                   QPointF(canvas.width() / 2.0, canvas.height() / 2.0)));
    QPoint hit = box.center();
    for (int y = box.top(); y <= box.bottom() && project.LiveFrame().hitTest(hit) != object; ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (project.LiveFrame().hitTest(QPoint(x, y)) == object) {
                hit = QPoint(x, y);
                break;
            }
        }
    }
    const QPoint start = canvas.toWidget(hit) + QPoint(2, 2);
    QElapsedTimer pressTimer;
    pressTimer.start();
    SendMouse(&canvas, QEvent::MouseButtonPress, start, Qt::LeftButton);
    report("canvas: start of a drag among 100 objects (selection, snap lines by drawn bounds)",
           pressTimer.nsecsElapsed() / 1e6, "ms");
    int step = 0;
    int snapped = 0;
    const double dragStep = medianMilliseconds(200, [&] {
        ++step;
        // Moves of up to 20 screen pixels each way: within reach of the neighbours' edges now and then.
        SendMouse(&canvas, QEvent::MouseMove, start + QPoint(step % 41 - 20, step % 13 - 6), Qt::LeftButton);
        canvas.repaint(canvas.lastRecomposedArea());
        snapped += canvas.guideX() || canvas.guideY() ? 1 : 0;
    });
    SendMouse(&canvas, QEvent::MouseButtonRelease, start, Qt::NoButton);
    if (!project.Modified() || project.LiveFrame().currentLayer() != object)
        std::fprintf(stderr, "canvas: the drag did not move object %d\n", object);
    report(QStringLiteral("canvas: one drag step with snapping, 100 objects, 400 % (%1 of %2 steps snapped)")
               .arg(snapped)
               .arg(step),
           dragStep, "ms");
    project.SetModified(false);
}

} // namespace

MORLO_BENCHMARK("canvas", canvasBenchmarks)

} // namespace morlo::bench
