/*
 * Paints a push button whose face is filled with a colour int, and keeps the accessible
 * description in step with that colour. setColor and clearColor store or drop the optional colour,
 * refresh the description and repaint. changeEvent refreshes the description when the enabled
 * state flips. The description and the painted face follow one rule: a colour shows only while one
 * is set and the button is enabled.
 */
#include "color/color_button.h"

#include "document/color_rules.h"
#include "render/color_ref.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace morlo {

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {
    updateDescription();
}

void ColorButton::setColor(int color) {
    color_ = color;
    updateDescription();
    update();
}

void ColorButton::clearColor() {
    color_.reset();
    updateDescription();
    update();
}

QSize ColorButton::sizeHint() const {
    // At least 40 by 21 pixels, so a button with a short or empty label still shows a usable face;
    // a larger style hint wins.
    return QPushButton::sizeHint().expandedTo({40, 21});
}

void ColorButton::updateDescription() {
    setAccessibleDescription(color_ && isEnabled() ? ColorToHTMLColor(*color_) : QString());
}

void ColorButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateDescription();
}

void ColorButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the bevel and the focus; the face inside the bevel is the colour.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    if (!color_ || !isEnabled())
        return;
    const QRect face =
        style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(1, 1, -1, -1);
    // The stored int goes through ResolveColor and RgbFromColorRef on every paint rather than
    // being converted once in setColor.
    painter.fillRect(face, QColor::fromRgb(RgbFromColorRef(ResolveColor(*color_))));
}

} // namespace morlo
