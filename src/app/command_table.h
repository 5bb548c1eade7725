#pragma once
// The menus and toolbars of the main window as data: every command with its language key (which is also
// the object name of its menu item, "mnu" + word, and of its toolbar button, "btn" + word), its English
// caption, shortcut and icon. The main window builds its menus and toolbars from these tables and routes
// each command in one line.

#include <QKeySequence>
#include <QString>
#include <vector>

namespace morlo {

struct CommandSpec {
    QString word;          // "Save": the menu item is mnuSave, the toolbar button btnSave
    QString caption;       // English caption
    QKeySequence shortcut; // may be empty
    QString icon;          // name of the command icon; empty for none
};

// An entry of a menu: a command, a separator (empty word), or a submenu filled by the main window
// (word starting with "sub:", e.g. "sub:RecentFiles").
struct MenuSpec {
    QString word;    // "File": the menu is mnuFile
    QString caption; // "&File"
    std::vector<QString> entries;
};

// Every command of the menus and toolbars, in no particular order.
const std::vector<CommandSpec>& Commands();
const CommandSpec* FindCommand(const QString& word);

// The menu bar, left to right.
const std::vector<MenuSpec>& Menus();

// The main toolbar (an empty word is a separator, "FrameNr" the frame number box) and the object toolbar.
const std::vector<QString>& MainToolbar();
const std::vector<QString>& ObjectToolbar();

} // namespace morlo
