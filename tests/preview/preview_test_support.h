#pragma once
// Animations for the tests of the GIF windows, and a picture of windows side by side for a person to look
// at.

#include "gif/gif_test_support.h"
#include "output/create_gif.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace morlo::test {

// `output` holds `frames` frames of width x height on one global table of `colors` different colours, each
// used by every frame; frame f has the pixel index (x + y + f) mod colors and a delay of `delay`.
inline void BuildAnimation(GifOutput& output, int width, int height, int frames, int colors, int delay = 10) {
    gif::GifImage& image = output.OutputGIF;
    image.ClearImage();
    const gif::Palette table = gif::test::distinctPalette(colors);
    image.globalColorMap().importPalette(table);
    for (int f = 0; f < frames; ++f) {
        gif::IndexedBitmap bitmap;
        bitmap.width = width;
        bitmap.height = height;
        bitmap.palette = table;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bitmap.indices.push_back(static_cast<std::uint8_t>((x + y + f) % colors));
        gif::GifFrame& frame = image.AppendBitmap(bitmap);
        frame.localColorMap().clear();
        gif::GraphicControlExtension& control = frame.addControlExtension();
        control.disposal = 1;
        control.delay = static_cast<std::uint16_t>(delay);
    }
}

// The colour of pixel (x, y) of frame `f` through the global table.
inline QRgb PixelColor(const gif::GifImage& image, int f, int x, int y) {
    const gif::GifFrame& frame = image.frame(f);
    return gif::test::toQRgb(
        image.globalColorMap().entry(frame.pixels[static_cast<std::size_t>(y * frame.width + x)]));
}

// Grabs the windows and puts them side by side, top-aligned, into MORLO_SCREENSHOT_DIR/<name>.png when
// that variable is set. Returns the picture.
inline QImage SideBySide(const QList<QWidget*>& windows, const QString& name) {
    QList<QImage> shots;
    int width = 0, height = 0;
    for (QWidget* window : windows) {
        shots << window->grab().toImage();
        width += shots.last().width() + 8;
        height = std::max(height, shots.last().height());
    }
    QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    int left = 0;
    for (const QImage& shot : shots) {
        painter.drawImage(left, 0, shot);
        left += shot.width() + 8;
    }
    painter.end();
    const QString folder = qEnvironmentVariable("MORLO_SCREENSHOT_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    return picture;
}

} // namespace morlo::test
