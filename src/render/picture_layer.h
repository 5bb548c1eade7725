#pragma once
// Drawing of "Picture" layers from image files in the program's temporary folder.

#include "render/layer_stack.h"

#include <QImage>
#include <QString>

namespace morlo {

// Reads the picture `fileName` from `folder` into `image` (Format_ARGB32_Premultiplied). Only a bare file
// name (IsBareFileName) naming a file that is not a link is read, through ReadImageSafely (formats, header
// size within the decoded-image limits); returns false otherwise or when the file cannot be decoded, with
// the reason in *reason when that is given.
bool LoadPictureFile(const QString& folder, const QString& fileName, QImage& image,
                     QString* reason = nullptr);

// Draws a Picture line into `layer`: the file FileName from `folder` at its natural size, displayed at
// W0 x H0 (AutoSize not 0) or W x H; transparency Transp when Visible is 1, else 0. A display side of 0 or
// less shows that side at its natural size; one beyond kMaxLayerSide, or a file that cannot be read, gives
// an empty layer. *refusal (when given) receives why a named file could not be shown, and stays empty
// otherwise. The layer's drawnFileStamp takes the stamp of the file read (empty when none was).
void PaintPictureLayer(Layer& layer, const QString& line, const QString& folder, QString* refusal = nullptr);

// The size and times of the picture file `fileName` in `folder`; empty when the name is not a bare file
// name or the file is missing or a link. A file written again or replaced gets another stamp.
QString PictureFileStamp(const QString& folder, const QString& fileName);

// Whether two Picture lines show the same file at the same display size: they differ at most in position,
// transparency, visibility and angle.
bool SamePictureSource(const QString& a, const QString& b);

// Sets the position, transparency and rotation of a Picture line on a layer that already shows its
// picture.
void PlacePictureLayer(Layer& layer, const QString& line);

} // namespace morlo
