/*
 * Encodes an animated PNG in one pass. Each added frame is compared with the previous whole
 * picture (the canvas) to find the rectangle that changed. That rectangle is stored as SOURCE or
 * OVER, filtered, deflated and appended straight away to the truecolour chunk stream. One sequence
 * counter numbers both fcTL and fdAT chunks. While the stored rectangles hold at most 256 distinct
 * pixel values and take at most kKeptBytes, they are also kept with their colours, so finish can
 * encode them a second time as palette indices and return the smaller complete file. finish needs
 * exactly frameCount successful addFrame calls first.
 */
#include "output/apng_writer.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <zlib.h>

namespace morlo {
namespace {

// The values are the blend_op byte written into each fcTL chunk.
enum class Blend : quint8 { Source = 0, Over = 1 };

// The changed rectangles of all frames are kept for a palette version while they take at most this many
// bytes; beyond it only the truecolour version is written.
constexpr qsizetype kKeptBytes = qsizetype{64} << 20;

// Big-endian, as PNG requires: 0x01020304 is written as the bytes 01 02 03 04.
void putU32(QByteArray& out, quint32 value) {
    out.append(static_cast<char>(value >> 24));
    out.append(static_cast<char>(value >> 16));
    out.append(static_cast<char>(value >> 8));
    out.append(static_cast<char>(value));
}

void putU16(QByteArray& out, quint16 value) {
    out.append(static_cast<char>(value >> 8));
    out.append(static_cast<char>(value));
}

// The CRC covers the four type bytes and the data but not the length, which is why `start` is
// taken after the length is written.
void putChunk(QByteArray& out, const char* type, const QByteArray& data) {
    putU32(out, static_cast<quint32>(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(out.constData() + start),
                            static_cast<uInt>(out.size() - start));
    putU32(out, static_cast<quint32>(crc));
}

// compressBound gives the worst-case output size, and the buffer is then shrunk to the size
// actually produced. `error` must not be null.
bool deflateBytes(const QByteArray& raw, QByteArray& out, QString* error) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    out.resize(static_cast<qsizetype>(size));
    const int status = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                                 reinterpret_cast<const Bytef*>(raw.constData()),
                                 static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    if (status != Z_OK) {
        *error = QStringLiteral("Could not compress a frame (zlib error %1).").arg(status);
        return false;
    }
    out.resize(static_cast<qsizetype>(size));
    return true;
}

// The PNG Paeth predictor picks whichever of left (a), up (b) and upper-left (c) is nearest to a +
// b - c, preferring a and then b on ties. For a=10, b=20, c=15: p=15, the distances are 5, 5 and
// 0, so c is chosen.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// The rows of an image of `bpp` bytes per pixel, each prefixed by its filter type: none for palette rows,
// otherwise per row the filter whose output has the smallest sum of absolute values.
QByteArray filterRows(const std::vector<quint8>& pixels, int width, int height, int bpp) {
    const qsizetype stride = qsizetype(width) * bpp;
    QByteArray out;
    out.reserve((stride + 1) * height);
    std::vector<quint8> zero(static_cast<size_t>(stride), 0);
    std::vector<quint8> candidate(static_cast<size_t>(stride));
    std::vector<quint8> best(static_cast<size_t>(stride));
    for (int y = 0; y < height; ++y) {
        const quint8* row = pixels.data() + y * stride;
        // The first row is predicted from a row of zeros, as PNG defines for the row above the
        // first.
        const quint8* up = y > 0 ? row - stride : zero.data();
        // Palette indices are not numeric values, so prediction would not help; their rows always
        // use filter 0.
        if (bpp == 1) {
            out.append('\0');
            out.append(reinterpret_cast<const char*>(row), stride);
            continue;
        }
        long bestSum = -1;
        int bestFilter = 0;
        // The filters are tried in order: 0 none, 1 sub (left), 2 up, 3 average and 4 Paeth. `a`
        // is the same byte of the previous pixel, `bpp` bytes back, and is 0 at the row start.
        for (int filter = 0; filter <= 4; ++filter) {
            long sum = 0;
            for (qsizetype i = 0; i < stride; ++i) {
                const int a = i >= bpp ? row[i - bpp] : 0;
                const int b = up[i];
                const int c = i >= bpp ? up[i - bpp] : 0;
                int predicted = 0;
                switch (filter) {
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = paeth(a, b, c);
                    break;
                default:
                    break;
                }
                // The difference wraps modulo 256, as the PNG decoder expects.
                const quint8 value = static_cast<quint8>(row[i] - predicted);
                candidate[static_cast<size_t>(i)] = value;
                // The byte is scored as a signed magnitude: 250 counts as 6, so small negative
                // differences score low.
                sum += value < 128 ? value : 256 - value;
            }
            // Strictly smaller wins, so on a tie the lower filter number stays. The swap keeps the
            // best bytes without copying, and the old buffer is fully overwritten by the next
            // filter.
            if (bestSum < 0 || sum < bestSum) {
                bestSum = sum;
                bestFilter = filter;
                best.swap(candidate);
            }
        }
        out.append(static_cast<char>(bestFilter));
        out.append(reinterpret_cast<const char*>(best.data()), stride);
    }
    return out;
}

// One stored frame: its rectangle of the canvas, how it is blended, its delay and its pixels (ARGB32,
// unchanged pixels of an OVER frame fully transparent).
struct StoredFrame {
    QRect rect;
    Blend blend = Blend::Source;
    int delayHundredths = 0;
    QImage pixels;
};

// The 26-byte fcTL body. The delay is written as a numerator over a denominator of 100, so it
// stays in hundredths of a second. It is clamped to 16 bits: 70000 is written as 65535 and a
// negative delay as 0.
QByteArray frameControl(quint32 sequence, const StoredFrame& frame) {
    QByteArray data;
    putU32(data, sequence);
    putU32(data, static_cast<quint32>(frame.rect.width()));
    putU32(data, static_cast<quint32>(frame.rect.height()));
    putU32(data, static_cast<quint32>(frame.rect.x()));
    putU32(data, static_cast<quint32>(frame.rect.y()));
    putU16(data, static_cast<quint16>(std::clamp(frame.delayHundredths, 0, 0xFFFF)));
    putU16(data, 100);
    data.append('\0'); // dispose: none
    data.append(static_cast<char>(frame.blend));
    return data;
}

// The compressed image data of a frame: RGB or RGBA bytes, or palette indices through `index`.
bool encodeFrame(const StoredFrame& frame, int bpp, const QHash<QRgb, int>* index, QByteArray& out,
                 QString* error) {
    const int width = frame.pixels.width();
    const int height = frame.pixels.height();
    std::vector<quint8> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) *
                              static_cast<size_t>(bpp));
    size_t at = 0;
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(frame.pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            // QHash::value gives 0 for a colour missing from the table. finish builds the table
            // from the colours of every kept frame.
            if (index) {
                bytes[at++] = static_cast<quint8>(index->value(pixel));
                continue;
            }
            bytes[at++] = static_cast<quint8>(qRed(pixel));
            bytes[at++] = static_cast<quint8>(qGreen(pixel));
            bytes[at++] = static_cast<quint8>(qBlue(pixel));
            // Four bytes per pixel only for a transparent header (colour type 6); otherwise RGB
            // (colour type 2).
            if (bpp == 4)
                bytes[at++] = static_cast<quint8>(qAlpha(pixel));
        }
    }
    return deflateBytes(filterRows(bytes, width, height, bpp), out, error);
}

} // namespace

// Everything shared between the addFrame calls and finish.
struct ApngWriter::State {
    AnimationHeader header;
    int frameCount = 0;
    // The last whole picture added; it is null before the first frame.
    QImage canvas;
    // The truecolour file's chunks after the header, written as frames come.
    QByteArray truecolour;
    // The next chunk sequence number of the truecolour stream, starting at 0.
    quint32 sequence = 0;
    // While every frame so far holds at most 256 pixel values: the stored frames and their values.
    bool palettePossible = true;
    qsizetype keptBytes = 0;
    std::vector<StoredFrame> kept;
    // The distinct values in the order they were first seen. colourSet only tests membership, and
    // its values are unused.
    QList<QRgb> colours;
    QHash<QRgb, int> colourSet;
    int added = 0;
    // Once set, every later addFrame and finish fails.
    bool failed = false;

    // The 257th distinct value drops the whole palette version; the outer loop then stops because
    // palettePossible is false.
    void addColours(const QImage& pixels) {
        for (int y = 0; y < pixels.height() && palettePossible; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                if (colourSet.contains(line[x]))
                    continue;
                if (colourSet.size() == 256) {
                    dropPalette();
                    return;
                }
                colourSet.insert(line[x], 0);
                colours.append(line[x]);
            }
        }
    }

    // Frees the kept rectangles and colour lists. Nothing sets palettePossible back to true, so
    // the palette version is given up for the rest of the run.
    void dropPalette() {
        palettePossible = false;
        kept.clear();
        kept.shrink_to_fit();
        colours.clear();
        colourSet.clear();
    }

    // The file with the header and `frames` (the chunks after acTL).
    QByteArray file(quint8 colourType, const QByteArray& palette, const QByteArray& alphas,
                    const QByteArray& frames) const {
        // The eight-byte PNG signature.
        QByteArray out("\x89PNG\r\n\x1a\n", 8);
        QByteArray ihdr;
        putU32(ihdr, static_cast<quint32>(header.size.width()));
        putU32(ihdr, static_cast<quint32>(header.size.height()));
        // Bit depth 8. colourType is 2 for RGB, 6 for RGBA and 3 for palette.
        ihdr.append('\x08');
        ihdr.append(static_cast<char>(colourType));
        ihdr.append(3, '\0'); // compression, filter method, no interlace
        putChunk(out, "IHDR", ihdr);
        QByteArray actl;
        putU32(actl, static_cast<quint32>(frameCount));
        // num_plays 0 means the animation plays for ever; 1 means it plays once.
        putU32(actl, header.loop ? 0 : 1);
        putChunk(out, "acTL", actl);
        // PLTE and tRNS must come before the first IDAT, which is inside `frames`.
        if (!palette.isEmpty())
            putChunk(out, "PLTE", palette);
        if (!alphas.isEmpty())
            putChunk(out, "tRNS", alphas);
        out.append(frames);
        putChunk(out, "IEND", QByteArray());
        return out;
    }
};

// The frame's chunks: its control chunk and its data (IDAT for the first frame, fdAT after).
static void appendFrameChunks(QByteArray& out, quint32& sequence, const StoredFrame& frame,
                              const QByteArray& data, bool first) {
    // Each fcTL and each fdAT takes the next number, but IDAT takes none: the first frame uses
    // fcTL 0, the second fcTL 1 and fdAT 2.
    putChunk(out, "fcTL", frameControl(sequence++, frame));
    if (first) {
        putChunk(out, "IDAT", data);
        return;
    }
    QByteArray fdat;
    putU32(fdat, sequence++);
    fdat.append(data);
    putChunk(out, "fdAT", fdat);
}

// frameCount is both the acTL frame count and the number of frames addFrame accepts.
ApngWriter::ApngWriter(const AnimationHeader& header, int frameCount) : state_(std::make_unique<State>()) {
    state_->header = header;
    state_->frameCount = frameCount;
}

ApngWriter::~ApngWriter() = default;

bool ApngWriter::addFrame(const AnimationFrame& frame, QString* error) {
    State& s = *state_;
    // Any mismatch marks the writer as failed, so later frames and finish also fail. `error` must
    // not be null.
    if (s.failed || s.added >= s.frameCount || frame.picture.size() != s.header.size ||
        frame.picture.format() != QImage::Format_ARGB32) {
        *error = QStringLiteral("The frame does not fit the animation.");
        s.failed = true;
        return false;
    }
    const QImage& picture = frame.picture;
    StoredFrame stored;
    stored.delayHundredths = frame.delayHundredths;
    // The first frame has no canvas to compare with: it is stored whole with blend SOURCE.
    if (s.canvas.isNull()) {
        stored.rect = QRect(QPoint(0, 0), s.header.size);
    } else {
        // The bounding box of differing pixels starts empty: left and top at the far edge, right
        // and bottom at -1.
        int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
        bool becomesTransparent = false;
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb* now = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            const QRgb* before = reinterpret_cast<const QRgb*>(s.canvas.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                if (now[x] == before[x])
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
                becomesTransparent = becomesTransparent || qAlpha(now[x]) == 0;
            }
        }
        // A frame that changes nothing still needs a rectangle: one pixel of the canvas, replaced by itself.
        stored.rect = right < 0 ? QRect(0, 0, 1, 1) : QRect(QPoint(left, top), QPoint(right, bottom));
        // OVER needs an alpha channel to mark unchanged pixels, so it is used only in transparent
        // files. It is also avoided when a changed pixel turns transparent, because drawn over the
        // canvas it would leave the old pixel showing.
        if (s.header.transparent && right >= 0 && !becomesTransparent)
            stored.blend = Blend::Over;
    }
    // A null copy means the rectangle could not be allocated.
    stored.pixels = picture.copy(stored.rect);
    if (stored.pixels.isNull()) {
        *error = QStringLiteral("There is not enough memory to write the frames.");
        s.failed = true;
        return false;
    }
    // Pixels equal to the canvas become 0; drawn with OVER they leave the canvas as it is.
    if (stored.blend == Blend::Over) {
        for (int y = 0; y < stored.rect.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(stored.pixels.scanLine(y));
            const QRgb* before =
                reinterpret_cast<const QRgb*>(s.canvas.constScanLine(y + stored.rect.y())) + stored.rect.x();
            for (int x = 0; x < stored.rect.width(); ++x) {
                if (line[x] == before[x])
                    line[x] = 0;
            }
        }
    }
    QByteArray data;
    if (!encodeFrame(stored, s.header.transparent ? 4 : 3, nullptr, data, error)) {
        s.failed = true;
        return false;
    }
    // The truecolour chunks are written now, so only the palette version needs the rectangles
    // kept.
    appendFrameChunks(s.truecolour, s.sequence, stored, data, s.added == 0);
    if (s.palettePossible) {
        s.addColours(stored.pixels);
        // The size limit is checked after the colours, since addColours may already have dropped
        // the palette.
        s.keptBytes += stored.pixels.sizeInBytes();
        if (s.keptBytes > kKeptBytes)
            s.dropPalette();
        if (s.palettePossible)
            s.kept.push_back(std::move(stored));
    }
    // The next frame is compared with this whole picture, not with the stored rectangle.
    s.canvas = picture;
    ++s.added;
    return true;
}

QByteArray ApngWriter::finish(QString* error) {
    State& s = *state_;
    if (s.failed || s.added != s.frameCount || s.frameCount < 1) {
        *error = QStringLiteral("The animation is not complete.");
        return QByteArray();
    }
    // The truecolour file is always built; the palette file only competes with it.
    QByteArray best = s.file(s.header.transparent ? 6 : 2, QByteArray(), QByteArray(), s.truecolour);
    if (!s.palettePossible)
        return best;
    // Transparent entries first, so that the alpha table stops at the last of them.
    std::stable_sort(s.colours.begin(), s.colours.end(),
                     [](QRgb a, QRgb b) { return qAlpha(a) < 255 && qAlpha(b) == 255; });
    QHash<QRgb, int> index;
    QByteArray palette;
    QByteArray alphas;
    // Alpha bytes are added only for translucent colours, which all come first, so tRNS entry i
    // belongs to palette entry i and later entries stay opaque. For example, [opaque red,
    // transparent 0, opaque blue] sorts to [0, red, blue] with one alpha byte.
    for (int i = 0; i < s.colours.size(); ++i) {
        const QRgb colour = s.colours[i];
        index.insert(colour, i);
        palette.append(static_cast<char>(qRed(colour)));
        palette.append(static_cast<char>(qGreen(colour)));
        palette.append(static_cast<char>(qBlue(colour)));
        if (qAlpha(colour) < 255)
            alphas.append(static_cast<char>(qAlpha(colour)));
    }
    QByteArray frames;
    // The palette file is a separate file, so its chunk numbering starts again at 0.
    quint32 sequence = 0;
    for (size_t i = 0; i < s.kept.size(); ++i) {
        QByteArray data;
        // A failure here gives an empty result with the reason rather than the truecolour file.
        if (!encodeFrame(s.kept[i], 1, &index, data, error))
            return QByteArray();
        appendFrameChunks(frames, sequence, s.kept[i], data, i == 0);
    }
    QByteArray indexed = s.file(3, palette, alphas, frames);
    // On equal size, the truecolour file is kept.
    return indexed.size() < best.size() ? indexed : best;
}

} // namespace morlo
