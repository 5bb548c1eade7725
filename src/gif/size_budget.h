#pragma once
// The smaller animation at the highest quality whose GIF fits a number of bytes.

#include "gif/smaller_animation.h"

#include <cstddef>
#include <functional>

namespace morlo::gif {

struct BudgetFit {
    bool fits = false;
    // fits: the quality chosen and the bytes of its GIF; otherwise the lowest quality and its bytes (the
    // smallest file the curve reaches).
    int quality = 0;
    std::size_t bytes = 0;
    int builds = 0; // animations built by the search
};

// One build of the search, reported before it starts: the quality it builds, and which build it is (1 to
// kMostBudgetBuilds). Qualities whose stages were built already are not built again and not reported.
struct BudgetStep {
    int quality = 0;
    int build = 0;
};

// The most animations one search builds: the highest and the lowest quality, seven halvings of the range
// between them, and the chosen quality once more when the last build was another one.
constexpr int kMostBudgetBuilds = 10;

// Searches the quality curve (StagesForQuality with `maxColours`) for the highest quality whose written GIF
// takes at most `maxBytes` bytes, by bisection between the lowest and the highest quality; qualities
// whose stages are the same are built once, and the builder runs again only the stages that change. When
// one fits, `image` holds the animation of that quality; otherwise `image` is emptied. Frames and delays are
// never changed to fit. `onBuild` (may be empty) hears of every build before it starts. Throws as
// BuildSmallerAnimation.
BudgetFit FitSmallerAnimation(GifImage& image, int frameCount, const FrameSource& frames,
                              const SmallerAnimationOptions& base, int maxColours, std::size_t maxBytes,
                              const std::function<void(const BudgetStep&)>& onBuild = {});

} // namespace morlo::gif
