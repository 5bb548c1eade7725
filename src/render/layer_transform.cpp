#include "render/layer_transform.h"

#include "render/exact_rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace morlo {
namespace {

constexpr double kCoordinateLimit = 536870912.0; // 2^29
constexpr double kEpsilon = 1e-7;

int clampedFloor(double value) {
    return static_cast<int>(std::clamp(std::floor(value + kEpsilon), -kCoordinateLimit, kCoordinateLimit));
}
int clampedCeil(double value) {
    return static_cast<int>(std::clamp(std::ceil(value - kEpsilon), -kCoordinateLimit, kCoordinateLimit));
}

// Two channels of a pixel (bits 0-7 and 16-23 of `pair`) spread into the two 32-bit halves of a word, so
// that both are weighted and summed at once: a sum of weights up to 256 * 256 times a byte stays within
// 24 bits of its half.
inline uint64_t spreadPair(uint32_t pair) {
    return (uint64_t(pair & 0xff0000) << 16) | (pair & 0xff);
}

inline uint32_t packPair(uint64_t sums) {
    sums = ((sums + 0x0000800000008000ull) >> 16) & 0x000000ff000000ffull;
    return static_cast<uint32_t>(sums >> 16) | static_cast<uint32_t>(sums);
}

// Weighted sum of four premultiplied pixels; weights in 1/256 and summing to 256 * 256. Each channel is
// rounded on its own: (sum + 32768) >> 16.
inline uint32_t bilinear(uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft, uint32_t bottomRight,
                         uint32_t fx, uint32_t fy) {
    const uint64_t w00 = (256 - fx) * (256 - fy);
    const uint64_t w10 = fx * (256 - fy);
    const uint64_t w01 = (256 - fx) * fy;
    const uint64_t w11 = fx * fy;
    const uint64_t redBlue = spreadPair(topLeft) * w00 + spreadPair(topRight) * w10 +
                             spreadPair(bottomLeft) * w01 + spreadPair(bottomRight) * w11;
    const uint64_t alphaGreen = spreadPair(topLeft >> 8) * w00 + spreadPair(topRight >> 8) * w10 +
                                spreadPair(bottomLeft >> 8) * w01 + spreadPair(bottomRight >> 8) * w11;
    return packPair(redBlue) | packPair(alphaGreen) << 8;
}

// The columns [first, last) of an output row outside which the source position cannot fall inside the
// bitmap: the exact line through the row, widened by two pixels against rounding, so that the per-pixel
// test inside decides as it would over the whole row. `start` is the source coordinate at column 0 and
// `step` its change per column; the source must lie in (-1, size).
void limitColumns(double start, double step, double size, int columns, int& first, int& last) {
    if (step == 0) {
        if (start <= -2 || start >= size + 1)
            first = last = 0;
        return;
    }
    double low = (-1 - start) / step;
    double high = (size - start) / step;
    if (low > high)
        std::swap(low, high);
    low = std::clamp(std::floor(low) - 2, 0.0, static_cast<double>(columns));
    high = std::clamp(std::ceil(high) + 2, 0.0, static_cast<double>(columns));
    first = std::max(first, static_cast<int>(low));
    last = std::min(last, static_cast<int>(high));
}

QImage rotateQuarterTurns(const QImage& source, int quarterTurns) {
    const int w = source.width();
    const int h = source.height();
    const bool swapped = quarterTurns % 2 == 1;
    QImage result(swapped ? h : w, swapped ? w : h, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    for (int sy = 0; sy < h; ++sy) {
        const auto* in = reinterpret_cast<const uint32_t*>(source.constScanLine(sy));
        for (int sx = 0; sx < w; ++sx) {
            int dx = sx;
            int dy = sy;
            switch (quarterTurns) {
            case 1: // counter-clockwise: the right edge becomes the top edge
                dx = sy;
                dy = w - 1 - sx;
                break;
            case 2:
                dx = w - 1 - sx;
                dy = h - 1 - sy;
                break;
            case 3:
                dx = h - 1 - sy;
                dy = sx;
                break;
            default:
                break;
            }
            reinterpret_cast<uint32_t*>(result.scanLine(dy))[dx] = in[sx];
        }
    }
    return result;
}

} // namespace

Rotation normaliseRotation(double degrees) {
    Rotation rotation;
    if (!std::isfinite(degrees))
        return rotation;
    double reduced = std::fmod(degrees, 360.0);
    if (reduced < 0)
        reduced += 360.0;
    const double quarters = std::round(reduced / 90.0);
    if (std::fabs(reduced - quarters * 90.0) < 1e-9) {
        rotation.quarterTurns = static_cast<int>(quarters) % 4;
        rotation.degrees = rotation.quarterTurns * 90.0;
        static constexpr double kCosines[4] = {1, 0, -1, 0};
        static constexpr double kSines[4] = {0, 1, 0, -1};
        rotation.cosine = kCosines[rotation.quarterTurns];
        rotation.sine = kSines[rotation.quarterTurns];
        return rotation;
    }
    rotation.degrees = reduced;
    rotation.quarterTurns = -1;
    const double radians = reduced * std::numbers::pi / 180.0;
    rotation.cosine = std::cos(radians);
    rotation.sine = std::sin(radians);
    return rotation;
}

QRect rotatedRect(QSize display, const Rotation& rotation) {
    const double w = std::max(display.width(), 0);
    const double h = std::max(display.height(), 0);
    const double c = std::fabs(rotation.cosine);
    const double s = std::fabs(rotation.sine);
    const double coveredWidth = w * c + h * s;
    const double coveredHeight = w * s + h * c;
    const double left = w / 2 - coveredWidth / 2;
    const double top = h / 2 - coveredHeight / 2;
    if (rotation.quarterTurns >= 0) {
        // Exact: keep the size and put the corner on the pixel grid.
        const int x = clampedFloor(left);
        const int y = clampedFloor(top);
        const int width = static_cast<int>(std::min(coveredWidth, kCoordinateLimit));
        const int height = static_cast<int>(std::min(coveredHeight, kCoordinateLimit));
        return QRect(x, y, width, height);
    }
    const int x0 = clampedFloor(left);
    const int y0 = clampedFloor(top);
    const int x1 = clampedCeil(left + coveredWidth);
    const int y1 = clampedCeil(top + coveredHeight);
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

QPointF toDisplayCoordinates(QPointF point, QSize display, const Rotation& rotation) {
    const double cx = display.width() / 2.0;
    const double cy = display.height() / 2.0;
    const double x = point.x() - cx;
    const double y = point.y() - cy;
    // Inverse of the counter-clockwise screen rotation x' = x cos + y sin, y' = -x sin + y cos.
    return QPointF(x * rotation.cosine - y * rotation.sine + cx,
                   x * rotation.sine + y * rotation.cosine + cy);
}

QImage rotateScaledBitmap(const QImage& scaled, const Rotation& rotation) {
    if (scaled.isNull())
        return QImage();
    if (rotation.quarterTurns == 0)
        return scaled;
    if (rotation.quarterTurns > 0)
        return rotateQuarterTurns(scaled, rotation.quarterTurns);
    const QRect covered = rotatedRect(scaled.size(), rotation);
    QImage result(covered.size(), QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    result.fill(Qt::transparent);
    const int width = scaled.width();
    const int height = scaled.height();
    const auto* bits = scaled.constBits();
    const qsizetype bytesPerLine = scaled.bytesPerLine();
    const auto row = [bits, bytesPerLine](int y) {
        return reinterpret_cast<const uint32_t*>(bits + y * bytesPerLine);
    };
    const auto pixelOrClear = [&](int x, int y) {
        return x < 0 || y < 0 || x >= width || y >= height ? 0u : row(y)[x];
    };
    uchar* outBits = result.bits();
    const qsizetype outBytesPerLine = result.bytesPerLine();
    const int outWidth = covered.width();
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    const double c = rotation.cosine;
    const double s = rotation.sine;
    for (int dy = 0; dy < covered.height(); ++dy) {
        auto* out = reinterpret_cast<uint32_t*>(outBits + dy * outBytesPerLine);
        const double y = covered.top() + dy + 0.5 - cy;
        const double left = covered.left() + 0.5 - cx;
        int first = 0;
        int last = outWidth;
        limitColumns(left * c - y * s + cx - 0.5, c, width, outWidth, first, last);
        limitColumns(left * s + y * c + cy - 0.5, s, height, outWidth, first, last);
        for (int dx = first; dx < last; ++dx) {
            const double x = covered.left() + dx + 0.5 - cx;
            // Source position in the pixel-centre grid (pixel i has its centre at i).
            const double sx = x * c - y * s + cx - 0.5;
            const double sy = x * s + y * c + cy - 0.5;
            if (sx <= -1 || sy <= -1 || sx >= width || sy >= height)
                continue;
            const int x0 = FloorToInt(sx);
            const int y0 = FloorToInt(sy);
            uint32_t topLeft, topRight, bottomLeft, bottomRight;
            if (x0 >= 0 && y0 >= 0 && x0 + 1 < width && y0 + 1 < height) {
                const uint32_t* top = row(y0) + x0;
                const uint32_t* bottom = row(y0 + 1) + x0;
                topLeft = top[0];
                topRight = top[1];
                bottomLeft = bottom[0];
                bottomRight = bottom[1];
            } else {
                topLeft = pixelOrClear(x0, y0);
                topRight = pixelOrClear(x0 + 1, y0);
                bottomLeft = pixelOrClear(x0, y0 + 1);
                bottomRight = pixelOrClear(x0 + 1, y0 + 1);
            }
            // Four equal pixels give that pixel at any fraction (the weights sum to one exactly); clear
            // ones leave the result clear, as it is already.
            if (topLeft == topRight && topLeft == bottomLeft && topLeft == bottomRight) {
                out[dx] = topLeft;
                continue;
            }
            const uint32_t fx = RoundNonNegative((sx - x0) * 256);
            const uint32_t fy = RoundNonNegative((sy - y0) * 256);
            out[dx] = bilinear(topLeft, topRight, bottomLeft, bottomRight, fx, fy);
        }
    }
    return result;
}

} // namespace morlo
