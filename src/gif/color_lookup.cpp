/*
 * Builds the tables behind the colour lookups and runs their slow searches. The cached lookup's
 * constructor splits the palette into channel arrays and lets each entry claim its own 5-bit cell;
 * search() scans every entry. The exact lookup precomputes, for every entry and 8-wide slice of
 * each channel, the squared distance to the slice's nearest and farthest value. meetBox() adds
 * these up to list a box's candidates the first time the box is looked up, and search() scans only
 * those. The web-safe palette is generated in the order its index formula expects.
 */
#include "gif/color_lookup.h"

#include <algorithm>
#include <cstdlib>

namespace morlo::gif {

CachedColorLookup::CachedColorLookup(const Palette& palette) : palette_(palette) {
    for (const RgbColor& color : palette_) {
        reds_.push_back(color.red);
        greens_.push_back(color.green);
        blues_.push_back(color.blue);
    }
    cells_.fill(-1);
    for (std::size_t i = 0; i < palette_.size() && i < 32768; ++i) {
        const RgbColor& color = palette_[i];
        // Same cell layout as lookup(): blue's top 5 bits highest, red's lowest.
        const int cell = ((color.blue >> 3) << 10) | ((color.green >> 3) << 5) | (color.red >> 3);
        // The first entry keeps a shared cell: (8, 8, 8) and (9, 9, 9) both fall in cell 1024 + 32
        // + 1 = 1057, which then holds entry 0.
        if (cells_[static_cast<std::size_t>(cell)] < 0)
            cells_[static_cast<std::size_t>(cell)] = static_cast<std::int16_t>(i);
    }
}

int CachedColorLookup::search(int red, int green, int blue) const {
    const std::size_t count = palette_.size();
    const std::int32_t* reds = reds_.data();
    const std::int32_t* greens = greens_.data();
    const std::int32_t* blues = blues_.data();
    // Distance and index in one key (a distance is at most 765, an index below 2^16): the smallest key is
    // the nearest entry, the first one on equal distances, and one pass of minimums finds it.
    std::int32_t bestKey = std::numeric_limits<std::int32_t>::max();
    // Runs only for empty cells; lookup() answers an empty palette before reaching here.
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t distance =
            std::abs(red - reds[i]) + std::abs(green - greens[i]) + std::abs(blue - blues[i]);
        bestKey = std::min(bestKey, (distance << 16) | static_cast<std::int32_t>(i));
    }
    return bestKey & 0xFFFF;
}

// The boxes are value-initialised, so every count starts at 0, which marks a box not yet met.
ExactColorLookup::ExactColorLookup(const Palette& palette) : palette_(palette), boxes_(32768) {
    // Squared distance from value v to the range [low, low + 7] along one channel, and to its far end.
    auto nearSquare = [](int v, int low) {
        // For the range 8 to 15, v = 20 gives (20 - 15)^2 = 25, v = 3 gives 25, and any v inside
        // gives 0.
        const int d = v < low ? low - v : (v > low + 7 ? v - low - 7 : 0);
        return d * d;
    };
    auto farSquare = [](int v, int low) {
        // For the range 8 to 15, v = 20 gives max(12, 5)^2 = 144.
        const int d = std::max(std::abs(v - low), std::abs(v - low - 7));
        return d * d;
    };
    const std::size_t count = palette_.size();
    nearSquares_.resize(3 * 32 * count);
    farSquares_.resize(3 * 32 * count);
    for (std::size_t channel = 0; channel < 3; ++channel)
        for (std::size_t coordinate = 0; coordinate < 32; ++coordinate) {
            // Coordinate c covers values 8c to 8c + 7.
            const int low = static_cast<int>(coordinate) << 3;
            for (std::size_t i = 0; i < count; ++i) {
                const RgbColor& color = palette_[i];
                const int v = channel == 0 ? color.red : channel == 1 ? color.green : color.blue;
                nearSquares_[(channel * 32 + coordinate) * count + i] = nearSquare(v, low);
                farSquares_[(channel * 32 + coordinate) * count + i] = farSquare(v, low);
            }
        }
}

void ExactColorLookup::meetBox(std::size_t boxIndex) {
    const std::size_t entries = palette_.size();
    const auto row = [&](const std::vector<std::int32_t>& squares, std::size_t channel,
                         std::size_t coordinate) {
        return squares.data() + (channel * 32 + coordinate) * entries;
    };
    // Decodes the box index built in lookup(): red in bits 0 to 4, green in 5 to 9, blue above.
    const std::size_t red = boxIndex & 31, green = (boxIndex >> 5) & 31, blue = boxIndex >> 10;
    const std::int32_t* farRed = row(farSquares_, 0, red);
    const std::int32_t* farGreen = row(farSquares_, 1, green);
    const std::int32_t* farBlue = row(farSquares_, 2, blue);
    std::int32_t bound = 3 * 255 * 255 + 1;
    // The far distances add up to the largest squared distance from the entry to any colour of the
    // box, so every colour in the box has some entry within `bound`.
    for (std::size_t i = 0; i < entries; ++i)
        bound = std::min(bound, farRed[i] + farGreen[i] + farBlue[i]);
    const std::int32_t* nearRed = row(nearSquares_, 0, red);
    const std::int32_t* nearGreen = row(nearSquares_, 1, green);
    const std::int32_t* nearBlue = row(nearSquares_, 2, blue);
    CandidateBox& box = boxes_[boxIndex];
    const std::size_t start = candidates_.size();
    // An entry closer than `bound` to no point of the box can never be nearest. Keeping ties at
    // exactly `bound` keeps an earlier entry that may win on equal distances. The entry that set
    // the bound always passes, so a met box has at least one candidate and is met only once.
    for (std::size_t i = 0; i < entries; ++i)
        if (nearRed[i] + nearGreen[i] + nearBlue[i] <= bound)
            candidates_.push_back(static_cast<std::uint8_t>(i));
    const std::size_t count = candidates_.size() - start;
    box.count = static_cast<std::uint16_t>(count);
    if (count <= kInlineCandidates) {
        for (int k = 0; k < kInlineCandidates; ++k) {
            // Slots past the count repeat the first candidate, so the fixed four-slot loop in
            // lookup() never reads an unset slot.
            const std::uint8_t index = candidates_[start + (static_cast<std::size_t>(k) < count ? k : 0)];
            box.reds[k] = palette_[index].red;
            box.greens[k] = palette_[index].green;
            box.blues[k] = palette_[index].blue;
            box.indices[k] = index;
        }
        // Inline boxes drop their run from candidates_.
        candidates_.resize(start);
        return;
    }
    box.candidateStart = static_cast<std::uint32_t>(start);
    box.answersAt = static_cast<std::uint32_t>(answers_.size());
    // One answer per colour of the 8 x 8 x 8 box; 0 means not yet searched.
    answers_.resize(answers_.size() + 512, 0);
}

int ExactColorLookup::search(const CandidateBox& box, int red, int green, int blue) const {
    const std::uint8_t* candidate = candidates_.data() + box.candidateStart;
    int best = candidate[0];
    std::int32_t bestDistance = 3 * 255 * 255 + 1;
    for (std::uint16_t k = 0; k < box.count; ++k) {
        const RgbColor& color = palette_[candidate[k]];
        const std::int32_t dr = red - color.red;
        const std::int32_t dg = green - color.green;
        const std::int32_t db = blue - color.blue;
        const std::int32_t distance = dr * dr + dg * dg + db * db;
        // Candidates are in palette order and only a strictly smaller distance replaces the best,
        // so the first entry wins ties, as a full-palette search would.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate[k];
        }
    }
    return best;
}

Palette WebSafeColorLookup::palette() {
    Palette palette;
    palette.reserve(216);
    // The nesting order makes entry 36 r + 6 g + b hold levels (r, g, b); level 5 gives 51 * 5 =
    // 255.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back({static_cast<std::uint8_t>(51 * r), static_cast<std::uint8_t>(51 * g),
                                   static_cast<std::uint8_t>(51 * b)});
    return palette;
}

} // namespace morlo::gif
