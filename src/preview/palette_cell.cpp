/*
 * Draws one palette cell as a QFrame whose Window colour is the fill and whose frame style and
 * line width show hover and focus. A cell starts hidden on the button face; showColor fills and
 * shows it, and showNothing clears and hides it. Mouse presses and the keys Space, Return, Enter
 * and Menu all go to the menuRequested callback with the cell's index; while that callback is
 * empty they do nothing.
 */
#include "preview/palette_cell.h"

#include "widgets/plain_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace morlo {

PaletteCell::PaletteCell(int index, QWidget* parent) : QFrame(parent), index_(index) {
    // The object name carries the index, so cell 37 is named "Cell37".
    setObjectName(QStringLiteral("Cell%1").arg(index));
    setFixedSize(kSize, kSize);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    // StrongFocus lets the cell take the focus by Tab and by click, so its menu can be opened from
    // the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    showNothing();
}

void PaletteCell::setFill(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
}

void PaletteCell::showColor(QRgb rgb, const QString& hint, const QString& accessibleName) {
    setFill(QColor::fromRgb(rgb));
    setToolTip(PlainToolTip(hint));
    setAccessibleName(accessibleName);
    show();
}

void PaletteCell::showNothing() {
    setFill(QApplication::palette().color(QPalette::Button));
    setToolTip(QString());
    setAccessibleName(QString());
    hide();
}

void PaletteCell::mousePressEvent(QMouseEvent* event) {
    // From the mouse the menu opens at the pointer; from the keyboard it opens at the cell's
    // centre.
    if (menuRequested)
        menuRequested(index_, event->globalPosition().toPoint(), false);
}

void PaletteCell::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Menu) {
        // Other keys are passed on to QFrame's own handling.
        QFrame::keyPressEvent(event);
        return;
    }
    if (menuRequested)
        menuRequested(index_, mapToGlobal(rect().center()), true);
}

void PaletteCell::enterEvent(QEnterEvent* event) {
    QFrame::enterEvent(event);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void PaletteCell::leaveEvent(QEvent* event) {
    QFrame::leaveEvent(event);
    setFrameStyle(QFrame::Box | QFrame::Plain);
}

// The cell with the keyboard focus has a thicker frame.
void PaletteCell::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    setLineWidth(2);
}

void PaletteCell::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    setLineWidth(1);
}

} // namespace morlo
