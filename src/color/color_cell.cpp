/*
 * Implements the colour dialog's cell: a fixed-size square button filled with its colour, framed
 * by selection or hover, with a dotted focus mark. setColor and setCaption rebuild the accessible
 * name and description from the caption and the colour's hex text. setSelected and the enter and
 * leave events only trigger a repaint, because paintEvent reads selected_, underMouse and focus
 * directly. Arrow keys become navigate signals instead of moving anything here.
 */
#include "color/color_cell.h"

#include "document/color_rules.h"
#include "render/color_ref.h"

#include <QKeyEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace morlo {

ColorCell::ColorCell(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(kSize, kSize);
    setFocusPolicy(Qt::StrongFocus);
    updateAccessibleTexts();
}

void ColorCell::setColor(int color) {
    // An unchanged colour returns early, so when the dialog sets every cell on each update only
    // the cells that differ repaint.
    if (color == color_)
        return;
    color_ = color;
    updateAccessibleTexts();
    update();
}

void ColorCell::setSelected(bool selected) {
    if (selected == selected_)
        return;
    selected_ = selected;
    update();
}

void ColorCell::setCaption(const QString& caption) {
    caption_ = caption;
    updateAccessibleTexts();
}

void ColorCell::updateAccessibleTexts() {
    const QString hex = ColorToHTMLColor(color_);
    setAccessibleName(caption_.isEmpty() ? hex : caption_);
    setAccessibleDescription(hex);
}

void ColorCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor fill = QColor::fromRgb(RgbFromColorRef(ResolveColor(color_)));
    painter.fillRect(rect(), fill);
    // Selection wins over hover: a selected cell under the pointer keeps its lowered panel.
    if (selected_)
        qDrawWinPanel(&painter, rect(), palette(), true);
    else if (underMouse() && isEnabled())
        qDrawShadePanel(&painter, rect(), palette(), false, 1);
    if (hasFocus()) {
        // Dark on light colours, light on dark ones, so that the focus shows on every cell.
        const QColor mark = fill.lightness() > 128 ? Qt::black : Qt::white;
        painter.setPen(QPen(mark, 1, Qt::DotLine));
        // Inset 3 pixels on each side; the extra pixel on the right and bottom allows for drawRect
        // with a one-pixel pen reaching one pixel past the rectangle.
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void ColorCell::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    update();
}

void ColorCell::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
}

void ColorCell::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        emit navigate(-1, 0);
        return;
    case Qt::Key_Right:
        emit navigate(1, 0);
        return;
    case Qt::Key_Up:
        emit navigate(0, -1);
        return;
    case Qt::Key_Down:
        emit navigate(0, 1);
        return;
    default:
        // Other keys, Space among them, go to QAbstractButton, which does the clicking.
        QAbstractButton::keyPressEvent(event);
    }
}

} // namespace morlo
