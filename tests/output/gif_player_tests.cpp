// The player of the in-memory animation: frames composed as a GIF decoder composes them, checked against
// pictures written by hand, and against the frames of the samples as Qt's reader decodes their bytes.

#include "common/test_registry.h"
#include "gif/gif_test_support.h"
#include "gif/gif_writer.h"
#include "output/create_gif.h"
#include "output/gif_player.h"
#include "output/sample_animation.h"

#include <QTest>

using namespace morlo;
using gif::GifImage;

namespace {

// Pictures are written one character per pixel: w r g b for the four entries of the test table, k for
// black (an index beyond the table) and . for a pixel nothing covers.
const gif::Palette kTable = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

QString Picture(const QImage& image) {
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                row += '.';
                continue;
            }
            const QRgb rgb = pixel & 0xFFFFFF;
            row += rgb == 0xFFFFFF   ? 'w'
                   : rgb == 0xFF0000 ? 'r'
                   : rgb == 0x00FF00 ? 'g'
                   : rgb == 0x0000FF ? 'b'
                   : rgb == 0        ? 'k'
                                     : '?';
        }
        rows << row;
    }
    return rows.join('/');
}

// Indices written like pictures: w r g b stand for 0 1 2 3, k for 4 (beyond the table).
std::vector<std::uint8_t> Indices(const QString& picture) {
    std::vector<std::uint8_t> indices;
    for (QChar c : picture) {
        if (c != '/')
            indices.push_back(static_cast<std::uint8_t>(QStringLiteral("wrgbk").indexOf(c)));
    }
    return indices;
}

struct FrameSpec {
    QRect rect;
    QString pixels;
    int disposal = 0;
    int transparent = -1;
    int delay = 10;
    bool control = true;
};

// Frames on the global test table; the screen grows to hold them unless `screen` is given.
void Build(GifImage& image, const QList<FrameSpec>& frames, QSize screen = {}) {
    image.globalColorMap().importPalette(kTable);
    for (const FrameSpec& wanted : frames) {
        gif::IndexedBitmap bitmap;
        bitmap.width = std::max(wanted.rect.width(), 1);
        bitmap.height = std::max(wanted.rect.height(), 1);
        bitmap.indices = Indices(wanted.pixels);
        bitmap.indices.resize(static_cast<std::size_t>(bitmap.width * bitmap.height));
        bitmap.palette = kTable;
        gif::GifFrame& frame = image.AppendBitmap(bitmap);
        frame.localColorMap().clear();
        frame.left = wanted.rect.left();
        frame.top = wanted.rect.top();
        if (wanted.rect.isEmpty())
            frame.pixels.clear();
        if (screen.isEmpty())
            image.growScreenToFit(frame);
        if (!wanted.control)
            continue;
        gif::GraphicControlExtension& control = frame.addControlExtension();
        control.disposal = wanted.disposal;
        control.delay = static_cast<std::uint16_t>(wanted.delay);
        if (wanted.transparent >= 0) {
            control.setTransparent(true);
            control.setTransparentIndex(wanted.transparent);
        }
    }
}

QStringList Pictures(const RenderedAnimation& animation) {
    QStringList pictures;
    for (const RenderedFrame& frame : animation.frames)
        pictures << Picture(frame.image);
    return pictures;
}

} // namespace

class GifPlayerTests : public QObject {
    Q_OBJECT

private slots:
    // A full red frame, then a cropped 2x2 frame at (1, 0) with the disposal of the row, then a 2x1 white
    // frame at (0, 1): what stays of the second frame when the third is drawn shows its disposal.
    void disposalMethods_data() {
        QTest::addColumn<int>("disposal");
        QTest::addColumn<QStringList>("expected");
        const QString first = "rrr/rrr", second = "rgg/rbb";
        QTest::newRow("none given") << 0 << QStringList{first, second, "rgg/wwb"};
        QTest::newRow("keep") << 1 << QStringList{first, second, "rgg/wwb"};
        QTest::newRow("restore to background") << 2 << QStringList{first, second, "r../ww."};
        QTest::newRow("restore to previous") << 3 << QStringList{first, second, "rrr/wwr"};
    }
    void disposalMethods() {
        QFETCH(int, disposal);
        QFETCH(QStringList, expected);
        GifImage image;
        Build(image, {{QRect(0, 0, 3, 2), "rrr/rrr", 1},
                      {QRect(1, 0, 2, 2), "gg/bb", disposal},
                      {QRect(0, 1, 2, 1), "ww", 1}});
        QCOMPARE(Pictures(RenderAnimationFrames(image)), expected);
    }

    // Transparent pixels leave what is below: nothing on the first frame, the earlier frames later, also
    // through a restore to the previous picture.
    void transparentFrames() {
        GifImage image;
        Build(image, {{QRect(0, 0, 3, 2), "rgb/wrg", 1, 0},
                      {QRect(0, 0, 3, 2), "bbg/rbb", 3, 3},
                      {QRect(1, 1, 2, 1), "wr", 1, 0}});
        QCOMPARE(Pictures(RenderAnimationFrames(image)), (QStringList{"rgb/.rg", "rgg/rrg", "rgb/.rr"}));
    }

    // Stored delays stay as they are; 0 and 1 hundredths are shown for 10, like browsers show them.
    void delays() {
        GifImage image;
        Build(image, {{QRect(0, 0, 1, 1), "r", 1, -1, 0},
                      {QRect(0, 0, 1, 1), "g", 1, -1, 1},
                      {QRect(0, 0, 1, 1), "b", 1, -1, 2},
                      {QRect(0, 0, 1, 1), "w", 1, -1, 250}});
        const RenderedAnimation animation = RenderAnimationFrames(image);
        QList<int> stored, shown;
        for (const RenderedFrame& frame : animation.frames) {
            stored << frame.delay;
            shown << frame.shownMs;
        }
        QCOMPARE(stored, (QList<int>{0, 1, 2, 250}));
        QCOMPARE(shown, (QList<int>{100, 100, 20, 2500}));
    }

    // What a decoder meets in the bytes: a frame without pixels passes its control values to the next
    // image; a frame beyond the screen is cut at its edge; an index beyond the table is black.
    void streamAsDecoded() {
        GifImage image;
        Build(image,
              {{QRect(0, 0, 2, 2), "rr/rr", 1, -1, 10},
               {QRect(0, 0, 0, 0), "", 2, 1, 40},
               {QRect(1, 1, 2, 2), "kg/gg", 0, -1, 0, false},
               {QRect(0, 0, 1, 1), "b", 1, -1, 10}},
              QSize(2, 2));
        const PlayerStream stream = TakeAnimation(image);
        QCOMPARE(int(stream.frames.size()), 3);
        QCOMPARE(stream.frames[1].delay, 40);
        QCOMPARE(stream.frames[1].disposal, 2);
        QCOMPARE(stream.frames[1].transparentIndex, 1);
        QCOMPARE(Pictures(RenderAnimationFrames(image)), (QStringList{"rr/rr", "rr/rk", "br/r."}));
    }

    // Without the looping extension the animation plays once and stops on its last frame; with a count of
    // 0 it starts again for ever on an empty canvas; a count of n repeats it n times.
    void looping_data() {
        QTest::addColumn<int>("loopCount");
        QTest::addColumn<int>("framesShown");
        QTest::newRow("no extension") << -1 << 2;
        QTest::newRow("for ever") << 0 << 50;
        QTest::newRow("repeat twice") << 2 << 6;
    }
    void looping() {
        QFETCH(int, loopCount);
        QFETCH(int, framesShown);
        GifImage image;
        Build(image, {{QRect(0, 0, 2, 1), "rg", 1, 1}, {QRect(1, 0, 1, 1), "b", 1}});
        if (loopCount >= 0)
            image.frame(0).addLoopExtension(static_cast<std::uint16_t>(loopCount));
        GifPlayer player(TakeAnimation(image));
        QCOMPARE(player.current(), -1);
        int shown = 0;
        QStringList pictures;
        while (shown < 50 && player.advance()) {
            ++shown;
            pictures << Picture(player.canvas());
        }
        QCOMPARE(shown, framesShown);
        // Each pass starts on an empty canvas: the first frame's transparent red shows nothing.
        for (int i = 0; i < shown; ++i)
            QCOMPARE(pictures[i], i % 2 ? QString(".b") : QString(".g"));
        player.restart();
        QCOMPARE(player.current(), -1);
        QVERIFY(player.advance());
        QCOMPARE(Picture(player.canvas()), QString(".g"));
    }

    void nothingToPlay() {
        GifImage empty;
        GifPlayer player(TakeAnimation(empty));
        QVERIFY(!player.advance());
        QVERIFY(player.canvas().isNull());
        QCOMPARE(player.shownDelayMs(), 0);
    }

    // The frames of every sample's animation equal the frames Qt's reader decodes from the written bytes
    // (the samples' transparency is whole frames restored to the background, which that reader gets right).
    void samplesMatchAnIndependentDecoder_data() { morlo::test::AddSampleRows(); }
    void samplesMatchAnIndependentDecoder() {
        QFETCH(QString, name);
        morlo::test::SampleAnimation sample(name);
        QVERIFY2(sample.error.isEmpty(), qPrintable(sample.error));
        const GifOutput& output = sample.output;
        const QList<QImage> decoded = gif::test::decodeWithQt(gif::WriteGIF(output.OutputGIF));
        const RenderedAnimation played = RenderAnimationFrames(output.OutputGIF);
        QCOMPARE(int(played.frames.size()), decoded.size());
        for (int i = 0; i < decoded.size(); ++i) {
            const QImage& mine = played.frames[static_cast<std::size_t>(i)].image;
            for (int y = 0; y < mine.height(); ++y) {
                for (int x = 0; x < mine.width(); ++x) {
                    const QRgb pixel = mine.pixel(x, y);
                    if (qAlpha(pixel) != 0 && (pixel & 0xFFFFFF) != (decoded[i].pixel(x, y) & 0xFFFFFF))
                        QFAIL(qPrintable(QString("frame %1 differs at %2,%3").arg(i).arg(x).arg(y)));
                }
            }
        }
    }
};

MORLO_TEST(GifPlayerTests)
#include "gif_player_tests.moc"
