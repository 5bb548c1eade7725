// The geometry of the canvas as plain functions: zoom steps and the transform between view and frame,
// scrolling, the drawn bounds of turned and scaled layers, rubber-band hits, snapping, alignment and
// distribution.

#include "common/test_registry.h"
#include "document/arrange_rules.h"
#include "document/canvas_settings.h"
#include "document/canvas_view.h"
#include "document/object_bounds.h"
#include "document/snapping.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;

namespace {

Layer layerWith(QSize bitmap, QRect opaque, QPoint position, QSize display = {}, double rotation = 0) {
    Layer layer;
    layer.bitmap = QImage(bitmap, QImage::Format_ARGB32_Premultiplied);
    layer.bitmap.fill(Qt::transparent);
    for (int y = opaque.top(); y <= opaque.bottom(); ++y) {
        for (int x = opaque.left(); x <= opaque.right(); ++x)
            layer.bitmap.setPixel(x, y, qRgba(255, 0, 0, 255));
    }
    layer.position = position;
    layer.displayWidth = display.width() > 0 ? display.width() : 0;
    layer.displayHeight = display.height() > 0 ? display.height() : 0;
    layer.rotation = rotation;
    return layer;
}

} // namespace

class CanvasGeometryTests : public QObject {
    Q_OBJECT
private slots:
    void zoomStepsAndFit() {
        QCOMPARE(NextZoomStep(100), 200);
        QCOMPARE(NextZoomStep(137), 200); // a fitted zoom goes on to the next step
        QCOMPARE(NextZoomStep(1600), 1600);
        QCOMPARE(PreviousZoomStep(100), 50);
        QCOMPARE(PreviousZoomStep(137), 100);
        QCOMPARE(PreviousZoomStep(25), 25);
        QCOMPARE(FitZoom(QSize(800, 200), QSize(752, 292)), 94);
        QCOMPARE(FitZoom(QSize(10, 10), QSize(752, 292)), 1600);
        QCOMPARE(FitZoom(QSize(4096, 4096), QSize(300, 200)), 25);
    }

    void viewAndFrameMapBothWays_data() {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("scroll");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QPoint>("maximum");
        // At 100 % a frame that fits is centred as the editor always centred it (truncated division).
        QTest::newRow("100% centred")
            << QSize(468, 60) << QSize(752, 292) << 100 << QPoint() << QPoint(-142, -116) << QPoint(0, 0);
        QTest::newRow("25% centred") << QSize(800, 600) << QSize(752, 292) << 25 << QPoint()
                                     << QPoint(-276, -71) << QPoint(0, 0);
        // Wider than the view: it scrolls over the zoomed frame with a margin on each side.
        QTest::newRow("100% wide, start")
            << QSize(800, 200) << QSize(752, 292) << 100 << QPoint(0, 0) << QPoint(-16, -46) << QPoint(80, 0);
        QTest::newRow("800% scrolled") << QSize(800, 600) << QSize(752, 292) << 800 << QPoint(1000, 500)
                                       << QPoint(984, 484) << QPoint(5680, 4540);
        QTest::newRow("scroll clamped") << QSize(800, 600) << QSize(752, 292) << 200 << QPoint(-50, 99999)
                                        << QPoint(-16, 924) << QPoint(880, 940);
    }
    void viewAndFrameMapBothWays() {
        QFETCH(QSize, frame);
        QFETCH(QSize, viewport);
        QFETCH(int, zoom);
        QFETCH(QPoint, scroll);
        QFETCH(QPoint, offset);
        QFETCH(QPoint, maximum);
        const CanvasView view = ViewFor(frame, viewport, zoom, scroll);
        QCOMPARE(view.offset, offset);
        QCOMPARE(ScrollRangeFor(frame, viewport, zoom).maximum, maximum);
        // Every frame pixel's view area maps back onto that pixel, and its view pixels show it.
        for (const QPoint pixel :
             {QPoint(0, 0), QPoint(5, 7), QPoint(frame.width() - 1, frame.height() - 1)}) {
            const QRect area = view.viewArea(QRect(pixel, QSize(1, 1)));
            QVERIFY(!area.isEmpty());
            QVERIFY(view.frameArea(area).contains(pixel));
            if (zoom >= 100) {
                QCOMPARE(view.frameArea(area), QRect(pixel, QSize(1, 1)));
                QCOMPARE(view.framePixel(area.topLeft()), pixel);
                QCOMPARE(view.framePixel(area.bottomRight()), pixel);
                QCOMPARE(area.size(), QSize(zoom / 100, zoom / 100));
            }
        }
        QCOMPARE(ScrollOf(view, frame, viewport), QPoint(maximum.x() ? view.offset.x() + kScrollMargin : 0,
                                                         maximum.y() ? view.offset.y() + kScrollMargin : 0));
    }

    void zoomAroundThePointerKeepsTheFramePointUnderIt() {
        const QSize frame(800, 600), viewport(752, 292);
        const CanvasView before = ViewFor(frame, viewport, 100, CentredScroll(frame, viewport, 100));
        const QPointF pointer(300.5, 100.5);
        const QPointF framePoint = before.toFrame(pointer);
        for (int zoom : {200, 400, 1600}) {
            const CanvasView after =
                ViewFor(frame, viewport, zoom, ScrollKeeping(frame, viewport, zoom, framePoint, pointer));
            QVERIFY(std::abs(after.toView(framePoint).x() - pointer.x()) <= 0.5);
            QVERIFY(std::abs(after.toView(framePoint).y() - pointer.y()) <= 0.5);
        }
        // Near the frame's corner the range stops the scroll: the frame's edge stays at the margin.
        const CanvasView corner =
            ViewFor(frame, viewport, 800, ScrollKeeping(frame, viewport, 800, {0, 0}, {300, 100}));
        QCOMPARE(corner.toView(QPointF(0, 0)), QPointF(kScrollMargin, kScrollMargin));
    }

    void drawnBoundsFollowThePixelsScaledAndTurned_data() {
        QTest::addColumn<Layer>("layer");
        QTest::addColumn<QRect>("bounds");
        // A text's glyphs fill only part of its box.
        QTest::newRow("inset pixels")
            << layerWith({100, 50}, QRect(10, 12, 30, 20), {5, 5}) << QRect(15, 17, 30, 20);
        QTest::newRow("scaled x2") << layerWith({10, 10}, QRect(2, 2, 4, 4), {0, 0}, {20, 20})
                                   << QRect(4, 4, 8, 8);
        // A quarter turn about the box's centre (10, 5): the 20x10 box stands 10x20 about the same centre.
        QTest::newRow("quarter turn")
            << layerWith({20, 10}, QRect(0, 0, 20, 10), {0, 0}, {}, 90) << QRect(5, -5, 10, 20);
        // Pixels in the top-left quarter of the box turned counter-clockwise land in its bottom-left.
        QTest::newRow("quarter turn, part")
            << layerWith({20, 20}, QRect(0, 0, 10, 10), {0, 0}, {}, 90) << QRect(0, 10, 10, 10);
        QTest::newRow("45 degrees") << layerWith({20, 20}, QRect(0, 0, 20, 20), {0, 0}, {}, 45)
                                    << QRect(-5, -5, 30, 30);
        QTest::newRow("nothing drawn") << layerWith({30, 20}, QRect(), {3, 4}) << QRect(3, 4, 30, 20);
    }
    void drawnBoundsFollowThePixelsScaledAndTurned() {
        QFETCH(Layer, layer);
        QFETCH(QRect, bounds);
        QCOMPARE(DrawnBounds(layer), bounds);
    }

    void theRubberBandSelectsWhatItTouches() {
        const std::vector<ObjectBox> objects = {
            {1, QRect(0, 0, 10, 10)}, {2, QRect(50, 50, 10, 10)}, {3, QRect(20, 0, 5, 5)}};
        QCOMPARE(ObjectsTouching(QRect(QPoint(9, 9), QPoint(22, 2)), objects), (std::vector<int>{1, 3}));
        QCOMPARE(ObjectsTouching(QRect(QPoint(30, 30), QPoint(49, 49)), objects), std::vector<int>());
        QCOMPARE(ObjectsTouching(QRect(QPoint(59, 59), QPoint(100, 100)), objects), (std::vector<int>{2}));
        QCOMPARE(ObjectsTouching(QRect(5, 5, 1, 1), objects), std::vector<int>()); // a click
    }

    void aMovedObjectSnapsToTheNearestLine_data() {
        QTest::addColumn<QRect>("moving");
        QTest::addColumn<int>("grid");
        QTest::addColumn<QPoint>("shift");
        QTest::addColumn<double>("guideX"); // -1: none
        QTest::addColumn<double>("guideY");
        // Frame 200 x 100 (centre lines 100 and 50), another object at (120, 70) 40 x 20 (centre 140, 80).
        QTest::newRow("left edge to frame edge") << QRect(3, 30, 20, 10) << 0 << QPoint(-3, 0) << 0.0 << -1.0;
        QTest::newRow("centre to frame centre")
            << QRect(88, 30, 20, 10) << 0 << QPoint(2, 0) << 100.0 << -1.0;
        QTest::newRow("right edge to other's left")
            << QRect(96, 83, 22, 10) << 0 << QPoint(2, 2) << 120.0 << 90.0;
        QTest::newRow("centre to other's centre")
            << QRect(30, 67, 20, 30) << 0 << QPoint(0, -2) << -1.0 << 80.0;
        QTest::newRow("out of reach") << QRect(30, 20, 20, 10) << 0 << QPoint(0, 0) << -1.0 << -1.0;
        QTest::newRow("the grid takes the rest")
            << QRect(33, 17, 20, 10) << 10 << QPoint(-3, 3) << -1.0 << -1.0;
        QTest::newRow("a line before the grid") << QRect(2, 17, 20, 10) << 10 << QPoint(-2, 3) << 0.0 << -1.0;
    }
    void aMovedObjectSnapsToTheNearestLine() {
        QFETCH(QRect, moving);
        QFETCH(int, grid);
        QFETCH(QPoint, shift);
        QFETCH(double, guideX);
        QFETCH(double, guideY);
        const SnapLines lines = CollectSnapLines(QRect(0, 0, 200, 100), {QRect(120, 70, 40, 20)});
        const SnapResult result = SnapMove(moving, lines, {5.0, grid});
        QCOMPARE(result.shift, shift);
        QCOMPARE(result.guideX.value_or(-1), guideX);
        QCOMPARE(result.guideY.value_or(-1), guideY);
    }

    void aResizedEdgeSnapsAlone() {
        const SnapLines lines = CollectSnapLines(QRect(0, 0, 200, 100), {});
        // The right edge (x = 197) reaches the frame's edge at 200; the left edge is not dragged.
        SnapResizeResult result =
            SnapResize(QRect(3, 10, 194, 20), false, false, true, false, lines, {5.0, 0});
        QCOMPARE(result.rect, QRect(3, 10, 197, 20));
        QCOMPARE(result.guideX.value_or(-1), 200.0);
        QVERIFY(!result.guideY);
        // Snapping never turns the rectangle inside out.
        result = SnapResize(QRect(98, 10, 2, 20), true, false, false, false, lines, {5.0, 0});
        QCOMPARE(result.rect, QRect(99, 10, 1, 20));
    }

    void alignmentGoesToTheFrameForOneAndToTheSelectionForSeveral_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QPoint>("firstShift");
        QTest::addColumn<QPoint>("secondShift");
        // Objects (10, 10) 20 x 10 and (50, 30) 31 x 20: united (10, 10)-(81, 50), centre x 45.5, y 30.
        QTest::newRow("left") << int(Alignment::Left) << QPoint(0, 0) << QPoint(-40, 0);
        QTest::newRow("right") << int(Alignment::Right) << QPoint(51, 0) << QPoint(0, 0);
        QTest::newRow("centre") << int(Alignment::Centre) << QPoint(25, 0) << QPoint(-20, 0);
        QTest::newRow("top") << int(Alignment::Top) << QPoint(0, 0) << QPoint(0, -20);
        QTest::newRow("middle") << int(Alignment::Middle) << QPoint(0, 15) << QPoint(0, -10);
        QTest::newRow("bottom") << int(Alignment::Bottom) << QPoint(0, 30) << QPoint(0, 0);
    }
    void alignmentGoesToTheFrameForOneAndToTheSelectionForSeveral() {
        QFETCH(int, alignment);
        QFETCH(QPoint, firstShift);
        QFETCH(QPoint, secondShift);
        const QRect frame(0, 0, 468, 60);
        const std::vector<QRect> two = {QRect(10, 10, 20, 10), QRect(50, 30, 31, 20)};
        const std::vector<QPoint> shifts =
            AlignShifts(two, Alignment(alignment), AlignmentReference(two, frame));
        QCOMPARE(shifts, (std::vector<QPoint>{firstShift, secondShift}));
        // A single object centres on the frame: 468 - 31 leaves 437, so it starts at 218 (half toward left).
        const std::vector<QRect> one = {QRect(50, 30, 31, 20)};
        const QPoint centred = AlignShifts(one, Alignment::Centre, AlignmentReference(one, frame)).front();
        QCOMPARE(centred, QPoint(168, 0));
    }

    void distributionMakesEqualGaps() {
        // Sorted by left edge 0, 40, 100: widths 10, 20, 10 over 0..110 leave 70 for two gaps of 35.
        const std::vector<QRect> three = {QRect(100, 0, 10, 5), QRect(0, 0, 10, 5), QRect(40, 9, 20, 5)};
        QCOMPARE(DistributeShifts(three, Distribution::Horizontal),
                 (std::vector<QPoint>{QPoint(0, 0), QPoint(0, 0), QPoint(5, 0)}));
        // Gaps that do not divide evenly: 0..101 with heights 10 x 4 leaves 61 / 3 for each gap; every object
        // starts at its exact place rounded (30.3 and 60.7).
        const std::vector<QRect> four = {QRect(0, 0, 10, 10), QRect(0, 15, 10, 10), QRect(0, 20, 10, 10),
                                         QRect(0, 91, 10, 10)};
        QCOMPARE(DistributeShifts(four, Distribution::Vertical),
                 (std::vector<QPoint>{QPoint(0, 0), QPoint(0, 15), QPoint(0, 41), QPoint(0, 0)}));
        QCOMPARE(DistributeShifts({QRect(0, 0, 5, 5), QRect(30, 0, 5, 5)}, Distribution::Horizontal),
                 (std::vector<QPoint>{QPoint(), QPoint()}));
    }

    void canvasSettingsKeepTheirDefaultsAndLimits() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath("morlo.ini"), QSettings::IniFormat);
        QCOMPARE(ReadCanvasSettings(settings), CanvasSettings()); // grid off, 10 px, snapping to objects
        const CanvasSettings chosen{false, true, true, 24};
        WriteCanvasSettings(settings, chosen);
        QCOMPARE(ReadCanvasSettings(settings), chosen);
        for (const auto& [stored, read] :
             {std::pair{"0", kMinGridSize}, {"99999", kMaxGridSize}, {"x", kDefaultGridSize}}) {
            settings.setValue("GridSize", stored);
            QCOMPARE(ReadCanvasSettings(settings).gridSize, read);
        }
    }
};

MORLO_TEST(CanvasGeometryTests)
#include "canvas_geometry_tests.moc"
