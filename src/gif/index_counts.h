#pragma once
// Counting how often each palette index occurs in a frame's pixels.

#include <array>
#include <cstdint>
#include <vector>

namespace morlo::gif {

// The number of pixels of each value 0 to 255 (modulo 2^32).
std::array<std::uint32_t, 256> countIndices(const std::vector<std::uint8_t>& pixels);

} // namespace morlo::gif
