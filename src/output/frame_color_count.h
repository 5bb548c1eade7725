#pragma once
// The colours of a composed frame: how many distinct ones it has and which web-safe colours it uses, and
// when asked a copy of its pixels for the colour reduction.

#include "gif/gif_types.h"

#include <QImage>
#include <bitset>
#include <cstdint>
#include <vector>

namespace morlo {

struct FrameColours {
    int distinct = 0;         // distinct 24-bit colours; alpha is ignored
    std::bitset<216> webSafe; // entries of the web-safe palette that some pixel is reduced to
};

// Counts frame after frame with one table of seen colours (one bit per 24-bit colour, 2 MiB), which it
// clears after each frame, so that no frame pays for allocating and faulting in a table of its own. One
// counter serves one thread at a time.
class FrameColourCounter {
public:
    // The colours of `frame`; with `pixels`, its pixels as RGB as well.
    FrameColours count(const QImage& frame, gif::RgbBitmap* pixels);

private:
    std::vector<std::uint64_t> seen_;
};

// Distinct 24-bit colours among all pixels; alpha is ignored (the frame is taken as a 24-bit bitmap).
// Exact for any size: one bit per possible colour.
int CountColors(const QImage& image);

} // namespace morlo
