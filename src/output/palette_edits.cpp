/*
 * Changes entries of an image's global colour table by index, refusing indexes outside the table,
 * and folds the image's tables back into one after each change.
 */
#include "output/palette_edits.h"

#include "gif/color_table_merge.h"

namespace morlo {

bool EditPaletteColor(gif::GifImage& image, int index, int color) {
    gif::GifColorTable& table = image.globalColorMap();
    if (index < 0 || index >= table.count())
        return false;
    table.setEntry(index, gif::RgbColor::fromColorRef(static_cast<std::uint32_t>(color)));
    image.FoldSingleTable();
    return true;
}

bool DeletePaletteColor(gif::GifImage& image, int index) {
    gif::GifColorTable& table = image.globalColorMap();
    if (index <= 0 || index >= table.count())
        return false;
    // Entry 0 is the colour that replaces the deleted one, which is why index 0 is refused above.
    table.setEntry(index, table.entry(0));
    gif::MergeColorTables(image);
    image.FoldSingleTable();
    return true;
}

} // namespace morlo
