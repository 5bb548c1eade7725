/*
 * Writes a 24-bit BMP in memory: a 14-byte file header and a 40-byte info header, 54 bytes in all,
 * then the pixel rows bottom-up. Each pixel is written as blue, green, red, and each row is padded
 * to four bytes. EncodeBmp24 reads RGB32 images in place and converts every other format to RGB888
 * first. WriteBmp24 hands the encoded bytes to SaveFileSafely.
 */
#include "output/bmp_writer.h"

#include "model/safe_save.h"

#include <QtEndian>

namespace morlo {
namespace {
// BMP fields are little-endian.
void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// pixelToBgr writes the three bytes of pixel x of a scan line into the row buffer.
template <class PixelToBgr> QByteArray encodeRows(const QImage& rgb, PixelToBgr pixelToBgr) {
    const int width = rgb.width();
    const int height = rgb.height();
    // Each row is rounded up to a multiple of 4 bytes: a width of 5 gives 15 bytes, padded to 16.
    const quint32 rowBytes = (static_cast<quint32>(width) * 3 + 3) & ~3u;
    const quint32 pixelBytes = rowBytes * static_cast<quint32>(height);
    QByteArray out;
    out.reserve(static_cast<qsizetype>(54 + pixelBytes));
    out.append("BM", 2);
    // The total file size: 54 header bytes plus the pixel data.
    put32(out, 54 + pixelBytes);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40); // BITMAPINFOHEADER
    put32(out, static_cast<quint32>(width));
    put32(out, static_cast<quint32>(height)); // positive: rows bottom-up
    put16(out, 1);
    put16(out, 24);
    put32(out, 0); // no compression
    put32(out, pixelBytes);
    put32(out, 3780); // 96 dots per inch, in pixels per metre
    put32(out, 3780);
    put32(out, 0);
    put32(out, 0);
    // Only the first 3 * width bytes are overwritten for each row, so the padding bytes stay zero.
    QByteArray row(static_cast<qsizetype>(rowBytes), '\0');
    for (int y = height - 1; y >= 0; --y) {
        const uchar* src = rgb.constScanLine(y);
        for (int x = 0; x < width; ++x)
            pixelToBgr(src, x, row.data() + 3 * x);
        out.append(row);
    }
    return out;
}

} // namespace

QByteArray EncodeBmp24(const QImage& image) {
    // Composed frames (opaque RGB32) are read as they are: a converted copy would be the largest
    // allocation of a frame's export.
    if (image.format() == QImage::Format_RGB32)
        return encodeRows(image, [](const uchar* line, int x, char* bgr) {
            // An RGB32 pixel is read as a QRgb, whose channels are taken apart with qRed, qGreen
            // and qBlue.
            const QRgb pixel = reinterpret_cast<const QRgb*>(line)[x];
            bgr[0] = static_cast<char>(qBlue(pixel));
            bgr[1] = static_cast<char>(qGreen(pixel));
            bgr[2] = static_cast<char>(qRed(pixel));
        });
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    return encodeRows(rgb, [](const uchar* line, int x, char* bgr) {
        // RGB888 stores the bytes as red, green, blue, so they are reversed into BMP order.
        bgr[0] = static_cast<char>(line[3 * x + 2]);
        bgr[1] = static_cast<char>(line[3 * x + 1]);
        bgr[2] = static_cast<char>(line[3 * x]);
    });
}

bool WriteBmp24(const QImage& image, const QString& path, QString* error) {
    return SaveFileSafely(path, EncodeBmp24(image), error);
}

} // namespace morlo
