#pragma once
// What happens to a project, told to whoever shows it: a project window implements this and decides what
// to repaint or refill; the command line and the tests use the empty defaults or a recorder. Events arrive
// synchronously, in the order the operation runs.

#include <QRect>
#include <QString>

namespace morlo {

class ProjectObserver {
public:
    virtual ~ProjectObserver() = default;

    // Frame `frame` (from 1) is about to be built on the live frame: the previous picture may stay on show
    // until frameShown, and nothing should move to another frame meanwhile. The frame list and the current
    // frame have their new values already.
    virtual void frameShowStarted(int frame) { (void)frame; }
    // The live frame shows frame `frame` now.
    virtual void frameShown(int frame) { (void)frame; }
    // The number of frames or the current frame changed.
    virtual void frameListChanged() {}
    // The current object or its line changed.
    virtual void currentObjectChanged() {}
    // Part of the live frame changed (frame coordinates): a layer was redrawn, moved, added or removed.
    virtual void frameAreaChanged(const QRect& area) { (void)area; }
    // The modified state or the file name changed; `caption` is the project's caption now.
    virtual void captionChanged(const QString& caption) { (void)caption; }
    // An operation could not be done, or was done only in part; `message` tells the user why.
    virtual void problemReported(const QString& message) { (void)message; }
};

} // namespace morlo
