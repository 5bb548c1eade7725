#pragma once
// One palette for a whole animation, fitted to the colours of all its frames.

#include "gif/gif_types.h"

#include <functional>
#include <memory>
#include <optional>

namespace morlo::gif {

// Frame `index` (0 to count - 1) of an animation. Called from several threads at once; the bitmap may be
// shared with the caller's own copy and must stay unchanged while it is held.
using FrameSource = std::function<std::shared_ptr<const RgbBitmap>(int index)>;

// A palette of at most `colours` entries (1 to 256) for the pixels of all `frameCount` frames, each pixel
// counting once, so that a colour many pixels of many frames show weighs most. Pixels of the colour
// `skip` (the transparent one) are not counted. When the frames hold at most `colours` distinct colours the
// palette is exactly those colours; otherwise the colours are split into boxes, always cutting the box
// whose colours lie furthest from their mean where the two halves lie closest, and the boxes' means are
// then refined by moving each entry to the mean of the colours nearest to it. Entries are ordered by the
// number of pixels they stand for, most first. No frame: an empty palette.
Palette BuildAnimationPalette(int frameCount, const FrameSource& frames, int colours,
                              std::optional<RgbColor> skip = std::nullopt, int threads = 0);

} // namespace morlo::gif
