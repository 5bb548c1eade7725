#include "gif/index_counts.h"

namespace morlo::gif {

std::array<std::uint32_t, 256> countIndices(const std::vector<std::uint8_t>& pixels) {
    // Four partial counts let runs of equal pixels increment different counters, so that an increment
    // does not wait for the store of the one before.
    std::array<std::array<std::uint32_t, 256>, 4> partial{};
    const std::uint8_t* pixel = pixels.data();
    const std::size_t count = pixels.size();
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        ++partial[0][pixel[i]];
        ++partial[1][pixel[i + 1]];
        ++partial[2][pixel[i + 2]];
        ++partial[3][pixel[i + 3]];
    }
    for (; i < count; ++i)
        ++partial[0][pixel[i]];
    std::array<std::uint32_t, 256> total;
    for (std::size_t value = 0; value < 256; ++value)
        total[value] = partial[0][value] + partial[1][value] + partial[2][value] + partial[3][value];
    return total;
}

} // namespace morlo::gif
