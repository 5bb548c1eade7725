#pragma once
// Taking an animated GIF into a project: every image of the file composed as a viewer shows it (the
// player's disposal and transparency), stored in the temporary folder as a PNG picture, and described as
// frames of object lines (a background, the picture at the top-left corner, a border) with the GIF's
// delays. A file that cannot be read whole adds nothing.

#include "output/gif_reader.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace morlo {

class TempFolder;

struct ImportedGifFrame {
    QString pictureName; // in the temporary folder
    int delayMs = 100;   // as a viewer shows it (0 and 1 hundredths show as 100 ms)
};

struct ImportedGif {
    QSize size;
    bool loop = true; // the file has a looping extension
    std::vector<ImportedGifFrame> frames;
};

// Reads, composes and stores the GIF `bytes`; pictures are named after `baseName` ("walk" gives
// "walk-1.png", ...). nullopt with the reason in *error when the file is refused or a picture cannot be
// stored.
std::optional<ImportedGif> ImportGif(const QByteArray& bytes, const QString& baseName, TempFolder& temp,
                                     QString* error, const GifReadLimits& limits = {});

// The frames of an imported GIF, each made from `background` (a background line: its frame size and
// project-wide keys stay, the delay becomes the frame's), the picture and `border`.
std::vector<QStringList> ImportedGifFrames(const ImportedGif& gif, const QString& background,
                                           const QString& border);

// The background line of a new project made from the GIF: the default one at the GIF's size, looping as
// the GIF does.
QString ImportedGifBackground(const ImportedGif& gif);

} // namespace morlo
