#pragma once
// How close an animated GIF comes to the composed frames it was made from, as a person watching it sees
// it: every composed frame is compared with the picture a decoder shows when that frame's time begins.

#include <QByteArray>
#include <QImage>
#include <vector>

namespace morlo::bench {

// Peak signal-to-noise ratio in dB over the red, green and blue values of all `frames` (opaque pictures
// of one size, shown for `delaysMs` each) against the GIF `gif` as Qt's reader composes it. A frame shown
// for 0 ms counts as shown for one millisecond. 0 when the GIF has no frame or another size; 99 when
// every value is equal.
double AnimationPsnr(const QByteArray& gif, const std::vector<QImage>& frames,
                     const std::vector<int>& delaysMs);

} // namespace morlo::bench
