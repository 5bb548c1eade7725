// Fuzz target of the GIF player: animations of small frames with any place (also beyond the screen), local
// or global tables, indices beyond the table, frames without pixels, every disposal value, transparent
// indices inside and outside the table, any delay and loop count. The player must step through every
// frame without a fault, show each one as the whole-pass rendering shows it, and end or loop as the loop
// count says.

#include "fuzzers/fuzz_input.h"
#include "gif/gif_image.h"
#include "output/gif_player.h"

#include <limits>

namespace {

using morlo::fuzz::FuzzInput;
using namespace morlo;

gif::Palette paletteFrom(FuzzInput& input) {
    gif::Palette palette(static_cast<std::size_t>(1 + input.upTo(7)));
    for (gif::RgbColor& color : palette)
        color = {input.byte(), input.byte(), input.byte()};
    return palette;
}

void buildAnimation(FuzzInput& input, gif::GifImage& image) {
    image.globalColorMap().importPalette(paletteFrom(input));
    const int frames = input.upTo(6);
    for (int f = 0; f < frames && !input.empty(); ++f) {
        gif::IndexedBitmap bitmap;
        bitmap.width = 1 + input.upTo(15);
        bitmap.height = 1 + input.upTo(15);
        bitmap.palette = paletteFrom(input);
        bitmap.indices.resize(static_cast<std::size_t>(bitmap.width * bitmap.height));
        for (std::uint8_t& index : bitmap.indices)
            index = input.byte() % 12; // some beyond every table
        gif::GifFrame& frame = image.AppendBitmap(bitmap);
        if (input.flag())
            frame.localColorMap().clear(); // the global table serves
        frame.left = input.upTo(20);
        frame.top = input.upTo(20);
        if (input.flag())
            image.growScreenToFit(frame);
        if (input.upTo(7) == 0)
            frame.pixels.clear(); // extensions only
        if (input.flag()) {
            gif::GraphicControlExtension& control = frame.addControlExtension();
            control.disposal = input.upTo(7);
            control.delay = static_cast<std::uint16_t>(input.upTo(300));
            if (input.flag()) {
                control.setTransparent(true);
                control.setTransparentIndex(input.upTo(15));
            }
        }
        if (f == 0 && input.flag())
            frame.addLoopExtension(static_cast<std::uint16_t>(input.upTo(2)));
    }
}

} // namespace

extern "C" int MORLO_FUZZ_ENTRY(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    gif::GifImage image;
    buildAnimation(input, image);

    const RenderedAnimation rendered = RenderAnimationFrames(image);
    GifPlayer player(TakeAnimation(image));
    FUZZ_CHECK(player.frameCount() == int(rendered.frames.size()));
    FUZZ_CHECK(player.current() == -1 && player.shownDelayMs() == 0);
    // Two passes: the second one starts on an empty canvas and shows the same pictures.
    const int passes = rendered.loopCount == -1 ? 1 : 2;
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < player.frameCount(); ++i) {
            FUZZ_CHECK(player.advance());
            FUZZ_CHECK(player.current() == i);
            FUZZ_CHECK(player.canvas().size() == rendered.screen);
            FUZZ_CHECK(player.canvas() == rendered.frames[size_t(i)].image);
            const int delay = rendered.frames[size_t(i)].delay;
            FUZZ_CHECK(player.shownDelayMs() == ShownDelayMs(delay));
            FUZZ_CHECK(player.shownDelayMs() >= 20);
        }
    }
    if (player.frameCount() > 0) {
        // Shown once without a looping extension, for ever with 0, else once and n times more.
        const int allowed = rendered.loopCount == -1  ? 1
                            : rendered.loopCount == 0 ? std::numeric_limits<int>::max()
                                                      : rendered.loopCount + 1;
        FUZZ_CHECK(player.advance() == (passes < allowed));
    }
    player.restart();
    FUZZ_CHECK(player.current() == -1);
    return 0;
}
