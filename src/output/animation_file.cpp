/*
 * Turns a project's frames into an animated WebP or APNG file in memory. BuildAnimationFile reads
 * looping, transparency and the transparent colour from the first frame's background line and sets
 * up one writer, held in a variant. It then runs the shared output pipeline in compose mode. Each
 * composed frame comes back through the composedFrame callback, where pixels of the transparent
 * colour become fully transparent, and goes to the writer with its delay. Only when the pipeline
 * succeeds and no cancel was asked does the writer's finish produce the file's bytes.
 */
#include "output/animation_file.h"

#include "model/object_line.h"
#include "output/apng_writer.h"
#include "output/webp_writer.h"
#include "render/scratch_surfaces.h"

#include <QFileInfo>
#include <variant>

namespace morlo {

QString AnimationFileSuffix(AnimationFormat format) {
    return format == AnimationFormat::WebP ? QStringLiteral("webp") : QStringLiteral("png");
}

// An empty name stays empty. Otherwise only the last suffix is replaced: "anim.gif" loses "gif"
// and becomes "anim.webp", and "anim", which has no suffix, gets a dot and becomes "anim.png".
QString AnimationFileNameFor(const QString& fileName, AnimationFormat format) {
    if (fileName.isEmpty())
        return QString();
    const QString suffix = QFileInfo(fileName).suffix();
    return (suffix.isEmpty() ? fileName + QLatin1Char('.') : fileName.chopped(suffix.size())) +
           AnimationFileSuffix(format);
}

AnimationFileResult BuildAnimationFile(const OutputSource& source, const AnimationFileRequest& request) {
    AnimationFileResult result;
    const std::vector<QStringList>& frames = source.frames;
    // Entry 0 of frames is not a frame: frames are numbered from 1, so frame 1 is frames[1] and
    // the count is one less than the size.
    const int frameCount = static_cast<int>(frames.size()) - 1;
    if (frameCount < 1 || frames[1].isEmpty()) {
        result.error = QStringLiteral("The project has no frames.");
        return result;
    }
    const QString& firstBackground = frames[1].front();
    AnimationHeader header;
    header.size = source.frameSize;
    header.loop = DecodeInt(firstBackground, QStringLiteral("Loop")) == 1;
    header.transparent = DecodeInt(firstBackground, QStringLiteral("Transp")) == 1;
    // The transparent colour is a colour int with red in the low byte.
    const int colorRef = DecodeInt(firstBackground, QStringLiteral("TrColor"));
    // For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF; qRgb sets alpha to 0xFF,
    // matching the opaque pixels of a composed frame.
    const QRgb transparentPixel = qRgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);

    std::variant<std::monostate, WebpWriter, ApngWriter> writer;
    if (request.format == AnimationFormat::WebP)
        writer.emplace<WebpWriter>(header, request.quality);
    else
        writer.emplace<ApngWriter>(header, frameCount);

    // The run gets drawing surfaces of its own: `source` may be shared with another run.
    OutputSource own = source;
    own.context.surfaces = MakeScratchSurfaces();
    CreateGifRequest compose;
    compose.mode = CreateGifMode::ComposeFrames;
    compose.progress = request.progress;
    compose.cancel = request.cancel;
    // Called once per composed frame with its frame number, which indexes `frames`. Returning
    // false makes the pipeline stop and report `error`.
    compose.composedFrame = [&](int number, QImage& picture, QString* error) {
        // Opaque RGB32 holds 0xFF in the alpha byte: read as straight ARGB it is the same picture.
        picture.reinterpretAsFormat(QImage::Format_ARGB32);
        // Every pixel of exactly the transparent colour becomes 0, fully transparent black. Any
        // other colour stays opaque, so each pixel is either opaque or fully transparent, as
        // AnimationFrame requires.
        if (header.transparent) {
            for (int y = 0; y < picture.height(); ++y) {
                QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                for (int x = 0; x < picture.width(); ++x) {
                    if (line[x] == transparentPixel)
                        line[x] = 0;
                }
            }
        }
        const QStringList& lines = frames[static_cast<size_t>(number)];
        AnimationFrame frame;
        frame.picture = picture;
        // DelayToHundredths rounds half to even: 25 ms gives 2 and 35 ms gives 4.
        frame.delayHundredths = DelayToHundredths(FrameDelayMs(lines));
        if (auto* webp = std::get_if<WebpWriter>(&writer))
            return webp->addFrame(frame, error);
        return std::get<ApngWriter>(writer).addFrame(frame, error);
    };
    BuiltOutput built;
    BuildOutput(own, compose, built);
    if (!built.result.ok) {
        result.cancelled = built.result.cancelled;
        result.error = built.result.error;
        return result;
    }
    // A cancel that arrives after the last frame is composed is still honoured here, before the
    // writer assembles the file.
    if (request.cancel && request.cancel->load()) {
        result.cancelled = true;
        return result;
    }
    QString error;
    if (auto* webp = std::get_if<WebpWriter>(&writer))
        result.bytes = webp->finish(&error);
    else
        result.bytes = std::get<ApngWriter>(writer).finish(&error);
    // The writers signal failure with an empty array and put the reason in `error`.
    if (result.bytes.isEmpty()) {
        result.error = error;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace morlo
