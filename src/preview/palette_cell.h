#pragma once
// One colour cell of the palette window: a 14 by 14 pixel panel with a flat frame that sinks while the
// pointer is over it. A mouse press, or Space, Return or the menu key while it has the focus, asks for
// the cell's menu.

#include <QFrame>
#include <functional>

namespace morlo {

class PaletteCell : public QFrame {
public:
    static constexpr int kSize = 14;

    PaletteCell(int index, QWidget* parent);

    int index() const { return index_; }
    // Shows `rgb` with its hint, or, without a colour, the button face (the cell is then hidden).
    void showColor(QRgb rgb, const QString& hint, const QString& accessibleName);
    void showNothing();

    // Receives the cell's index and the global position for the menu.
    std::function<void(int index, QPoint globalPosition, bool fromKeyboard)> menuRequested;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setFill(const QColor& color);

    int index_;
};

} // namespace morlo
