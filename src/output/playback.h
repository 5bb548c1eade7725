#pragma once
// Playing a project's animation in its window: the frames composed as the GIF composes them, each shown
// for the delay the GIF gives it, looping as the project says. No GIF is built; composed frames are kept
// and built again only when their lines change.

#include "render/render_context.h"

#include <QImage>
#include <QSize>
#include <QStringList>
#include <vector>

namespace morlo {

// How long a frame of `lines` shows: its delay rounded to hundredths as the GIF stores it, and a delay of
// 0 or 1 hundredths shown as 100 ms, as viewers show it.
int PlaybackDelayMs(const QStringList& lines);

// The frame that follows `current` (from 1) of `frameCount`: the next one, after the last the first when
// `loop` is set; 0 when the animation ends there.
int NextPlaybackFrame(int frameCount, int current, bool loop);

// Composed frames by frame number, each kept with the lines it was composed from.
class PlaybackFrames {
public:
    // Frame `number` composed from `lines` over the frame area of `frameSize`; composed again when the
    // lines or the size differ from those it was kept for. A null image when the frame cannot be drawn
    // within the output bounds.
    const QImage& frame(int number, const QStringList& lines, const RenderContext& context, QSize frameSize);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        QStringList lines;
        QSize size;
        QImage picture;
    };
    std::vector<Entry> entries_; // index = frame number
};

} // namespace morlo
