/*
 * Holds the command, menu and toolbar tables as function-local statics, each built on its first
 * call and returned by reference for the rest of the program. Menus and toolbars name commands by
 * their word. An empty word is a separator, a "sub:" word is a submenu, and "FrameNr" is the frame
 * number box; none of these has an entry in the command table. FindCommand resolves a word to its
 * CommandSpec. CommandCaption and MenuTitle look the captions up in a ShownTexts by language key,
 * so the shown texts follow the current language.
 */
#include "app/command_table.h"

#include "lang/shown_texts.h"

namespace morlo {

// Each entry lists the word, the caption's language key, the shortcut and the icon name; "{}"
// leaves the shortcut or icon empty. The key need not match the word: PreView reads
// "mnuCreateGIF", and Contents shares "mnuHelp" with the Help menu's title.
const std::vector<CommandSpec>& Commands() {
    static const std::vector<CommandSpec> commands = {
        {"New", "mnuNew", QKeySequence(QStringLiteral("Ctrl+N")), "new"},
        {"Open", "mnuOpen", QKeySequence(QStringLiteral("Ctrl+O")), "open"},
        {"Save", "mnuSave", QKeySequence(QStringLiteral("Ctrl+S")), "save"},
        {"ImportGIF", "mnuImportGIF", {}, {}},
        {"SaveAs", "mnuSaveAs", QKeySequence(QStringLiteral("Ctrl+Shift+S")), "save_as"},
        {"SaveAsBMP", "mnuSaveAsBMP", {}, {}},
        {"SaveAsBMPs", "mnuSaveAsBMPs", {}, {}},
        {"PreView", "mnuCreateGIF", QKeySequence(QStringLiteral("F9")), "create_gif"},
        {"Close", "mnuClose", QKeySequence(QStringLiteral("Ctrl+W")), {}},
        {"CloseAll", "mnuCloseAll", {}, {}},
        {"Exit", "mnuExit", QKeySequence(QStringLiteral("Ctrl+Q")), {}},
        {"Undo", "mnuUndo", QKeySequence(QStringLiteral("Ctrl+Z")), "undo"},
        {"Redo", "mnuRedo", QKeySequence(QStringLiteral("Ctrl+Shift+Z")), "redo"},
        {"CopyObj", "mnuCopyObj", QKeySequence(QStringLiteral("Ctrl+C")), "copy"},
        {"PasteObj", "mnuPasteObj", QKeySequence(QStringLiteral("Ctrl+V")), "paste"},
        {"CopyFrame", "mnuCopyFrame", {}, {}},
        {"PasteFrame", "mnuPasteFrame", {}, {}},
        {"Insert", "mnuInsert", QKeySequence(QStringLiteral("Ctrl+Ins")), "add_frame"},
        {"Remove", "mnuRemove", QKeySequence(QStringLiteral("Ctrl+Del")), "remove_frame"},
        {"Reverse", "mnuReverse", {}, "reverse"},
        {"DuplicateFrames", "mnuDuplicateFrames", QKeySequence(QStringLiteral("Ctrl+D")), {}},
        {"RemoveFrames", "mnuRemoveFrames", {}, {}},
        {"FrameDelay", "mnuFrameDelay", {}, {}},
        {"Tween", "mnuTween", {}, {}},
        {"Next", "mnuNext", QKeySequence(QStringLiteral("PgDown")), "next"},
        {"Prev", "mnuPrev", QKeySequence(QStringLiteral("PgUp")), "previous"},
        {"First", "mnuFirst", QKeySequence(QStringLiteral("Home")), "first"},
        {"Last", "mnuLast", QKeySequence(QStringLiteral("End")), "last"},
        {"ZoomIn", "mnuZoomIn", QKeySequence(QStringLiteral("Ctrl++")), {}},
        {"ZoomOut", "mnuZoomOut", QKeySequence(QStringLiteral("Ctrl+-")), {}},
        {"Zoom100", "mnuZoom100", QKeySequence(QStringLiteral("Ctrl+0")), {}},
        {"ZoomFit", "mnuZoomFit", {}, {}},
        {"ShowGrid", "mnuShowGrid", {}, {}},
        {"SnapToGrid", "mnuSnapToGrid", {}, {}},
        {"GridSize", "mnuGridSize", {}, {}},
        {"SnapToObjects", "mnuSnapToObjects", {}, {}},
        {"SelectAll", "mnuSelectAll", QKeySequence(QStringLiteral("Ctrl+A")), {}},
        {"AlignLeft", "mnuAlignLeft", {}, "align_left"},
        {"AlignCentre", "mnuAlignCentre", {}, "align_centre"},
        {"AlignRight", "mnuAlignRight", {}, "align_right"},
        {"AlignTop", "mnuAlignTop", {}, "align_top"},
        {"AlignMiddle", "mnuAlignMiddle", {}, "align_middle"},
        {"AlignBottom", "mnuAlignBottom", {}, "align_bottom"},
        {"DistributeH", "mnuDistributeH", {}, "distribute_horizontal"},
        {"DistributeV", "mnuDistributeV", {}, "distribute_vertical"},
        {"Play", "mnuPlay", {}, "play"},
        {"OnionSkin", "mnuOnionSkin", {}, {}},
        {"OnionSkinNext", "mnuOnionSkinNext", {}, {}},
        {"Cascade", "mnuCascade", {}, {}},
        {"Tile", "mnuTile", {}, {}},
        {"MinimizeAll", "mnuMinimizeAll", {}, {}},
        {"Contents", "mnuHelp", QKeySequence(QStringLiteral("F1")), {}},
        {"About", "mnuAbout", {}, {}},
        {"Rectangle", "btnRectangle", {}, "rectangle"},
        {"RndRect", "btnRndRect", {}, "rounded_rectangle"},
        {"Ellipse", "btnEllipse", {}, "ellipse"},
        {"Polygon", "btnPolygon", {}, "polygon"},
        {"Text", "btnText", {}, "text"},
        {"Picture", "btnPicture", {}, "picture"},
    };
    // The static vector lives until the program ends, so references and pointers into it stay
    // valid.
    return commands;
}

// The caption is the text under the command's key. Only the command whose word is "About" gets
// "..." appended, so its text "About" is shown as "About...".
QString CommandCaption(const CommandSpec& command, const ShownTexts& texts) {
    const QString caption = texts.text(command.key);
    return command.word == QLatin1String("About") ? caption + QStringLiteral("...") : caption;
}

// The leading "&" makes the title's first character its Alt mnemonic in Qt. For example, a title
// text "File" becomes "&File", opened with Alt+F.
QString MenuTitle(const MenuSpec& menu, const ShownTexts& texts) {
    return QLatin1Char('&') + texts.text(menu.key);
}

// A linear scan that returns a pointer into the static table. Separators (""), submenus
// ("sub:..."), "FrameNr" and any unknown word give nullptr, so callers must check the result.
const CommandSpec* FindCommand(const QString& word) {
    for (const CommandSpec& command : Commands()) {
        if (command.word == word)
            return &command;
    }
    return nullptr;
}

// Menus run left to right. Their entries are command words, "" for a separator, or "sub:" names
// for submenus that the main window fills itself, such as the recent files or the window list.
const std::vector<MenuSpec>& Menus() {
    static const std::vector<MenuSpec> menus = {
        {"File",
         "mnuFile",
         {"New", "Open", "ImportGIF", "Save", "SaveAs", "", "SaveAsBMP", "SaveAsBMPs", "PreView", "", "Close",
          "CloseAll", "", "sub:RecentFiles", "", "Exit"}},
        {"Edit",
         "mnuEdit",
         {"Undo", "Redo", "", "CopyObj", "PasteObj", "CopyFrame", "PasteFrame", "SelectAll", "", "Insert",
          "Remove", "DuplicateFrames", "RemoveFrames", "FrameDelay", "Reverse", "Tween"}},
        {"View",
         "mnuView",
         {"Next", "Prev", "First", "Last", "", "Play", "", "OnionSkin", "OnionSkinNext", "sub:OnionStrength",
          "", "sub:Zoom", "ShowGrid", "SnapToGrid", "GridSize", "SnapToObjects", "", "sub:Language"}},
        {"Arrange",
         "mnuArrange",
         {"AlignLeft", "AlignCentre", "AlignRight", "", "AlignTop", "AlignMiddle", "AlignBottom", "",
          "DistributeH", "DistributeV"}},
        {"Window", "mnuWindow", {"Cascade", "Tile", "MinimizeAll", "", "sub:WindowList"}},
        {"Help", "mnuHelp", {"Contents", "", "About"}},
    };
    return menus;
}

// "FrameNr" is not a command, so FindCommand returns nullptr for it; the toolbar must place the
// frame number box itself.
const std::vector<QString>& MainToolbar() {
    static const std::vector<QString> items = {"New",    "Open",    "Save",    "SaveAs",   "",       "Undo",
                                               "Redo",   "",        "CopyObj", "PasteObj", "",       "Insert",
                                               "Remove", "Reverse", "",        "First",    "Prev",   "Next",
                                               "Last",   "FrameNr", "Play",    "",         "PreView"};
    return items;
}

// These entries fill the View menu's "sub:Zoom" submenu, all taken from the command table.
const std::vector<QString>& ZoomMenu() {
    static const std::vector<QString> items = {"ZoomIn", "ZoomOut", "Zoom100", "ZoomFit"};
    return items;
}

// The same commands as the Arrange menu, without its separators.
const std::vector<QString>& ArrangeToolbar() {
    static const std::vector<QString> items = {"AlignLeft",   "AlignCentre", "AlignRight",  "AlignTop",
                                               "AlignMiddle", "AlignBottom", "DistributeH", "DistributeV"};
    return items;
}

// These words belong to commands whose keys start with "btn" rather than "mnu", so their captions
// come from the toolbar-button texts.
const std::vector<QString>& ObjectToolbar() {
    static const std::vector<QString> items = {"Rectangle", "RndRect", "Ellipse",
                                               "Polygon",   "Text",    "Picture"};
    return items;
}

} // namespace morlo
