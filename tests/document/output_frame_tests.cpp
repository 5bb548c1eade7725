// Frames drawn for output: what cannot show is left undrawn without changing a pixel of the result, and a
// frame beyond the budget is refused.

#include "common/test_registry.h"
#include "document/frame_layers.h"
#include "document/output_frame.h"
#include "model/default_lines.h"
#include "model/object_line.h"

#include <QTest>

using namespace morlo;

namespace {

// The frame every test draws, 60 x 40 = 2400 pixels; at four bytes a pixel that is the 9600 bytes
// of background the budget rows count.
const QSize kFrame(60, 40);

QString background() {
    // Both W= and H= of the default background are overwritten, so the frame under test is kFrame
    // whatever size the default line holds.
    return ReplaceValue(ReplaceValue(DefaultBackgroundLine(), "W=", kFrame.width()), "H=", kFrame.height());
}

// A shape line with the given values ("X=5", "Angle=30"...) over the defaults of its kind.
QString shape(ObjectKind kind, const QStringList& values) {
    // Each value is split at its first '=' and the '=' stays with the key: "X=5" gives eq 1, key
    // "X=" and value "5", the key form ReplaceValue is given elsewhere ("Angle=").
    QString line = NewObjectLine(kind);
    for (const QString& value : values) {
        const qsizetype eq = value.indexOf('=');
        line = ReplaceValue(line, value.left(eq + 1), value.mid(eq + 1));
    }
    return line;
}

QImage composeAll(LayerStack& view) {
    // The area starts at the background layer's position rather than at the origin, so both stacks
    // are composed over exactly the same rectangle.
    return view.compose(QRect(view.layer(0).position, kFrame));
}

} // namespace

class OutputFrameTests : public QObject {
    Q_OBJECT
private slots:
    // Indexes count the background as 0 and the objects from 1; the border, added last by the
    // test, is never listed.
    void layersThatCannotShowAreNotDrawn_data() {
        QTest::addColumn<QStringList>("objects");
        QTest::addColumn<QList<int>>("undrawn"); // layer indexes left empty
        // A rectangle as large as the frame; the last rows keep it but make it half transparent,
        // rotated or unfilled, and each of those stops it hiding what lies below.
        const QString cover = shape(ObjectKind::Rectangle, {"W=60", "H=40", "BackgrColor=255"});
        const QString ellipse = shape(ObjectKind::Ellipse, {"X=10", "Y=5", "W=30", "H=20"});
        QTest::newRow("all show") << QStringList{ellipse, shape(ObjectKind::Polygon, {"Angle=30"})}
                                  << QList<int>{};
        QTest::newRow("hidden") << QStringList{shape(ObjectKind::Ellipse, {"Visible=0"}), ellipse}
                                << QList<int>{1};
        QTest::newRow("fully transparent")
            << QStringList{shape(ObjectKind::Rectangle, {"Transp=0"})} << QList<int>{1};
        // X=60 puts the left edge on the frame's right edge (width 60), so no pixel of the
        // rectangle falls inside.
        QTest::newRow("outside right")
            << QStringList{shape(ObjectKind::Rectangle, {"X=60"}), ellipse} << QList<int>{1};
        QTest::newRow("rotated outside left")
            << QStringList{shape(ObjectKind::Ellipse, {"X=-100", "W=50", "Angle=30"})} << QList<int>{1};
        // Most of the rectangle lies left of the frame; this row checks that the rotated shape's
        // own bounds, not X alone, decide whether it can show.
        QTest::newRow("rotated into the frame")
            << QStringList{shape(ObjectKind::Rectangle, {"X=-40", "W=49", "H=10", "Angle=45"})}
            << QList<int>{};
        // The cover lies above both the background and the ellipse, so both are left undrawn while
        // the cover itself is drawn.
        QTest::newRow("under an opaque cover") << QStringList{ellipse, cover} << QList<int>{0, 1};
        // Only the background lies under the cover; the ellipse above it still shows.
        QTest::newRow("cover under others") << QStringList{cover, ellipse} << QList<int>{0};
        QTest::newRow("half-transparent cover")
            << QStringList{ellipse, ReplaceValue(cover, "Transp=", 200)} << QList<int>{};
        QTest::newRow("rotated cover")
            << QStringList{ellipse, ReplaceValue(cover, "Angle=", 3)} << QList<int>{};
        QTest::newRow("cover without fill")
            << QStringList{ellipse, ReplaceValue(cover, "FillType=", 5)} << QList<int>{};
        // The rectangle fills only half the frame width, so nothing below it is hidden.
        QTest::newRow("partly covered")
            << QStringList{ellipse, shape(ObjectKind::Rectangle, {"W=30", "H=40"})} << QList<int>{};
    }
    void layersThatCannotShowAreNotDrawn() {
        QFETCH(QStringList, objects);
        QFETCH(QList<int>, undrawn);
        // A drawn border takes its size from the background, which is drawn first for that.
        const QString border = ReplaceValue(DefaultBorderLine(), "AddBorders=", 1);
        const QStringList lines = QStringList{background()} + objects + QStringList{border};
        RenderContext context;
        LayerStack all;
        all.tag = 1;
        // The reference stack draws every layer; its picture is the expected result, and its null
        // bitmaps mark layers with no pixels at all.
        UpdateFrameLayers(all, lines, context);
        LayerStack bounded;
        bounded.tag = 1;
        QString error;
        // Twice: the second time the layers of the first are kept.
        for (int run = 0; run < 2; ++run) {
            // On the second pass bounded still holds the first pass's layers, so this also checks
            // that a reused stack is drawn to the same result.
            QVERIFY2(DrawFrameForOutput(bounded, lines, context, kFrame, &error), qPrintable(error));
            QCOMPARE(composeAll(bounded), composeAll(all));
            // A layer must be null exactly when the row lists it, or when the full draw left it
            // null as well.
            for (int i = 0; i < bounded.count(); ++i)
                QCOMPARE(bounded.layer(i).bitmap.isNull(),
                         undrawn.contains(i) || all.layer(i).bitmap.isNull());
        }
    }

    void frameBeyondTheBudgetIsRefused_data() {
        QTest::addColumn<qint64>("layerBytes");
        QTest::addColumn<qint64>("work");
        QTest::addColumn<QString>("reason");
        // Three half-transparent rectangles of 50 x 30 pixels: 6000 bytes and about 9000 pixels of work
        // each, besides the background of 9600 bytes.
        QTest::newRow("within") << qint64(40000) << qint64(100000) << QString();
        // 20000 bytes is less than 9600 + 3 x 6000 = 27600, so the memory check refuses; the 40000
        // of the other rows is enough.
        QTest::newRow("memory") << qint64(20000) << qint64(100000) << "MiB of memory to draw";
        // 20000 pixels of work is less than 3 x 9000 = 27000, so the work check refuses while
        // memory would pass.
        QTest::newRow("work") << qint64(40000) << qint64(20000) << "million pixels of drawing";
    }
    void frameBeyondTheBudgetIsRefused() {
        QFETCH(qint64, layerBytes);
        QFETCH(qint64, work);
        QFETCH(QString, reason);
        // Transp=128 keeps each rectangle half transparent, so none hides another and all three
        // must be drawn and counted.
        const QString rect = shape(ObjectKind::Rectangle, {"W=50", "H=30", "Transp=128"});
        const QStringList lines{background(), rect, rect, rect, DefaultBorderLine()};
        LayerStack view;
        view.tag = 1;
        QString error;
        FrameBudget budget;
        budget.layerBytes = layerBytes;
        budget.work = work;
        // Drawing succeeds only in the row whose reason is empty.
        QCOMPARE(DrawFrameForOutput(view, lines, RenderContext{}, kFrame, &error, budget), reason.isEmpty());
        // An empty reason is contained in any string, so the "within" row passes whatever error
        // holds; the others need the error to name the budget that was exceeded.
        QVERIFY2(error.contains(reason), qPrintable(error));
        if (!reason.isEmpty()) {
            // A refused frame leaves every layer null, not a partly drawn stack.
            for (int i = 0; i < view.count(); ++i)
                QVERIFY(view.layer(i).bitmap.isNull());
        }
    }
};

MORLO_TEST(OutputFrameTests)
#include "output_frame_tests.moc"
