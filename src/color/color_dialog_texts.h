#pragma once
// The texts of the colour dialog and its colour picker, from the language table.

#include "lang/shown_texts.h"

#include <QString>

namespace morlo {

struct ColorPickerTexts {
    // The texts of `shown` (English by default).
    explicit ColorPickerTexts(const ShownTexts& shown = EnglishTexts());

    QString red;
    QString green;
    QString blue;
    // Short captions beside the red, green and blue boxes.
    QString redShort;
    QString greenShort;
    QString blueShort;
    QString hue;
    QString field;
};

struct ColorDialogTexts {
    // The texts of `shown` (English by default).
    explicit ColorDialogTexts(const ShownTexts& shown = EnglishTexts());

    QString caption;
    QString calculator;
    QString storeColors;
    QString startColor;
    QString endColor;
    QString ok;
    QString cancel;
    // The hex field's message, "%f" the field's text, in a box titled errorTitle ("Error", not translated).
    QString errorTitle = QStringLiteral("Error");
    QString invalidHex;
    // Accessible names of controls that show no caption.
    QString hexField;
    QString currentColor;
    QString fixedColors;
    QString gradientColors;
    ColorPickerTexts picker;
};

} // namespace morlo
