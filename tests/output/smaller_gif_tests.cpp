// The smaller animation: its palette, its stable dithering, and the frames a decoder shows, which must be
// exactly the dithered frames, with transparency, disposal, delays and looping as the project asks.

#include "common/test_registry.h"
#include "gif/animation_palette.h"
#include "gif/gif_test_support.h"
#include "gif/gif_writer.h"
#include "gif/parallel.h"
#include "gif/smaller_animation.h"
#include "gif/stable_dither.h"
#include "output/gif_player.h"

#include <QTest>
#include <memory>

using namespace morlo;
using namespace morlo::gif;

namespace {

using Frames = std::vector<RgbBitmap>;

FrameSource sourceOf(const Frames& frames) {
    return [&frames](int i) {
        return std::shared_ptr<const RgbBitmap>(std::shared_ptr<void>(),
                                                &frames[static_cast<std::size_t>(i)]);
    };
}

// A horizontal grey ramp (many colours) with a square of `square` at x = `at` (4 by 4, from y = 2).
RgbBitmap rampWithSquare(int width, int height, int at, RgbColor square) {
    RgbBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto v = static_cast<std::uint8_t>(x * 255 / (width - 1));
            bitmap.at(x, y) = {v, v, static_cast<std::uint8_t>(255 - v)};
        }
    for (int y = 2; y < 6 && y < height; ++y)
        for (int x = at; x < at + 4 && x < width; ++x)
            bitmap.at(x, y) = square;
    return bitmap;
}

// Frames of a flat background with a square that moves; `background` is the transparent colour in the
// transparent cases.
Frames movingSquare(int count, RgbColor background, RgbColor square) {
    Frames frames;
    for (int i = 0; i < count; ++i) {
        RgbBitmap bitmap(24, 10, background);
        for (int y = 3; y < 7; ++y)
            for (int x = 2 + 5 * i; x < 6 + 5 * i; ++x)
                bitmap.at(x, y) = square;
        frames.push_back(bitmap);
    }
    return frames;
}

// What a decoder must show for a dithered frame: the table's colours, transparent where the index is.
QImage expectedPicture(const std::vector<std::uint8_t>& indices, int width, int height, const Palette& table,
                       int transparentIndex) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int index = indices[static_cast<std::size_t>(y * width + x)];
            image.setPixel(
                x, y,
                index == transparentIndex ? 0u : gif::test::toQRgb(table[static_cast<std::size_t>(index)]));
        }
    return image;
}

// Pixels compared as a decoder shows them: every fully transparent pixel is the same.
bool samePicture(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAlpha(p) != qAlpha(q) || (qAlpha(p) != 0 && (p & 0xFFFFFF) != (q & 0xFFFFFF)))
                return false;
        }
    return true;
}

} // namespace

class SmallerGifTests : public QObject {
    Q_OBJECT

private slots:
    // Few colours are kept exactly, most used first; more colours than the budget give at most the
    // budget, and a colour that covers most pixels stays exact. The transparent colour is never counted.
    void animationPalette() {
        const Frames few = movingSquare(3, {10, 20, 30}, {200, 0, 0});
        QCOMPARE(BuildAnimationPalette(3, sourceOf(few), 8), (Palette{{10, 20, 30}, {200, 0, 0}}));
        QCOMPARE(BuildAnimationPalette(3, sourceOf(few), 8, RgbColor{10, 20, 30}), (Palette{{200, 0, 0}}));

        Frames many{rampWithSquare(200, 40, 0, {0, 0, 0})};
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x)
                many[0].at(x, y) = {90, 160, 30};
        const Palette palette = BuildAnimationPalette(1, sourceOf(many), 16);
        QVERIFY(palette.size() <= 16 && palette.size() >= 8);
        QCOMPARE(palette.front(), (RgbColor{90, 160, 30}));
    }

    // A pixel whose colour is the same as in the frame before keeps its index, whatever the dithering
    // does around it; the first frame is dithered whole; transparent pixels take the transparent index.
    void stableDitheringKeepsStaticIndices() {
        Frames frames{rampWithSquare(40, 12, 2, {250, 30, 30}), rampWithSquare(40, 12, 20, {250, 30, 30}),
                      rampWithSquare(40, 12, 30, {0, 0, 0})};
        const Palette palette = {{0, 0, 255}, {128, 128, 128}, {255, 255, 0}, {250, 30, 30}};
        StableDitherOptions options;
        options.transparentColour = RgbColor{0, 0, 0};
        options.transparentIndex = 4;
        for (const int threads : {1, 3}) {
            options.threads = threads;
            const auto indices = StablyDither(3, sourceOf(frames), palette, options);
            QCOMPARE(indices.size(), std::size_t{3});
            int dithered = 0;
            for (std::size_t i = 1; i < 3; ++i)
                for (std::size_t p = 0; p < frames[i].pixels.size(); ++p) {
                    if (frames[i].pixels[p] == RgbColor{0, 0, 0})
                        QCOMPARE(indices[i][p], std::uint8_t{4});
                    else if (frames[i].pixels[p] == frames[i - 1].pixels[p])
                        QCOMPARE(indices[i][p], indices[i - 1][p]);
                    else if (frames[i].pixels[p] == RgbColor{250, 30, 30})
                        QCOMPARE(indices[i][p], std::uint8_t{3});
                }
            // The ramp of the first frame is dithered: its columns do not all take one entry per column.
            for (int x = 0; x < 40; ++x)
                dithered +=
                    indices[0][static_cast<std::size_t>(x)] != indices[0][static_cast<std::size_t>(40 + x)];
            QVERIFY(dithered > 0);
            QCOMPARE(indices, StablyDither(3, sourceOf(frames), palette,
                                           StableDitherOptions{true, options.transparentColour, 4, 1}));
        }
    }

    // The decoders show exactly the dithered frames for their delays: our player always, Qt's reader for
    // opaque animations. Transparent projects need frames that restore their area to the background
    // where the picture becomes transparent again.
    void decodedFramesAreTheDitheredFrames_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("loop");
        QTest::newRow("ramp, moving square, looping") << 0 << true;
        QTest::newRow("few colours, once") << 1 << false;
        QTest::newRow("transparent background") << 2 << true;
        QTest::newRow("one frame") << 3 << false;
    }
    void decodedFramesAreTheDitheredFrames() {
        QFETCH(int, kind);
        QFETCH(bool, loop);
        Frames frames;
        SmallerAnimationOptions options;
        options.loop = loop;
        if (kind == 0) {
            for (int i = 0; i < 4; ++i)
                frames.push_back(rampWithSquare(48, 10, 4 + 9 * i, {250, 30, 30}));
            options.colours = 16;
        } else if (kind == 1 || kind == 2) {
            frames = movingSquare(4, {255, 255, 255}, {0, 0, 200});
            if (kind == 2)
                options.transparentColour = RgbColor{255, 255, 255};
        } else {
            frames.push_back(rampWithSquare(30, 8, 3, {1, 2, 3}));
            options.colours = 8;
        }
        for (std::size_t i = 0; i < frames.size(); ++i)
            options.delays.push_back(static_cast<std::uint16_t>(10 + 5 * i));
        GifImage image;
        const SmallerAnimationResult result =
            BuildSmallerAnimation(image, static_cast<int>(frames.size()), sourceOf(frames), options);
        QVERIFY(result.table.size() <= static_cast<std::size_t>(options.colours));
        QCOMPARE(result.transparentIndex >= 0, frames.size() > 1 || options.transparentColour.has_value());
        const int width = frames[0].width, height = frames[0].height;
        const std::vector<std::uint8_t> bytes = WriteGIF(image);
        QCOMPARE(gif::test::toQByteArray(bytes).contains("NETSCAPE2.0"), loop && frames.size() > 1);

        const RenderedAnimation played = RenderAnimationFrames(image);
        QCOMPARE(played.frames.size(), frames.size());
        const QList<QImage> qt = gif::test::decodeWithQt(bytes);
        QCOMPARE(qt.size(), static_cast<qsizetype>(frames.size()));
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const QImage want =
                expectedPicture(result.frames[i], width, height, result.table, result.transparentIndex);
            QVERIFY2(samePicture(played.frames[i].image, want), qPrintable(QString("frame %1").arg(i)));
            // A single frame has no time to keep (nor, opaque, any control extension).
            QCOMPARE(played.frames[i].delay, frames.size() > 1 ? 10 + 5 * static_cast<int>(i) : 0);
            if (!options.transparentColour)
                QVERIFY2(
                    samePicture(qt[static_cast<qsizetype>(i)].convertToFormat(QImage::Format_ARGB32), want),
                    qPrintable(QString("frame %1").arg(i)));
            if (options.transparentColour) {
                // Where the picture is the transparent colour, nothing shows; the square is opaque.
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        QCOMPARE(qAlpha(played.frames[i].image.pixel(x, y)) == 0,
                                 frames[i].at(x, y) == *options.transparentColour);
            }
        }
        if (frames.size() > 1 && !options.transparentColour) {
            // Later frames cover only what changed.
            QVERIFY(image.frame(1).width < width || image.frame(1).transparent());
        }
    }

    // A frame equal to the one before is left out; its time goes to the frame before.
    void repeatedFrameAddsItsDelay() {
        Frames frames = movingSquare(2, {255, 255, 255}, {0, 0, 200});
        frames.insert(frames.begin() + 1, frames[0]);
        SmallerAnimationOptions options;
        options.delays = {10, 20, 30};
        GifImage image;
        BuildSmallerAnimation(image, 3, sourceOf(frames), options);
        const RenderedAnimation played = RenderAnimationFrames(image);
        QCOMPARE(played.frames.size(), std::size_t{2});
        QCOMPARE(played.frames[0].delay, 30);
        QCOMPARE(played.frames[1].delay, 30);
    }

    // The same animation with one thread and with several.
    void sameWithAnyNumberOfThreads() {
        Frames frames;
        for (int i = 0; i < 5; ++i)
            frames.push_back(rampWithSquare(64, 16, 3 + 7 * i, {250, 30, 30}));
        std::vector<std::vector<std::uint8_t>> written;
        for (const int threads : {1, 4}) {
            SmallerAnimationOptions options;
            options.colours = 32;
            options.threads = threads;
            GifImage image;
            BuildSmallerAnimation(image, 5, sourceOf(frames), options);
            written.push_back(WriteGIF(image, threads));
        }
        QCOMPARE(written[0], written[1]);
    }

    // Work on several threads: every index runs once, and the first failure by index reaches the caller.
    void parallelWork() {
        std::vector<int> runs(50, 0);
        ParallelFor(50, 4, [&](int i, int) { ++runs[static_cast<std::size_t>(i)]; });
        QCOMPARE(runs, std::vector<int>(50, 1));
        const QString error = gif::test::errorOf([] {
            ParallelFor(8, 3, [](int i, int) {
                if (i == 2 || i == 5)
                    throw GIFError(i == 2 ? "two" : "five");
            });
        });
        QCOMPARE(error, QString("two"));
    }
};

MORLO_TEST(SmallerGifTests)
#include "smaller_gif_tests.moc"
