#include "render/image_loading.h"

#include "model/limits.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace morlo {
namespace {

// The picture formats the program reads: BMP, GIF, JPEG and PNG.
bool isReadableFormat(const QByteArray& format) {
    return format == "png" || format == "jpeg" || format == "gif" || format == "bmp";
}

std::optional<QImage> refuse(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return std::nullopt;
}

QString tooLarge(QSize size) {
    return QStringLiteral("the image is %1 by %2 pixels; at most %3 pixels and %4 on a side are read")
        .arg(size.width())
        .arg(size.height())
        .arg(limits::kMaxImagePixels)
        .arg(limits::kMaxImageSide);
}

// The logical screen of a GIF, from the 10 bytes at its start: the decoder reserves a whole screen for the
// first frame, however small the frame that the reader reports as the image size.
std::optional<QSize> gifScreenSize(const QByteArray& head) {
    if (head.size() < 10 || !head.startsWith("GIF"))
        return std::nullopt;
    const auto byteAt = [&head](int i) { return static_cast<int>(static_cast<std::uint8_t>(head[i])); };
    return QSize(byteAt(6) | byteAt(7) << 8, byteAt(8) | byteAt(9) << 8);
}

// While a picture decodes, the image readers' own complaints ("libpng error: ...", a damaged JPEG) are
// kept off standard error: they would appear once per drawing of the picture, and the reader's error text
// already says why a picture did not decode. Qt's warnings are dropped through the message handler; the
// PNG library prints its errors itself, so standard error points to /dev/null meanwhile.
class ReaderWarningsDropped {
public:
    ReaderWarningsDropped() {
        previous_ = qInstallMessageHandler(&drop);
        std::fflush(stderr);
        savedStderr_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (savedStderr_ >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~ReaderWarningsDropped() {
        if (savedStderr_ >= 0) {
            std::fflush(stderr);
            ::dup2(savedStderr_, STDERR_FILENO);
            ::close(savedStderr_);
        }
        qInstallMessageHandler(previous_);
    }
    ReaderWarningsDropped(const ReaderWarningsDropped&) = delete;
    ReaderWarningsDropped& operator=(const ReaderWarningsDropped&) = delete;

private:
    static void drop(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if ((type == QtCriticalMsg || type == QtFatalMsg) && previous_)
            previous_(type, context, message);
    }
    static inline QtMessageHandler previous_ = nullptr;
    int savedStderr_ = -1;
};

} // namespace

bool ImageSizeWithinLimits(QSize size) {
    return size.width() > 0 && size.height() > 0 && size.width() <= limits::kMaxImageSide &&
           size.height() <= limits::kMaxImageSide &&
           static_cast<std::int64_t>(size.width()) * size.height() <= limits::kMaxImagePixels;
}

std::optional<QImage> ReadImageSafely(QIODevice& device, QString* error) {
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly))
        return refuse(error, QStringLiteral("it cannot be read: %1").arg(device.errorString()));
    // The start of the data, before the reader moves through it.
    const QByteArray head = device.peek(10);
    const ReaderWarningsDropped quiet;
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (!isReadableFormat(format))
        return refuse(error, QStringLiteral("it is not a BMP, GIF, JPEG or PNG picture"));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return refuse(error, QStringLiteral("its image size cannot be read"));
    if (!ImageSizeWithinLimits(size))
        return refuse(error, tooLarge(size));
    if (format == "gif") {
        const std::optional<QSize> screen = gifScreenSize(head);
        if (!screen)
            return refuse(error, QStringLiteral("its image size cannot be read"));
        // A screen of 0 by 0 makes the decoder use the frame's size, which was checked above.
        if (!screen->isEmpty() && !ImageSizeWithinLimits(*screen))
            return refuse(error, tooLarge(*screen));
    }
    QImage image;
    if (!reader.read(&image))
        return refuse(error, QStringLiteral("it does not decode: %1").arg(reader.errorString()));
    if (!ImageSizeWithinLimits(image.size()))
        return refuse(error, tooLarge(image.size()));
    return image;
}

std::optional<QByteArray> ReadPictureFileBytes(const QString& path, QString* error) {
    const auto fail = [error](const QString& reason) {
        refuse(error, reason);
        return std::optional<QByteArray>();
    };
    const QString tooBig =
        QStringLiteral("the file is larger than %1 MiB").arg(limits::kMaxPictureBytes / (1024 * 1024));
    // A pipe or a device would block or never end.
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("it is not a regular file"));
    if (QFileInfo(path).size() > limits::kMaxPictureBytes)
        return fail(tooBig);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("it cannot be read: %1").arg(file.errorString()));
    QByteArray bytes = file.read(limits::kMaxPictureBytes + 1);
    if (bytes.size() > limits::kMaxPictureBytes)
        return fail(tooBig); // the file grew while it was read
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("it cannot be read: %1").arg(file.errorString()));
    return bytes;
}

std::optional<QImage> ReadImageSafely(const QString& path, QString* error, QByteArray* bytesRead) {
    std::optional<QByteArray> bytes = ReadPictureFileBytes(path, error);
    if (!bytes)
        return std::nullopt;
    // With `bytesRead` the caller keeps the bytes: the picture decoded is exactly the one it stores.
    QByteArray& kept = bytesRead ? *bytesRead : *bytes;
    if (bytesRead)
        kept = std::move(*bytes);
    QBuffer buffer(&kept);
    buffer.open(QIODevice::ReadOnly);
    return ReadImageSafely(buffer, error);
}

bool IsPictureFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return isReadableFormat(reader.format());
}

QString PictureFileFilter(const QString& allPicturesCaption) {
    return allPicturesCaption + QStringLiteral(" (*.bmp *.gif *.jpg *.jpeg *.png);;BMP (*.bmp);;GIF (*.gif);;"
                                               "JPEG (*.jpg *.jpeg);;PNG (*.png)");
}

} // namespace morlo
