// The main window's part in recovering unsaved work at start: the projects that ended copies left in
// recovery files come back as modified windows, each under the path it had, so that Save writes the
// original file.

#include "app/autosave.h"
#include "app/main_window.h"
#include "app/project_window.h"
#include "app/recovery_dialog.h"

#include <QFileInfo>

namespace morlo {

bool MainWindow::offerRecovery() {
    RecoveryStore& store = autosave_->store();
    const std::vector<RecoveryEntry> entries = store.Abandoned();
    if (entries.empty() || !temp_ || !prompts_.chooseRecovery)
        return false;
    const RecoveryChoice choice = prompts_.chooseRecovery(entries);
    if (choice == RecoveryChoice::Later)
        return false;
    bool restored = false;
    for (const RecoveryEntry& entry : entries) {
        if (choice == RecoveryChoice::Discard) {
            store.Discard(entry);
            continue;
        }
        OpenFailure failure;
        std::optional<std::vector<QStringList>> frames = RecoveryStore::Read(entry, *temp_, &failure);
        if (!frames) {
            // Left where it is: the user may still get it back by hand.
            prompts_.error(failure.message, failure.reason);
            continue;
        }
        ProjectWindow* window = createProjectWindow();
        Project& project = window->project();
        project.LoadFrames(std::move(*frames), entry.originalPath);
        project.SetNew(entry.isNew);
        project.SetDiskStamp(entry.stamp);
        window->history().Reset();
        window->history().MarkUnsaved();
        activate(window);
        // The restored work is safe in this copy's own recovery file before the old one goes.
        if (autosave_->writeNow(window))
            store.Discard(entry);
        restored = true;
    }
    return restored;
}

} // namespace morlo
