#pragma once
// Our reader of GIF files: the bytes of a GIF87a or GIF89a file turned into the stream the player shows
// (gif_player.h). Everything read from the file is checked before memory is reserved for it, and a file
// that is damaged anywhere (a block cut short, a code the LZW table does not hold, an image with fewer
// pixels than its size) is refused as a whole: nothing of it is kept.

#include "output/gif_player.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace morlo {

struct GifReadLimits {
    int maxScreenSide = 4096;          // either side of the logical screen
    int maxFrames = 4096;              // images in the file
    qint64 maxTotalPixels = 1LL << 26; // frames x screen width x screen height: what composing them takes
};

// The stream of `bytes`; nullopt with the reason in *error (English, one sentence) when the file is not a
// GIF, is damaged, holds no image or passes a limit.
std::optional<PlayerStream> ReadGifStream(const QByteArray& bytes, QString* error,
                                          const GifReadLimits& limits = {});

} // namespace morlo
