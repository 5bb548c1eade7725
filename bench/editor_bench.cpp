// The editor's responsiveness: from constructing the main window to the first frame painted, switching
// frames on the sample banner (the frame rebuilt and the canvas repainted), and one step of a drag (the
// line rewritten, the layers re-blended where the object was and is, the dirty area repainted).

#include "app/main_window.h"
#include "app/project_window.h"
#include "bench_registry.h"
#include "canvas/canvas_widget.h"
#include "editor_harness.h"
#include "model/object_line.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

namespace morlo::bench {
namespace {

void editorBenchmarks(const BenchOptions&) {
    QTemporaryDir dir;
    // The benchmark never touches the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings"));

    const double startup = medianMilliseconds(5, [&] {
        MainWindow main(EditorOptions(dir, {}));
        main.show();
        main.activeProjectWindow()->canvas().repaint();
    });
    report("editor: main window constructed to first frame painted", startup, "ms");

    const QString banner = QCoreApplication::applicationDirPath() + "/Samples/banner.mrp";
    MainWindow main(EditorOptions(dir, {banner}));
    main.show();
    ProjectWindow* window = main.activeProjectWindow();
    if (!window) {
        report("editor: the sample banner could not be opened", 0, "");
        return;
    }
    Project& project = window->project();
    CanvasWidget& canvas = window->canvas();
    const double switching = medianMilliseconds(40, [&] {
        if (project.CurrentFrame() == project.FrameCount())
            project.FirstFrame();
        else
            project.NextFrame();
        canvas.repaint();
    });
    report("editor: switch frame on the banner (ShowFrame and repaint)", switching, "ms");

    // A drag of the topmost object, one mouse move per step.
    project.FirstFrame();
    const int object = project.LiveFrame().count() - 2;
    const Layer& layer = project.LiveFrame().layer(object);
    // A point where the object itself is hit, so that the press starts a drag of it.
    QPoint hit = layer.boundingRect().center();
    for (int y = layer.boundingRect().top(); y <= layer.boundingRect().bottom(); ++y) {
        for (int x = layer.boundingRect().left(); x <= layer.boundingRect().right(); ++x) {
            if (project.LiveFrame().hitTest(QPoint(x, y)) == object) {
                hit = QPoint(x, y);
                y = layer.boundingRect().bottom();
                break;
            }
        }
    }
    const QPoint start = hit - canvas.origin();
    project.LiveFrame().setCurrentLayer(object);
    SendMouse(&canvas, QEvent::MouseButtonPress, start, Qt::LeftButton);
    int step = 0;
    const double dragStep = medianMilliseconds(200, [&] {
        ++step;
        SendMouse(&canvas, QEvent::MouseMove, start + QPoint(step % 40 - 20, step % 7 - 3), Qt::LeftButton);
        canvas.repaint(canvas.lastRecomposedArea());
    });
    SendMouse(&canvas, QEvent::MouseButtonRelease, start, Qt::NoButton);
    if (project.LiveFrame().currentLayer() != object || !project.Modified())
        std::fprintf(stderr, "editor: the drag did not move the object\n");
    report("editor: one drag step (line rewrite, re-blend, repaint of the dirty area)", dragStep, "ms");

    // Undo and redo of that drag, as the Edit menu runs them: the changed layer drawn again, the
    // inspector refreshed, the canvas repainted.
    QCoreApplication::processEvents(); // the drag becomes one step of the history
    const auto runCommand = [&](const char* name) {
        main.action(QLatin1String(name))->trigger();
        QCoreApplication::processEvents();
        canvas.repaint();
    };
    const double undoRedo = medianMilliseconds(20,
                                               [&] {
                                                   runCommand("mnuUndo");
                                                   runCommand("mnuRedo");
                                               }) /
                            2;
    report("editor: undo or redo of a drag on the banner (Edit menu, repaint)", undoRedo, "ms");

    // The inspector's refresh for a text object.
    main.action(QStringLiteral("btnText"))->trigger();
    const double showText = medianMilliseconds(100, [&] { main.ShowProperties(); });
    report("editor: ShowProperties for a text object", showText, "ms");
    project.SetModified(false); // nothing to ask when the window closes
}

} // namespace

MORLO_BENCHMARK("editor", editorBenchmarks)

} // namespace morlo::bench
