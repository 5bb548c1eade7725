#pragma once
// The colour picker of the colour dialog: a saturation and brightness field with a hue strip beside it, and
// red, green and blue boxes. The program sets a colour silently; every colour the user chooses (mouse,
// arrow keys or typed values) is reported with colorChanged.

#include "color/color_dialog_texts.h"

#include <QWidget>

class QLabel;
class QSpinBox;

namespace morlo {

class HueStrip;
class SaturationValueField;

class ColorPicker : public QWidget {
    Q_OBJECT

public:
    explicit ColorPicker(QWidget* parent = nullptr);

    // Shows `color` (a colour int, red in the low byte) without reporting it.
    void setColor(int color);
    int color() const { return color_; }
    void setTexts(const ColorPickerTexts& texts);

signals:
    void colorChanged(int color);

private:
    void fieldChanged(int saturation, int value);
    void hueChanged(int hue);
    void boxesChanged();
    // Takes hue, saturation and brightness from `color_`; a grey keeps the hue shown, black the saturation.
    void takeHsvFromColor();
    void showColor();

    SaturationValueField* field_;
    HueStrip* hueStrip_;
    QSpinBox* boxes_[3];  // red, green, blue
    QLabel* captions_[3]; // "R:", "G:", "B:"
    int color_ = 0;
    int hue_ = 0;
    int saturation_ = 0;
    int value_ = 0;
    bool showing_ = false; // set while the boxes are written, so their changes are not taken as the user's
};

} // namespace morlo
