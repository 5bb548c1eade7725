#pragma once
// The smaller animation: one palette for all frames, stable dithering, and each frame drawn in the fewest
// bytes. The alternative to the exact pipeline of "Create GIF" when a project asks for a smaller file.

#include "gif/animation_palette.h"
#include "gif/gif_image.h"
#include "gif/quality_curve.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace morlo::gif {

struct SmallerAnimationOptions {
    // Entries of the table, 2 to 256; one of them is kept for transparency when the animation has more
    // than one frame or a transparent colour.
    int colours = 256;
    bool dither = true;
    // The strength of the dithering (StableDitherOptions::errorDivisor).
    int errorDivisor = 4;
    // Lossy LZW (AssemblyInput::lossBound); 0: every pixel as dithered.
    int lossBound = 0;
    // Local tables where they pay (LocalTableOptions::errorPerByte); 0: the shared table alone.
    double localTables = 0;
    // Pixels of exactly this colour are transparent in the animation.
    std::optional<RgbColor> transparentColour;
    bool loop = false;
    std::vector<std::uint16_t> delays; // one per frame, hundredths of a second
    int threads = 0;
};

struct SmallerAnimationResult {
    Palette table;             // the global table, the transparent entry included
    int transparentIndex = -1; // -1: none kept
    // The stably dithered frames: indices into `table`, width x height each.
    std::vector<std::vector<std::uint8_t>> frames;
    // Wall-clock milliseconds of the stages.
    double paletteMs = 0;
    double ditherMs = 0;
    double encodeMs = 0;
};

// Builds the animation of `frameCount` frames of one size into `image` (emptied first): the palette of
// all frames (BuildAnimationPalette) within the colours left after the transparent entry, the frames
// mapped onto it by StablyDither, and the frames assembled by AssembleAnimation. Throws GIFError "Invalid
// image dimensions" when there is no frame or the frames differ in size.
SmallerAnimationResult BuildSmallerAnimation(GifImage& image, int frameCount, const FrameSource& frames,
                                             const SmallerAnimationOptions& options);

// Builds the smaller animation of one set of frames several times with other colour counts, dithering
// strengths or loss bounds, running again only the stages that change: the palette is kept per colour
// count and the dithered frames per colour count and strength (the last of each), so that a change of the
// loss bound alone re-runs only the assembly.
class SmallerAnimationBuilder {
public:
    SmallerAnimationBuilder(int frameCount, FrameSource frames, SmallerAnimationOptions base);

    // BuildSmallerAnimation with the base's transparent colour, delays, loop and threads and the colour
    // count, dithering, loss bound and local tables of `stages`. Throws as BuildSmallerAnimation.
    SmallerAnimationResult build(GifImage& image, const QualityStages& stages);

private:
    int frameCount_;
    FrameSource frames_;
    SmallerAnimationOptions base_;
    std::optional<int> paletteColours_;
    Palette table_;
    int transparentIndex_ = -1;
    std::optional<std::pair<int, int>> ditheredWith_; // (error divisor, or 0 without dithering) of frames_
    std::vector<std::vector<std::uint8_t>> dithered_;
};

} // namespace morlo::gif
