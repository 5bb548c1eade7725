#pragma once
// Mappers that turn the pixels of a picture, in serpentine order, into palette indices through a lookup
// (color_lookup.h). A mapper is given the rows in order from the top and visits each row's pixels in
// serpentine order: the first row left to right, the next right to left, and so on.

#include "gif/gif_types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace morlo::gif {

// Looks each colour up unchanged. The visiting order still matters: a caching lookup may answer a colour
// by the first colour met in its cell.
class DitherEngine {
public:
    explicit DitherEngine(int width) : width_(width) {}

    // Maps one row of `width` pixels; rows come from the top, the first left to right, then alternating.
    template <class Lookup> void mapRow(const RgbColor* in, std::uint8_t* out, Lookup& lookup) {
        const bool leftToRight = (rows_++ % 2) == 0;
        const std::ptrdiff_t step = leftToRight ? 1 : -1;
        for (std::ptrdiff_t i = 0, x = leftToRight ? 0 : width_ - 1; i < width_; ++i, x += step) {
            RgbColor found;
            out[x] = static_cast<std::uint8_t>(lookup.lookup(in[x].red, in[x].green, in[x].blue, found));
        }
    }

private:
    int width_;
    int rows_ = 0;
};

// Floyd-Steinberg error diffusion with integer errors scaled by 16, for rows that alternate direction
// (the first row left to right).
//
// Per channel one error row of width + 2 slots carries the error into the next row. A left-to-right row
// uses slots 0, 1, 2...; a right-to-left row starts at slot width + 1 and goes down, so pixel x uses slot
// x + 2. For each pixel: t = v + (E[slot] + carry + 8) / 16 (truncated), clamped to 0..255; after the
// lookup, err = t - found; when err is not 0: E[slot] = belowPrevious + 3 err, belowPrevious = below +
// 5 err, below = err, carry = 7 err; when err is 0 only the carry is cleared. At the end of a row the slot
// after the last pixel takes belowPrevious and the running values restart at 0.
class FloydSteinbergDitherer {
public:
    explicit FloydSteinbergDitherer(int width)
        : width_(width), errors_(3 * (static_cast<std::size_t>(width) + 2), 0) {}

    // Maps one row of `width` pixels; rows come from the top, the first left to right, then alternating.
    template <class Lookup> void mapRow(const RgbColor* in, std::uint8_t* out, Lookup& lookup) {
        const bool leftToRight = (rows_++ % 2) == 0;
        const std::ptrdiff_t step = leftToRight ? 1 : -1;
        const std::ptrdiff_t first = leftToRight ? 0 : width_ - 1;
        // The three channels' errors of one slot lie side by side.
        std::int32_t* slotErrors =
            errors_.data() + (leftToRight ? 0 : 3 * (static_cast<std::size_t>(width_) + 1));
        // The running values live in locals for the whole row, so that the compiler keeps them in
        // registers: each pixel depends on the previous one's error, and a round trip through memory
        // would lengthen that chain.
        Channel red, green, blue;
        for (std::ptrdiff_t i = 0, x = first; i < width_; ++i, x += step, slotErrors += 3 * step) {
            const RgbColor color = in[x];
            const int adjustedRed = adjusted(color.red, slotErrors[0], red.carry);
            const int adjustedGreen = adjusted(color.green, slotErrors[1], green.carry);
            const int adjustedBlue = adjusted(color.blue, slotErrors[2], blue.carry);
            RgbColor found;
            out[x] =
                static_cast<std::uint8_t>(lookup.lookup(adjustedRed, adjustedGreen, adjustedBlue, found));
            red.diffuse(slotErrors[0], adjustedRed - found.red);
            green.diffuse(slotErrors[1], adjustedGreen - found.green);
            blue.diffuse(slotErrors[2], adjustedBlue - found.blue);
        }
        slotErrors[0] = red.belowPrevious;
        slotErrors[1] = green.belowPrevious;
        slotErrors[2] = blue.belowPrevious;
    }

private:
    struct Channel {
        std::int32_t carry = 0;
        std::int32_t below = 0;
        std::int32_t belowPrevious = 0;

        // Written as selects rather than a branch: whether a channel's error is 0 is hard to predict.
        void diffuse(std::int32_t& slotError, std::int32_t err) {
            const bool moved = err != 0;
            slotError = moved ? belowPrevious + 3 * err : slotError;
            belowPrevious = moved ? below + 5 * err : belowPrevious;
            below = moved ? err : below;
            carry = 7 * err;
        }
    };

    static int adjusted(int value, std::int32_t slotError, std::int32_t carry) {
        return std::clamp(value + (slotError + carry + 8) / 16, 0, 255);
    }

    int width_;
    int rows_ = 0;
    std::vector<std::int32_t> errors_; // (width + 2) slots x 3 channels
};

} // namespace morlo::gif
