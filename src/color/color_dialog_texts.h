#pragma once
// The texts of the colour dialog and its colour picker, English by default; a language replaces them.

#include <QString>

namespace morlo {

struct ColorPickerTexts {
    QString red = QStringLiteral("Red");
    QString green = QStringLiteral("Green");
    QString blue = QStringLiteral("Blue");
    // Short captions beside the red, green and blue boxes.
    QString redShort = QStringLiteral("R:");
    QString greenShort = QStringLiteral("G:");
    QString blueShort = QStringLiteral("B:");
    QString hue = QStringLiteral("Hue");
    QString field = QStringLiteral("Saturation and brightness");
};

struct ColorDialogTexts {
    QString caption = QStringLiteral(" Select Color");
    QString calculator = QStringLiteral("Gradient Calculator >>");
    QString storeColors = QStringLiteral("Store Gradient Colors");
    QString startColor = QStringLiteral("Start Color:");
    QString endColor = QStringLiteral("End Color:");
    QString ok = QStringLiteral("OK");
    QString cancel = QStringLiteral("Cancel");
    // The hex field's message: the field's text followed by invalidHex, in a box titled errorTitle.
    QString errorTitle = QStringLiteral("Error");
    QString invalidHex = QStringLiteral(" is not a valid color value. Enter a HEX value (#RRGGBB).");
    // Accessible names of controls that show no caption.
    QString hexField = QStringLiteral("Color as #RRGGBB");
    QString currentColor = QStringLiteral("Chosen color");
    QString fixedColors = QStringLiteral("Fixed colors");
    QString gradientColors = QStringLiteral("Gradient colors");
    ColorPickerTexts picker;
};

} // namespace morlo
