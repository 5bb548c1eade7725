#pragma once
// Taking a picture file into a project: the file is read once, decoded to check that it is a picture we
// can show and to learn its size, and its bytes are stored in the temporary folder under a name of their
// own. A file that is not a readable picture stores nothing, so no object ever loses its picture to it.

#include <QSize>
#include <QString>
#include <optional>

namespace morlo {

class TempFolder;

struct ImportedPicture {
    QString storedName; // the file name in the temporary folder, as object lines name pictures
    QSize naturalSize;
};

// The picture of `path` stored in `temp`; nullopt with the reason in *error when the file cannot be read,
// is too large, is not a picture we can show or cannot be stored.
std::optional<ImportedPicture> ImportPicture(const QString& path, TempFolder& temp, QString* error);

} // namespace morlo
