#pragma once
// Turning indexed frames on one shared table into the smallest animation that shows exactly them.

#include "gif/animation_palette.h"
#include "gif/gif_image.h"

#include <cstdint>
#include <vector>

namespace morlo::gif {

struct AssemblyInput {
    int width = 0;
    int height = 0;
    // The global table; at most 256 entries, the transparent one included.
    Palette table;
    // The entry that stands for "show what is below" (a transparent pixel of the picture, or a pixel that
    // a later frame leaves as it was); -1: none, so every frame is drawn whole and opaque.
    int transparentIndex = -1;
    // width x height indices per frame, into `table`; a pixel of transparentIndex is transparent.
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<std::uint16_t> delays; // per frame, hundredths of a second
    bool loop = false;
    int threads = 0;
    // Lossy LZW: pixels of dithered and photo-like areas may show an entry up to this many units of a
    // channel away from their own, where that lets the LZW strings grow (0: every pixel exact). Flat
    // areas, edges and transparent pixels stay exact or nearly so (ClassifyForLoss).
    int lossBound = 0;
    // The pictures the frames stand for (may be empty): lossy LZW then keeps exactly the areas that are
    // flat in the picture (ClassifyForLoss).
    FrameSource source;
};

// Fills `image` (emptied first) with an animation whose frames, decoded in order, show exactly the input
// frames for their delays:
// - a frame equal to the one before is left out and its delay added to that frame's (while the sum fits
//   in 16 bits);
// - the first frame is drawn whole; every later one covers only the rectangle of pixels that differ from
//   what is on screen, encoded as the smallest (by LZW size) of: the rectangle as it is, the rectangle with
//   the pixels already on screen made transparent, a mix of the two that keeps runs long, or the whole
//   frame as it is;
// - where a pixel must become transparent again, the frame before is disposed of by restoring its
//   rectangle to the background (its rectangle then also holds those pixels), otherwise frames are kept;
// - the looping extension goes on the first frame when `loop` is set and more than one frame is left; a
//   frame gets a control extension for its delay, disposal or transparency unless it needs none (a single
//   opaque frame has none, like a frame without delay that keeps what it drew).
// With a loss bound, every candidate goes through LossyIndicesForLzw before it is measured, so that each
// pixel shown lies within the bound of the input frame's pixel in every channel. The frames are then
// planned in order against what a decoder actually shows: a pixel that lossy LZW may change freely (not
// flat, not on an edge, not transparent) counts as unchanged when the colour on screen lies within a
// quarter of the bound of the frame's own, so it may stay outside the rectangle or become transparent. That
// is always measured from the frame's own colour, so the error never adds up over the frames.
// Throws GIFError "Invalid image dimensions" when a frame does not have width x height indices.
// `sourceFrames` (may be null) receives, for every frame of `image`, the input frame it shows.
void AssembleAnimation(GifImage& image, const AssemblyInput& input, std::vector<int>* sourceFrames = nullptr);

} // namespace morlo::gif
