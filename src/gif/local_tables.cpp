/*
 * Tries a fitted local colour table for each non-empty frame that is still on the global table.
 * The palette is built from the picture colours the frame actually draws, and the frame is
 * remapped to its nearest entries. The result is kept only if the squared error against the
 * picture falls, and falls enough to pay for any extra bytes, measured by compressing both
 * versions into a CountingSink. Frames run in parallel. Each writes only its own frame and its own
 * slot of `taken`, and uses its worker's encoder for the size measurements.
 */
#include "gif/local_tables.h"

#include "gif/byte_sink.h"
#include "gif/color_lookup.h"
#include "gif/lzw_encoder.h"
#include "gif/parallel.h"

#include <algorithm>
#include <memory>

namespace morlo::gif {

namespace {

// At least 1 bit: 1 entry gives 1, 5 entries give 3.
int bitsFor(std::size_t entries) {
    int bits = 1;
    while ((std::size_t{1} << bits) < entries)
        ++bits;
    return bits;
}

// The bytes of a frame's image data with sub-block framing, and of a local table of `entries`.
std::size_t dataBytes(LzwEncoder& encoder, const std::vector<std::uint8_t>& pixels, std::size_t entries) {
    CountingSink counter;
    SubBlockSink blocks(counter);
    encoder.encode(pixels.data(), pixels.size(), std::max(2, bitsFor(entries)), blocks);
    blocks.finish();
    return counter.bytes;
}

std::int64_t squaredDistance(RgbColor a, RgbColor b) {
    const std::int64_t dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
    return dr * dr + dg * dg + db * db;
}

} // namespace

int AddLocalTables(GifImage& image, const FrameSource& frames, const std::vector<int>& sourceFrames,
                   const LocalTableOptions& options) {
    const Palette global = image.globalColorMap().entries();
    const int count = std::min(image.frameCount(), static_cast<int>(sourceFrames.size()));
    if (global.empty() || count == 0)
        return 0;
    const int workers = ThreadCount(options.threads);
    std::vector<LzwEncoder> encoders(static_cast<std::size_t>(workers));
    // A char vector rather than vector<bool>, so threads setting different frames' flags never
    // write the same byte.
    std::vector<char> taken(static_cast<std::size_t>(count), 0);
    ParallelFor(count, workers, [&](int k, int worker) {
        GifFrame& frame = image.frame(k);
        if (frame.isEmpty() || !frame.localColorMap().isEmpty())
            return;
        const std::shared_ptr<const RgbBitmap> picture = frames(sourceFrames[static_cast<std::size_t>(k)]);
        // A frame whose rectangle reaches past its picture is left unchanged.
        if (frame.left + frame.width > picture->width || frame.top + frame.height > picture->height)
            return;
        const int hole = frame.transparent() ? frame.transparentIndex() : -1;
        // The colours the frame draws (its pixels that are not holes), as one row for the palette.
        RgbBitmap drawn;
        drawn.height = 1;
        std::int64_t globalError = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const std::uint8_t index = frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
                // Transparent pixels and indices outside the global table draw nothing of the
                // picture, so they add no colour and no error.
                if (index == hole || index >= global.size())
                    continue;
                const RgbColor colour = picture->at(frame.left + x, frame.top + y);
                drawn.pixels.push_back(colour);
                globalError += squaredDistance(colour, global[index]);
            }
        drawn.width = static_cast<int>(drawn.pixels.size());
        // Zero error means the global table already shows the frame exactly, so there is nothing
        // to gain.
        if (globalError == 0 || drawn.width == 0)
            return;
        // One slot is kept for the transparent entry: 256 colours with a hole gives 255 fitted
        // entries plus the hole at index 255.
        const int colours = std::clamp(options.colours, 2, 256) - (hole >= 0 ? 1 : 0);
        const RgbBitmap* row = &drawn;
        // The aliasing shared_ptr with an empty owner points at `drawn` without owning it, so the
        // row is neither copied nor deleted.
        Palette local = BuildAnimationPalette(
            1, [row](int) { return std::shared_ptr<const RgbBitmap>(std::shared_ptr<void>(), row); }, colours,
            std::nullopt, 1);
        if (local.empty())
            return;
        ExactColorLookup lookup(local);
        const int localHole = hole >= 0 ? static_cast<int>(local.size()) : -1;
        std::vector<std::uint8_t> pixels(frame.pixels.size());
        std::int64_t localError = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const std::size_t p = static_cast<std::size_t>(y) * frame.width + x;
                if (frame.pixels[p] == hole || frame.pixels[p] >= global.size()) {
                    // Holes map to the new transparent index. Indices outside the global table map
                    // there too, or to 0 when the frame has no hole.
                    pixels[p] = static_cast<std::uint8_t>(std::max(localHole, 0));
                    continue;
                }
                const RgbColor colour = picture->at(frame.left + x, frame.top + y);
                RgbColor found;
                pixels[p] =
                    static_cast<std::uint8_t>(lookup.lookup(colour.red, colour.green, colour.blue, found));
                localError += squaredDistance(colour, found);
            }
        if (localError >= globalError)
            return;
        if (localHole >= 0)
            local.push_back(global[static_cast<std::size_t>(hole)]);
        LzwEncoder& encoder = encoders[static_cast<std::size_t>(worker)];
        // Compares the data size at the global code width with the local data size plus its table
        // of 3 × 2^bits bytes; for example, 20 entries add 96 bytes.
        const std::size_t before = dataBytes(encoder, frame.pixels, global.size());
        const std::size_t after =
            dataBytes(encoder, pixels, local.size()) + 3 * (std::size_t{1} << bitsFor(local.size()));
        const double saved = static_cast<double>(globalError - localError);
        // Rejected only when the size grows and the saving is too small: 100 extra bytes at
        // errorPerByte 64 need an error drop of at least 6400.
        if (after > before && saved < options.errorPerByte * static_cast<double>(after - before))
            return;
        frame.localColorMap().assign(local, false);
        frame.pixels = std::move(pixels);
        // controlExtension() is non-null here, because a hole exists only when transparent() found
        // a control extension.
        if (localHole >= 0)
            frame.controlExtension()->setTransparentIndex(localHole);
        taken[static_cast<std::size_t>(k)] = 1;
    });
    return static_cast<int>(std::count(taken.begin(), taken.end(), 1));
}

} // namespace morlo::gif
