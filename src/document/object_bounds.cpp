/*
 * Computes where a layer's pixels really land. opaquePixels finds the tight rectangle of
 * non-transparent bitmap pixels; DrawnBounds scales its corners to the display size, turns them
 * about the display centre, rounds outward and clips to the layer's bounding rectangle.
 * SelectableObjects gathers those bounds for the layers the mouse may pick, and ObjectsTouching
 * and UnitedBounds work on the resulting rectangles.
 */
#include "document/object_bounds.h"

#include "render/layer_transform.h"

#include <algorithm>
#include <cmath>

namespace morlo {
namespace {

// The bitmap's pixels with alpha above 0, in bitmap coordinates; empty when there are none.
QRect opaquePixels(const QImage& bitmap) {
    // Other formats are converted so each scanline reads as QRgb words whose alpha qAlpha can
    // read.
    const QImage image =
        bitmap.format() == QImage::Format_ARGB32_Premultiplied || bitmap.format() == QImage::Format_ARGB32
            ? bitmap
            : bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    const int height = image.height();
    const auto row = [&image](int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); };
    const auto rowHasPixel = [&](int y) {
        const QRgb* line = row(y);
        return std::any_of(line, line + width, [](QRgb pixel) { return qAlpha(pixel) > 0; });
    };
    int top = 0;
    while (top < height && !rowHasPixel(top))
        ++top;
    if (top == height)
        return {};
    // Rows below the first opaque one are scanned from the end, so a fully transparent bottom is
    // skipped quickly.
    int bottom = height - 1;
    while (bottom > top && !rowHasPixel(bottom))
        --bottom;
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb* line = row(y);
        // Each row only searches left of the best left edge so far and right of the best right
        // edge, never rescanning known columns.
        for (int x = 0; x < left; ++x) {
            if (qAlpha(line[x]) > 0) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if (qAlpha(line[x]) > 0) {
                right = x;
                break;
            }
        }
    }
    // Both corners are inclusive pixel positions.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QRect DrawnBounds(const Layer& layer) {
    const QRect fallback = layer.boundingRect();
    const int width = layer.effectiveWidth();
    const int height = layer.effectiveHeight();
    // A layer with no bitmap or no display size falls back to its bounding rectangle.
    if (layer.bitmap.isNull() || width <= 0 || height <= 0)
        return fallback;
    const QRect opaque = opaquePixels(layer.bitmap);
    if (opaque.isEmpty())
        return fallback;
    // The opaque pixels scaled to the display size, then turned about the display rectangle's centre as
    // composition turns them (positive angles counter-clockwise on screen).
    const double sx = static_cast<double>(width) / layer.bitmap.width();
    const double sy = static_cast<double>(height) / layer.bitmap.height();
    const double left = opaque.left() * sx;
    const double top = opaque.top() * sy;
    const double right = (opaque.right() + 1) * sx;
    const double bottom = (opaque.bottom() + 1) * sy;
    const Rotation rotation = normaliseRotation(layer.rotation);
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (const QPointF corner :
         {QPointF(left, top), QPointF(right, top), QPointF(left, bottom), QPointF(right, bottom)}) {
        const double x = corner.x() - cx;
        const double y = corner.y() - cy;
        // Corners are turned about the display rectangle's centre, still relative to the layer's
        // position.
        const double turnedX = x * rotation.cosine + y * rotation.sine + cx;
        const double turnedY = -x * rotation.sine + y * rotation.cosine + cy;
        minX = std::min(minX, turnedX);
        maxX = std::max(maxX, turnedX);
        minY = std::min(minY, turnedY);
        maxY = std::max(maxY, turnedY);
    }
    // A small tolerance keeps exact quarter turns and unscaled layers on whole pixels.
    constexpr double kEpsilon = 1e-6;
    // Without the tolerance, a minimum of -0.000000001 would floor to -1 and a maximum of
    // 100.0000001 would ceil to 101.
    const int x0 = static_cast<int>(std::floor(minX + kEpsilon));
    const int y0 = static_cast<int>(std::floor(minY + kEpsilon));
    const int x1 = static_cast<int>(std::ceil(maxX - kEpsilon));
    const int y1 = static_cast<int>(std::ceil(maxY - kEpsilon));
    // x1 and y1 are exclusive edges, hence the minus one for QRect's inclusive corner; then moved
    // into frame coordinates.
    const QRect drawn = QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)).translated(layer.position);
    // Never beyond what composition covers.
    const QRect clipped = drawn & fallback;
    // When clipping leaves nothing, the whole bounding rectangle is used rather than an empty box.
    return clipped.isEmpty() ? fallback : clipped;
}

std::vector<ObjectBox> SelectableObjects(const LayerStack& stack) {
    std::vector<ObjectBox> objects;
    // Layer 0 and the topmost layer are skipped; only indexes 1 to count minus 2 are objects.
    for (int index = 1; index < stack.count() - 1; ++index) {
        const Layer& layer = stack.layer(index);
        if (layer.visible && !layer.locked)
            objects.push_back({index, DrawnBounds(layer)});
    }
    return objects;
}

std::vector<int> ObjectsTouching(const QRect& band, const std::vector<ObjectBox>& objects) {
    const QRect area = band.normalized();
    std::vector<int> touched;
    // A band no more than one pixel each way counts as a click.
    if (area.width() <= 1 && area.height() <= 1)
        return touched;
    for (const ObjectBox& object : objects) {
        if (area.intersects(object.bounds))
            touched.push_back(object.index);
    }
    // Sorted so the order holds for any input, not only for lists built bottom up.
    std::sort(touched.begin(), touched.end());
    return touched;
}

QRect UnitedBounds(const std::vector<QRect>& bounds) {
    QRect united;
    for (const QRect& rect : bounds)
        united |= rect;
    return united;
}

} // namespace morlo
