#include "gif/gif_types.h"

namespace morlo::gif {

namespace {

RgbColor fromXrgb(std::uint32_t p) {
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p)};
}

} // namespace

RgbBitmap RgbBitmap::fromXrgb32(const void* data, int width, int height, std::ptrdiff_t bytesPerLine) {
    if (width <= 0 || height <= 0)
        return RgbBitmap(width, height);
    RgbBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    // Reserved and appended rather than sized: a sized vector would first fill every pixel with black.
    bitmap.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + y * bytesPerLine);
        for (int x = 0; x < width; ++x)
            bitmap.pixels.push_back(fromXrgb(row[x]));
    }
    return bitmap;
}

} // namespace morlo::gif
