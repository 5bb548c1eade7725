// Fuzz target of the GIF reader: any bytes. The reader must refuse them with a reason or return a stream
// within its limits whose images hold exactly their pixels, and the player must step through that stream
// on a canvas of the screen's size.

#include "fuzzers/fuzz_input.h"
#include "output/gif_player.h"
#include "output/gif_reader.h"

extern "C" int MORLO_FUZZ_ENTRY(const std::uint8_t* data, std::size_t size) {
    using namespace morlo;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Small limits keep each run fast; the checks are the same as at the real ones.
    const GifReadLimits limits{64, 16, 64 * 64 * 4};
    QString error;
    std::optional<PlayerStream> stream = ReadGifStream(bytes, &error, limits);
    if (!stream) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(stream->screen.width() >= 1 && stream->screen.width() <= limits.maxScreenSide);
    FUZZ_CHECK(stream->screen.height() >= 1 && stream->screen.height() <= limits.maxScreenSide);
    FUZZ_CHECK(!stream->frames.empty() && int(stream->frames.size()) <= limits.maxFrames);
    for (const PlayerFrame& frame : stream->frames)
        FUZZ_CHECK(frame.pixels.size() == std::size_t(frame.rect.width()) * std::size_t(frame.rect.height()));
    GifPlayer player(std::move(*stream));
    for (int i = 0; i < player.frameCount(); ++i) {
        FUZZ_CHECK(player.advance());
        FUZZ_CHECK(player.canvas().size() == player.stream().screen);
    }
    return 0;
}
