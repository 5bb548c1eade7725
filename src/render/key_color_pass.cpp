/*
 * Turns a scratch rendering, in which two reserved key colours mark clear pixels and gradient
 * fill, into a premultiplied ARGB layer bitmap. ResolveKeyColor maps one pixel. ResolveKeyColors
 * maps a whole image, reusing the caller's bitmap through PrepareLayerBitmap and taking gradient
 * colours per row or per column. Every pixel that is not a key is made opaque, and soft edges then
 * lower the alpha along an outline one pixel inside the border.
 */
#include "render/key_color_pass.h"

#include "render/color_ref.h"

namespace morlo {

QRgb ResolveKeyColor(QRgb pixel, const QRgb* gradient) {
    constexpr QRgb transparentKey = RgbFromColorRef(kTransparentKeyColor);
    constexpr QRgb gradientKey = RgbFromColorRef(kGradientKeyColor);
    // Source alpha is ignored: forcing it to 255 makes key matching depend on colour alone, so the
    // result is either opaque or 0.
    pixel |= 0xff000000u;
    if (gradient && pixel == gradientKey)
        pixel = *gradient | 0xff000000u;
    return pixel == transparentKey ? 0 : pixel;
}

bool PrepareLayerBitmap(QImage& bitmap, int width, int height) {
    // The old bitmap is kept only when its size and format match and its data is not shared. A new
    // one starts uninitialised, which works because ResolveKeyColors writes every pixel.
    if (bitmap.width() != width || bitmap.height() != height ||
        bitmap.format() != QImage::Format_ARGB32_Premultiplied || !bitmap.isDetached()) {
        bitmap = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    }
    return !bitmap.isNull();
}

bool ResolveKeyColors(const QImage& scratch, const KeyColorPass& pass, QImage& bitmap) {
    const int w = scratch.width();
    const int h = scratch.height();
    if (!PrepareLayerBitmap(bitmap, w, h))
        return false;
    constexpr QRgb transparentKey = RgbFromColorRef(kTransparentKeyColor);
    constexpr QRgb gradientKey = RgbFromColorRef(kGradientKeyColor);
    const std::vector<QRgb>* gradient = pass.gradientLines;
    // A gradient too short for its direction is ignored: for example, 99 entries for a row
    // gradient over h = 100 rows. Gradient-key pixels then keep the key colour, made opaque.
    if (gradient && gradient->size() < static_cast<size_t>(pass.gradientByRow ? h : w))
        gradient = nullptr;
    const bool allSides = pass.softEdges == SoftEdges::AllSides;
    const bool anySoft = pass.softEdges != SoftEdges::None;

    const uchar* inBits = scratch.constBits();
    const qsizetype inBytesPerLine = scratch.bytesPerLine();
    uchar* outBits = bitmap.bits();
    const qsizetype outBytesPerLine = bitmap.bytesPerLine();
    const auto soften = [](QRgb& pixel) {
        // Transparent key pixels stay clear; every other pixel is opaque here and gets the soft alpha.
        if (pixel != 0)
            pixel = qPremultiply(qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), kSoftEdgeAlpha));
    };
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(inBits + y * inBytesPerLine);
        auto* out = reinterpret_cast<QRgb*>(outBits + y * outBytesPerLine);
        if (gradient && pass.gradientByRow) {
            const QRgb rowColor = (*gradient)[static_cast<size_t>(y)] | 0xff000000u;
            for (int x = 0; x < w; ++x) {
                QRgb pixel = in[x] | 0xff000000u;
                pixel = pixel == gradientKey ? rowColor : pixel;
                out[x] = pixel == transparentKey ? 0 : pixel;
            }
        } else if (gradient) {
            const QRgb* columnColors = gradient->data();
            for (int x = 0; x < w; ++x) {
                QRgb pixel = in[x] | 0xff000000u;
                pixel = pixel == gradientKey ? columnColors[x] | 0xff000000u : pixel;
                out[x] = pixel == transparentKey ? 0 : pixel;
            }
        } else {
            for (int x = 0; x < w; ++x) {
                const QRgb pixel = in[x] | 0xff000000u;
                out[x] = pixel == transparentKey ? 0 : pixel;
            }
        }
        if (!anySoft)
            continue;
        // Row 1, and row h-2 for AllSides, is softened across its whole width. Every other row
        // softens only column 1 and, for AllSides, column w-2.
        if (y == 1 || (allSides && y == h - 2)) {
            for (int x = 0; x < w; ++x)
                soften(out[x]);
            continue;
        }
        if (w > 1)
            soften(out[1]);
        // With w = 3, column w-2 is column 1, which was already softened.
        if (allSides && w - 2 >= 0 && w - 2 != 1)
            soften(out[w - 2]);
    }
    return true;
}

} // namespace morlo
