/*
 * Pops a menu up at a screen position and, when opened from the keyboard, makes its first usable
 * item active.
 */
#include "widgets/popup_menus.h"

#include <QAction>
#include <QMenu>

namespace morlo {

void ShowPopupMenu(QMenu* menu, QPoint globalPosition, bool fromKeyboard) {
    menu->popup(globalPosition);
    if (!fromKeyboard)
        return;
    for (QAction* item : menu->actions()) {
        // Disabled, hidden and separator entries are skipped; when none is usable, no item is
        // active.
        if (item->isEnabled() && item->isVisible() && !item->isSeparator()) {
            menu->setActiveAction(item);
            break;
        }
    }
}

} // namespace morlo
