/*
 * Builds one palette for every frame of an animation. Worker threads count each frame's pixel
 * colours, one run of equal pixels at a time, into a bounded table of exact colours and into 4 x 4
 * x 4 bins that keep channel sums; the per-worker counts are then merged. If the distinct colours
 * fit the requested count, they are returned most used first. Otherwise each filled bin becomes a
 * weighted point at its mean colour. The box of points with the largest squared error is split
 * again and again, and the box means are then refined by rounds of nearest-centre averaging. The
 * centres are rounded to bytes, ordered by weight and freed of duplicates.
 */
#include "gif/animation_palette.h"

#include "gif/parallel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace morlo::gif {

namespace {

// Colours are counted in bins of 4 x 4 x 4 values, each bin keeping the sums of its colours, so that its
// mean is exact while the number of bins stays bounded.
constexpr int kBinShift = 2;
// 6 bits per channel give 1 << 18 = 262 144 bins.
constexpr std::size_t kBins = std::size_t{1} << (3 * (8 - kBinShift));

// Red takes bits 12 to 17, green 6 to 11 and blue 0 to 5; for example (255, 0, 4) gives 63 << 12 |
// 1 = 258 049.
std::size_t binOf(RgbColor c) {
    return (static_cast<std::size_t>(c.red >> kBinShift) << 12) |
           (static_cast<std::size_t>(c.green >> kBinShift) << 6) |
           static_cast<std::size_t>(c.blue >> kBinShift);
}

// The distinct colours of the pixels while there are at most `limit` of them, with their counts.
class ExactColours {
public:
    // `limit` is at most 256 here, so at most a quarter of the 1024 slots are ever used and linear
    // probing always reaches an empty slot.
    explicit ExactColours(int limit) : limit_(static_cast<std::size_t>(limit)), slots_(1024) {}

    bool overflowed() const { return overflowed_; }
    // Counts `n` pixels of `colour`.
    void add(std::uint32_t colour, std::uint64_t n) {
        // Once overflowed the counts are no longer kept up to date; the caller then uses only the
        // bins.
        if (overflowed_)
            return;
        // The 32-bit product wraps, and its top 10 bits pick the first slot to probe, 0 to 1023.
        std::size_t slot = (colour * 2654435761u) >> 22; // 10 bits
        // A count of 0 marks an empty slot; stored counts are never 0, because runs hold at least
        // one pixel and merge() only passes nonzero counts.
        while (slots_[slot].count != 0 && slots_[slot].colour != colour)
            slot = (slot + 1) & 1023;
        if (slots_[slot].count == 0) {
            // The colour that would be distinct number limit + 1 sets the flag: with limit 2, a
            // third new colour overflows.
            if (used_ == limit_) {
                overflowed_ = true;
                return;
            }
            ++used_;
            slots_[slot].colour = colour;
        }
        slots_[slot].count += n;
    }
    void merge(const ExactColours& other) {
        // A worker that overflowed makes the total overflow; adding the other table's colours can
        // also overflow here.
        overflowed_ = overflowed_ || other.overflowed_;
        for (const Slot& slot : other.slots_)
            if (slot.count != 0)
                add(slot.colour, slot.count);
    }
    // (colour, count) pairs, most used first, ties by colour value.
    std::vector<std::pair<std::uint32_t, std::uint64_t>> sorted() const {
        std::vector<std::pair<std::uint32_t, std::uint64_t>> result;
        for (const Slot& slot : slots_)
            if (slot.count != 0)
                result.emplace_back(slot.colour, slot.count);
        // The tie rule on colour value makes the order independent of where colours happened to
        // land in the slots.
        std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        return result;
    }

private:
    struct Slot {
        std::uint32_t colour = 0;
        std::uint64_t count = 0;
    };
    std::size_t limit_;
    std::size_t used_ = 0;
    bool overflowed_ = false;
    std::vector<Slot> slots_; // room for 256 colours at a quarter full at most
};

// One worker's counts: the exact colours, and per bin the pixel count with the sums of each
// channel over those pixels.
struct Histogram {
    explicit Histogram(int limit) : exact(limit), bins(kBins) {}
    struct Bin {
        std::uint64_t count = 0;
        std::uint64_t red = 0;
        std::uint64_t green = 0;
        std::uint64_t blue = 0;
    };
    ExactColours exact;
    std::vector<Bin> bins;
};

// A bin's mean colour with its weight.
struct Point {
    std::array<double, 3> c;
    double w;
};

// Sums of a set of points, from which the squared error around their mean follows.
struct Moments {
    double w = 0;
    std::array<double, 3> s{};
    double squares = 0;

    void add(const Point& p) {
        w += p.w;
        for (int k = 0; k < 3; ++k)
            s[k] += p.w * p.c[k];
        squares += p.w * (p.c[0] * p.c[0] + p.c[1] * p.c[1] + p.c[2] * p.c[2]);
    }
    // The moments of the points in this set and not in `o`; splitBox uses it for the right half
    // without summing it again.
    Moments minus(const Moments& o) const {
        Moments m;
        m.w = w - o.w;
        for (int k = 0; k < 3; ++k)
            m.s[k] = s[k] - o.s[k];
        m.squares = squares - o.squares;
        return m;
    }
    double error() const {
        if (w <= 0)
            return 0;
        // Rounding can leave the difference slightly below zero, hence the floor at 0.
        return std::max(0.0, squares - (s[0] * s[0] + s[1] * s[1] + s[2] * s[2]) / w);
    }
};

// Points [begin, end) of the shared point vector, with their squared error.
struct Box {
    std::size_t begin;
    std::size_t end;
    double error;
};

Moments momentsOf(const std::vector<Point>& points, std::size_t begin, std::size_t end) {
    Moments m;
    for (std::size_t i = begin; i < end; ++i)
        m.add(points[i]);
    return m;
}

// Equal values on the axis are ordered by the full colour, so the order does not depend on the
// order before the sort.
void sortAlong(std::vector<Point>& points, const Box& box, int axis) {
    std::sort(points.begin() + static_cast<std::ptrdiff_t>(box.begin),
              points.begin() + static_cast<std::ptrdiff_t>(box.end), [axis](const Point& a, const Point& b) {
                  if (a.c[axis] != b.c[axis])
                      return a.c[axis] < b.c[axis];
                  return a.c < b.c;
              });
}

// Cuts `box` where the two halves have the least error together, along the best of the three axes.
// Returns false when the box cannot be cut.
bool splitBox(std::vector<Point>& points, const Box& box, Box& low, Box& high) {
    // A single point cannot be cut.
    if (box.end - box.begin < 2)
        return false;
    double bestError = std::numeric_limits<double>::infinity();
    int bestAxis = -1;
    std::size_t bestCut = 0;
    const Moments all = momentsOf(points, box.begin, box.end);
    for (int axis = 0; axis < 3; ++axis) {
        sortAlong(points, box, axis);
        Moments left;
        // The cut puts points [begin, cut) in the lower half; `left` gains one point per step.
        for (std::size_t cut = box.begin + 1; cut < box.end; ++cut) {
            left.add(points[cut - 1]);
            // Cutting between two equal values on the axis is skipped, so points with one axis
            // value always stay on the same side.
            if (points[cut - 1].c[axis] == points[cut].c[axis])
                continue;
            const double error = left.error() + all.minus(left).error();
            // The strict comparison keeps the first axis and cut found among equal errors.
            if (error < bestError) {
                bestError = error;
                bestAxis = axis;
                bestCut = cut;
            }
        }
    }
    // No cut was found when the points share one value on every axis.
    if (bestAxis < 0)
        return false;
    // The last loop left the points sorted along axis 2, so only another best axis needs sorting
    // again before cutting at bestCut.
    if (bestAxis != 2)
        sortAlong(points, box, bestAxis);
    low = {box.begin, bestCut, momentsOf(points, box.begin, bestCut).error()};
    high = {bestCut, box.end, momentsOf(points, bestCut, box.end).error()};
    return true;
}

double distance2(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    const double dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return dr * dr + dg * dg + db * db;
}

// Moves every centre to the weighted mean of the points nearest to it, a few times over.
void refine(const std::vector<Point>& points, std::vector<std::array<double, 3>>& centres,
            std::vector<double>& weights) {
    // Each of at most 8 rounds assigns every point to its nearest centre and moves the centre to
    // the weighted mean of those points.
    const std::size_t k = centres.size();
    std::vector<std::size_t> order(k);
    for (int round = 0; round < 8; ++round) {
        // The centres ordered by red: a search for the nearest moves outwards from the point's red and
        // stops in each direction once the red distance alone is no better.
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return centres[a][0] != centres[b][0] ? centres[a][0] < centres[b][0] : a < b;
        });
        std::vector<double> reds(k);
        for (std::size_t i = 0; i < k; ++i)
            reds[i] = centres[order[i]][0];
        std::vector<Moments> sums(k);
        for (const Point& p : points) {
            const std::size_t start =
                static_cast<std::size_t>(std::lower_bound(reds.begin(), reds.end(), p.c[0]) - reds.begin());
            double best = std::numeric_limits<double>::infinity();
            std::size_t bestIndex = 0;
            const auto consider = [&](std::size_t at) {
                const std::size_t centre = order[at];
                const double d = distance2(p.c, centres[centre]);
                // Equal distances go to the lower centre index, whichever scan finds them first.
                if (d < best || (d == best && centre < bestIndex)) {
                    best = d;
                    bestIndex = centre;
                }
            };
            for (std::size_t at = start; at < k; ++at) {
                const double dr = reds[at] - p.c[0];
                // Later centres lie at least this far in red alone. The strict comparison still
                // visits centres at exactly the best distance, for the tie rule.
                if (dr * dr > best)
                    break;
                consider(at);
            }
            // Counts down from start - 1 to 0 without unsigned wrap.
            for (std::size_t at = start; at-- > 0;) {
                const double dr = p.c[0] - reds[at];
                if (dr * dr > best)
                    break;
                consider(at);
            }
            sums[bestIndex].add(p);
        }
        bool moved = false;
        for (std::size_t i = 0; i < k; ++i) {
            // A centre that won no points keeps its position with weight 0, and
            // BuildAnimationPalette then leaves it out.
            weights[i] = sums[i].w;
            if (sums[i].w <= 0)
                continue;
            const std::array<double, 3> mean{sums[i].s[0] / sums[i].w, sums[i].s[1] / sums[i].w,
                                             sums[i].s[2] / sums[i].w};
            // The rounds stop once no centre moved more than 0.1 (squared distance 0.01).
            moved = moved || distance2(mean, centres[i]) > 0.01;
            centres[i] = mean;
        }
        if (!moved)
            break;
    }
}

std::uint8_t channel(double value) {
    // Rounds to the nearest integer and clamps it: 254.6 gives 255, -0.4 gives 0.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

Palette BuildAnimationPalette(int frameCount, const FrameSource& frames, int colours,
                              std::optional<RgbColor> skip, int threads) {
    colours = std::clamp(colours, 1, 256);
    if (frameCount <= 0)
        return {};
    // There are never more workers than frames. Each histogram is reached only through the worker
    // number the callback gets, and a worker given no frame leaves its slot null.
    const int workers = std::min(frameCount, ThreadCount(threads));
    std::vector<std::unique_ptr<Histogram>> histograms(static_cast<std::size_t>(workers));
    ParallelFor(frameCount, workers, [&](int index, int worker) {
        std::unique_ptr<Histogram>& histogram = histograms[static_cast<std::size_t>(worker)];
        if (!histogram)
            histogram = std::make_unique<Histogram>(colours);
        // The shared pointer keeps the frame alive while its pixels are read.
        const std::shared_ptr<const RgbBitmap> frame = frames(index);
        // Runs of one colour are counted at once.
        const RgbColor* pixel = frame->pixels.data();
        const RgbColor* end = pixel + frame->pixels.size();
        // Pixels A A B give add(A, 2) then add(B, 1), so a flat area costs one count.
        while (pixel != end) {
            const RgbColor colour = *pixel;
            const RgbColor* runEnd = pixel + 1;
            while (runEnd != end && *runEnd == colour)
                ++runEnd;
            const std::uint64_t n = static_cast<std::uint64_t>(runEnd - pixel);
            pixel = runEnd;
            // Skipped pixels reach neither the exact table nor the bins.
            if (skip && colour == *skip)
                continue;
            histogram->exact.add(colour.toColorRef(), n);
            Histogram::Bin& bin = histogram->bins[binOf(colour)];
            bin.count += n;
            bin.red += n * colour.red;
            bin.green += n * colour.green;
            bin.blue += n * colour.blue;
        }
    });
    // The total is built with the same colour limit, so merging can overflow when the workers'
    // colour sets together exceed it.
    Histogram total(colours);
    for (const std::unique_ptr<Histogram>& histogram : histograms) {
        if (!histogram)
            continue;
        total.exact.merge(histogram->exact);
        for (std::size_t b = 0; b < kBins; ++b) {
            Histogram::Bin& bin = total.bins[b];
            const Histogram::Bin& part = histogram->bins[b];
            bin.count += part.count;
            bin.red += part.red;
            bin.green += part.green;
            bin.blue += part.blue;
        }
    }
    // Frees the per-worker bins, 8 MiB each (262 144 bins of 32 bytes), before the fitting starts.
    histograms.clear();

    Palette palette;
    // When every pixel was skipped, sorted() is empty and so is the palette.
    if (!total.exact.overflowed()) {
        for (const auto& [colour, count] : total.exact.sorted())
            palette.push_back(RgbColor::fromColorRef(colour));
        return palette;
    }

    // Each filled bin becomes a point at the exact mean of its colours, weighted by its pixel
    // count.
    std::vector<Point> points;
    for (const Histogram::Bin& bin : total.bins) {
        if (bin.count == 0)
            continue;
        const double n = static_cast<double>(bin.count);
        points.push_back({{static_cast<double>(bin.red) / n, static_cast<double>(bin.green) / n,
                           static_cast<double>(bin.blue) / n},
                          n});
    }
    // The search starts from one box holding every point; the overflow guarantees there are
    // points.
    std::vector<Box> boxes{{0, points.size(), momentsOf(points, 0, points.size()).error()}};
    // Each step cuts the box with the largest error; on equal errors the strict comparison keeps
    // the first.
    while (boxes.size() < static_cast<std::size_t>(colours)) {
        std::size_t worst = 0;
        for (std::size_t i = 1; i < boxes.size(); ++i)
            if (boxes[i].error > boxes[worst].error)
                worst = i;
        Box low{}, high{};
        // An error of 0 means every box is a single colour, so no cut can lower it.
        if (boxes[worst].error <= 0 || !splitBox(points, boxes[worst], low, high))
            break;
        // The lower half takes the cut box's place and the upper half is appended; both are ranges
        // of the same reordered point vector.
        boxes[worst] = low;
        boxes.push_back(high);
    }
    std::vector<std::array<double, 3>> centres;
    std::vector<double> weights;
    for (const Box& box : boxes) {
        const Moments m = momentsOf(points, box.begin, box.end);
        // Every box holds at least one point of positive weight, so w is never 0 here.
        centres.push_back({m.s[0] / m.w, m.s[1] / m.w, m.s[2] / m.w});
        weights.push_back(m.w);
    }
    refine(points, centres, weights);

    std::vector<std::size_t> order(centres.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps box order among centres of equal weight.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return weights[a] > weights[b]; });
    for (const std::size_t i : order) {
        if (weights[i] <= 0)
            continue;
        const RgbColor entry{channel(centres[i][0]), channel(centres[i][1]), channel(centres[i][2])};
        // Two centres can round to the same bytes; the heavier one, met first, is kept, so the
        // palette can end up with fewer than `colours` entries.
        if (std::find(palette.begin(), palette.end(), entry) == palette.end())
            palette.push_back(entry);
    }
    return palette;
}

} // namespace morlo::gif
