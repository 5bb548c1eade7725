#include "output/frame_color_count.h"

#include <algorithm>
#include <array>

namespace morlo {
namespace {

constexpr std::size_t kSeenWords = (std::size_t{1} << 24) / 64;

// The web-safe level of a channel value: (v + 3) / 51, the nearest of 0, 51, ..., 255.
constexpr std::array<std::uint8_t, 256> kWebSafeLevel = [] {
    std::array<std::uint8_t, 256> levels{};
    for (int v = 0; v < 256; ++v)
        levels[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>((v + 3) / 51);
    return levels;
}();

} // namespace

FrameColours FrameColourCounter::count(const QImage& frame, gif::RgbBitmap* pixels) {
    const QImage rgb =
        frame.format() == QImage::Format_RGB32 ? frame : frame.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    const qsizetype bytesPerLine = rgb.bytesPerLine();
    const uchar* bits = rgb.constBits();
    if (seen_.empty())
        seen_.assign(kSeenWords, 0);
    if (pixels)
        *pixels = gif::RgbBitmap::fromXrgb32(bits, width, height, bytesPerLine);

    std::uint64_t* seen = seen_.data();
    std::array<std::uint8_t, 216> webSafeUsed{};
    int distinct = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(bits + y * bytesPerLine);
        // A run of one colour is counted at its first pixel: the rest of the run would only set the same
        // bit again, each time waiting for the previous write of the same word.
        std::uint32_t previous = ~0u;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = row[x] & 0xFFFFFFu;
            if (colour == previous)
                continue;
            previous = colour;
            std::uint64_t& word = seen[colour >> 6];
            const std::uint64_t bit = std::uint64_t{1} << (colour & 63);
            distinct += (word & bit) == 0;
            word |= bit;
            webSafeUsed[36u * kWebSafeLevel[colour >> 16] + 6u * kWebSafeLevel[(colour >> 8) & 0xFF] +
                        kWebSafeLevel[colour & 0xFF]] = 1;
        }
    }

    // Clearing the words the frame touched is cheaper than clearing the table when the frame has fewer
    // pixels than the table has words.
    if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) < kSeenWords) {
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(bits + y * bytesPerLine);
            for (int x = 0; x < width; ++x)
                seen[(row[x] & 0xFFFFFFu) >> 6] = 0;
        }
    } else {
        std::fill(seen_.begin(), seen_.end(), 0);
    }

    FrameColours colours;
    colours.distinct = distinct;
    for (std::size_t i = 0; i < webSafeUsed.size(); ++i)
        if (webSafeUsed[i])
            colours.webSafe.set(i);
    return colours;
}

int CountColors(const QImage& image) {
    FrameColourCounter counter;
    return counter.count(image, nullptr).distinct;
}

} // namespace morlo
