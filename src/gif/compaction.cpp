/*
 * Implements the compaction steps: sorting colour tables by pixel use and remapping indices,
 * turning pixels that repeat the previous frame into transparency, cropping transparent borders,
 * and removing extensions and frames that carry nothing. CompactAnimation runs the steps in a
 * fixed order on one GifImage, and each step changes the frames in place, so later steps see
 * earlier results. Merging creates transparent pixels that cropping can then cut away, and
 * cropping can leave frames that cleanup deletes. The loops that delete frames or extensions run
 * backwards, so a deletion never shifts an element that is still to be visited. SortTableByUse
 * counts indices per frame on several threads through ParallelFor and adds the counts afterwards.
 */
#include "gif/compaction.h"

#include "gif/index_counts.h"
#include "gif/parallel.h"
#include "gif/quick_sort.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace morlo::gif {

namespace {

// Compares addresses: activeColorMap returns the local table if it is non-empty, else the global
// one if that is non-empty, else the empty local table. The identity therefore tells which table
// the frame draws with.
bool usesTable(const GifFrame& frame, const GifColorTable& table) {
    return &frame.activeColorMap() == &table;
}

// Frames whose pixel data does not match their size (changed by hand) are left alone.
bool hasAllPixels(const GifFrame& frame) {
    return !frame.isEmpty() && frame.pixels.size() >= static_cast<std::size_t>(frame.width) *
                                                          static_cast<std::size_t>(frame.height);
}

int disposalOf(const GifFrame& frame) {
    const GraphicControlExtension* control = frame.controlExtension();
    // A frame without a graphic control extension counts as disposal 0.
    return control ? control->disposal : 0;
}

bool hasPixel(const GifFrame& frame, int index) {
    return std::find(frame.pixels.begin(), frame.pixels.end(), static_cast<std::uint8_t>(index)) !=
           frame.pixels.end();
}

void dropUnusedTransparency(GifImage& image) {
    for (int i = 0; i < image.frameCount(); ++i) {
        GifFrame& frame = image.frame(i);
        // transparent() is only true when a control extension exists, so the dereferences below
        // have an object. Clearing unused transparency also lets cleanupExtensionsAndFrames later
        // drop the extension.
        if (frame.transparent() && !hasPixel(frame, frame.transparentIndex())) {
            frame.controlExtension()->setTransparent(false);
            frame.controlExtension()->setTransparentIndex(0);
        }
    }
}

// Makes the pixels of `frame` that look the same as those of `previous` transparent.
void mergeWithPrevious(GifImage& image, int frameIndex, GifFrame& frame, const GifFrame& previous) {
    if (!hasAllPixels(frame) || !hasAllPixels(previous))
        return;
    const int previousDisposal = disposalOf(previous);
    // After disposal 2 or 3 the previous frame's pixels do not stay on screen under this frame, so
    // they cannot stand in for this frame's pixels.
    if (previousDisposal == 2 || previousDisposal == 3)
        return;
    // Intersection of both rectangles in screen coordinates. For example, frame left 10 width 20
    // and previous left 0 width 15 give left 10 and right 15.
    const int left = std::max(frame.left, previous.left);
    const int top = std::max(frame.top, previous.top);
    const int right = std::min(frame.left + frame.width, previous.left + previous.width);
    const int bottom = std::min(frame.top + frame.height, previous.top + previous.height);
    if (left >= right || top >= bottom)
        return;

    const bool wasTransparent = frame.transparent();
    int transparentIndex = wasTransparent ? frame.transparentIndex() : -1;
    GifColorTable& table = frame.activeColorMap();
    // A frame without transparency needs a new entry. A full table cannot take one, and an empty
    // table has no colours to compare.
    if (!wasTransparent && (table.count() >= GifColorTable::kMaxEntries || table.isEmpty()))
        return;
    const GifColorTable& previousTable = previous.activeColorMap();
    const bool sameTable = &table == &previousTable;
    const bool previousTransparent = previous.transparent();
    const int previousTransparentIndex = previous.transparentIndex();

    // Called lazily on the first matching pixel only, so a frame with no match never gets an added
    // entry.
    auto chooseTransparentIndex = [&] {
        if (&table == &image.globalColorMap()) {
            // Share the transparent entry of another frame on the global table, but only when this
            // frame does not already draw with that entry (it would turn those pixels into holes).
            for (int i = 0; i < image.frameCount(); ++i) {
                const GifFrame& other = image.frame(i);
                if (i != frameIndex && other.transparent() && usesTable(other, table) &&
                    !hasPixel(frame, other.transparentIndex()))
                    return other.transparentIndex();
            }
        }
        return table.add({0, 0, 0});
    };

    // The tables' colours as 32-bit values, for indices inside the tables; an index outside goes through
    // entry(), which warns (or throws for an empty table). Refreshed when a transparent entry is added.
    std::array<std::uint32_t, 256> colors{}, previousColors{};
    int colorCount = 0, previousColorCount = 0;
    auto loadColors = [](const GifColorTable& from, std::array<std::uint32_t, 256>& to, int& count) {
        count = from.count();
        for (int i = 0; i < count; ++i)
            to[static_cast<std::size_t>(i)] = from.entries()[static_cast<std::size_t>(i)].toColorRef();
    };
    loadColors(table, colors, colorCount);
    loadColors(previousTable, previousColors, previousColorCount);
    auto colorOf = [](const GifColorTable& from, const std::array<std::uint32_t, 256>& loaded, int count,
                      int index) {
        // Indices outside the table go through entry(), which warns and returns entry 0.
        return index < count ? loaded[static_cast<std::size_t>(index)] : from.entry(index).toColorRef();
    };

    for (int y = top; y < bottom; ++y) {
        // Rows are taken from each frame's own buffer: screen row y is row y - top of that frame.
        std::uint8_t* row = &frame.pixels[static_cast<std::size_t>(y - frame.top) * frame.width];
        const std::uint8_t* previousRow =
            &previous.pixels[static_cast<std::size_t>(y - previous.top) * previous.width];
        for (int x = left; x < right; ++x) {
            std::uint8_t& pixel = row[x - frame.left];
            const std::uint8_t previousPixel = previousRow[x - previous.left];
            // Pixels already transparent here are skipped. So are pixels where the previous frame
            // was transparent, since what shows there comes from earlier frames.
            if (pixel == transparentIndex ||
                (previousTransparent && previousPixel == previousTransparentIndex))
                continue;
            // Comparing the colour values also matches pixels that use different tables or
            // duplicate entries.
            const bool equal = (sameTable && pixel == previousPixel) ||
                               colorOf(table, colors, colorCount, pixel) ==
                                   colorOf(previousTable, previousColors, previousColorCount, previousPixel);
            if (!equal)
                continue;
            if (transparentIndex < 0) {
                transparentIndex = chooseTransparentIndex();
                // Both arrays are reloaded because previousTable can be the very same object as
                // table, when both frames draw with the global table.
                loadColors(table, colors, colorCount);
                loadColors(previousTable, previousColors, previousColorCount);
            }
            pixel = static_cast<std::uint8_t>(transparentIndex);
        }
    }

    // Only a frame that gains transparency here needs its control extension set; one is created if
    // the frame has none.
    if (!wasTransparent && transparentIndex >= 0) {
        GraphicControlExtension* control = frame.controlExtension();
        if (!control)
            control = &frame.addControlExtension();
        control->setTransparent(true);
        control->setTransparentIndex(transparentIndex);
    }
}

// Removes transparent border columns and rows; returns false when no opaque pixel is left.
bool cropTransparentBorders(GifFrame& frame) {
    const std::uint8_t transparent = static_cast<std::uint8_t>(frame.transparentIndex());
    int minX = frame.width, maxX = -1, minY = frame.height, maxY = -1;
    for (int y = 0; y < frame.height; ++y) {
        // Only the transparent pixels at either end of a row need looking at.
        const std::uint8_t* row = &frame.pixels[static_cast<std::size_t>(y) * frame.width];
        int first = 0;
        while (first < frame.width && row[first] == transparent)
            ++first;
        if (first == frame.width)
            continue;
        int last = frame.width - 1;
        // No bounds check is needed: row[first] is opaque, so the loop stops at first at the
        // latest.
        while (row[last] == transparent)
            --last;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        // Rows are visited top to bottom, so the last opaque row seen is the largest.
        maxY = y;
    }
    if (maxX < 0)
        return false;
    const int width = maxX - minX + 1;
    const int height = maxY - minY + 1;
    if (width == frame.width && height == frame.height)
        return true;
    std::vector<std::uint8_t> cropped(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::copy_n(&frame.pixels[static_cast<std::size_t>(minY + y) * frame.width + minX], width,
                    &cropped[static_cast<std::size_t>(y) * width]);
    frame.pixels = std::move(cropped);
    // The origin moves by the cut amount, so the kept pixels stay at their screen positions; minX
    // 3 turns left 10 into 13.
    frame.left += minX;
    frame.top += minY;
    frame.width = width;
    frame.height = height;
    return true;
}

void cropFrames(GifImage& image) {
    // Runs backwards: a deleted frame's delay goes to frame i - 1, which is visited next. If that
    // frame is deleted too, the combined delay moves on to i - 2.
    for (int i = image.frameCount() - 1; i >= 0; --i) {
        GifFrame& frame = image.frame(i);
        if (!hasAllPixels(frame) || !frame.transparent())
            continue;
        // transparent() was checked above, so the control extension exists.
        const int delay = frame.controlExtension()->delay;
        if (cropTransparentBorders(frame))
            continue;
        if (i > 0 && delay > 0) {
            // The frame before shows on for the time of the frame that goes, transparent or not, so the
            // animation keeps its length. A longer pause than the field holds keeps the largest it can hold.
            GifFrame& before = image.frame(i - 1);
            GraphicControlExtension* previous = before.controlExtension();
            if (!previous)
                previous = &before.addControlExtension();
            // The sum is formed as int before clamping, so 65000 + 1000 becomes 65535 instead of
            // wrapping.
            previous->delay = static_cast<std::uint16_t>(std::min(65535, previous->delay + delay));
        }
        image.deleteFrame(i);
    }
}

void cleanupExtensionsAndFrames(GifImage& image) {
    for (int i = image.frameCount() - 1; i >= 0; --i) {
        GifFrame& frame = image.frame(i);
        // Recomputed for each frame because deletions below shrink the frame count.
        const bool single = image.frameCount() == 1;
        for (int e = static_cast<int>(frame.extensions().size()) - 1; e >= 0; --e) {
            const GifExtension& extension = *frame.extensions()[static_cast<std::size_t>(e)];
            // Only graphic control extensions are kept, plus a loop extension on the first frame
            // of an animation with more than one frame.
            const bool keep = extension.kind() == ExtensionKind::GraphicControl ||
                              (extension.kind() == ExtensionKind::Loop && i == 0 && !single);
            if (!keep)
                frame.deleteExtension(e);
        }
        if (const GraphicControlExtension* control = frame.controlExtension()) {
            // The extension says nothing needed: no delay, no transparency, no user input and a
            // default disposal. With a single frame, delay and disposal do not matter; for
            // example, a lone frame with delay 100 and disposal 2 loses its extension.
            const bool needless = (control->delay == 0 || single) && !control->transparent() &&
                                  !control->userInput &&
                                  (control->disposal == 0 || control->disposal == 1 || single);
            if (needless) {
                // deleteExtension takes a position, so the control extension is found by pointer.
                for (int e = 0; e < static_cast<int>(frame.extensions().size()); ++e)
                    if (frame.extensions()[static_cast<std::size_t>(e)].get() == control) {
                        frame.deleteExtension(e);
                        break;
                    }
            }
        }
        if (frame.isEmpty() && frame.extensions().empty())
            image.deleteFrame(i);
    }
}

} // namespace

bool SortTableByUse(GifImage& image, GifColorTable& table) {
    const bool isGlobal = &table == &image.globalColorMap();
    // A table of one entry has no order to change, and a global table of an image without frames
    // has no pixels to count.
    if (table.count() <= 1 || (isGlobal && image.frameCount() == 0))
        return false;
    table.setSorted(true);

    std::vector<GifFrame*> frames;
    for (int i = 0; i < image.frameCount(); ++i) {
        GifFrame& frame = image.frame(i);
        // For the global table this takes the frames drawing with it (frames with a non-empty
        // local table are left out); for a local table it takes only its owning frame.
        if (isGlobal ? usesTable(frame, table) : &frame.localColorMap() == &table)
            frames.push_back(&frame);
    }
    // Frames are counted side by side on the threads; the sums are the same in any order.
    std::vector<std::array<std::uint32_t, 256>> frameCounts(frames.size());
    ParallelFor(static_cast<int>(frames.size()), 0, [&](int i, int) {
        frameCounts[static_cast<std::size_t>(i)] = countIndices(frames[static_cast<std::size_t>(i)]->pixels);
    });
    // Only indices inside the table are summed; counts of pixels above table.count() are dropped
    // here.
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(table.count()), 0);
    for (const std::array<std::uint32_t, 256>& frameCount : frameCounts)
        for (std::size_t k = 0; k < counts.size(); ++k)
            counts[k] += frameCount[k];

    // order[k] = old index of the entry that goes to position k.
    std::vector<int> order(counts.size());
    std::iota(order.begin(), order.end(), 0);
    quickSortDescending(order, [&](int index) { return counts[static_cast<std::size_t>(index)]; });
    bool unchanged = true;
    for (std::size_t k = 0; k < order.size(); ++k)
        unchanged = unchanged && order[k] == static_cast<int>(k);
    // Already in order: only the sort flag changes, and the pixels and entries stay as they are.
    if (unchanged)
        return true;

    std::size_t usedEntries = 0;
    // Counts are descending along order, so the used entries form a prefix and the unused ones are
    // cut. With counts {0, 5, 2}, order is {1, 2, 0}, two entries are kept, old 1 becomes 0, old 2
    // becomes 1, and old 0 is dropped.
    while (usedEntries < order.size() && counts[static_cast<std::size_t>(order[usedEntries])] > 0)
        ++usedEntries;
    // Zero-initialised, so any pixel value that no kept entry maps to becomes 0.
    std::array<std::uint8_t, 256> newIndexOf{};
    std::vector<RgbColor> entries;
    for (std::size_t k = 0; k < usedEntries; ++k) {
        newIndexOf[static_cast<std::size_t>(order[k])] = static_cast<std::uint8_t>(k);
        entries.push_back(table.entries()[static_cast<std::size_t>(order[k])]);
    }
    ParallelFor(static_cast<int>(frames.size()), 0, [&](int i, int) {
        // A copy of the table on this thread's stack: the compiler then knows that writing a pixel
        // cannot change it and need not read it again for every pixel.
        const std::array<std::uint8_t, 256> remap = newIndexOf;
        for (std::uint8_t& pixel : frames[static_cast<std::size_t>(i)]->pixels)
            pixel = remap[pixel];
    });
    for (GifFrame* frame : frames) {
        if (frame->transparent()) {
            const int oldIndex = frame->transparentIndex();
            GraphicControlExtension* control = frame->controlExtension();
            // A transparent index that is inside the table and used by some pixel keeps pointing
            // at its colour under the new numbering.
            if (oldIndex < static_cast<int>(counts.size()) &&
                counts[static_cast<std::size_t>(oldIndex)] > 0) {
                control->setTransparentIndex(newIndexOf[static_cast<std::size_t>(oldIndex)]);
            } else {
                // No pixel uses the transparent entry and it is cut away: index 0 would make the most
                // used colour transparent, so the frame simply stops being transparent.
                control->setTransparent(false);
                control->setTransparentIndex(0);
            }
        }
    }
    table.assign(std::move(entries), true);
    return true;
}

void CompactAnimation(GifImage& image, const CompactOptions& options) {
    // Checked before any step runs, so a refused call leaves the image unchanged.
    if (options.reduce && !options.cleanup && options.reduction == ReduceMode::ReduceToPalette)
        throw GIFError("Invalid reduction method");
    if (image.frameCount() == 0)
        return;

    if (options.sortColors) {
        if (!image.globalColorMap().isEmpty())
            SortTableByUse(image, image.globalColorMap());
        for (int i = 0; i < image.frameCount(); ++i)
            if (!image.frame(i).localColorMap().isEmpty())
                SortTableByUse(image, image.frame(i).localColorMap());
    }
    if (options.cleanup)
        dropUnusedTransparency(image);
    if (options.merge) {
        // Runs from the last frame to the first, so each frame is compared with the previous
        // frame's pixels before that frame is merged itself.
        for (int i = image.frameCount() - 1; i >= 1; --i) {
            int previous = i - 1;
            // Frames with disposal 3 are restored away, so the comparison skips back past them;
            // frame 0 is used whatever its disposal.
            while (previous > 0 && disposalOf(image.frame(previous)) == 3)
                --previous;
            mergeWithPrevious(image, i, image.frame(i), image.frame(previous));
        }
    }
    // Cropping runs after merging, so borders made transparent by the merge are cut as well.
    if (options.crop)
        cropFrames(image);
    if (options.cleanup)
        cleanupExtensionsAndFrames(image);
}

} // namespace morlo::gif
