#pragma once
// The smaller animation at the highest quality whose GIF fits a number of bytes.

#include "gif/smaller_animation.h"

#include <cstddef>

namespace morlo::gif {

struct BudgetFit {
    bool fits = false;
    // fits: the quality chosen and the bytes of its GIF; otherwise the lowest quality and its bytes (the
    // smallest file the curve reaches).
    int quality = 0;
    std::size_t bytes = 0;
    int builds = 0; // animations built by the search
};

// Searches the quality curve (StagesForQuality with `maxColours`) for the highest quality whose written GIF
// takes at most `maxBytes` bytes, by bisection between the lowest and the highest quality; qualities
// whose stages are the same are built once, and the builder runs again only the stages that change. When
// one fits, `image` holds the animation of that quality; otherwise `image` is emptied. Frames and delays are
// never changed to fit. Throws as BuildSmallerAnimation.
BudgetFit FitSmallerAnimation(GifImage& image, int frameCount, const FrameSource& frames,
                              const SmallerAnimationOptions& base, int maxColours, std::size_t maxBytes);

} // namespace morlo::gif
