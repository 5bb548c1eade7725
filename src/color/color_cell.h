#pragma once
// One colour cell of the colour dialog: a 17 by 17 pixel square of its colour that is clicked to choose
// it. Its frame is flat, bumped while the pointer is over it, and lowered while it is the selected cell.
// Arrow keys ask the surrounding grid to move the focus; Space clicks.

#include <QAbstractButton>

namespace morlo {

class ColorCell : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kSize = 17;

    explicit ColorCell(QWidget* parent = nullptr);

    void setColor(int color); // a colour int, red in the low byte
    int color() const { return color_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // The accessible name; when empty the cell is named by its colour ("#RRGGBB"). The accessible
    // description always gives the colour.
    void setCaption(const QString& caption);

    QSize sizeHint() const override { return {kSize, kSize}; }

signals:
    void navigate(int columns, int rows);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateAccessibleTexts();

    int color_ = 0;
    bool selected_ = false;
    QString caption_;
};

} // namespace morlo
