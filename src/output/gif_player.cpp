/*
 * Composes GIF frames as a decoder shows them. TakeAnimation copies a GifImage's frames into a
 * PlayerStream and carries each graphic control's values to the next frame that has pixels.
 * GifPlayer walks that stream: it disposes of the previous frame before drawing the next one on an
 * ARGB32 canvas, and keeps a copy of the canvas when a frame asks to be restored to previous.
 * RenderAnimationFrames runs one pass of the player and keeps every composed canvas.
 */
#include "output/gif_player.h"

#include "model/limits.h"

#include <algorithm>

namespace morlo {
namespace {

struct ControlValues {
    int disposal = 0;
    int transparentIndex = -1;
    int delay = 0;
};

ControlValues ValuesOf(const gif::GraphicControlExtension& control) {
    ControlValues values;
    values.disposal = control.disposal;
    // Without the transparency flag the index is -1, which no pixel index (0 to 255) equals, so
    // draw() paints every pixel.
    values.transparentIndex = control.transparent() ? control.transparentIndex() : -1;
    values.delay = control.delay;
    return values;
}

std::array<QRgb, 256> ColorsOf(const gif::GifFrame& frame) {
    // The writer pads every table with black up to its power of two, so black is what a decoder shows for
    // an index beyond the entries.
    std::array<QRgb, 256> colors;
    colors.fill(qRgb(0, 0, 0));
    const std::vector<gif::RgbColor>& entries = frame.activeColorMap().entries();
    for (std::size_t i = 0; i < entries.size() && i < colors.size(); ++i)
        colors[i] = qRgb(entries[i].red, entries[i].green, entries[i].blue);
    return colors;
}

bool ScreenIsPlayable(int width, int height) {
    // The product is taken in 64 bits so that two sides near the limit cannot overflow int before
    // the pixel limit is checked.
    return width > 0 && height > 0 && width <= limits::kMaxImageSide && height <= limits::kMaxImageSide &&
           static_cast<std::int64_t>(width) * height <= limits::kMaxImagePixels;
}

} // namespace

PlayerStream TakeAnimation(const gif::GifImage& image) {
    PlayerStream stream;
    if (!ScreenIsPlayable(image.width(), image.height()))
        return stream;
    stream.screen = QSize(image.width(), image.height());
    ControlValues pending;
    for (int i = 0; i < image.frameCount(); ++i) {
        const gif::GifFrame& frame = image.frame(i);
        for (const auto& extension : frame.extensions()) {
            if (extension->kind() == gif::ExtensionKind::GraphicControl)
                pending = ValuesOf(static_cast<const gif::GraphicControlExtension&>(*extension));
            else if (extension->kind() == gif::ExtensionKind::Loop && stream.loopCount < 0)
                stream.loopCount = static_cast<const gif::LoopExtension&>(*extension).loopCount;
        }
        const auto area = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
        // A frame with fewer indices than its rectangle is dropped, so draw() never reads past its
        // pixels. Its control values stay pending for the next frame that is kept.
        if (frame.isEmpty() || frame.pixels.size() < area)
            continue;
        PlayerFrame shown;
        shown.rect = QRect(frame.left, frame.top, frame.width, frame.height);
        shown.pixels.assign(frame.pixels.begin(), frame.pixels.begin() + static_cast<std::ptrdiff_t>(area));
        shown.colors = ColorsOf(frame);
        shown.disposal = pending.disposal;
        shown.transparentIndex = pending.transparentIndex;
        shown.delay = pending.delay;
        stream.frames.push_back(std::move(shown));
        // Control values apply only to the frame that took them; the next frame starts from the
        // defaults unless its own extensions set them.
        pending = {};
    }
    return stream;
}

int ShownDelayMs(int hundredths) {
    // For example, 0 or 1 gives 100 ms and 4 gives 40 ms.
    return (hundredths <= 1 ? 10 : hundredths) * 10;
}

GifPlayer::GifPlayer(PlayerStream stream) : stream_(std::move(stream)) {
    restart();
}

void GifPlayer::restart() {
    current_ = -1;
    passes_ = 0;
    beforeCurrent_ = QImage();
    if (stream_.screen.isEmpty()) {
        canvas_ = QImage();
        return;
    }
    canvas_ = QImage(stream_.screen, QImage::Format_ARGB32);
    canvas_.fill(Qt::transparent);
}

int GifPlayer::shownDelayMs() const {
    return current_ < 0 ? 0 : ShownDelayMs(stream_.frames[static_cast<std::size_t>(current_)].delay);
}

bool GifPlayer::advance() {
    if (stream_.frames.empty() || canvas_.isNull())
        return false;
    const int next = current_ + 1;
    if (current_ < 0 || next >= frameCount()) {
        // A new pass: the first, or a repetition the looping extension allows.
        const bool mayStart = passes_ == 0 || stream_.loopCount == 0 || passes_ <= stream_.loopCount;
        if (!mayStart)
            return false;
        ++passes_;
        canvas_.fill(Qt::transparent);
        beforeCurrent_ = QImage();
        current_ = 0;
    } else {
        dispose(stream_.frames[static_cast<std::size_t>(current_)]);
        current_ = next;
    }
    const PlayerFrame& frame = stream_.frames[static_cast<std::size_t>(current_)];
    // The copy is taken before drawing, so dispose() can put back the canvas as it was before this
    // frame; other disposals need no copy.
    beforeCurrent_ = frame.disposal == 3 ? canvas_.copy() : QImage();
    draw(frame);
    return true;
}

void GifPlayer::dispose(const PlayerFrame& frame) {
    if (frame.disposal == 2) {
        // Restoring to the background clears the frame's area, as browsers do: the background colour
        // index of the screen descriptor is not used for it.
        const QRect area = frame.rect.intersected(canvas_.rect());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(canvas_.scanLine(y));
            std::fill(row + area.left(), row + area.right() + 1, qRgba(0, 0, 0, 0));
        }
    } else if (frame.disposal == 3 && !beforeCurrent_.isNull()) {
        canvas_ = beforeCurrent_;
    }
}

void GifPlayer::draw(const PlayerFrame& frame) {
    const QRect area = frame.rect.intersected(canvas_.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(canvas_.scanLine(y));
        const std::uint8_t* source =
            frame.pixels.data() + static_cast<std::size_t>(y - frame.rect.top()) * frame.rect.width();
        for (int x = area.left(); x <= area.right(); ++x) {
            const int index = source[x - frame.rect.left()];
            if (index != frame.transparentIndex)
                row[x] = frame.colors[static_cast<std::size_t>(index)];
        }
    }
}

RenderedAnimation RenderAnimationFrames(const gif::GifImage& image) {
    GifPlayer player(TakeAnimation(image));
    RenderedAnimation rendered;
    rendered.screen = player.stream().screen;
    rendered.loopCount = player.stream().loopCount;
    // Bounding the loop by frameCount() keeps this to one pass, even for a looping stream.
    for (int i = 0; i < player.frameCount() && player.advance(); ++i) {
        const PlayerFrame& frame = player.stream().frames[static_cast<std::size_t>(i)];
        rendered.frames.push_back({player.canvas(), frame.delay, ShownDelayMs(frame.delay)});
    }
    return rendered;
}

} // namespace morlo
