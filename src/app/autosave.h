#pragma once
// Autosave: every project window with unsaved changes is written to its recovery file at most once per
// interval of editing (a minute by default): the first change after a write starts the interval, and when
// it ends every window changed since its last write is written. A window's recovery file goes when its
// project is saved or its changes are undone to the saved state, and when the window closes (saved, or
// its changes discarded by the user), so a clean end of the program leaves none.

#include "document/recovery_store.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace morlo {

class ProjectWindow;
class TempFolder;

class Autosave : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultIntervalMs = 60 * 1000;

    // `folder` empty: RecoveryStore::DefaultFolder(). `temp` (may be null: nothing is written) holds the
    // pictures and must outlive this object.
    Autosave(const QString& folder, int intervalMs, TempFolder* temp, QObject* parent = nullptr);

    // Follows the changes of `window` from now on.
    void watch(ProjectWindow* window);
    // Writes `window`'s recovery file now (a restored project, so that it is safe again at once).
    bool writeNow(ProjectWindow* window);
    // Writes the recovery files of the windows changed since their last write.
    void writeDue();
    bool pending() const { return timer_.isActive(); }

    RecoveryStore& store() { return store_; }

signals:
    // Recovery files were written (the settings are stored then too).
    void written();

private:
    struct Watched {
        QPointer<ProjectWindow> window;
        int slot = 0;
        bool dirty = false;
    };
    void changed(ProjectWindow* window);
    void forget(ProjectWindow* window);

    RecoveryStore store_;
    TempFolder* temp_;
    QTimer timer_;
    QHash<ProjectWindow*, Watched> watched_;
    int nextSlot_ = 1;
};

} // namespace morlo
