#pragma once
// The small arrow button beside a row of the inspector that copies the row's value to every frame. Its
// caption turns red once the value was applied, and back to normal when the row is edited again.

#include <QToolButton>

namespace morlo {

class ApplyArrow : public QToolButton {
    Q_OBJECT
public:
    explicit ApplyArrow(const QString& name, QWidget* parent = nullptr) : QToolButton(parent) {
        setObjectName(name);
        setText(QStringLiteral("--->"));
        setAutoRaise(false);
        setFixedWidth(fontMetrics().horizontalAdvance(text()) + 10);
    }

    bool isRed() const { return red_; }
    void setRed(bool red) {
        if (red == red_)
            return;
        red_ = red;
        QPalette colours = palette();
        colours.setColor(QPalette::ButtonText,
                         red ? QColor(255, 0, 0) : QPalette().color(QPalette::ButtonText));
        setPalette(colours);
    }

private:
    bool red_ = false;
};

} // namespace morlo
