#pragma once
// Helpers of the window tests: grabbing a window as a picture and finding clipped texts.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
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

// The object names of the visible labels, check boxes, radio buttons and push buttons below `root` that are
// narrower than their text needs.
inline QStringList ClippedTexts(const QWidget& root) {
    QStringList clipped = ClippedLabels(root);
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&root) || button->text().isEmpty())
            continue;
        // A check box or radio button needs its indicator besides the text; other buttons their text and a
        // little room on either side.
        const bool indicator =
            qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
        const int need = indicator ? button->minimumSizeHint().width()
                                   : button->fontMetrics().horizontalAdvance(button->text()) + 4;
        if (button->width() < need)
            clipped << button->objectName();
    }
    return clipped;
}

} // namespace morlo::test
