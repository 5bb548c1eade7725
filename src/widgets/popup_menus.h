#pragma once
// Popup menus that keyboard and screen-reader users can work: a menu opened from the keyboard starts on
// its first enabled item, which moves the focus into it, so that a screen reader announces the menu and
// the item and the arrow keys work at once. A menu opened with the mouse shows with no item chosen.

#include <QPoint>

class QMenu;

namespace morlo {

void ShowPopupMenu(QMenu* menu, QPoint globalPosition, bool fromKeyboard);

} // namespace morlo
