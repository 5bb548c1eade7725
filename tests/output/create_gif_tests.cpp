// Building GIFs and BMP files from projects: the choices of a run, the control extensions, transparency,
// and the samples end to end.

#include "common/test_registry.h"
#include "document/frame_layers.h"
#include "document/project_io.h"
#include "gif/gif_test_support.h"
#include "gif/gif_writer.h"
#include "model/default_lines.h"
#include "model/object_kind.h"
#include "model/object_line.h"
#include "output/bmp_writer.h"
#include "output/create_gif.h"
#include "output/frame_color_count.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

using namespace morlo;

namespace {

// Builds a background line from the default one: W and H are set first, then each "key=value"
// piece of extra, split on ';' with empty pieces skipped, is written over the same field. For
// example, "Transp=1;TrColor=65280" sets two fields. The '=' is added back to the key so
// ReplaceValue gets the same "Name=" form as for W= and H=.
QString background(int w, int h, const QString& extra = {}) {
    QString line = DefaultBackgroundLine();
    line = ReplaceValue(line, "W=", w);
    line = ReplaceValue(line, "H=", h);
    for (const QString& field : extra.split(';', Qt::SkipEmptyParts)) {
        const QStringList kv = field.split('=');
        line = ReplaceValue(line, kv[0] + "=", kv[1]);
    }
    return line;
}

// Every ellipse is 12 by 8 at (x, y); colour goes into BackgrColor. The tests below show that fill
// types 0 and 5 leave the GIF undithered while fill type 3 makes it dithered.
QString ellipse(int x, int y, int colour, int fillType = 0) {
    QString line = NewObjectLine(ObjectKind::Ellipse);
    line = ReplaceValue(line, "X=", x);
    line = ReplaceValue(line, "Y=", y);
    line = ReplaceValue(line, "W=", 12);
    line = ReplaceValue(line, "H=", 8);
    line = ReplaceValue(line, "BackgrColor=", colour);
    line = ReplaceValue(line, "FillType=", fillType);
    return line;
}

// The frames of a GIF as Qt's reader shows them (each frame drawn over the previous ones).
QList<QImage> decodeFrames(const QByteArray& gifBytes) {
    // The buffer wraps the encoded bytes read-only, and the reader is told the format outright
    // rather than guessing it.
    QBuffer buffer;
    buffer.setData(gifBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QList<QImage> frames;
    QImage frame;
    // Reading stops at the first frame that fails. Each frame is converted to ARGB32 so that
    // qAlpha reads 0 on transparent pixels whatever format the reader produced.
    while (reader.read(&frame))
        frames << frame.convertToFormat(QImage::Format_ARGB32);
    return frames;
}

// Takes the largest of the three absolute channel differences; alpha is not compared. Example:
// (10, 20, 30) against (14, 10, 30) gives 10.
int maxChannelDifference(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

// dir lives as long as the test object, and every project file and output lands in it; temp is
// reopened inside dir before each test and dropped after it.
class CreateGifTests : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Empty until init opens a TempFolder, because opening can fail with an error.
    std::optional<TempFolder> temp;

    // The render context's temp folder is set before the frames are loaded. The project is named
    // inside dir, so files derived from its name (banner.gif, banner-N.bmp) are written there too.
    void load(Project& project, std::vector<QStringList> frames, const QString& name = "banner.mrp") {
        RenderContext context;
        context.tempDir = temp->path();
        project.SetRenderContext(context);
        project.LoadFrames(std::move(frames), dir.filePath(name));
    }

    // A frame's lines in the order used everywhere here: background first, then the objects, then
    // the default border last.
    QStringList frame(const QString& bg, const QStringList& objects = {}) {
        return QStringList{bg} + objects + QStringList{DefaultBorderLine()};
    }

private slots:
    // The six offered budgets stand; other values take the largest offered budget not above them.
    void colorsPerFrame_data() {
        // maxColors is the requested value, colours the budget expected back. For example, 255
        // drops to 128 and 9 to 8, while zero, negative and below-8 values all give 8 and anything
        // above 256 gives 256.
        QTest::addColumn<int>("maxColors");
        QTest::addColumn<int>("colours");
        for (const int offered : {256, 128, 64, 32, 16, 8})
            QTest::addRow("%d", offered) << offered << offered;
        QTest::newRow("255") << 255 << 128;
        QTest::newRow("100") << 100 << 64;
        QTest::newRow("above 256") << 100000 << 256;
        QTest::newRow("9") << 9 << 8;
        QTest::newRow("below 8") << 7 << 8;
        QTest::newRow("absent") << 0 << 8;
        QTest::newRow("negative") << -5 << 8;
    }
    void colorsPerFrame() {
        QFETCH(int, maxColors);
        QFETCH(int, colours);
        QCOMPARE(ColorsPerFrame(maxColors), colours);
    }

    // The animation is held in memory while it is built: frames x width x height has a bound, checked
    // before anything is drawn.
    void animationBeyondThePixelBoundIsRefused() {
        // Nine frames of 4096 by 4096 come to about 151 million pixels. That is more than the
        // bound, so the request must be refused with the counts named in the message.
        const QString big = ReplaceValue(ReplaceValue(DefaultBackgroundLine(), "W=", 4096), "H=", 4096);
        Project project;
        load(project, std::vector<QStringList>(9, frame(big)));
        GifOutput output;
        const CreateGifResult result = CreateGIF(project, output, *temp, {});
        QVERIFY(!result.ok);
        QVERIFY2(result.error.startsWith("The animation would hold 9 frames of 4096 by 4096 pixels"),
                 qPrintable(result.error));
        // No frame in the output shows the check came before any frame was drawn or added.
        QCOMPARE(output.OutputGIF.frameCount(), 0);
    }

    // Runs before every test function, so each test gets a fresh temp folder under dir. The test
    // fails at once if the folder cannot be opened.
    void init() {
        QString error;
        temp = TempFolder::Open(&error, dir.path());
        QVERIFY2(temp, qPrintable(error));
    }
    // Dropping the TempFolder after each test keeps one test's temporary files out of the next.
    void cleanup() { temp.reset(); }

    void delaysRoundHalfToEven_data() {
        // The delay is given in milliseconds; hundredths is the value expected in the GIF control
        // extension.
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<int>("hundredths");
        QTest::newRow("4") << 4 << 0;
        // A halfway value rounds to the even neighbour: 5 ms is 0.5 and gives 0, 15 gives 2, 25
        // (2.5) gives 2, and 35 (3.5) gives 4.
        QTest::newRow("5") << 5 << 0;
        QTest::newRow("15") << 15 << 2;
        QTest::newRow("25") << 25 << 2;
        QTest::newRow("35") << 35 << 4;
        QTest::newRow("100") << 100 << 10;
        // 655370 ms is 65537 hundredths, which does not fit in 16 bits. Only the low 16 bits are
        // kept, giving 1.
        QTest::newRow("low 16 bits") << 655370 << 65537 % 65536;
    }
    void delaysRoundHalfToEven() {
        QFETCH(int, milliseconds);
        QFETCH(int, hundredths);
        // The cast lets QCOMPARE compare two ints, whatever type DelayToHundredths returns.
        QCOMPARE(int(DelayToHundredths(milliseconds)), hundredths);
    }

    void countColorsIsExact() {
        // 300 by 200 pixels, each given its own colour. Red repeats every 256 columns, so blue is
        // 7 for columns 256 to 299 to tell them apart. Alpha alternates but is not counted, so the
        // total stays 60000.
        QImage image(300, 200, QImage::Format_ARGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                image.setPixel(x, y, qRgba(x % 256, y, (x / 256) * 7, x % 2 ? 255 : 0)); // alpha is ignored
        QCOMPARE(CountColors(image), 300 * 200);
        // After the fill, a single pixel differs, so exactly two colours are expected.
        image.fill(qRgb(1, 2, 3));
        image.setPixel(0, 0, qRgb(1, 2, 4));
        QCOMPARE(CountColors(image), 2);
    }

    // One counter serves frame after frame: what a frame leaves in its table must not count for the next,
    // whether the table is cleared word by word (a small frame) or whole (a frame of more pixels than words).
    void aReusedColourCounterCountsEachFrameAlone() {
        // 40 by 30 is 1200 pixels and 600 by 500 is 300000. This covers both ways the counter's
        // table gets cleared between frames.
        for (const QSize size : {QSize(40, 30), QSize(600, 500)}) {
            // A single counter is used for all three counts of each size.
            FrameColourCounter counter;
            QImage many(size, QImage::Format_RGB32);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    many.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 64 + y / 256));
            QImage few(size, QImage::Format_RGB32);
            few.fill(qRgb(0, 0, 0));
            few.setPixel(1, 1, qRgb(204, 102, 51));            // web-safe levels 4, 2, 1
            const int expected = size.width() * size.height(); // every pixel a colour of its own
            // The counts go many, then few, then many again: entries left from one frame must not
            // raise or lower the next frame's count. Passing nullptr asks for no bitmap.
            QCOMPARE(counter.count(many, nullptr).distinct, expected);
            gif::RgbBitmap pixels;
            const FrameColours colours = counter.count(few, &pixels);
            QCOMPARE(colours.distinct, 2);
            QCOMPARE(int(colours.webSafe.count()), 2);
            // Web-safe colours are indexed as 36 times the red level, plus 6 times the green, plus
            // blue. So black is 0 and (204, 102, 51) is 36*4 + 6*2 + 1 = 157.
            QVERIFY(colours.webSafe.test(0) && colours.webSafe.test(36 * 4 + 6 * 2 + 1));
            // When a bitmap is passed it comes back at the frame's width, holding the frame's
            // pixels.
            QCOMPARE(pixels.width, size.width());
            QVERIFY((pixels.at(1, 1) == gif::RgbColor{204, 102, 51}) && (pixels.at(0, 0) == gif::RgbColor{}));
            QCOMPARE(counter.count(many, nullptr).distinct, expected);
        }
    }

    void progressRisesToOneHundred() {
        Project project;
        std::vector<QStringList> frames;
        // Twelve frames, each a plain 10 by 10 background.
        for (int i = 0; i < 12; ++i)
            frames.push_back(frame(background(10, 10)));
        load(project, frames);
        QList<int> seen;
        CreateGifRequest request;
        request.progress = [&seen](int percent) { seen << percent; };
        GifOutput output;
        QVERIFY(CreateGIF(project, output, *temp, request).ok);
        QCOMPARE(seen.first(), 0);
        // The reports fit each frame k of 12 giving k*100/12 rounded to nearest (8.33 gives 8,
        // 16.67 gives 17), except that the last frame reports 99. 100 is sent only when the run is
        // complete.
        QCOMPARE(seen.mid(1, 12), QList<int>({8, 17, 25, 33, 42, 50, 58, 67, 75, 83, 92, 99}));
        QCOMPARE(seen.last(), 100);
        // Reports never go backwards.
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    }

    // Frames composed one after the other on a stack that keeps its layers equal frames built afresh and
    // merged into the background, as each frame would be on its own.
    void composingKeepsLayersWithoutChangingFrames() {
        Project project;
        RenderContext context;
        context.tempDir = temp->path();
        project.SetRenderContext(context);
        OpenFailure failure;
        // The sample banner gives real layered frames; both stacks render with the same context.
        QVERIFY(openProjectFile(project, MORLO_SOURCE_DIR "/samples/banner.mrp", *temp, &failure));
        LayerStack kept, fresh;
        // Both stacks carry the same tag.
        kept.tag = fresh.tag = 1;
        // The order jumps backwards, repeats frame 8 and returns to frame 1. A kept stack that
        // reused stale layers would show up as a mismatch.
        for (int i : {1, 2, 5, 3, 8, 8, 1}) {
            const QImage composed = ComposeFrame(project, kept, i);
            // The fresh stack is rebuilt from the frame's lines every time and merged down into
            // layer 0.
            BuildFrameLayers(fresh, project.Frames()[i], context, true);
            fresh.mergeAll();
            // Layer 0 is cropped to the composed frame's size, so only that area is compared.
            const QImage merged = fresh.layer(0).bitmap.copy(QRect(QPoint(0, 0), composed.size()));
            // Converting to RGB32 compares both images in one pixel format.
            QCOMPARE(composed, merged.convertToFormat(QImage::Format_RGB32));
        }
    }

    void oneFrameProjectHasNoExtensionAtAll() {
        Project project;
        // One 40 by 20 frame with one ellipse.
        load(project, {frame(background(40, 20), {ellipse(5, 2, 255)})});
        GifOutput output;
        const CreateGifResult result = CreateGIF(project, output, *temp, {});
        QVERIFY2(result.ok, qPrintable(result.error));
        const QByteArray bytes = gif::test::toQByteArray(gif::WriteGIF(output.OutputGIF));
        // 0x21 0xF9 opens a GIF graphic control extension. With one frame there is no loop block
        // and no control block in the file.
        QVERIFY(!bytes.contains("NETSCAPE2.0"));
        QVERIFY(!bytes.contains(QByteArray("\x21\xF9", 2)));
        QVERIFY(result.sharedPalette);
        // The GIF name is the project's name with its extension changed, in the same folder.
        QCOMPARE(output.GIFFileName, dir.filePath("banner.gif"));
    }

    void loopingDelaysAndTheEarlierBestFrame() {
        Project project;
        // Frames 2 and 3 both have three colours; frame 1 two. The earlier of the equal frames wins.
        load(project, {frame(background(40, 20, "Delay=25"), {}),
                       frame(background(40, 20, "Delay=35"), {ellipse(0, 0, 255)}),
                       frame(background(40, 20, "Delay=15"), {ellipse(10, 0, 255)})});
        GifOutput output;
        const CreateGifResult result = CreateGIF(project, output, *temp, {});
        QVERIFY2(result.ok, qPrintable(result.error));
        // Frames are numbered from 1. Frames 2 and 3 tie with three colours, and the lower number
        // is reported.
        QCOMPARE(result.bestFrame, 2);
        // No gradient fill appears, so no frame is dithered.
        QVERIFY(!result.dithered);
        const QByteArray bytes = gif::test::toQByteArray(gif::WriteGIF(output.OutputGIF));
        QVERIFY(bytes.startsWith("GIF89a"));
        // The NETSCAPE2.0 application block: sub-block length 3, id 1, loop count 0
        // (little-endian), then the block terminator. A count of 0 means endless looping.
        QVERIFY(bytes.contains(QByteArray("NETSCAPE2.0\x03\x01\x00\x00\x00", 16)));
        // Delays survive compaction in the control extensions (2, 4, 2 hundredths).
        QList<int> delays;
        // Each control block begins 21 F9 04. The packed byte is at +3 and the delay is at +4 and
        // +5, low byte first. The delays 25, 35 and 15 ms become 2, 4 and 2 hundredths.
        for (qsizetype at = bytes.indexOf("\x21\xF9\x04"); at >= 0;
             at = bytes.indexOf("\x21\xF9\x04", at + 1))
            delays << (uchar(bytes[at + 4]) | uchar(bytes[at + 5]) << 8);
        QCOMPARE(delays, QList<int>({2, 4, 2}));
        // This run leaves the project unmodified, unlike the transparent-colour runs below.
        QVERIFY(!project.Modified());
    }

    void gradientAnywhereDithersEveryFrame() {
        Project project;
        // Frame 2 holds an ellipse with fill type 5, and the first run is not dithered.
        load(project, {frame(background(40, 20)), frame(background(40, 20), {ellipse(0, 0, 255, 5)})});
        GifOutput output;
        QVERIFY(!CreateGIF(project, output, *temp, {}).dithered);
        // Index 1 is the ellipse line of frame 2, since index 0 is the background. Changing only
        // its fill type to 3 turns dithering on for the run.
        project.Frames()[2][1] = ellipse(0, 0, 255, 3);
        QVERIFY(CreateGIF(project, output, *temp, {}).dithered);
        project.Frames()[2][1] = ellipse(0, 0, 255, 0);
        // With the ellipse plain again, a gradient background on frame 1 alone is enough to
        // dither.
        project.Frames()[1][0] = background(40, 20, "AddGrad=1");
        project.ShowFrame(1, 0);
        QVERIFY(CreateGIF(project, output, *temp, {}).dithered);
    }

    void transparentBackgroundInEveryFrameWithoutCompaction() {
        Project project;
        // The transparent colour and the background colour are both 16777215, which is 0xFFFFFF.
        const QString bg = background(30, 10, "Transp=1;TrColor=16777215;BackgrColor=16777215");
        load(project, {frame(bg, {ellipse(0, 0, 255)}), frame(bg, {ellipse(0, 0, 255)})});
        GifOutput output;
        const CreateGifResult result = CreateGIF(project, output, *temp, {});
        QVERIFY2(result.ok, qPrintable(result.error));
        const gif::GifImage& image = output.OutputGIF;
        // The two frames are identical, yet both are kept.
        QCOMPARE(image.frameCount(), 2); // equal frames are not merged away
        for (int i = 0; i < 2; ++i) {
            const gif::GifFrame& sub = image.frame(i);
            QCOMPARE(sub.width, 30);
            QVERIFY(sub.controlExtension());
            // Disposal 2 restores the area to the background before the next frame, so transparent
            // pixels do not show the previous frame.
            QCOMPARE(sub.controlExtension()->disposal, 2);
            QVERIFY(sub.transparent());
            // The transparent index points at the white table entry.
            QCOMPARE(sub.activeColorMap().entry(sub.transparentIndex()).toColorRef(), 16777215u);
        }
        const QList<QImage> decoded = decodeFrames(gif::test::toQByteArray(gif::WriteGIF(image)));
        QCOMPARE(decoded.size(), 2);
        // Pixel (29, 9), the far corner, is background and decodes fully transparent in the second
        // frame.
        QCOMPARE(qAlpha(decoded[1].pixel(29, 9)), 0);
        QCOMPARE(qAlpha(decoded[1].pixel(0, 0)), 0);
        // This transparent run marks the project modified, while the plain run above did not.
        QVERIFY(project.Modified());
    }

    void transparentColourNotInTableBecomesEntryZero() {
        Project project;
        // The transparent colour 65280 never appears in the frames, whose background is 255.
        const QString bg = background(30, 10, "Transp=1;TrColor=65280;BackgrColor=255");
        load(project, {frame(bg), frame(bg)});
        GifOutput output;
        QVERIFY(CreateGIF(project, output, *temp, {}).ok);
        const std::uint32_t entry0 = output.OutputGIF.globalColorMap().entry(0).toColorRef();
        // Entry 0 of the global table holds 255, the background colour, and the transparent index
        // points at it.
        QCOMPARE(entry0, 255u);
        QCOMPARE(output.OutputGIF.frame(0).transparentIndex(), 0);
        // Stores the live frame back into the frame lines before they are checked.
        project.StoreCurrentFrame();
        for (int i = 1; i <= 2; ++i)
            QCOMPARE(DecodeInt(project.Frames()[i][0], "TrColor"), 255);
        QCOMPARE(DecodeInt(project.LiveFrame().layer(0).name, "TrColor"), 255);
        QVERIFY(project.Modified());
    }

    // A run cancelled at any stage builds nothing: the previous animation stays, the transparent colour is
    // not written back, the project stays unmodified; an export of frames writes whole frames up to the one
    // being written when the cancel came, and no further one.
    void cancelledRunsBuildNothing_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("smaller");
        // The frame count, 6, sets which frame's report first reaches cancelAt.
        QTest::addColumn<int>("cancelAt"); // the percentage whose report sets the cancel flag
        // For exports, the number of banner-N.bmp files expected in the row's folder.
        QTest::addColumn<int>("framesWritten");
        const int gif = int(CreateGifMode::CreateGif);
        const int frames = int(CreateGifMode::ExportFrames);
        QTest::newRow("exact, before the first frame") << gif << false << 0 << 0;
        QTest::newRow("exact, while composing") << gif << false << 50 << 0;
        QTest::newRow("exact, after the reduction") << gif << false << 100 << 0;
        QTest::newRow("smaller, while composing") << gif << true << 50 << 0;
        QTest::newRow("smaller, after composing") << gif << true << 99 << 0;
        QTest::newRow("frames, before the first") << frames << false << 0 << 0;
        // With six frames the reports run about 17, 33, 50, so the report of the third frame sets
        // the flag. That frame is still written whole, giving three files.
        QTest::newRow("frames, at the third") << frames << false << 50 << 3;
    }
    void cancelledRunsBuildNothing() {
        QFETCH(int, mode);
        QFETCH(bool, smaller);
        QFETCH(int, cancelAt);
        QFETCH(int, framesWritten);
        Project project;
        std::vector<QStringList> frames;
        for (int i = 0; i < 6; ++i)
            frames.push_back(frame(background(10, 10, "Transp=1;TrColor=328965"),
                                   {ellipse(i, 1, 0x20 * i + 0x10), ellipse(4, i, 0x1000 * i, 1)}));
        load(project, frames);
        GifOutput output;
        // An uncancelled run first fills output. Its bytes are what a cancelled run must leave
        // untouched.
        QVERIFY(CreateGIF(project, output, *temp, {}).ok);
        const std::vector<std::uint8_t> previous = gif::WriteGIF(output.OutputGIF);
        // The frames are reloaded because the first run may have written the transparent colour
        // back and marked the project modified.
        project.LoadFrames(frames, project.FileName());
        QVERIFY(!project.Modified());

        // Each data row gets its own folder, named from its tag, so the file listing sees only
        // that row's exports.
        const QString folder = dir.filePath(QStringLiteral("cancelled-%1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        std::atomic<bool> cancel{false};
        CreateGifRequest request;
        request.mode = CreateGifMode(mode);
        request.exportPath = folder;
        request.smallerFile = smaller;
        request.cancel = &cancel;
        // Each progress report at or past cancelAt raises the flag. CreateGIF reads the flag
        // through request.cancel.
        request.progress = [&](int percent) {
            if (percent >= cancelAt)
                cancel = true;
        };
        const CreateGifResult result = CreateGIF(project, output, *temp, request);
        QVERIFY(result.cancelled);
        QVERIFY(!result.ok);
        // A cancel is not an error: the error text stays empty.
        QCOMPARE(result.error, QString());
        QVERIFY(gif::WriteGIF(output.OutputGIF) == previous);
        QVERIFY(!project.Modified());
        project.StoreCurrentFrame();
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(project.Frames()[size_t(i)], frames[size_t(i - 1)]);
        QStringList expected;
        for (int i = 1; i <= framesWritten; ++i)
            expected << QStringLiteral("banner-%1.bmp").arg(i);
        // Hidden files are listed too, so any leftover partial or temporary file would fail the
        // comparison.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), expected);
    }

    void bmpExports() {
        Project project;
        // The backgrounds are 255, 65280 and 16711680. In this byte order, with red in the low
        // byte, they are red, green and blue.
        load(project,
             {frame(background(12, 8, "BackgrColor=255")), frame(background(12, 8, "BackgrColor=65280")),
              frame(background(12, 8, "BackgrColor=16711680"))});
        // Frame 3 is made current, and ExportFrame writes it: pixel (5, 5) below reads pure blue.
        project.ChangeFrame(3);
        QCOMPARE(FrameBmpFileName(project, 3), QString("banner-3.bmp"));
        Project percent;
        load(percent, {frame(background(4, 4))}, "sale%1.mrp");
        // The "%1" in the project name stays literal; the frame number follows a dash.
        QCOMPARE(FrameBmpFileName(percent, 2), QString("sale%1-2.bmp"));
        GifOutput output;
        CreateGifRequest request;
        request.mode = CreateGifMode::ExportFrame;
        request.exportPath = dir.filePath("one.bmp");
        CreateGifResult result = CreateGIF(project, output, *temp, request);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.information, QString("The file one.bmp has been successfully created!"));
        QImage image(dir.filePath("one.bmp"));
        QCOMPARE(image.size(), QSize(12, 8));
        QCOMPARE(image.pixel(5, 5), qRgb(0, 0, 255));
        // A 54-byte header (14 file bytes plus a 40-byte info header) plus 12 pixels times 3 bytes
        // times 8 rows. 36 bytes per row is already a multiple of 4, so rows get no padding.
        QCOMPARE(QFileInfo(dir.filePath("one.bmp")).size(), qint64(54 + 12 * 3 * 8));

        QDir(dir.path()).mkdir("out");
        QFile keep(dir.filePath("out/test.txt")); // a file of the user's own, untouched by the write test
        QVERIFY(keep.open(QIODevice::WriteOnly) && keep.write("mine") == 4);
        keep.close();
        request.mode = CreateGifMode::ExportFrames;
        // The folder path ends in a slash.
        request.exportPath = dir.filePath("out") + "/";
        result = CreateGIF(project, output, *temp, request);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"banner-1.bmp", "banner-2.bmp", "banner-3.bmp", "test.txt"}));
        QVERIFY(keep.open(QIODevice::ReadOnly));
        QCOMPARE(keep.readAll(), QByteArray("mine"));
        // Frame 2's green background is in banner-2.bmp.
        QCOMPARE(QImage(dir.filePath("out/banner-2.bmp")).pixel(0, 0), qRgb(0, 255, 0));

        request.exportPath = dir.filePath("missing-folder");
        result = CreateGIF(project, output, *temp, request);
        QVERIFY(!result.ok);
        // The error names the folder with a slash added after it.
        QCOMPARE(result.error, "Could not write file to output folder " + dir.filePath("missing-folder") +
                                   "/ . Check permissions or remove write protection.");
    }

    // The exact pipeline's bytes are fixed: the samples (one palette per dithered frame, nearest colours on
    // a shared palette, a transparent colour) and a small dithered project on a shared palette give these
    // very bytes on one thread and on several, with the composed frames kept in memory or read back from
    // the frame files, and built on a worker thread.
    void exactBytesArePinned_data() {
        QTest::addColumn<QString>("name");
        // The expected hex digest of the written GIF.
        QTest::addColumn<QByteArray>("sha256");
        QTest::newRow("banner") << "banner.mrp"
                                << QByteArray(
                                       "e4726053b1ac2016864c7804c504d5db6315646081aa0732b7af0217a789d202");
        QTest::newRow("picture") << "picture.mrp"
                                 << QByteArray(
                                        "1ab873c778ce5034340c4e5855c814cbc8d18f11d5c7252be47ad939043fc5e5");
        QTest::newRow("transparent")
            << "transparent.mrp"
            << QByteArray("33938ec989222708300bafcf5f49d9f701fa582ff1b868e59d49b2d630bc93ec");
        QTest::newRow("shared dithered")
            << QString() << QByteArray("16cdd4fe20bfc6e17bf1568b9f2484c74a054f78763719153ee382946b13cea6");
    }
    void exactBytesArePinned() {
        QFETCH(QString, name);
        QFETCH(QByteArray, sha256);
        Project project;
        if (name.isEmpty()) {
            // Gradient backgrounds and a gradient ellipse that moves: every frame is dithered onto the
            // palette of the most colourful one.
            std::vector<QStringList> frames;
            // Four 64 by 24 frames with gradient backgrounds and delays of 50 to 80 ms. The
            // fill-type-3 ellipse moves 9 pixels per frame; the second ellipse stays put.
            for (int i = 0; i < 4; ++i)
                frames.push_back(frame(background(64, 24, QString("AddGrad=1;Delay=%1").arg(50 + 10 * i)),
                                       {ellipse(4 + 9 * i, 3, 0x3366CC, 3), ellipse(40, 6, 0x22AA22)}));
            load(project, frames);
        } else {
            RenderContext context;
            context.tempDir = temp->path();
            project.SetRenderContext(context);
            OpenFailure failure;
            QVERIFY(openProjectFile(project, QString(MORLO_SOURCE_DIR "/samples/") + name, *temp, &failure));
        }
        // Four runs, with 1 or 3 threads and composed frames kept or not, must all give the one
        // digest.
        for (const int threads : {1, 3}) {
            for (const bool keptInMemory : {true, false}) {
                GifOutput output;
                CreateGifRequest request;
                request.threads = threads;
                // A budget of 0 keeps no composed frames in memory, so they are read back from the
                // frame files; otherwise the request's default budget stays.
                request.keptFramesBudget = keptInMemory ? request.keptFramesBudget : 0;
                const CreateGifResult result = CreateGIF(project, output, *temp, request);
                QVERIFY2(result.ok, qPrintable(result.error));
                if (name.isEmpty())
                    QVERIFY(result.sharedPalette && result.dithered);
                // The writer is given the same thread count as the build.
                const std::vector<std::uint8_t> bytes = gif::WriteGIF(output.OutputGIF, threads);
                QCOMPARE(QCryptographicHash::hash(gif::test::toQByteArray(bytes), QCryptographicHash::Sha256)
                             .toHex(),
                         sha256);
            }
        }
        // Built on a thread of its own, as the editor builds it (texts drawn there too), the bytes are the
        // same.
        GifOutput output;
        BuiltOutput built;
        // The source is taken on this thread before the worker starts. The worker builds into
        // built with a default request, and the result is applied back here only after join.
        const OutputSource source = TakeOutputSource(project, *temp, CreateGifMode::CreateGif);
        std::thread worker([&] { BuildOutput(source, {}, built); });
        worker.join();
        // On failure, the message shown is the worker's error from built.result.
        QVERIFY2(ApplyBuiltOutput(project, output, *temp, built).ok, qPrintable(built.result.error));
        QCOMPARE(QCryptographicHash::hash(gif::test::toQByteArray(gif::WriteGIF(output.OutputGIF)),
                                          QCryptographicHash::Sha256)
                     .toHex(),
                 sha256);
    }

    // Every sample opens, saves to an identical file and builds a GIF whose decoded frames match the composed
    // frames within the colour reduction; the command line writes the very same bytes.
    void samplesEndToEnd_data() {
        QTest::addColumn<QString>("name");
        // One data row for each .mrp file found in the samples folder.
        for (const QString& name : QDir(MORLO_SOURCE_DIR "/samples").entryList({"*.mrp"}))
            QTest::newRow(qPrintable(name)) << name;
    }
    void samplesEndToEnd() {
        QFETCH(QString, name);
        const QString source = QString(MORLO_SOURCE_DIR "/samples/") + name;
        Project project;
        RenderContext context;
        context.tempDir = temp->path();
        project.SetRenderContext(context);
        OpenFailure failure;
        QVERIFY2(openProjectFile(project, source, *temp, &failure), qPrintable(failure.message));
        const QString copy = dir.filePath(name);
        QString error;
        // The saved copy must be byte-for-byte the sample file.
        QVERIFY2(SaveProjectFile(project, copy, *temp, &error), qPrintable(error));
        QFile a(source), b(copy);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());

        // Transparent pixels show where the project's transparent colour was (within the reduction, which
        // may have replaced that colour by its nearest table entry).
        const bool transparent = DecodeInt(project.Frames()[1][0], "Transp") == 1;
        const int trColor = DecodeInt(project.Frames()[1][0], "TrColor");
        // TrColor keeps red in the low byte, then green, then blue. For example, 255 gives
        // qRgb(255, 0, 0).
        const QRgb trRgb = qRgb(trColor & 0xFF, (trColor >> 8) & 0xFF, (trColor >> 16) & 0xFF);
        GifOutput output;
        const CreateGifResult result = CreateGIF(project, output, *temp, {});
        QVERIFY2(result.ok, qPrintable(result.error));
        const QByteArray bytes = gif::test::toQByteArray(gif::WriteGIF(output.OutputGIF));
        const QList<QImage> decoded = decodeFrames(bytes);
        // One decoded frame per project frame: nothing is merged away for the samples.
        QCOMPARE(decoded.size(), project.FrameCount());
        LayerStack view;
        // The view stack uses tag 1, as in the composing test.
        view.tag = 1;
        for (int i = 1; i <= project.FrameCount(); ++i) {
            const QImage composed = ComposeFrame(project, view, i);
            QCOMPARE(decoded[i - 1].size(), composed.size());
            // Frames whose colours together exceed one table lose their rarest colours to the nearest kept
            // ones: a few pixels may be far off, the picture as a whole may not.
            long long total = 0;
            int farOff = 0;
            for (int y = 0; y < composed.height(); ++y) {
                for (int x = 0; x < composed.width(); ++x) {
                    const QRgb got = decoded[i - 1].pixel(x, y);
                    // A transparent pixel is allowed only in a transparent project, and only where
                    // the composed colour lies within 32 per channel of the transparent colour.
                    if (qAlpha(got) == 0) {
                        QVERIFY(transparent);
                        QVERIFY(maxChannelDifference(composed.pixel(x, y), trRgb) <= 32);
                        continue;
                    }
                    const int difference = maxChannelDifference(got, composed.pixel(x, y));
                    total += difference;
                    // A pixel counts as far off when some channel differs by more than 96.
                    farOff += difference > 96 ? 1 : 0;
                }
            }
            const int pixels = composed.width() * composed.height();
            // At most one pixel in a hundred may be far off; a 100 by 50 frame allows 50. The mean
            // difference, by integer division, must not exceed 12.
            QVERIFY2(farOff * 100 <= pixels,
                     qPrintable(QString("%1 frame %2: %3 pixels far off").arg(name).arg(i).arg(farOff)));
            QVERIFY2(total / pixels <= 12, qPrintable(name));
        }

        // The command-line check runs only if the morlo executable sits beside the test binary;
        // otherwise this part is skipped.
        const QString morlo = QCoreApplication::applicationDirPath() + "/morlo";
        if (QFile::exists(morlo)) {
            QProcess process;
            process.start(morlo, {"--export-gif", dir.filePath("cli.gif"), source});
            // The process gets up to two minutes. Its GIF must equal the bytes written in this
            // process.
            QVERIFY(process.waitForFinished(120000));
            QCOMPARE(process.exitCode(), 0);
            QFile cli(dir.filePath("cli.gif"));
            QVERIFY(cli.open(QIODevice::ReadOnly));
            QCOMPARE(cli.readAll(), bytes);
        }
    }
};

MORLO_TEST(CreateGifTests)
#include "create_gif_tests.moc"
