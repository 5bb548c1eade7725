#pragma once
// Helpers of the window tests: grabbing a window as a picture and finding clipped texts.

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QWidget>

namespace morlo::test {

// Grabs the widget as a person would see it. When MORLO_SCREENSHOT_DIR is set, the picture is also saved
// there as <objectName>[-suffix].png, so that the windows can be looked at after a test run.
inline QImage GrabWindow(QWidget& widget, const QString& suffix = QString()) {
    const QImage image = widget.grab().toImage();
    const QString folder = qEnvironmentVariable("MORLO_SCREENSHOT_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        const QString name = widget.objectName() + (suffix.isEmpty() ? QString() : QLatin1Char('-') + suffix);
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
    return image;
}

// The object names of the visible labels below `root` that are smaller than their text needs.
inline QStringList ClippedLabels(const QWidget& root) {
    QStringList clipped;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&root) || label->text().isEmpty())
            continue;
        const QSize need =
            label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->minimumSizeHint();
        if (label->width() < need.width() || label->height() < need.height())
            clipped << label->objectName();
    }
    return clipped;
}

} // namespace morlo::test
