/*
 * Carries the three output commands of the active project window to RunOutput and reports how each
 * ended. Both BMP exports propose a target beside the project file, ask the user through prompts_
 * and pass the answer to runExport, while buildGif runs inside a history step of its own.
 * windowToBuild is the shared gate: without a temporary folder it shows tempError_ and returns
 * null, so no run starts. host_ supplies the active window, the progress window, and the refresh
 * after Create GIF.
 */
#include "app/output_controller.h"

#include "app/output_run.h"
#include "app/project_window.h"
#include "document/project_history.h"
#include "model/object_line.h"
#include "model/temp_folder.h"
#include "preview/gif_windows.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace morlo {

OutputController::OutputController(OutputControllerHost host, const UserPrompts& prompts,
                                   const EditorTexts& texts, TempFolder* temp, const QString& tempError,
                                   GifOutput& output, GifWindows& gifWindows)
    : host_(std::move(host)), prompts_(prompts), texts_(texts), temp_(temp), tempError_(tempError),
      output_(output), gifWindows_(gifWindows) {}

void OutputController::exportFrameBmp() {
    ProjectWindow* window = host_.activeWindow();
    if (!window)
        return;
    const Project& project = window->project();
    // The proposed name comes from FrameBmpFileName for the current frame, in the folder of the
    // project file; a cancelled dialog returns empty and starts nothing.
    const QString proposed = QFileInfo(project.FileName())
                                 .absoluteDir()
                                 .filePath(FrameBmpFileName(project, project.CurrentFrame()));
    const QString path = prompts_.bmpSavePath(proposed);
    if (!path.isEmpty())
        runExport(CreateGifMode::ExportFrame, path);
}

void OutputController::exportAllFramesBmp() {
    ProjectWindow* window = host_.activeWindow();
    if (!window)
        return;
    // The folder browser starts in the project file's own folder.
    const QString folder = prompts_.exportFolder(QFileInfo(window->project().FileName()).absolutePath());
    if (!folder.isEmpty())
        runExport(CreateGifMode::ExportFrames, folder);
}

ProjectWindow* OutputController::windowToBuild() {
    ProjectWindow* window = host_.activeWindow();
    // The temporary folder is checked only when a window is active, so with no project open
    // nothing is shown.
    if (window && !temp_) {
        prompts_.error(texts_.shown["msgNoTempFolder"], tempError_);
        return nullptr;
    }
    return window;
}

void OutputController::runExport(CreateGifMode mode, const QString& path) {
    ProjectWindow* window = windowToBuild();
    if (!window)
        return;
    CreateGifRequest request;
    request.mode = mode;
    request.exportPath = path;
    request.texts.couldNotWrite = texts_.couldNotWrite;
    request.texts.fileCreated = texts_.fileCreated;
    const CreateGifResult result =
        RunOutput(host_.progressWindow(), *window, output_, *temp_, texts_.bmpExport, request);
    // A cancelled run ends without any message.
    if (result.cancelled)
        return;
    if (!result.ok) {
        // An output folder that cannot be written is something the user can mend: a warning, not an error.
        if (result.problem == OutputProblem::FolderNotWritable)
            prompts_.warning(result.error);
        else
            prompts_.error(result.error, QString());
        return;
    }
    // Success is announced only for a single frame, and only when its file now exists; the export
    // of every frame ends silently.
    if (mode == CreateGifMode::ExportFrame && QFileInfo::exists(path))
        prompts_.information(result.information);
}

void OutputController::buildGif() {
    ProjectWindow* window = windowToBuild();
    if (!window)
        return;
    const QPointer<ProjectWindow> built(window);
    // The run may write the transparent colour it found back into the project: a step named after the
    // command. The window may close while the run shows its progress, and its history with it.
    window->history().BeginStep({texts_.createGif, {}});
    CreateGifRequest request;
    request.texts.tryingQuality = texts_.shown["msgTryingQuality"];
    const CreateGifResult result =
        RunOutput(host_.progressWindow(), *window, output_, *temp_, texts_.calcPreview, request);
    // The step is closed before the cancelled check, so a cancelled run still ends the step it
    // began.
    if (built)
        built->history().EndStep();
    if (result.cancelled || !built)
        return;
    // Create GIF has no warning case: every failure is an error.
    if (!result.ok) {
        prompts_.error(result.error, QString());
        return;
    }
    Project& project = window->project();
    gifWindows_.showResult(project.FileName(),
                           DecodeInt(project.Frames()[1].front(), QStringLiteral("DeskTopColor")));
    // A transparent colour that the run wrote back shows on the export dialog's button.
    host_.projectShown();
}

} // namespace morlo
