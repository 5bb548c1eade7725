#pragma once
// The three ways of finding the palette entry for a colour. Each lookup answers (red, green, blue) with a
// palette index and writes that entry's colour to `found`. They are plain classes (no virtual calls) so
// that the mappers in dither.h can be instantiated for each of them.

#include "gif/gif_types.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace morlo::gif {

// Cached nearest entry by the sum of absolute channel differences, in 32 768 cells of 5 bits per channel.
// At creation every entry claims its own colour's cell unless an earlier entry has it. A lookup in an empty
// cell searches all entries (first entry wins ties) and stores the answer, so the first colour looked up
// in a cell decides for every later colour of that cell. Used with octree palettes (at most 256 entries;
// the search needs fewer than 65 536). Lookups in an empty palette answer 0 and black, like the slow lookup.
class CachedColorLookup {
public:
    explicit CachedColorLookup(const Palette& palette);

    int lookup(int red, int green, int blue, RgbColor& found) {
        const int cell = ((blue >> 3) << 10) | ((green >> 3) << 5) | (red >> 3);
        int index = cells_[static_cast<std::size_t>(cell)];
        if (index < 0) {
            if (palette_.empty()) {
                found = {};
                return 0;
            }
            index = search(red, green, blue);
            cells_[static_cast<std::size_t>(cell)] = static_cast<std::int16_t>(index);
        }
        found = palette_[static_cast<std::size_t>(index)];
        return index;
    }

private:
    int search(int red, int green, int blue) const;

    Palette palette_;
    // The palette as separate channel arrays, so that the full search runs over plain integer lanes.
    std::vector<std::int32_t> reds_, greens_, blues_;
    std::array<std::int16_t, 32768> cells_;
};

// Nearest entry by the smallest squared RGB distance, first entry winning ties.
//
// Strategy: the colour space is cut into 32 768 boxes of 8 x 8 x 8 values; the first lookup in a box lists,
// in palette order, the entries that can be nearest to some colour of the box (those whose distance to the
// box is at most the smallest distance at which some entry reaches all of the box). About half of the
// lookups of a dithered picture fall in boxes with at most four such candidates: their colours lie in the
// box's own small record, and the nearest of them is computed on the spot, which costs less than the cache
// miss of reading a stored answer. A box with more candidates keeps every answer once found, so a colour
// met again costs one read, and searches each new colour among its candidates alone. The answers are
// exactly those of a search over the whole palette. One object serves one thread; give each thread its own.
class ExactColorLookup {
public:
    explicit ExactColorLookup(const Palette& palette);

    int lookup(int red, int green, int blue, RgbColor& found) {
        if (palette_.empty()) {
            found = {};
            return 0;
        }
        const std::size_t boxIndex = (static_cast<std::size_t>(blue >> 3) << 10) |
                                     (static_cast<std::size_t>(green >> 3) << 5) |
                                     static_cast<std::size_t>(red >> 3);
        CandidateBox& box = boxes_[boxIndex];
        if (box.count == 0)
            meetBox(boxIndex);
        if (box.count <= kInlineCandidates) {
            // Distance and slot in one key: the smallest key is the nearest candidate, and on equal
            // distances the earlier slot, which is the earlier palette entry. Unused slots repeat slot 0.
            std::int32_t bestKey = std::numeric_limits<std::int32_t>::max();
            for (int k = 0; k < kInlineCandidates; ++k) {
                const std::int32_t dr = red - box.reds[k];
                const std::int32_t dg = green - box.greens[k];
                const std::int32_t db = blue - box.blues[k];
                bestKey = std::min(bestKey, ((dr * dr + dg * dg + db * db) << 2) | k);
            }
            const int k = bestKey & 3;
            found = {box.reds[k], box.greens[k], box.blues[k]};
            return box.indices[k];
        }
        const std::size_t at = static_cast<std::size_t>(box.answersAt) |
                               static_cast<std::size_t>(((blue & 7) << 6) | ((green & 7) << 3) | (red & 7));
        int index = answers_[at] - 1;
        if (index < 0) {
            index = search(box, red, green, blue);
            answers_[at] = static_cast<std::uint16_t>(index + 1);
        }
        found = palette_[static_cast<std::size_t>(index)];
        return index;
    }

    const Palette& palette() const { return palette_; }

private:
    static constexpr int kInlineCandidates = 4;

    // One box's candidates, filled when the box is first met (count 0 before); 32 bytes, so that a
    // record never straddles two cache lines.
    struct alignas(32) CandidateBox {
        // Up to kInlineCandidates candidates' colours and palette indices.
        std::uint8_t reds[kInlineCandidates];
        std::uint8_t greens[kInlineCandidates];
        std::uint8_t blues[kInlineCandidates];
        std::uint8_t indices[kInlineCandidates];
        // With more candidates: the box's run in candidates_ and its 512 answers from answersAt on.
        std::uint32_t candidateStart;
        std::uint32_t answersAt;
        std::uint16_t count;
    };

    void meetBox(std::size_t boxIndex);
    int search(const CandidateBox& box, int red, int green, int blue) const;

    Palette palette_;
    // Per channel and box coordinate 0 to 31, every entry's squared distance to the nearest and to the
    // farthest value of the box's range along that channel: [channel][coordinate][entry], so that meeting
    // a box reads three contiguous rows of each.
    std::vector<std::int32_t> nearSquares_, farSquares_;
    std::vector<CandidateBox> boxes_;      // 32 768, indexed by box
    std::vector<std::uint8_t> candidates_; // palette indices of the boxes with many candidates
    std::vector<std::uint16_t> answers_;   // 512 per box with many candidates: index + 1, 0 until asked
};

// The 216-colour web-safe palette: each channel v gives the level (v + 3) / 51; entry 36 r + 6 g + b.
class WebSafeColorLookup {
public:
    int lookup(int red, int green, int blue, RgbColor& found) const {
        const int r = (red + 3) / 51;
        const int g = (green + 3) / 51;
        const int b = (blue + 3) / 51;
        found = {static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                 static_cast<std::uint8_t>(b * 51)};
        return 36 * r + 6 * g + b;
    }
    static Palette palette();
};

} // namespace morlo::gif
