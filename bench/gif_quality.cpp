/*
 * Decodes the GIF with Qt's reader into a timeline of pictures and their start times, then walks
 * the composed frames on their own clock of delays, compares each with the decoded picture on
 * screen when it starts, and turns the summed squared channel differences into one PSNR.
 */
#include "gif_quality.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace morlo::bench {

double AnimationPsnr(const QByteArray& gif, const std::vector<QImage>& frames,
                     const std::vector<int>& delaysMs) {
    QByteArray data = gif;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    std::vector<QImage> shown;
    std::vector<long long> starts; // when each decoded picture appears, in milliseconds
    long long time = 0;
    QImage image;
    while (reader.read(&image)) {
        shown.push_back(image.convertToFormat(QImage::Format_RGB32));
        starts.push_back(time);
        // A delay of 0 still advances the clock by 1 ms, so start times rise strictly and each
        // moment maps to one picture.
        time += std::max(1, reader.nextImageDelay());
    }
    if (shown.empty() || frames.empty() || shown.front().size() != frames.front().size())
        return 0;
    double squares = 0;
    double values = 0;
    long long at = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // upper_bound finds the first picture starting after `at`, and the one before it is on
        // screen: starts 0, 100, 200 with at = 150 give k = 1. starts[0] is 0 and `at` is never
        // negative, so k cannot wrap.
        const auto k =
            static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
        const QImage want = frames[i].convertToFormat(QImage::Format_RGB32);
        const QImage& got = shown[k];
        for (int y = 0; y < want.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(want.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(got.constScanLine(y));
            for (int x = 0; x < want.width(); ++x) {
                const double dr = qRed(a[x]) - qRed(b[x]);
                const double dg = qGreen(a[x]) - qGreen(b[x]);
                const double db = qBlue(a[x]) - qBlue(b[x]);
                squares += dr * dr + dg * dg + db * db;
            }
        }
        values += 3.0 * want.width() * want.height();
        at += std::max(1, i < delaysMs.size() ? delaysMs[i] : 0);
    }
    if (squares == 0)
        return 99;
    return 10 * std::log10(255.0 * 255.0 / (squares / values));
}

} // namespace morlo::bench
