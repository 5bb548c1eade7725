#include "gif/smaller_animation.h"

#include "gif/animation_assembly.h"
#include "gif/stable_dither.h"

#include <algorithm>
#include <chrono>

namespace morlo::gif {

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

SmallerAnimationResult BuildSmallerAnimation(GifImage& image, int frameCount, const FrameSource& frames,
                                             const SmallerAnimationOptions& options) {
    if (frameCount <= 0)
        throw GIFError("Invalid image dimensions");
    const std::shared_ptr<const RgbBitmap> first = frames(0);
    if (first->width <= 0 || first->height <= 0)
        throw GIFError("Invalid image dimensions");

    SmallerAnimationResult result;
    auto start = std::chrono::steady_clock::now();
    const int colours = std::clamp(options.colours, 2, 256);
    const bool keepTransparent = frameCount > 1 || options.transparentColour.has_value();
    result.table = BuildAnimationPalette(frameCount, frames, keepTransparent ? colours - 1 : colours,
                                         options.transparentColour, options.threads);
    if (result.table.empty())
        result.table.push_back(options.transparentColour.value_or(RgbColor{})); // every pixel transparent
    if (keepTransparent) {
        result.transparentIndex = static_cast<int>(result.table.size());
        result.table.push_back(options.transparentColour.value_or(RgbColor{}));
    }
    result.paletteMs = millisecondsSince(start);

    start = std::chrono::steady_clock::now();
    StableDitherOptions dither;
    dither.dither = options.dither;
    dither.transparentColour = options.transparentColour;
    dither.transparentIndex = std::max(0, result.transparentIndex);
    dither.threads = options.threads;
    // The lookup must never answer with the transparent entry: it maps onto the colours alone.
    const Palette colourEntries(
        result.table.begin(),
        result.table.begin() + static_cast<std::ptrdiff_t>(result.table.size() - (keepTransparent ? 1 : 0)));
    result.frames = StablyDither(frameCount, frames, colourEntries, dither);
    result.ditherMs = millisecondsSince(start);

    start = std::chrono::steady_clock::now();
    AssemblyInput input;
    input.width = first->width;
    input.height = first->height;
    input.table = result.table;
    input.transparentIndex = result.transparentIndex;
    input.frames = std::move(result.frames);
    input.delays = options.delays;
    input.loop = options.loop;
    input.threads = options.threads;
    AssembleAnimation(image, input);
    result.frames = std::move(input.frames);
    result.encodeMs = millisecondsSince(start);
    return result;
}

} // namespace morlo::gif
