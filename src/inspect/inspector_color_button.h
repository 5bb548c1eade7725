#pragma once
// A stand-in for the shared colour button until it lands: a push button that paints a line colour (red in
// the low byte) over its face, or only the face when it has no colour to show.

#include "render/color_ref.h"

#include <QPainter>
#include <QPushButton>

namespace morlo {

class InspectorColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit InspectorColorButton(QWidget* parent = nullptr) : QPushButton(parent) {}

    void setColor(int color) {
        color_ = color & 0xffffff;
        hasColor_ = true;
        update();
    }
    void clearColor() {
        hasColor_ = false;
        update();
    }
    int color() const { return color_; }
    bool hasColor() const { return hasColor_; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        if (!hasColor_)
            return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Shadow));
        painter.setBrush(QColor::fromRgb(RgbFromColorRef(color_)));
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }

private:
    int color_ = 0;
    bool hasColor_ = false;
};

} // namespace morlo
