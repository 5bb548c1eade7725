#pragma once
// Running the output pipeline (Create GIF, BMP export) of a project window on a worker thread, while the
// event loop goes on: the windows repaint, the progress window follows the run, and its Cancel stops it.

#include "output/create_gif.h"

#include <QString>
#include <atomic>
#include <functional>

namespace morlo {

class ProgressWindow;
class ProjectWindow;

// Work for a worker thread: it reports percent done through its first argument and stops early when its
// second becomes true.
using BackgroundWork =
    std::function<void(const std::function<void(int percent)>& progress, const std::atomic<bool>& cancel)>;

// Runs `work` on a worker thread and returns when it has ended, while the event loop goes on and `progress`
// shows under `caption`, modal to its parent; its Cancel sets the flag the work looks at. Returns false
// when the run was cancelled (Cancel pressed, even after the work had finished, or the application
// quitting) or when a run was already going on (nothing is started then). `work` must catch what it
// throws.
bool RunWithProgress(ProgressWindow& progress, const QString& caption, const BackgroundWork& work);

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
