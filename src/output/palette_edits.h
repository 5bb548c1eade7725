#pragma once
// Edits of the global colour table of a finished animation, as the palette window makes them. They change
// the animation only, never the project it was built from.

#include "gif/gif_image.h"

namespace morlo {

// Sets entry `index` of the global table to `color` (a colour int, red in the low byte). False, with the
// image unchanged, when the entry does not exist.
bool EditPaletteColor(gif::GifImage& image, int index, int color);

// Repaints the pixels of entry `index` with the colour of entry 0 and merges the table again, which joins
// the two equal entries and reorders the table by use. Entry 0 cannot be deleted; false, with the image
// unchanged, for it and for an entry that does not exist.
bool DeletePaletteColor(gif::GifImage& image, int index);

} // namespace morlo
