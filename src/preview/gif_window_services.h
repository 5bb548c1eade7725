#pragma once
// What the GIF windows ask of the rest of the editor: the colour dialog, the save dialog and message
// boxes. Empty members are filled with the real dialogs; tests put answers of their own in their place.

#include "output/animation_file.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace morlo {

struct GifWindowServices {
    // The colour dialog on a colour int (red in the low byte): the chosen colour after OK, nothing after
    // Cancel. The editor passes PickColor with its one colour dialog; left empty, nothing is ever picked.
    std::function<std::optional<int>(int current)> pickColor;
    // The save dialog of "Save GIF...", opened on the proposed path; it asks before a file is replaced.
    // Returns the chosen path, or an empty text when the user cancelled.
    std::function<QString(const QString& proposedPath)> saveGifPath;
    // The save dialog of "Save as WebP..." and "Save as APNG...", as saveGifPath.
    std::function<QString(const QString& proposedPath, AnimationFormat format)> saveAnimationPath;
    // Builds a WebP or APNG file from the frames of the animation shown. The editor runs it on a worker
    // thread while the progress window shows (its Cancel stops the run).
    std::function<AnimationFileResult(const OutputSource& source, AnimationFileRequest request)>
        buildAnimation;
    // Message boxes with the caption "Morlo"; `details` (may be empty) is shown below the message.
    std::function<void(const QString& message)> information;
    std::function<void(const QString& message, const QString& details)> error;
};

struct GifWindowTexts;

// `services` with every empty member filled: the real dialogs over `parent` (see pickColor for it). The
// save dialog takes its title and filter from `texts` when it opens; `texts` must outlive the services.
GifWindowServices WithDefaultDialogs(GifWindowServices services, QWidget* parent,
                                     const GifWindowTexts& texts);

} // namespace morlo
