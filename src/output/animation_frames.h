#pragma once
// The frames of an animation as the WebP and APNG writers take them: full frames of one size with
// straight (not premultiplied) alpha, each shown for its delay.

#include <QImage>
#include <QSize>

namespace morlo {

struct AnimationHeader {
    QSize size;
    // Plays for ever (true) or once.
    bool loop = true;
    // Some frame has transparent pixels; the writers then keep an alpha channel.
    bool transparent = false;
};

// One frame: ARGB32 (straight alpha, every pixel either opaque or fully transparent) at the header's size,
// and its delay in hundredths of a second, as the GIF states it.
struct AnimationFrame {
    QImage picture;
    int delayHundredths = 0;
};

} // namespace morlo
