/*
 * Turns GIF bytes into project material. ReadGifStream gives the stream, a GifPlayer composes each
 * frame on its canvas, and each canvas is stored as a PNG in the temporary folder. The stored
 * names and shown delays make an ImportedGif, from which ImportedGifBackground and
 * ImportedGifFrames build the object lines: the background line carries the GIF's size and loop
 * flag, and each frame line carries its delay.
 */
#include "output/gif_import.h"

#include "model/default_lines.h"
#include "model/object_line.h"
#include "model/temp_folder.h"

#include <QBuffer>

namespace morlo {

std::optional<ImportedGif> ImportGif(const QByteArray& bytes, const QString& baseName, TempFolder& temp,
                                     QString* error, const GifReadLimits& limits) {
    std::optional<PlayerStream> stream = ReadGifStream(bytes, error, limits);
    if (!stream)
        return std::nullopt;
    ImportedGif gif;
    gif.size = stream->screen;
    // Any loop count, including 0 (for ever), means the file had a looping extension; -1 means it
    // had none.
    gif.loop = stream->loopCount >= 0;
    GifPlayer player(std::move(*stream));
    // Bounding the loop by frameCount() stops after one pass, since advance() would start another
    // pass on a looping stream.
    for (int i = 0; i < player.frameCount() && player.advance(); ++i) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!player.canvas().save(&buffer, "PNG")) {
            if (error)
                *error = QStringLiteral("A frame of the GIF could not be made into a picture.");
            return std::nullopt;
        }
        const QString name =
            temp.StorePicture(QStringLiteral("%1-%2.png").arg(baseName).arg(i + 1), png, error);
        if (name.isEmpty())
            return std::nullopt;
        // Frame i of the stream is the one just drawn, because the first advance() shows frame 0;
        // a stored delay of 0 or 1 becomes 100 ms.
        gif.frames.push_back({name, ShownDelayMs(player.stream().frames[size_t(i)].delay)});
    }
    return gif;
}

std::vector<QStringList> ImportedGifFrames(const ImportedGif& gif, const QString& background,
                                           const QString& border) {
    const QSize frameSize(DecodeInt(background, QStringLiteral("W")),
                          DecodeInt(background, QStringLiteral("H")));
    std::vector<QStringList> frames;
    frames.reserve(gif.frames.size());
    for (const ImportedGifFrame& frame : gif.frames) {
        frames.push_back({ReplaceValue(background, QStringLiteral("Delay="), frame.delayMs),
                          NewPictureLine(gif.size, frameSize, frame.pictureName), border});
    }
    return frames;
}

QString ImportedGifBackground(const ImportedGif& gif) {
    QString line = DefaultBackgroundLine();
    line = ReplaceValue(line, QStringLiteral("W="), gif.size.width());
    line = ReplaceValue(line, QStringLiteral("H="), gif.size.height());
    return ReplaceValue(line, QStringLiteral("Loop="), gif.loop ? 1 : 0);
}

} // namespace morlo
