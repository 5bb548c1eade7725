/*
 * Reads a picture file once, checks that it decodes and stores the very bytes it read in the
 * temporary folder, returning the stored name and the decoded size.
 */
#include "document/picture_import.h"

#include "model/temp_folder.h"
#include "render/image_loading.h"

#include <QFileInfo>

namespace morlo {

std::optional<ImportedPicture> ImportPicture(const QString& path, TempFolder& temp, QString* error) {
    QString reason;
    QByteArray bytes;
    const std::optional<QImage> image = ReadImageSafely(path, &reason, &bytes);
    const QString stored = image ? temp.StorePicture(QFileInfo(path).fileName(), bytes, &reason) : QString();
    // An empty name covers both failures: either the decode failed and nothing was stored, or
    // storing failed. In each case `reason` holds what the failing step reported.
    if (stored.isEmpty()) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    return ImportedPicture{stored, image->size()};
}

} // namespace morlo
