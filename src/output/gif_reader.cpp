/*
 * Parses GIF bytes into a PlayerStream with its own byte reader and LZW decoder. ReadStream reads
 * the header and the optional global colour table, then the blocks in file order. Graphic control
 * extensions fill a pending Control that the next image takes, and application extensions may set
 * the loop count. Each image descriptor is checked against the limits before its data is decoded.
 * Every problem throws Damaged, which ReadGifStream catches and turns into nullopt with its
 * reason, so a partly read stream is never returned.
 */
#include "output/gif_reader.h"

#include "model/limits.h"

#include <cstdint>

namespace morlo {
namespace {

// Thrown inside the reader only; ReadGifStream turns it into its error.
struct Damaged {
    const char* reason;
};

class ByteReader {
public:
    explicit ByteReader(const QByteArray& bytes) : bytes_(bytes) {}

    bool atEnd() const { return position_ >= bytes_.size(); }
    std::uint8_t byte() {
        if (atEnd())
            throw Damaged{"The file ends in the middle of a block."};
        return static_cast<std::uint8_t>(bytes_[position_++]);
    }
    int word() {
        const int low = byte();
        // GIF words are little-endian. The low byte is read into its own variable so that it is
        // surely read first; the order of two calls within one expression is not fixed.
        return low | (byte() << 8);
    }
    void skip(qsizetype count) {
        if (count > bytes_.size() - position_)
            throw Damaged{"The file ends in the middle of a block."};
        position_ += count;
    }
    const char* take(qsizetype count) {
        // The pointer is taken before skip() moves the position, so it points at the first of the
        // skipped bytes; it is valid only while bytes_ stays alive and unchanged.
        const char* at = bytes_.constData() + position_;
        skip(count);
        return at;
    }
    // The data sub-blocks that follow, up to the empty one, appended to `out` (when given).
    void subBlocks(QByteArray* out) {
        // A size byte of 0 ends the sequence; every other size byte is followed by that many data
        // bytes.
        for (int size = byte(); size != 0; size = byte()) {
            const char* data = take(size);
            if (out)
                out->append(data, size);
        }
    }

private:
    const QByteArray& bytes_;
    qsizetype position_ = 0;
};

std::array<QRgb, 256> ReadColorTable(ByteReader& in, int entries) {
    std::array<QRgb, 256> colors;
    colors.fill(qRgb(0, 0, 0)); // indices beyond the table show black
    for (int i = 0; i < entries; ++i) {
        const int red = in.byte();
        const int green = in.byte();
        colors[size_t(i)] = qRgb(red, green, in.byte());
    }
    return colors;
}

// Variable-length-code LZW of GIF images: `minimumCodeSize` bits per literal, clear and end codes after
// them, codes growing to 12 bits. Writes exactly `count` indices or throws.
std::vector<std::uint8_t> DecodeLzw(const QByteArray& data, int minimumCodeSize, std::size_t count) {
    // With sizes 2 to 8 the clear code is 4 to 256, so every literal fits in a byte.
    if (minimumCodeSize < 2 || minimumCodeSize > 8)
        throw Damaged{"An image of the file has an impossible code size."};
    constexpr int kMaxCodes = 4096;
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    std::vector<std::uint16_t> prefix(kMaxCodes);
    std::vector<std::uint8_t> suffix(kMaxCodes);
    std::vector<std::uint8_t> first(kMaxCodes);
    std::vector<std::uint8_t> stack(kMaxCodes);
    for (int i = 0; i < clear; ++i) {
        suffix[size_t(i)] = std::uint8_t(i);
        first[size_t(i)] = std::uint8_t(i);
    }
    std::vector<std::uint8_t> out;
    out.reserve(count);
    int codeSize = minimumCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    std::uint32_t bits = 0;
    int bitCount = 0;
    qsizetype position = 0;
    while (out.size() < count) {
        while (bitCount < codeSize) {
            if (position >= data.size())
                throw Damaged{"An image of the file has fewer pixels than its size."};
            // Bits are taken least significant first: each new byte goes above the bits still
            // held. bits never holds more than 11 + 8 bits.
            bits |= std::uint32_t(std::uint8_t(data[position++])) << bitCount;
            bitCount += 8;
        }
        const int code = int(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;
        if (code == clear) {
            codeSize = minimumCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end)
            throw Damaged{"An image of the file has fewer pixels than its size."};
        // A code must already be defined (below next), or be next itself with a previous code to
        // build it from. Right after a clear, the code must be a literal: with size 2 (clear 4,
        // end 5), only 0 to 3 are accepted.
        if (code > next || (code == next && previous < 0) || (previous < 0 && code >= clear))
            throw Damaged{"An image of the file holds a code its table does not have."};
        // The string of `code`, written backwards onto the stack; for the code being defined, the
        // previous string and its own first index.
        int length = 0;
        int walk = code;
        if (code == next) {
            // The code being defined is the previous string followed by that string's own first
            // index.
            stack[size_t(length++)] = first[size_t(previous)];
            walk = previous;
        }
        // Prefixes are only codes that passed the checks above, never clear or end, so the walk
        // ends at a literal below clear.
        while (walk >= clear) {
            stack[size_t(length++)] = suffix[size_t(walk)];
            walk = prefix[size_t(walk)];
        }
        stack[size_t(length++)] = std::uint8_t(walk);
        const std::uint8_t head = std::uint8_t(walk);
        // The string is popped from its last pushed entry, and cut off at count so the output
        // never grows past the image's area.
        for (int i = length - 1; i >= 0 && out.size() < count; --i)
            out.push_back(stack[size_t(i)]);
        // Once the table holds 4096 codes, no more are added until a clear, and the code size
        // stays at 12.
        if (previous >= 0 && next < kMaxCodes) {
            prefix[size_t(next)] = std::uint16_t(previous);
            suffix[size_t(next)] = head;
            first[size_t(next)] = first[size_t(previous)];
            ++next;
            // The code size grows when next needs one more bit. With minimum size 2 the codes
            // start at 3 bits; after codes 6 and 7 are defined, next is 8 and codes are read with
            // 4 bits.
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        previous = code;
    }
    return out;
}

// Rows of an interlaced image in the order they are stored: every 8th from 0, every 8th from 4, every
// 4th from 2, every 2nd from 1.
std::vector<std::uint8_t> Deinterlace(const std::vector<std::uint8_t>& stored, int width, int height) {
    std::vector<std::uint8_t> rows(stored.size());
    std::size_t source = 0;
    // The four passes together cover height rows, so source ends at stored.size(). For height 10
    // they hold rows 0, 8; then 4; then 2, 6; then 1, 3, 5, 7, 9.
    for (const auto& [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}}) {
        for (int y = start; y < height; y += step) {
            std::copy_n(stored.begin() + std::ptrdiff_t(source), width,
                        rows.begin() + std::ptrdiff_t(y) * width);
            source += std::size_t(width);
        }
    }
    return rows;
}

struct Control {
    int disposal = 0;
    int transparentIndex = -1;
    int delay = 0;
};

PlayerStream ReadStream(const QByteArray& bytes, const GifReadLimits& limits) {
    ByteReader in(bytes);
    const QByteArray signature(in.take(6), 6);
    if (signature != "GIF87a" && signature != "GIF89a")
        throw Damaged{"The file is not a GIF image."};
    PlayerStream stream;
    const int screenWidth = in.word();
    const int screenHeight = in.word();
    if (screenWidth < 1 || screenHeight < 1 || screenWidth > limits.maxScreenSide ||
        screenHeight > limits.maxScreenSide)
        throw Damaged{"The GIF's size is empty or larger than the largest frame."};
    stream.screen = QSize(screenWidth, screenHeight);
    const int screenFlags = in.byte();
    in.skip(2); // background colour index, aspect ratio
    std::array<QRgb, 256> global;
    global.fill(qRgb(0, 0, 0));
    if (screenFlags & 0x80)
        global = ReadColorTable(in, 2 << (screenFlags & 7));
    const qint64 screenArea = qint64(screenWidth) * screenHeight;
    Control pending;
    qint64 decodedPixels = 0;
    while (!in.atEnd()) {
        const int introducer = in.byte();
        if (introducer == 0x3B)
            break;
        if (introducer == 0x21) {
            const int label = in.byte();
            QByteArray data;
            if (label == 0xF9) {
                in.subBlocks(&data);
                if (data.size() < 4)
                    throw Damaged{"A graphic control block of the file is cut short."};
                const int flags = std::uint8_t(data[0]);
                // Bits 2 to 4 of the packed byte are the disposal and bit 0 marks a transparent
                // index; the delay is a little-endian word in hundredths.
                pending.disposal = (flags >> 2) & 7;
                pending.delay = std::uint8_t(data[1]) | (std::uint8_t(data[2]) << 8);
                pending.transparentIndex = (flags & 1) ? std::uint8_t(data[3]) : -1;
            } else if (label == 0xFF) {
                const int size = in.byte();
                const QByteArray name(in.take(size), size);
                in.subBlocks(&data);
                // A sub-block starting with 1 carries the loop count as a little-endian word; only
                // the first such block sets it.
                if ((name == "NETSCAPE2.0" || name == "ANIMEXTS1.0") && data.size() >= 3 && data[0] == 1 &&
                    stream.loopCount < 0)
                    stream.loopCount = std::uint8_t(data[1]) | (std::uint8_t(data[2]) << 8);
            } else {
                in.subBlocks(nullptr);
            }
            continue;
        }
        if (introducer != 0x2C)
            throw Damaged{"The file holds a block that a GIF cannot hold."};
        PlayerFrame frame;
        const int left = in.word();
        const int top = in.word();
        const int width = in.word();
        const int height = in.word();
        const int flags = in.byte();
        // These limits are checked before the image's colour table and data are read, so nothing
        // is reserved beyond them.
        if (int(stream.frames.size()) >= limits.maxFrames)
            throw Damaged{"The GIF has more frames than a project can take."};
        // Composing needs one screen-sized canvas per frame. With the default limit of 2^26
        // pixels, a 4096 by 4096 screen (2^24 pixels) allows 4 frames.
        if (qint64(stream.frames.size() + 1) * screenArea > limits.maxTotalPixels)
            throw Damaged{"The GIF's frames together are larger than the limit of pictures."};
        if (qint64(width) * height > limits::kMaxImagePixels ||
            decodedPixels + qint64(width) * height > limits.maxTotalPixels)
            throw Damaged{"The GIF's images together are larger than the limit of pictures."};
        decodedPixels += qint64(width) * height;
        frame.rect = QRect(left, top, width, height);
        frame.colors = (flags & 0x80) ? ReadColorTable(in, 2 << (flags & 7)) : global;
        const int minimumCodeSize = in.byte();
        QByteArray data;
        in.subBlocks(&data);
        const std::size_t area = std::size_t(width) * std::size_t(height);
        if (area > 0) {
            frame.pixels = DecodeLzw(data, minimumCodeSize, area);
            if (flags & 0x40)
                frame.pixels = Deinterlace(frame.pixels, width, height);
        }
        // Disposal values 4 to 7 are treated as 0.
        frame.disposal = pending.disposal <= 3 ? pending.disposal : 0;
        frame.transparentIndex = pending.transparentIndex;
        frame.delay = pending.delay;
        // The control values are used up by the image that follows them, even an empty image that
        // is then dropped.
        pending = {};
        if (area > 0)
            stream.frames.push_back(std::move(frame));
    }
    if (stream.frames.empty())
        throw Damaged{"The GIF holds no image."};
    return stream;
}

} // namespace

std::optional<PlayerStream> ReadGifStream(const QByteArray& bytes, QString* error,
                                          const GifReadLimits& limits) {
    try {
        return ReadStream(bytes, limits);
    } catch (const Damaged& damaged) {
        if (error)
            *error = QString::fromLatin1(damaged.reason);
        return std::nullopt;
    }
}

} // namespace morlo
