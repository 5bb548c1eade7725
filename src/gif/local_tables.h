#pragma once
// Local colour tables for the frames of the smaller animation whose colours the shared table serves badly.

#include "gif/animation_palette.h"
#include "gif/gif_image.h"

#include <vector>

namespace morlo::gif {

struct LocalTableOptions {
    // Entries of a local table, 2 to 256, the transparent one included.
    int colours = 256;
    // How much closer to its picture a frame must come for each byte its local table adds: the sum over the
    // frame's pixels of the squared channel differences must fall by at least this much per byte. A frame
    // whose local table takes no more bytes takes it whenever it comes closer.
    double errorPerByte = 64;
    int threads = 0;
};

// Gives frames of `image` (as AssembleAnimation built it, on its global table) a local table fitted to
// the colours their rectangle draws, where that brings the frame closer to its picture for few enough
// bytes (LocalTableOptions::errorPerByte). `sourceFrames[k]` is the frame of `frames` that image frame k
// shows. Pixels a frame leaves transparent stay transparent, so what it lets through is unchanged; the
// other pixels take their nearest entry of the local table. Returns how many frames took a local table.
int AddLocalTables(GifImage& image, const FrameSource& frames, const std::vector<int>& sourceFrames,
                   const LocalTableOptions& options);

} // namespace morlo::gif
