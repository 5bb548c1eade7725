#pragma once
// Animated WebP and APNG files of a project: the frames composed as for the GIF, with the GIF's delays,
// looping as the project says, and the project's transparent colour (when it has one) as transparent
// pixels.

#include "output/create_gif.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

namespace morlo {

enum class AnimationFormat { WebP, Apng };

struct AnimationFileRequest {
    AnimationFormat format = AnimationFormat::WebP;
    // WebP: unset for lossless, else the lossy quality 0 to 100. APNG is always lossless.
    std::optional<int> quality;
    // As in CreateGifRequest: percent done, and a flag that stops the run; both may be empty.
    std::function<void(int percent)> progress;
    const std::atomic<bool>* cancel = nullptr;
};

struct AnimationFileResult {
    bool ok = false;
    bool cancelled = false;
    QString error;
    QByteArray bytes; // the file, when ok
};

// Composes every frame of `source` and encodes the animation. Touches nothing but its arguments, and may
// run on any thread.
AnimationFileResult BuildAnimationFile(const OutputSource& source, const AnimationFileRequest& request);

// The file name suffix of a format, without the dot: "webp", "png".
QString AnimationFileSuffix(AnimationFormat format);

// `fileName` with its suffix replaced by that of `format` (one added when it has none).
QString AnimationFileNameFor(const QString& fileName, AnimationFormat format);

} // namespace morlo
