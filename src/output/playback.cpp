/*
 * Playback timing, frame order and a cache of composed frames for the window. Delays go through
 * the same rounding to hundredths that the GIF uses, and a composed frame is reused until its
 * lines or its size change.
 */
#include "output/playback.h"

#include "document/output_frame.h"
#include "model/object_line.h"
#include "output/create_gif.h"
#include "output/gif_player.h"
#include "render/layer_stack.h"

namespace morlo {

int PlaybackDelayMs(const QStringList& lines) {
    const int delay = FrameDelayMs(lines);
    // A negative delay counts as 0 before the rounding.
    return ShownDelayMs(DelayToHundredths(std::max(delay, 0)));
}

int NextPlaybackFrame(int frameCount, int current, bool loop) {
    if (frameCount < 1)
        return 0;
    if (current < frameCount)
        return current + 1;
    // Frames count from 1, so with 3 frames and current 3 the result is 1 when looping and 0
    // (stop) otherwise.
    return loop ? 1 : 0;
}

const QImage& PlaybackFrames::frame(int number, const QStringList& lines, const RenderContext& context,
                                    QSize frameSize) {
    if (number < 0)
        number = 0;
    if (entries_.size() <= size_t(number))
        entries_.resize(size_t(number) + 1);
    Entry& entry = entries_[size_t(number)];
    if (entry.lines == lines && entry.size == frameSize && !entry.picture.isNull())
        return entry.picture;
    entry.lines = lines;
    entry.size = frameSize;
    // Cleared first, so an empty frame size leaves a null image rather than the stale picture.
    entry.picture = QImage();
    LayerStack view;
    view.tag = 1;
    if (!frameSize.isEmpty())
        entry.picture = ComposeOutputFrame(view, lines, context, frameSize);
    return entry.picture;
}

} // namespace morlo
