#pragma once
// Writes an animated WebP through libwebp's animation encoder: lossless, or lossy at a quality of 0 to
// 100, always with the encoder's search for the smallest file (it chooses each frame's rectangle, blending
// and disposal, and merges a frame that changes nothing into the one before).

#include "output/animation_frames.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace morlo {

class WebpWriter {
public:
    // `lossyQuality`: unset for lossless, else 0 (smallest) to 100 (best picture).
    WebpWriter(const AnimationHeader& header, std::optional<int> lossyQuality);
    ~WebpWriter();
    WebpWriter(const WebpWriter&) = delete;
    WebpWriter& operator=(const WebpWriter&) = delete;

    // Adds the next frame; false with a reason when the encoder refuses it.
    bool addFrame(const AnimationFrame& frame, QString* error);
    // The whole file; empty with a reason when nothing was added or the encoder failed.
    QByteArray finish(QString* error);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The time a frame of `delayHundredths` lasts in a WebP, in milliseconds: ten per hundredth, and at least
// 10, because every WebP frame must last (a GIF delay of 0 is shown briefly by every viewer as well).
int WebpFrameMilliseconds(int delayHundredths);

} // namespace morlo
