// Moving several frames at once, as the frame strip's drag and drop does.

#include "common/test_registry.h"
#include "model/frame_order.h"

#include <QTest>

using namespace morlo;

using Frames = std::vector<int>;
// Registers the frame list type with Qt's meta-type system so QTest::addColumn and QFETCH can
// carry it as a data column.
Q_DECLARE_METATYPE(Frames)

class FrameOrderTests : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a frame count, the 1-based frames to move, the frame they are dropped before
    // (count + 1 being the end), and the expected result as old frame numbers in their new order.
    void orderAfterMove_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<Frames>("moved");
        QTest::addColumn<int>("before");
        QTest::addColumn<Frames>("order");
        QTest::newRow("one frame to the front") << 4 << Frames{3} << 1 << Frames{3, 1, 2, 4};
        QTest::newRow("one frame to the end") << 4 << Frames{1} << 5 << Frames{2, 3, 4, 1};
        // Dropping a frame before itself or before its own successor leaves the order as it was.
        QTest::newRow("dropped on itself") << 4 << Frames{2} << 2 << Frames{1, 2, 3, 4};
        QTest::newRow("dropped just after itself") << 4 << Frames{2} << 3 << Frames{1, 2, 3, 4};
        // Frame 5 is itself moved, so the block lands before frame 6, the first frame after it
        // that stays; the moved frames go in as 1, 3, 5, in their old order, not in the order they
        // were given.
        QTest::newRow("scattered frames keep their order")
            << 6 << Frames{5, 1, 3} << 5 << Frames{2, 4, 1, 3, 5, 6};
        // The target 3 lies inside the moved block 2 to 4, so nothing changes.
        QTest::newRow("a block inside the block") << 5 << Frames{2, 3, 4} << 3 << Frames{1, 2, 3, 4, 5};
        // The repeated 3 moves once; 0 and 9 name no frame and are dropped.
        QTest::newRow("repeats and strangers ignored") << 3 << Frames{3, 3, 0, 9} << 1 << Frames{3, 1, 2};
        QTest::newRow("target past the end is the end") << 3 << Frames{1} << 99 << Frames{2, 3, 1};
        QTest::newRow("nothing moved") << 3 << Frames{} << 1 << Frames{1, 2, 3};
        QTest::newRow("no frames") << 0 << Frames{1} << 1 << Frames{};
    }
    void orderAfterMove() {
        QFETCH(int, count);
        QFETCH(Frames, moved);
        QFETCH(int, before);
        QFETCH(Frames, order);
        // The result must also be a permutation of 1 to count, which the loop below checks with
        // NewFrameNumber.
        const Frames result = OrderAfterMove(count, moved, before);
        QCOMPARE(result, order);
        // Every frame is still there once.
        for (int frame = 1; frame <= count; ++frame)
            QVERIFY(NewFrameNumber(result, frame) >= 1);
    }
};

MORLO_TEST(FrameOrderTests)
#include "frame_order_tests.moc"
