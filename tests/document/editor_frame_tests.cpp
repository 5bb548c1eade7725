// The editor draws its live frame within the bounds output keeps: beyond them the frame shows without the
// layers that do not fit, the user is told once, the lines stay whole, and an unchanged layer is not drawn
// again when the frame changes.

#include "common/test_registry.h"
#include "document/editor_frame.h"
#include "document/frame_layers.h"
#include "document/object_operations.h"
#include "document/project.h"

#include <QTest>

using namespace morlo;

namespace {

struct ErrorRecorder : ProjectObserver {
    QStringList errors;
    void problemReported(const QString& message) override { errors << message; }
};

qint64 heldUpTo(const LayerStack& view, int last) {
    qint64 bytes = 0;
    for (int i = 0; i <= last; ++i)
        bytes += LayerHeldBytes(view, i);
    return bytes;
}

} // namespace

class EditorFrameTests : public QObject {
    Q_OBJECT
private slots:
    void aFrameBeyondTheBoundsShowsWithoutTheLayersThatDoNotFit_data() {
        QTest::addColumn<bool>("byMemory");
        QTest::newRow("memory") << true;
        QTest::newRow("drawing") << false;
    }
    void aFrameBeyondTheBoundsShowsWithoutTheLayersThatDoNotFit() {
        QFETCH(bool, byMemory);
        ErrorRecorder recorder;
        Project project(&recorder);
        project.NewProject({}, "/tmp");
        for (int i = 0; i < 8; ++i)
            AddObject(project, i % 2 ? ObjectKind::Ellipse : ObjectKind::Text);
        project.AddFrame();
        project.StoreCurrentFrame();
        const QStringList lines = project.Frames()[2];
        const int count = int(lines.size());
        QVERIFY(recorder.errors.isEmpty());

        // Bounds that the five lowest layers fit and the sixth does not.
        FrameBudget budget;
        if (byMemory)
            budget.layerBytes = heldUpTo(project.LiveFrame(), 4) + LayerHeldBytes(project.LiveFrame(), 5) / 2;
        else
            budget.work = 5 * kDrawingWorkPerLine + heldUpTo(project.LiveFrame(), 4) / 2 + 1; // 2 per pixel
        project.SetDrawingBudget(budget);
        project.FirstFrame();
        const LayerStack& view = project.LiveFrame();
        QCOMPARE(project.LayersLeftOut(), count - 5);
        for (int i = count - project.LayersLeftOut(); i < count; ++i)
            QVERIFY(view.layer(i).bitmap.isNull());
        QVERIFY(!view.layer(1).bitmap.isNull());
        QCOMPARE(FrameLinesOf(view), lines); // nothing of the frame is lost
        QCOMPARE(recorder.errors.size(), 1);

        // The next frame keeps what it shares with this one, and shows the same layers; told once.
        const qint64 kept = view.layer(1).bitmap.cacheKey();
        const int leftOut = project.LayersLeftOut();
        project.NextFrame();
        QCOMPARE(view.layer(1).bitmap.cacheKey(), kept);
        QCOMPARE(project.LayersLeftOut(), leftOut);
        QCOMPARE(recorder.errors.size(), 1);

        // Within the default bounds everything shows again.
        project.SetDrawingBudget(FrameBudget());
        project.FirstFrame();
        QCOMPARE(project.LayersLeftOut(), 0);
        for (int i = 0; i < count; ++i)
            if (lines[i].startsWith("Text") || lines[i].startsWith("Ellipse"))
                QVERIFY(!view.layer(i).bitmap.isNull());
    }
};

MORLO_TEST(EditorFrameTests)
#include "editor_frame_tests.moc"
