/*
 * Writes a GifImage as a GIF stream in this order: header, logical screen descriptor, optional
 * global table, then for each frame its extensions, image descriptor, local table and LZW image
 * data, and finally the trailer. Every frame's image data is first compressed into its own vector,
 * with frames spread across threads. A second, single-threaded pass then checks each frame and
 * writes it in order. StreamWriter buffers the fixed bytes and flushes them to the sink just
 * before each frame's compressed data goes out, so the sink receives bytes in stream order.
 */
#include "gif/gif_writer.h"

#include "gif/lzw_encoder.h"
#include "gif/parallel.h"

#include <algorithm>

namespace morlo::gif {

namespace {

// Small buffered writer for the fixed parts of the stream; image data goes through SubBlockSink.
class StreamWriter {
public:
    explicit StreamWriter(ByteSink& sink) : sink_(sink) {}

    void byte(std::uint8_t value) { bytes_.push_back(value); }
    // Little-endian, low byte first as GIF requires: 300 (0x12C) is written as 0x2C, 0x01.
    void word(int value) {
        byte(static_cast<std::uint8_t>(value & 0xFF));
        byte(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    void bytes(const char* text, std::size_t size) { bytes_.insert(bytes_.end(), text, text + size); }
    // Must run before anything is written to the sink directly, or buffered header bytes would
    // land after that data.
    void flush() {
        if (!bytes_.empty() && !sink_.write(bytes_.data(), bytes_.size()))
            throw GIFError("Could not write GIF data");
        bytes_.clear();
    }
    ByteSink& sink() { return sink_; }

private:
    ByteSink& sink_;
    std::vector<std::uint8_t> bytes_;
};

void writeColorTable(StreamWriter& out, const GifColorTable& table) {
    for (const RgbColor& color : table.entries()) {
        out.byte(color.red);
        out.byte(color.green);
        out.byte(color.blue);
    }
    // The table's size field can only describe a power of two, so black entries pad it up: 5
    // entries give bitsPerPixel 3, hence 8 entries, and 3 padding entries are written.
    for (int i = table.count(); i < (1 << table.bitsPerPixel()); ++i) {
        out.byte(0);
        out.byte(0);
        out.byte(0);
    }
}

// Every extension starts with the introducer 0x21 followed by its label byte and its sub-blocks;
// each case ends with a 0x00 block terminator.
void writeExtension(StreamWriter& out, const GifExtension& extension) {
    out.byte(0x21);
    switch (extension.kind()) {
    case ExtensionKind::GraphicControl: {
        const auto& control = static_cast<const GraphicControlExtension&>(extension);
        out.byte(0xF9);
        out.byte(0x04);
        out.byte(control.packedFields());
        out.word(control.delay);
        out.byte(static_cast<std::uint8_t>(control.transparentIndex()));
        out.byte(0x00);
        break;
    }
    case ExtensionKind::Loop: {
        const auto& loop = static_cast<const LoopExtension&>(extension);
        out.byte(0xFF);
        out.byte(0x0B);
        // The application identifier block of 11 bytes, then a 3-byte sub-block holding id 1 and
        // the loop count.
        out.bytes("NETSCAPE2.0", 11);
        out.byte(0x03);
        out.byte(0x01);
        out.word(loop.loopCount);
        // An optional second sub-block with id 2 carries the 32-bit buffer size as two words.
        if (loop.bufferSize != 0) {
            out.byte(0x05);
            out.byte(0x02);
            out.word(static_cast<int>(loop.bufferSize & 0xFFFF));
            out.word(static_cast<int>(loop.bufferSize >> 16));
        }
        out.byte(0x00);
        break;
    }
    case ExtensionKind::Comment: {
        const auto& comment = static_cast<const CommentExtension&>(extension);
        out.byte(0xFE);
        // Comment text is cut into sub-blocks of at most 255 bytes: 600 bytes become 255, 255 and
        // 90. Empty text writes only the terminator.
        for (std::size_t at = 0; at < comment.text.size(); at += 255) {
            const std::size_t part = std::min<std::size_t>(255, comment.text.size() - at);
            out.byte(static_cast<std::uint8_t>(part));
            out.bytes(comment.text.data() + at, part);
        }
        out.byte(0x00);
        break;
    }
    }
}

} // namespace

void WriteGIF(const GifImage& image, ByteSink& sink, int threads) {
    if (image.frameCount() == 0)
        throw GIFError("Unsupported GIF version");

    const GifColorTable& global = image.globalColorMap();
    bool needs89a = false;
    // The widest table in the image sets the colour resolution and the code size of frames that
    // have no local table.
    int largestBits = global.bitsPerPixel();
    for (int i = 0; i < image.frameCount(); ++i) {
        const GifFrame& frame = image.frame(i);
        if (!frame.extensions().empty() || frame.localColorMap().sorted())
            needs89a = true;
        largestBits = std::max(largestBits, frame.localColorMap().bitsPerPixel());
    }

    StreamWriter out(sink);
    out.bytes(needs89a ? "GIF89a" : "GIF87a", 6);
    out.word(image.width());
    out.word(image.height());
    // The colour resolution comes from the widest table (masked: an image without tables reads 7). The size
    // field must describe the global table that follows, or decoders would read frame data as colours; it
    // only takes the widest table's size when no global table is written.
    std::uint8_t packed = static_cast<std::uint8_t>((((largestBits - 1) & 7) << 4) | ((largestBits - 1) & 7));
    // Example: a 16-entry global table (bitsPerPixel 4) with largestBits 8 gives 0x70 | 0x80 | 3 =
    // 0xF3. Without a global table the byte stays 0x77.
    if (!global.isEmpty()) {
        packed = static_cast<std::uint8_t>((packed & 0x70) | 0x80 | (global.bitsPerPixel() - 1));
        if (global.sorted())
            packed |= 0x08;
    }
    out.byte(packed);
    out.byte(0); // background colour index
    out.byte(0); // pixel aspect ratio
    if (!global.isEmpty())
        writeColorTable(out, global);

    // The image data of every frame is compressed first, frames side by side on the threads, and then
    // written in order; each frame's data depends on nothing but its own pixels and code size.
    const auto codeBitsOf = [&](const GifFrame& frame) {
        // A frame without a local table is coded at largestBits, not at the global table's own
        // width.
        return frame.localColorMap().isEmpty() ? largestBits : frame.localColorMap().bitsPerPixel();
    };
    const auto pixelCountOf = [](const GifFrame& frame) {
        return static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    };
    std::vector<std::vector<std::uint8_t>> imageData(static_cast<std::size_t>(image.frameCount()));
    // Encoders are indexed by the worker number ParallelFor passes, so they are reused across
    // frames and not shared between concurrent frames.
    std::vector<LzwEncoder> encoders(static_cast<std::size_t>(ThreadCount(threads)));
    ParallelFor(image.frameCount(), threads, [&](int i, int worker) {
        const GifFrame& frame = image.frame(i);
        // Skipped frames keep empty data. The sequential pass below then either skips them (empty
        // frames) or throws (too few pixels), in frame order.
        if (frame.isEmpty() || frame.pixels.size() < pixelCountOf(frame))
            return; // refused in order below
        std::vector<std::uint8_t>& data = imageData[static_cast<std::size_t>(i)];
        VectorByteSink bytes(data);
        SubBlockSink blocks(bytes);
        encoders[static_cast<std::size_t>(worker)].encode(frame.pixels.data(), pixelCountOf(frame),
                                                          std::max(2, codeBitsOf(frame)), blocks);
        blocks.finish();
    });

    for (int i = 0; i < image.frameCount(); ++i) {
        const GifFrame& frame = image.frame(i);
        for (const auto& extension : frame.extensions())
            writeExtension(out, *extension);
        // An empty frame still writes its extensions, but no descriptor or image data.
        if (frame.isEmpty())
            continue;
        // Only a warning; the frame is written anyway.
        if (frame.left + frame.width > image.width() || frame.top + frame.height > image.height())
            warn(image.warningHandler(), "Image exceeds Logical Screen size");

        const GifColorTable& local = frame.localColorMap();
        out.byte(0x2C);
        out.word(frame.left);
        out.word(frame.top);
        out.word(frame.width);
        out.word(frame.height);
        // With a local table: 0x80 plus sort bit 0x20 plus size; a 32-entry table gives 0x84.
        // Without one, only descriptorFlags bits 0x40, 0x10 and 0x08 are kept.
        if (!local.isEmpty())
            out.byte(
                static_cast<std::uint8_t>(0x80 | (local.sorted() ? 0x20 : 0) | (local.bitsPerPixel() - 1)));
        else
            out.byte(frame.descriptorFlags & 0x58);
        if (!local.isEmpty())
            writeColorTable(out, local);

        const int codeBits = codeBitsOf(frame);
        // Indices must be below the local table's count, or below 2^codeBits when the frame uses
        // the shared width.
        const int limit = local.isEmpty() ? (1 << codeBits) : local.count();
        const std::size_t count = pixelCountOf(frame);
        if (frame.pixels.size() < count)
            throw GIFError("Invalid image dimensions");
        std::uint8_t largestIndex = 0;
        // Only the first width × height pixels are checked and encoded; any extra pixels are
        // ignored.
        for (std::size_t p = 0; p < count; ++p)
            largestIndex = std::max(largestIndex, frame.pixels[p]);
        if (largestIndex >= limit)
            throw GIFError("Color not in color table");

        const int minCodeSize = std::max(2, codeBits);
        out.byte(static_cast<std::uint8_t>(minCodeSize));
        // Flushing here puts the minimum code size byte ahead of the precompressed data.
        out.flush();
        const std::vector<std::uint8_t>& data = imageData[static_cast<std::size_t>(i)];
        if (!sink.write(data.data(), data.size()))
            throw GIFError("Could not write GIF data");
    }
    // Trailer byte ending the stream.
    out.byte(0x3B);
    out.flush();
}

std::vector<std::uint8_t> WriteGIF(const GifImage& image, int threads) {
    std::vector<std::uint8_t> bytes;
    VectorByteSink sink(bytes);
    WriteGIF(image, sink, threads);
    return bytes;
}

} // namespace morlo::gif
