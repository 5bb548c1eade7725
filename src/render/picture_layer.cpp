/*
 * Loads the picture files that Picture lines name in a folder and turns them into layer bitmaps.
 * PaintPictureLayer sets the placement, takes the file's stamp, then reads the file through
 * LoadPictureFile; on any failure it clears the layer and may pass the reason on.
 * SamePictureSource compares only the size and file-name fields, and PlacePictureLayer sets only
 * the placement fields.
 */
#include "render/picture_layer.h"

#include "model/file_name_rules.h"
#include "model/object_line.h"
#include "render/image_loading.h"
#include "render/layer_placement.h"
#include "render/scratch_surfaces.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace morlo {

bool LoadPictureFile(const QString& folder, const QString& fileName, QImage& image, QString* reason) {
    // Cleared first, so every refusal leaves an empty image behind.
    image = QImage();
    const auto refuse = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (folder.isEmpty() || !IsBareFileName(fileName))
        return refuse(QStringLiteral("it is not a plain file name"));
    const QString path = QDir(folder).filePath(fileName);
    // A link could lead out of the folder.
    if (QFileInfo(path).isSymLink())
        return refuse(QStringLiteral("it is a symbolic link"));
    const std::optional<QImage> decoded = ReadImageSafely(path, reason);
    if (!decoded)
        return false;
    // A failed conversion gives a null image, so this returns false without setting a reason.
    image = decoded->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return !image.isNull();
}

QString PictureFileStamp(const QString& folder, const QString& fileName) {
    if (folder.isEmpty() || !IsBareFileName(fileName))
        return QString();
    const QFileInfo info(QDir(folder).filePath(fileName));
    if (info.isSymLink() || !info.isFile())
        return QString();
    // Size in bytes, modification time and metadata change time in milliseconds, separated by
    // spaces.
    return QStringLiteral("%1 %2 %3")
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.metadataChangeTime().toMSecsSinceEpoch());
}

bool SamePictureSource(const QString& a, const QString& b) {
    for (const char* key : {"AutoSize", "W0", "H0", "W", "H"})
        if (DecodeInt(a, key) != DecodeInt(b, key))
            return false;
    return DecodeStr(a, "FileName") == DecodeStr(b, "FileName");
}

void PlacePictureLayer(Layer& layer, const QString& line) {
    layer.position = QPoint(DecodeInt(line, "X"), DecodeInt(line, "Y"));
    layer.transparency =
        DecodeInt(line, "Visible") == 1 ? TransparencyFromLine(DecodeInt(line, "Transp")) : 0;
    layer.rotation = RotationFromAngle(DecodeInt(line, "Angle"));
}

void PaintPictureLayer(Layer& layer, const QString& line, const QString& folder, QString* refusal) {
    PlacePictureLayer(layer, line);
    layer.drawnFileStamp.clear();
    // AutoSize not 0 takes the W0/H0 pair, else W/H.
    const bool natural = DecodeInt(line, "AutoSize") != 0;
    const int w = DecodeInt(line, natural ? "W0" : "W");
    const int h = DecodeInt(line, natural ? "H0" : "H");
    const QString fileName = DecodeStr(line, "FileName");
    // Taken before reading, so that a file written during the read gets read again next time.
    const QString stamp = PictureFileStamp(folder, fileName);
    QString reason;
    // The size test comes first, so an oversized layer never reads the file and leaves `reason`
    // empty.
    if (w > kMaxLayerSide || h > kMaxLayerSide || !LoadPictureFile(folder, fileName, layer.bitmap, &reason)) {
        // A refusal is passed on only with a reason and a named file; a size refusal or an empty
        // FileName reports nothing.
        if (refusal && !reason.isEmpty() && !fileName.isEmpty())
            *refusal = reason;
        ClearLayerPicture(layer);
        return;
    }
    // The bitmap keeps its natural size; the view scales it. 0 or less means the natural size of that side.
    layer.displayWidth = std::max(w, 0);
    layer.displayHeight = std::max(h, 0);
    // Set only on success; if the file was gone before the read, the stamp stays empty.
    layer.drawnFileStamp = stamp;
}

} // namespace morlo
