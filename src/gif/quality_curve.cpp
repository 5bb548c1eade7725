#include "gif/quality_curve.h"

#include <algorithm>
#include <cmath>

namespace morlo::gif {

namespace {
constexpr int kLocalTablesFrom = 80;
} // namespace

QualityStages StagesForQuality(int quality, int maxColours) {
    quality = std::clamp(quality, kLowestQuality, kHighestQuality);
    maxColours = std::clamp(maxColours, 2, 256);
    QualityStages stages;
    stages.colours = maxColours;
    if (quality > kDefaultQuality) {
        const int doublings = (quality - kDefaultQuality + 9) / 10;
        stages.colours = std::min(256, maxColours << std::min(doublings, 8));
        if (quality >= kLocalTablesFrom)
            stages.localTables = 2.0 * std::exp2((kHighestQuality - quality) / 3.0);
        return stages;
    }
    stages.lossBound = kDefaultQuality - quality;
    // Lossy strings smooth the mixed pixels of dithering away again: without it the file is smaller for
    // the same picture.
    if (stages.lossBound > 0)
        stages.ditherDivisor = 0;
    if (quality < 20) {
        const int halvings = (20 - quality + 9) / 10;
        stages.colours = std::max(std::min(8, maxColours), maxColours >> halvings);
    }
    return stages;
}

} // namespace morlo::gif
