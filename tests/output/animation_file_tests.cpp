// Animated WebP and APNG files: decoded by readers that share nothing with our writers (libwebp's
// animation decoder, FFmpeg) and compared with the composed frames, their delays and the loop count.

#include "common/program_run.h"
#include "common/test_registry.h"
#include "document/project_io.h"
#include "model/default_lines.h"
#include "model/object_kind.h"
#include "model/object_line.h"
#include "output/animation_file.h"
#include "output/apng_writer.h"
#include "output/sample_animation.h"
#include "output/webp_writer.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <webp/demux.h>

using namespace morlo;

namespace {

// An animation as a reader shows it: each picture (ARGB32, fully transparent pixels as 0) with the time it
// stays, in milliseconds.
struct Timeline {
    QList<QImage> pictures;
    QList<int> milliseconds;
    int loopCount = -1; // 0: for ever
};

Timeline decodeWebp(const QByteArray& bytes) {
    Timeline timeline;
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_BGRA; // ARGB32 in memory on this machine
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder)
        return timeline;
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    timeline.loopCount = static_cast<int>(info.loop_count);
    int previous = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t* pixels = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp))
            break;
        QImage picture(pixels, int(info.canvas_width), int(info.canvas_height), int(info.canvas_width) * 4,
                       QImage::Format_ARGB32);
        timeline.pictures << picture.copy();
        timeline.milliseconds << timestamp - previous;
        previous = timestamp;
    }
    WebPAnimDecoderDelete(decoder);
    return timeline;
}

// The APNG as FFmpeg decodes it: every frame on the canvas, and each frame's duration.
Timeline decodeApng(const QString& path, QSize size) {
    Timeline timeline;
    const test::ProgramRun frames =
        test::runProgram("ffmpeg", {"-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "bgra",
                                    "-fps_mode", "passthrough", "-"});
    const test::ProgramRun durations =
        test::runProgram("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                     "packet=duration_time", "-of", "csv=p=0", path});
    if (frames.status != 0 || durations.status != 0) {
        qWarning() << frames.err << durations.err;
        return timeline;
    }
    const qsizetype frameBytes = qsizetype(size.width()) * size.height() * 4;
    for (qsizetype at = 0; at + frameBytes <= frames.rawOut.size(); at += frameBytes) {
        QImage picture(reinterpret_cast<const uchar*>(frames.rawOut.constData() + at), size.width(),
                       size.height(), QImage::Format_ARGB32);
        timeline.pictures << picture.copy();
    }
    for (const QString& line : durations.out.split('\n', Qt::SkipEmptyParts))
        timeline.milliseconds << int(std::lround(line.toDouble() * 1000));
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        const qsizetype actl = bytes.indexOf("acTL");
        if (actl >= 0 && actl + 12 <= bytes.size())
            timeline.loopCount = int(quint8(bytes[actl + 8]) << 24 | quint8(bytes[actl + 9]) << 16 |
                                     quint8(bytes[actl + 10]) << 8 | quint8(bytes[actl + 11]));
    }
    return timeline;
}

// Fully transparent pixels compare as one value, whatever colour a writer or reader leaves in them.
void clearTransparent(QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                line[x] = 0;
        }
    }
}

// The largest difference of one channel (alpha included) between two pictures of one size, and the PSNR
// over the colour channels.
struct Difference {
    int largest = 0;
    double psnr = 100;
};

Difference difference(const QImage& a, const QImage& b) {
    Difference result;
    double squares = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int channels[4][2] = {{qRed(p[x]), qRed(q[x])},
                                        {qGreen(p[x]), qGreen(q[x])},
                                        {qBlue(p[x]), qBlue(q[x])},
                                        {qAlpha(p[x]), qAlpha(q[x])}};
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(channels[c][0] - channels[c][1]);
                result.largest = std::max(result.largest, d);
                if (c < 3)
                    squares += double(d) * d;
            }
        }
    }
    const double mean = squares / (3.0 * a.width() * a.height());
    if (mean > 0)
        result.psnr = 10 * std::log10(255.0 * 255.0 / mean);
    return result;
}

// Compares what a reader shows with the expected frames and their durations. A reader's frame may stand
// for several expected frames in a row (an encoder merges a frame that changes nothing into the one
// before); its duration is then theirs together. Lossless: every pixel equal; lossy: no channel off by
// more than `largest` and a PSNR of at least `psnr` dB.
void compareTimeline(const Timeline& shown, const QList<QImage>& expected, const QList<int>& milliseconds,
                     int largest = 0, double psnr = 100) {
    QVERIFY2(!shown.pictures.isEmpty(), "nothing decoded");
    QCOMPARE(shown.milliseconds.size(), shown.pictures.size());
    int next = 0;
    for (int k = 0; k < shown.pictures.size(); ++k) {
        QImage picture = shown.pictures[k];
        clearTransparent(picture);
        int total = 0;
        do {
            QVERIFY2(next < expected.size(), qPrintable(QString("reader frame %1 beyond the frames").arg(k)));
            const Difference d = difference(picture, expected[next]);
            QVERIFY2(d.largest <= largest && d.psnr >= psnr,
                     qPrintable(QString("frame %1: largest difference %2, PSNR %3 dB")
                                    .arg(next + 1)
                                    .arg(d.largest)
                                    .arg(d.psnr)));
            total += milliseconds[next++];
        } while (total < shown.milliseconds[k]);
        QCOMPARE(total, shown.milliseconds[k]);
    }
    QCOMPARE(next, expected.size());
}

// The frames of a project as composed for output, its transparent colour made transparent, and their
// delays in hundredths.
struct ExpectedAnimation {
    QList<QImage> frames;
    QList<int> hundredths;
    bool loop = false;
};

ExpectedAnimation expectedAnimation(Project& project) {
    ExpectedAnimation expected;
    const QString first = project.Frames()[1].front();
    expected.loop = DecodeInt(first, "Loop") == 1;
    const bool transparent = DecodeInt(first, "Transp") == 1;
    const int trColor = DecodeInt(first, "TrColor");
    const QRgb transparentPixel = qRgb(trColor & 0xFF, (trColor >> 8) & 0xFF, (trColor >> 16) & 0xFF);
    LayerStack stack;
    stack.tag = 1;
    for (int i = 1; i <= project.FrameCount(); ++i) {
        QImage frame = ComposeFrame(project, stack, i).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; transparent && y < frame.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
            for (int x = 0; x < frame.width(); ++x) {
                if (line[x] == transparentPixel)
                    line[x] = 0;
            }
        }
        expected.frames << frame;
        expected.hundredths << DelayToHundredths(DecodeInt(project.Frames()[size_t(i)].front(), "Delay"));
    }
    return expected;
}

QList<int> webpMilliseconds(const QList<int>& hundredths) {
    QList<int> result;
    for (const int h : hundredths)
        result << WebpFrameMilliseconds(h);
    return result;
}

QList<int> apngMilliseconds(const QList<int>& hundredths) {
    QList<int> result;
    for (const int h : hundredths)
        result << h * 10;
    return result;
}

QString objectLine(ObjectKind kind, int x, int y, int w, int h, int colour) {
    QString line = NewObjectLine(kind);
    line = ReplaceValue(line, "X=", x);
    line = ReplaceValue(line, "Y=", y);
    line = ReplaceValue(line, "W=", w);
    line = ReplaceValue(line, "H=", h);
    line = ReplaceValue(line, "BackgrColor=", colour);
    return line;
}

QImage filled(QSize size, QRgb colour) {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

} // namespace

class AnimationFileTests : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::optional<TempFolder> temp;

    // A project of its own: a background (with `settings` as FIELD=VALUE;...) and one ellipse per frame at
    // the given x.
    void load(Project& project, const QString& settings, const QList<int>& xs, const QList<int>& delays) {
        RenderContext context;
        context.tempDir = temp->path();
        project.SetRenderContext(context);
        std::vector<QStringList> frames;
        for (int i = 0; i < xs.size(); ++i) {
            QString background = ReplaceValue(ReplaceValue(DefaultBackgroundLine(), "W=", 48), "H=", 24);
            background = ReplaceValue(background, "Delay=", delays[i]);
            for (const QString& field : settings.split(';', Qt::SkipEmptyParts)) {
                const QStringList kv = field.split('=');
                background = ReplaceValue(background, kv[0] + "=", kv[1]);
            }
            frames.push_back({background, objectLine(ObjectKind::Ellipse, xs[i], 4, 14, 12, 0x2040C0),
                              DefaultBorderLine()});
        }
        project.LoadFrames(std::move(frames), dir.filePath("own.mrp"));
    }

    QByteArray build(Project& project, AnimationFormat format, std::optional<int> quality = {}) {
        AnimationFileRequest request;
        request.format = format;
        request.quality = quality;
        const AnimationFileResult result =
            BuildAnimationFile(TakeOutputSource(project, *temp, CreateGifMode::ComposeFrames), request);
        if (!result.ok)
            qWarning() << result.error;
        return result.bytes;
    }

    QString saved(const QByteArray& bytes, const QString& name) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return file.fileName();
    }

    // Every format of one project, decoded and compared: lossless WebP and APNG exactly; lossy WebP of
    // quality 90 with every frame at 27 dB PSNR or more (the samples and these projects give 29.4 dB and
    // more; the banner's small coloured texts are the worst case).
    void checkAllFormats(Project& project) {
        const ExpectedAnimation expected = expectedAnimation(project);
        const int loopCount = expected.loop ? 0 : 1;

        // A WebP of one frame is a still picture: the encoder leaves the animation chunk (loop count and
        // duration) out.
        const bool still = expected.frames.size() == 1;
        const int webpLoopCount = still ? 1 : loopCount;
        const QList<int> webpDurations = still ? QList<int>{0} : webpMilliseconds(expected.hundredths);
        const Timeline lossless = decodeWebp(build(project, AnimationFormat::WebP));
        QCOMPARE(lossless.loopCount, webpLoopCount);
        compareTimeline(lossless, expected.frames, webpDurations);
        if (QTest::currentTestFailed())
            return;

        const Timeline lossy = decodeWebp(build(project, AnimationFormat::WebP, 90));
        QCOMPARE(lossy.loopCount, webpLoopCount);
        compareTimeline(lossy, expected.frames, webpDurations, 255, 27);
        if (QTest::currentTestFailed())
            return;

        const QString apng = saved(build(project, AnimationFormat::Apng), "out.png");
        QVERIFY(!apng.isEmpty());
        const Timeline png = decodeApng(apng, expected.frames.front().size());
        QCOMPARE(png.loopCount, loopCount);
        QCOMPARE(png.pictures.size(), expected.frames.size());
        compareTimeline(png, expected.frames, apngMilliseconds(expected.hundredths));
    }

private slots:
    void initTestCase() {
        for (const char* tool : {"ffmpeg", "ffprobe", "webpmux"})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                     qPrintable(QString("%1 is missing (scripts/setup.sh installs it)").arg(tool)));
    }
    void init() {
        QString error;
        temp = TempFolder::Open(&error, dir.path());
        QVERIFY2(temp, qPrintable(error));
    }
    void cleanup() { temp.reset(); }

    void samplesInEveryFormat_data() { test::AddSampleRows(); }
    void samplesInEveryFormat() {
        QFETCH(QString, name);
        test::SampleAnimation sample(name);
        QVERIFY2(sample.error.isEmpty(), qPrintable(sample.error));
        checkAllFormats(sample.project);
    }

    // Projects of our own: playing once, transparency, a frame that changes nothing, a delay of 0 (a WebP
    // frame must last: 10 ms), a single frame.
    void ownProjectsInEveryFormat_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QList<int>>("xs");
        QTest::addColumn<QList<int>>("delays");
        QTest::newRow("plays once") << "Loop=0" << QList<int>{2, 10, 20} << QList<int>{100, 200, 50};
        // The background is white, as is the transparent colour: the ellipse moves over a transparent
        // frame, so pixels become transparent again where it was.
        QTest::newRow("transparent") << "Loop=1;Transp=1;TrColor=16777215" << QList<int>{2, 10, 10, 30}
                                     << QList<int>{100, 100, 100, 300};
        QTest::newRow("unchanged frames")
            << "Loop=1" << QList<int>{5, 5, 5, 9} << QList<int>{70, 80, 90, 100};
        QTest::newRow("single frame") << "Loop=1" << QList<int>{5} << QList<int>{100};
    }
    void ownProjectsInEveryFormat() {
        QFETCH(QString, settings);
        QFETCH(QList<int>, xs);
        QFETCH(QList<int>, delays);
        Project project;
        load(project, settings, xs, delays);
        checkAllFormats(project);
    }

    // A delay of 0 stays 0 in the APNG; a WebP frame lasts 10 ms then. webpmux (libwebp's tool) reads the
    // loop count and durations the same way.
    void zeroDelayAndWebpmuxInfo() {
        Project project;
        load(project, "Loop=0", {2, 20}, {0, 250});
        const QString webp = saved(build(project, AnimationFormat::WebP), "zero.webp");
        const test::ProgramRun info = test::runProgram("webpmux", {"-info", webp});
        QCOMPARE(info.status, 0);
        QVERIFY2(info.out.contains("Loop Count : 1"), qPrintable(info.out));
        QVERIFY2(info.out.contains(QRegularExpression(R"(\n\s*1:.*\b10\b)")), qPrintable(info.out));
        QVERIFY2(info.out.contains(QRegularExpression(R"(\n\s*2:.*\b250\b)")), qPrintable(info.out));
        const QByteArray apng = build(project, AnimationFormat::Apng);
        // The first frame control chunk: delay numerator 0 over 100.
        const qsizetype fctl = apng.indexOf("fcTL");
        QVERIFY(fctl > 0);
        QCOMPARE(quint8(apng[fctl + 4 + 20]) << 8 | quint8(apng[fctl + 4 + 21]), 0);
        QCOMPARE(quint8(apng[fctl + 4 + 22]) << 8 | quint8(apng[fctl + 4 + 23]), 100);
    }

    // The APNG writer's own choices on pictures made for them: palette or truecolour, SOURCE or OVER, a
    // frame that changes nothing.
    void apngWriterChoices_data() {
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QList<QImage>>("frames");
        const QSize size(20, 10);
        QImage gradient(size, QImage::Format_ARGB32); // 200 colours by 1: more than a palette holds
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                gradient.setPixel(x, y, qRgb(x * 12, y * 25, (x * y) % 256));
        QImage spot = gradient;
        spot.setPixel(3, 3, qRgb(1, 2, 3));
        QImage hole = filled(size, qRgb(200, 0, 0));
        for (int x = 4; x < 9; ++x)
            hole.setPixel(x, 5, 0);
        QImage dot = filled(size, 0);
        dot.setPixel(7, 2, qRgb(0, 0, 255));
        QTest::newRow("palette, opaque")
            << false
            << QList<QImage>{filled(size, qRgb(10, 20, 30)), filled(size, qRgb(10, 20, 30)),
                             filled(size, qRgb(250, 20, 30))};
        QTest::newRow("truecolour") << false << QList<QImage>{gradient, spot, gradient};
        QTest::newRow("truecolour with alpha") << true << QList<QImage>{gradient, hole, spot, gradient};
        QTest::newRow("pixels turn transparent and back")
            << true << QList<QImage>{filled(size, qRgb(200, 0, 0)), hole, dot, dot, hole};
    }
    void apngWriterChoices() {
        QFETCH(bool, transparent);
        QFETCH(QList<QImage>, frames);
        AnimationHeader header;
        header.size = frames.front().size();
        header.transparent = transparent;
        ApngWriter writer(header, int(frames.size()));
        QList<int> milliseconds;
        QString error;
        for (int i = 0; i < frames.size(); ++i) {
            QVERIFY2(writer.addFrame({frames[i], 10 + i}, &error), qPrintable(error));
            milliseconds << (10 + i) * 10;
        }
        const QString path = saved(writer.finish(&error), "choices.png");
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        const Timeline png = decodeApng(path, header.size);
        QCOMPARE(png.loopCount, 0);
        QCOMPARE(png.pictures.size(), frames.size());
        compareTimeline(png, frames, milliseconds);
    }

    // A frame that does not fit, or a file finished early, is an error, never a broken file.
    void apngWriterRefusesWhatDoesNotFit() {
        AnimationHeader header;
        header.size = QSize(4, 4);
        ApngWriter writer(header, 2);
        QString error;
        QVERIFY(writer.addFrame({filled(QSize(4, 4), qRgb(1, 2, 3)), 5}, &error));
        QVERIFY(writer.finish(&error).isEmpty());
        QVERIFY(!error.isEmpty());
        QVERIFY(!writer.addFrame({filled(QSize(5, 4), qRgb(1, 2, 3)), 5}, &error));
        WebpWriter webp(header, std::nullopt);
        QVERIFY(!webp.addFrame({filled(QSize(5, 4), qRgb(1, 2, 3)), 5}, &error));
        QVERIFY(webp.finish(&error).isEmpty());
    }

    // A cancelled run builds nothing and says so without an error.
    void cancelledBuild() {
        Project project;
        load(project, "Loop=1", {1, 2, 3}, {10, 10, 10});
        std::atomic<bool> cancel{true};
        AnimationFileRequest request;
        request.cancel = &cancel;
        const AnimationFileResult result =
            BuildAnimationFile(TakeOutputSource(project, *temp, CreateGifMode::ComposeFrames), request);
        QVERIFY(!result.ok);
        QVERIFY(result.cancelled);
        QVERIFY(result.error.isEmpty());
        QVERIFY(result.bytes.isEmpty());
    }
};

MORLO_TEST(AnimationFileTests)

#include "animation_file_tests.moc"
