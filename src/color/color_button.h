#pragma once
// A button whose face is a colour: the colour buttons of the inspectors and the export dialog. Without a
// colour, and while disabled, the face is the system's button face. The accessible name is the button's
// label or hint (set it with setAccessibleName); the accessible description says the colour as "#RRGGBB".

#include <QPushButton>
#include <optional>

namespace morlo {

class ColorButton : public QPushButton {
    Q_OBJECT

public:
    explicit ColorButton(QWidget* parent = nullptr);

    // `color` is a colour int, red in the low byte.
    void setColor(int color);
    // No colour to show: the button-face look.
    void clearColor();
    std::optional<int> color() const { return color_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateDescription();

    std::optional<int> color_;
};

} // namespace morlo
