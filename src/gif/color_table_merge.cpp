/*
 * Replaces every frame's local colour table and the global table with one global table. Each old
 * table in use gets a record per entry, and the frames that index into it add their pixel counts,
 * leaving transparent pixels out. Records of the same colour from different tables are merged
 * through `link`. The most used colours, up to 256 or 255 when some frame shows transparent
 * pixels, form the new table; the others map to the nearest kept colour, and a black entry is
 * appended for transparency. Last, the local tables are cleared and each frame's pixels are
 * remapped; run() keeps this order because each step reads the previous one's results.
 */
#include "gif/color_table_merge.h"

#include "gif/index_counts.h"
#include "gif/quick_sort.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace morlo::gif {

namespace {

// Lies outside every table index 0 to 255, marking records that got no new index.
constexpr int kUnassigned = 256;

struct HistogramEntry {
    std::uint32_t count = 0;
    int index = 0; // the entry's index in its old table
    RgbColor color;
    int newIndex = kUnassigned;
    HistogramEntry* link = nullptr; // the record of the same colour that took this one's count
};

// The records of one old table and the frames that index into it.
struct ColorHistogram {
    std::vector<HistogramEntry> records;
    std::vector<GifFrame*> frames;
};

// Distinct colours give distinct values, so sorting by it puts equal colours next to each other.
int colorValue(const RgbColor& color) {
    return color.red + 256 * color.green + 65536 * color.blue;
}

class ColorTableOptimizer {
public:
    explicit ColorTableOptimizer(GifImage& image) : image_(image) {}

    void run() {
        collectHistograms();
        for (ColorHistogram& histogram : histograms_)
            for (GifFrame* frame : histogram.frames)
                feed(histogram, *frame);
        buildTable();
        apply();
    }

private:
    // Frames with a local table get a histogram each; frames without one share the global
    // histogram, which goes first. Empty frames, and frames with no table at all, are left out.
    void collectHistograms() {
        const GifColorTable& global = image_.globalColorMap();
        ColorHistogram globalHistogram;
        for (int i = 0; i < image_.frameCount(); ++i) {
            GifFrame& frame = image_.frame(i);
            if (frame.isEmpty())
                continue;
            if (!frame.localColorMap().isEmpty()) {
                ColorHistogram histogram;
                histogram.records = recordsOf(frame.localColorMap());
                histogram.frames.push_back(&frame);
                histograms_.push_back(std::move(histogram));
            } else if (!global.isEmpty()) {
                globalHistogram.frames.push_back(&frame);
            }
        }
        if (!globalHistogram.frames.empty()) {
            globalHistogram.records = recordsOf(global);
            histograms_.insert(histograms_.begin(), std::move(globalHistogram));
        }
    }

    static std::vector<HistogramEntry> recordsOf(const GifColorTable& table) {
        std::vector<HistogramEntry> records(static_cast<std::size_t>(table.count()));
        for (int i = 0; i < table.count(); ++i) {
            records[static_cast<std::size_t>(i)].index = i;
            records[static_cast<std::size_t>(i)].color = table.entries()[static_cast<std::size_t>(i)];
        }
        return records;
    }

    void feed(ColorHistogram& histogram, GifFrame& frame) {
        const bool transparent = frame.transparent();
        const int transparentIndex = frame.transparentIndex();
        const std::size_t size = histogram.records.size();
        // Transparent pixels are not counted; pixels outside the table read as entry 0 (and are set to 0).
        const auto isTransparent = [&](std::size_t value) {
            return transparent && static_cast<int>(value) == transparentIndex;
        };
        const std::array<std::uint32_t, 256> counts = countIndices(frame.pixels);
        // True only when the transparent index is a valid byte that some pixel actually uses.
        const bool hasTransparentPixels = transparent && transparentIndex >= 0 && transparentIndex < 256 &&
                                          counts[static_cast<std::size_t>(transparentIndex)] > 0;
        std::uint32_t outside = 0;
        // Values past the table's end, unless transparent, are pixels with no colour.
        for (std::size_t value = size; value < 256; ++value)
            if (!isTransparent(value))
                outside += counts[value];
        if (outside > 0) {
            warn(image_.warningHandler(), "Color not in color table");
            // These pixels become 0: with a 4-entry table, value 7 becomes 0 and counts toward
            // entry 0.
            for (std::uint8_t& pixel : frame.pixels)
                if (pixel >= size && !isTransparent(pixel))
                    pixel = 0;
        }
        for (std::size_t value = 0; value < size; ++value)
            if (!isTransparent(value))
                histogram.records[value].count += counts[value];
        if (size > 0)
            histogram.records[0].count += outside;
        // A frame flagged transparent with no transparent pixels loses the flag, so it neither
        // needs nor gets the reserved entry.
        if (transparent && !hasTransparentPixels) {
            GraphicControlExtension* control = frame.controlExtension();
            control->setTransparent(false);
            control->setTransparentIndex(0);
        }
        transparencyUsed_ = transparencyUsed_ || hasTransparentPixels;
    }

    void buildTable() {
        auto byCount = [](const HistogramEntry* record) { return record->count; };
        std::vector<HistogramEntry*> pool;
        for (ColorHistogram& histogram : histograms_) {
            // Sorting a copy of the pointers keeps records at their old indices for the remapping.
            std::vector<HistogramEntry*> sorted;
            for (HistogramEntry& record : histogram.records)
                sorted.push_back(&record);
            // Records of count 0 sort last and stop the loop, so unused entries never reach the
            // pool.
            quickSortDescending(sorted, byCount);
            for (HistogramEntry* record : sorted) {
                if (record->count == 0)
                    break;
                pool.push_back(record);
            }
        }

        // After this sort equal colours are adjacent. The first of each run takes the counts of
        // the others, which drop to 0 and link to it: red used 10 times in the global table and 5
        // times in a local one becomes one record of 15.
        quickSortDescending(pool, [](const HistogramEntry* record) { return colorValue(record->color); });
        for (std::size_t i = 0; i < pool.size();) {
            std::size_t j = i + 1;
            while (j < pool.size() && pool[j]->color == pool[i]->color) {
                pool[i]->count += pool[j]->count;
                pool[j]->count = 0;
                pool[j]->link = pool[i];
                ++j;
            }
            i = j;
        }

        // Merged records now have count 0 and sort to the end, below every colour that could be
        // kept.
        quickSortDescending(pool, byCount);
        // One slot is held back for the transparent entry when any frame uses transparency.
        const std::size_t limit = transparencyUsed_ ? 255 : 256;
        std::size_t kept = 0;
        while (kept < pool.size() && kept < limit && pool[kept]->count > 0) {
            pool[kept]->newIndex = static_cast<int>(kept);
            table_.push_back(pool[kept]->color);
            ++kept;
        }
        // The colours that did not fit; kept is at least 1 whenever there are any, since the limit
        // is 255 or more.
        for (std::size_t i = kept; i < pool.size(); ++i) {
            HistogramEntry* record = pool[i];
            if (record->count == 0)
                continue;
            // The nearest kept colour by squared RGB distance, the first one winning ties, as every other
            // nearest-colour search of the module does. (Comparing only the summed channel differences would
            // map a blue onto an orange of the same brightness sum.)
            int best = 0;
            int bestDistance = std::numeric_limits<int>::max();
            for (std::size_t k = 0; k < kept; ++k) {
                const RgbColor& other = pool[k]->color;
                const int dr = record->color.red - other.red;
                const int dg = record->color.green - other.green;
                const int db = record->color.blue - other.blue;
                const int distance = dr * dr + dg * dg + db * db;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = static_cast<int>(k);
                }
            }
            record->newIndex = best;
        }
        // Runs after every leader has its index, so each linked record maps to wherever its colour
        // went.
        for (HistogramEntry* record : pool)
            if (record->link)
                record->newIndex = record->link->newIndex;
        // The transparent entry goes after the kept colours, at index 255 at most.
        if (transparencyUsed_) {
            newTransparentIndex_ = static_cast<int>(table_.size());
            table_.push_back({0, 0, 0});
        }
    }

    void apply() {
        for (int i = 0; i < image_.frameCount(); ++i)
            image_.frame(i).localColorMap().clear();
        image_.globalColorMap().assign(table_, true);

        for (ColorHistogram& histogram : histograms_) {
            // Entries that never got a new index, and values past the old table's end, map to 0.
            std::uint8_t map[256] = {};
            for (const HistogramEntry& record : histogram.records)
                if (record.newIndex != kUnassigned)
                    map[record.index] = static_cast<std::uint8_t>(record.newIndex);
            for (GifFrame* frame : histogram.frames) {
                // Frames whose flag feed() cleared are remapped like any other frame.
                const bool remapTransparent = transparencyUsed_ && frame->transparent();
                const int oldTransparent = frame->transparentIndex();
                // One table for every pixel, the frame's transparent index included.
                std::uint8_t frameMap[256];
                std::copy(std::begin(map), std::end(map), frameMap);
                if (remapTransparent && oldTransparent >= 0 && oldTransparent < 256)
                    frameMap[oldTransparent] = static_cast<std::uint8_t>(newTransparentIndex_);
                for (std::uint8_t& pixel : frame->pixels)
                    pixel = frameMap[pixel];
                if (remapTransparent)
                    frame->controlExtension()->setTransparentIndex(newTransparentIndex_);
            }
        }
    }

    GifImage& image_;
    std::vector<ColorHistogram> histograms_;
    bool transparencyUsed_ = false;
    int newTransparentIndex_ = 0;
    std::vector<RgbColor> table_;
};

} // namespace

void MergeColorTables(GifImage& image) {
    ColorTableOptimizer(image).run();
}

} // namespace morlo::gif
