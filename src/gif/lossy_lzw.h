#pragma once
// Lossy LZW: pixels changed, within a bound, so that the LZW strings of a frame grow longer.

#include "gif/gif_types.h"

#include <cstdint>
#include <vector>

namespace morlo::gif {

// The largest difference of one channel between two colours.
int ChannelDistance(RgbColor a, RgbColor b);

// Which pixels of a width x height frame of indices into `table` must keep their index under lossy LZW:
// pixels of a flat area, pixels on an edge (one of the four neighbours differs by more than `edgeContrast`
// in some channel, as around text, or is of `keepIndex`) and pixels of `keepIndex` (the transparent entry;
// -1: none). A flat area is one colour in `source`, the picture the indices stand for (width x height
// colours), where all four neighbours have the pixel's colour; without a source (null), where all four
// neighbours have its index. So the bands of a dithered gradient may change while a plain background,
// even between the strokes of a text, stays. `table` holds every index the frame uses.
std::vector<bool> PixelsToKeep(const std::vector<std::uint8_t>& indices, int width, int height,
                               const Palette& table, int edgeContrast, int keepIndex,
                               const RgbBitmap* source = nullptr);

// The edge contrast PixelsToKeep uses for a loss bound: text and shape edges stay exact while the pixels
// of dithered and photo-like areas may change.
int EdgeContrastFor(int bound);

// The pixels of one frame as the LZW encoder (LzwEncoder, with the same `minCodeSize`) will parse them,
// with pixels that `mayChange` allows taking another entry within `bound` of their own colour in every
// channel where that lets a string the dictionary holds go on: each string is the one that matches furthest,
// less the squared differences it makes (in units of the bound squared). Entry `avoidIndex` (-1: none) is
// never taken in place of another, and a pixel of that entry keeps it. The dictionary is the encoder's, so
// encoding the result parses it exactly as planned here. Every returned pixel's colour lies within `bound` of
// the given one's in every channel, and a pixel that may not change keeps its index.
std::vector<std::uint8_t> LossyIndicesForLzw(const std::vector<std::uint8_t>& pixels,
                                             const std::vector<bool>& mayChange, const Palette& table,
                                             int bound, int minCodeSize, int avoidIndex);

} // namespace morlo::gif
