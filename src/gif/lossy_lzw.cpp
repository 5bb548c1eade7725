#include "gif/lossy_lzw.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace morlo::gif {

int ChannelDistance(RgbColor a, RgbColor b) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

int EdgeContrastFor(int bound) {
    return std::max(64, 2 * bound);
}

std::vector<bool> PixelsToKeep(const std::vector<std::uint8_t>& indices, int width, int height,
                               const Palette& table, int edgeContrast, int keepIndex) {
    std::vector<bool> keep(indices.size(), false);
    const auto colourOf = [&](std::uint8_t index) {
        return index < table.size() ? table[index] : RgbColor{};
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t p =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            const std::uint8_t index = indices[p];
            if (index == keepIndex) {
                keep[p] = true;
                continue;
            }
            bool flat = true;
            bool edge = false;
            const auto look = [&](int nx, int ny) {
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    return;
                const std::uint8_t other =
                    indices[static_cast<std::size_t>(ny) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(nx)];
                if (other == index)
                    return;
                flat = false;
                if (other == keepIndex || ChannelDistance(colourOf(other), colourOf(index)) > edgeContrast)
                    edge = true;
            };
            look(x - 1, y);
            look(x + 1, y);
            look(x, y - 1);
            look(x, y + 1);
            keep[p] = flat || edge;
        }
    }
    return keep;
}

// Strategy: the encoder's dictionary is kept as a tree (each string's first child and next sibling) beside
// a hash of (prefix, pixel) for the exact step. A pixel that extends the current string exactly does so;
// one that would end it looks through the children of the current string for the entry closest to its
// own colour within the bound, and when there is one takes it, so that the string goes on. Strings enter
// the dictionary in the encoder's order and it starts again when code 4095 would be assigned.
std::vector<std::uint8_t> LossyIndicesForLzw(const std::vector<std::uint8_t>& pixels,
                                             const std::vector<bool>& mayChange, const Palette& table,
                                             int bound, int minCodeSize, int avoidIndex) {
    std::vector<std::uint8_t> out(pixels);
    if (pixels.empty() || bound <= 0)
        return out;
    // The channel distance of every pair of entries that the frame may use.
    const std::size_t entries = std::min<std::size_t>(table.size(), 256);
    std::vector<std::uint8_t> near(256 * 256, 255);
    for (std::size_t a = 0; a < entries; ++a)
        for (std::size_t b = 0; b < entries; ++b)
            near[a * 256 + b] = static_cast<std::uint8_t>(std::min(255, ChannelDistance(table[a], table[b])));

    constexpr std::uint32_t kCells = 8192;
    constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    constexpr std::uint16_t kNone = 0xFFFF;
    std::vector<std::uint32_t> hash(kCells, kEmpty);
    std::array<std::uint16_t, 4096> firstChild;
    std::array<std::uint16_t, 4096> nextSibling;
    std::array<std::uint8_t, 4096> lastPixel;
    firstChild.fill(kNone);
    const std::uint32_t firstFree = (1u << minCodeSize) + 2;
    std::uint32_t nextFree = firstFree;
    const auto cellOf = [&](std::uint32_t prefix, std::uint32_t pixel) {
        const std::uint32_t key = (prefix << 8) | pixel;
        std::uint32_t slot = ((key * 2654435761u) >> 19) & (kCells - 1);
        while (hash[slot] != kEmpty && (hash[slot] >> 12) != key)
            slot = (slot + 1) & (kCells - 1);
        return slot;
    };
    const auto restart = [&] {
        std::fill(hash.begin(), hash.end(), kEmpty);
        firstChild.fill(kNone);
        nextFree = firstFree;
    };

    std::uint32_t prefix = out[0];
    for (std::size_t i = 1; i < out.size(); ++i) {
        std::uint8_t pixel = out[i];
        std::uint32_t slot = cellOf(prefix, pixel);
        if (hash[slot] == kEmpty && mayChange[i] && pixel < entries && pixel != avoidIndex) {
            int best = bound + 1;
            std::uint16_t bestCode = kNone;
            for (std::uint16_t child = firstChild[prefix]; child != kNone; child = nextSibling[child]) {
                const std::uint8_t candidate = lastPixel[child];
                if (candidate == avoidIndex || candidate >= entries)
                    continue;
                const int distance = near[static_cast<std::size_t>(pixel) * 256 + candidate];
                if (distance < best) {
                    best = distance;
                    bestCode = child;
                }
            }
            if (bestCode != kNone) {
                out[i] = lastPixel[bestCode];
                prefix = bestCode;
                continue;
            }
        }
        if (hash[slot] != kEmpty) {
            prefix = hash[slot] & 0xFFF;
            continue;
        }
        const std::uint32_t key = (prefix << 8) | pixel;
        if (nextFree == 4095) {
            restart();
        } else {
            hash[slot] = (key << 12) | nextFree;
            lastPixel[nextFree] = pixel;
            nextSibling[nextFree] = firstChild[prefix];
            firstChild[prefix] = static_cast<std::uint16_t>(nextFree);
            ++nextFree;
        }
        prefix = pixel;
    }
    return out;
}

} // namespace morlo::gif
