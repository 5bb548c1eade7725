// Playback rules: the order of frames with and without looping, the delays as the GIF holds them, and the
// composed frames kept until their lines change.

#include "common/test_registry.h"
#include "model/default_lines.h"
#include "model/object_line.h"
#include "output/playback.h"

#include <QTest>

using namespace morlo;

class PlaybackTests : public QObject {
    Q_OBJECT
private slots:
    // Frames are numbered from 1 and 0 means no frame follows: past the last frame playback wraps
    // to 1 only when looping and otherwise gives 0, a single looping frame repeats itself, and an
    // empty animation gives 0 even when looping.
    void order_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<int>("next");
        QTest::newRow("next") << 3 << 1 << false << 2;
        QTest::newRow("last, looping") << 3 << 3 << true << 1;
        QTest::newRow("last, once") << 3 << 3 << false << 0;
        QTest::newRow("one frame looping") << 1 << 1 << true << 1;
        QTest::newRow("no frames") << 0 << 0 << true << 0;
    }
    void order() {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(bool, loop);
        QFETCH(int, next);
        QCOMPARE(NextPlaybackFrame(count, current, loop), next);
    }

    // Delays are held in hundredths of a second, so 124 ms is kept as 12 and played as 120 ms; a
    // delay of zero, of one hundredth or a negative one plays as 100 ms.
    void delays_data() {
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("shown");
        QTest::newRow("whole hundredths") << 120 << 120;
        QTest::newRow("rounded to hundredths") << 124 << 120;
        QTest::newRow("zero shows as 100 ms") << 0 << 100;
        QTest::newRow("one hundredth shows as 100 ms") << 10 << 100;
        QTest::newRow("negative") << -50 << 100;
    }
    void delays() {
        QFETCH(int, delay);
        QFETCH(int, shown);
        QCOMPARE(PlaybackDelayMs({ReplaceValue(DefaultBackgroundLine(), "Delay=", delay)}), shown);
    }

    // The cache is keyed by frame number and its lines: asking again with the same lines returns
    // the very same image (equal cacheKey), while new lines for frame 1 compose it afresh, here
    // turning the white background red.
    void framesAreKeptUntilTheirLinesChange() {
        const QString background = ReplaceValue(ReplaceValue(DefaultBackgroundLine(), "W=", 8), "H=", 4);
        const QStringList white{background, DefaultBorderLine()};
        const QStringList red{ReplaceValue(background, "BackgrColor=", 255), DefaultBorderLine()};
        PlaybackFrames frames;
        const QImage first = frames.frame(1, white, {}, QSize(8, 4));
        QCOMPARE(first.pixel(3, 2), qRgb(255, 255, 255));
        QCOMPARE(frames.frame(1, white, {}, QSize(8, 4)).cacheKey(), first.cacheKey());
        QCOMPARE(frames.frame(1, red, {}, QSize(8, 4)).pixel(3, 2), qRgb(255, 0, 0));
    }
};

MORLO_TEST(PlaybackTests)
#include "playback_tests.moc"
