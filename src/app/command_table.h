#pragma once
// The menus and toolbars of the main window as data: every command with its word (the object name of its
// menu item is "mnu" + word, that of its toolbar button "btn" + word), the language key of its caption,
// its shortcut and icon. The main window builds its menus and toolbars from these tables and routes
// each command in one line.

#include <QKeySequence>
#include <QString>
#include <vector>

namespace morlo {

struct CommandSpec {
    QString word;          // "Save": the menu item is mnuSave, the toolbar button btnSave
    QString key;           // language key of the caption ("mnuSave"; "mnuCreateGIF" for PreView)
    QKeySequence shortcut; // may be empty
    QString icon;          // name of the command icon; empty for none
};

// An entry of a menu: a command, a separator (empty word), or a submenu filled by the main window
// (word starting with "sub:", e.g. "sub:RecentFiles").
struct MenuSpec {
    QString word; // "File": the menu is mnuFile
    QString key;  // language key of the title ("mnuFile")
    std::vector<QString> entries;
};

class ShownTexts;

// The caption of a command in the texts of a language: the About item shows the about box's title
// followed by "...".
QString CommandCaption(const CommandSpec& command, const ShownTexts& texts);
// A menu's title, with its first letter as the keyboard shortcut.
QString MenuTitle(const MenuSpec& menu, const ShownTexts& texts);

// Every command of the menus and toolbars, in no particular order.
const std::vector<CommandSpec>& Commands();
const CommandSpec* FindCommand(const QString& word);

// The menu bar, left to right.
const std::vector<MenuSpec>& Menus();

// The main toolbar (an empty word is a separator, "FrameNr" the frame number box) and the object toolbar.
const std::vector<QString>& MainToolbar();
const std::vector<QString>& ObjectToolbar();
// The View menu's Zoom submenu ("sub:Zoom") and the toolbar of alignment.
const std::vector<QString>& ZoomMenu();
const std::vector<QString>& ArrangeToolbar();

} // namespace morlo
