/*
 * Writes recovery copies of modified projects after a quiet interval. watch gives each window its
 * own slot number and connects its undo stack. Index changes mark the window dirty and start a
 * single-shot timer, and writeDue then writes every dirty, modified project and emits written if
 * any write succeeded. When the stack becomes clean, or the window closes or is destroyed, the
 * slot's recovery file is removed.
 */
#include "app/autosave.h"

#include "app/project_window.h"

#include <QUndoStack>
#include <QtGlobal>

namespace morlo {

Autosave::Autosave(const QString& folder, int intervalMs, TempFolder* temp, QObject* parent)
    : QObject(parent), store_(folder), temp_(temp) {
    timer_.setSingleShot(true);
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &Autosave::writeDue);
}

void Autosave::watch(ProjectWindow* window) {
    // Slot numbers only count up, so each window watched by this object keeps its own slot.
    watched_.insert(window, Watched{window, nextSlot_++, false});
    QUndoStack* stack = &window->history().stack();
    connect(stack, &QUndoStack::indexChanged, this, [this, window] { changed(window); });
    connect(stack, &QUndoStack::cleanChanged, this, [this, window](bool clean) {
        if (clean && watched_.contains(window)) {
            watched_[window].dirty = false;
            store_.Remove(watched_[window].slot);
        }
    });
    // A window closes only once its project was saved or the user let its changes go.
    connect(window, &ProjectWindow::closed, this, [this, window] { forget(window); });
    // Both closed and destroyed reach forget, and the second call finds nothing and returns.
    connect(window, &QObject::destroyed, this, [this, window] { forget(window); });
}

void Autosave::forget(ProjectWindow* window) {
    const auto it = watched_.find(window);
    if (it == watched_.end())
        return;
    store_.Remove(it->slot);
    watched_.erase(it);
}

void Autosave::changed(ProjectWindow* window) {
    const auto it = watched_.find(window);
    if (it == watched_.end() || !it->window || !it->window->project().Modified())
        return;
    it->dirty = true;
    // The timer is not restarted while it runs, so later changes never delay a pending write. With
    // a 60-second interval, changes at 0 s and 50 s are both written at 60 s.
    if (!timer_.isActive())
        timer_.start();
}

bool Autosave::writeNow(ProjectWindow* window) {
    const auto it = watched_.find(window);
    if (it == watched_.end() || !it->window || !temp_)
        return false;
    QString error;
    if (!store_.Write(window->project(), it->slot, *temp_, &error)) {
        // Autosave runs unasked; a failure must not interrupt the user every minute. The next change tries
        // again.
        qWarning("Morlo: could not write a recovery file: %s", qPrintable(error));
        return false;
    }
    // dirty stays set after a failed write, so the next writeDue that runs tries that window
    // again.
    it->dirty = false;
    return true;
}

void Autosave::writeDue() {
    timer_.stop();
    bool any = false;
    for (auto it = watched_.begin(); it != watched_.end(); ++it) {
        if (it->dirty && it->window && it->window->project().Modified())
            any = writeNow(it->window) || any;
    }
    if (any)
        emit written();
}

} // namespace morlo
