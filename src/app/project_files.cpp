// The project file commands: new, open, save, save as, close and close all.

#include "app/project_files.h"

#include "app/program_folders.h"
#include "app/project_window.h"
#include "document/project_io.h"
#include "model/file_stamp.h"
#include "model/message_text.h"
#include "model/safe_save.h"
#include "model/temp_folder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace morlo {

ProjectFiles::ProjectFiles(ProjectFilesHost host, const UserPrompts& prompts, const EditorTexts& texts,
                           TempFolder* temp, const QString& tempError)
    : host_(std::move(host)), prompts_(prompts), texts_(texts), temp_(temp), tempError_(tempError) {}

void ProjectFiles::newProject() {
    const QString folder = host_.documentsFolder();
    // The untitled files already in the folder count as taken, so that saving a new project never replaces
    // a project saved there before.
    QStringList takenPaths = QDir(folder).entryList({QStringLiteral("untitled-*.mrp")}, QDir::Files);
    for (const ProjectWindow* window : host_.windows())
        takenPaths << window->project().FileName();
    ProjectWindow* window = host_.createWindow();
    window->project().NewProject(takenPaths, folder);
    window->history().Reset();
    host_.activate(window);
}

ProjectWindow* ProjectFiles::newProjectWith(std::vector<QStringList> frames) {
    newProject();
    ProjectWindow* window = host_.activeWindow();
    if (!window)
        return nullptr;
    Project& project = window->project();
    project.LoadFrames(std::move(frames), project.FileName());
    project.SetNew(true);
    window->history().Reset();
    window->history().MarkUnsaved();
    return window;
}

bool ProjectFiles::open(const QString& path) {
    if (!temp_) {
        prompts_.error(ReplaceFirst(texts_.couldNotOpen, QStringLiteral("%f"), QFileInfo(path).fileName()),
                       tempError_);
        return false;
    }
    // A project has one window: opening it again shows that window, so that two copies never overwrite
    // each other's changes.
    if (ProjectWindow* open = windowOfFile(path)) {
        host_.activate(open);
        return true;
    }
    OpenFailure failure;
    ProjectFileTexts fileTexts;
    fileTexts.couldNotOpen = texts_.couldNotOpen;
    const FileStamp stamp = StampOf(path);
    std::optional<std::vector<QStringList>> frames = ReadProjectForOpen(path, *temp_, &failure, fileTexts);
    if (!frames) {
        showOpenFailure(path, failure);
        return false;
    }
    const QFileInfo file(path);
    lastDir_ = file.absolutePath();
    ProjectWindow* window = host_.activeWindow();
    if (!window || !CanReceiveOpenedFile(window->project()))
        window = host_.createWindow();
    window->project().LoadFrames(std::move(*frames), file.absoluteFilePath());
    window->project().SetDiskStamp(stamp);
    window->history().Reset();
    host_.activate(window);
    host_.sessionChanged();
    return true;
}

ProjectWindow* ProjectFiles::windowOfFile(const QString& path) const {
    const QString wanted = QFileInfo(path).canonicalFilePath();
    if (wanted.isEmpty())
        return nullptr;
    for (ProjectWindow* window : host_.windows()) {
        const Project& project = window->project();
        if (!project.IsNew() && QFileInfo(project.FileName()).canonicalFilePath() == wanted)
            return window;
    }
    return nullptr;
}

void ProjectFiles::showOpenFailure(const QString& path, const OpenFailure& failure) {
    if (!failure.beepOnly) {
        prompts_.error(failure.message, failure.reason);
        return;
    }
    // A file that cannot be read at all: the beep the program gives for failed commands, and the reason, so
    // that a user who chose a recent file that was since deleted knows what happened.
    QApplication::beep();
    prompts_.error(ReplaceFirst(texts_.couldNotOpen, QStringLiteral("%f"), QFileInfo(path).fileName()),
                   failure.message);
}

void ProjectFiles::openChosen() {
    const QString path = prompts_.openProjectPath(lastDir_);
    if (!path.isEmpty())
        open(path);
}

bool ProjectFiles::save(ProjectWindow& window, const QString& path) {
    if (!temp_) {
        prompts_.error(
            ReplaceFirst(texts_.shown["msgCouldNotSave"], QStringLiteral("%f"), QFileInfo(path).fileName()),
            tempError_);
        return false;
    }
    // A new project's placeholder folder in the documents folder is made on its first save.
    if (window.project().IsNew() && path == window.project().FileName() &&
        QFileInfo(path).absolutePath() == QDir::cleanPath(host_.documentsFolder()))
        QDir().mkpath(host_.documentsFolder());
    const QString refusal =
        SaveRefusalText(ProjectSaveRefusal(path, host_.samplesFolder()), path, texts_.shown);
    if (!refusal.isEmpty())
        return offerSaveAs(
            window, path,
            ReplaceFirst(texts_.shown["msgCouldNotSave"], QStringLiteral("%f"), QFileInfo(path).fileName()),
            refusal);
    // Another program or another copy changed the file since this window read or wrote it: replacing it
    // would lose that work without a word.
    if (path == window.project().FileName() && ChangedBehind(window.project().DiskStamp(), path)) {
        const QString question =
            ReplaceFirst(texts_.shown["msgChangedOnDisk"], QStringLiteral("%f"), QFileInfo(path).fileName());
        if (prompts_.askYesNoCancel(question) != QMessageBox::Yes)
            return false;
    }
    QString error;
    if (!morlo::SaveProjectFile(window.project(), path, *temp_, &error))
        return offerSaveAs(window, path, error, QString());
    window.history().MarkClean();
    host_.sessionChanged();
    host_.saved(window);
    return true;
}

bool ProjectFiles::saveActive() {
    ProjectWindow* window = host_.activeWindow();
    return window && save(*window, window->project().FileName());
}

bool ProjectFiles::saveActiveAs() {
    ProjectWindow* window = host_.activeWindow();
    if (!window)
        return false;
    const QString path = prompts_.saveProjectPath(window->project().FileName());
    return !path.isEmpty() && save(*window, path);
}

void ProjectFiles::closeActive() {
    if (ProjectWindow* window = host_.activeWindow())
        window->close();
}

void ProjectFiles::closeAll() {
    // Each window may ask to save; one that stays open (Cancel, or a failed save) does not stop the others.
    for (ProjectWindow* window : host_.windows())
        window->close();
}

bool ProjectFiles::offerSaveAs(ProjectWindow& window, const QString& path, const QString& message,
                               const QString& reason) {
    const QString question = texts_.shown["msgSaveElsewhere"];
    const QString details = reason.isEmpty() ? question : reason + QStringLiteral("\n\n") + question;
    if (!prompts_.offerSaveAs(message, details))
        return false;
    // The dialog opens in the user's project folder, under the file's own name.
    QDir().mkpath(host_.documentsFolder());
    const QString other =
        prompts_.saveProjectPath(QDir(host_.documentsFolder()).filePath(QFileInfo(path).fileName()));
    return !other.isEmpty() && save(window, other);
}

} // namespace morlo
