#include "app/command_table.h"

namespace morlo {

const std::vector<CommandSpec>& Commands() {
    static const std::vector<CommandSpec> commands = {
        {"New", "New Project", QKeySequence(QStringLiteral("Ctrl+N")), "new"},
        {"Open", "Open Project...", QKeySequence(QStringLiteral("Ctrl+O")), "open"},
        {"Save", "Save", QKeySequence(QStringLiteral("Ctrl+S")), "save"},
        {"SaveAs", "Save Project As...", QKeySequence(QStringLiteral("Ctrl+Shift+S")), "save_as"},
        {"SaveAsBMP", "Export Frame to BMP File...", {}, {}},
        {"SaveAsBMPs", "Export all Frames to Set of BMP Files...", {}, {}},
        {"PreView", "Create GIF", QKeySequence(QStringLiteral("F9")), "create_gif"},
        {"Close", "Close", QKeySequence(QStringLiteral("Ctrl+W")), {}},
        {"CloseAll", "Close All", {}, {}},
        {"Exit", "Exit", QKeySequence(QStringLiteral("Ctrl+Q")), {}},
        {"Undo", "Undo", QKeySequence(QStringLiteral("Ctrl+Z")), "undo"},
        {"Redo", "Redo", QKeySequence(QStringLiteral("Ctrl+Shift+Z")), "redo"},
        {"CopyObj", "Copy", QKeySequence(QStringLiteral("Ctrl+C")), "copy"},
        {"PasteObj", "Paste", QKeySequence(QStringLiteral("Ctrl+V")), "paste"},
        {"CopyFrame", "Copy Frame", {}, {}},
        {"PasteFrame", "Paste Frame", {}, {}},
        {"Insert", "Add a New Frame", QKeySequence(QStringLiteral("Ctrl+Ins")), "add_frame"},
        {"Remove", "Remove the Current Frame", QKeySequence(QStringLiteral("Ctrl+Del")), "remove_frame"},
        {"Reverse", "Reverse Frame Order", {}, "reverse"},
        {"Next", "Next Frame", QKeySequence(QStringLiteral("PgDown")), "next"},
        {"Prev", "Previous Frame", QKeySequence(QStringLiteral("PgUp")), "previous"},
        {"First", "First Frame", QKeySequence(QStringLiteral("Home")), "first"},
        {"Last", "Last Frame", QKeySequence(QStringLiteral("End")), "last"},
        {"Cascade", "Cascade", {}, {}},
        {"Tile", "Tile", {}, {}},
        {"MinimizeAll", "Minimize All", {}, {}},
        {"Contents", "Help", QKeySequence(QStringLiteral("F1")), {}},
        {"About", "About Morlo GIF Creator...", {}, {}},
        {"Rectangle", "Add new Rectangle", {}, "rectangle"},
        {"RndRect", "Add new Rounded Rectangle", {}, "rounded_rectangle"},
        {"Ellipse", "Add new Ellipse", {}, "ellipse"},
        {"Polygon", "Add new Polygon", {}, "polygon"},
        {"Text", "Add new Text", {}, "text"},
        {"Picture", "Add new Picture", {}, "picture"},
    };
    return commands;
}

const CommandSpec* FindCommand(const QString& word) {
    for (const CommandSpec& command : Commands()) {
        if (command.word == word)
            return &command;
    }
    return nullptr;
}

const std::vector<MenuSpec>& Menus() {
    static const std::vector<MenuSpec> menus = {
        {"File",
         "&File",
         {"New", "Open", "Save", "SaveAs", "", "SaveAsBMP", "SaveAsBMPs", "PreView", "", "Close", "CloseAll",
          "", "sub:RecentFiles", "", "Exit"}},
        {"Edit",
         "&Edit",
         {"Undo", "Redo", "", "CopyObj", "PasteObj", "CopyFrame", "PasteFrame", "", "Insert", "Remove",
          "Reverse"}},
        {"View", "&View", {"Next", "Prev", "First", "Last", "", "sub:Language"}},
        {"Window", "&Window", {"Cascade", "Tile", "MinimizeAll", "", "sub:WindowList"}},
        {"Help", "&Help", {"Contents", "", "About"}},
    };
    return menus;
}

const std::vector<QString>& MainToolbar() {
    static const std::vector<QString> items = {"New",    "Open",    "Save",    "SaveAs",   "",     "Undo",
                                               "Redo",   "",        "CopyObj", "PasteObj", "",     "Insert",
                                               "Remove", "Reverse", "",        "First",    "Prev", "Next",
                                               "Last",   "FrameNr", "",        "PreView"};
    return items;
}

const std::vector<QString>& ObjectToolbar() {
    static const std::vector<QString> items = {"Rectangle", "RndRect", "Ellipse",
                                               "Polygon",   "Text",    "Picture"};
    return items;
}

} // namespace morlo
