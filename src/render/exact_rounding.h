#pragma once
// Integer forms of the libm roundings that the pixel and line loops use, giving the same results without
// calls: tests compare them with std::floor, std::lround and std::nearbyint.

#include <cstdint>

namespace morlo {

// std::floor of a value within int range, as an int.
inline int FloorToInt(double value) {
    const int truncated = static_cast<int>(value);
    return truncated > value ? truncated - 1 : truncated;
}

// std::lround of a value in [0, 2^31): to the nearest integer, halves up. The fraction left after taking
// the whole part is exact, so the comparison with one half decides exactly.
inline std::uint32_t RoundNonNegative(double value) {
    const auto whole = static_cast<std::uint32_t>(value);
    return whole + (value - whole >= 0.5 ? 1u : 0u);
}

// std::nearbyint (to the nearest integer, halves to even) of a value within int range, as an int.
inline int RoundHalfEvenToInt(double value) {
    const int floor = FloorToInt(value);
    const double fraction = value - floor; // exact
    if (fraction != 0.5)
        return fraction < 0.5 ? floor : floor + 1;
    return floor + (floor & 1);
}

} // namespace morlo
