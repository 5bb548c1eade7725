/*
 * Keeps one colour in two forms that must agree: the colour int color_ and the hue, saturation and
 * value kept beside it. Each user edit comes from the field, the hue strip or a spin box. It
 * updates the members from that source, then showColor writes every widget back from the members,
 * and colorChanged is emitted. setColor takes the same path without the signal. showColor writes
 * the spin boxes with showing_ set, so the valueChanged signals this raises reach boxesChanged and
 * return at once instead of being read back as a new colour.
 */
#include "color/color_picker.h"

#include "color/color_field.h"
#include "document/color_rules.h"
#include "render/color_ref.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace morlo {

// The field and the hue strip each span rows 0 to 3. The three captioned boxes fill rows 0 to 2
// beside them, and row 3 stretches so that the boxes stay at the top. The closing showColor makes
// the widgets show color_ 0 before any setColor.
ColorPicker::ColorPicker(QWidget* parent) : QWidget(parent) {
    field_ = new SaturationValueField(this);
    field_->setObjectName(QStringLiteral("pickerField"));
    hueStrip_ = new HueStrip(this);
    hueStrip_->setObjectName(QStringLiteral("pickerHue"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);
    layout->addWidget(field_, 0, 0, 4, 1);
    layout->addWidget(hueStrip_, 0, 1, 4, 1);
    static const char* const kNames[3] = {"pickerRed", "pickerGreen", "pickerBlue"};
    for (int channel = 0; channel < 3; ++channel) {
        captions_[channel] = new QLabel(this);
        captions_[channel]->setTextFormat(Qt::PlainText);
        boxes_[channel] = new QSpinBox(this);
        boxes_[channel]->setObjectName(QLatin1String(kNames[channel]));
        boxes_[channel]->setRange(0, 255);
        captions_[channel]->setBuddy(boxes_[channel]);
        layout->addWidget(captions_[channel], channel, 2, Qt::AlignRight);
        layout->addWidget(boxes_[channel], channel, 3);
        // All three boxes share one slot, which reads every box, so it does not need to know which
        // box changed.
        connect(boxes_[channel], &QSpinBox::valueChanged, this, &ColorPicker::boxesChanged);
    }
    layout->setRowStretch(3, 1);
    connect(field_, &SaturationValueField::changed, this, &ColorPicker::fieldChanged);
    connect(hueStrip_, &HueStrip::hueChanged, this, &ColorPicker::hueChanged);
    setTexts(ColorPickerTexts());
    showColor();
}

void ColorPicker::setTexts(const ColorPickerTexts& texts) {
    const QString names[3] = {texts.red, texts.green, texts.blue};
    const QString shortNames[3] = {texts.redShort, texts.greenShort, texts.blueShort};
    for (int channel = 0; channel < 3; ++channel) {
        captions_[channel]->setText(shortNames[channel]);
        boxes_[channel]->setAccessibleName(names[channel]);
    }
    field_->setAccessibleName(texts.field);
    hueStrip_->setAccessibleName(texts.hue);
}

void ColorPicker::setColor(int color) {
    color_ = ResolveColor(color);
    // The HSV members must be refreshed before showColor, because showColor reads them rather than
    // color_ for the field and the strip.
    takeHsvFromColor();
    showColor();
}

void ColorPicker::takeHsvFromColor() {
    int hue = 0, saturation = 0, value = 0;
    // getHsv reports hue -1 for a grey, so a grey such as 0x808080 leaves hue_ as it was. For
    // black (value 0) the saturation is kept too, so moving the field down to black and back up
    // returns to the same tint.
    QColor::fromRgb(RgbFromColorRef(color_)).getHsv(&hue, &saturation, &value);
    if (hue >= 0)
        hue_ = hue;
    if (value > 0)
        saturation_ = saturation;
    value_ = value;
}

void ColorPicker::showColor() {
    showing_ = true;
    const QRgb rgb = RgbFromColorRef(color_);
    boxes_[0]->setValue(qRed(rgb));
    boxes_[1]->setValue(qGreen(rgb));
    boxes_[2]->setValue(qBlue(rgb));
    showing_ = false;
    field_->setHue(hue_);
    field_->setValues(saturation_, value_);
    hueStrip_->setHue(hue_);
    const QString hex = ColorToHTMLColor(color_);
    field_->setAccessibleDescription(hex);
    hueStrip_->setAccessibleDescription(QString::number(hue_));
}

void ColorPicker::fieldChanged(int saturation, int value) {
    saturation_ = saturation;
    value_ = value;
    // The hue comes from hue_ rather than from the new colour, so a point on the field's grey edge
    // keeps the chosen hue.
    color_ = ColorRefFromRgb(QColor::fromHsv(hue_, saturation_, value_).rgb());
    showColor();
    emit colorChanged(color_);
}

void ColorPicker::hueChanged(int hue) {
    hue_ = hue;
    color_ = ColorRefFromRgb(QColor::fromHsv(hue_, saturation_, value_).rgb());
    showColor();
    emit colorChanged(color_);
}

void ColorPicker::boxesChanged() {
    // showColor writes the boxes one at a time, and without this return each write would build a
    // colour from a mix of new and old box values.
    if (showing_)
        return;
    // Red goes in the low byte, green in the next and blue in the third. With each box limited to
    // 0 to 255 the bytes never overlap: 255, 128, 0 gives 255 | 128 << 8 = 0x80FF.
    color_ = boxes_[0]->value() | boxes_[1]->value() << 8 | boxes_[2]->value() << 16;
    takeHsvFromColor();
    showColor();
    emit colorChanged(color_);
}

} // namespace morlo
