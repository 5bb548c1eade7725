// Undo and redo in the editor: property edits typed in the inspector, objects deleted on a later frame,
// drags, and the modified state against the saved one.

#include "app/main_window.h"
#include "app/project_window.h"
#include "canvas/canvas_widget.h"
#include "common/test_registry.h"
#include "editor_fixture.h"
#include "inspect/object_inspector.h"
#include "model/object_line.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;

class UndoTests : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    std::unique_ptr<QTemporaryDir> dir_;

    std::unique_ptr<MainWindow> start() { return test::StartEditor(*dir_); }
    static Project& project(MainWindow& main) { return test::ActiveProject(main); }
    static QStringList frame(MainWindow& main, int number) { return test::FrameLines(main, number); }
    // Lets the events that close the steps of the history run.
    static void settle() { QCoreApplication::processEvents(); }
    static void run(MainWindow& main, const char* name) {
        main.action(name)->trigger();
        settle();
    }

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }

    // Typing "5" then "0" into the Angle field makes a single step named "Undo Angle". The second
    // undo removes the ellipse and leaves the project unmodified. Two redos then reapply both
    // steps in order.
    void typedValuesAndNewObjectsUndoStepByStep() {
        auto main = start();
        QAction* undo = main->action("mnuUndo");
        QAction* redo = main->action("mnuRedo");
        QVERIFY(!undo->isEnabled());
        run(*main, "btnEllipse");
        auto* angle = main->objectInspector()->findChild<QLineEdit*>("E_Angle1");
        // Selecting all first makes the typed text replace the field's content instead of being
        // appended to it.
        angle->setFocus();
        angle->selectAll();
        QTest::keyClicks(angle, "50");
        settle();
        QCOMPARE(DecodeInt(frame(*main, 1)[1], "Angle"), 50);
        QCOMPARE(undo->text(), QString("Undo Angle"));

        run(*main, "mnuUndo"); // the two keystrokes are one step
        QCOMPARE(DecodeInt(frame(*main, 1)[1], "Angle"), 0);
        QCOMPARE(undo->text(), QString("Undo Add new Ellipse"));
        run(*main, "mnuUndo");
        // With the ellipse undone, frame 1 is back to the two lines it had before any object was
        // added.
        QCOMPARE(frame(*main, 1).size(), 2);
        QVERIFY(!undo->isEnabled());
        // Once the history is back at its start, the project must report no changes.
        QVERIFY(!project(*main).Modified());
        run(*main, "mnuRedo");
        run(*main, "mnuRedo");
        QCOMPARE(DecodeInt(frame(*main, 1)[1], "Angle"), 50);
        QVERIFY(!redo->isEnabled());
    }

    // The rectangle is deleted while frame 3 is shown (First, then Next twice, among four frames),
    // and undo is run from the last frame. Undo must jump back to frame 3, select layer 1, and
    // restore the rectangle in every frame.
    void aDeletionOnALaterFrameComesBackThere() {
        auto main = start();
        run(*main, "btnRectangle");
        run(*main, "btnEllipse");
        for (int i = 0; i < 3; ++i)
            run(*main, "mnuInsert");
        run(*main, "mnuFirst");
        run(*main, "mnuNext");
        run(*main, "mnuNext");
        main->selectObject(1);
        run(*main, "popDelete");
        // Frame 1 losing a line shows that a deletion made on frame 3 reaches the other frames
        // too.
        QCOMPARE(frame(*main, 1).size(), 3);
        run(*main, "mnuLast");
        run(*main, "mnuUndo");
        // Undo moves the view to the frame where the deletion happened, not to frame 4 where undo
        // was triggered.
        QCOMPARE(project(*main).CurrentFrame(), 3);
        QCOMPARE(project(*main).LiveFrame().currentLayer(), 1);
        for (int f = 1; f <= 4; ++f)
            QVERIFY(frame(*main, f)[1].startsWith("Rectangle"));
    }

    void applyToAllIsOneStepOverEveryFrame() {
        auto main = start();
        run(*main, "btnEllipse");
        for (int i = 0; i < 3; ++i)
            run(*main, "mnuInsert");
        // The Angle is written into the live frame's layer directly, outside the history. The
        // arrow's copy to the other frames is then the only history step under test.
        Layer& layer = project(*main).LiveFrame().layer(1);
        layer.name = ReplaceValue(layer.name, "Angle=", 45);
        project(*main).RepaintLayerAt(1);
        main->ShowProperties();
        auto* arrow = main->objectInspector()->findChild<QAbstractButton*>("Apply_Angle1");
        QTest::mouseClick(arrow, Qt::LeftButton);
        settle();
        for (int f = 1; f <= 4; ++f)
            QCOMPARE(DecodeInt(frame(*main, f)[1], "Angle"), 45);
        QCOMPARE(main->action("mnuUndo")->text(), QString("Undo Apply to all frames"));
        run(*main, "mnuUndo");
        // Only frames 1 to 3 are checked after undo, because the live frame's value was never a
        // history step.
        for (int f = 1; f <= 3; ++f)
            QCOMPARE(DecodeInt(frame(*main, f)[1], "Angle"), 0);
    }

    // The Smaller file check box and the 64 colours radio button each make their own step. The
    // first undo takes back only MaxColors in frame 2 and keeps SmallerFile; the second restores
    // frame 2 exactly.
    void exportSettingsAreStepsOfTheirOwn() {
        auto main = start();
        run(*main, "mnuInsert");
        // The snapshot is taken after the insert, so two undos must land exactly on it.
        const QStringList before = frame(*main, 2);
        auto* smaller = main->findChild<QAbstractButton*>("CHB_SmallerFile5");
        auto* colors = main->findChild<QAbstractButton*>("RB_64");
        QVERIFY(smaller && colors);
        smaller->click();
        settle();
        colors->click();
        settle();
        QCOMPARE(DecodeInt(frame(*main, 2)[0], "MaxColors"), 64);
        QCOMPARE(DecodeInt(frame(*main, 1)[0], "SmallerFile"), 1);
        run(*main, "mnuUndo");
        QCOMPARE(DecodeInt(frame(*main, 2)[0], "MaxColors"), DecodeInt(before[0], "MaxColors"));
        QCOMPARE(DecodeInt(frame(*main, 2)[0], "SmallerFile"), 1);
        run(*main, "mnuUndo");
        QCOMPARE(frame(*main, 2), before);
        QVERIFY(!smaller->isChecked()); // the dialog shows the state that came back
    }

    // The quality slider and the budget field are export settings like the others: each change is a step
    // that undo takes back, in every frame.
    void qualityAndBudgetAreUndoable() {
        auto main = start();
        run(*main, "mnuInsert");
        // Smaller file is switched on first; the check below needs the quality slider to be
        // enabled after that.
        main->findChild<QAbstractButton*>("CHB_SmallerFile5")->click();
        settle();
        auto* slider = main->findChild<QSlider*>("TB_Quality5");
        auto* budget = main->findChild<QSpinBox*>("UD_FitUnder5");
        QVERIFY(slider && budget && slider->isEnabled());
        // One page step down moves the quality from its default of 70 to 60, the value expected in
        // both frames.
        slider->triggerAction(QAbstractSlider::SliderPageStepSub);
        settle();
        budget->setValue(150);
        settle();
        for (int f = 1; f <= 2; ++f) {
            QCOMPARE(DecodeInt(frame(*main, f)[0], "Quality"), 60);
            // A budget of 150 in the field is stored as 150 × 1000 = 150000 bytes.
            QCOMPARE(DecodeInt(frame(*main, f)[0], "MaxBytes"), 150000);
        }
        run(*main, "mnuUndo");
        // Undoing the budget removes the MaxBytes key altogether rather than writing a zero, and
        // it leaves the quality at 60.
        QVERIFY(!frame(*main, 2)[0].contains("MaxBytes="));
        QCOMPARE(DecodeInt(frame(*main, 2)[0], "Quality"), 60);
        run(*main, "mnuUndo");
        // The second undo removes the Quality key as well, and the slider goes back to showing 70.
        QVERIFY(!frame(*main, 1)[0].contains("Quality="));
        QCOMPARE(slider->value(), 70); // the dialog shows the state that came back
    }

    void aDragIsOneStep() {
        auto main = start();
        run(*main, "btnRectangle");
        CanvasWidget& canvas = main->activeProjectWindow()->canvas();
        const QPoint start = QPoint(20, 20) - canvas.origin();
        // Press and release carry LeftButton as the acting button, while moves carry NoButton. The
        // held buttons are passed separately: LeftButton during the drag and NoButton on release.
        // Each event is followed by settling the queue.
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(at), canvas.mapToGlobal(QPointF(at)),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(&canvas, &event);
            settle();
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        // Each move adds (10, 1), so the fifth reaches an offset of (50, 5), the same point as the
        // release.
        for (int step = 1; step <= 5; ++step)
            send(QEvent::MouseMove, start + QPoint(step * 10, step), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, start + QPoint(50, 5), Qt::NoButton);
        // The whole drag of 50 pixels ends up as X=50 and is recorded as a single "Move" step.
        QCOMPARE(DecodeInt(frame(*main, 1)[1], "X"), 50);
        QCOMPARE(main->action("mnuUndo")->text(), QString("Undo Move"));
        run(*main, "mnuUndo");
        QCOMPARE(DecodeInt(frame(*main, 1)[1], "X"), 0);
        QCOMPARE(main->action("mnuUndo")->text(), QString("Undo Add new Rectangle"));
    }

    // After saving with the rectangle, adding an ellipse puts a star in the title. One undo
    // removes the star and clears Modified. A second undo goes past the saved state, so both come
    // back.
    void undoAfterSaveIsUnmodifiedOnlyAtTheSavedState() {
        auto main = start();
        run(*main, "btnRectangle");
        QVERIFY(main->saveProject());
        ProjectWindow* window = main->activeProjectWindow();
        QCOMPARE(window->windowTitle(), QString("untitled-1.mrp"));
        run(*main, "btnEllipse");
        QCOMPARE(window->windowTitle(), QString("untitled-1.mrp*"));
        run(*main, "mnuUndo");
        QCOMPARE(window->windowTitle(), QString("untitled-1.mrp"));
        QVERIFY(!project(*main).Modified());
        run(*main, "mnuUndo");
        QCOMPARE(window->windowTitle(), QString("untitled-1.mrp*"));
        QVERIFY(project(*main).Modified());
    }
};

MORLO_TEST(UndoTests)
#include "undo_tests.moc"
