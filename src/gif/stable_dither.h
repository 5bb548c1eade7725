#pragma once
// Mapping the frames of an animation onto one palette so that what does not move does not flicker.

#include "gif/animation_palette.h"
#include "gif/gif_types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace morlo::gif {

struct StableDitherOptions {
    // Error diffusion among the changed pixels; off: each changed pixel takes its nearest entry.
    bool dither = true;
    // Pixels of exactly this colour take `transparentIndex` and take no part in the diffusion.
    std::optional<RgbColor> transparentColour;
    int transparentIndex = 0;
    int threads = 0;
    // The error carried on is weight x error / 16 / errorDivisor: 4 carries a quarter, larger is weaker.
    int errorDivisor = 4;
};

// The frames as indices into `palette` (nearest entries by squared RGB distance), width x height each.
// A pixel whose colour is the same as in the previous frame keeps the index it had there, so that static
// areas keep their indices from frame to frame; only the other pixels (all of the first frame) are
// mapped, with error diffusion carried only from changed pixel to changed pixel (Floyd-Steinberg weights
// at a quarter of the strength (StableDitherOptions::errorDivisor), rows alternating in direction). `palette`
// must not be empty; every frame has the size of the first.
std::vector<std::vector<std::uint8_t>> StablyDither(int frameCount, const FrameSource& frames,
                                                    const Palette& palette,
                                                    const StableDitherOptions& options);

} // namespace morlo::gif
