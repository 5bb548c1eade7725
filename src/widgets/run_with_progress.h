#pragma once
// Running work on a worker thread while the event loop goes on: the windows repaint, a progress window
// follows the work, and its Cancel stops it.

#include <QString>
#include <atomic>
#include <functional>

namespace morlo {

class ProgressWindow;

// How work on a worker thread reports: percent done, and what it is doing in words (shown above the bar).
struct ProgressReports {
    std::function<void(int percent)> percent;
    std::function<void(const QString& status)> status;
};

// Work for a worker thread: it reports through its first argument and stops early when its second becomes
// true.
using BackgroundWork = std::function<void(const ProgressReports& report, const std::atomic<bool>& cancel)>;

// Runs `work` on a worker thread and returns when it has ended, while the event loop goes on and `progress`
// shows under `caption`, modal to its parent; its Cancel sets the flag the work looks at. Returns false
// when the run was cancelled (Cancel pressed, even after the work had finished, or the application
// quitting) or when a run was already going on (nothing is started then). `work` must catch what it
// throws.
bool RunWithProgress(ProgressWindow& progress, const QString& caption, const BackgroundWork& work);

} // namespace morlo
