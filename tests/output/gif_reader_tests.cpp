// Our GIF reader: the samples' animations read back frame for frame as the player composes them, an
// interlaced image, control values and looping, damaged and hostile files refused, and the import of a
// GIF as pictures and frames of object lines.

#include "common/test_registry.h"
#include "gif/byte_sink.h"
#include "gif/gif_writer.h"
#include "gif/lzw_encoder.h"
#include "model/object_line.h"
#include "model/temp_folder.h"
#include "output/gif_import.h"
#include "output/gif_reader.h"
#include "output/sample_animation.h"

#include <QTest>

using namespace morlo;

namespace {

// A GIF of one `width` x `height` image of `indices` over a four-colour table (black, red, green, blue),
// with a graphic control block of `delay` and `transparent` index and, when `loop` >= 0, a looping block.
QByteArray OneImageGif(int width, int height, const std::vector<std::uint8_t>& indices, bool interlaced,
                       int delay = 0, int transparent = -1, int loop = -1) {
    std::vector<std::uint8_t> codes;
    gif::VectorByteSink codeSink(codes);
    gif::LzwEncoder encoder;
    std::vector<std::uint8_t> stored = indices;
    if (interlaced) {
        stored.clear();
        for (const auto& [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
            for (int y = start; y < height; y += step)
                stored.insert(stored.end(), indices.begin() + y * width, indices.begin() + (y + 1) * width);
    }
    encoder.encode(stored.data(), stored.size(), 2, codeSink);
    QByteArray out("GIF89a");
    const auto word = [&out](int value) { out += char(value & 0xFF), out += char(value >> 8); };
    word(width);
    word(height);
    out += char(0x81); // a global table of 4 entries
    out += '\0';
    out += '\0';
    out += QByteArray::fromHex("000000ff000000ff000000ff");
    if (loop >= 0) {
        out += QByteArray::fromHex("21ff0b") + "NETSCAPE2.0" + QByteArray::fromHex("0301");
        word(loop);
        out += '\0';
    }
    out += QByteArray::fromHex("21f904");
    out += char(transparent >= 0 ? 1 : 0);
    word(delay);
    out += char(std::max(transparent, 0));
    out += '\0';
    out += ',';
    word(0);
    word(0);
    word(width);
    word(height);
    out += char(interlaced ? 0x40 : 0);
    out += char(2);
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t size = std::min<std::size_t>(255, codes.size() - at);
        out += char(size);
        out.append(reinterpret_cast<const char*>(codes.data() + at), qsizetype(size));
    }
    out += '\0';
    out += ';';
    return out;
}

QByteArray BytesOf(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

} // namespace

class GifReaderTests : public QObject {
    Q_OBJECT
private slots:
    void samplesReadBackAsThePlayerShowsThem_data() { test::AddSampleRows(); }
    void samplesReadBackAsThePlayerShowsThem() {
        QFETCH(QString, name);
        test::SampleAnimation sample(name);
        QVERIFY2(sample.error.isEmpty(), qPrintable(sample.error));
        const RenderedAnimation expected = RenderAnimationFrames(sample.output.OutputGIF);
        QString error;
        std::optional<PlayerStream> stream =
            ReadGifStream(BytesOf(gif::WriteGIF(sample.output.OutputGIF)), &error);
        QVERIFY2(stream, qPrintable(error));
        QCOMPARE(stream->screen, expected.screen);
        QCOMPARE(stream->loopCount, expected.loopCount);
        GifPlayer player(std::move(*stream));
        QCOMPARE(player.frameCount(), int(expected.frames.size()));
        for (const RenderedFrame& frame : expected.frames) {
            QVERIFY(player.advance());
            QCOMPARE(player.canvas(), frame.image);
            QCOMPARE(player.shownDelayMs(), frame.shownMs);
        }
    }

    void interlacedImagesAndControlValues() {
        // Ten rows of one index each, so that every pass of the interlacing shows in the rows' order.
        std::vector<std::uint8_t> indices;
        for (int y = 0; y < 10; ++y)
            indices.insert(indices.end(), 3, std::uint8_t(y % 4));
        for (const bool interlaced : {false, true}) {
            QString error;
            const auto stream = ReadGifStream(OneImageGif(3, 10, indices, interlaced, 7, 2, 0), &error);
            QVERIFY2(stream, qPrintable(error));
            QCOMPARE(stream->frames.size(), size_t(1));
            const PlayerFrame& frame = stream->frames.front();
            QCOMPARE(frame.pixels, indices);
            QCOMPARE(frame.delay, 7);
            QCOMPARE(frame.transparentIndex, 2);
            QCOMPARE(frame.colors[1], qRgb(255, 0, 0));
            QCOMPARE(frame.colors[200], qRgb(0, 0, 0));
            QCOMPARE(stream->loopCount, 0);
        }
        QCOMPARE(ReadGifStream(OneImageGif(1, 1, {0}, false), nullptr)->loopCount, -1);
    }

    void damagedAndHostileFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = OneImageGif(4, 4, std::vector<std::uint8_t>(16, 1), false);
        const qsizetype image = good.indexOf(',', 13);
        QTest::newRow("not a GIF") << QByteArray("PNG89a") + good.mid(6) << "The file is not a GIF image.";
        QTest::newRow("empty") << QByteArray() << "The file ends in the middle of a block.";
        QByteArray zero = good;
        zero[6] = 0;
        QTest::newRow("no width") << zero << "The GIF's size is empty or larger than the largest frame.";
        QByteArray huge = good;
        huge[7] = char(0x20); // 8192 wide
        QTest::newRow("wider than a frame")
            << huge << "The GIF's size is empty or larger than the largest frame.";
        QByteArray lying = good;
        lying[image + 5] = char(0x40); // the image claims 64 x 4 pixels of data that hold 16
        QTest::newRow("fewer pixels than the size")
            << lying << "An image of the file has fewer pixels than its size.";
        QByteArray badCode = good.left(image + 10) + QByteArray::fromHex("0202ffff00") + ";";
        QTest::newRow("code beyond the table")
            << badCode << "An image of the file holds a code its table does not have.";
        QByteArray codeSize = good;
        codeSize[image + 10] = 12;
        QTest::newRow("impossible code size")
            << codeSize << "An image of the file has an impossible code size.";
        QTest::newRow("no image") << good.left(image) + ";"
                                  << "The GIF holds no image.";
        QTest::newRow("stray block") << good.left(image) + "!"
                                     << "The file ends in the middle of a block.";
        QTest::newRow("unknown block") << good.left(image) + "x"
                                       << "The file holds a block that a GIF cannot hold.";
    }
    void damagedAndHostileFilesAreRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!ReadGifStream(bytes, &error));
        QCOMPARE(error, reason);
    }

    void everyCutOfAFileIsRefusedOrWhole() {
        const QByteArray good = OneImageGif(5, 3, std::vector<std::uint8_t>(15, 2), true, 3, -1, 2);
        for (qsizetype size = 0; size < good.size() - 1; ++size) {
            QString error;
            const auto stream = ReadGifStream(good.left(size), &error);
            QVERIFY2(!stream, qPrintable(QString::number(size)));
            QVERIFY(!error.isEmpty());
        }
        // Without its trailer the file is whole.
        QVERIFY(ReadGifStream(good.left(good.size() - 1), nullptr));
    }

    void limitsAreCheckedBeforeDecoding() {
        const QByteArray one = OneImageGif(4, 4, std::vector<std::uint8_t>(16, 1), false);
        const QByteArray two = one.left(one.size() - 1) + one.mid(one.indexOf("!\xf9", 13));
        QVERIFY(ReadGifStream(two, nullptr));
        QString error;
        QVERIFY(!ReadGifStream(two, &error, {4096, 1, 1LL << 26}));
        QCOMPARE(error, QString("The GIF has more frames than a project can take."));
        QVERIFY(!ReadGifStream(two, &error, {4096, 10, 31}));
        QCOMPARE(error, QString("The GIF's frames together are larger than the limit of pictures."));
    }

    void importedGifBecomesPicturesAndFrames() {
        QTemporaryDir dir;
        QString error;
        std::optional<TempFolder> temp = TempFolder::Open(&error, dir.path());
        QVERIFY2(temp, qPrintable(error));
        const QByteArray bytes = OneImageGif(3, 2, {0, 1, 2, 3, 2, 1}, false, 25, -1, 0);
        const std::optional<ImportedGif> gif = ImportGif(bytes, "walk", *temp, &error);
        QVERIFY2(gif, qPrintable(error));
        QCOMPARE(gif->size, QSize(3, 2));
        QVERIFY(gif->loop);
        QCOMPARE(gif->frames.size(), size_t(1));
        QCOMPARE(gif->frames[0].pictureName, QString("walk-1.png"));
        QCOMPARE(gif->frames[0].delayMs, 250);
        const QImage stored(temp->filePath("walk-1.png"));
        QCOMPARE(stored.pixel(1, 0), qRgb(255, 0, 0));
        QCOMPARE(stored.pixel(2, 1), qRgb(255, 0, 0));

        const QString background = ImportedGifBackground(*gif);
        QCOMPARE(DecodeInt(background, "W"), 3);
        QCOMPARE(DecodeInt(background, "H"), 2);
        const std::vector<QStringList> frames = ImportedGifFrames(*gif, background, "Border,W1=1");
        QCOMPARE(frames.size(), size_t(1));
        QCOMPARE(DecodeInt(frames[0][0], "Delay"), 250);
        QCOMPARE(DecodeStr(frames[0][1], "FileName"), QString("walk-1.png"));
        QCOMPARE(DecodeInt(frames[0][1], "W0"), 3);
        QCOMPARE(frames[0][2], QString("Border,W1=1"));

        // A damaged file stores nothing.
        const int before = QDir(temp->path()).entryList(QDir::Files).size();
        QVERIFY(!ImportGif(bytes.left(bytes.size() - 6), "broken", *temp, &error));
        QCOMPARE(QDir(temp->path()).entryList(QDir::Files).size(), before);
    }
};

MORLO_TEST(GifReaderTests)
#include "gif_reader_tests.moc"
