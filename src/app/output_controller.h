#pragma once
// The output commands of the active project: Create GIF (the animation into the preview), and the BMP
// export of the shown frame or of every frame. Each asks where to write, runs the output with its progress
// window, and tells the user how it ended: an output folder that takes no files is a warning the user can
// mend, anything else that failed an error.

#include "app/editor_texts.h"
#include "app/user_prompts.h"
#include "output/create_gif.h"

#include <functional>

namespace morlo {

class GifWindows;
class ProgressWindow;
class ProjectWindow;
class TempFolder;

struct OutputControllerHost {
    std::function<ProjectWindow*()> activeWindow;
    std::function<ProgressWindow&()> progressWindow;
    // A run wrote into the project (the transparent colour it found): what shows it follows.
    std::function<void()> projectShown;
};

class OutputController {
public:
    // Everything given must outlive this object; `temp` may be null (then nothing is built, and `tempError`
    // says why).
    OutputController(OutputControllerHost host, const UserPrompts& prompts, const EditorTexts& texts,
                     TempFolder* temp, const QString& tempError, GifOutput& output, GifWindows& gifWindows);

    void buildGif();
    void exportFrameBmp();
    void exportAllFramesBmp();

private:
    // The active project window when its frames can be built; without the temporary folder the user is
    // told why and there is none.
    ProjectWindow* windowToBuild();
    void runExport(CreateGifMode mode, const QString& path);

    OutputControllerHost host_;
    const UserPrompts& prompts_;
    const EditorTexts& texts_;
    TempFolder* temp_;
    QString tempError_;
    GifOutput& output_;
    GifWindows& gifWindows_;
};

} // namespace morlo
