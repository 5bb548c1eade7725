#pragma once
// Running the output pipeline (Create GIF, BMP export) of a project window on a worker thread, while the
// event loop goes on: the windows repaint, the progress window follows the run, and its Cancel stops it.

#include "output/create_gif.h"
#include "widgets/run_with_progress.h"

#include <QString>
#include <atomic>
#include <functional>

namespace morlo {

class ProgressWindow;
class ProjectWindow;

// Runs `request` on the project of `window` and returns when the run has ended, as CreateGIF does: what
// the run needs is taken from the project on this thread, the frames are composed, reduced and assembled
// (or written as BMP files) on a worker, and the result is applied on this thread (the animation into
// `output`, the transparent colour written back into the project). Meanwhile `progress` shows under
// `caption`, centred on its parent and modal to it, so the user can neither change the project nor start
// a second run. Progress reaches the window through its event queue.
//
// A cancelled run (Cancel pressed before the result was applied, or the project window gone) returns
// `cancelled` and leaves `output` and the project exactly as they were; a BMP export keeps the frames it
// had written whole, and writes no further one. While a run goes on, a second call starts nothing and
// returns `cancelled`.
CreateGifResult RunOutput(ProgressWindow& progress, ProjectWindow& window, GifOutput& output,
                          TempFolder& temp, const QString& caption, CreateGifRequest request);

} // namespace morlo
