#include "gif/stable_dither.h"

#include "gif/color_lookup.h"
#include "gif/parallel.h"

#include <algorithm>
#include <memory>

namespace morlo::gif {

namespace {
// By default a quarter of the error is carried on (StableDitherOptions::errorDivisor 4): enough to break
// up bands in gradients, little enough that the noise stays low, which keeps both the difference from the
// picture and the LZW data small. Each share is a quarter of weight x error in sixteenths, cut towards
// zero, so that errors of a unit or two die out instead of spreading noise over flat areas.

// Maps the changed pixels of one frame; marks the unchanged ones in `unchanged` and leaves their index 0.
//
// Strategy: serpentine Floyd-Steinberg at a quarter of the strength, errors in sixteenths in two rows of
// width + 2 slots per channel (pixel x uses slot x + 1). A pixel takes its colour plus the error it
// received; the error of its nearest entry goes with the weights 7, 3, 5 and 1 (of 16, then quartered)
// to the next pixel of the row and the three pixels below, but only to pixels that are mapped in this
// frame: an unchanged or transparent pixel keeps what it shows, so it neither gives nor takes an error.
void mapChangedPixels(const RgbBitmap& frame, const RgbBitmap* previous, const StableDitherOptions& options,
                      ExactColorLookup& lookup, std::vector<std::uint8_t>& indices,
                      std::vector<bool>& unchanged) {
    const int width = frame.width;
    const int height = frame.height;
    const std::size_t count = frame.pixels.size();
    indices.assign(count, 0);
    unchanged.assign(previous ? count : 0, false);
    const auto mapped = [&](std::size_t p) {
        const RgbColor colour = frame.pixels[p];
        if (options.transparentColour && colour == *options.transparentColour)
            return false;
        return !previous || previous->pixels[p] != colour;
    };
    const int divisor = std::max(1, options.errorDivisor);
    std::vector<int> current(3 * (static_cast<std::size_t>(width) + 2), 0);
    std::vector<int> below(current.size(), 0);
    for (int y = 0; y < height; ++y) {
        std::fill(below.begin(), below.end(), 0);
        const int step = y % 2 == 0 ? 1 : -1;
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const bool lastRow = y + 1 == height;
        for (int i = 0; i < width; ++i) {
            const int x = step > 0 ? i : width - 1 - i;
            const std::size_t p = row + static_cast<std::size_t>(x);
            const RgbColor colour = frame.pixels[p];
            if (options.transparentColour && colour == *options.transparentColour) {
                indices[p] = static_cast<std::uint8_t>(options.transparentIndex);
                continue;
            }
            if (previous && previous->pixels[p] == colour) {
                unchanged[p] = true;
                continue;
            }
            int* error = &current[3 * (static_cast<std::size_t>(x) + 1)];
            int value[3] = {colour.red, colour.green, colour.blue};
            if (options.dither)
                for (int c = 0; c < 3; ++c)
                    value[c] = std::clamp(value[c] + ((error[c] + 8) >> 4), 0, 255);
            RgbColor found;
            indices[p] = static_cast<std::uint8_t>(lookup.lookup(value[0], value[1], value[2], found));
            if (!options.dither)
                continue;
            const int difference[3] = {value[0] - found.red, value[1] - found.green, value[2] - found.blue};
            if (difference[0] == 0 && difference[1] == 0 && difference[2] == 0)
                continue;
            const auto give = [&](std::vector<int>& target, int tx, std::size_t tp, int weight) {
                if (tx < 0 || tx >= width || !mapped(tp))
                    return;
                int* slot = &target[3 * (static_cast<std::size_t>(tx) + 1)];
                for (int c = 0; c < 3; ++c)
                    slot[c] += difference[c] * weight / divisor;
            };
            give(current, x + step, p + static_cast<std::size_t>(step), 7);
            if (!lastRow) {
                const std::size_t under = p + static_cast<std::size_t>(width);
                give(below, x - step, under - static_cast<std::size_t>(step), 3);
                give(below, x, under, 5);
                give(below, x + step, under + static_cast<std::size_t>(step), 1);
            }
        }
        std::swap(current, below);
    }
}

} // namespace

std::vector<std::vector<std::uint8_t>> StablyDither(int frameCount, const FrameSource& frames,
                                                    const Palette& palette,
                                                    const StableDitherOptions& options) {
    std::vector<std::vector<std::uint8_t>> indices(static_cast<std::size_t>(std::max(frameCount, 0)));
    std::vector<std::vector<bool>> unchanged(indices.size());
    const int workers = ThreadCount(options.threads);
    std::vector<std::unique_ptr<ExactColorLookup>> lookups(static_cast<std::size_t>(workers));
    // The changed pixels of every frame are mapped on their own, frames side by side on the threads.
    ParallelFor(frameCount, workers, [&](int i, int worker) {
        std::unique_ptr<ExactColorLookup>& lookup = lookups[static_cast<std::size_t>(worker)];
        if (!lookup)
            lookup = std::make_unique<ExactColorLookup>(palette);
        const std::shared_ptr<const RgbBitmap> frame = frames(i);
        const std::shared_ptr<const RgbBitmap> previous = i > 0 ? frames(i - 1) : nullptr;
        if (previous && (previous->width != frame->width || previous->height != frame->height))
            throw GIFError("Invalid image dimensions");
        mapChangedPixels(*frame, previous.get(), options, *lookup, indices[static_cast<std::size_t>(i)],
                         unchanged[static_cast<std::size_t>(i)]);
    });
    // Then, in frame order, each unchanged pixel takes the index it has in the frame before.
    for (std::size_t i = 1; i < indices.size(); ++i) {
        std::vector<std::uint8_t>& now = indices[i];
        const std::vector<std::uint8_t>& before = indices[i - 1];
        const std::vector<bool>& keep = unchanged[i];
        for (std::size_t p = 0; p < now.size(); ++p)
            if (keep[p])
                now[p] = before[p];
    }
    return indices;
}

} // namespace morlo::gif
