// The main window's answer to a project that could not be saved where it was: it says why and offers to
// save it under another name, in the user's own project folder.

#include "app/main_window.h"
#include "app/project_window.h"
#include "lang/shown_texts.h"

#include <QDir>
#include <QFileInfo>

namespace morlo {

bool MainWindow::offerSaveAs(ProjectWindow& window, const QString& path, const QString& message,
                             const QString& reason) {
    const QString question = texts_.shown["msgSaveElsewhere"];
    const QString details = reason.isEmpty() ? question : reason + QStringLiteral("\n\n") + question;
    if (!prompts_.offerSaveAs(message, details))
        return false;
    // The dialog opens in the user's project folder, under the file's own name.
    QDir().mkpath(documentsFolder());
    const QString other =
        prompts_.saveProjectPath(QDir(documentsFolder()).filePath(QFileInfo(path).fileName()));
    return !other.isEmpty() && SaveProjectFile(window, other);
}

} // namespace morlo
