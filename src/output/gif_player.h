#pragma once
// Our own player of the in-memory animation: it shows a GifImage as a GIF decoder shows the bytes that
// WriteGIF makes of it. Frames are drawn at their place on the logical screen for their delays, with
// their transparent index, their disposal (keep, restore to background, restore to previous) and the
// looping extension. The player works on a copy of the animation taken when it starts, so a later change
// of the image (a palette edit, the next run) never meets a frame half drawn.

#include "gif/gif_image.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <vector>

namespace morlo {

// One image of the stream with the control values a decoder applies to it.
struct PlayerFrame {
    QRect rect;                       // on the logical screen, as stored (may reach beyond it)
    std::vector<std::uint8_t> pixels; // rect.width() x rect.height() indices, rows from the top
    std::array<QRgb, 256> colors{};   // index -> opaque colour; indices beyond the table are black
    int disposal = 0;                 // 0 none, 1 keep, 2 restore to background, 3 restore to previous
    int transparentIndex = -1;        // -1: no transparent colour
    int delay = 0;                    // hundredths of a second, as stored
};

struct PlayerStream {
    QSize screen;
    std::vector<PlayerFrame> frames;
    // -1: no looping extension (shown once); 0: for ever; n: the animation repeats n times after it was
    // shown once.
    int loopCount = -1;
};

// The images of `image` in the order a decoder meets them. A frame without pixels writes only its
// extensions, so its control values pass to the next image, whose own control extension then wins. A
// logical screen beyond the decoded-image limits gives an empty stream.
PlayerStream TakeAnimation(const gif::GifImage& image);

// How long a frame stays on screen, in milliseconds. Delays of 0 and 1 hundredths are shown for 10
// hundredths, as web browsers do: such files count on it, and a delay of 0 would otherwise spin.
int ShownDelayMs(int hundredths);

// Steps through a stream frame by frame on a canvas of the logical screen size (ARGB32; pixels no frame
// has covered, and areas restored to the background, are transparent).
class GifPlayer {
public:
    explicit GifPlayer(PlayerStream stream = {});

    const PlayerStream& stream() const { return stream_; }
    int frameCount() const { return static_cast<int>(stream_.frames.size()); }
    // Index of the frame on the canvas; -1 before the first advance().
    int current() const { return current_; }
    // Back to the start: an empty canvas, no frame shown.
    void restart();
    // Draws the next frame; after the last frame a new pass starts on an empty canvas when the loop count
    // allows it. Returns false, leaving the canvas as it is, when the animation has ended.
    bool advance();
    const QImage& canvas() const { return canvas_; }
    // The shown delay of the current frame (ShownDelayMs); 0 before the first frame.
    int shownDelayMs() const;

private:
    void dispose(const PlayerFrame& frame);
    void draw(const PlayerFrame& frame);

    PlayerStream stream_;
    QImage canvas_;
    QImage beforeCurrent_; // the canvas before the current frame, for "restore to previous"
    int current_ = -1;
    int passes_ = 0; // passes started
};

struct RenderedFrame {
    QImage image; // the whole logical screen after this frame
    int delay = 0;
    int shownMs = 0;
};

struct RenderedAnimation {
    QSize screen;
    std::vector<RenderedFrame> frames;
    int loopCount = -1;
};

// One pass of the animation, every frame composed as it is shown. Keeps every frame in memory: meant for
// small animations and tests; the preview steps with GifPlayer instead.
RenderedAnimation RenderAnimationFrames(const gif::GifImage& image);

} // namespace morlo
