#include "gif/lossy_lzw.h"

#include <algorithm>
#include <cstdlib>

namespace morlo::gif {

int ChannelDistance(RgbColor a, RgbColor b) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

int EdgeContrastFor(int bound) {
    return std::max(128, 4 * bound);
}

namespace {

// The channel distance up to which two different colours count as steps of one smooth gradient.
constexpr int kGradientStep = 8;
// How far from a pixel ClassifyForLoss looks for such a step.
constexpr int kGradientReach = 2;

// Whether the colour at (x, y) of `source` has a slightly different colour (a gradient's next step) within
// kGradientReach pixels in either direction.
bool NearGradientStep(const RgbBitmap& source, int x, int y) {
    const RgbColor own = source.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width) +
                                       static_cast<std::size_t>(x)];
    for (int ny = std::max(0, y - kGradientReach); ny <= std::min(source.height - 1, y + kGradientReach);
         ++ny) {
        const RgbColor* row =
            source.pixels.data() + static_cast<std::size_t>(ny) * static_cast<std::size_t>(source.width);
        for (int nx = std::max(0, x - kGradientReach); nx <= std::min(source.width - 1, x + kGradientReach);
             ++nx)
            if (row[nx] != own && ChannelDistance(row[nx], own) <= kGradientStep)
                return true;
    }
    return false;
}

} // namespace

std::vector<PixelLoss> ClassifyForLoss(const std::vector<std::uint8_t>& indices, int width, int height,
                                       const Palette& table, int edgeContrast, int keepIndex,
                                       const RgbBitmap* source) {
    std::vector<PixelLoss> loss(indices.size(), PixelLoss::Free);
    if (source && (source->width != width || source->height != height))
        source = nullptr;
    const auto colourOf = [&](std::uint8_t index) {
        return index < table.size() ? table[index] : RgbColor{};
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t p =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            const std::uint8_t index = indices[p];
            if (index == keepIndex) {
                loss[p] = PixelLoss::Keep;
                continue;
            }
            bool flat = true;
            bool besideKept = false;
            bool edge = false;
            const auto look = [&](int nx, int ny) {
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    return;
                const std::size_t q = static_cast<std::size_t>(ny) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(nx);
                const std::uint8_t other = indices[q];
                if (source ? source->pixels[q] != source->pixels[p] : other != index)
                    flat = false;
                if (other == index)
                    return;
                if (other == keepIndex)
                    besideKept = true;
                else if (ChannelDistance(colourOf(other), colourOf(index)) > edgeContrast)
                    edge = true;
            };
            look(x - 1, y);
            look(x + 1, y);
            look(x, y - 1);
            look(x, y + 1);
            // A band of a gradient is one colour across but not a flat area: its pixels may change too.
            if (flat && source && NearGradientStep(*source, x, y))
                flat = false;
            loss[p] = flat || besideKept ? PixelLoss::Keep : edge ? PixelLoss::Edge : PixelLoss::Free;
        }
    }
    return loss;
}

// Strategy: the encoder's dictionary is kept as a tree (each string's first child and next sibling) beside
// a hash of (prefix, pixel). Each string starts with its first pixel as given (or its alternative, see
// chooseFirstPixel); then a depth-first search
// over the tree looks at the strings the dictionary holds whose pixels match the next ones, each exactly
// or within the pixel's bound, and takes the one whose length less the price of its errors is largest.
// The price of a pixel is the squared error it adds (against the picture when there is one, averaged
// over the channels) in units of the largest bound squared, times eight: a string grows by a pixel
// unless that pixel adds about a third of the bound's error, so that the loss goes where it buys the
// most. The search visits a bounded number of strings; the chosen string is then extended by exact
// matches as the encoder would, so that the encoder's greedy parse follows the plan. The next pixel after
// it enters the dictionary with it, in the encoder's order, and the dictionary starts again when code 4095
// would be assigned.
std::vector<std::uint8_t> LossyIndicesForLzw(const std::vector<std::uint8_t>& pixels,
                                             const std::vector<std::uint8_t>& bounds, const Palette& table,
                                             int minCodeSize, int avoidIndex,
                                             const std::vector<RgbColor>* wanted,
                                             const std::vector<PixelAlternative>* alternatives) {
    std::vector<std::uint8_t> out(pixels);
    const int bound = bounds.size() == pixels.size() && !bounds.empty()
                          ? *std::max_element(bounds.begin(), bounds.end())
                          : 0;
    if (alternatives && alternatives->size() != pixels.size())
        alternatives = nullptr;
    if (pixels.empty() || (bound <= 0 && !alternatives))
        return out;
    if (wanted && wanted->size() != pixels.size())
        wanted = nullptr;
    // The channel distance of every pair of entries that the frame may use.
    const std::size_t entries = std::min<std::size_t>(table.size(), 256);
    std::vector<std::uint8_t> near(256 * 256, 255);
    for (std::size_t a = 0; a < entries; ++a)
        for (std::size_t b = 0; b < entries; ++b)
            near[a * 256 + b] = static_cast<std::uint8_t>(std::min(255, ChannelDistance(table[a], table[b])));

    constexpr std::uint32_t kCells = 8192;
    constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    constexpr std::uint16_t kNone = 0xFFFF;
    constexpr int kMaxVisits = 512;
    std::vector<std::uint32_t> hash(kCells, kEmpty);
    std::vector<std::uint16_t> firstChild(4096, kNone);
    std::vector<std::uint16_t> nextSibling(4096, kNone);
    std::vector<std::uint8_t> lastPixel(4096, 0);
    const std::uint32_t firstFree = (1u << minCodeSize) + 2;
    std::uint32_t nextFree = firstFree;
    const auto cellOf = [&](std::uint32_t prefix, std::uint32_t pixel) {
        const std::uint32_t key = (prefix << 8) | pixel;
        std::uint32_t slot = ((key * 2654435761u) >> 19) & (kCells - 1);
        while (hash[slot] != kEmpty && (hash[slot] >> 12) != key)
            slot = (slot + 1) & (kCells - 1);
        return slot;
    };
    const auto squared = [](RgbColor a, RgbColor b) {
        const int dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
        return dr * dr + dg * dg + db * db;
    };
    constexpr double kPricePerError = 8.0;
    const double unit = kPricePerError / (static_cast<double>(std::max(bound, 1)) * std::max(bound, 1));
    // Whether dictionary entry `candidate` may stand at pixel j, and the price of the error it adds.
    const auto fits = [&](std::uint8_t candidate, std::size_t j, double& price) {
        const std::uint8_t given = pixels[j];
        price = 0;
        if (candidate == given)
            return true;
        const bool alternative = alternatives && (*alternatives)[j].index == candidate;
        if (!alternative &&
            (bounds[j] == 0 || given == avoidIndex || candidate == avoidIndex || given >= entries ||
             candidate >= entries || near[static_cast<std::size_t>(given) * 256 + candidate] > bounds[j]))
            return false;
        const RgbColor shows = alternative ? (*alternatives)[j].shows : table[candidate];
        // A transparent pixel with an alternative shows just what the alternative draws.
        const RgbColor givenShows = alternative && given == avoidIndex ? shows : table[given];
        if (wanted) {
            const RgbColor w = (*wanted)[j];
            price = unit * (squared(shows, w) - squared(givenShows, w)) / 3.0;
        } else {
            const double d = ChannelDistance(shows, givenShows);
            price = unit * d * d;
        }
        return true;
    };

    // The search's current path (codes by depth) with each level's next child to try and its price; a
    // path's worth is its length less its price. `search` finds the best string from pixel `start` that
    // begins with `root` (its price `rootPrice`) and returns its worth.
    std::vector<std::uint16_t> path, nextTry, best, trial;
    std::vector<double> costs;
    const std::size_t n = out.size();
    const auto search = [&](std::size_t start, std::uint32_t root, double rootPrice,
                            std::vector<std::uint16_t>& found) {
        path.assign(1, static_cast<std::uint16_t>(root));
        nextTry.assign(1, firstChild[root]);
        costs.assign(1, rootPrice);
        found = path;
        double bestWorth = 1.0 - rootPrice;
        int visits = 0;
        while (!path.empty() && visits < kMaxVisits) {
            const std::size_t depth = path.size() - 1;
            const std::uint16_t child = nextTry[depth];
            const std::size_t j = start + depth + 1;
            if (child == kNone || j >= n) {
                path.pop_back();
                nextTry.pop_back();
                costs.pop_back();
                continue;
            }
            nextTry[depth] = nextSibling[child];
            double price = 0;
            if (!fits(lastPixel[child], j, price))
                continue;
            ++visits;
            path.push_back(child);
            nextTry.push_back(firstChild[child]);
            costs.push_back(costs[depth] + price);
            const double worth = static_cast<double>(path.size()) - costs.back();
            if (worth > bestWorth) {
                found = path;
                bestWorth = worth;
            }
        }
        return bestWorth;
    };
    // A string's first pixel is the one the string before could not take. Where that pixel has an
    // alternative that shows just its colour and that the encoder would not take into the string before
    // either (`prefix`: that string's code, or -1), the one whose string goes further starts the next
    // string. (Measured: letting a priced alternative start strings as well costs more picture than the
    // bytes it saves.)
    const auto chooseFirstPixel = [&](std::size_t at, int prefix) {
        if (!alternatives)
            return;
        const int other = (*alternatives)[at].index;
        if (other < 0 || other == out[at] || other >= static_cast<int>(entries))
            return;
        const auto candidate = static_cast<std::uint8_t>(other);
        if (prefix >= 0 && hash[cellOf(static_cast<std::uint32_t>(prefix), candidate)] != kEmpty)
            return;
        double price = 0;
        if (!fits(candidate, at, price) || price != 0)
            return;
        if (search(at, candidate, 0.0, trial) > search(at, out[at], 0.0, trial))
            out[at] = candidate;
    };
    chooseFirstPixel(0, -1);
    std::size_t i = 0;
    while (i < n) {
        const std::uint32_t root = out[i];
        search(i, root, 0.0, best);
        std::uint32_t code = root;
        std::size_t at = i + 1;
        for (std::size_t k = 1; k < best.size(); ++k) {
            out[at++] = lastPixel[best[k]];
            code = best[k];
        }
        // Exact matches beyond the plan, as the encoder would take them.
        while (at < n) {
            const std::uint32_t slot = cellOf(code, out[at]);
            if (hash[slot] == kEmpty)
                break;
            code = hash[slot] & 0xFFF;
            ++at;
        }
        if (at < n) {
            if (nextFree == 4095) {
                std::fill(hash.begin(), hash.end(), kEmpty);
                std::fill(firstChild.begin(), firstChild.end(), kNone);
                nextFree = firstFree;
                chooseFirstPixel(at, -1);
            } else {
                chooseFirstPixel(at, static_cast<int>(code));
                const std::uint32_t slot = cellOf(code, out[at]);
                hash[slot] = ((code << 8 | out[at]) << 12) | nextFree;
                lastPixel[nextFree] = out[at];
                nextSibling[nextFree] = firstChild[code];
                firstChild[code] = static_cast<std::uint16_t>(nextFree);
                ++nextFree;
            }
        }
        i = at;
    }
    return out;
}

} // namespace morlo::gif
