// The canvas as a drawing surface, driven as a user drives it: zoom and scrolling with every mouse
// operation in frame pixels, selecting several objects (Shift+click, the rubber band, Select All) and acting
// on them, alignment from the Arrange menu, snapping with its guides, and the grid and snap settings.
// With MORLO_SCREENSHOT_DIR set, the windows are also saved mid-drag there to be looked at.

#include "app/main_window.h"
#include "app/project_window.h"
#include "canvas/canvas_area.h"
#include "canvas/canvas_widget.h"
#include "common/test_registry.h"
#include "document/object_bounds.h"
#include "editor_fixture.h"
#include "inspect/inspector_wiring.h"
#include "inspect/object_inspector.h"
#include "model/object_line.h"
#include "widgets/number_dialog.h"
#include "window_shots.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWheelEvent>

using namespace morlo;

namespace {

void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// A left drag on the canvas between widget points, in a few steps; `shot` grabs the main window halfway.
void drag(CanvasWidget& canvas, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
          QWidget* window = nullptr, const QString& shot = QString()) {
    mouse(&canvas, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    for (int step = 1; step <= 4; ++step) {
        mouse(&canvas, QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton,
              modifiers);
        if (step == 4 && window && !shot.isEmpty())
            test::GrabWindow(*window, shot);
    }
    mouse(&canvas, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
}

void wheel(CanvasWidget& canvas, QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(at), canvas.mapToGlobal(QPointF(at)), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas, &event);
}

} // namespace

class CanvasSurfaceTests : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    std::unique_ptr<QTemporaryDir> dir_;

    static Project& project(MainWindow& main) { return test::ActiveProject(main); }
    static CanvasWidget& canvasOf(MainWindow& main) { return main.activeProjectWindow()->canvas(); }
    static QPoint positionOf(MainWindow& main, int index) {
        const QString line = test::FrameLines(main)[index];
        return QPoint(DecodeInt(line, "X"), DecodeInt(line, "Y"));
    }
    // Objects of the shown frame placed at `places` (rectangles, ellipses and polygons in turn).
    static void addObjectsAt(MainWindow& main, const std::vector<QPoint>& places) {
        const char* buttons[3] = {"btnRectangle", "btnEllipse", "btnPolygon"};
        std::vector<int> indexes;
        std::vector<QPoint> shifts;
        for (size_t k = 0; k < places.size(); ++k) {
            main.action(buttons[k % 3])->trigger();
            indexes.push_back(static_cast<int>(k) + 1);
            shifts.push_back(places[k]);
        }
        main.activeProjectWindow()->editor().ShiftObjects({"Move", {}}, indexes, shifts);
        canvasOf(main).updateSelection();
    }

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Velmoran", "Morlo").clear();
    }

    void everyMouseOperationWorksInFramePixelsAtEveryZoomAndScroll() {
        auto main = test::StartEditor(*dir_);
        addObjectsAt(*main, {QPoint(100, 10)});
        CanvasWidget& canvas = canvasOf(*main);
        CanvasArea& area = main->activeProjectWindow()->canvasArea();
        QComboBox* zoomBox = main->findChild<QComboBox*>("CB_Zoom");
        QCOMPARE(zoomBox->currentText(), QString("100 %"));
        QVERIFY(!area.horizontalBar()->isVisible()); // 468 x 60 fits

        // 800 %: the frame is 3744 pixels wide and scrolls; the scroll bar moves the view.
        for (int i = 0; i < 4; ++i)
            main->action("mnuZoomIn")->trigger();
        QCOMPARE(canvas.zoom(), 800);
        QCOMPARE(zoomBox->currentText(), QString("800 %"));
        QVERIFY(area.horizontalBar()->isVisible());
        area.horizontalBar()->setValue(700);
        QCOMPARE(canvas.scroll().x(), 700);

        // A press on the object selects it, the readout names it, a drag of 80 x 40 view pixels moves it
        // by 10 x 5 frame pixels, a grip drag resizes by frame pixels, and an arrow key nudges by one.
        const QPoint inside = canvas.toWidget(QPoint(110, 20)) + QPoint(3, 3);
        mouse(&canvas, QEvent::MouseMove, inside, Qt::NoButton, Qt::NoButton);
        QCOMPARE(main->findChild<QLabel*>("RzPane2")->text(), QString("Object 1 - Rectangle"));
        drag(canvas, inside, inside + QPoint(80, 40), Qt::AltModifier);
        QCOMPARE(positionOf(*main, 1), QPoint(110, 15));
        const QPoint grip = canvas.gripRect(1, 2).center();
        drag(canvas, grip, grip + QPoint(16, 24), Qt::AltModifier);
        QCOMPARE(DecodeInt(test::FrameLines(*main)[1], "W"), 82);
        QCOMPARE(DecodeInt(test::FrameLines(*main)[1], "H"), 43);
        QTest::keyClick(&canvas, Qt::Key_Left);
        QCOMPARE(positionOf(*main, 1), QPoint(109, 15));

        // Ctrl+wheel zooms around the pointer: the frame point under it stays under it.
        const QPoint pointer(200, 100);
        const QPointF before = canvas.view().toFrame(pointer);
        wheel(canvas, pointer, QPoint(0, -120), Qt::ControlModifier);
        QCOMPARE(canvas.zoom(), 400);
        QVERIFY(std::abs(canvas.view().toView(before).x() - pointer.x()) <= 1);
        // The wheel scrolls, Shift+wheel sideways; the middle button pans.
        const QPoint scrolled = canvas.scroll();
        wheel(canvas, pointer, QPoint(0, -120), Qt::NoModifier);
        wheel(canvas, pointer, QPoint(0, -120), Qt::ShiftModifier);
        QVERIFY(canvas.scroll().x() > scrolled.x());
        const QPoint panned = canvas.scroll();
        mouse(&canvas, QEvent::MouseButtonPress, QPoint(300, 100), Qt::MiddleButton, Qt::MiddleButton);
        mouse(&canvas, QEvent::MouseMove, QPoint(250, 100), Qt::NoButton, Qt::MiddleButton);
        mouse(&canvas, QEvent::MouseButtonRelease, QPoint(250, 100), Qt::MiddleButton, Qt::NoButton);
        QCOMPARE(canvas.scroll().x(), panned.x() + 50);
        // Space held turns a left drag into panning, and its release then does not start playback.
        QTest::keyPress(&canvas, Qt::Key_Space);
        drag(canvas, QPoint(300, 100), QPoint(260, 100));
        QTest::keyRelease(&canvas, Qt::Key_Space);
        QCOMPARE(canvas.scroll().x(), panned.x() + 90);
        QVERIFY(!main->activeProjectWindow()->playing());
        QCOMPARE(positionOf(*main, 1), QPoint(109, 15)); // panning moved nothing

        // Ctrl+0 is 100 % again, the frame centred; Fit to Window makes it as large as the view allows.
        main->action("mnuZoom100")->trigger();
        QCOMPARE(canvas.zoom(), 100);
        QCOMPARE(canvas.origin(), QPoint(-((canvas.width() - 468) / 2), -((canvas.height() - 60) / 2)));
        main->action("mnuZoomFit")->trigger();
        QVERIFY(canvas.zoom() > 100 && 468 * canvas.zoom() / 100 <= canvas.width());
        // Typed into the zoom box.
        zoomBox->setEditText("250");
        QTest::keyClick(zoomBox->lineEdit(), Qt::Key_Return);
        QCOMPARE(canvas.zoom(), 250);

        // The zoom belongs to the window: a second project starts at 100 %.
        main->NewProject();
        QCOMPARE(canvasOf(*main).zoom(), 100);
        QCOMPARE(zoomBox->currentText(), QString("100 %"));
    }

    void severalObjectsAreSelectedAndActedOnTogether() {
        auto main = test::StartEditor(*dir_);
        addObjectsAt(*main, {QPoint(10, 10), QPoint(150, 5), QPoint(300, 15)});
        CanvasWidget& canvas = canvasOf(*main);
        QLabel* count = main->findChild<QLabel*>("RzPaneSelection");
        QUndoStack& history = project(*main).History().stack();

        // A click selects one, Shift+click adds another and takes it out again.
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.toWidget(QPoint(20, 20)));
        QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ShiftModifier, canvas.toWidget(QPoint(160, 20)));
        QCOMPARE(canvas.selection(), (std::vector<int>{1, 2}));
        QCOMPARE(count->text(), QString("2 objects selected"));
        QCOMPARE(project(*main).LiveFrame().currentLayer(), 1); // the inspector shows the first
        QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ShiftModifier, canvas.toWidget(QPoint(160, 20)));
        QCOMPARE(canvas.selection(), std::vector<int>{1});
        QVERIFY(count->text().isEmpty());

        // A rubber band from an empty spot selects what it touches.
        const QPoint bandStart = canvas.toWidget(QPoint(140, -10));
        drag(canvas, bandStart, canvas.toWidget(QPoint(310, 50)), Qt::NoModifier, main.get(), "rubber-band");
        QCOMPARE(canvas.selection(), (std::vector<int>{2, 3}));

        // Dragging one of them moves both, as one step.
        const int steps = history.count();
        drag(canvas, canvas.toWidget(QPoint(160, 20)), canvas.toWidget(QPoint(167, 22)), Qt::AltModifier);
        QCOMPARE(positionOf(*main, 2), QPoint(157, 7));
        QCOMPARE(positionOf(*main, 3), QPoint(307, 17));
        QCOMPARE(positionOf(*main, 1), QPoint(10, 10));
        QCOMPARE(history.count(), steps + 1);
        QCOMPARE(history.undoText(), QString("Move"));
        // The arrow keys move the whole selection.
        QTest::keyClick(&canvas, Qt::Key_Up);
        QCOMPARE(positionOf(*main, 2), QPoint(157, 6));
        QCOMPARE(positionOf(*main, 3), QPoint(307, 16));
        QCOMPARE(history.count(), steps + 2);

        // Copy and Paste take both; the pasted pair keeps its spacing and is selected.
        main->action("mnuCopyObj")->trigger();
        main->action("mnuPasteObj")->trigger();
        QCOMPARE(test::FrameLines(*main).size(), 7);
        QCOMPARE(canvas.selection(), (std::vector<int>{4, 5}));
        QCOMPARE(positionOf(*main, 5) - positionOf(*main, 4), QPoint(150, 10));
        QCOMPARE(positionOf(*main, 4), QPoint(project(*main).MinX(), project(*main).MinY()));
        history.undo();
        QCOMPARE(test::FrameLines(*main).size(), 5);

        // Ctrl+A selects every object; Bring to front moves each one place where it can; Del deletes them
        // all as one step, undone as one.
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.toWidget(QPoint(5, 55))); // the background
        main->action("mnuSelectAll")->trigger();
        QCOMPARE(canvas.selection(), (std::vector<int>{1, 2, 3}));
        QCOMPARE(main->objectInspector()->Tag(), 1); // the inspector shows the first
        canvas.setSelection({1, 2});
        main->SetPopUpMenu(1);
        QVERIFY(main->action("popFront")->isEnabled());
        main->action("popFront")->trigger();
        QVERIFY(test::FrameLines(*main)[1].startsWith("Polygon"));
        QCOMPARE(canvas.selection(), (std::vector<int>{2, 3}));
        main->action("mnuSelectAll")->trigger();
        main->action("popDelete")->trigger();
        QCOMPARE(test::FrameLines(*main).size(), 2);
        history.undo();
        QCOMPARE(test::FrameLines(*main).size(), 5);
    }

    void alignmentActsOnTheSelectionOrTheFrame() {
        auto main = test::StartEditor(*dir_);
        addObjectsAt(*main, {QPoint(10, 10), QPoint(150, 5), QPoint(300, 15)});
        CanvasWidget& canvas = canvasOf(*main);
        QUndoStack& history = project(*main).History().stack();
        canvas.setSelection({2, 3});
        main->action("mnuAlignTop")->trigger();
        const auto drawn = [&main](int index) {
            return DrawnBounds(project(*main).LiveFrame().layer(index));
        };
        QCOMPARE(drawn(3).top(), drawn(2).top());
        QCOMPARE(history.undoText(), QString("Align Top"));
        QVERIFY(!main->action("mnuDistributeH")->isEnabled()); // three or more
        main->action("mnuSelectAll")->trigger();
        QVERIFY(main->action("mnuDistributeH")->isEnabled());
        main->action("mnuDistributeH")->trigger();
        QCOMPARE(history.undoText(), QString("Distribute Horizontally"));

        // One object centres on the frame by its drawn bounds, in the shown frame only.
        main->action("mnuInsert")->trigger();
        // The arrow of Left carries the position of every selected object to the other frames.
        canvas.setSelection({2, 3});
        main->activeProjectWindow()->editor().ShiftObjects({"Move", {}}, {2, 3},
                                                           {QPoint(5, 0), QPoint(7, 0)});
        main->ShowProperties();
        ApplyArrowClicked(*main->objectInspector(), *main->framesInspector(), "Apply_Left1");
        QCOMPARE(DecodeInt(test::FrameLines(*main, 1)[2], "X"), positionOf(*main, 2).x());
        QCOMPARE(DecodeInt(test::FrameLines(*main, 1)[3], "X"), positionOf(*main, 3).x());
        canvas.setSelection({1});
        main->action("mnuAlignCentre")->trigger();
        main->action("mnuAlignMiddle")->trigger();
        const QRect centred = drawn(1);
        QVERIFY(std::abs(2 * centred.left() + centred.width() - 468) <= 1);
        QVERIFY(std::abs(2 * centred.top() + centred.height() - 60) <= 1);
        QVERIFY(positionOf(*main, 1) != QPoint(10, 10));
        // The canvas shows the place it left anew.
        const QPoint left(15, 15);
        QCOMPARE(canvas.shownPicture().pixel(canvas.toWidget(left)),
                 project(*main).LiveFrame().compose(QRect(left, QSize(1, 1))).pixel(0, 0));
        QCOMPARE(DecodeInt(test::FrameLines(*main, 1)[1], "X"), 10);
    }

    void draggingSnapsAndShowsTheGuideUnlessAltIsHeld() {
        auto main = test::StartEditor(*dir_);
        // A frame of 800 x 600, larger than the window at 100 %.
        Layer& background = project(*main).LiveFrame().layer(0);
        background.name = ReplaceValue(ReplaceValue(background.name, "W=", 800), "H=", 600);
        project(*main).StoreCurrentFrame();
        project(*main).ShowFrame(1, 0);
        addObjectsAt(*main, {QPoint(10, 10), QPoint(200, 10)});
        CanvasWidget& canvas = canvasOf(*main);
        main->action("mnuShowGrid")->trigger();
        for (int zoom : {25, 100, 800}) {
            canvas.setZoom(zoom);
            // The rectangle (80 wide) dragged so that its left edge comes 2 pixels short of the ellipse's
            // right edge (280) snaps onto it, and the guide shows there while the drag lasts. At 800 % 2
            // pixels are 16 screen pixels, beyond the reach of snapping: there it lands where dropped.
            const bool snaps = zoom <= 100;
            const QPoint start = positionOf(*main, 1);
            const QPoint target = QPoint(278, 40) + QPoint(5, 5);
            canvas.setScroll(CentredScrollFor(canvas, target));
            const QPoint from = canvas.toWidget(start + QPoint(5, 5));
            mouse(&canvas, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            mouse(&canvas, QEvent::MouseMove, canvas.toWidget(target), Qt::NoButton, Qt::LeftButton);
            QCOMPARE(canvas.guideX().value_or(-1), snaps ? 280.0 : -1.0);
            test::GrabWindow(*main, QStringLiteral("snap-%1").arg(zoom));
            mouse(&canvas, QEvent::MouseButtonRelease, canvas.toWidget(target), Qt::LeftButton, Qt::NoButton);
            QVERIFY(!canvas.guideX());
            QCOMPARE(DrawnBounds(project(*main).LiveFrame().layer(1)).left(), snaps ? 280 : 278);
            main->activeProjectWindow()->editor().ShiftObjects({"Move", {}}, {1},
                                                               {start - positionOf(*main, 1)});
        }
        // With Alt it lands where the pointer says, even where it would snap.
        canvas.setZoom(100);
        canvas.setScroll(CentredScrollFor(canvas, QPoint(15, 15)));
        drag(canvas, canvas.toWidget(QPoint(15, 15)), canvas.toWidget(QPoint(283, 45)), Qt::AltModifier);
        QCOMPARE(positionOf(*main, 1), QPoint(278, 40));

        // The grid size is asked for in a dialog of the main window, its label plain text.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<NumberDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QString("dlgGridSize"));
            QCOMPARE(dialog->findChild<QLabel*>("lblGridSize")->textFormat(), Qt::PlainText);
            QVERIFY(test::ClippedLabels(*dialog).isEmpty());
            test::GrabWindow(*dialog);
            dialog->findChild<QSpinBox*>("E_GridSize")->setValue(25);
            dialog->findChild<QPushButton*>("btnGridSizeOK")->click();
        });
        main->action("mnuGridSize")->trigger();
        QCOMPARE(canvas.options().gridSize, 25);

        // The settings are the editor's: stored, and kept by the next start.
        main->action("mnuSnapToGrid")->trigger();
        QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Velmoran", "Morlo");
        stored.beginGroup("2.1");
        QCOMPARE(stored.value("ShowGrid").toBool(), true);
        QCOMPARE(stored.value("SnapToGrid").toBool(), true);
        main.reset();
        auto again = test::StartEditor(*dir_);
        QVERIFY(again->action("mnuShowGrid")->isChecked());
        QVERIFY(canvasOf(*again).options().snapToGrid);
    }

private:
    // The scroll position that shows frame point `point` in the middle of the canvas.
    static QPoint CentredScrollFor(const CanvasWidget& canvas, QPoint point) {
        return ScrollKeeping(canvas.frameSize(), canvas.size(), canvas.zoom(), QPointF(point),
                             QPointF(canvas.width() / 2.0, canvas.height() / 2.0));
    }
};

MORLO_TEST(CanvasSurfaceTests)
#include "canvas_surface_tests.moc"
