// The frame strip under the canvas as a user meets it: a thumbnail per frame that follows edits, a click
// that shows a frame, picked frames for the strip's commands, drops that move frames, and the context menu.

#include "app/frame_delay_dialog.h"
#include "app/main_window.h"
#include "app/project_window.h"
#include "canvas/frame_strip.h"
#include "common/test_registry.h"
#include "editor_fixture.h"
#include "editor_test_case.h"
#include "model/object_line.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace morlo;

namespace {

// The centre of frame `frame`'s cell in the strip.
QPoint CellCentre(FrameStrip& strip, int frame) {
    return strip.visualRect(strip.model()->index(frame - 1, 0)).center();
}

// A project of `count` frames whose one ellipse has X = frame number.
ProjectWindow& NumberedFrames(MainWindow& main, int count) {
    main.action("btnEllipse")->trigger();
    for (int frame = 2; frame <= count; ++frame)
        main.action("mnuInsert")->trigger();
    Project& project = test::ActiveProject(main);
    project.StoreCurrentFrame();
    for (int frame = 1; frame <= count; ++frame) {
        QStringList& lines = project.Frames()[size_t(frame)];
        lines[1] = ReplaceValue(lines[1], "X=", frame * 10);
    }
    project.ShowFrame(1, 1);
    ProjectWindow& window = *main.activeProjectWindow();
    window.frameStrip().refresh();
    return window;
}

QList<int> Order(MainWindow& main) {
    QList<int> order;
    for (int frame = 1; frame <= test::ActiveProject(main).FrameCount(); ++frame)
        order << DecodeInt(test::FrameLines(main, frame)[1], "X") / 10;
    return order;
}

} // namespace

class FrameStripTests : public test::EditorTestCase {
    Q_OBJECT
private slots:
    void thumbnailsFollowTheFramesAndAClickShowsOne() {
        auto main = test::StartEditor(*dir_);
        ProjectWindow& window = NumberedFrames(*main, 3);
        FrameStrip& strip = window.frameStrip();
        QCOMPARE(strip.model()->rowCount(), 3);
        QCOMPARE(strip.accessibleName(), QString("Frames"));
        QCOMPARE(strip.model()->index(1, 0).data(Qt::AccessibleTextRole).toString(),
                 QString("Frame 2, delay 100 ms"));
        QTRY_VERIFY(!strip.thumbnailsPending());
        for (int frame = 1; frame <= 3; ++frame)
            QVERIFY(!strip.thumbnails().thumbnail(frame).isNull());
        const qint64 second = strip.thumbnails().thumbnail(2).cacheKey();

        // An edit on the canvas reaches the shown frame's thumbnail; the others are kept as they were.
        const QImage before = strip.thumbnails().thumbnail(1);
        LayerStack& live = window.project().LiveFrame();
        live.layer(1).name = ReplaceValue(live.layer(1).name, "X=", 200);
        window.project().RepaintLayerAt(1);
        QTRY_VERIFY(strip.thumbnails().thumbnail(1).cacheKey() != before.cacheKey() &&
                    !strip.thumbnailsPending());
        QVERIFY(strip.thumbnails().thumbnail(1) != before);
        QCOMPARE(strip.thumbnails().thumbnail(2).cacheKey(), second);

        QTest::mouseClick(strip.viewport(), Qt::LeftButton, {}, CellCentre(strip, 3));
        QCOMPARE(window.project().CurrentFrame(), 3);
        // Shift picks a range without leaving the frame on show.
        QTest::mouseClick(strip.viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(strip, 2));
        QCOMPARE(strip.selectedFrames(), (std::vector<int>{2, 3}));
    }

    void commandsActOnThePickedFrames() {
        auto main = test::StartEditor(*dir_);
        ProjectWindow& window = NumberedFrames(*main, 4);
        FrameStrip& strip = window.frameStrip();
        strip.selectFrames(2, 3);
        main->action("mnuDuplicateFrames")->trigger();
        QCOMPARE(Order(*main), (QList<int>{1, 2, 3, 2, 3, 4}));
        QCOMPARE(strip.model()->rowCount(), 6);
        QCOMPARE(strip.selectedFrames(), (std::vector<int>{4, 5})); // the copies, for the next command
        QCOMPARE(main->action("mnuUndo")->text(), QString("Undo Duplicate Frames"));

        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<FrameDelayDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->findChild<QSpinBox*>("E_FrameDelay")->accessibleName(), QString("Delay (ms)"));
            dialog->findChild<QSpinBox*>("E_FrameDelay")->setValue(40);
            dialog->findChild<QPushButton*>("btnFrameDelayOK")->click();
        });
        main->action("mnuFrameDelay")->trigger();
        QCOMPARE(DecodeInt(test::FrameLines(*main, 4)[0], "Delay"), 40);
        QCOMPARE(DecodeInt(test::FrameLines(*main, 5)[0], "Delay"), 40);
        QCOMPARE(DecodeInt(test::FrameLines(*main, 3)[0], "Delay"), 100);
        QCOMPARE(strip.model()->index(4, 0).data(Qt::AccessibleTextRole).toString(),
                 QString("Frame 5, delay 40 ms"));

        main->action("mnuRemoveFrames")->trigger();
        QCOMPARE(Order(*main), (QList<int>{1, 2, 3, 4}));

        // A drop moves the dragged frames as one step.
        emit strip.framesDropped({1, 2}, 5);
        QCOMPARE(Order(*main), (QList<int>{3, 4, 1, 2}));
        QCOMPARE(main->action("mnuUndo")->text(), QString("Undo Move Frames"));
        main->action("mnuUndo")->trigger();
        QCOMPARE(Order(*main), (QList<int>{1, 2, 3, 4}));

        // The context menu holds the strip's commands and belongs to the main window.
        QMenu* menu = main->frameMenu();
        QCOMPARE(menu->parent(), main.get());
        QVERIFY(menu->actions().contains(main->action("mnuDuplicateFrames")));
        QVERIFY(menu->actions().contains(main->action("mnuTween")));
    }
};

MORLO_TEST(FrameStripTests)
#include "frame_strip_tests.moc"
