/*
 * Implements the picker's saturation-brightness field and hue strip, which share the frame, marker
 * and step helpers. Each widget has a silent setter for the program and a private userSets for the
 * user. userSets clamps, drops values equal to the current ones, stores through the setter and
 * only then emits; every mouse and key handler goes through it. Positions map linearly between the
 * inner rectangle and the value ranges, 0 to 255 for saturation and brightness and 0 to 359 for
 * hue, in painting and in picking alike.
 */
#include "color/color_field.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace morlo {

namespace {

constexpr int kMaxHue = 359;
constexpr int kMaxLevel = 255;

// Arrow keys move by one step, with Shift or Page Up and Page Down by a large one.
int StepOf(const QKeyEvent& event, int small, int large) {
    // The callers pass 16 as the large step for the field and 15 for the strip.
    return event.modifiers() & Qt::ShiftModifier ? large : small;
}

// The frame around both parts: the highlight colour while focused, so the keyboard user sees where keys go.
void DrawFrame(QPainter& painter, const QWidget& widget) {
    painter.setBrush(Qt::NoBrush);
    const bool focused = widget.hasFocus();
    painter.setPen(QPen(widget.palette().color(focused ? QPalette::Highlight : QPalette::Dark), 1));
    painter.drawRect(widget.rect().adjusted(0, 0, -1, -1));
}

// The painted area inside the one-pixel frame.
QRect InsideFrame(const QWidget& widget) {
    // One pixel in from each edge, the width of the frame DrawFrame draws.
    return widget.rect().adjusted(1, 1, -1, -1);
}

// A ring that shows on light and dark colours alike.
void DrawMarker(QPainter& painter, QPoint centre) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    // A black ring of radius 4 around a white one of radius 3, so one of them contrasts with any
    // colour beneath.
    painter.drawEllipse(centre, 4, 4);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawEllipse(centre, 3, 3);
}

} // namespace

SaturationValueField::SaturationValueField(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
}

void SaturationValueField::setHue(int hue) {
    hue_ = std::clamp(hue, 0, kMaxHue);
    update();
}

void SaturationValueField::setValues(int saturation, int value) {
    saturation_ = std::clamp(saturation, 0, kMaxLevel);
    value_ = std::clamp(value, 0, kMaxLevel);
    update();
}

void SaturationValueField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inner = InsideFrame(*this);
    // Full colour of the hue, faded to white on the left and to black at the bottom: the colour at any
    // point is then exactly that of its saturation and brightness.
    painter.fillRect(inner, QColor::fromHsv(hue_, kMaxLevel, kMaxLevel));
    QLinearGradient white(inner.topLeft(), inner.topRight());
    white.setColorAt(0, Qt::white);
    white.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(inner, white);
    QLinearGradient black(inner.topLeft(), inner.bottomLeft());
    black.setColorAt(0, QColor(0, 0, 0, 0));
    black.setColorAt(1, Qt::black);
    painter.fillRect(inner, black);
    DrawFrame(painter, *this);
    // Antialiasing is switched on only after the fills and the frame, so only the marker's rings
    // are smoothed.
    painter.setRenderHint(QPainter::Antialiasing);
    // Saturation 255 maps to the last inner column; with inner width 98, saturation 128 gives x =
    // left + 128 * 97 / 255 = left + 48.
    const int x = inner.left() + saturation_ * (inner.width() - 1) / kMaxLevel;
    // Brightness runs upward: value 255 is the top row, value 0 the bottom one.
    const int y = inner.top() + (kMaxLevel - value_) * (inner.height() - 1) / kMaxLevel;
    DrawMarker(painter, {x, y});
}

void SaturationValueField::userSets(int saturation, int value) {
    saturation = std::clamp(saturation, 0, kMaxLevel);
    value = std::clamp(value, 0, kMaxLevel);
    // Equal values after clamping return early, so a drag within one pixel or past an edge emits
    // nothing.
    if (saturation == saturation_ && value == value_)
        return;
    setValues(saturation, value);
    emit changed(saturation_, value_);
}

void SaturationValueField::pickAt(QPoint position) {
    const QRect inner = InsideFrame(*this);
    // The inverse of the paint mapping, with max(1, ...) keeping a tiny field from dividing by
    // zero. With inner width 98, a click at offset 48 gives 48 * 255 / 97 = 126, so a painted 128
    // reads back as 126. Points beyond the edges give values outside 0 to 255 that userSets
    // clamps.
    const int saturation = (position.x() - inner.left()) * kMaxLevel / std::max(1, inner.width() - 1);
    const int value = kMaxLevel - (position.y() - inner.top()) * kMaxLevel / std::max(1, inner.height() - 1);
    userSets(saturation, value);
}

void SaturationValueField::mousePressEvent(QMouseEvent* event) {
    // Only a left press picks; moves then follow while the left button is held.
    if (event->button() == Qt::LeftButton)
        pickAt(event->position().toPoint());
}

void SaturationValueField::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        pickAt(event->position().toPoint());
}

void SaturationValueField::keyPressEvent(QKeyEvent* event) {
    const int step = StepOf(*event, 1, 16);
    switch (event->key()) {
    case Qt::Key_Left:
        userSets(saturation_ - step, value_);
        break;
    case Qt::Key_Right:
        userSets(saturation_ + step, value_);
        break;
    case Qt::Key_Up:
        userSets(saturation_, value_ + step);
        break;
    case Qt::Key_Down:
        userSets(saturation_, value_ - step);
        break;
    case Qt::Key_PageUp:
        // Page Up and Page Down step by 16 with or without Shift.
        userSets(saturation_, value_ + 16);
        break;
    case Qt::Key_PageDown:
        userSets(saturation_, value_ - 16);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

HueStrip::HueStrip(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void HueStrip::setHue(int hue) {
    hue_ = std::clamp(hue, 0, kMaxHue);
    update();
}

void HueStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inner = InsideFrame(*this);
    QLinearGradient hues(inner.topLeft(), inner.bottomLeft());
    for (int step = 0; step <= 6; ++step)
        hues.setColorAt(step / 6.0, QColor::fromHsv(std::min(step * 60, kMaxHue), kMaxLevel, kMaxLevel));
    painter.fillRect(inner, hues);
    DrawFrame(painter, *this);
    // Hue 0 is at the top of the inner area, 359 at the bottom.
    const int y = inner.top() + hue_ * (inner.height() - 1) / kMaxHue;
    // A bar across the strip, dark with a light core.
    painter.fillRect(QRect(0, y - 2, width(), 5), Qt::black);
    painter.fillRect(QRect(1, y - 1, width() - 2, 3), Qt::white);
}

void HueStrip::userSets(int hue) {
    hue = std::clamp(hue, 0, kMaxHue);
    if (hue == hue_)
        return;
    setHue(hue);
    emit hueChanged(hue_);
}

void HueStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        mouseMoveEvent(event);
}

void HueStrip::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QRect inner = InsideFrame(*this);
    // With inner height 98, a click 49 pixels below the top gives 49 * 359 / 97 = 181.
    userSets((event->position().toPoint().y() - inner.top()) * kMaxHue / std::max(1, inner.height() - 1));
}

void HueStrip::keyPressEvent(QKeyEvent* event) {
    const int step = StepOf(*event, 1, 15);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        // Up and Left lower the hue, moving the bar toward the top.
        userSets(hue_ - step);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        userSets(hue_ + step);
        break;
    case Qt::Key_PageUp:
        // The page keys step by 30 with or without Shift.
        userSets(hue_ - 30);
        break;
    case Qt::Key_PageDown:
        userSets(hue_ + 30);
        break;
    case Qt::Key_Home:
        userSets(0);
        break;
    case Qt::Key_End:
        userSets(kMaxHue);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace morlo
