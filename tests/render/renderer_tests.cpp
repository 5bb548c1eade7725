/*
 * Checks the layer renderer end to end through the test helpers: OneObject draws one object line
 * into a layer and exposes its bitmap, layer, stack and redraw, LineWith and NewObjectLine build
 * object lines from key and value pairs, and RepaintLayer draws one layer of a LayerStack under a
 * RenderContext. The shape tests pin exact pixels of rectangles, ellipses, rounded rectangles and
 * polygons, including outline rings, soft edges, gradients and key colours, and check that empty,
 * oversized and hostile values stay bounded. The frame tests cover reuse of a cached picture, the
 * shared memory budget, backgrounds, bevelled borders and when drawing happens at all. The picture
 * tests read image files from a temporary folder and expect an empty layer for unsafe or
 * unreadable names.
 */
#include "common/test_registry.h"
#include "model/default_lines.h"
#include "model/object_line.h"
#include "render/key_color_pass.h"
#include "render/layer_renderer.h"
#include "render/render_test_support.h"
#include "render/shape_layer.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;
using namespace morlo::test;

namespace {

constexpr int kRed = 255;
constexpr int kYellow = 8978431;

// True when every pixel of the rectangle has the colour and alpha.
bool AllPixels(const QImage& image, QRect area, int color, int alpha) {
    // The loops include the rectangle's bottom and right edges. The colour is compared only when
    // the expected alpha is 255, so a check for alpha 0 tests transparency alone and ignores the
    // colour.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (AlphaAt(image, x, y) != alpha || (alpha == 255 && ColorAt(image, x, y) != color))
                return false;
    return true;
}

// Passing alpha 0 means only the alpha of each pixel is checked; the colour argument is ignored.
bool AllTransparent(const QImage& image) {
    return AllPixels(image, image.rect(), 0, 0);
}

} // namespace

// Each slot builds a single object through OneObject and inspects its bitmap and layer fields.
class ShapeLayerTests : public QObject {
    Q_OBJECT
private slots:
    void rectangleHasNestedRingsInsideItsBox() {
        // The default rectangle is 80 x 40. X, Y and Transp go to the layer's placement fields and
        // leave the bitmap untouched.
        OneObject object(LineWith(ObjectKind::Rectangle, {{"X=", 7}, {"Y=", -3}, {"Transp=", 128}}));
        const QImage& bitmap = object.bitmap();
        // Rectangles are drawn at scale 1, so the bitmap is exactly the box, unlike the ellipse
        // below, which is drawn at four times its size.
        QCOMPARE(bitmap.size(), QSize(80, 40));
        QCOMPARE(object.layer().effectiveWidth(), 80);
        QCOMPARE(object.layer().position, QPoint(7, -3));
        QCOMPARE(object.layer().transparency, 128);
        // The three outline rings sit at offsets 0, 1 and 2 from the edge. The top, bottom and
        // right edges of each ring are checked here.
        for (int ring = 0; ring < 3; ++ring) {
            QVERIFY(AllPixels(bitmap, QRect(ring, ring, 80 - 2 * ring, 1), kRed, 255));
            QVERIFY(AllPixels(bitmap, QRect(ring, 39 - ring, 80 - 2 * ring, 1), kRed, 255));
            QVERIFY(AllPixels(bitmap, QRect(79 - ring, ring, 1, 40 - 2 * ring), kRed, 255));
        }
        // The interior lies inside the three rings: 80 - 6 = 74 wide and 40 - 6 = 34 high.
        QVERIFY(AllPixels(bitmap, QRect(3, 3, 74, 34), kYellow, 255));
    }

    void rectangleWithoutFillKeepsOnlyItsRings() {
        // FillType 5 leaves the interior clear while the outline rings stay opaque.
        OneObject object(LineWith(ObjectKind::Rectangle, {{"FillType=", 5}}));
        QVERIFY(AllPixels(object.bitmap(), QRect(3, 3, 74, 34), 0, 0));
        QVERIFY(AllPixels(object.bitmap(), QRect(0, 0, 80, 3), kRed, 255));
    }

    void ellipseIsDrawnAtFourTimesItsSizeWithInsetOutline() {
        OneObject object(NewObjectLine(ObjectKind::Ellipse));
        const QImage& bitmap = object.bitmap();
        // An 80 x 40 box is drawn at 320 x 160, and displayWidth and displayHeight keep the
        // unscaled size.
        QCOMPARE(bitmap.size(), QSize(320, 160));
        QCOMPARE(object.layer().displayWidth, 80);
        QCOMPARE(object.layer().displayHeight, 40);
        // The 12-pixel pen is centred on the edge of the box inset by 6: across the middle row it covers
        // columns 0..11 and 308..319, the fill lies between.
        const int middle = 80;
        QCOMPARE(ColorAt(bitmap, 0, middle), kRed);
        QVERIFY(AllPixels(bitmap, QRect(2, middle, 10, 1), kRed, 255));
        QCOMPARE(ColorAt(bitmap, 12, middle), kYellow);
        QVERIFY(AllPixels(bitmap, QRect(308, middle, 10, 1), kRed, 255));
        QCOMPARE(ColorAt(bitmap, 319, middle), kRed);
        QCOMPARE(ColorAt(bitmap, 160, 80), kYellow);
        // Column 1 and w - 2 are softened; the corners of the box are outside the ellipse.
        QCOMPARE(AlphaAt(bitmap, 1, middle), 50);
        QCOMPARE(AlphaAt(bitmap, 318, middle), 50);
        // Column 0 lies outside the softened rows and columns, so the outline stays fully opaque
        // there.
        QCOMPARE(AlphaAt(bitmap, 0, middle), 255);
        QCOMPARE(AlphaAt(bitmap, 0, 0), 0);
        QCOMPARE(AlphaAt(bitmap, 319, 159), 0);
        QCOMPARE(AlphaAt(bitmap, 160, 0), 0); // the top of the outline reaches row 1, not row 0
        QCOMPARE(AlphaAt(bitmap, 160, 1), 50);
        // Row 158 is h - 2. It is softened because the ellipse softens all four sides.
        QCOMPARE(AlphaAt(bitmap, 160, 158), 50);
        // Row 2 is neither softened nor outside the outline, so it is opaque.
        QCOMPARE(AlphaAt(bitmap, 160, 2), 255);
    }

    void roundedRectangleSoftensOnlyTopAndLeft() {
        OneObject object(NewObjectLine(ObjectKind::RoundedRectangle));
        const QImage& bitmap = object.bitmap();
        QCOMPARE(bitmap.size(), QSize(320, 160));
        // Pen 12, inset 7: the outline runs from column 1 to column 318 across the middle.
        QCOMPARE(AlphaAt(bitmap, 0, 80), 0);
        QCOMPARE(AlphaAt(bitmap, 1, 80), 50);
        QCOMPARE(ColorAt(bitmap, 318, 80), kRed);
        QCOMPARE(AlphaAt(bitmap, 318, 80), 255);
        QCOMPARE(AlphaAt(bitmap, 160, 1), 50);
        // Row 158 keeps alpha 255 because the rounded rectangle softens only row 1 and column 1.
        QCOMPARE(AlphaAt(bitmap, 160, 158), 255);
        // Column 319 lies past the outline's last column, 318, so it is clear.
        QCOMPARE(AlphaAt(bitmap, 319, 80), 0);
        // Corners are rounded: the corner pixel of the box stays transparent, the centre is filled.
        QCOMPARE(AlphaAt(bitmap, 2, 2), 0);
        QCOMPARE(ColorAt(bitmap, 160, 80), kYellow);
    }

    void polygonVerticesRoundTiesToEven() {
        // rx = 40 - 1.5 - 1 = 37.5, ry = 17.5: Round(77.5) = 78, Round(2.5) = 2, Round(37.5) = 38.
        const QVector<QPoint> diamond = PolygonVertices(4, 80, 40, 3);
        // The list starts at the bottom centre and runs bottom, right, top, left, then repeats the
        // first point to close the path.
        QCOMPARE(diamond, (QVector<QPoint>{{40, 38}, {78, 20}, {40, 2}, {2, 20}, {40, 38}}));
        // Three corners: the last vertex is the bottom centre, so the triangle points down.
        const QVector<QPoint> triangle = PolygonVertices(3, 80, 40, 3);
        // Three corners give four points: the three vertices plus the closing repeat.
        QCOMPARE(triangle.size(), 4);
        QCOMPARE(triangle.first(), QPoint(40, 38));
        QVERIFY(triangle[1].y() < 20 && triangle[2].y() < 20);
        // A tie that depends on sin(pi) being exactly 0: W 81 puts vertex 2 of 4 at x = 40.5 -> 40.
        QCOMPARE(PolygonVertices(4, 81, 40, 3)[2].x(), 40);
        // Zero corners give an empty list, not a single closing point.
        QVERIFY(PolygonVertices(0, 80, 40, 3).isEmpty());
        // A huge corner count is capped at kMaxPolygonVertices, plus one point for the closing
        // repeat.
        QCOMPARE(PolygonVertices(1 << 30, 80, 40, 3).size(), kMaxPolygonVertices + 1);
    }

    void polygonIsDrawnThroughItsScaledVertices() {
        OneObject object(NewObjectLine(ObjectKind::Polygon));
        const QImage& bitmap = object.bitmap();
        QCOMPARE(bitmap.size(), QSize(320, 160));
        // The vertices are computed at the 80 x 40 display size, so multiplying them by the scale
        // of 4 lands each one on an outline pixel of the bitmap.
        for (const QPoint vertex : PolygonVertices(4, 80, 40, 3))
            QCOMPARE(ColorAt(bitmap, vertex.x() * 4, vertex.y() * 4), kRed);
        QCOMPARE(ColorAt(bitmap, 160, 80), kYellow);
        QCOMPARE(AlphaAt(bitmap, 0, 0), 0);
        QCOMPARE(AlphaAt(bitmap, 319, 159), 0);
        // Two corners give no filled area: only the stroked line between them.
        object.redraw(LineWith(ObjectKind::Polygon, {{"Radius=", 2}}));
        // The surface keeps its full 4x size even when the polygon encloses no area.
        QCOMPARE(object.bitmap().size(), QSize(320, 160));
        QCOMPARE(AlphaAt(object.bitmap(), 40, 80), 0);
    }

    void gradientReplacesTheGradientKeyButNotTheOutline() {
        // Rows from black to red over 40 rows; the 3 outline rings keep BorderColor.
        OneObject object(LineWith(
            ObjectKind::Rectangle,
            {{"FillType=", 1}, {"BorderColor=", 0xff0000}, {"GradColor1=", 0}, {"GradColor2=", 0x0000c8}}));
        const QImage& bitmap = object.bitmap();
        // Column 0 lies in the outline rings, so it keeps BorderColor instead of the gradient.
        QCOMPARE(ColorAt(bitmap, 0, 10), 0xff0000);
        // GradColor1 is 0, so row y takes the value y * 5. Rows 3 and 36 are the first and last
        // rows inside the three rings.
        for (int y : {3, 10, 36})
            QCOMPARE(ColorAt(bitmap, 40, y), y * 5); // step 200 / 40 = 5
        // Mirrored columns on an ellipse, scale 4: the centre column has colour 2.
        OneObject ellipse(
            LineWith(ObjectKind::Ellipse, {{"FillType=", 4}, {"GradColor1=", 0}, {"GradColor2=", 0x0000c8}}));
        QCOMPARE(ColorAt(ellipse.bitmap(), 160, 80), 0x0000c8);
    }

    void userColoursEqualToKeyColours() {
        // A fill equal to the transparent key comes out transparent.
        OneObject clear(LineWith(ObjectKind::Rectangle, {{"BackgrColor=", kTransparentKeyColor}}));
        // A fill equal to the transparent key is cleared, while the outline at (0, 0) keeps its
        // red.
        QCOMPARE(AlphaAt(clear.bitmap(), 40, 20), 0);
        QCOMPARE(ColorAt(clear.bitmap(), 0, 0), kRed);
        // A solid fill equal to the gradient key keeps its colour.
        OneObject solid(LineWith(ObjectKind::Rectangle, {{"BackgrColor=", kGradientKeyColor}}));
        // Without a gradient fill there are no gradient lines, so a pixel matching the gradient
        // key is left as it is.
        QCOMPARE(ColorAt(solid.bitmap(), 40, 20), kGradientKeyColor);
        QCOMPARE(AlphaAt(solid.bitmap(), 40, 20), 255);
        // An outline equal to the gradient key takes the gradient when the fill is a gradient.
        OneObject outlined(LineWith(ObjectKind::Rectangle, {{"FillType=", 1},
                                                            {"BorderColor=", kGradientKeyColor},
                                                            {"GradColor1=", 0x00ff00},
                                                            {"GradColor2=", 0x00ff00}}));
        // Both gradient colours are equal, so every gradient line has that colour, including row 0
        // of the outline.
        QCOMPARE(ColorAt(outlined.bitmap(), 0, 0), 0x00ff00);
    }

    void invisibleShapesAreTransparent() {
        OneObject object(LineWith(ObjectKind::Ellipse, {{"Visible=", 0}}));
        // An invisible shape still gets its full 4x bitmap, but every pixel in it is clear.
        QCOMPARE(object.bitmap().size(), QSize(320, 160));
        QVERIFY(AllTransparent(object.bitmap()));
    }

    void outlineWidthZeroDrawsOnlyTheFill() {
        OneObject object(LineWith(ObjectKind::Ellipse, {{"BorderW=", 0}}));
        const QImage& bitmap = object.bitmap();
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                QVERIFY(AlphaAt(bitmap, x, y) != 255 || ColorAt(bitmap, x, y) == kYellow);
        // Without a pen the fill reaches column 0 on the middle row.
        QCOMPARE(ColorAt(bitmap, 0, 80), kYellow);
    }

    void emptyAndOversizedShapesLeaveNoStaleBitmap_data() {
        // Each row gives a size that must yield no picture: zero, negative, or beyond the size
        // limits named in the row.
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("zero width") << 0 << 40;
        QTest::newRow("zero height") << 80 << 0;
        QTest::newRow("negative") << -5 << 40;
        QTest::newRow("wider than a frame can be") << 4097 << 10;
        QTest::newRow("the 8-character value limit") << 99999999 << 99999999;
    }
    void emptyAndOversizedShapesLeaveNoStaleBitmap() {
        QFETCH(int, w);
        QFETCH(int, h);
        for (ObjectKind kind : {ObjectKind::Rectangle, ObjectKind::Ellipse, ObjectKind::Polygon}) {
            // Each kind first draws its default line, so the test shows that the old bitmap is
            // dropped rather than never made.
            OneObject object(NewObjectLine(kind));
            QVERIFY(!object.bitmap().isNull());
            object.redraw(LineWith(kind, {{"W=", w}, {"H=", h}}));
            QVERIFY(object.bitmap().isNull());
            QCOMPARE(object.layer().effectiveWidth(), 0);
            // An empty layer has width 0, so hitTest at (1, 1) falls through to layer 0.
            QCOMPARE(object.stack.hitTest(QPoint(1, 1)), 0); // the background, not the empty layer
            // Composing over the empty layer shows the background colour.
            QCOMPARE(ColorAt(object.stack.compose(QRect(0, 0, 4, 4)), 1, 1), 16777215);
        }
    }

    void hugeShapesAreDrawnAtASmallerScale() {
        OneObject object(LineWith(ObjectKind::Ellipse, {{"W=", 4000}, {"H=", 3000}}));
        const QImage& bitmap = object.bitmap();
        QCOMPARE(bitmap.size(), QSize(4000, 3000)); // scale 1: 4x and 2x exceed the surface limit
        QCOMPARE(object.layer().displayWidth, 4000);
        // The product is taken in 64 bits so that the comparison cannot overflow int.
        QVERIFY(static_cast<std::int64_t>(bitmap.width()) * bitmap.height() <= kMaxScratchPixels);
        QCOMPARE(ColorAt(bitmap, 2000, 1500), kYellow);
    }

    void hostileValuesStayBounded() {
        OneObject object(
            LineWith(ObjectKind::RoundedRectangle,
                     {{"BorderW=", 99999999}, {"Radius=", -99999999}, {"Transp=", 1000}, {"Angle=", 725}}));
        // Even with a huge outline and a negative radius, the rounded rectangle keeps its normal
        // 4x surface.
        QCOMPARE(object.bitmap().size(), QSize(320, 160));
        // Transp 1000 is clamped to 255.
        QCOMPARE(object.layer().transparency, 255);
        // Angle 725 is brought into range as 725 - 720 = 5.
        QCOMPARE(object.layer().rotation, 5.0);
        object.redraw(LineWith(ObjectKind::Rectangle, {{"BorderW=", 99999999}}));
        // An outline wider than the box covers every pixel with the outline colour.
        QVERIFY(AllPixels(object.bitmap(), object.bitmap().rect(), kRed, 255));
        object.redraw(LineWith(ObjectKind::Polygon, {{"Radius=", 99999999}, {"BorderW=", -7}}));
        // A huge corner value and a negative outline still give a drawn surface of the usual size.
        QCOMPARE(object.bitmap().size(), QSize(320, 160));
        // A hugely negative outline puts the vertices far outside the surface.
        object.redraw(LineWith(ObjectKind::Polygon, {{"Radius=", 5}, {"BorderW=", -99999999}}));
        QCOMPARE(object.bitmap().size(), QSize(320, 160));
    }
};

class FrameLayerTests : public QObject {
    Q_OBJECT
private slots:
    // A shape or text that only moves, turns or fades keeps its picture; anything else draws it again.
    void placementAloneKeepsThePicture_data() {
        // line is the original, moved changes only placement, and recoloured changes one colour.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("recoloured");
        const QString ellipse = NewObjectLine(ObjectKind::Ellipse);
        const QString text = NewObjectLine(ObjectKind::Text);
        QTest::newRow("ellipse") << ellipse
                                 << LineWith(ellipse,
                                             {{"X=", 40}, {"Y=", -3}, {"Angle=", 30}, {"Transp=", 99}})
                                 << LineWith(ellipse, {{"BackgrColor=", 255}});
        QTest::newRow("text") << text << LineWith(text, {{"X=", 7}, {"Angle=", 90}})
                              << LineWith(text, {{"FColor=", 255}});
    }
    void placementAloneKeepsThePicture() {
        QFETCH(QString, line);
        QFETCH(QString, moved);
        QFETCH(QString, recoloured);
        OneObject object(line);
        // The cacheKey changes whenever the image data is altered, so an equal key after redraw
        // means the picture was kept rather than drawn again.
        const qint64 drawn = object.bitmap().cacheKey();
        object.redraw(moved);
        QCOMPARE(object.bitmap().cacheKey(), drawn);
        // The kept picture and the placement fields must match a fresh draw of the moved line.
        OneObject fresh(moved);
        QCOMPARE(object.layer().position, fresh.layer().position);
        QCOMPARE(object.layer().rotation, fresh.layer().rotation);
        QCOMPARE(object.layer().transparency, fresh.layer().transparency);
        QCOMPARE(object.bitmap(), fresh.bitmap());
        object.redraw(recoloured);
        // A colour change must produce new data with the same pixels that a fresh draw of that
        // line would give.
        QVERIFY(object.bitmap().cacheKey() != drawn);
        QCOMPARE(object.bitmap(), OneObject(recoloured).bitmap());
        // A bitmap changed by anyone else is drawn again even for a move.
        object.layer().bitmap.fill(Qt::transparent);
        object.redraw(LineWith(recoloured, {{"X=", 1}}));
        QCOMPARE(object.bitmap(), OneObject(recoloured).bitmap());
    }

    void layersShareOneMemoryBudget() {
        // Room for three 100x100 rectangles: the fourth is drawn empty, and redrawing one that fits keeps it.
        RenderContext context;
        // The budget is 120000 bytes, exactly three 100 x 100 bitmaps at 4 bytes per pixel.
        context.maxStackBitmapBytes = 3 * 100 * 100 * 4;
        LayerStack stack;
        const QString rectangle = LineWith(ObjectKind::Rectangle, {{"W=", 100}, {"H=", 100}});
        for (int i = 1; i <= 4; ++i) {
            stack.layer(stack.addLayer()).name = rectangle;
            RepaintLayer(stack, i, context);
        }
        QCOMPARE(stack.layer(3).bitmap.size(), QSize(100, 100));
        // The fourth rectangle would exceed the budget, so it gets a null bitmap and a display
        // width of 0.
        QVERIFY(stack.layer(4).bitmap.isNull());
        QCOMPARE(stack.layer(4).displayWidth, 0);
        // The budget is still full, yet layer 2 gets its 100 x 100 bitmap back, so a layer's own
        // current bitmap does not count against its redraw.
        RepaintLayer(stack, 2, context);
        QCOMPARE(stack.layer(2).bitmap.size(), QSize(100, 100));
        // A layer that grows beyond the budget loses its old picture instead of keeping a stale one.
        stack.layer(2).name = LineWith(ObjectKind::Rectangle, {{"W=", 200}, {"H=", 100}});
        // At 200 x 100 the layer needs 80000 bytes, but layers 1 and 3 already hold 80000 of the
        // 120000, so the draw fails and the old bitmap is dropped.
        RepaintLayer(stack, 2, context);
        QVERIFY(stack.layer(2).bitmap.isNull());
    }

    void backgroundFillsTheFrameAndSetsTheDeskColour() {
        LayerStack stack;
        stack.layer(0).name =
            LineWith(DefaultBackgroundLine(),
                     {{"W=", 30}, {"H=", 20}, {"BackgrColor=", 0x0000ff}, {"DeskTopColor=", 0x00ff00}});
        // A default RenderContext is enough to draw the background layer.
        RepaintLayer(stack, 0, RenderContext{});
        const QImage& bitmap = stack.layer(0).bitmap;
        QCOMPARE(bitmap.size(), QSize(30, 20));
        QVERIFY(AllPixels(bitmap, bitmap.rect(), 0x0000ff, 255));
        // DeskTopColor goes to stack.backgroundColor, not into the bitmap.
        QCOMPARE(stack.backgroundColor, QColor(0, 255, 0));

        stack.layer(0).name =
            LineWith(stack.layer(0).name,
                     {{"AddGrad=", 1}, {"Gradient=", 2}, {"GradColor1=", 0}, {"GradColor2=", 100}});
        RepaintLayer(stack, 0, RenderContext{});
        // Gradient 2 is kind 3: rows mirrored about the middle, L = 10, step 10.
        QCOMPARE(ColorAt(bitmap.isNull() ? stack.layer(0).bitmap : stack.layer(0).bitmap, 5, 0), 0);
        // Row 3 takes 3 * 10 = 30, and row 17 mirrors back to i = 3, which gives the same value.
        QCOMPARE(ColorAt(stack.layer(0).bitmap, 5, 3), 30);
        QCOMPARE(ColorAt(stack.layer(0).bitmap, 5, 17), 30);
        // Row 10 is the middle and reaches GradColor2 exactly.
        QCOMPARE(ColorAt(stack.layer(0).bitmap, 5, 10), 100);

        // The same line again keeps the picture and still sets the desk colour; an unknown gradient kind
        // paints black.
        const qint64 drawn = stack.layer(0).bitmap.cacheKey();
        // backgroundColor is set to red first, so the unchanged repaint below must set the desk
        // colour again.
        stack.backgroundColor = Qt::red;
        RepaintLayer(stack, 0, RenderContext{});
        QCOMPARE(stack.layer(0).bitmap.cacheKey(), drawn);
        QCOMPARE(stack.backgroundColor, QColor(0, 255, 0));
        // Gradient 7 is not a known kind, so every pixel is opaque black.
        stack.layer(0).name = LineWith(stack.layer(0).name, {{"Gradient=", 7}});
        RepaintLayer(stack, 0, RenderContext{});
        QVERIFY(AllPixels(stack.layer(0).bitmap, stack.layer(0).bitmap.rect(), 0, 255));
    }

    void borderRingsFollowTheCornerRule() {
        LayerStack stack;
        // The border layer takes its 20 x 14 size from this background.
        stack.layer(0).name = LineWith(DefaultBackgroundLine(), {{"W=", 20}, {"H=", 14}});
        RepaintLayer(stack, 0, RenderContext{});
        // An empty layer is added in between, so the border ends up at index 2 rather than
        // directly above the background.
        stack.addLayer();
        const int top = stack.addLayer();
        // Col1 band, Col2 highlight, Col3 shadow; outer raised, inner inset.
        stack.layer(top).name = LineWith(DefaultBorderLine(), {{"AddBorders=", 1},
                                                               {"OuterStyle=", 2},
                                                               {"InnerStyle=", 1},
                                                               {"W1=", 1},
                                                               {"W2=", 4},
                                                               {"Col1=", 1},
                                                               {"Col2=", 2},
                                                               {"Col3=", 3}});
        RepaintLayer(stack, top, RenderContext{});
        const Layer& layer = stack.layer(top);
        const QImage& bitmap = layer.bitmap;
        QCOMPARE(bitmap.size(), QSize(20, 14));
        QCOMPARE(layer.position, QPoint(0, 0));
        // Drawing a border locks its layer and leaves the current layer at 0.
        QVERIFY(layer.locked);
        QCOMPARE(stack.currentLayer(), 0);

        // Ring 0, raised: top and left in Col2; the top-right and bottom-right corners take the right and
        // bottom edges' Col3, the bottom-left corner the left edge's Col2.
        QCOMPARE(ColorAt(bitmap, 0, 0), 2);
        // This is the middle of the top edge of ring 0.
        QCOMPARE(ColorAt(bitmap, 10, 0), 2);
        QCOMPARE(ColorAt(bitmap, 19, 0), 3);
        QCOMPARE(ColorAt(bitmap, 19, 13), 3);
        QCOMPARE(ColorAt(bitmap, 0, 13), 2);
        // In the raised style the bottom edge is Col3.
        QCOMPARE(ColorAt(bitmap, 10, 13), 3);
        // Rings 1 to 4 in Col1.
        for (int d = 1; d <= 4; ++d) {
            // W2 = 4 gives band rings 1 to 4. The outer and inner bevels are each W1 = 1 ring
            // wide, which puts the inner bevel at ring 5.
            QCOMPARE(ColorAt(bitmap, d, d), 1);
            QCOMPARE(ColorAt(bitmap, 19 - d, 13 - d), 1);
        }
        // Ring 5, inset: top and left in Col3, right and bottom in Col2.
        QCOMPARE(ColorAt(bitmap, 5, 5), 3);
        // Ring 5's right edge is at column 19 - 5 = 14.
        QCOMPARE(ColorAt(bitmap, 14, 5), 2);
        // Ring 5's bottom edge is at row 13 - 5 = 8.
        QCOMPARE(ColorAt(bitmap, 10, 8), 2);
        // The bottom-left corner of ring 5 takes the left edge's Col3, following the same corner
        // rule as ring 0.
        QCOMPARE(ColorAt(bitmap, 5, 8), 3);
        // Everything inside is transparent.
        QVERIFY(AllPixels(bitmap, QRect(6, 6, 8, 2), 0, 0));

        // Without AddBorders the layer is wholly transparent.
        stack.layer(top).name = DefaultBorderLine();
        // The current layer is set to the border layer before the repaint, and the check below
        // shows that drawing a border sets it back to 0.
        stack.setCurrentLayer(top);
        RepaintLayer(stack, top, RenderContext{});
        QVERIFY(AllTransparent(stack.layer(top).bitmap));
        QCOMPARE(stack.currentLayer(), 0);
    }

    void borderWithoutOuterBevelStartsWithTheBand() {
        LayerStack stack;
        stack.layer(0).name = LineWith(DefaultBackgroundLine(), {{"W=", 12}, {"H=", 12}});
        RepaintLayer(stack, 0, RenderContext{});
        const int top = stack.addLayer();
        stack.layer(top).name = LineWith(DefaultBorderLine(), {{"AddBorders=", 1},
                                                               {"OuterStyle=", 0},
                                                               {"W1=", 2},
                                                               {"W2=", 1},
                                                               {"Col1=", 1},
                                                               {"Col2=", 2},
                                                               {"Col3=", 3}});
        RepaintLayer(stack, top, RenderContext{});
        const QImage& bitmap = stack.layer(top).bitmap;
        // With OuterStyle 0, ring 0 is already the band, one ring wide since W2 = 1.
        QCOMPARE(ColorAt(bitmap, 0, 0), 1);
        QCOMPARE(ColorAt(bitmap, 1, 1), 3); // inner bevel, inset: top in Col3
        // W1 = 2 makes the inner bevel two rings wide, rings 1 and 2.
        QCOMPARE(ColorAt(bitmap, 2, 2), 3);
        // Ring 3 is the transparent interior.
        QCOMPARE(AlphaAt(bitmap, 3, 3), 0);
    }

    void editingViewsAreDrawnOnlyWhileAProjectIsActive() {
        LayerStack stack;
        stack.layer(0).name = DefaultBackgroundLine();
        int notified = 0;
        RenderContext context;
        context.objectListChanged = [&] { ++notified; };
        context.projectActive = false;
        // With tag 0 and no active project, nothing is drawn and no notification is sent.
        RepaintLayer(stack, 0, context);
        QVERIFY(stack.layer(0).bitmap.isNull());
        QCOMPARE(notified, 0);

        stack.tag = 1; // a composition stack is always drawn, and has no object list
        RepaintLayer(stack, 0, context);
        // The default background line draws a 468 x 60 frame.
        QCOMPARE(stack.layer(0).bitmap.size(), QSize(468, 60));
        QCOMPARE(notified, 0);

        stack.tag = 0;
        context.projectActive = true;
        RepaintLayer(stack, 0, context);
        // With tag 0 and an active project, the layer is drawn and objectListChanged is called
        // once.
        QCOMPARE(notified, 1);
    }

    void unknownLinesAndBadIndexesAreIgnored() {
        LayerStack stack;
        stack.tag = 1;
        stack.layer(0).name = DefaultBackgroundLine();
        RepaintLayer(stack, 0, RenderContext{});
        const int index = stack.addLayer();
        // A second background line above layer 0 is not drawn.
        stack.layer(index).name = DefaultBackgroundLine(); // a background line above layer 0
        RepaintLayer(stack, index, RenderContext{});
        QVERIFY(stack.layer(index).bitmap.isNull());
        // A line with an unknown kind leaves the layer empty.
        stack.layer(index).name = QStringLiteral("Hexagon,X=1");
        RepaintLayer(stack, index, RenderContext{});
        QVERIFY(stack.layer(index).bitmap.isNull());
        // Indexes -1 and 7 are out of range. These calls only have to return.
        RepaintLayer(stack, -1, RenderContext{});
        RepaintLayer(stack, 7, RenderContext{});
    }

    void composedFrameShowsEveryLayer() {
        LayerStack stack;
        stack.tag = 1;
        RenderContext context;
        stack.layer(0).name =
            LineWith(DefaultBackgroundLine(), {{"W=", 100}, {"H=", 50}, {"BackgrColor=", 0xffffff}});
        RepaintLayer(stack, 0, context);
        const int rect = stack.addLayer();
        // The rectangle at (10, 5) is 80 x 40 with no outline, so its fill covers (50, 25). The
        // point (90, 40) lies past its right edge at 90 and shows the background.
        stack.layer(rect).name = LineWith(ObjectKind::Rectangle, {{"X=", 10}, {"Y=", 5}, {"BorderW=", 0}});
        RepaintLayer(stack, rect, context);
        const int border = stack.addLayer();
        stack.layer(border).name = LineWith(DefaultBorderLine(), {{"AddBorders=", 1}});
        RepaintLayer(stack, border, context);
        const QImage frame = stack.compose(QRect(0, 0, 100, 50));
        QCOMPARE(ColorAt(frame, 50, 25), kYellow);
        QCOMPARE(ColorAt(frame, 90, 40), 0xffffff);
        // The border layer lies on top. Its corner pixel shows Col2 and a pixel three in from the
        // left edge shows Col1, both read back from the default border line.
        QCOMPARE(ColorAt(frame, 0, 0), DecodeInt(DefaultBorderLine(), "Col2"));
        QCOMPARE(ColorAt(frame, 3, 25), DecodeInt(DefaultBorderLine(), "Col1"));
    }
};

class PictureLayerTests : public QObject {
    Q_OBJECT
    QTemporaryDir folder_;

    QString PictureLine(const QString& name, std::initializer_list<std::pair<const char*, int>> values) {
        // Builds a picture line for a 6 x 4 image in a 468 x 60 frame, then applies the given
        // overrides.
        return LineWith(NewPictureLine(QSize(6, 4), QSize(468, 60), name), values);
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        // Every pixel is opaque red except (0, 0), which is blue with alpha 0, so the loader must
        // keep alpha.
        QImage image(6, 4, QImage::Format_ARGB32);
        image.fill(qRgba(255, 0, 0, 255));
        image.setPixel(0, 0, qRgba(0, 0, 255, 0));
        QVERIFY(image.save(folder_.filePath("pic.png")));
        // A symbolic link to the real picture, used as one of the names that must be refused.
        QVERIFY(QFile::link(folder_.filePath("pic.png"), folder_.filePath("link.png")));
        // A BMP header that claims 5000 x 5000 pixels, with no pixel data behind it.
        QByteArray header(54, '\0');
        // Writes a 32-bit value in little-endian byte order, as BMP headers store it.
        auto put32 = [&](int at, quint32 value) {
            for (int i = 0; i < 4; ++i)
                header[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
        };
        // Standard BMP header fields: the signature, file size and pixel offset both 54, an info
        // header of 40 bytes, 5000 x 5000 pixels, 1 plane and 24 bits per pixel.
        header[0] = 'B';
        header[1] = 'M';
        put32(2, 54);
        put32(10, 54);
        put32(14, 40);
        put32(18, 5000);
        put32(22, 5000);
        header[26] = 1;
        header[28] = 24;
        QFile huge(folder_.filePath("huge.bmp"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // Only the header is written. The file closes when huge goes out of scope.
        huge.write(header);
    }

    void pictureIsReadAtItsNaturalSize() {
        LayerStack stack;
        // tag 1 makes the layer draw without an active project.
        stack.tag = 1;
        RenderContext context;
        // Picture names are resolved inside tempDir.
        context.tempDir = folder_.path();
        const int index = stack.addLayer();
        stack.layer(index).name =
            PictureLine("pic.png", {{"X=", 3}, {"Y=", 4}, {"Transp=", 99}, {"Angle=", 90}});
        RepaintLayer(stack, index, context);
        Layer& layer = stack.layer(index);
        QCOMPARE(layer.bitmap.size(), QSize(6, 4));
        // The loaded image is converted to premultiplied ARGB.
        QCOMPARE(layer.bitmap.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(AlphaAt(layer.bitmap, 0, 0), 0);
        QCOMPARE(ColorAt(layer.bitmap, 1, 0), kRed);
        QCOMPARE(layer.position, QPoint(3, 4));
        QCOMPARE(layer.transparency, 99);
        QCOMPARE(layer.rotation, 90.0);
        QCOMPARE(layer.effectiveWidth(), 6);

        // AutoSize 0: the display size is W x H while the bitmap keeps its size; invisible: transparency 0.
        stack.layer(index).name =
            PictureLine("pic.png", {{"AutoSize=", 0}, {"W=", 60}, {"H=", 0}, {"Visible=", 0}});
        RepaintLayer(stack, index, context);
        QCOMPARE(layer.bitmap.size(), QSize(6, 4));
        QCOMPARE(layer.effectiveWidth(), 60);
        QCOMPARE(layer.effectiveHeight(), 4); // 0 shows that side at its natural size
        // Visible 0 sets transparency to 0 and keeps the bitmap.
        QCOMPARE(layer.transparency, 0);
    }

    void unsafeOrUnreadablePicturesGiveAnEmptyLayer_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "none.png";
        QTest::newRow("parent folder") << "../pic.png";
        QTest::newRow("sub folder") << "sub/pic.png";
        QTest::newRow("backslash") << "sub\\pic.png";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("drive") << "c:pic.png";
        QTest::newRow("empty") << "";
        QTest::newRow("link") << "link.png";
        QTest::newRow("header beyond the pixel limit") << "huge.bmp";
        QTest::newRow("folder itself") << ".";
    }
    void unsafeOrUnreadablePicturesGiveAnEmptyLayer() {
        QFETCH(QString, name);
        LayerStack stack;
        stack.tag = 1;
        RenderContext context;
        context.tempDir = folder_.path();
        const int index = stack.addLayer();
        // A valid picture is drawn first, so the test shows that the bad name drops the old
        // bitmap.
        stack.layer(index).name = PictureLine("pic.png", {});
        RepaintLayer(stack, index, context);
        QVERIFY(!stack.layer(index).bitmap.isNull());
        // Only FileName is replaced; the rest of the picture line stays the same.
        stack.layer(index).name = ReplaceValue(PictureLine("pic.png", {}), "FileName=", name);
        RepaintLayer(stack, index, context);
        QVERIFY(stack.layer(index).bitmap.isNull());
        QCOMPARE(stack.layer(index).effectiveWidth(), 0);
    }

    // A picture that only moves, turns or fades keeps its bitmap; another display size, another file or
    // the same file written again, or the file gone, read it again.
    void movedPictureIsNotReadAgainWhileItsFileStays() {
        // A private copy lets the test rewrite and delete the file without touching pic.png.
        QVERIFY(QFile::copy(folder_.filePath("pic.png"), folder_.filePath("own.png")));
        LayerStack stack;
        stack.tag = 1;
        RenderContext context;
        context.tempDir = folder_.path();
        const int index = stack.addLayer();
        Layer& layer = stack.layer(index);
        // Sets the line, repaints, and returns the bitmap's cacheKey, so an equal key means the
        // picture was not read again.
        const auto draw = [&](const QString& line) {
            layer.name = line;
            RepaintLayer(stack, index, context);
            return layer.bitmap.cacheKey();
        };
        const qint64 first = draw(PictureLine("own.png", {}));
        QCOMPARE(draw(PictureLine("own.png", {{"X=", 40}, {"Angle=", 30}, {"Transp=", 90}})), first);
        QCOMPARE(layer.position.x(), 40);
        QCOMPARE(layer.rotation, 30.0);
        QCOMPARE(layer.transparency, 90);
        // A different display size reads the file again and produces a new key.
        QVERIFY(draw(PictureLine("own.png", {{"AutoSize=", 0}, {"W=", 12}})) != first);
        QCOMPARE(layer.effectiveWidth(), 12);

        const qint64 beforeRewrite = draw(PictureLine("own.png", {}));
        QImage blue(3, 2, QImage::Format_ARGB32);
        blue.fill(qRgba(0, 0, 255, 255));
        QVERIFY(blue.save(folder_.filePath("own.png")));
        QFile file(folder_.filePath("own.png"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The modification time is pushed 60 seconds ahead, so the rewrite is seen as newer even
        // within the file system's time resolution.
        QVERIFY(
            file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        file.close();
        // Only X changes, yet the rewritten file is read again, giving its new 3 x 2 size.
        QVERIFY(draw(PictureLine("own.png", {{"X=", 5}})) != beforeRewrite);
        QCOMPARE(layer.bitmap.size(), QSize(3, 2));

        QVERIFY(QFile::remove(folder_.filePath("own.png")));
        draw(PictureLine("own.png", {{"X=", 6}}));
        // Once the file is gone the layer is emptied rather than keeping the old picture.
        QVERIFY(layer.bitmap.isNull());
    }

    void absoluteNamesAreNotJoinedToTheFolder() {
        LayerStack stack;
        stack.tag = 1;
        RenderContext context;
        context.tempDir = QStringLiteral("/nonexistent-folder");
        const int index = stack.addLayer();
        stack.layer(index).name =
            ReplaceValue(PictureLine("x", {}), "FileName=", folder_.filePath("pic.png"));
        RepaintLayer(stack, index, context);
        QVERIFY(stack.layer(index).bitmap.isNull());
    }
};

// Registers each of the three test classes with the shared test registry.
MORLO_TEST(ShapeLayerTests)
MORLO_TEST(FrameLayerTests)
MORLO_TEST(PictureLayerTests)
#include "renderer_tests.moc"
