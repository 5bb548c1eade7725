// The quality curve of the smaller animation: the stages each quality asks for, lossy LZW (every changed
// pixel within its bound, flat areas and edges exact, fewer bytes, decoded by ImageMagick as planned) and
// the search for the highest quality that fits a budget.

#include "common/test_registry.h"
#include "gif/animation_assembly.h"
#include "gif/gif_writer.h"
#include "gif/lossy_lzw.h"
#include "gif/lzw_encoder.h"
#include "gif/quality_curve.h"
#include "gif/size_budget.h"
#include "gif/smaller_animation.h"
#include "gif_test_support.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <random>

using namespace morlo::gif;
using namespace morlo::gif::test;

namespace {

using Frames = std::vector<RgbBitmap>;

FrameSource sourceOf(const Frames& frames) {
    return [&frames](int i) {
        return std::shared_ptr<const RgbBitmap>(std::shared_ptr<void>(),
                                                &frames[static_cast<std::size_t>(i)]);
    };
}

// Photo-like frames: a noisy diagonal gradient under a flat bar with black text-like strokes, the bar
// moving one step per frame.
Frames photoFrames(int count, int width = 96, int height = 48) {
    Frames frames;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int i = 0; i < count; ++i) {
        RgbBitmap bitmap(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto c = [&](int v) {
                    return static_cast<std::uint8_t>(std::clamp(v + noise(random), 0, 255));
                };
                bitmap.at(x, y) = {c(x * 2 + y), c(200 - y * 2), c(60 + x + i * 8)};
            }
        for (int y = 4; y < 14; ++y)
            for (int x = 4 + 6 * i; x < 44 + 6 * i && x < width; ++x)
                bitmap.at(x, y) = (x % 5 == 0 || y == 8) ? RgbColor{0, 0, 0} : RgbColor{250, 250, 250};
        frames.push_back(bitmap);
    }
    return frames;
}

std::size_t lzwBytes(const std::vector<std::uint8_t>& pixels, int minCodeSize) {
    struct Counter : ByteSink {
        bool write(const std::uint8_t*, std::size_t size) override {
            bytes += size;
            return true;
        }
        std::size_t bytes = 0;
    } counter;
    LzwEncoder encoder;
    encoder.encode(pixels.data(), pixels.size(), minCodeSize, counter);
    return counter.bytes;
}

// Every frame of `bytes` as ImageMagick's convert composes it (-coalesce), opaque RGB32; empty when convert
// is missing or fails.
QList<QImage> decodeWithImageMagick(const std::vector<std::uint8_t>& bytes) {
    QTemporaryDir dir;
    QFile file(dir.filePath("in.gif"));
    if (!file.open(QIODevice::WriteOnly) || file.write(toQByteArray(bytes)) != qint64(bytes.size()))
        return {};
    file.close();
    QProcess convert;
    convert.start("convert", {dir.filePath("in.gif"), "-coalesce", dir.filePath("frame-%04d.png")});
    if (!convert.waitForFinished(60000) || convert.exitCode() != 0)
        return {};
    QList<QImage> frames;
    for (const QString& name : QDir(dir.path()).entryList({"frame-*.png"}, QDir::Files, QDir::Name))
        frames.append(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return frames;
}

// The pixels that lossy LZW may not change freely: a flat area, an edge, the transparent entry.
std::vector<bool> keptFromFreeChange(const std::vector<PixelLoss>& loss) {
    std::vector<bool> kept(loss.size());
    for (std::size_t p = 0; p < loss.size(); ++p)
        kept[p] = loss[p] != PixelLoss::Free;
    return kept;
}

// `bound` for each pixel that `mayChange` allows, 0 for the others.
std::vector<std::uint8_t> boundsWhere(const std::vector<bool>& mayChange, int bound) {
    std::vector<std::uint8_t> bounds(mayChange.size());
    for (std::size_t p = 0; p < mayChange.size(); ++p)
        bounds[p] = mayChange[p] ? static_cast<std::uint8_t>(bound) : 0;
    return bounds;
}

int channelDistance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

class QualityTests : public QObject {
    Q_OBJECT

private slots:
    void stagesOfTheCurve_data() {
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("maxColours");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<int>("loss");
        QTest::newRow("default: the smaller file as it was") << kDefaultQuality << 256 << 256 << 4 << 0;
        QTest::newRow("default keeps the project's colours") << kDefaultQuality << 64 << 64 << 4 << 0;
        QTest::newRow("one step up: twice the colours") << 71 << 64 << 128 << 4 << 0;
        QTest::newRow("top: all 256") << 100 << 64 << 256 << 4 << 0;
        QTest::newRow("top with 256 already") << 100 << 256 << 256 << 4 << 0;
        QTest::newRow("80 with 256") << 80 << 256 << 256 << 4 << 0;
        QTest::newRow("79 with 256") << 79 << 256 << 256 << 4 << 0;
        QTest::newRow("above the top: three doublings") << 150 << 8 << 64 << 4 << 0;
        QTest::newRow("one step down: loss 1, no dithering") << 69 << 256 << 256 << 0 << 1;
        QTest::newRow("50") << 50 << 256 << 256 << 0 << 20;
        QTest::newRow("20: all the colours still") << 20 << 256 << 256 << 0 << 50;
        QTest::newRow("19: half the colours") << 19 << 256 << 128 << 0 << 51;
        QTest::newRow("0: a quarter") << 0 << 256 << 64 << 0 << 70;
        QTest::newRow("below 0") << -20 << 256 << 64 << 0 << 70;
        QTest::newRow("never below 8 colours") << 0 << 16 << 8 << 0 << 70;
        QTest::newRow("a small table stays") << 0 << 4 << 4 << 0 << 70;
    }
    void stagesOfTheCurve() {
        QFETCH(int, quality);
        QFETCH(int, maxColours);
        QFETCH(int, colours);
        QFETCH(int, divisor);
        QFETCH(int, loss);
        const QualityStages stages = StagesForQuality(quality, maxColours);
        QCOMPARE(stages.colours, colours);
        QCOMPARE(stages.ditherDivisor, divisor);
        QCOMPARE(stages.lossBound, loss);
        // Local tables from 80 on, a byte of them the cheaper the higher the quality.
        QCOMPARE(stages.localTables > 0, quality >= 80);
        if (quality >= 80 && quality < 100)
            QVERIFY(StagesForQuality(quality + 1, maxColours).localTables < stages.localTables);
    }

    // Flat areas, edges and the transparent entry stay; pixels among close colours may change. A flat area
    // is judged on the picture when there is one: the bands of a dithered gradient are not flat.
    void pixelsToKeep() {
        const Palette table = {{0, 0, 0}, {100, 100, 100}, {104, 100, 100}, {255, 255, 255}};
        const auto rows = [](const std::vector<bool>& row) {
            std::vector<bool> all;
            for (int y = 0; y < 3; ++y)
                all.insert(all.end(), row.begin(), row.end());
            return all;
        };
        // 8 x 3: flat white, then a dithered area of two close greys whose first column borders the white.
        const std::vector<std::uint8_t> indices = {3, 3, 3, 3, 1, 2, 1, 2, //
                                                   3, 3, 3, 3, 2, 1, 2, 1, //
                                                   3, 3, 3, 3, 1, 2, 1, 2};
        QCOMPARE(keptFromFreeChange(ClassifyForLoss(indices, 8, 3, table, 64, -1)),
                 rows({true, true, true, true, true, false, false, false}));
        // A higher contrast limit makes the white border no edge.
        QCOMPARE(keptFromFreeChange(ClassifyForLoss(indices, 8, 3, table, 200, -1)),
                 rows({true, true, true, false, false, false, false, false}));
        // The transparent entry stays, and so does every pixel beside it.
        QCOMPARE(keptFromFreeChange(ClassifyForLoss(indices, 8, 3, table, 64, 2)),
                 rows({true, true, true, true, true, true, true, true}));

        // Two bands of a gradient: flat by their indices, but not in the picture, whose every column differs.
        const std::vector<std::uint8_t> bands = {1, 1, 1, 1, 2, 2, 2, 2, //
                                                 1, 1, 1, 1, 2, 2, 2, 2, //
                                                 1, 1, 1, 1, 2, 2, 2, 2};
        RgbBitmap gradient(8, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 8; ++x)
                gradient.at(x, y) = {static_cast<std::uint8_t>(98 + x), 100, 100};
        QCOMPARE(keptFromFreeChange(ClassifyForLoss(bands, 8, 3, table, 64, -1)),
                 rows({true, true, true, false, false, true, true, true}));
        QCOMPARE(keptFromFreeChange(ClassifyForLoss(bands, 8, 3, table, 64, -1, &gradient)),
                 rows({false, false, false, false, false, false, false, false}));
        RgbBitmap plain(8, 3, {100, 100, 100});
        QCOMPARE(keptFromFreeChange(ClassifyForLoss(bands, 8, 3, table, 64, -1, &plain)),
                 rows({true, true, true, true, true, true, true, true}));

        // Wide bands, one colour across four columns each: the pixels within two columns of the gentle step
        // may change, those further in stay. Beside a strong step (a black stroke on white) nothing may.
        RgbBitmap wide(8, 3, {100, 100, 100});
        RgbBitmap stroke(8, 3, {255, 255, 255});
        for (int y = 0; y < 3; ++y)
            for (int x = 4; x < 8; ++x) {
                wide.at(x, y) = {104, 100, 100};
                stroke.at(x, y) = {0, 0, 0};
            }
        QCOMPARE(keptFromFreeChange(ClassifyForLoss(bands, 8, 3, table, 64, -1, &wide)),
                 rows({true, true, false, false, false, false, true, true}));
        const std::vector<std::uint8_t> strokeIndices = {3, 3, 3, 3, 0, 0, 0, 0, //
                                                         3, 3, 3, 3, 0, 0, 0, 0, //
                                                         3, 3, 3, 3, 0, 0, 0, 0};
        QCOMPARE(keptFromFreeChange(ClassifyForLoss(strokeIndices, 8, 3, table, 64, -1, &stroke)),
                 rows({true, true, true, true, true, true, true, true}));
    }

    // Every pixel stays within the bound, a pixel that may not change keeps its index, the avoided entry is
    // never taken, and the LZW data shrinks as the bound grows.
    void lossyIndicesStayWithinTheBound() {
        Palette table;
        for (int i = 0; i < 200; ++i)
            table.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                             static_cast<std::uint8_t>(i / 2)});
        std::mt19937 random(3);
        std::uniform_int_distribution<int> step(-6, 6);
        std::vector<std::uint8_t> pixels(20000);
        std::vector<bool> mayChange(pixels.size());
        int value = 100;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            value = std::clamp(value + step(random), 0, 199);
            pixels[i] = static_cast<std::uint8_t>(value);
            mayChange[i] = i % 7 != 0;
        }
        std::size_t previous = lzwBytes(pixels, 8);
        for (const int bound : {0, 4, 12, 30}) {
            const std::vector<std::uint8_t> lossy =
                LossyIndicesForLzw(pixels, boundsWhere(mayChange, bound), table, 8, 150);
            QCOMPARE(lossy.size(), pixels.size());
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                QVERIFY(ChannelDistance(table[lossy[i]], table[pixels[i]]) <= bound);
                if (!mayChange[i] || pixels[i] == 150)
                    QCOMPARE(lossy[i], pixels[i]);
                else
                    QVERIFY(lossy[i] != 150 || pixels[i] == 150);
            }
            const std::size_t bytes = lzwBytes(lossy, 8);
            if (bound == 0)
                QCOMPARE(lossy, pixels);
            else
                QVERIFY2(bytes < previous,
                         qPrintable(QString("%1: %2 >= %3").arg(bound).arg(bytes).arg(previous)));
            previous = bytes;
        }

        // Holes over the pixel's own colour on screen (the avoided entry, here in runs as a frame's mix
        // gives them) and the pixels they stand for may take each other's place freely; where the screen
        // shows nothing useful the avoided entry stays out, even with a bound.
        std::vector<std::uint8_t> mix(pixels);
        std::vector<PixelAlternative> either(pixels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if (i % 3 == 0)
                continue;
            if ((i / 40) % 2 == 0) {
                mix[i] = 150;
                either[i] = {pixels[i], table[pixels[i]]};
            } else {
                either[i] = {150, table[pixels[i]]};
            }
        }
        const std::vector<std::uint8_t> bounds(pixels.size(), 4);
        const std::vector<std::uint8_t> chosen =
            LossyIndicesForLzw(mix, bounds, table, 8, 150, nullptr, &either);
        int swapped = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if (i % 3 != 0 && (chosen[i] == 150 || mix[i] == 150)) {
                QVERIFY(chosen[i] == 150 || chosen[i] == pixels[i]);
                swapped += chosen[i] != mix[i];
            } else {
                QVERIFY(ChannelDistance(table[chosen[i]], table[pixels[i]]) <= 4);
                QVERIFY(chosen[i] != 150 || pixels[i] == 150);
            }
        }
        QVERIFY(swapped > 100);
        QVERIFY(lzwBytes(chosen, 8) < lzwBytes(LossyIndicesForLzw(mix, bounds, table, 8, 150), 8));

        // Drawn in full, with every pixel but each third free to be a hole: strings start with holes too,
        // so holes enter the dictionary and runs of them form.
        std::vector<PixelAlternative> holesOnly(pixels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i)
            if (i % 3 != 0 && pixels[i] != 150)
                holesOnly[i] = {150, table[pixels[i]]};
        const std::vector<std::uint8_t> fromFull =
            LossyIndicesForLzw(pixels, bounds, table, 8, 150, nullptr, &holesOnly);
        const auto holeCount =
            std::count(fromFull.begin(), fromFull.end(), 150) - std::count(pixels.begin(), pixels.end(), 150);
        QVERIFY2(holeCount > 1000, qPrintable(QString::number(holeCount)));
    }

    // The animation a lossy build writes, decoded by ImageMagick, shows every pixel within the bound of
    // the lossless animation's pixel (as ImageMagick decodes that), and exactly it in the flat bar and on
    // its strokes; it takes fewer bytes.
    void lossyAnimationDecodesWithinTheBound() {
        if (QStandardPaths::findExecutable("convert").isEmpty())
            QSKIP("ImageMagick's convert is not installed (scripts/setup.sh installs it for the tests)");
        const Frames frames = photoFrames(4);
        SmallerAnimationOptions base;
        base.delays = {10, 10, 10, 10};
        base.loop = true;
        base.threads = 1;
        SmallerAnimationBuilder builder(static_cast<int>(frames.size()), sourceOf(frames), base);
        GifImage exact, lossy;
        const int bound = 24;
        builder.build(exact, QualityStages{256, 4, 0, 0});
        builder.build(lossy, QualityStages{256, 4, bound, 0});
        const std::vector<std::uint8_t> exactBytes = WriteGIF(exact);
        const std::vector<std::uint8_t> lossyBytes = WriteGIF(lossy);
        QVERIFY2(lossyBytes.size() < exactBytes.size() * 9 / 10,
                 qPrintable(QString("%1 of %2").arg(lossyBytes.size()).arg(exactBytes.size())));
        const QList<QImage> want = decodeWithImageMagick(exactBytes);
        const QList<QImage> got = decodeWithImageMagick(lossyBytes);
        QCOMPARE(want.size(), int(frames.size()));
        QCOMPARE(got.size(), want.size());
        int changed = 0;
        for (qsizetype f = 0; f < got.size(); ++f) {
            for (int y = 0; y < got[f].height(); ++y)
                for (int x = 0; x < got[f].width(); ++x) {
                    const QRgb a = want[f].pixel(x, y), b = got[f].pixel(x, y);
                    QVERIFY2(channelDistance(a, b) <= bound,
                             qPrintable(QString("frame %1 (%2, %3)").arg(f).arg(x).arg(y)));
                    const RgbColor source = frames[static_cast<std::size_t>(f)].at(x, y);
                    const bool inBar = source == RgbColor{0, 0, 0} || source == RgbColor{250, 250, 250};
                    if (inBar)
                        QVERIFY2(a == b, qPrintable(QString("bar, frame %1 (%2, %3)").arg(f).arg(x).arg(y)));
                    changed += a != b;
                }
        }
        QVERIFY(changed > 0);
        // Qt's reader agrees with ImageMagick's on the lossy animation.
        const QList<QImage> qt = decodeWithQt(lossyBytes);
        QCOMPARE(qt.size(), got.size());
        for (qsizetype f = 0; f < got.size(); ++f)
            for (int y = 0; y < got[f].height(); ++y)
                for (int x = 0; x < got[f].width(); ++x)
                    QVERIFY2(qt[f].pixel(x, y) == got[f].pixel(x, y),
                             qPrintable(QString("frame %1 (%2, %3): %4 %5")
                                            .arg(f)
                                            .arg(x)
                                            .arg(y)
                                            .arg(qt[f].pixel(x, y), 0, 16)
                                            .arg(got[f].pixel(x, y), 0, 16)));
    }

    // Lossy frames leave pixels that changed little as an earlier frame drew them, but never pile the error
    // up: a low-contrast pattern whose colours drift by 2 per frame (20 over the animation, a bound of 16)
    // decodes, in Qt's reader, within the bound of every frame's own colours; some frames show earlier
    // colours, and the animation takes fewer bytes than drawing every change. A flat area of a drifting
    // colour is drawn exactly in every frame.
    void lossyHolesDoNotAddUp() {
        const int width = 64, height = 32, count = 11, bound = 16;
        AssemblyInput input;
        input.width = width;
        input.height = height;
        input.transparentIndex = 0;
        input.table.push_back({0, 0, 0});
        for (int i = 0; i < count; ++i) {
            const auto c = static_cast<std::uint8_t>(80 + 2 * i);
            input.table.push_back({c, c, c});
            input.table.push_back({static_cast<std::uint8_t>(c + 20), c, c});
            input.table.push_back({40, static_cast<std::uint8_t>(c + 60), 40});
        }
        std::mt19937 random(5);
        std::vector<int> pattern(static_cast<std::size_t>(width * height));
        for (std::size_t p = 0; p < pattern.size(); ++p)
            pattern[p] = p % width >= 56 ? 2 : static_cast<int>(random() % 2); // the flat area on the right
        for (int i = 0; i < count; ++i) {
            std::vector<std::uint8_t> frame(pattern.size());
            for (std::size_t p = 0; p < pattern.size(); ++p)
                frame[p] = static_cast<std::uint8_t>(1 + 3 * i + pattern[p]);
            input.frames.push_back(frame);
            input.delays.push_back(10);
        }
        input.threads = 1;
        const auto bytesWith = [&input](int lossBound) {
            input.lossBound = lossBound;
            GifImage image;
            AssembleAnimation(image, input);
            return WriteGIF(image);
        };
        const std::vector<std::uint8_t> exact = bytesWith(0);
        const std::vector<std::uint8_t> lossy = bytesWith(bound);
        QVERIFY2(lossy.size() < exact.size() * 9 / 10,
                 qPrintable(QString("%1 of %2").arg(lossy.size()).arg(exact.size())));
        const QList<QImage> got = decodeWithQt(lossy);
        QCOMPARE(got.size(), count);
        int earlier = 0;
        for (int f = 0; f < count; ++f)
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const QRgb want =
                        toQRgb(input.table[input.frames[static_cast<std::size_t>(f)]
                                                       [static_cast<std::size_t>(y * width + x)]]);
                    const QRgb shown = got[f].pixel(x, y);
                    QVERIFY2(channelDistance(want, shown) <= bound,
                             qPrintable(QString("frame %1 (%2, %3)").arg(f).arg(x).arg(y)));
                    if (x >= 57)
                        QVERIFY2(shown == want,
                                 qPrintable(QString("flat, frame %1 (%2, %3)").arg(f).arg(x).arg(y)));
                    earlier += shown != want;
                }
        QVERIFY(earlier > 0);
    }

    // Two scenes of different colours on a table of 32: local tables bring every frame closer to its
    // picture, ImageMagick and Qt decode the same frames, and the frames that kept the shared table are
    // drawn as before.
    void localTablesWhereTheyPay() {
        Frames frames = photoFrames(2);
        for (RgbColor& c : frames[1].pixels)
            c = {c.blue, static_cast<std::uint8_t>(255 - c.red), c.green};
        SmallerAnimationOptions base;
        base.delays = {50, 50};
        base.threads = 1;
        SmallerAnimationBuilder builder(2, sourceOf(frames), base);
        GifImage shared, local;
        builder.build(shared, QualityStages{32, 4, 0, 0});
        builder.build(local, QualityStages{32, 4, 0, 1.0});
        int withTable = 0;
        for (int k = 0; k < local.frameCount(); ++k)
            withTable += !local.frame(k).localColorMap().isEmpty();
        QVERIFY(withTable > 0);
        const auto error = [&](const QList<QImage>& decoded) {
            double sum = 0;
            for (qsizetype f = 0; f < decoded.size(); ++f)
                for (int y = 0; y < decoded[f].height(); ++y)
                    for (int x = 0; x < decoded[f].width(); ++x) {
                        const QRgb d = decoded[f].pixel(x, y);
                        const RgbColor s = frames[static_cast<std::size_t>(f)].at(x, y);
                        sum += std::pow(qRed(d) - s.red, 2) + std::pow(qGreen(d) - s.green, 2) +
                               std::pow(qBlue(d) - s.blue, 2);
                    }
            return sum;
        };
        const QList<QImage> before = decodeWithQt(WriteGIF(shared));
        const QList<QImage> after = decodeWithQt(WriteGIF(local));
        QCOMPARE(after.size(), 2);
        QVERIFY2(error(after) < error(before) * 0.8,
                 qPrintable(QString("%1 >= %2").arg(error(after)).arg(error(before))));
        if (QStandardPaths::findExecutable("convert").isEmpty())
            return;
        const QList<QImage> magick = decodeWithImageMagick(WriteGIF(local));
        QCOMPARE(magick.size(), after.size());
        for (qsizetype f = 0; f < after.size(); ++f)
            for (int y = 0; y < after[f].height(); ++y)
                for (int x = 0; x < after[f].width(); ++x)
                    QVERIFY(magick[f].pixel(x, y) == after[f].pixel(x, y));
    }

    // The budget search: a budget between the two ends gives the highest quality that fits (the next one
    // up does not), one below the lowest quality's size fits nothing and leaves no animation, and one above
    // the highest's gives the top.
    void budgetPicksTheHighestQualityThatFits() {
        const Frames frames = photoFrames(3);
        SmallerAnimationOptions base;
        base.delays = {10, 10, 10};
        base.threads = 1;
        const auto bytesAt = [&](int quality) {
            const QualityStages stages = StagesForQuality(quality, 256);
            SmallerAnimationOptions options = base;
            options.colours = stages.colours;
            options.dither = stages.ditherDivisor > 0;
            options.errorDivisor = std::max(1, stages.ditherDivisor);
            options.lossBound = stages.lossBound;
            options.localTables = stages.localTables;
            GifImage image;
            BuildSmallerAnimation(image, static_cast<int>(frames.size()), sourceOf(frames), options);
            return WriteGIF(image).size();
        };
        const std::size_t top = bytesAt(kHighestQuality);
        const std::size_t bottom = bytesAt(kLowestQuality);
        QVERIFY(bottom < top);

        GifImage image;
        BudgetFit fit = FitSmallerAnimation(image, 3, sourceOf(frames), base, 256, top + 10);
        QVERIFY(fit.fits);
        QCOMPARE(fit.quality, kHighestQuality);
        QCOMPARE(fit.bytes, top);
        QCOMPARE(WriteGIF(image).size(), top);

        const std::size_t budget = (top + bottom) / 2;
        fit = FitSmallerAnimation(image, 3, sourceOf(frames), base, 256, budget);
        QVERIFY(fit.fits);
        QVERIFY(fit.quality > kLowestQuality && fit.quality < kHighestQuality);
        QVERIFY(fit.bytes <= budget);
        QCOMPARE(WriteGIF(image).size(), fit.bytes);
        QCOMPARE(bytesAt(fit.quality), fit.bytes);
        QVERIFY(bytesAt(fit.quality + 1) > budget);
        QVERIFY2(fit.builds <= 10, qPrintable(QString::number(fit.builds)));
        QCOMPARE(decodeWithQt(WriteGIF(image)).size(), 3); // frames are never dropped

        fit = FitSmallerAnimation(image, 3, sourceOf(frames), base, 256, bottom - 1);
        QVERIFY(!fit.fits);
        QCOMPARE(fit.quality, kLowestQuality);
        QCOMPARE(fit.bytes, bottom);
        QCOMPARE(image.frameCount(), 0);
    }
};

MORLO_TEST(QualityTests)
#include "quality_tests.moc"
