/*
 * Builds the smaller animation in three timed stages: a shared palette with an optional
 * transparent entry, the frames stably dithered onto the palette's colour entries, and the
 * assembled animation with optional lossy LZW and local tables. BuildSmallerAnimation makes a
 * one-off builder from plain options, while SmallerAnimationBuilder keeps the last palette and the
 * last dithered frames, so repeated build calls re-run a stage only when the colour count or
 * dithering setting it depends on changes.
 */
#include "gif/smaller_animation.h"

#include "gif/animation_assembly.h"
#include "gif/local_tables.h"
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
    SmallerAnimationBuilder builder(frameCount, frames, options);
    QualityStages stages;
    stages.colours = options.colours;
    // Dithering off becomes divisor 0, and a divisor below 1 with dithering on is raised to 1, so
    // that 0 keeps meaning no dithering in the stages.
    stages.ditherDivisor = options.dither ? std::max(1, options.errorDivisor) : 0;
    stages.lossBound = options.lossBound;
    stages.localTables = options.localTables;
    return builder.build(image, stages);
}

SmallerAnimationBuilder::SmallerAnimationBuilder(int frameCount, FrameSource frames,
                                                 SmallerAnimationOptions base)
    : frameCount_(frameCount), frames_(std::move(frames)), base_(std::move(base)) {}

SmallerAnimationResult SmallerAnimationBuilder::build(GifImage& image, const QualityStages& stages) {
    int colours = stages.colours;
    const bool dither = stages.ditherDivisor > 0;
    const int errorDivisor = std::max(1, stages.ditherDivisor);
    if (frameCount_ <= 0)
        throw GIFError("Invalid image dimensions");
    const std::shared_ptr<const RgbBitmap> first = frames_(0);
    if (first->width <= 0 || first->height <= 0)
        throw GIFError("Invalid image dimensions");

    SmallerAnimationResult result;
    auto start = std::chrono::steady_clock::now();
    colours = std::clamp(colours, 2, 256);
    // An animation of several frames keeps a transparent entry even without a transparent colour:
    // for 256 colours and 3 frames the palette is asked for 255, and the transparent entry makes
    // 256.
    const bool keepTransparent = frameCount_ > 1 || base_.transparentColour.has_value();
    if (paletteColours_ != colours) {
        table_ = BuildAnimationPalette(frameCount_, frames_, keepTransparent ? colours - 1 : colours,
                                       base_.transparentColour, base_.threads);
        if (table_.empty())
            table_.push_back(base_.transparentColour.value_or(RgbColor{})); // every pixel transparent
        transparentIndex_ = -1;
        if (keepTransparent) {
            transparentIndex_ = static_cast<int>(table_.size());
            table_.push_back(base_.transparentColour.value_or(RgbColor{}));
        }
        paletteColours_ = colours;
        // A new palette makes the cached dithered frames stale, since their indices point into the
        // old table; resetting the key forces the dither stage to run again.
        ditheredWith_.reset();
    }
    result.table = table_;
    result.transparentIndex = transparentIndex_;
    result.paletteMs = millisecondsSince(start);

    start = std::chrono::steady_clock::now();
    // The key holds the colour count and 0 for no dithering, so a change of loss bound or local
    // tables alone leaves it equal and the dithered frames are reused.
    const std::pair<int, int> ditherKey{colours, dither ? errorDivisor : 0};
    if (ditheredWith_ != ditherKey) {
        StableDitherOptions options;
        options.dither = dither;
        options.errorDivisor = std::max(1, errorDivisor);
        options.transparentColour = base_.transparentColour;
        options.transparentIndex = std::max(0, transparentIndex_);
        options.threads = base_.threads;
        // The lookup must never answer with the transparent entry: it maps onto the colours alone.
        const Palette colourEntries(
            table_.begin(),
            table_.begin() + static_cast<std::ptrdiff_t>(table_.size() - (keepTransparent ? 1 : 0)));
        dithered_ = StablyDither(frameCount_, frames_, colourEntries, options);
        ditheredWith_ = ditherKey;
    }
    result.ditherMs = millisecondsSince(start);

    start = std::chrono::steady_clock::now();
    AssemblyInput input;
    input.width = first->width;
    input.height = first->height;
    input.table = table_;
    input.transparentIndex = transparentIndex_;
    input.frames = dithered_;
    input.delays = base_.delays;
    input.loop = base_.loop;
    input.threads = base_.threads;
    input.lossBound = std::max(0, stages.lossBound);
    if (input.lossBound > 0)
        input.source = frames_;
    std::vector<int> sourceFrames;
    // The assembly fills `sourceFrames`, which AddLocalTables reads, so local tables can only be
    // added after this call.
    AssembleAnimation(image, input, &sourceFrames);
    if (stages.localTables > 0) {
        LocalTableOptions local;
        local.colours = colours;
        local.errorPerByte = stages.localTables;
        local.threads = base_.threads;
        AddLocalTables(image, frames_, sourceFrames, local);
    }
    result.frames = std::move(input.frames);
    result.encodeMs = millisecondsSince(start);
    return result;
}

} // namespace morlo::gif
