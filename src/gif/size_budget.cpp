/*
 * Finds the highest quality whose written GIF fits a byte budget, by bisection over the quality
 * curve. Each probe turns a quality into stages; stages measured before take their size from
 * `sizes`, and others are built into `image` through one shared builder and written to count
 * bytes. `inImage` records which stages the image holds, so the image is rebuilt at the end only
 * when the last build was another one.
 */
#include "gif/size_budget.h"

#include "gif/gif_writer.h"
#include "gif/quality_curve.h"

#include <map>
#include <tuple>

namespace morlo::gif {

BudgetFit FitSmallerAnimation(GifImage& image, int frameCount, const FrameSource& frames,
                              const SmallerAnimationOptions& base, int maxColours, std::size_t maxBytes,
                              const std::function<void(const BudgetStep&)>& onBuild) {
    SmallerAnimationBuilder builder(frameCount, frames, base);
    BudgetFit fit;
    // The bytes of each set of stages built, and the stages whose animation `image` holds.
    std::map<std::tuple<int, int, int, double>, std::size_t> sizes;
    std::tuple<int, int, int, double> inImage{-1, -1, -1, -1.0};
    const auto keyOf = [](const QualityStages& s) {
        return std::make_tuple(s.colours, s.ditherDivisor, s.lossBound, s.localTables);
    };
    // Every build replaces what `image` holds, which is why `inImage` is updated with each call
    // here.
    const auto buildAt = [&](int quality) {
        const QualityStages stages = StagesForQuality(quality, maxColours);
        ++fit.builds;
        if (onBuild)
            onBuild({quality, fit.builds});
        builder.build(image, stages);
        inImage = keyOf(stages);
        return WriteGIF(image, base.threads).size();
    };
    const auto bytesAt = [&](int quality) {
        const auto key = keyOf(StagesForQuality(quality, maxColours));
        const auto known = sizes.find(key);
        if (known != sizes.end())
            return known->second;
        const std::size_t bytes = buildAt(quality);
        sizes[key] = bytes;
        return bytes;
    };

    // Size falls with quality; the search keeps `low` fitting and `high` not.
    const std::size_t highest = bytesAt(kHighestQuality);
    if (highest <= maxBytes) {
        fit = {true, kHighestQuality, highest, fit.builds};
        return fit;
    }
    const std::size_t lowest = bytesAt(kLowestQuality);
    if (lowest > maxBytes) {
        image.ClearImage();
        fit = {false, kLowestQuality, lowest, fit.builds};
        return fit;
    }
    int low = kLowestQuality;
    int high = kHighestQuality;
    // From 0 and 100 the loop probes 50, then 25 or 75, and so on, ending after at most seven
    // probes when high is low + 1.
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (bytesAt(middle) <= maxBytes ? low : high) = middle;
    }
    fit.fits = true;
    fit.quality = low;
    fit.bytes = bytesAt(low);
    if (inImage != keyOf(StagesForQuality(low, maxColours)))
        buildAt(low);
    return fit;
}

} // namespace morlo::gif
