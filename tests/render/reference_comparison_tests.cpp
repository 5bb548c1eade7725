// The renderer's pixel loops against plain reference versions of the same arithmetic (libm rounding,
// bounds checks on every pixel), on random inputs: faster loops must give exactly the same pixels.

#include "common/test_registry.h"
#include "render/color_ref.h"
#include "render/exact_rounding.h"
#include "render/gradient.h"
#include "render/key_color_pass.h"
#include "render/layer_stack.h"
#include "render/layer_transform.h"

#include <QImage>
#include <QtTest>
#include <cmath>
#include <cstdint>
#include <random>

using namespace morlo;

namespace {

// Bilinear rotation sampled at every output pixel, written as plainly as possible.
QImage referenceRotation(const QImage& scaled, const Rotation& rotation) {
    // The output covers the rectangle returned by rotatedRect for the scaled size, and starts
    // transparent, so pixels with no source sample stay clear.
    const QRect covered = rotatedRect(scaled.size(), rotation);
    QImage result(covered.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    const auto at = [&](int x, int y) -> uint32_t {
        // Corners outside the bitmap read as 0, fully transparent, so the edges blend towards
        // clear.
        if (x < 0 || y < 0 || x >= scaled.width() || y >= scaled.height())
            return 0;
        return scaled.pixel(x, y);
    };
    // The rotation turns about the bitmap's centre, measured in pixels from its top-left corner.
    const double cx = scaled.width() / 2.0;
    const double cy = scaled.height() / 2.0;
    for (int dy = 0; dy < covered.height(); ++dy) {
        // Takes the output pixel's centre, shifted by the covered rectangle's top-left, as an
        // offset from the source centre.
        const double y = covered.top() + dy + 0.5 - cy;
        for (int dx = 0; dx < covered.width(); ++dx) {
            const double x = covered.left() + dx + 0.5 - cx;
            // Maps back into the source and subtracts 0.5 so that whole numbers fall on source
            // pixel centres. At zero angle, with the covered rectangle at the origin, output pixel
            // dx maps back to sx = dx exactly.
            const double sx = x * rotation.cosine - y * rotation.sine + cx - 0.5;
            const double sy = x * rotation.sine + y * rotation.cosine + cy - 0.5;
            // At sx <= -1 or sx >= width no corner lies inside the bitmap, so the pixel is
            // skipped. A value between -1 and 0 still blends with the first column.
            if (sx <= -1 || sy <= -1 || sx >= scaled.width() || sy >= scaled.height())
                continue;
            // floor, not truncation, so a value in (-1, 0) gives x0 = -1 and uses the zero corner
            // from at.
            const int x0 = static_cast<int>(std::floor(sx));
            const int y0 = static_cast<int>(std::floor(sy));
            // The fraction is quantised to 1/256 with lround, which rounds halves away from zero,
            // so fx runs from 0 to 256. A fraction of 0.25 gives fx = 64.
            const auto fx = static_cast<uint32_t>(std::lround((sx - x0) * 256));
            const auto fy = static_cast<uint32_t>(std::lround((sy - y0) * 256));
            const uint32_t corners[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
            // The four weights always sum to 256 * 256 = 65536, so four equal corners of value c
            // give back c after the shift.
            const uint32_t weights[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
            uint32_t pixel = 0;
            // Each byte, alpha included, is blended with the same weights, so a colour byte can
            // never exceed the alpha byte.
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += ((corners[k] >> shift) & 0xff) * weights[k];
                // Adding 32768 rounds the 16-bit fixed-point result to the nearest value, halves
                // upward.
                pixel |= ((sum + 32768) >> 16) << shift;
            }
            result.setPixel(dx, dy, pixel);
        }
    }
    return result;
}

// A premultiplied bitmap with random pixels, some clear and some opaque, as shapes and pictures have.
QImage randomBitmap(std::mt19937& random, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // kind 0 gives alpha 0 and kind 1 gives alpha 255, while 2 and 3 give random alpha:
            // about a quarter clear, a quarter opaque and half partial.
            const int kind = byte(random) % 4;
            const int alpha = kind == 0 ? 0 : kind == 1 ? 255 : byte(random);
            // qPremultiply scales the colour by alpha, so a clear pixel becomes 0 and every value
            // is valid premultiplied data.
            image.setPixel(x, y, qPremultiply(qRgba(byte(random), byte(random), byte(random), alpha)));
        }
    return image;
}

// Source-over of the layers' bitmaps (unscaled, unrotated) with weight alpha x transparency / 255, one
// pixel at a time: a clear pixel leaves the target, an opaque one replaces it.
QImage referenceComposition(const LayerStack& stack, const QRect& area) {
    // Scales each byte by weight / 255, using (t + (t >> 8) + 128) >> 8 for the division. For 255
    // * 255 = 65025 it gives (65025 + 254 + 128) >> 8 = 255, and a weight of 0 gives 0.
    const auto byteMul = [](uint32_t pixel, uint32_t weight) {
        uint32_t result = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t t = ((pixel >> shift) & 0xff) * weight;
            result |= ((t + (t >> 8) + 128) >> 8) << shift;
        }
        return result;
    };
    // The result covers the area and starts clear. A layer pixel lands at its position plus (x,
    // y), relative to the area's top-left.
    QImage result(area.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    // Layers are painted in index order, so higher indexes end up on top.
    for (int i = 0; i < stack.count(); ++i) {
        const Layer& layer = stack.layer(i);
        if (!layer.visible || layer.transparency <= 0)
            continue;
        for (int y = 0; y < layer.bitmap.height(); ++y)
            for (int x = 0; x < layer.bitmap.width(); ++x) {
                // Layer pixels that fall outside the area are skipped, which covers layers lying
                // partly outside it.
                const QPoint at = layer.position + QPoint(x, y) - area.topLeft();
                if (!result.rect().contains(at))
                    continue;
                uint32_t pixel = layer.bitmap.pixel(x, y);
                // A transparency below 255 scales all four bytes, alpha included, before the alpha
                // cases are chosen.
                if (layer.transparency < 255)
                    pixel = byteMul(pixel, static_cast<uint32_t>(layer.transparency));
                const uint32_t alpha = pixel >> 24;
                // The alpha left after weighting picks the case. Partial alpha adds the source to
                // the target scaled by 255 - alpha.
                if (alpha == 255)
                    result.setPixel(at, pixel);
                else if (alpha != 0)
                    result.setPixel(at, pixel + byteMul(result.pixel(at), 255 - alpha));
            }
    }
    return result;
}

// The gradient's line colours computed in extended precision throughout.
std::vector<QRgb> referenceGradientLines(int width, int height, int color1, int color2, int kind) {
    // Kinds 1 and 3 vary by row and kinds 2 and 4 by column. Kinds 3 and 4 are mirrored about the
    // middle.
    const bool rows = kind == 1 || kind == 3;
    const bool mirrored = kind == 3 || kind == 4;
    const int lines = rows ? height : width;
    // A mirrored gradient reaches color2 at half the lines, so the length can be fractional: 7
    // lines give 3.5.
    const long double length = mirrored ? static_cast<long double>(lines) / 2.0L : lines;
    std::vector<QRgb> result(static_cast<size_t>(lines));
    for (int line = 0; line < lines; ++line) {
        const int i = mirrored && line > lines / 2 ? lines - line : line;
        int value[3];
        for (int c = 0; c < 3; ++c) {
            // Channel c comes from byte c of each colour, the low byte first.
            const int start = (color1 >> (8 * c)) & 0xff;
            // Only the step is rounded to float; the multiply and the add are then done in long
            // double.
            const auto step =
                static_cast<float>(static_cast<long double>(((color2 >> (8 * c)) & 0xff) - start) / length);
            const long double exact = start + static_cast<long double>(i) * step;
            // nearbyint in the default rounding mode sends halves to even, so 2.5 becomes 2. The
            // clamp keeps the result in 0 to 255.
            value[c] = static_cast<int>(std::clamp(std::nearbyint(exact), 0.0L, 255.0L));
        }
        // value[0], taken from the low byte, goes into qRgb's red argument.
        result[static_cast<size_t>(line)] = qRgb(value[0], value[1], value[2]);
    }
    return result;
}

// The key colour pass one pixel at a time: the gradient key takes the gradient, the transparent key
// becomes clear, soft-edge pixels get alpha 50 and all others stay opaque.
QImage referenceKeyColors(const QImage& scratch, const KeyColorPass& pass) {
    // Both keys are compared as QRgb values produced by the same RgbFromColorRef conversion that
    // the test uses to paint them.
    const QRgb transparentKey = RgbFromColorRef(kTransparentKeyColor);
    const QRgb gradientKey = RgbFromColorRef(kGradientKeyColor);
    const int w = scratch.width();
    const int h = scratch.height();
    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Alpha is forced to 255 before any comparison with the keys.
            QRgb pixel = scratch.pixel(x, y) | 0xff000000u;
            // The gradient is substituted first, indexed by row y or column x. A gradient line
            // equal to the transparent key is then cleared by the test below.
            if (pass.gradientLines && pixel == gradientKey)
                pixel = (*pass.gradientLines)[static_cast<size_t>(pass.gradientByRow ? y : x)] | 0xff000000u;
            const bool all = pass.softEdges == SoftEdges::AllSides;
            // Row 1 and column 1 are soft in every mode except None; AllSides adds row h - 2 and
            // column w - 2. When w is 1, column 1 never exists, and when w is 3, column 1 is also
            // w - 2.
            const bool soft = pass.softEdges != SoftEdges::None &&
                              (y == 1 || x == 1 || (all && (y == h - 2 || x == w - 2)));
            // The transparent key takes priority over softening. A soft pixel is premultiplied
            // again with kSoftEdgeAlpha.
            if (pixel == transparentKey)
                pixel = 0;
            else if (soft)
                pixel = qPremultiply(qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), kSoftEdgeAlpha));
            result.setPixel(x, y, pixel);
        }
    return result;
}

} // namespace

// Every slot uses a fixed seed, so a failure repeats with the same inputs.
class ReferenceComparisonTests : public QObject {
    Q_OBJECT

private slots:
    // Every multiple of 1/4096 over the range the loops use, the neighbours of every half, and random values.
    void integerRoundingMatchesLibm() {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> any(-300, 300);
        // Floor and half-even rounding are checked against libm only inside ±1e9, where the int
        // casts are defined. RoundNonNegative is checked only for 0 <= value < 1e9, against
        // lround, which rounds halves away from zero.
        const auto matches = [](double value) {
            if (value > -1e9 && value < 1e9 &&
                (FloorToInt(value) != static_cast<int>(std::floor(value)) ||
                 RoundHalfEvenToInt(value) != static_cast<int>(std::nearbyint(value))))
                return false;
            return value < 0 || value >= 1e9 ||
                   RoundNonNegative(value) == static_cast<std::uint32_t>(std::lround(value));
        };
        std::vector<double> values;
        // Steps of 1/4096 over ±300 give 2457601 values, each exact in double.
        for (int i = -300 * 4096; i <= 300 * 4096; ++i)
            values.push_back(i / 4096.0);
        for (int i = -600; i <= 600; ++i) {
            // These values lie one ulp below and one ulp above each half from -300 to 300, and
            // must round away from the tie.
            values.push_back(std::nextafter(i / 2.0, -1e9));
            values.push_back(std::nextafter(i / 2.0, 1e9));
        }
        // Hermite weights are rounded in 0 .. 2^14.
        std::uniform_real_distribution<double> weight(0, 1 << 14);
        // Even rounds draw from ±300 and odd rounds from the weight range.
        for (int i = 0; i < 1000000; ++i)
            values.push_back(i % 2 == 0 ? any(random) : weight(random));
        for (double value : values)
            if (!matches(value))
                QFAIL(qPrintable(QString::number(value, 'g', 17)));
    }

    void rotationMatchesReference() {
        std::mt19937 random(20261213);
        std::uniform_int_distribution<int> side(1, 70);
        std::uniform_real_distribution<double> anyAngle(-720, 720);
        // Angles near the axes and the diagonals, where sample positions fall on pixel centres and halves.
        const double chosen[] = {0.5, 1,      6,     30,  45,      60,  89.9999,   90.00001,
                                 135, 179.99, 180.5, 225, 270.001, 315, 359.999999};
        for (int round = 0; round < 60; ++round) {
            const QImage bitmap = randomBitmap(random, side(random), side(random));
            // The first 15 rounds take the chosen angles; the remaining 45 take random angles
            // within ±720.
            const double degrees =
                round < static_cast<int>(std::size(chosen)) ? chosen[round] : anyAngle(random);
            const Rotation rotation = normaliseRotation(degrees);
            // Only rotations with quarterTurns below zero are compared with the bilinear
            // reference.
            if (rotation.quarterTurns >= 0)
                continue;
            const QImage expected = referenceRotation(bitmap, rotation);
            const QImage actual = rotateScaledBitmap(bitmap, rotation);
            // QImage equality compares size, format and every pixel.
            QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1 x %2 at %3 degrees")
                                                        .arg(bitmap.width())
                                                        .arg(bitmap.height())
                                                        .arg(degrees)));
        }
    }

    // Random colours, every kind, sizes from one line to far beyond the largest surface.
    void gradientLinesMatchExtendedPrecision() {
        std::mt19937 random(5);
        std::uniform_int_distribution<int> color(0, 0xffffff);
        std::uniform_int_distribution<int> small(1, 700);
        // The first 20 rounds cycle through these large sizes, where i * step grows far from small
        // numbers and float error grows with it.
        const int large[] = {4096, 32768, 65535, 65536, 70001};
        std::vector<QRgb> lines;
        for (int round = 0; round < 400; ++round) {
            const int kind = 1 + round % 4;
            const int size = round < 20 ? large[round % 5] : small(random);
            // Every 7th round starts at 0 and every 11th ends at 0xffffff, covering both ends of
            // the range.
            const int color1 = round % 7 == 0 ? 0 : color(random);
            const int color2 = round % 11 == 0 ? 0xffffff : color(random);
            // Width and height are equal, so row kinds and column kinds both give size lines.
            // lines is an output parameter reused from round to round.
            GradientLineColors(size, size, color1, color2, kind, lines);
            QVERIFY2(lines == referenceGradientLines(size, size, color1, color2, kind),
                     qPrintable(QStringLiteral("kind %1, %2 lines").arg(kind).arg(size)));
        }
    }

    // Scratch surfaces of every small size and some larger ones, sprinkled with both key colours, in each
    // soft-edge mode, without a gradient and with one by rows or columns (one line equal to the
    // transparent key).
    void keyColorPassMatchesReference() {
        std::mt19937 random(11);
        std::uniform_int_distribution<int> side(1, 40);
        std::uniform_int_distribution<int> choice(0, 5);
        std::uniform_int_distribution<int> color(0, 0xffffff);
        for (int round = 0; round < 300; ++round) {
            // The first rounds take every size up to 6 x 6 in each soft-edge mode.
            const bool small = round < 108;
            // 108 = 36 sizes times 3 modes: w = 1 + round % 6, h = 1 + round / 6 % 6, and the mode
            // is round / 36. Round 50 gives 3 x 3 in mode 1.
            const int w = small ? 1 + round % 6 : side(random);
            const int h = small ? 1 + round / 6 % 6 : side(random);
            QImage scratch(w, h, QImage::Format_RGB32);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Picks 0 and 1, each one in six, paint the two keys; any other pick paints a
                    // random colour.
                    const int pick = choice(random);
                    const int value = pick == 0   ? kTransparentKeyColor
                                      : pick == 1 ? kGradientKeyColor
                                                  : color(random);
                    scratch.setPixel(x, y, RgbFromColorRef(value));
                }
            KeyColorPass pass;
            pass.softEdges = static_cast<SoftEdges>(small ? round / 36 : round % 3);
            std::vector<QRgb> lines;
            // round % 4 chooses the gradient: 0 means none, 1 means by rows, and 2 or 3 means by
            // columns.
            if (round % 4 != 0) {
                pass.gradientByRow = round % 4 == 1;
                for (int i = 0; i < (pass.gradientByRow ? h : w); ++i)
                    lines.push_back(i == 0 ? RgbFromColorRef(kTransparentKeyColor)
                                           : static_cast<QRgb>(color(random)));
                // pass keeps only a pointer, so lines must stay alive until the comparison below.
                pass.gradientLines = &lines;
            }
            QImage bitmap;
            QVERIFY(ResolveKeyColors(scratch, pass, bitmap));
            QVERIFY2(bitmap == referenceKeyColors(scratch, pass),
                     qPrintable(QStringLiteral("%1 x %2, round %3").arg(w).arg(h).arg(round)));
        }
    }

    // Stacks of plain layers: the first one covering the whole area or not, opaque, half-transparent and
    // invisible layers, layers partly outside.
    void compositionMatchesReference() {
        std::mt19937 random(99);
        std::uniform_int_distribution<int> side(1, 40);
        std::uniform_int_distribution<int> place(-20, 40);
        std::uniform_int_distribution<int> weight(0, 255);
        for (int round = 0; round < 40; ++round) {
            LayerStack stack;
            const QRect area(place(random), place(random), side(random), side(random));
            // In even rounds the background is at least 61 pixels on each side and sits 3 and 2
            // pixels before the area, which is at most 40 wide, so it covers the whole area.
            const bool backgroundCovers = round % 2 == 0;
            stack.layer(0).bitmap = randomBitmap(random, side(random) + (backgroundCovers ? 60 : 0),
                                                 side(random) + (backgroundCovers ? 60 : 0));
            stack.layer(0).position =
                backgroundCovers ? area.topLeft() - QPoint(3, 2) : QPoint(place(random), place(random));
            // Every fourth round makes the background fully opaque.
            stack.layer(0).transparency = round % 4 == 0 ? 255 : weight(random);
            for (int k = 0; k < 4; ++k) {
                Layer& layer = stack.layer(stack.addLayer());
                layer.bitmap = randomBitmap(random, side(random), side(random));
                layer.position = QPoint(place(random), place(random));
                // Even k gives an opaque layer. Odd k gives a random weight, which can be 0 and is
                // then skipped by the reference.
                layer.transparency = k % 2 == 0 ? 255 : weight(random);
                // A layer is hidden when (round + k) is a multiple of 5.
                layer.visible = (round + k) % 5 != 0;
            }
            QCOMPARE(stack.compose(area), referenceComposition(stack, area));
        }
    }
};

MORLO_TEST(ReferenceComparisonTests)
#include "reference_comparison_tests.moc"
