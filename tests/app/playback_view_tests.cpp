// Playback in the project window: Space on the canvas and View > Play / Pause, frames advancing with their
// delays, and any edit stopping it with the frame's own layers back on the canvas.

#include "app/main_window.h"
#include "app/project_window.h"
#include "canvas/canvas_widget.h"
#include "common/test_registry.h"
#include "editor_fixture.h"
#include "editor_test_case.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;

class PlaybackViewTests : public test::EditorTestCase {
    Q_OBJECT
private slots:
    void spacePlaysAndAnEditStops() {
        auto main = test::StartEditor(*dir_);
        main->action("mnuInsert")->trigger();
        ProjectWindow& window = *main->activeProjectWindow();
        CanvasWidget& canvas = window.canvas();
        QCOMPARE(window.project().CurrentFrame(), 2);
        QTest::keyClick(&canvas, Qt::Key_Space);
        QVERIFY(window.playing());
        QCOMPARE(window.playingFrame(), 2);
        QVERIFY(!canvas.playbackPicture().isNull());
        // The project loops: after frame 2 comes frame 1, without the shown frame changing.
        QTRY_COMPARE_WITH_TIMEOUT(window.playingFrame(), 1, 2000);
        QCOMPARE(window.project().CurrentFrame(), 2);

        main->action("btnEllipse")->trigger();
        QVERIFY(!window.playing());
        QVERIFY(canvas.playbackPicture().isNull());

        main->action("mnuPlay")->trigger();
        QVERIFY(window.playing());
        main->action("mnuPlay")->trigger();
        QVERIFY(!window.playing());
    }
};

MORLO_TEST(PlaybackViewTests)
#include "playback_view_tests.moc"
