#include "gif/gif_types.h"

#include <iterator>

namespace morlo::gif {

namespace {

RgbColor fromXrgb(std::uint32_t p) {
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p)};
}

// Walks a run of 32-bit pixels 0xAARRGGBB as RGB colours, so that a vector can be built from them in one
// pass: constructed from the pixels rather than filled with black and then overwritten.
class XrgbRun {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = RgbColor;
    using difference_type = std::ptrdiff_t;
    using pointer = const RgbColor*;
    using reference = RgbColor;

    explicit XrgbRun(const std::uint32_t* at) : at_(at) {}

    RgbColor operator*() const { return fromXrgb(*at_); }
    XrgbRun& operator++() {
        ++at_;
        return *this;
    }
    XrgbRun operator++(int) {
        const XrgbRun before = *this;
        ++at_;
        return before;
    }
    XrgbRun& operator--() {
        --at_;
        return *this;
    }
    XrgbRun& operator+=(difference_type steps) {
        at_ += steps;
        return *this;
    }
    difference_type operator-(const XrgbRun& other) const { return at_ - other.at_; }
    bool operator==(const XrgbRun& other) const { return at_ == other.at_; }
    bool operator!=(const XrgbRun& other) const { return at_ != other.at_; }

private:
    const std::uint32_t* at_;
};

} // namespace

RgbBitmap RgbBitmap::fromXrgb32(const void* data, int width, int height, std::ptrdiff_t bytesPerLine) {
    if (width <= 0 || height <= 0)
        return RgbBitmap(width, height);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (bytesPerLine == static_cast<std::ptrdiff_t>(width) * 4) {
        // Rows without padding are one run of pixels.
        const auto* first = reinterpret_cast<const std::uint32_t*>(bytes);
        RgbBitmap bitmap;
        bitmap.width = width;
        bitmap.height = height;
        bitmap.pixels.assign(XrgbRun(first), XrgbRun(first + static_cast<std::size_t>(width) * height));
        return bitmap;
    }
    RgbBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + y * bytesPerLine);
        RgbColor* out = &bitmap.at(0, y);
        for (int x = 0; x < width; ++x)
            out[x] = fromXrgb(row[x]);
    }
    return bitmap;
}

} // namespace morlo::gif
