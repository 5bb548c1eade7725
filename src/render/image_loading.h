#pragma once
// Reading pictures that may come from anyone. The size an image claims in its header is checked against
// our own limits (limits::kMaxImagePixels, limits::kMaxImageSide) before any pixel memory is reserved, so a
// small file that claims a huge image is refused at once. Qt's own allocation limit does not take part:
// the environment variable QT_IMAGEIO_MAXALLOC can lift that one but not these.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

class QIODevice;

namespace morlo {

// True for a size with pixels that stays within the decoded-image limits.
bool ImageSizeWithinLimits(QSize size);

// Decodes the first image of a BMP, GIF, JPEG or PNG picture. Refuses, with a reason in *error (may be
// null): any other format, a header whose size cannot be read, a size beyond the limits (for a GIF also
// the logical screen, which the decoder allocates whole), and data that does not decode. The device is
// opened for reading when it is not open yet; it must allow peeking (QFile and QBuffer do).
std::optional<QImage> ReadImageSafely(QIODevice& device, QString* error);

// The bytes of a picture file, read only from a regular file of at most limits::kMaxPictureBytes; refuses
// with a reason in *error (may be null) otherwise, or when the file cannot be read.
std::optional<QByteArray> ReadPictureFileBytes(const QString& path, QString* error);

// The same for a file: only a regular file of at most limits::kMaxPictureBytes is read. With `bytesRead`
// the file is read once into it and decoded from there, so the caller can keep exactly what was decoded.
std::optional<QImage> ReadImageSafely(const QString& path, QString* error, QByteArray* bytesRead = nullptr);

// True when the file at `path` is a regular file whose first bytes are those of a BMP, GIF, JPEG or PNG
// picture, whatever its name says; nothing beyond the header is read.
bool IsPictureFile(const QString& path);

// The name filter of a dialog that chooses a picture: the readable formats together under
// `allPicturesCaption`, then each on its own.
QString PictureFileFilter(const QString& allPicturesCaption);

} // namespace morlo
