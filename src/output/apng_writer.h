#pragma once
// Writes an animated PNG: the PNG signature and header, the animation control chunk, and per frame a frame
// control chunk with the frame's data (the first frame in IDAT, so that a reader without animation shows
// it, the others in fdAT), compressed with zlib. Only the rectangle that changed since the previous frame
// is stored, and every frame stays on the canvas for the next (no disposal). A rectangle in which some
// pixel becomes transparent replaces the canvas (blend SOURCE); any other is drawn over it with its
// unchanged pixels transparent (blend OVER), which compresses better. When all frames together hold at
// most 256 pixel values the file is also written with a palette, and the smaller of the two is kept.

#include "output/animation_frames.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace morlo {

class ApngWriter {
public:
    ApngWriter(const AnimationHeader& header, int frameCount);
    ~ApngWriter();
    ApngWriter(const ApngWriter&) = delete;
    ApngWriter& operator=(const ApngWriter&) = delete;

    // Adds the next frame; false with a reason when it cannot be written (wrong size, too many frames).
    bool addFrame(const AnimationFrame& frame, QString* error);
    // The whole file, once all frames were added; empty with a reason otherwise.
    QByteArray finish(QString* error);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace morlo
