// Objects on the canvas driven as a user drives them: the object toolbar, selecting, dragging, resizing,
// restacking and deleting through the canvas menu, and the status readout.

#include "app/main_window.h"
#include "app/project_window.h"
#include "canvas/canvas_widget.h"
#include "common/test_registry.h"
#include "editor_fixture.h"
#include "model/object_line.h"
#include "window_shots.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;

// Keeps its own settings folder and a fresh work folder for each test. It starts editors whose
// prompts answer from fields instead of opening dialogs.
class CanvasObjectsTests : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    // Replaced in init, so each test's editor starts on an empty folder and the previous folder is
    // removed.
    std::unique_ptr<QTemporaryDir> dir_;
    // What the open-picture prompt answers; a test sets it before triggering btnPicture.
    QString picturePath_;
    // Messages the error prompt would have shown. They are cleared before each test, so counts
    // start at zero.
    QStringList errors_;

    std::unique_ptr<MainWindow> start() {
        MainWindowOptions options;
        // Both prompts capture this, so they read and write the fields as they are at the moment
        // of the call.
        options.prompts.openPicturePath = [this](const QString&) { return picturePath_; };
        options.prompts.error = [this](const QString& message, const QString&) { errors_ << message; };
        return test::StartEditor(*dir_, std::move(options));
    }

    static Project& project(MainWindow& main) { return test::ActiveProject(main); }
    static QStringList liveLines(MainWindow& main) { return test::FrameLines(main); }
    static void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Moves report no changed button, while presses and releases name the left one. `buttons`
        // carries what is held after the event.
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, modifiers);
        QApplication::sendEvent(widget, &event);
    }
    // Drags on the canvas from frame point `from` by `delta`, in a few steps, with Alt held so that the
    // object lands exactly where the pointer takes it (no snapping).
    static void drag(MainWindow& main, QPoint from, QPoint delta, const QString& shot = QString()) {
        CanvasWidget& canvas = main.activeProjectWindow()->canvas();
        // The canvas takes widget points, and subtracting the origin converts to them. For
        // example, frame point (20,20) with origin (-100,-10) becomes widget point (120,30).
        const QPoint start = from - canvas.origin();
        mouse(&canvas, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::AltModifier);
        for (int step = 1; step <= 4; ++step) {
            // Step 4 lands exactly on start + delta, so the release matches the last move. Earlier
            // steps round, so a delta of 5 gives 1 after the first quarter.
            mouse(&canvas, QEvent::MouseMove, start + delta * step / 4, Qt::LeftButton, Qt::AltModifier);
            // When a shot name is given, the window is grabbed halfway through the drag.
            if (step == 2 && !shot.isEmpty())
                test::GrabWindow(main, shot);
        }
        mouse(&canvas, QEvent::MouseButtonRelease, start + delta, Qt::NoButton, Qt::AltModifier);
    }

private slots:
    void initTestCase() {
        // Every editor started here reads and writes its native user settings under this temporary
        // folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        errors_.clear();
    }

    void theFirstObjectGoesUnderTheBorder() {
        auto main = start();
        main->action("btnEllipse")->trigger();
        const QStringList lines = liveLines(*main);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[1].startsWith("Ellipse,X=0,Y=0,W=80,H=40"));
        QVERIFY(lines[2].startsWith("Border"));
        // The new object becomes the selected layer.
        QCOMPARE(project(*main).LiveFrame().currentLayer(), 1);
        QVERIFY(project(*main).Modified());
    }

    void aSecondObjectOfTheSameKindCopiesTheFirst() {
        auto main = start();
        main->action("btnEllipse")->trigger();
        Layer& first = project(*main).LiveFrame().layer(1);
        // X and BorderW are changed directly in the first ellipse's line, so that a copy of it can
        // be told apart from a fresh default.
        first.name = ReplaceValue(ReplaceValue(first.name, "X=", 30), "BorderW=", 7);
        main->action("btnEllipse")->trigger();
        main->action("btnRectangle")->trigger();
        const QStringList lines = liveLines(*main);
        // The second ellipse equals the first in everything but X, which starts at 0. The
        // rectangle is of another kind, so it keeps the default BorderW of 3.
        QCOMPARE(lines[2], ReplaceValue(lines[1], "X=", 0));
        QCOMPARE(DecodeInt(lines[2], "BorderW"), 7);
        QVERIFY(lines[3].startsWith("Rectangle,X=0,Y=0,W=80,H=40"));
        QCOMPARE(DecodeInt(lines[3], "BorderW"), 3);
    }

    void anObjectMadeOnFrameThreeIsHiddenBefore() {
        auto main = start();
        // Four inserts give five frames; First and then Next twice show frame 3.
        for (int i = 0; i < 4; ++i)
            main->action("mnuInsert")->trigger();
        main->action("mnuFirst")->trigger();
        main->action("mnuNext")->trigger();
        main->action("mnuNext")->trigger();
        main->action("btnText")->trigger();
        Project& p = project(*main);
        // Writes the shown frame back, so that Frames() holds it too.
        p.StoreCurrentFrame();
        for (int frame = 1; frame <= 5; ++frame) {
            const QStringList& lines = p.Frames()[size_t(frame)];
            QCOMPARE(lines.size(), 3);
            QVERIFY(lines[1].startsWith("Text,"));
            // Every frame gets the object at the same line, hidden in frames 1 and 2, which come
            // before the frame it was made on.
            QCOMPARE(DecodeInt(lines[1], "Visible"), frame < 3 ? 0 : 1);
        }
    }

    // A picture larger than the frame both ways gets a 100 x 100 size with AutoSize off. One
    // larger in one direction only keeps its own size with AutoSize on.
    void picturesGetTheLargeOrSmallLine_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("expected");
        QTest::newRow("wider and taller than the frame")
            << QSize(500, 300)
            << "Picture,X=0,Y=0,W0=500,H0=300,W=100,H=100,AutoSize=0,Angle=0,Transp=255,Visible=1";
        QTest::newRow("wider only")
            << QSize(500, 50)
            << "Picture,X=0,Y=0,W0=500,H0=50,W=500,H=50,AutoSize=1,Angle=0,Transp=255,Visible=1";
    }
    void picturesGetTheLargeOrSmallLine() {
        QFETCH(QSize, size);
        QFETCH(QString, expected);
        picturePath_ = dir_->filePath("logo.png");
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picturePath_));
        auto main = start();
        main->action("btnPicture")->trigger();
        const QStringList lines = liveLines(*main);
        QCOMPARE(lines.size(), 3);
        // The line names only the file, not its folder, and the picture can be read from the
        // editor's temporary folder under that name.
        QCOMPARE(lines[1], expected + ",FileName=logo.png");
        QVERIFY(main->tempFolder()->ReadPicture("logo.png", nullptr));

        // A file that is not a picture adds nothing and says so.
        picturePath_ = dir_->filePath("notes.png");
        QFile notes(picturePath_);
        // This file has a .png name but text content.
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("not a picture") > 0);
        notes.close();
        main->action("btnPicture")->trigger();
        QCOMPARE(liveLines(*main).size(), 3);
        // Exactly one error is reported, and no line is added.
        QCOMPARE(errors_.size(), 1);
    }

    void restackingAndDeletingThroughTheCanvasMenu() {
        auto main = start();
        for (const char* button : {"btnRectangle", "btnEllipse", "btnPolygon"})
            main->action(button)->trigger();
        QAction* front = main->action("popFront");
        QAction* back = main->action("popBack");
        QAction* remove = main->action("popDelete");

        // SetPopUpMenu(n) prepares the menu for object n. Of three objects, the top one cannot go
        // further to the front, and the bottom one cannot go further back.
        main->SetPopUpMenu(3);
        QVERIFY(!front->isEnabled());
        QVERIFY(back->isEnabled());
        main->SetPopUpMenu(1);
        QVERIFY(front->isEnabled());
        QVERIFY(!back->isEnabled());

        front->trigger(); // the rectangle moves up one place, in every frame
        QStringList lines = liveLines(*main);
        QVERIFY(lines[1].startsWith("Ellipse"));
        QVERIFY(lines[2].startsWith("Rectangle"));
        // The selection follows the rectangle to its new place.
        QCOMPARE(project(*main).LiveFrame().currentLayer(), 2);

        main->SetPopUpMenu(1);
        // Object 1 is now the ellipse, so deleting it leaves four lines with the rectangle first.
        remove->trigger();
        lines = liveLines(*main);
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[1].startsWith("Rectangle"));
        QCOMPARE(project(*main).LiveFrame().currentLayer(), 0); // the background is selected
        QVERIFY(!remove->isEnabled());                          // and nothing more can be deleted by Del
    }

    void draggingMovesAndResizesWithinTheFieldRanges() {
        auto main = start();
        main->action("btnRectangle")->trigger();
        CanvasWidget& canvas = main->activeProjectWindow()->canvas();
        drag(*main, QPoint(20, 20), QPoint(-2520, 5));
        QStringList lines = liveLines(*main);
        // The drag asked for -2520 but X stops at -2000, the lower end of its range; Y moves
        // freely to 5.
        QCOMPARE(DecodeInt(lines[1], "X"), -2000);
        QCOMPARE(DecodeInt(lines[1], "Y"), 5);
        // The layer's position agrees with its line.
        QCOMPARE(project(*main).LiveFrame().layer(1).position, QPoint(-2000, 5));

        // Back into view, then the bottom-right grip makes it 30 wider and 10 higher.
        Layer& layer = project(*main).LiveFrame().layer(1);
        layer.name = ReplaceValue(ReplaceValue(layer.name, "X=", 10), "Y=", 10);
        // The line was edited outside the editor, so the layer is repainted and the selection
        // refreshed before a grip is located.
        project(*main).RepaintLayerAt(1);
        canvas.updateSelection();
        // Grip rects are in widget points; adding the origin gives the frame point that drag
        // expects.
        const QPoint grip = canvas.gripRect(1, 2).center() + canvas.origin();
        drag(*main, grip, QPoint(30, 10), "mid-resize");
        lines = liveLines(*main);
        // Width 80 + 30 and height 40 + 10, while the left edge stays at X 10.
        QCOMPARE(DecodeInt(lines[1], "W"), 110);
        QCOMPARE(DecodeInt(lines[1], "H"), 50);
        QCOMPARE(DecodeInt(lines[1], "X"), 10);
    }

    void theStatusReadoutNamesTheObjectUnderThePointer() {
        auto main = start();
        main->action("btnEllipse")->trigger();
        CanvasWidget& canvas = main->activeProjectWindow()->canvas();
        QLabel* readout = main->findChild<QLabel*>("RzPane2");
        // (40,20) is the centre of the ellipse's 80 x 40 box at 0,0.
        mouse(&canvas, QEvent::MouseMove, QPoint(40, 20) - canvas.origin(), Qt::NoButton);
        QCOMPARE(readout->text(), QString("Object 1 - Ellipse"));
        // (300,30) lies in the frame but on no object.
        mouse(&canvas, QEvent::MouseMove, QPoint(300, 30) - canvas.origin(), Qt::NoButton);
        QCOMPARE(readout->text(), QString("Object 0 - Main Background"));
        // (-30,-30) lies outside the frame, so the readout is cleared.
        mouse(&canvas, QEvent::MouseMove, QPoint(-30, -30) - canvas.origin(), Qt::NoButton);
        QVERIFY(readout->text().isEmpty());
    }

    void clickingSelectsAndArrowKeysNudge() {
        auto main = start();
        main->action("btnEllipse")->trigger();
        main->action("btnRectangle")->trigger();
        CanvasWidget& canvas = main->activeProjectWindow()->canvas();
        // Both lie at 0,0; the rectangle is on top. A click on the background selects it.
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(300, 30) - canvas.origin());
        QCOMPARE(project(*main).LiveFrame().currentLayer(), 0);
        // (5,5) lies in both objects; the top one, the rectangle at index 2, is selected.
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(5, 5) - canvas.origin());
        QCOMPARE(project(*main).LiveFrame().currentLayer(), 2);
        // Shift+Right moves by 10 and plain Down by 1, and only the selected rectangle moves.
        QTest::keyClick(&canvas, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&canvas, Qt::Key_Down);
        const QStringList lines = liveLines(*main);
        QCOMPARE(DecodeInt(lines[2], "X"), 10);
        QCOMPARE(DecodeInt(lines[2], "Y"), 1);
        QCOMPARE(DecodeInt(lines[1], "X"), 0);
    }
};

MORLO_TEST(CanvasObjectsTests)
#include "canvas_objects_tests.moc"
