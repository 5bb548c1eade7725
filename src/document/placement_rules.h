#pragma once
// The ranges of an object's position and size, as the inspector's fields bound them; the canvas's drags
// pass through the same ranges.

#include <algorithm>

namespace morlo {

inline constexpr int kMinLeftTop = -2000;
inline constexpr int kMaxLeftTop = 2000;
inline constexpr int kMaxObjectSize = 1000;

inline int ClampLeftTop(int value) {
    return std::clamp(value, kMinLeftTop, kMaxLeftTop);
}

// Shapes and texts are at least 2 pixels wide and high; a picture may shrink to nothing.
inline int ClampSize(int value, bool picture) {
    return std::clamp(value, picture ? 0 : 2, kMaxObjectSize);
}

} // namespace morlo
