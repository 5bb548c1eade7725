#pragma once
// Lossy LZW: pixels changed, within a bound, so that the LZW strings of a frame grow longer.

#include "gif/gif_types.h"

#include <cstdint>
#include <vector>

namespace morlo::gif {

// The largest difference of one channel between two colours.
int ChannelDistance(RgbColor a, RgbColor b);

// What lossy LZW may do to one pixel: change it within the bound, within half the bound (a pixel on an
// edge, so that the edge keeps its contrast), or not at all.
enum class PixelLoss : std::uint8_t { Free, Edge, Keep };

// How lossy LZW may change each pixel of a width x height frame of indices into `table`:
// - Keep: pixels of a flat area, pixels of `keepIndex` (the transparent entry; -1: none) and pixels beside
//   one of `keepIndex`. A flat area is one colour in `source`, the picture the indices stand for (width x
//   height colours), where all four neighbours have the pixel's colour; without a source (null), where all
//   four neighbours have its index. With a source, a pixel within two pixels of a slightly different
//   colour (a step of a smooth gradient, at most 8 apart in every channel) is not in a flat area: the wide
//   bands of a gradient may change like its dithered edges, while a plain background, even between the
//   strokes of a text, stays.
// - Edge: the other pixels of which one of the four neighbours differs by more than `edgeContrast` in some
//   channel, as around text.
// - Free: the rest.
// `table` holds every index the frame uses.
std::vector<PixelLoss> ClassifyForLoss(const std::vector<std::uint8_t>& indices, int width, int height,
                                       const Palette& table, int edgeContrast, int keepIndex,
                                       const RgbBitmap* source = nullptr);

// The edge contrast ClassifyForLoss uses for a loss bound: text and shape edges lose little while the pixels
// of dithered and photo-like areas may change.
int EdgeContrastFor(int bound);

// Another entry that one pixel may take: a transparent pixel that leaves on screen what a frame before drew
// there. `shows` is the colour a decoder then shows in its place.
struct PixelAlternative {
    int index = -1; // -1: none
    RgbColor shows;
};

// The pixels of one frame as the LZW encoder (LzwEncoder, with the same `minCodeSize`) will parse them,
// with each pixel taking another entry within `bounds[i]` of its own colour in every channel (0: it keeps
// its index) where that lets a string the dictionary holds go on: each string is the one that matches
// furthest, less a price for the error it adds. The error of a pixel is measured against `wanted[i]`, the
// colour the pixel stands for in the picture (null: against the pixel's own entry), so that a change
// towards the picture costs nothing and one away from it costs the more the further it goes; an error
// of `bound` in every channel costs as much as eight pixels of string. Entry `avoidIndex` (-1: none) is
// never taken in place of another, and a pixel of that entry keeps it, except as the pixel's alternative.
// `alternatives` (null, or one per pixel) offers pixels another entry beside those within the bound, priced
// by the colour it shows in the same way. The dictionary is the encoder's, so encoding the result parses it
// exactly as planned here. Every returned pixel's colour lies within its bound of the given one's in every
// channel, or is its alternative.
std::vector<std::uint8_t> LossyIndicesForLzw(const std::vector<std::uint8_t>& pixels,
                                             const std::vector<std::uint8_t>& bounds, const Palette& table,
                                             int minCodeSize, int avoidIndex,
                                             const std::vector<RgbColor>* wanted = nullptr,
                                             const std::vector<PixelAlternative>* alternatives = nullptr);

} // namespace morlo::gif
