/*
 * Turns a true-colour bitmap into palette indices. QuantizeBitmap first settles the palette by the
 * reduction mode, then picks the lookup that matches that mode and hands both to `mapped`, which
 * sizes the result, runs one row mapper over every row and attaches the palette last.
 * QuantizeToPalette skips the palette stage and maps through a caller-held ExactColorLookup, so
 * its answers carry from one frame to the next. Both check the bitmap's size against its pixel
 * vector before touching any pixel.
 */
#include "gif/quantize.h"

#include "gif/color_lookup.h"
#include "gif/dither.h"
#include "gif/octree.h"

#include <algorithm>
#include <memory>

namespace morlo::gif {

namespace {

template <class Mapper, class Lookup>
void mapPixels(const RgbBitmap& source, Lookup& lookup, IndexedBitmap& result) {
    // One mapper is made per bitmap with the row width, so whatever it keeps between rows lasts
    // for the whole picture, and rows are fed to it strictly from the top down.
    Mapper mapper(source.width);
    for (int y = 0; y < source.height; ++y)
        mapper.mapRow(&source.at(0, y), &result.at(0, y), lookup);
}

template <class Lookup>
void mapWith(const RgbBitmap& source, DitherMode dither, Lookup& lookup, IndexedBitmap& result) {
    if (dither == DitherMode::DitherFloydSteinberg)
        mapPixels<FloydSteinbergDitherer>(source, lookup, result);
    else
        mapPixels<DitherEngine>(source, lookup, result);
}

void requireWholeBitmap(const RgbBitmap& source) {
    if (source.width <= 0 || source.height <= 0 ||
        source.pixels.size() !=
            static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height))
        throw GIFError("Invalid image dimensions");
}

// The source mapped onto `palette` through `lookup`, which answers with that palette's indices.
template <class Lookup>
IndexedBitmap mapped(const RgbBitmap& source, DitherMode dither, Lookup& lookup, Palette palette) {
    IndexedBitmap result;
    result.width = source.width;
    result.height = source.height;
    // Every index starts at 0 so that each pixel has a slot before the mapper writes into it row
    // by row.
    result.indices.assign(source.pixels.size(), 0);
    mapWith(source, dither, lookup, result);
    result.palette = std::move(palette);
    return result;
}

} // namespace

IndexedBitmap QuantizeBitmap(const RgbBitmap& source, ReduceMode reduction, DitherMode dither, int bits,
                             const Palette& palette) {
    requireWholeBitmap(source);

    Palette colors;
    switch (reduction) {
    case ReduceMode::ReduceOctree: {
        ColorQuantizer quantizer(std::clamp(bits, 0, 8));
        quantizer.addPixels(source);
        colors = quantizer.palette();
        break;
    }
    case ReduceMode::ReduceToPalette:
        if (palette.size() > 256)
            throw GIFError("Color table overflow");
        colors = palette;
        break;
    case ReduceMode::ReduceWebSafe:
        colors = WebSafeColorLookup::palette();
        break;
    }
    // An empty palette gives an empty bitmap instead of a mapping, for example ReduceToPalette
    // with an empty given palette, since there is no entry any pixel could take.
    if (colors.empty())
        return {};

    switch (reduction) {
    case ReduceMode::ReduceOctree: {
        auto lookup = std::make_unique<CachedColorLookup>(colors);
        return mapped(source, dither, *lookup, std::move(colors));
    }
    case ReduceMode::ReduceToPalette: {
        ExactColorLookup lookup(colors);
        return mapped(source, dither, lookup, std::move(colors));
    }
    case ReduceMode::ReduceWebSafe: {
        WebSafeColorLookup lookup;
        return mapped(source, dither, lookup, std::move(colors));
    }
    }
    return {};
}

IndexedBitmap QuantizeToPalette(const RgbBitmap& source, DitherMode dither, ExactColorLookup& lookup) {
    requireWholeBitmap(source);
    if (lookup.palette().empty())
        return {};
    return mapped(source, dither, lookup, lookup.palette());
}

} // namespace morlo::gif
